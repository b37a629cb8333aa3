#include "profilecache.h"

#include "freshfile.h"

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <optional>
#include <sys/stat.h>

namespace ProfileCache {

namespace {

struct Entry
{
    FileStamp stamp;
    std::optional<QByteArray> bytes;  // kept where the stamp cannot tell two versions apart
    std::shared_ptr<const ProfileDocument> document;
    quint64 turn = 0;                 // the turn of the event loop that last checked it
};

constexpr qsizetype maximumEntries = 64;
// The documents held together, their bytes and indexes: a reader of many large files (the
// statistics of a whole school) keeps no more than this between its reads.
constexpr qint64 maximumBytes = 256 * 1024 * 1024;

qint64 bytesOf(const ProfileDocument &document)
{
    return document.toBytes().size() + document.indexBytes();
}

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

// Loads and stores come from more than one thread (the statistics program reads a school on one
// of its own while its window reads test files): the entries are theirs one at a time.
QMutex g_entriesLock;
quint64 g_turn = 1;  // of the main thread's event loop; other threads read outside of a turn
std::atomic<quint64> g_generation = 0;  // counts the loads and stores that may have changed what load gives

// The turn of the event loop under way, counted up each time the loop waits or wakes; 0 outside
// of a running event loop.
quint64 currentTurn()
{
    if (QThread::currentThread()->loopLevel() == 0)
        return 0;
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return 0;
    if (watched != dispatcher) {
        watched = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { ++g_turn; });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { ++g_turn; });
    }
    return g_turn;
}

FileStamp stampOf(const struct stat &info)
{
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    stamp.mode = info.st_mode;
    return stamp;
}

void remember(const QByteArray &name, const FileStamp &stamp, const QByteArray &bytes,
              std::shared_ptr<const ProfileDocument> document, quint64 turn)
{
    auto &cache = entries();
    qint64 held = bytesOf(*document);
    for (const Entry &entry : std::as_const(cache))
        held += bytesOf(*entry.document);
    if ((cache.size() >= maximumEntries || held > maximumBytes) && !cache.contains(name))
        cache.clear();
    cache.insert(name, Entry{stamp, stamp.coarse() ? std::optional(bytes) : std::nullopt, std::move(document), turn});
}

}

std::shared_ptr<const ProfileDocument> load(const QByteArray &name, qint64 largestSize)
{
    const QMutexLocker locked(&g_entriesLock);
    auto &cache = entries();
    const quint64 turn = currentTurn();
    const auto it = cache.find(name);
    if (it != cache.end() && turn != 0 && it->turn == turn)
        return it->document;
    ++g_generation;

    FreshFile file(name);
    if (!file.isOpen()) {
        cache.remove(name);
        return emptyDocument();
    }
    if (file.stamp().size > largestSize)
        return nullptr;
    if (it != cache.end() && !file.stamp().coarse() && it->stamp == file.stamp()) {
        it->turn = turn;
        return it->document;
    }
    QByteArray bytes;
    if (!file.readAll(bytes)) {
        cache.remove(name);
        return emptyDocument();
    }
    if (it != cache.end() && it->bytes && *it->bytes == bytes) {
        it->stamp = file.stamp();
        it->turn = turn;
        return it->document;
    }
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::parse(bytes));
    // A file another program changes in place while it is read is parsed again next time.
    if (bytes.size() == file.stamp().size)
        remember(name, file.stamp(), bytes, document, turn);
    return document;
}

void store(const QByteArray &nativePath, const struct stat &written, const QByteArray &bytes,
           std::shared_ptr<const ProfileDocument> document)
{
    const QMutexLocker locked(&g_entriesLock);
    ++g_generation;
    remember(nativePath, stampOf(written), bytes, std::move(document), currentTurn());
}

Validity currentValidity()
{
    return {currentTurn(), g_generation};
}

}
