/*
 * Plays a file through QMediaPlayer, with sound sent to an audio output and pictures to a video
 * window of its own. open() blocks in a local event loop until the player settles. It refuses the
 * file with an AppError on a player error, on a timeout, or for sound-only media when there is no
 * output device. m_open gates the other calls and the window's visibility, and m_opening silences
 * error messages during open's wait.
 */
#include "systemmediaplayer.h"

#include "apperror.h"
#include "messages.h"

#include <QEventLoop>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>

bool SystemMediaPlayer::hasSoundOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

SystemMediaPlayer::SystemMediaPlayer(SoundOutputCheck soundOutput, QObject *parent)
    : QObject(parent), m_soundOutput(std::move(soundOutput))
{
    m_player.setAudioOutput(&m_audio);
    m_player.setVideoOutput(&m_videoWindow);
    // Both signals recompute the window's visibility: hasVideo is known only after loading, and
    // the playback state changes at play, pause and stop.
    connect(&m_player, &QMediaPlayer::hasVideoChanged, this, &SystemMediaPlayer::showVideoWhilePlaying);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &SystemMediaPlayer::showVideoWhilePlaying);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &SystemMediaPlayer::reportPlaybackError);
}

void SystemMediaPlayer::open(const QString &path)
{
    if (m_open)
        close();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw AppError(QStringLiteral("Медиафайл «%1» не найден или не читается.").arg(file.fileName()));

    m_opening = true;
    m_player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    QString problem = waitUntilLoaded();
    // The device check applies only to media with sound and no picture, so a video with a sound
    // track opens even without a sound device.
    if (problem.isEmpty() && m_player.hasAudio() && !m_player.hasVideo() && !m_soundOutput())
        problem = QStringLiteral("на этом компьютере нет устройства вывода звука.");
    // m_opening is cleared before any throw, so later playback errors are reported again.
    m_opening = false;
    if (!problem.isEmpty()) {
        m_player.setSource(QUrl());
        throw AppError(QStringLiteral("Медиафайл «%1» не открыт: %2").arg(file.fileName(), problem));
    }
    m_videoWindow.setWindowTitle(file.fileName());
    m_open = true;
}

QString SystemMediaPlayer::waitUntilLoaded()
{
    // Settled means an error, invalid media, or any status past loading, such as LoadedMedia or
    // BufferedMedia.
    const auto settled = [this] {
        const QMediaPlayer::MediaStatus status = m_player.mediaStatus();
        return m_player.error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia
            || (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia);
    };
    if (!settled()) {
        // The media system loads in the background; the learner waits for its answer, as for a file read.
        QEventLoop loop;
        const auto quitWhenSettled = [&] {
            if (settled())
                loop.quit();
        };
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, &loop, quitWhenSettled);
        connect(&m_player, &QMediaPlayer::errorOccurred, &loop, quitWhenSettled);
        QTimer::singleShot(OpenTimeoutMillis, &loop, &QEventLoop::quit);
        // User input is held back so that no click reaches the program mid-open; the loop ends
        // when the player settles or after OpenTimeoutMillis.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_player.error() != QMediaPlayer::NoError)
        return m_player.errorString();
    if (m_player.mediaStatus() == QMediaPlayer::InvalidMedia)
        return QStringLiteral("формат файла не поддерживается.");
    // Still unsettled here means the timer ended the wait.
    if (!settled())
        return QStringLiteral("медиасистема не ответила.");
    return QString();
}

void SystemMediaPlayer::play()
{
    requireOpen();
    m_player.play();
}

void SystemMediaPlayer::pause()
{
    requireOpen();
    // Playing pauses and paused resumes, while a stopped player is left stopped.
    if (m_player.playbackState() == QMediaPlayer::PlayingState)
        m_player.pause();
    else if (m_player.playbackState() == QMediaPlayer::PausedState)
        m_player.play();
}

void SystemMediaPlayer::stop()
{
    requireOpen();
    m_player.stop();
}

void SystemMediaPlayer::close()
{
    requireOpen();
    m_open = false;
    m_player.stop();
    m_player.setSource(QUrl());
    // The window is also hidden directly, because stop() emits no state change when the player was
    // already stopped.
    m_videoWindow.hide();
}

void SystemMediaPlayer::showVideoWhilePlaying()
{
    const bool playing = m_player.playbackState() != QMediaPlayer::StoppedState;
    m_videoWindow.setVisible(m_open && playing && m_player.hasVideo());
}

void SystemMediaPlayer::reportPlaybackError(QMediaPlayer::Error, const QString &text)
{
    // While opening, open() reports the error itself.
    if (m_opening || !m_open)
        return;
    Messages::show(QStringLiteral("Ошибка воспроизведения медиафайла: %1").arg(text));
}
