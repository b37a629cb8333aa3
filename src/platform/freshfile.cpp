/*
 * Opens a file read-only and stats it through the open descriptor with a forced sync, so the stamp
 * and the later read describe the same file. FileStamp equality compares device, inode, size, both
 * times and mode to tell versions apart. readAll() reads through that descriptor until end of
 * file.
 */
#include "freshfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

timespec toTimespec(const statx_timestamp &time)
{
    return {time.tv_sec, time.tv_nsec};
}

}

bool FileStamp::operator==(const FileStamp &other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && sameTime(modified, other.modified) && sameTime(changed, other.changed) && mode == other.mode;
}

bool FileStamp::coarse() const
{
    return modified.tv_nsec == 0 && changed.tv_nsec == 0;
}

FreshFile::FreshFile(const QByteArray &nativePath)
{
    // Without waiting for a writer, should the name be a pipe.
    m_fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    struct statx info{};
    // An empty path with AT_EMPTY_PATH stats the descriptor itself; AT_STATX_FORCE_SYNC asks for
    // the attributes the server has now.
    const bool looked = ::statx(m_fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &info) == 0;
    if (!looked || !S_ISREG(info.stx_mode)) {
        // The descriptor is closed, so isOpen() is false for anything not regular.
        m_error = !looked ? errno : S_ISDIR(info.stx_mode) ? EISDIR : EINVAL;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_stamp.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    m_stamp.inode = info.stx_ino;
    m_stamp.size = off_t(info.stx_size);
    m_stamp.modified = toTimespec(info.stx_mtime);
    m_stamp.changed = toTimespec(info.stx_ctime);
    m_stamp.mode = info.stx_mode;
}

FreshFile::~FreshFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FreshFile::readAll(QByteArray &bytes)
{
    // resize(0) keeps the capacity the caller's buffer already has.
    bytes.resize(0);
    if (m_fd < 0)
        return false;
    // To the end, whatever the size said: the file may have grown since.
    bytes.resize(qsizetype(m_stamp.size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        // A read cut short by a signal is retried.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            bytes.clear();
            return false;
        }
        if (count == 0)
            break;
        done += count;
    }
    // Only the bytes actually read remain.
    bytes.truncate(done);
    return true;
}
