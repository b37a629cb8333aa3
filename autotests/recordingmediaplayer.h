#pragma once

// A media device for the windows' suites: it plays nothing and remembers what it was asked.

#include "apperror.h"
#include "mediaplayer.h"

#include <QStringList>

class RecordingMediaPlayer final : public MediaPlayer
{
public:
    QStringList calls;      // "open <path>", "play", "pause", "stop", "close", in order
    QString refusal;        // when set, open() fails with this text

    void open(const QString &path) override
    {
        if (m_open)
            close();
        calls.append(QStringLiteral("open ") + path);
        if (!refusal.isEmpty())
            throw AppError(refusal);
        m_open = true;
    }
    void play() override { record(QStringLiteral("play")); }
    void pause() override { record(QStringLiteral("pause")); }
    void stop() override { record(QStringLiteral("stop")); }
    void close() override
    {
        record(QStringLiteral("close"));
        m_open = false;
    }
    bool isOpen() const override { return m_open; }

private:
    void record(const QString &call)
    {
        requireOpen();
        calls.append(call);
    }

    bool m_open = false;
};
