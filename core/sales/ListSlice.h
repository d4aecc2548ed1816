#pragma once
// How many rows a long list (the products, the stock) reads at a time: a
// slice reads in a few milliseconds, so a big shop's window shows at once
// and a key pressed while the rest is read waits no longer.

inline constexpr int ListSliceRows = 10000;
