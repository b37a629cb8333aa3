#include "profilelock.h"

#include "freshfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Beside the file, hidden, and without ".ini" in its name, so no listing of the program shows it.
QString lockPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName().replace(u'.', u'_')
           + QStringLiteral(".lock");
}

QByteArray firstLine(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// The process namespace a process id belongs to: ids can be looked up only within it.
QByteArray processNamespace()
{
    char target[128];
    const ssize_t length = ::readlink("/proc/self/ns/pid", target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

// Who holds a lock, as its file says, one field a line:
// process id, host name, boot id, process namespace, token, beats.
struct Owner
{
    qint64 pid = 0;
    QByteArray host;
    QByteArray boot;
    QByteArray processes;
    QByteArray token;

    static const Owner &me()
    {
        static const Owner owner{::getpid(), QSysInfo::machineHostName().toUtf8(),
                                 firstLine("/proc/sys/kernel/random/boot_id"), processNamespace(), {}};
        return owner;
    }

    static std::optional<Owner> parse(const QByteArray &content)
    {
        const QList<QByteArray> fields = content.split('\n');
        if (fields.size() < 6)
            return std::nullopt;  // its owner died before it had written itself in
        bool number = false;
        const qint64 pid = fields[0].toLongLong(&number);
        if (!number)
            return std::nullopt;
        return Owner{pid, fields[1], fields[2], fields[3], fields[4]};
    }

    QByteArray content(quint32 beats) const
    {
        return QByteArray::number(pid) + '\n' + host + '\n' + boot + '\n' + processes + '\n' + token + '\n'
               + QByteArray::number(beats).rightJustified(10, '0') + '\n';
    }

    // Provably gone: it ran on this computer, under this kernel's boot and in this process
    // namespace, and no process of its id is left. Anything else is left to the silence rule.
    bool goneFromThisComputer() const
    {
        const Owner &self = me();
        if (boot.isEmpty() || processes.isEmpty() || boot != self.boot || processes != self.processes)
            return false;
        return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
};

// The lock file as it is now; false when there is none (or it cannot be read).
bool readLock(const QByteArray &lockName, QByteArray &content)
{
    FreshFile file(lockName);
    return file.isOpen() && file.readAll(content);
}

// Removes the lock file only if it still holds what was judged stale; another writer may have
// taken it over in the meantime. False when the stale lock is still there.
bool takeOver(const QByteArray &lockName, const QByteArray &stale)
{
    QByteArray now;
    if (!readLock(lockName, now) || now != stale)
        return true;
    return ::unlink(lockName.constData()) == 0 || errno == ENOENT;
}

// The last content of another's lock seen, and since when (by this computer's clock).
struct Observation
{
    QByteArray content;
    Clock::time_point since;
    bool valid = false;

    bool silentFor(milliseconds limit, Clock::time_point now) const { return valid && now - since >= limit; }
};

}

std::unique_ptr<ProfileLock> ProfileLock::acquire(const QString &path)
{
    const QByteArray lockName = QFile::encodeName(lockPath(path));
    const Clock::time_point deadline = Clock::now() + longestWait;
    Observation seen;
    milliseconds pause{5};
    for (;;) {
        const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::unique_ptr<ProfileLock> lock(new ProfileLock(lockName, fd));
            if (!lock->beat())
                return nullptr;  // no room for even the lock's few bytes; the destructor removes it
            lock->m_beater = std::jthread([owner = lock.get()](std::stop_token stop) {
                std::mutex mutex;
                std::unique_lock<std::mutex> guard(mutex);
                std::condition_variable_any wake;
                while (!wake.wait_for(guard, stop, beatInterval, [] { return false; }) && !stop.stop_requested())
                    owner->beat();
            });
            return lock;
        }
        // Held by another. sshfs reports a create that loses the race to another computer's as
        // EPERM rather than EEXIST, so both mean wait; any other refusal will not pass by waiting.
        if (errno != EEXIST && errno != EPERM)
            return nullptr;

        QByteArray content;
        const Clock::time_point now = Clock::now();
        if (readLock(lockName, content)) {
            const std::optional<Owner> owner = Owner::parse(content);
            if (!seen.valid || content != seen.content)
                seen = {content, now, true};
            const bool stale = owner ? owner->goneFromThisComputer() || seen.silentFor(silenceLimit, now)
                                     : seen.silentFor(ownerlessLimit, now);
            if (stale && takeOver(lockName, content)) {
                seen = {};
                continue;
            }
        }
        if (now >= deadline)
            return nullptr;
        const milliseconds jitter{QRandomGenerator::global()->bounded(int(pause.count()) + 1)};
        std::this_thread::sleep_for(std::min<Clock::duration>(pause + jitter, deadline - now));
        pause = std::min(pause * 2, milliseconds(100));
    }
}

ProfileLock::ProfileLock(const QByteArray &lockName, int fd)
    : m_lockName(lockName), m_fd(fd)
{
    const quint64 token[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    m_token = QByteArray(reinterpret_cast<const char *>(token), sizeof token).toHex();
}

ProfileLock::~ProfileLock()
{
    m_beater.request_stop();
    if (m_beater.joinable())
        m_beater.join();
    // Closed before it is removed: NFS keeps a removed file that is still open under another name.
    ::close(m_fd);
    if (!m_written || held())
        ::unlink(m_lockName.constData());
}

// Rewrites the lock in place with the next count, and makes it reach the server, where the other
// computers look.
bool ProfileLock::beat()
{
    Owner owner = Owner::me();
    owner.token = m_token;
    const QByteArray content = owner.content(++m_beats);
    const bool written = ::pwrite(m_fd, content.constData(), size_t(content.size()), 0) == content.size()
                         && ::fdatasync(m_fd) == 0;
    m_written = m_written || written;
    return written;
}

bool ProfileLock::held() const
{
    QByteArray content;
    if (!readLock(m_lockName, content))
        return false;
    const std::optional<Owner> owner = Owner::parse(content);
    return owner && owner->token == m_token;
}
