#pragma once

#include <QByteArray>
#include <QString>

// Stored passwords. A new one is kept as a salted slow hash (Argon2id); a value stored in the
// older scrambled form still verifies, so existing user files keep working as they are.
namespace PasswordHash {

// The value to store for a new password; the empty password is stored as the empty value.
QByteArray make(const QString &password);
// Whether the typed password matches the stored value, in either form, letter case significant.
bool verify(const QByteArray &stored, const QString &typed);

}
