#include "profilefile.h"

#include "apperror.h"
#include "durablefile.h"
#include "numbers.h"
#include "profilecache.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>

namespace {

constexpr int lockWaitMs = 10000;
// A writer holds the lock for one replace of the file, milliseconds. A lock file older than this is
// taken for the remains of a writer that died; one killed between creating the file and writing
// its owner into it leaves it empty, and only its age can tell that it is stale.
constexpr int staleLockMs = 5000;

// Beside the file, hidden, and without ".ini" in its name, so no listing of the program shows it.
QString lockPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName().replace(u'.', u'_')
           + QStringLiteral(".lock");
}

AppError writeFailure(const QString &path)
{
    return AppError(QStringLiteral("Unable to write to %1").arg(path));
}

// One writer at a time, across processes and computers: held for one read and replace of the file.
std::unique_ptr<QLockFile> lockForWriting(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(lockPath(path));
    lock->setStaleLockTime(staleLockMs);
    if (!lock->tryLock(lockWaitMs))
        throw writeFailure(path);
    return lock;
}

}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path), m_nativePath(QFile::encodeName(path))
{
}

bool ProfileFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

std::shared_ptr<const ProfileDocument> ProfileFile::document() const
{
    return ProfileCache::load(m_nativePath);
}

QByteArray ProfileFile::ReadString(const QByteArray &section, const QByteArray &key,
                                   const QByteArray &defaultValue) const
{
    return document()->value(section, key).value_or(defaultValue);
}

qint32 ProfileFile::ReadInteger(const QByteArray &section, const QByteArray &key, qint32 defaultValue) const
{
    QByteArray text = ReadString(section, key, QByteArray());
    if (text.size() > 2 && (text.startsWith("0x") || text.startsWith("0X")))
        text.replace(0, 2, "$");
    return Numbers::toInt32(text).value_or(defaultValue);
}

bool ProfileFile::ReadBool(const QByteArray &section, const QByteArray &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QList<QByteArray> ProfileFile::ReadSections() const
{
    return document()->sectionNames();
}

QList<QByteArray> ProfileFile::ReadSection(const QByteArray &section) const
{
    return document()->keyNames(section);
}

QList<ProfileEntry> ProfileFile::ReadSectionValues(const QByteArray &section) const
{
    return document()->entries(section);
}

void ProfileFile::modify(const std::function<void(ProfileDocument &)> &change)
{
    const auto lock = lockForWriting(m_path);
    const auto current = ProfileCache::load(m_nativePath);
    auto changed = std::make_shared<ProfileDocument>(*current);
    change(*changed);
    const QByteArray content = changed->toBytes();
    if (content == current->toBytes() && exists())
        return;
    struct stat written{};
    if (!DurableFile::replace(m_path, content, &written))
        throw writeFailure(m_path);
    ProfileCache::store(m_nativePath, written, std::move(changed));
}

// The bytes come from the file itself, not the cache; the cache sees the new file by its changed
// stamp, and the next read parses it.
void ProfileFile::modifyText(const std::function<void(QByteArray &)> &change)
{
    const auto lock = lockForWriting(m_path);
    QByteArray text;
    if (exists()) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            throw writeFailure(m_path);
        text = file.readAll();
    }
    const QByteArray before = text;
    change(text);
    if (text == before && exists())
        return;
    if (!DurableFile::replace(m_path, text))
        throw writeFailure(m_path);
}

void ProfileFile::WriteString(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    modify([&](ProfileDocument &document) { document.setValue(section, key, value); });
}

void ProfileFile::WriteInteger(const QByteArray &section, const QByteArray &key, qint32 value)
{
    WriteString(section, key, QByteArray::number(value));
}

void ProfileFile::WriteBool(const QByteArray &section, const QByteArray &key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void ProfileFile::EraseSection(const QByteArray &section)
{
    modify([&](ProfileDocument &document) { document.eraseSection(section); });
}

void ProfileFile::DeleteKey(const QByteArray &section, const QByteArray &key)
{
    try {
        modify([&](ProfileDocument &document) { document.deleteKey(section, key); });
    } catch (const AppError &) {
        // Removing a key is best effort, as the callers expect.
    }
}

void ProfileFile::UpdateFile()
{
}
