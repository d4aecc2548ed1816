#pragma once
// The user table kept by hand: its rows as the user list shows them, the
// checks of a new user, and the three writes. Passwords go in only as
// hashes; a stored password is never read back as text for anyone to see.

#include "core/shell/UserAccounts.h"

#include <QList>
#include <QString>
#include <optional>

namespace store {
class Database;
}

struct UserRow {
    qint64 Id = 0;            // 编号
    QString Name;             // 用户名
    bool HasPassword = false; // whether a password is stored at all
};
Q_DECLARE_TYPEINFO(UserRow, Q_RELOCATABLE_TYPE);

// One user as the window loads it: the name and the five rights.
struct UserDetails {
    QString Name;
    UserRights Rights;
};

// What the boxes of the user window hold for a write.
struct UserInput {
    QString Name;
    QString Password;
    QString Confirmation;
    UserRights Rights;
};

// The refusals of a write, each in the order it is checked.
enum class UserProblem {
    NoName,
    NoPassword,
    PasswordTooLong, // longer than the login takes (store::PasswordMaxLength)
    NoConfirmation,
    PasswordsDiffer,
    NameTaken,
    LastUserAdmin,
};

// Every user in the order the table holds them.
QList<UserRow> ListUsers(const store::Database &db);
// One user; empty name and no rights when no row has that 编号.
UserDetails ReadUser(const store::Database &db, qint64 id);

// The checks of adding, in their order (the password no longer than the
// login takes, the confirmation equal to it exactly; the name must not
// exist by the database's own comparison, the one the login finds a user
// by). Nothing when the user may be added.
std::optional<UserProblem> CheckNewUser(const store::Database &db, const UserInput &input);

// The checks of modifying user `id`: a name as for a new user (the user's
// own name may stay), a new password checked and confirmed as for a new
// user (an empty one keeps the stored password), and the last holder of
// 用户管理 keeps that right. The login picks a user by name, so an empty
// name or one of two alike would leave that user unable to log in.
std::optional<UserProblem> CheckModifiedUser(const store::Database &db, qint64 id, const UserInput &input);

// Whether user `id` is the only one holding 用户管理. Without that user or
// that right nobody could keep the users any more, and with the passwords
// stored as hashes the file cannot be mended by hand.
bool IsLastUserAdmin(const store::Database &db, qint64 id);

// The writes, unchecked; false when the database refused. Modifying writes
// the name and the rights as given; an empty password keeps the stored
// one, any other replaces it.
bool InsertUser(store::Database &db, const UserInput &input);
bool UpdateUser(store::Database &db, qint64 id, const UserInput &input);
bool DeleteUser(store::Database &db, qint64 id);
