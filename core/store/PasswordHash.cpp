/*
 * Hashes and checks passwords with libsodium's password-hash string functions, starting the
 * library once on first use. HashPassword returns the self-describing string that VerifyPassword
 * later checks.
 */
#include "core/store/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace store {

namespace {
void ensureSodium()
{
    // The static runs sodium_init once per process; a failed start is remembered and throws on
    // every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString HashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray plain = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(hashed);
}

bool VerifyPassword(const QString &hash, const QString &password)
{
    ensureSodium();
    const QByteArray stored = hash.toLatin1();
    // The stored text must fit libsodium's buffer with its terminator, and empty text is no hash.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), quint64(plain.size())) == 0;
}

} // namespace store
