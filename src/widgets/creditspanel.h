#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Credit lines scrolling upward under a picture, one pixel every 10 ms, starting again from the
// first line once the last has passed the top. A double-click stops the scroll, leaving the bare
// panel, or starts it again from the beginning.
class CreditsPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StepMillis = 10;

    explicit CreditsPanel(QWidget *parent = nullptr);

    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines);
    void setPicture(const QImage &picture);

    bool isRunning() const { return m_timer.isActive(); }
    void setRunning(bool running);

    // One scroll step; the timer calls it while running.
    void step();

    // Where the lines scroll: the panel below the picture.
    QRect scrollArea() const;
    // Where line `index` stands at the current scroll position.
    QRect lineRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int lineHeight() const;
    // The steps from the first line entering at the bottom to the last line leaving at the top.
    int cycleLength() const;

    QStringList m_lines;
    QPixmap m_picture;
    QTimer m_timer;
    int m_offset = 0;
};
