#include "core/store/NumberText.h"

#include "core/store/MoneyRounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace store {

namespace {
// Plain decimals ("12", "-3.25"), as most stored quantities and prices
// read, are converted without Qt's locale machinery: a report sums a column
// over a million rows. from_chars rounds correctly as Qt does, so both give
// the same number.
std::optional<double> parsePlainDecimal(QStringView text)
{
    char digits[32];
    const qsizetype size = text.size();
    if (size == 0 || size > qsizetype(sizeof digits))
        return std::nullopt;
    bool point = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool sign = c == u'-' && i == 0 && size > 1;
        // A point only between digits.
        const bool decimalPoint = c == u'.' && !point && i > 0 && i + 1 < size && text[i - 1] != u'-';
        if (!digit && !sign && !decimalPoint)
            return std::nullopt;
        point = point || decimalPoint;
        digits[i] = char(c);
    }
    double value = 0;
    const std::from_chars_result result = std::from_chars(digits, digits + size, value);
    if (result.ec != std::errc() || result.ptr != digits + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(QStringView text)
{
    if (const std::optional<double> plain = parsePlainDecimal(text))
        return plain;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

double ToNumber(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

double ToNumber(QStringView text)
{
    return parseNumber(text).value_or(0.0);
}

bool IsNumberText(const QString &text)
{
    return parseNumber(text).has_value();
}

QString ToText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double rounded = std::round(value);
    if (std::fabs(value - rounded) < 1e-9 && std::fabs(rounded) < 1e15)
        return QString::number(static_cast<qint64>(rounded));

    // Rounded to the decimals kept first, then written out: the 15
    // significant digits come from the scientific form and the point is
    // placed by hand.
    constexpr int SignificantDigits = 15;
    constexpr int MostDecimals = 9;
    value = RoundHalfAway(value, MostDecimals);
    const QString scientific = QString::number(std::fabs(value), 'e', SignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e).remove(QLatin1Char('.'));
    qsizetype whole = scientific.mid(e + 1).toInt() + 1; // digits before the point
    if (whole < 1) {
        digits.prepend(QString(1 - whole, QLatin1Char('0')));
        whole = 1;
    }
    if (digits.size() < whole)
        digits.append(QString(whole - digits.size(), QLatin1Char('0')));
    while (digits.size() > whole && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.count(QLatin1Char('0')) == digits.size())
        return QStringLiteral("0"); // rounded away, and no "-0"

    QString text = digits.left(whole);
    if (digits.size() > whole) {
        text += QLatin1Char('.');
        text += QStringView(digits).mid(whole);
    }
    return value < 0 ? QStringLiteral("-") + text : text;
}

qint64 Truncate(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Converting a double outside the range of qint64 is undefined: the
    // bounds are checked as doubles first. -2^63 itself fits, 2^63 does not.
    constexpr double Limit = 9223372036854775808.0; // 2^63
    const double whole = std::trunc(value);
    if (whole >= Limit)
        return std::numeric_limits<qint64>::max();
    if (whole < -Limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

} // namespace store
