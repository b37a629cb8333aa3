#pragma once

#include <QSplitter>

// A splitter whose handle carries a hot spot: a click on the small arrow in the handle's middle
// collapses the last widget, a second click restores it to the size it had. Dragging the handle
// resizes as usual.
class CollapsibleSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit CollapsibleSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool isCollapsed() const;
    void toggleCollapsed();

protected:
    QSplitterHandle *createHandle() override;

private:
    int m_restoredSize = 0;
};
