#pragma once
// The users of the system as the login and the rights see them. Passwords
// are compared only against their stored hashes.

#include <QString>
#include <QStringList>

namespace store {
class Database;
class Recordset;
} // namespace store

// The built-in account "admin" (exact bytes: "Admin" is another user).
// Its default password is the installation's; the receipts, invoices and
// sales lists leave their handler line to the template for it.
bool IsBuiltInAccount(const QString &userName);

// Every user name, in the order the table holds them (no sorting, no
// removal of duplicates or empty names).
QStringList ListUserNames(const store::Database &db);

// True while the account "admin" still has the default password of the
// installation (the setting LANHE_ADMIN_DEFAULT_PASSWORD).
bool AdminHasDefaultPassword(const store::Database &db);

enum class LoginOutcome { EmptyName, EmptyPassword, UnknownUser, WrongPassword, Accepted };

// The checks of the login, in their order. The first row with the typed
// name decides.
LoginOutcome CheckLogin(const store::Database &db, const QString &name, const QString &password);

struct UserRights {
    bool userAdmin = false;     // 用户管理
    bool inventory = false;     // 库存管理
    bool salesRecords = false;  // 销售记录
    bool todaySales = false;    // 今日销售
    bool clearDatabase = false; // 清空数据库
};

// The five rights of the first user row with that name.
UserRights ReadUserRights(const store::Database &db, const QString &name);
// The five rights of the row a user record set stands on.
UserRights RightsOf(const store::Recordset &rs);
