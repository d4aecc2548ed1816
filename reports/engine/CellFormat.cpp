/*
 * Turns raw cell text into display text by a column's format. A format starting with 0 or # is
 * numeric, with as many decimals as follow its point and thousands grouping when it holds a comma;
 * any other format is a date pattern for plain date text.
 */
#include "reports/engine/CellFormat.h"

#include "store/DateText.h"
#include "store/NumberText.h"

#include <QLocale>

#include <cmath>

namespace reports {

namespace {

bool isNumberFormat(const QString &format)
{
    return format.startsWith(QLatin1Char('0')) || format.startsWith(QLatin1Char('#'));
}

} // namespace

int FormatDecimals(const QString &format)
{
    if (!isNumberFormat(format))
        return 0;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    // "0.00" gives 2 and "#,##0" gives 0.
    return point < 0 ? 0 : int(format.size() - point - 1);
}

QString FormatNumber(double value, const QString &format)
{
    if (!isNumberFormat(format))
        return store::ToText(value);
    const int decimals = FormatDecimals(format);
    // A sum that should be 0 but is a tiny remainder below it must not
    // read "-0.00".
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    if (format.contains(QLatin1Char(','))) {
        static const QLocale grouping(QLocale::English);
        // "#,##0.00" on 1234.5 gives "1,234.50".
        return grouping.toString(value, 'f', decimals);
    }
    return QString::number(value, 'f', decimals);
}

QString FormatCell(const QString &value, const QString &format)
{
    if (format.isEmpty() || value.isEmpty())
        return value;
    if (isNumberFormat(format)) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        // Text that parses neither as a number nor as a date comes back unchanged.
        return ok ? FormatNumber(number, format) : value;
    }
    const QDate date = store::ParsePlainDate(value);
    return date.isValid() ? date.toString(format) : value;
}

} // namespace reports
