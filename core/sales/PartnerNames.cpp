/*
 * Lists the names a picker offers by reading one column of the given table afresh, row by row, in
 * the database's order.
 */
#include "core/sales/PartnerNames.h"

#include "core/sales/InputCodeMatch.h"
#include "core/store/Database.h"

QStringList ReadPartnerNames(const store::Database &db, const PartnerTable &table, const QString &typed)
{
    QStringList names;
    store::Recordset rs = db.query(
        QStringLiteral("select [%1] from [%2]").arg(QString::fromUtf8(table.column), QString::fromUtf8(table.table)));
    for (; !rs.isEof(); rs.moveNext()) {
        // Field 1 is the only selected column.
        const QString name = rs.field(1).text();
        if (name.isEmpty())
            continue;
        // With nothing typed, every non-empty name is kept.
        if (typed.isEmpty() || InputCodeMatch(typed, name, true))
            names << name;
    }
    return names;
}
