#pragma once

#include <QString>

// Paths as the program forms them: a folder plus a suffix that may begin with "\" and may hold "\"
// as written on Windows ("Data\afors.txt"). Both separators mean the platform's.
namespace Paths {

// Appends the suffix as it stands (no separator is put in or taken out), then turns every "\"
// into "/" and folds doubled separators.
QString join(const QString &base, const QString &suffix);

// The path itself when it exists; otherwise the first existing entry that differs from it only
// in letter case, component by component (installations are copied from Windows, where "a.RTF"
// opens as "a.rtf"); otherwise the path unchanged.
QString resolve(const QString &path);

// Whether a name stored in a file stays inside the folder it is relative to: not absolute, no
// ".." component, not empty.
bool isContained(const QString &relativeName);

// Whether a name typed by a user can be one entry of a folder as it stands: not "." or "..", and
// without "/", "\" or control characters, so it never leads out of its folder.
bool isPlainName(const QString &name);

// Whether the name fits the 255 bytes a file system allows for one name, with room for ".ini" and
// for the hidden lock file a profile file gets beside it.
bool fitsFileSystem(const QString &name);

}
