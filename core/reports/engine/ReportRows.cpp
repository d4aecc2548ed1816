/*
 * Appends each value's text to one buffer and records where it ends; endRow() pads every row to
 * the field count, so value() finds a cell at index row × fields + field, starting where the value
 * before it ends.
 */
#include "core/reports/engine/ReportRows.h"

namespace reports {

void ReportRows::addValue(QStringView value)
{
    // Values beyond the field count are dropped, which keeps every row exactly fields().size()
    // values long.
    if (m_valuesInRow == m_fields.size())
        return;
    m_text.append(value.utf16(), size_t(value.size()));
    m_ends.push_back(quint32(m_text.size()));
    ++m_valuesInRow;
}

void ReportRows::endRow()
{
    while (m_valuesInRow < m_fields.size())
        addValue({});
    m_valuesInRow = 0;
    ++m_rowCount;
}

QStringView ReportRows::value(int row, int field) const
{
    if (row < 0 || row >= m_rowCount || field < 0 || field >= m_fields.size())
        return {};
    // For example, with 2 fields and rows ("a", "bc") and ("d", ""), the text is "abcd" and the
    // ends are 1, 3, 4, 4; value(1, 0) has index 2, starts at 3 and is "d".
    const qsizetype index = qsizetype(row) * m_fields.size() + field;
    const quint32 start = index == 0 ? 0 : m_ends[size_t(index - 1)];
    return QStringView(m_text.data() + start, qsizetype(m_ends[size_t(index)] - start));
}

} // namespace reports
