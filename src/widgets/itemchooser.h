#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;

// How every icon list of the program is used: any mouse button pressed over the list takes the
// item nearest to the pointer, and chooses it only if that item holds the list's focus (a press on
// an item gives it the focus first, so a click on an item always chooses it). Enter on the focused
// item chooses it too. The choice is delivered once the press has been handled.
class ItemChooser : public QObject
{
    Q_OBJECT

public:
    explicit ItemChooser(QListWidget *list);

    static QListWidgetItem *nearestItem(const QListWidget *list, const QPoint &position);

Q_SIGNALS:
    void chosen(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deliver(QListWidgetItem *item);

    QListWidget *m_list;
    // Kept apart from the list: the viewport dies first and still sends events while the list's own
    // part is already gone, when the list may no longer be asked for it.
    QObject *m_viewport;
};
