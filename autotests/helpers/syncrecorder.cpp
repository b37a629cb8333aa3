// Preloaded into a writer process: writes down each fsync, fdatasync and rename it makes, in order,
// one line each, to the file named by SYNC_RECORD ("fsync INODE PATH", "rename INODE FROM TO", the
// file's inode telling it apart whatever its name, or before it has one), then does the call
// itself. A file system that loses nothing on a crash needs the data synced before the rename
// that puts it in place, and the folder synced after it; no kill can show a missing sync.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void note(const std::string &line)
{
    const char *record = std::getenv("SYNC_RECORD");
    if (!record)
        return;
    const int saved = errno;
    const int fd = ::open(record, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd >= 0) {
        const std::string text = line + '\n';
        if (::write(fd, text.data(), text.size()) < 0) {
        }
        ::close(fd);
    }
    errno = saved;
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length < 0 ? std::string("?") : std::string(path, size_t(length));
}

std::string inodeOf(int fd)
{
    struct stat info{};
    return ::fstat(fd, &info) == 0 ? std::to_string(info.st_ino) : std::string("?");
}

std::string inodeAt(const std::string &path)
{
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 ? std::to_string(info.st_ino) : std::string("?");
}

std::string under(int folder, const char *name)
{
    return name[0] == '/' || folder == AT_FDCWD ? std::string(name) : pathOf(folder) + '/' + name;
}

template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}

extern "C" {

int fsync(int fd)
{
    note("fsync " + inodeOf(fd) + ' ' + pathOf(fd));
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    note("fsync " + inodeOf(fd) + ' ' + pathOf(fd));
    return real<int (*)(int)>("fdatasync")(fd);
}

int rename(const char *from, const char *to)
{
    note("rename " + inodeAt(from) + ' ' + from + ' ' + to);
    return real<int (*)(const char *, const char *)>("rename")(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    note("rename " + inodeAt(under(fromFolder, from)) + ' ' + under(fromFolder, from) + ' ' + under(toFolder, to));
    return real<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    note("rename " + inodeAt(under(fromFolder, from)) + ' ' + under(fromFolder, from) + ' ' + under(toFolder, to));
    return real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(fromFolder, from, toFolder, to, flags);
}

}
