#include "mediabuttongroup.h"

#include <QPushButton>

namespace {

constexpr int margin = 8;
constexpr int step = 92;  // from one button's left to the next one's, as the windows were laid out

}

MediaButtonGroup::MediaButtonGroup(QWidget *parent)
    : ImagePanel(parent),
      m_play(addButton(QStyle::SP_MediaPlay, margin)),
      m_pause(addButton(QStyle::SP_MediaPause, margin + step)),
      m_stop(addButton(QStyle::SP_MediaStop, margin + 2 * step))
{
    setFixedSize(GroupSize);
}

QPushButton *MediaButtonGroup::addButton(QStyle::StandardPixmap icon, int left)
{
    auto *button = new QPushButton(style()->standardIcon(icon), QString(), this);
    button->setGeometry(QRect(QPoint(left, margin), ButtonSize));
    return button;
}
