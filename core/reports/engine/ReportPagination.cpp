#include "core/reports/engine/ReportPagination.h"

#include "core/reports/engine/TextFit.h"

#include <algorithm>

namespace reports {

namespace {
// Allows for rounding in the lengths of the template.
constexpr double Slack = 1e-6;
} // namespace

ReportPagination::ReportPagination(const ReportTemplate &layout)
{
    const double body = layout.page.size.height() - layout.page.margins.top() - layout.page.margins.bottom();
    const DetailGrid &grid = layout.grid;
    const double bands = layout.pageHeader.height + layout.pageFooter.height;
    m_rowHeight = std::max(grid.rowHeight, 0.1);
    m_tail = (grid.totalText.isEmpty() || grid.columns.isEmpty() ? 0 : m_rowHeight) + layout.summary.height;
    // The title row keeps room below it for a row on every page, and for
    // the total row and the summary on a page of their own.
    const double titleRoom = body - bands - std::max(m_rowHeight, m_tail);
    m_titleHeight = grid.columns.isEmpty() ? 0 : std::max(grid.headerHeight, std::min(TitleRowHeight(grid), titleRoom));
    const double everyPage = bands + m_titleHeight;
    m_roomFirst = body - everyPage - layout.reportHeader.height;
    // At least one row stands on every page after the first, however full.
    m_roomOther = std::max(body - everyPage, m_rowHeight);
}

ReportPagination::ReportPagination(const ReportTemplate &layout, int rowCount) : ReportPagination(layout)
{
    for (int row = 0; row < rowCount; ++row)
        addRow(m_rowHeight);
    finish();
}

void ReportPagination::addRow(double height)
{
    if (height > m_rowHeight + Slack)
        m_tallRows.insert(m_rowCount, height);
    const int page = int(m_pageStarts.size()) - 1;
    if (m_filled + height > roomOf(page) + Slack && (m_filled > 0 || leavesFirstPage(page))) {
        m_pageStarts.append(m_rowCount);
        m_filled = 0;
    }
    m_filled += height;
    ++m_rowCount;
}

void ReportPagination::finish()
{
    if (m_finished)
        return;
    const int page = int(m_pageStarts.size()) - 1;
    m_tailPage = m_filled + m_tail > roomOf(page) + Slack;
    if (m_tailPage && m_filled == 0)
        leavesFirstPage(page);
    m_finished = true;
}

// The first page, holding no row yet, gives the grid to the next page when
// the report header leaves less room than the pages after it have.
bool ReportPagination::leavesFirstPage(int page)
{
    if (page != 0 || m_filled > 0 || m_roomFirst >= m_roomOther)
        return false;
    m_firstWithoutGrid = true;
    return true;
}

PageSlice ReportPagination::page(int index) const
{
    PageSlice slice;
    if (index < 0 || index >= pageCount())
        return slice;
    slice.first = index == 0;
    slice.grid = index > 0 || !m_firstWithoutGrid;
    slice.last = m_finished && index == pageCount() - 1;
    if (index >= m_pageStarts.size()) { // the tail's own page
        slice.firstRow = m_rowCount;
        return slice;
    }
    slice.firstRow = m_pageStarts[index];
    const int end = index + 1 < m_pageStarts.size() ? m_pageStarts[index + 1] : m_rowCount;
    slice.rowCount = end - slice.firstRow;
    return slice;
}

} // namespace reports
