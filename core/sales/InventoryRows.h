#pragma once
// The rows of 库存表 as the inventory window lists them, held compactly:
// the texts of 1,000,000 products make one block and a row of numbers
// each, and a stock stored as a number becomes text only when its row is
// shown. Rows stay in the order of 编号, the table's own order.

#include <QString>
#include <array>
#include <vector>

namespace store {
class Database;
}
struct sqlite3_stmt;

// The texts of a row after its 编号, in the list's column order.
enum class InventoryPart { Name, Spec, Unit, Stock, Cost, Retail };

class InventoryRows {
public:
    int size() const { return int(m_rows.size()); }
    qint64 id(int row) const { return m_rows[size_t(row)].id; }
    // The part as the general field reader gives it as text: a number
    // without a needless fractional part, nothing as empty text.
    QString text(int row, InventoryPart part) const;
    // The first row whose 编号 is not below `id`.
    int lowerBound(qint64 id) const;

    // Appends the current row of a statement that selects 编号 and the six
    // parts in their order.
    void appendFrom(sqlite3_stmt *stmt);
    // Row `row` takes the values of row `from` of `other`.
    void replace(int row, const InventoryRows &other, int from);
    void insert(int row, const InventoryRows &other, int from);
    void remove(int row);

private:
    static constexpr int Parts = 6;
    struct Row {
        qint64 id;
        qsizetype start; // of the name; the other texts follow it
        double stock;    // when stockIsNumber; its text part is then empty
        std::array<int, Parts> lengths;
        bool stockIsNumber;
    };
    Row copied(const InventoryRows &other, int from);

    QString m_text;
    std::vector<Row> m_rows;
};

// Appends the rows after the one of `afterId`, at most `maxRows`; returns
// how many. Each call is a statement of its own: nothing stays open
// between the slices of a whole list.
int ReadInventoryRows(const store::Database &db, qint64 afterId, int maxRows, InventoryRows &rows);
// Appends the row of `id`, when there is one.
void ReadInventoryRow(const store::Database &db, qint64 id, InventoryRows &rows);
