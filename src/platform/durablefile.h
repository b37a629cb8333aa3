#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct stat;

// Replaces a file's whole content so that a crash or power loss leaves the old or the new file,
// never a torn one: a hidden temporary file in the same folder is written, flushed to disk and
// renamed over the target. A file without write permission is left alone.
namespace DurableFile {

// On success, *written (when given) describes the file now in place, as one stat of it.
// `mayRename`, when given, is asked last, just before the new file takes the old one's place;
// when it says no, nothing is replaced.
bool replace(const QString &path, const QByteArray &content, struct stat *written = nullptr,
             const std::function<bool()> &mayRename = {});

}
