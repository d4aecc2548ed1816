#include "core/reports/engine/CellFormat.h"

#include "core/store/DateText.h"
#include "core/store/MoneyRounding.h"
#include "core/store/NumberText.h"

#include <QLocale>

#include <cmath>

namespace reports {

namespace {

const QString CapitalFormat = QStringLiteral("大写");

// An amount of money in capital figures, as cheques and receipts write it:
// 壹佰贰拾叁元肆角伍分, 壹仟零壹元整, 壹拾万元整, 壹佰元零伍分. A run of
// zeros inside the yuan reads as one 零; zeros that end a group of four
// digits are not read; a whole amount ends in 整.
QString capitalAmount(double value)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString places[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    static const QString groups[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    const qint64 fen = qRound64(std::fabs(store::RoundHalfAway(value, 2)) * 100);
    if (fen == 0)
        return QStringLiteral("零元整");
    QString text = value < 0 ? QStringLiteral("负") : QString();
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);
    if (yuan > 0) {
        QList<int> fours; // groups of four digits, the highest first
        for (qint64 rest = yuan; rest > 0; rest /= 10000)
            fours.prepend(int(rest % 10000));
        bool started = false;
        bool zero = false; // zeros read since the last digit written
        for (int g = 0; g < fours.size(); ++g) {
            int divisor = 1000;
            for (int place = 3; place >= 0; --place, divisor /= 10) {
                const int digit = fours[g] / divisor % 10;
                if (digit == 0) {
                    zero = started;
                    continue;
                }
                if (zero)
                    text += digits[0];
                zero = false;
                started = true;
                text += digits[digit] + places[place];
            }
            if (fours[g] != 0)
                text += groups[std::min<qsizetype>(fours.size() - 1 - g, 3)];
        }
        text += QStringLiteral("元");
    }
    if (jiao == 0 && cents == 0)
        return text + QStringLiteral("整");
    if (jiao > 0)
        text += digits[jiao] + QStringLiteral("角");
    else if (yuan > 0)
        text += digits[0];
    if (cents > 0)
        text += digits[cents] + QStringLiteral("分");
    return text;
}

} // namespace

bool IsNumberFormat(const QString &format)
{
    return format.startsWith(QLatin1Char('0')) || format.startsWith(QLatin1Char('#'));
}

int FormatDecimals(const QString &format)
{
    if (!IsNumberFormat(format))
        return 0;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(format.size() - point - 1);
}

QString FormatNumber(double value, const QString &format)
{
    if (format == CapitalFormat)
        return capitalAmount(value);
    if (!IsNumberFormat(format))
        return store::ToText(value);
    const int decimals = FormatDecimals(format);
    // Rounded here rather than by the printing below, which rounds the
    // binary value: 3.425 is held as 3.42499… A sum that should be 0 but is
    // a tiny remainder below it becomes 0 and never reads "-0.00".
    value = store::RoundHalfAway(value, decimals);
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
    if (IsNumberFormat(format) || format == CapitalFormat) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        return ok ? FormatNumber(number, format) : value;
    }
    const QDate date = store::ParsePlainDate(value);
    return date.isValid() ? date.toString(format) : value;
}

} // namespace reports
