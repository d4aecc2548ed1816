/*
 * Keeps, for each character in the MatchesOnlyItself range, the rows whose names hold it; the
 * 29,056 lists are allocated at the first such character added.
 */
#include "core/sales/NameCharacterIndex.h"

#include "core/sales/InputCodeMatch.h"

void NameCharacterIndex::add(int row, QStringView name)
{
    for (const QChar c : name) {
        if (!MatchesOnlyItself(c.unicode()))
            continue;
        if (m_rows.empty())
            m_rows.resize(LastMatchingOnlyItself - FirstMatchingOnlyItself + 1);
        std::vector<int> &rows = m_rows[c.unicode() - FirstMatchingOnlyItself];
        // A name repeating a character is listed once; checking only the last entry relies on rows
        // arriving in increasing order.
        if (rows.empty() || rows.back() != row)
            rows.push_back(row);
    }
}

std::span<const int> NameCharacterIndex::rowsHolding(char16_t c) const
{
    if (!MatchesOnlyItself(c) || m_rows.empty())
        return {};
    return m_rows[c - FirstMatchingOnlyItself];
}
