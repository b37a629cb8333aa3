#pragma once

#include "mediaplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QVideoWidget>

#include <functional>

// The media device on Qt Multimedia. A video plays in a window of its own, shown while it plays.
// A sound is refused at open when there is nothing to play it on, as the media system itself would
// only play silence. Errors of a file already open (a stream that breaks during playback) reach
// the user as messages.
class SystemMediaPlayer final : public QObject, public MediaPlayer
{
    Q_OBJECT

public:
    // How long open() waits for the media system to accept or refuse a file.
    static constexpr int OpenTimeoutMillis = 10000;

    // Whether the computer has a device to play sound on; asked at every open.
    using SoundOutputCheck = std::function<bool()>;
    static bool hasSoundOutput();

    explicit SystemMediaPlayer(SoundOutputCheck soundOutput = hasSoundOutput, QObject *parent = nullptr);

    void open(const QString &path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return m_open; }

    // The window a video plays in; hidden while nothing plays.
    QVideoWidget *videoWindow() { return &m_videoWindow; }
    QMediaPlayer::PlaybackState playbackState() const { return m_player.playbackState(); }

private:
    // Waits until the media system has loaded the file or refused it; gives its error text, if any.
    QString waitUntilLoaded();
    void showVideoWhilePlaying();
    void reportPlaybackError(QMediaPlayer::Error error, const QString &text);

    // Declared after its outputs, so that the player is destroyed before them.
    QVideoWidget m_videoWindow;
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    SoundOutputCheck m_soundOutput;
    bool m_open = false;
    bool m_opening = false;
};
