#pragma once
// Does what the user typed find this name? Either as a plain piece of the
// name (letter case ignored), or as the pinyin initials of consecutive
// characters of the name ("pg" finds 苹果); every reading of a character
// with several readings counts.

#include <QString>

bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase = true);
