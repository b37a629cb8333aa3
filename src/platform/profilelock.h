#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <thread>

// One writer at a time for one profile file, among the processes of this computer and of every
// computer that shares the folder. The lock is a hidden file beside the profile file, made by an
// exclusive create; while it is held, a thread of its owner rewrites it every beatInterval.
//
// A lock whose owner is gone is taken over when
//   - its owner ran on this computer (the same boot and process namespace) and has ended, or
//   - it has not changed for silenceLimit, measured by the waiting writer's own clock, or
//   - it names no owner and has stayed so for ownerlessLimit: its owner died between making it
//     and writing itself in, which a live owner does at once.
// No two computers' clocks are compared, so a clock that is off neither breaks a live lock nor
// keeps a dead one. A live owner beats however long its save takes, so it is never taken over;
// and it checks that the lock is still its own just before it replaces the file.
class ProfileLock
{
public:
    static constexpr std::chrono::milliseconds beatInterval{1000};
    static constexpr std::chrono::milliseconds silenceLimit{10000};
    static constexpr std::chrono::milliseconds ownerlessLimit{1000};
    // How long a writer waits for a lock held by others before it gives up: a dead owner's lock
    // is taken over within silenceLimit, a live owner's save should take far less.
    static constexpr std::chrono::milliseconds longestWait{15000};

    // The lock of the profile file at `path`, or nullptr when it could not be had within
    // longestWait, or at all (a folder that is missing or cannot be written).
    static std::unique_ptr<ProfileLock> acquire(const QString &path);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    // The lock file is still this owner's.
    bool held() const;

private:
    ProfileLock(const QByteArray &lockName, int fd);
    bool beat();

    QByteArray m_lockName;
    int m_fd;
    QByteArray m_token;
    quint32 m_beats = 0;
    bool m_written = false;  // its owner is in the lock file
    std::jthread m_beater;
};
