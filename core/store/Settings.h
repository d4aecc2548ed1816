#pragma once
// The program's few settings. They come from the environment and default to
// the values a shop's installation has always used (see README).

#include <QByteArray>
#include <QString>

namespace store {

// Moves the two secrets below out of the process environment into memory,
// where the functions below still find them. The program does this first
// thing, before any thread runs: every program started from it (the
// calculator, and the desktop's link handler, which Qt starts with this
// process's environment and no way to pass another) inherits an
// environment without them. A secret set again later is taken again by the next call.
void TakeSecretsFromEnvironment();

// LANHE_DB_PASSWORD: the key of the database file.
QByteArray DatabasePassword();
// LANHE_ADMIN_DEFAULT_PASSWORD: the built-in account's default password,
// which the login window fills in while it is still admin's password.
QString AdminDefaultPassword();
// LANHE_CHAT_LINK: the link that 帮助 → QQ对话 hands to the desktop.
QString ChatLink();

// The login box takes passwords of at most this many characters.
constexpr int PasswordMaxLength = 6;

// Why the settings cannot be used, in words for the user (naming the
// variable and its limit); empty when they can. Checked at every start: a
// default password longer than the login box takes would lock admin out.
QString SettingsProblem();

} // namespace store
