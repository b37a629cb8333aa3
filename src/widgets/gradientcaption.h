#pragma once

#include <QWidget>

// A title strip for the top of a window: a gradient from black on the left to the window colour
// of its palette on the right, with the text in white bold "Courier New".
class GradientCaption : public QWidget
{
    Q_OBJECT

public:
    explicit GradientCaption(const QString &text = QString(), QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
