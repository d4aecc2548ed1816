#pragma once
// Quantities and prices live as text in the windows and in most columns.
// Every conversion between that text and a number goes through this pair,
// so that all windows agree on what "3.3" and "abc" are worth.

#include <QString>
#include <QStringView>

namespace store {

// Tolerance for comparing quantities and prices.
inline constexpr double NumberTolerance = 1e-7;

// Text to number: blanks around it are ignored; text that is not a number
// is worth 0.
double ToNumber(const QString &text);
double ToNumber(QStringView text);

// Whether the text is a number at all ("7.5", " 12 "), rather than text
// that ToNumber takes for 0 ("", "-", ".", "abc").
bool IsNumberText(const QString &text);

// Number to text, always as a plain decimal ("100000000000000000000",
// "-0.00000005", never "1e+20" or "-5e-08"): whole numbers without a
// fractional part ("12", not "12.0"), others with at most 15 significant
// digits, so 3 × 1.1 reads "3.3" rather than 3.3000000000000003, and at
// most 9 decimals, the precision the stock arithmetic keeps. Beyond that
// the value is rounded half away from zero; what rounds to nothing is "0".
QString ToText(double value);

// Truncation toward zero, as order totals and thresholds use it. Values
// beyond the range of qint64 give its nearest bound; NaN and infinities 0.
qint64 Truncate(double value);

} // namespace store
