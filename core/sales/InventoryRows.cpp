/*
 * Holds rows of 库存表 as one UTF-16 block of texts plus a fixed-size Row record each; a row's six
 * parts lie back to back in the block from its start, so a part's offset is start plus the lengths
 * of the parts before it. appendFrom fills a Row from the current row of a SQLite statement,
 * ReadInventoryRows and ReadInventoryRow drive it through stepThrough, and replace and insert copy
 * a row's texts from another InventoryRows to this block's end.
 */
#include "core/sales/InventoryRows.h"

#include "core/store/BareStatements.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"

#include <QStringDecoder>
#include <algorithm>
#include <numeric>
#include <sqlcipher/sqlite3.h>

namespace {
const QString Columns = QStringLiteral("select [编号],[商品名称],[规格],[单位],[库存量],[进价],[售价] from [库存表]");
constexpr int StockPart = int(InventoryPart::Stock);
} // namespace

QString InventoryRows::text(int row, InventoryPart part) const
{
    const Row &r = m_rows[size_t(row)];
    if (part == InventoryPart::Stock && r.stockIsNumber)
        return store::ToText(r.stock);
    const int index = int(part);
    // Example: start 100 and lengths {4, 2, 1, 0, 3, 3} put the cost part (index 4) at 100 + 4 + 2
    // + 1 + 0 = 107, 3 units long.
    const qsizetype start = std::accumulate(r.lengths.begin(), r.lengths.begin() + index, r.start);
    return QStringView(m_text).mid(start, r.lengths[size_t(index)]).toString();
}

int InventoryRows::lowerBound(qint64 id) const
{
    // A binary search: correct only while rows stay sorted by 编号, which the ordered reads and
    // refreshRow's placement keep.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), id,
                                     [](const Row &row, qint64 value) { return row.id < value; });
    return int(at - m_rows.begin());
}

// Each value becomes what the general field reader makes of it as text;
// the texts are decoded straight from SQLite's buffers into the block.
void InventoryRows::appendFrom(sqlite3_stmt *stmt)
{
    Row row{sqlite3_column_int64(stmt, 0), m_text.size(), 0.0, {}, false};
    // Stateless, so each value decodes on its own with nothing carried over from the value before
    // it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (int part = 0; part < Parts; ++part) {
        const int column = part + 1;
        const qsizetype before = m_text.size();
        switch (sqlite3_column_type(stmt, column)) {
        // A NULL appends nothing, so its part has length 0 and reads as empty text.
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            // A numeric stock is kept as a double with no text, and becomes text only in text();
            // other numeric parts are turned into text now.
            if (part == StockPart) {
                row.stock = sqlite3_column_double(stmt, column);
                row.stockIsNumber = true;
            } else {
                m_text.append(store::ToText(sqlite3_column_double(stmt, column)));
            }
            break;
        default: {
            const QByteArrayView bytes = store::ColumnBytes(stmt, column);
            // UTF-16 takes no more units than UTF-8 takes bytes.
            m_text.resize(before + bytes.size());
            QChar *end = utf8.appendToBuffer(m_text.data() + before, bytes);
            // The buffer was sized for the byte count; it is cut back to the units the decoder
            // actually wrote.
            m_text.truncate(end - m_text.constData());
            break;
        }
        }
        row.lengths[size_t(part)] = int(m_text.size() - before);
    }
    m_rows.push_back(row);
}

InventoryRows::Row InventoryRows::copied(const InventoryRows &other, int from)
{
    Row row = other.m_rows[size_t(from)];
    // The other block's offsets mean nothing here: the row's whole run of texts is copied to this
    // block's end and its start rebased.
    const qsizetype length = std::accumulate(row.lengths.begin(), row.lengths.end(), qsizetype(0));
    const qsizetype start = m_text.size();
    m_text.append(QStringView(other.m_text).mid(row.start, length));
    row.start = start;
    return row;
}

// The texts a row leaves behind stay in the block: a few per write, until
// the list is read again.
void InventoryRows::replace(int row, const InventoryRows &other, int from)
{
    m_rows[size_t(row)] = copied(other, from);
}

void InventoryRows::insert(int row, const InventoryRows &other, int from)
{
    // The caller picks the position; refreshRow passes the lowerBound of the id so 编号 order holds.
    m_rows.insert(m_rows.begin() + row, copied(other, from));
}

void InventoryRows::remove(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

int ReadInventoryRows(const store::Database &db, qint64 afterId, int maxRows, InventoryRows &rows)
{
    const int before = rows.size();
    // The order by 编号 keeps appended rows sorted and lets the next slice start after lastStoredId.
    db.stepThrough((Columns + QStringLiteral(" where [编号]>? order by [编号] limit ?")).toUtf8(),
                   [&rows](sqlite3_stmt *stmt) { rows.appendFrom(stmt); }, {afterId, maxRows});
    return rows.size() - before;
}

void ReadInventoryRow(const store::Database &db, qint64 id, InventoryRows &rows)
{
    db.stepThrough((Columns + QStringLiteral(" where [编号]=?")).toUtf8(),
                   [&rows](sqlite3_stmt *stmt) { rows.appendFrom(stmt); }, {id});
}
