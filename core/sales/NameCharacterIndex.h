#pragma once
// The stored rows of a name list by the characters of their names that a
// typed character finds only as themselves (Han characters, kana, the CJK
// signs): a Han character typed first into an empty box then asks only the
// names that hold it, not a million others. It costs about 4 bytes for
// each such character of a name.

#include <QStringView>

#include <span>
#include <vector>

class NameCharacterIndex {
public:
    // Rows are added in increasing order.
    void add(int row, QStringView name);
    void clear() { m_rows.clear(); }
    // The rows whose name holds `c`, in increasing order, each once.
    std::span<const int> rowsHolding(char16_t c) const;

private:
    std::vector<std::vector<int>> m_rows; // by character, from the first one indexed; sized at the first add
};
