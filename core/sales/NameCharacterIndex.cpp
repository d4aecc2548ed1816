#include "core/sales/NameCharacterIndex.h"

#include "core/sales/InputCodeMatch.h"

namespace {
constexpr char16_t First = 0x2E80;
constexpr char16_t Last = 0x9FFF;
static_assert(MatchesOnlyItself(First) && MatchesOnlyItself(Last) && !MatchesOnlyItself(First - 1)
              && !MatchesOnlyItself(Last + 1));
} // namespace

void NameCharacterIndex::add(int row, QStringView name)
{
    for (const QChar c : name) {
        if (!MatchesOnlyItself(c.unicode()))
            continue;
        if (m_rows.empty())
            m_rows.resize(Last - First + 1);
        std::vector<int> &rows = m_rows[c.unicode() - First];
        if (rows.empty() || rows.back() != row)
            rows.push_back(row);
    }
}

std::span<const int> NameCharacterIndex::rowsHolding(char16_t c) const
{
    if (!MatchesOnlyItself(c) || m_rows.empty())
        return {};
    return m_rows[c - First];
}
