#pragma once

#include "inputlimits.h"
#include "profilecache.h"
#include "profiledocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// An INI-style profile file of Windows-1251 bytes, bound to a path. A read sees the file as it was
// when the current action of a window began (ProfileCache). A write starts from the file as it is
// now and reaches it at once, replacing it atomically under the file's lock (ProfileLock), so that
// processes and computers writing the same file lose nothing. Names and values are bytes; callers
// convert to and from QString at their edge. A file larger than its kind allows is neither read
// nor written: every operation fails with AppError, a Russian message naming it.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path, InputLimits::FileKind kind = InputLimits::FileKind::Profile);

    const QString &path() const { return m_path; }
    bool exists() const;

    QByteArray ReadString(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue) const;
    // "0x1F" reads as 31; anything that is no integer gives the default.
    qint32 ReadInteger(const QByteArray &section, const QByteArray &key, qint32 defaultValue) const;
    bool ReadBool(const QByteArray &section, const QByteArray &key, bool defaultValue) const;
    QList<QByteArray> ReadSections() const;
    QList<QByteArray> ReadSection(const QByteArray &section) const;
    QList<ProfileEntry> ReadSectionValues(const QByteArray &section) const;
    // Every section header and key line in file order, those that reads do not see included.
    void visit(const std::function<void(const ProfileLine &)> &visitor) const;

    // These fail with AppError "Unable to write to <path>".
    void WriteString(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    void WriteInteger(const QByteArray &section, const QByteArray &key, qint32 value);
    void WriteBool(const QByteArray &section, const QByteArray &key, bool value);
    void EraseSection(const QByteArray &section);
    // A failure is ignored.
    void DeleteKey(const QByteArray &section, const QByteArray &key);
    // Every write is already on disk when it returns; kept for the callers that ask for it.
    void UpdateFile();

    // Several changes under one lock and one replace of the file.
    void modify(const std::function<void(ProfileDocument &)> &change);
    // The same for edits that rewrite the file's lines as text, which the document does not name
    // (renumbering sections and keys). A change that throws leaves the file as it was.
    void modifyText(const std::function<void(QByteArray &text)> &change);

private:
    std::shared_ptr<const ProfileDocument> document() const;

    QString m_path;
    QByteArray m_nativePath;
    InputLimits::FileKind m_kind;
    // The document the last read had, and how long the cache vouches for it: the many reads of
    // one window action skip even the cache's lookup.
    mutable std::shared_ptr<const ProfileDocument> m_lastDocument;
    mutable ProfileCache::Validity m_lastDocumentValidity;
};
