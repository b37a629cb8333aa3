#pragma once

#include <QButtonGroup>
#include <QList>
#include <QObject>

class QLabel;
class QRadioButton;
class QWidget;

// The answer rows of a question on a panel: a round selector and a word-wrapped label per row,
// every selector in one group, and one selector more than rows that is never shown: choosing it
// clears the choice. A click on a label chooses its row as a click on its selector does.
class VariantRows : public QObject
{
    Q_OBJECT

public:
    static constexpr int Pitch = 30;        // from one row's top to the next one's
    static constexpr int RowHeight = 25;
    static constexpr int SelectorLeft = 10;
    static constexpr int SelectorWidth = 15;
    static constexpr int SelectorHeight = 17;  // level with the first line of its label
    static constexpr int LabelLeft = SelectorLeft + SelectorWidth + 10;
    static constexpr int RightMargin = 20;

    explicit VariantRows(QWidget *panel);

    // Replaces the rows by `count` hidden, empty ones, with count + 1 selectors.
    void rebuild(int count);
    int count() const { return int(m_labels.size()); }

    QRadioButton *selector(int row) const { return m_selectors.at(row - 1); }  // 1 .. count() + 1
    QLabel *label(int row) const { return m_labels.at(row - 1); }              // 1 .. count()

    void setRow(int row, bool visible, const QString &text);
    // Marks a row as chosen without a click; 0 chooses the hidden selector, clearing the choice.
    void setChosen(int row);
    // The learner's click on a row's selector; rows not shown, or not existing, are left alone.
    void click(int row);

Q_SIGNALS:
    void clicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int rowTop(int row) { return Pitch * row - 15; }
    void fitLabelsToPanel();

    QWidget *m_panel;
    QButtonGroup m_group;
    QList<QRadioButton *> m_selectors;
    QList<QLabel *> m_labels;
};
