#pragma once

#include "profiledocument.h"

#include <QByteArray>
#include <memory>

struct stat;

// Parsed profile files shared by every profile object of the process. A read stats the file and
// re-parses it only when its size, modification time or identity changed, so a file written by
// another process is seen at once while an unchanged one is parsed once.
namespace ProfileCache {

// The current content of the file (named in the file system's encoding, QFile::encodeName);
// an empty document when it is missing or unreadable.
std::shared_ptr<const ProfileDocument> load(const QByteArray &nativePath);
// Records what this process has just written (its stat taken from the written file itself), so
// the next read need not parse it again.
void store(const QByteArray &nativePath, const struct stat &written, std::shared_ptr<const ProfileDocument> document);

}
