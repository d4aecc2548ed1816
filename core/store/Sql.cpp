/*
 * Builds the quoted identifiers placed into statement text, and accepts an order number only when
 * it is plain digits.
 */
#include "core/store/Sql.h"

namespace store {

QString QuoteIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool IsOrderNumber(const QString &text)
{
    // Eighteen digits at most keep the number within qint64; a leading zero is refused, so "0" and
    // "012" fail.
    if (text.isEmpty() || text.size() > 18 || text.front() == QLatin1Char('0'))
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QString> OrderTableName(const QString &orderNumber)
{
    if (!IsOrderNumber(orderNumber))
        return std::nullopt;
    return QuoteIdentifier(orderNumber);
}

} // namespace store
