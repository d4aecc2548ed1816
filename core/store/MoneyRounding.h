#pragma once
// Amounts are rounded as the decimals the shop typed, not as the binary
// doubles that hold them: 6.85 × 0.5 is 3.425 to the shop, though the
// double is 3.42499…, and it is worth 3.43.

namespace store {

// The value rounded to `decimals` places, half away from zero, taking the
// value as its 15-significant-digit decimal form first (the form ToText
// writes). The result is the double nearest to that rounded decimal, so
// printing it with `decimals` places gives exactly those digits.
double RoundHalfAway(double value, int decimals);

} // namespace store
