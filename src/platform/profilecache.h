#pragma once

#include "profiledocument.h"

#include <QByteArray>
#include <memory>

struct stat;

// Parsed profile files shared by every profile object of the process, for reads that write
// nothing. The first read of a file in a turn of the event loop (one window action) opens the
// file afresh and keeps the parsed copy only if the file is unchanged: the same stamp where the
// file system keeps times finer than a second, the same bytes where it keeps whole seconds. The
// other reads of that turn share the copy checked. Outside an event loop (tools, suites) every
// read checks. So a read shows what another computer wrote before the action began, on a share
// as on a local disk, and a window that reads a file many times parses it once.
// Writes never start from here: they read the file afresh under the lock (ProfileFile).
namespace ProfileCache {

// The current content of the file (named in the file system's encoding, QFile::encodeName);
// an empty document when it is missing or unreadable, and none when it is larger than
// `largestSize`, which is then not read.
std::shared_ptr<const ProfileDocument> load(const QByteArray &nativePath, qint64 largestSize);
// While this stays the same, within one turn of the event loop and with nothing loaded afresh or
// stored, a load of a file gives the document the last load of it gave, so a reader may keep it.
// Never the same outside an event loop.
struct Validity
{
    quint64 turn = 0;
    quint64 generation = 0;
    bool holds() const { return turn != 0; }
    friend bool operator==(const Validity &, const Validity &) = default;
};
Validity currentValidity();

// Records what this process has just written: its bytes, and its stat taken from the written file
// itself, so the next read need not parse it again.
void store(const QByteArray &nativePath, const struct stat &written, const QByteArray &bytes,
           std::shared_ptr<const ProfileDocument> document);

}
