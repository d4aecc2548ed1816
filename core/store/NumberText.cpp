#include "core/store/NumberText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace store {

namespace {
std::optional<double> parseNumber(const QString &text)
{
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
    return QString::number(value, 'g', 15);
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
