#include "durablefile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

namespace {

QFileDevice::Permissions permissionsForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) permissions |= QFileDevice::WriteOther;
    return permissions;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}

bool replace(const QString &path, const QByteArray &content, struct stat *written)
{
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || !(target.permissions() & QFileDevice::WriteOwner)))
        return false;

    // The name is hidden and holds none of the masks the program lists ("*.ini*" and the rest).
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.~XXXXXX.tmp"));
    if (!temporary.open())
        return false;
    if (temporary.write(content) != content.size() || !temporary.flush()
        || ::fsync(temporary.handle()) != 0)
        return false;
    temporary.setPermissions(target.exists() ? target.permissions() : permissionsForNewFile());
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return false;
    temporary.setAutoRemove(false);
    if (written)
        ::fstat(temporary.handle(), written);
    syncFolder(target.absolutePath());
    return true;
}

}
