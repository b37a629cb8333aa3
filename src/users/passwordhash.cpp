/*
 * Turns a typed password into the value kept in a user file, and checks a typed password against
 * such a value. New values are libsodium Argon2id strings made with the interactive limits. A
 * stored value without the Argon2id prefix is taken as the older form: the typed text is encoded
 * as CP1251, scrambled by ShiftChars and compared byte for byte.
 */
#include "passwordhash.h"

#include "cp1251.h"
#include "shiftchars.h"

#include <sodium.h>

#include <stdexcept>

namespace PasswordHash {

namespace {

const QByteArray hashPrefix = QByteArrayLiteral("$argon2id$");

void initialiseSodium()
{
    // Initialised once per process, on the first hash or check; a failed start makes this call and
    // every later call throw.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}

QByteArray make(const QString &password)
{
    if (password.isEmpty())
        return QByteArray();
    initialiseSodium();
    const QByteArray secret = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, secret.constData(), static_cast<unsigned long long>(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(hashed);
}

bool verify(const QByteArray &stored, const QString &typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (stored.startsWith(hashPrefix)) {
        initialiseSodium();
        const QByteArray secret = typed.toUtf8();
        return crypto_pwhash_str_verify(stored.constData(), secret.constData(),
                                        static_cast<unsigned long long>(secret.size()))
               == 0;
    }
    return stored == ShiftChars(Cp1251::encode(typed), Shift::Password);
}

}
