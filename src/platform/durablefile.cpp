#include "durablefile.h"

#include "freshfile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

namespace {

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file's mode as the server has it now, not as a share's cached stat remembers it; 0 for a
// missing file, nothing when it cannot be looked at. The file is closed again at once: sshfs
// moves a file that is open on the same computer aside before renaming another over it, and the
// name is missing for a moment.
std::optional<mode_t> currentMode(const QByteArray &nativePath)
{
    const FreshFile current(nativePath);
    if (current.isOpen())
        return current.stamp().mode;
    if (current.error() == ENOENT)
        return mode_t(0);
    return std::nullopt;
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

bool replace(const QString &path, const QByteArray &content, struct stat *written,
             const std::function<bool()> &mayRename)
{
    const QFileInfo target(path);
    const std::optional<mode_t> mode = currentMode(QFile::encodeName(target.absoluteFilePath()));
    if (!mode || (*mode != 0 && (!S_ISREG(*mode) || !(*mode & S_IWUSR))))
        return false;

    // The name is hidden and holds none of the masks the program lists ("*.ini*" and the rest).
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.~XXXXXX.tmp"));
    if (!temporary.open())
        return false;
    if (temporary.write(content) != content.size() || !temporary.flush())
        return false;
    // A share that keeps no modes (CIFS without Unix extensions) may refuse; the content counts.
    ::fchmod(temporary.handle(), *mode != 0 ? *mode & 0777 : modeForNewFile());
    if (::fsync(temporary.handle()) != 0)
        return false;
    if (mayRename && !mayRename())
        return false;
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
