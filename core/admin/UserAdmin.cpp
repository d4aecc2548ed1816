/*
 * Reads and writes the table [用户信息] with bound statements. The checks return the first refusal
 * they find and the writes run whatever they are given, so a caller checks first and writes after.
 * Passwords reach the table only through store::HashPassword, and the list reports only whether
 * one is stored. Fields are read by position counted from 1, or by column name.
 */
#include "core/admin/UserAdmin.h"

#include "core/store/Database.h"
#include "core/store/Field.h"
#include "core/store/PasswordHash.h"
#include "core/store/Settings.h"

namespace {
const QString ListStatement = QStringLiteral("select [编号],[用户名],[密码] from [用户信息]");
const QString PickStatement = QStringLiteral("select * from [用户信息] where [编号]=?");
const QString DuplicateStatement = QStringLiteral("select [用户名] from [用户信息] where [用户名]=?");
const QString OtherWithNameStatement = QStringLiteral("select count(*) from [用户信息] where [用户名]=? and [编号]<>?");
const QString InsertStatement = QStringLiteral(
    "insert into [用户信息] ([用户名],[密码],[用户管理],[库存管理],[销售记录],[今日销售],[清空数据库]) "
    "values (?,?,?,?,?,?,?)");
const QString UpdateStatement = QStringLiteral(
    "update [用户信息] set [用户名]=?,[密码]=?,[用户管理]=?,[库存管理]=?,[销售记录]=?,[今日销售]=?,"
    "[清空数据库]=? where [编号]=?");
const QString UpdateKeepingPasswordStatement = QStringLiteral(
    "update [用户信息] set [用户名]=?,[用户管理]=?,[库存管理]=?,[销售记录]=?,[今日销售]=?,"
    "[清空数据库]=? where [编号]=?");
const QString HoldsUserAdminStatement = QStringLiteral("select count(*) from [用户信息] where [编号]=? and [用户管理]");
const QString OtherUserAdminsStatement = QStringLiteral(
    "select count(*) from [用户信息] where [编号]<>? and [用户管理]");
const QString DeleteStatement = QStringLiteral("delete from [用户信息] where [编号]=?");

// The rights in the order of the statements' columns.
QVariantList RightsValues(const UserRights &r)
{
    // Five values in the order of the placeholders that follow the name (and password) in
    // InsertStatement and both updates: 用户管理, 库存管理, 销售记录, 今日销售, 清空数据库.
    return {r.userAdmin, r.inventory, r.salesRecords, r.todaySales, r.clearDatabase};
}

// A password the login box would cut is refused, not cut: the user would
// believe in the longer one. The confirmation must equal it exactly.
std::optional<UserProblem> CheckPassword(const UserInput &input)
{
    // Length comes first, so a password that is too long is refused before its confirmation is
    // even looked at.
    if (input.Password.size() > store::PasswordMaxLength)
        return UserProblem::PasswordTooLong;
    if (input.Confirmation.isEmpty())
        return UserProblem::NoConfirmation;
    if (input.Password != input.Confirmation)
        return UserProblem::PasswordsDiffer;
    return std::nullopt;
}
} // namespace

QList<UserRow> ListUsers(const store::Database &db)
{
    QList<UserRow> rows;
    for (store::Recordset rs = db.query(ListStatement); !rs.isEof(); rs.moveNext())
        rows.append({rs.field(1).whole(), rs.field(2).text(), !rs.field(3).text().isEmpty()});
    return rows;
}

UserDetails ReadUser(const store::Database &db, qint64 id)
{
    const store::Recordset rs = db.query(PickStatement, {id});
    return {rs.field(QStringLiteral("用户名")).text(), RightsOf(rs)};
}

std::optional<UserProblem> CheckNewUser(const store::Database &db, const UserInput &input)
{
    if (input.Name.isEmpty())
        return UserProblem::NoName;
    if (input.Password.isEmpty())
        return UserProblem::NoPassword;
    if (const auto problem = CheckPassword(input))
        return problem;
    // A row comes back only for an equal name, by the database's own comparison. Its name is
    // non-empty, because empty names were refused above, and that marks the name as taken.
    if (!db.query(DuplicateStatement, {input.Name}).field(1).text().isEmpty())
        return UserProblem::NameTaken;
    return std::nullopt;
}

std::optional<UserProblem> CheckModifiedUser(const store::Database &db, qint64 id, const UserInput &input)
{
    if (input.Name.isEmpty())
        return UserProblem::NoName;
    // An empty password means keep the stored one, so only a new password is checked.
    if (!input.Password.isEmpty()) {
        if (const auto problem = CheckPassword(input))
            return problem;
    }
    // Counts rows with that name other than `id`, so a user who keeps their own name counts 0.
    if (db.query(OtherWithNameStatement, {input.Name, id}).field(1).whole() > 0)
        return UserProblem::NameTaken;
    // Checked only when the right is being taken away.
    if (!input.Rights.userAdmin && IsLastUserAdmin(db, id))
        return UserProblem::LastUserAdmin;
    return std::nullopt;
}

bool IsLastUserAdmin(const store::Database &db, qint64 id)
{
    // For example, user 3 holding the right with no other holder gives 1 and 0, so true. A user
    // without the right is never the last.
    return db.query(HoldsUserAdminStatement, {id}).field(1).whole() > 0
        && db.query(OtherUserAdminsStatement, {id}).field(1).whole() == 0;
}

bool InsertUser(store::Database &db, const UserInput &input)
{
    return db.execute(InsertStatement,
                      QVariantList{input.Name, store::HashPassword(input.Password)} + RightsValues(input.Rights));
}

bool UpdateUser(store::Database &db, qint64 id, const UserInput &input)
{
    // Seven values either way: here the name, the five rights and the 编号; below the name, the
    // hash, the five rights and the 编号 fill the eight placeholders.
    if (input.Password.isEmpty())
        return db.execute(UpdateKeepingPasswordStatement,
                          QVariantList{input.Name} + RightsValues(input.Rights) + QVariantList{id});
    return db.execute(UpdateStatement,
                      QVariantList{input.Name, store::HashPassword(input.Password)} + RightsValues(input.Rights)
                          + QVariantList{id});
}

bool DeleteUser(store::Database &db, qint64 id)
{
    return db.execute(DeleteStatement, {id});
}
