/*
 * Centres a media button group on a panel and passes each button's click on as the panel's own
 * signal, so windows connect to the panel rather than to the buttons.
 */
#include "mediapanel.h"

#include "mediabuttongroup.h"

#include <QPushButton>
#include <QVBoxLayout>

MediaPanel::MediaPanel(QWidget *parent)
    : ImagePanel(parent), m_buttons(new MediaButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_buttons, 0, Qt::AlignCenter);
    connect(m_buttons->playButton(), &QPushButton::clicked, this, &MediaPanel::playClicked);
    connect(m_buttons->pauseButton(), &QPushButton::clicked, this, &MediaPanel::pauseClicked);
    connect(m_buttons->stopButton(), &QPushButton::clicked, this, &MediaPanel::stopClicked);
}
