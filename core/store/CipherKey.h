#pragma once
// The key SQLCipher opens a file with, derived here instead of by SQLCipher.
// SQLCipher turns the password into the page key with PBKDF2-HMAC-SHA1 over
// the salt the file begins with (64,000 rounds, 32 bytes); OpenSSL 3's
// generic PBKDF2 spends more than half of that time setting up each round,
// which every start waits for. The same function over precomputed HMAC pads
// gives the same key in less than half the time, and SQLCipher takes a
// derived key as it is ("x'<hex>'"), so the file is the same either way.

#include <QByteArray>
#include <QString>

namespace store {

// PBKDF2 (RFC 8018) with HMAC-SHA1: `length` bytes from `password` and
// `salt` after `rounds` rounds.
QByteArray Pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int rounds, int length);

// What to hand sqlite3_key for the existing file at `path` to be opened
// with `password`: the page key derived here from the file's salt, as
// SQLCipher's raw key text. `password` itself when the file is too short to
// hold a salt (SQLCipher then makes a new one) or the password is already
// SQLCipher's raw key text.
QByteArray CipherKeyText(const QString &path, const QByteArray &password);

} // namespace store
