/*
 * Converts between numeric text and doubles. Parsing trims whitespace and rejects anything that is
 * not a finite number, and ToNumber falls back to 0. ToText writes values within 1e-9 of a whole
 * number below 1e15 without decimals (3.0000000001 becomes "3") and others with 15 significant
 * digits.
 */
#include "store/NumberText.h"

#include <cmath>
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
    return static_cast<qint64>(std::trunc(value));
}

} // namespace store
