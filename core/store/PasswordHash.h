#pragma once
// User passwords are kept only as salted Argon2id hashes (libsodium's
// crypto_pwhash_str format); nothing stores or shows them in clear.

#include <QString>

namespace store {

QString HashPassword(const QString &password);
// False for a wrong password and for anything that is not such a hash.
bool VerifyPassword(const QString &hash, const QString &password);

} // namespace store
