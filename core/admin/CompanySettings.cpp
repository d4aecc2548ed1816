/*
 * Reads and writes the company row of 单位名称. The name is written only inside a transaction that
 * first finds none stored. The two information lines are read from the first row and updated with
 * no row condition.
 */
#include "core/admin/CompanySettings.h"

#include "core/shell/ShellData.h"
#include "core/store/Database.h"
#include "core/store/Field.h"

namespace {
const QString ReadStatement = QStringLiteral("select * from [单位名称]");
const QString RowCountStatement = QStringLiteral("select count(*) from [单位名称]");
const QString InsertStatement = QStringLiteral("insert into [单位名称] ([单位名称]) values (?)");
// The first row is the one every reader takes: the lowest rowid.
const QString FillFirstRowStatement = QStringLiteral(
    "update [单位名称] set [单位名称]=? where rowid=(select min(rowid) from [单位名称])");
const QString UpdateInfoStatement = QStringLiteral("update [单位名称] set [信息1]=?,[信息2]=?");
} // namespace

CompanyNameOutcome StoreCompanyName(store::Database &db, const QString &name)
{
    store::Transaction tx(db);
    if (!tx.active())
        return CompanyNameOutcome::Failed;
    // This runs inside the transaction, so the check for an existing name and the write that
    // follows are one step.
    if (!ReadCompanyName(db).isEmpty())
        return CompanyNameOutcome::AlreadyStored;
    // field(1) is the count itself. A row with an empty name is filled in rather than given a
    // second row after it.
    const bool hasRow = db.query(RowCountStatement).field(1).whole() > 0;
    const bool written = db.execute(hasRow ? FillFirstRowStatement : InsertStatement, {name});
    // Stored is returned only when both the write and the commit succeeded.
    return written && tx.commit() ? CompanyNameOutcome::Stored : CompanyNameOutcome::Failed;
}

CompanyInfoLines ReadCompanyInfo(const store::Database &db)
{
    const store::Recordset rs = db.query(ReadStatement);
    return {rs.field(QStringLiteral("信息1")).text(), rs.field(QStringLiteral("信息2")).text()};
}

bool UpdateCompanyInfo(store::Database &db, const CompanyInfoLines &lines)
{
    // The update has no WHERE, so it sets both lines in every row.
    return db.execute(UpdateInfoStatement, {lines.Line1, lines.Line2});
}
