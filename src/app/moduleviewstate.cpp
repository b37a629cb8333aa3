#include "moduleviewstate.h"

#include "mediaplayer.h"
#include "messages.h"

ModuleViewState::ModuleViewState(MediaPlayer &mediaPlayer, QObject *parent)
    : QObject(parent), m_mediaPlayer(mediaPlayer)
{
}

void ModuleViewState::run(const std::function<void()> &command)
{
    if (command)
        command();
}

void ModuleViewState::fill(const QString &modulePath)
{
    m_catalogue = FillCatalogue(modulePath);
    m_lessonShown = false;
    m_pictureIndex = -1;
    Q_EMIT catalogueChanged();
}

void ModuleViewState::refresh(const QString &modulePath)
{
    m_catalogue = RefreshCatalogue(modulePath, m_catalogue);
    Q_EMIT catalogueChanged();
}

void ModuleViewState::setLessonShown(const QString &name)
{
    m_lessonShown = true;
    m_lessonName = name;
}

void ModuleViewState::setMediaShown(bool shown)
{
    m_mediaShown = shown;
    Q_EMIT mediaShownChanged(shown);
}

void ModuleViewState::playMedia()
{
    Messages::reporting([&] { m_mediaPlayer.play(); });
}

void ModuleViewState::pauseMedia()
{
    Messages::reporting([&] { m_mediaPlayer.pause(); });
}

void ModuleViewState::stopMedia()
{
    if (m_mediaPlayer.isOpen()) {
        Messages::reporting([&] {
            m_mediaPlayer.stop();
            m_mediaPlayer.close();
        });
    }
    setMediaShown(false);
}
