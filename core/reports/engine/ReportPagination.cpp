#include "core/reports/engine/ReportPagination.h"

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
    const double gridTitle = grid.columns.isEmpty() ? 0 : grid.headerHeight;
    const double everyPage = layout.pageHeader.height + layout.pageFooter.height + gridTitle;
    m_rowHeight = std::max(grid.rowHeight, 0.1);
    // At least one row stands on every page, however full.
    m_roomFirst = std::max(body - everyPage - layout.reportHeader.height, m_rowHeight);
    m_roomOther = std::max(body - everyPage, m_rowHeight);
    m_tail = (grid.totalText.isEmpty() || grid.columns.isEmpty() ? 0 : m_rowHeight) + layout.summary.height;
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
    if (m_filled > 0 && m_filled + height > roomOf(page) + Slack) {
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
    m_finished = true;
}

PageSlice ReportPagination::page(int index) const
{
    PageSlice slice;
    if (index < 0 || index >= pageCount())
        return slice;
    slice.first = index == 0;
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
