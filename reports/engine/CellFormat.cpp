#include "reports/engine/CellFormat.h"

#include "store/DateText.h"
#include "store/NumberText.h"

#include <QLocale>

#include <cmath>

namespace reports {

namespace {

int decimalsOf(const QString &format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(format.size() - point - 1);
}

} // namespace

bool IsNumberFormat(const QString &format)
{
    return format.startsWith(QLatin1Char('0')) || format.startsWith(QLatin1Char('#'));
}

QString FormatNumber(double value, const QString &format)
{
    if (!IsNumberFormat(format))
        return store::ToText(value);
    const int decimals = decimalsOf(format);
    // A sum that should be 0 but is a tiny remainder below it must not
    // read "-0.00".
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    if (format.contains(QLatin1Char(','))) {
        static const QLocale grouping(QLocale::English);
        return grouping.toString(value, 'f', decimals);
    }
    return QString::number(value, 'f', decimals);
}

QString FormatCell(const QString &value, const QString &format)
{
    if (format.isEmpty() || value.isEmpty())
        return value;
    if (IsNumberFormat(format)) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        return ok ? FormatNumber(number, format) : value;
    }
    const QDate date = store::ParsePlainDate(value);
    return date.isValid() ? date.toString(format) : value;
}

} // namespace reports
