#include "profilecache.h"

#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProfileCache {

namespace {

struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit Stamp(const struct stat &info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim),
          changed(info.st_ctim)
    {
    }
    bool operator==(const Stamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Entry
{
    Stamp stamp;
    std::shared_ptr<const ProfileDocument> document;
};

constexpr qsizetype maximumEntries = 64;

QHash<QByteArray, Entry> &entries()
{
    static QHash<QByteArray, Entry> cache;
    return cache;
}

const std::shared_ptr<const ProfileDocument> &emptyDocument()
{
    static const auto empty = std::make_shared<const ProfileDocument>();
    return empty;
}

void remember(const QByteArray &name, const struct stat &info, std::shared_ptr<const ProfileDocument> document)
{
    auto &cache = entries();
    if (cache.size() >= maximumEntries && !cache.contains(name))
        cache.clear();
    cache.insert(name, Entry{Stamp(info), std::move(document)});
}

}

std::shared_ptr<const ProfileDocument> load(const QByteArray &name)
{
    auto &cache = entries();
    struct stat info{};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        cache.remove(name);
        return emptyDocument();
    }
    if (const auto it = cache.constFind(name); it != cache.constEnd() && it->stamp == Stamp(info))
        return it->document;

    // Stamp and content come from the same open file, so a concurrent replace cannot mix them.
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return emptyDocument();
    QByteArray bytes;
    bool complete = ::fstat(fd, &info) == 0;
    if (complete) {
        bytes.resize(info.st_size);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (count <= 0)
                break;
            done += count;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::parse(bytes));
    if (complete && bytes.size() == info.st_size)
        remember(name, info, document);
    return document;
}

void store(const QByteArray &nativePath, const struct stat &written, std::shared_ptr<const ProfileDocument> document)
{
    remember(nativePath, written, std::move(document));
}

}
