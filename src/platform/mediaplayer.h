#pragma once

#include <QString>

// The media device of a window: one sound or video file at a time, opened, played, paused and
// resumed, stopped and closed. Every operation but open() fails with AppError while no file is open,
// as the windows report it to the learner.
class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;

    // Closes a file still open, then opens this one. Fails with AppError carrying the media
    // system's text; no file is open afterwards.
    virtual void open(const QString &path) = 0;
    virtual void play() = 0;
    // Pauses while playing, resumes while paused, does nothing while stopped.
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The text of the error raised by an operation on a closed device.
    static QString notOpenMessage();

protected:
    // Fails with notOpenMessage() unless a file is open.
    void requireOpen() const;
};
