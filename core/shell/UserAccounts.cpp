/*
 * Reads 用户信息 for the login: lists the names, checks a typed name and password against the stored
 * hash, tells whether admin keeps the default password, and turns a user row's five right columns
 * into UserRights. Each lookup by name reads the first matching row.
 */
#include "core/shell/UserAccounts.h"

#include "core/store/Database.h"
#include "core/store/Field.h"
#include "core/store/PasswordHash.h"
#include "core/store/Settings.h"

namespace {
const QString AdminName = QStringLiteral("admin");
// select * so that CheckLogin and ReadUserRights both read 用户名, 密码 and every right column through
// this one statement.
const QString UserQuery = QStringLiteral("select * from [用户信息] where [用户名]=?");
} // namespace

bool IsBuiltInAccount(const QString &userName)
{
    return userName == AdminName;
}

QStringList ListUserNames(const store::Database &db)
{
    QStringList names;
    for (store::Recordset rs = db.query(QStringLiteral("select [用户名] from [用户信息]")); !rs.isEof(); rs.moveNext())
        names << rs.field(QStringLiteral("用户名")).text();
    return names;
}

bool AdminHasDefaultPassword(const store::Database &db)
{
    store::Recordset rs = db.query(QStringLiteral("select [密码] from [用户信息] where [用户名]=?"), {AdminName});
    // Only the hash of the first admin row is checked.
    return store::VerifyPassword(rs.field(QStringLiteral("密码")).text(), store::AdminDefaultPassword());
}

LoginOutcome CheckLogin(const store::Database &db, const QString &name, const QString &password)
{
    // Checked in order: with both inputs empty, the outcome is EmptyName.
    if (name.isEmpty())
        return LoginOutcome::EmptyName;
    if (password.isEmpty())
        return LoginOutcome::EmptyPassword;
    store::Recordset rs = db.query(UserQuery, {name});
    // An empty 用户名 is taken to mean no row has the typed name.
    if (rs.field(QStringLiteral("用户名")).text().isEmpty())
        return LoginOutcome::UnknownUser;
    if (!store::VerifyPassword(rs.field(QStringLiteral("密码")).text(), password))
        return LoginOutcome::WrongPassword;
    return LoginOutcome::Accepted;
}

UserRights ReadUserRights(const store::Database &db, const QString &name)
{
    return RightsOf(db.query(UserQuery, {name}));
}

UserRights RightsOf(const store::Recordset &rs)
{
    UserRights rights;
    // Each right column becomes a bool through yes(); a column the row lacks is not checked for
    // here.
    rights.userAdmin = rs.field(QStringLiteral("用户管理")).yes();
    rights.inventory = rs.field(QStringLiteral("库存管理")).yes();
    rights.salesRecords = rs.field(QStringLiteral("销售记录")).yes();
    rights.todaySales = rs.field(QStringLiteral("今日销售")).yes();
    rights.clearDatabase = rs.field(QStringLiteral("清空数据库")).yes();
    return rights;
}
