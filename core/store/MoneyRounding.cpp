#include "core/store/MoneyRounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace store {

double RoundHalfAway(double value, int decimals)
{
    constexpr int Significant = 15;
    if (!std::isfinite(value) || decimals < 0 || decimals > 300)
        return value;
    // d.dddddddddddddde±x: the 15 significant digits and where they stand.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", Significant - 1, std::fabs(value));
    std::string digits(1, text[0]);
    digits.append(text + 2, Significant - 1);
    const int exponent = std::atoi(text + Significant + 2);
    // Digits that stay: those down to the last decimal place kept.
    const int kept = exponent + 1 + decimals;
    if (kept >= Significant)
        return value;
    if (kept < 0)
        return 0;
    long long units = kept == 0 ? 0 : std::stoll(digits.substr(0, size_t(kept)));
    if (digits[size_t(kept)] >= '5')
        ++units;
    if (units == 0)
        return 0; // never -0
    const double rounded = std::strtod((std::to_string(units) + 'e' + std::to_string(-decimals)).c_str(), nullptr);
    return value < 0 ? -rounded : rounded;
}

} // namespace store
