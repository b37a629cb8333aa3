#include "profilefile.h"

#include "apperror.h"
#include "durablefile.h"
#include "freshfile.h"
#include "numbers.h"
#include "profilecache.h"
#include "profilelock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

AppError writeFailure(const QString &path)
{
    return AppError(QStringLiteral("Unable to write to %1").arg(path));
}

struct Written
{
    struct stat info{};
    QByteArray bytes;
};

// One read-modify-write under the lock. It starts from the bytes of a fresh open of the file, never
// from a cached copy: a share's cached attributes can make a copy another computer has replaced
// look current. Nothing is written when the change leaves an existing file as it was.
std::optional<Written> rewrite(const QString &path, const QByteArray &nativePath, InputLimits::FileKind kind,
                               const std::function<QByteArray(const QByteArray &current)> &change)
{
    const std::unique_ptr<ProfileLock> lock = ProfileLock::acquire(path);
    if (!lock)
        throw writeFailure(path);
    QByteArray current;
    bool existed = false;
    {
        // Closed again before the replace: a share keeps a replaced file that is still open, NFS
        // under another name, sshfs by moving it aside so that its name is missing for a moment.
        FreshFile file(nativePath);
        existed = file.isOpen();
        const QString tooLarge = existed ? InputLimits::sizeProblem(path, file.stamp().size, kind) : QString();
        if (!tooLarge.isEmpty())
            throw AppError(tooLarge);
        if (existed ? !file.readAll(current) : file.error() != ENOENT)
            throw writeFailure(path);
    }
    Written written;
    written.bytes = change(current);
    if (existed && written.bytes == current)
        return std::nullopt;
    if (!DurableFile::replace(path, written.bytes, &written.info, [&lock] { return lock->held(); }))
        throw writeFailure(path);
    return written;
}

}

ProfileFile::ProfileFile(const QString &path, InputLimits::FileKind kind)
    : m_path(path), m_nativePath(QFile::encodeName(path)), m_kind(kind)
{
}

bool ProfileFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

std::shared_ptr<const ProfileDocument> ProfileFile::document() const
{
    const ProfileCache::Validity validity = ProfileCache::currentValidity();
    if (m_lastDocument && validity.holds() && validity == m_lastDocumentValidity)
        return m_lastDocument;
    auto document = ProfileCache::load(m_nativePath, InputLimits::largestFile(m_kind));
    if (!document)
        throw AppError(InputLimits::sizeProblem(m_path, QFileInfo(m_path).size(), m_kind));
    m_lastDocument = document;
    m_lastDocumentValidity = ProfileCache::currentValidity();
    return document;
}

QByteArray ProfileFile::ReadString(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue) const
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

void ProfileFile::visit(const std::function<void(const ProfileLine &)> &visitor) const
{
    document()->visit(visitor);
}

void ProfileFile::modify(const std::function<void(ProfileDocument &)> &change)
{
    std::shared_ptr<ProfileDocument> changed;
    const std::optional<Written> written = rewrite(m_path, m_nativePath, m_kind, [&](const QByteArray &current) {
        changed = std::make_shared<ProfileDocument>(ProfileDocument::parse(current));
        change(*changed);
        return changed->toBytes();
    });
    if (written)
        ProfileCache::store(m_nativePath, written->info, written->bytes, std::move(changed));
}

// The cache sees the new file at the next read, which parses it.
void ProfileFile::modifyText(const std::function<void(QByteArray &)> &change)
{
    rewrite(m_path, m_nativePath, m_kind, [&](const QByteArray &current) {
        QByteArray text = current;
        change(text);
        return text;
    });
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
