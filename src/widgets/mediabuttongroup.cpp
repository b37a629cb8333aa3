#include "mediabuttongroup.h"

#include <QPushButton>

namespace {

constexpr int margin = 8;
constexpr int step = 92;  // from one button's left to the next one's, as the windows were laid out

}

MediaButtonGroup::MediaButtonGroup(QWidget *parent)
    : ImagePanel(parent),
      m_play(addButton(QStyle::SP_MediaPlay)),
      m_pause(addButton(QStyle::SP_MediaPause)),
      m_stop(addButton(QStyle::SP_MediaStop))
{
    setFixedHeight(GroupSize.height());
    setMinimumWidth(MinimumWidth);
    setMaximumWidth(GroupSize.width());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(GroupSize);
    placeButtons();
}

QPushButton *MediaButtonGroup::addButton(QStyle::StandardPixmap icon)
{
    return new QPushButton(style()->standardIcon(icon), QString(), this);
}

void MediaButtonGroup::resizeEvent(QResizeEvent *event)
{
    ImagePanel::resizeEvent(event);
    placeButtons();
}

// The buttons overlap by a pixel or two and keep the margins, as designed: at the designed width
// each is ButtonSize, at left 8, 100 and 192.
void MediaButtonGroup::placeButtons()
{
    const int overlap = ButtonSize.width() - step;
    const int buttonWidth = (width() - 2 * margin + 2 * overlap) / 3;
    int left = margin;
    for (QPushButton *button : {m_play, m_pause, m_stop}) {
        button->setGeometry(left, margin, buttonWidth, ButtonSize.height());
        left += buttonWidth - overlap;
    }
}
