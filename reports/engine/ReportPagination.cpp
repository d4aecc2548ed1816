/*
 * Works out how many rows fit on the first and on later pages, then the page count, adding a page
 * when the last rows leave no room for the total row and summary. For example, a body of 100,
 * fixed bands of 20, a report header of 10 and a row height of 5 fit 14 rows first and 16 after;
 * 40 rows then take 3 pages, 10 on the last, leaving 30 for the tail.
 */
#include "reports/engine/ReportPagination.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {
// Room for rows, allowing for rounding in the lengths of the template.
int rowsThatFit(double room, double rowHeight)
{
    // Each page gets at least one row even when the bands fill it; the 1e-6 keeps 70/5 from
    // landing just under 14.
    return std::max(1, int(std::floor(room / rowHeight + 1e-6)));
}
} // namespace

ReportPagination::ReportPagination(const ReportTemplate &layout, int rowCount) : m_rowCount(rowCount)
{
    const double body = layout.page.size.height() - layout.page.margins.top() - layout.page.margins.bottom();
    const DetailGrid &grid = layout.grid;
    const double gridTitle = grid.columns.isEmpty() ? 0 : grid.headerHeight;
    const double everyPage = layout.pageHeader.height + layout.pageFooter.height + gridTitle;
    const double roomFirst = body - everyPage - layout.reportHeader.height;
    const double roomOther = body - everyPage;
    m_rowsFirst = rowsThatFit(roomFirst, grid.rowHeight);
    m_rowsOther = rowsThatFit(roomOther, grid.rowHeight);

    int rowPages = 1;
    int rowsOnLast = rowCount;
    if (rowCount > m_rowsFirst) {
        const int rest = rowCount - m_rowsFirst;
        rowPages = 1 + (rest + m_rowsOther - 1) / m_rowsOther;
        rowsOnLast = rest - (rowPages - 2) * m_rowsOther;
    }
    const double tail = (grid.totalText.isEmpty() || grid.columns.isEmpty() ? 0 : grid.rowHeight)
                        + layout.summary.height;
    const double roomLeft = (rowPages == 1 ? roomFirst : roomOther) - rowsOnLast * grid.rowHeight;
    m_pageCount = roomLeft + 1e-6 >= tail ? rowPages : rowPages + 1;
}

PageSlice ReportPagination::page(int index) const
{
    PageSlice slice;
    if (index < 0 || index >= m_pageCount)
        return slice;
    slice.first = index == 0;
    slice.last = index == m_pageCount - 1;
    // A page added only for the tail starts at rowCount and holds no rows.
    slice.firstRow = std::min(m_rowCount, index == 0 ? 0 : m_rowsFirst + (index - 1) * m_rowsOther);
    const int capacity = index == 0 ? m_rowsFirst : m_rowsOther;
    slice.rowCount = std::min(capacity, m_rowCount - slice.firstRow);
    return slice;
}

} // namespace reports
