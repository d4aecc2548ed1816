/*
 * Plain substring test of candidate against typed, letter case ignored on request.
 */
#include "sales/InputCodeMatch.h"

bool InputCodeMatch(const QString &typed, const QString &candidate, bool ignoreCase)
{
    return candidate.contains(typed, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}
