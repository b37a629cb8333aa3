#pragma once

#include <QByteArray>
#include <sys/types.h>
#include <time.h>

// What a stat of a file says about which version of it is there.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    mode_t mode = 0;

    bool operator==(const FileStamp &other) const;
    // Times in whole seconds and nothing finer: the file system (sshfs, for one) keeps no more, so
    // two versions written within one second may carry the same stamp.
    bool coarse() const;
};

// A file opened afresh for reading. Opening is where a network file system checks the file with
// the server again (NFS's close-to-open, FUSE, CIFS); the forced stat that follows gives the
// attributes the server has now, so that the read reaches the end of the file as it is now and
// not where a cached size says it ends.
class FreshFile
{
public:
    explicit FreshFile(const QByteArray &nativePath);
    ~FreshFile();
    FreshFile(const FreshFile &) = delete;
    FreshFile &operator=(const FreshFile &) = delete;

    // Open, and a regular file.
    bool isOpen() const { return m_fd >= 0; }
    // Why it could not be opened (errno); ENOENT for a missing file, EISDIR for a folder.
    int error() const { return m_error; }
    const FileStamp &stamp() const { return m_stamp; }
    // Everything from the start to the end of the file; false when a read fails. The room `bytes`
    // has is used, so that a reader of many files can keep one buffer.
    bool readAll(QByteArray &bytes);

private:
    int m_fd = -1;
    int m_error = 0;
    FileStamp m_stamp;
};
