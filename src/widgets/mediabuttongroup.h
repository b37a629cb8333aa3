#pragma once

#include "imagepanel.h"

#include <QStyle>

class QPushButton;

// The play, pause and stop buttons in a row on a panel of their own, at their designed size; a
// group squeezed narrower by its window's layout narrows the buttons alike, down to MinimumWidth.
// The group only lays them out; the window that holds it connects each button to its own handler.
class MediaButtonGroup : public ImagePanel
{
    Q_OBJECT

public:
    static constexpr QSize ButtonSize{94, 25};
    static constexpr QSize GroupSize{295, 42};
    static constexpr int MinimumWidth = 130;

    explicit MediaButtonGroup(QWidget *parent = nullptr);

    QPushButton *playButton() const { return m_play; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *stopButton() const { return m_stop; }

    QSize sizeHint() const override { return GroupSize; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *addButton(QStyle::StandardPixmap icon);
    void placeButtons();

    QPushButton *m_play;
    QPushButton *m_pause;
    QPushButton *m_stop;
};
