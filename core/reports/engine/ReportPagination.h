#pragma once
// Which rows stand on which page, worked out row by row as the rows are
// read: the first page is known as soon as its rows are, long before a
// report of a million rows is read to its end. Most rows have the grid's
// row height; a row whose text needs more room is taller, and only those
// are remembered.
//
// A page holds, from the top: the report header (first page only), the
// page header, the grid's title row and its rows; the last page then the
// total row and the summary, which go onto a page of their own when the
// rows leave no room for them; the page footer stands at the bottom of
// every page. When the report header leaves the first page no room for the
// title row and a row, the grid begins on the second page. A column title
// that needs more lines than the title row holds makes the row taller.

#include "core/reports/engine/ReportTemplate.h"

#include <QHash>
#include <QList>

namespace reports {

struct PageSlice {
    int firstRow = 0;
    int rowCount = 0;
    bool first = false;
    bool last = false;
    bool grid = true; // the page shows the grid's title row (and its rows)
};

class ReportPagination {
public:
    ReportPagination() = default;
    explicit ReportPagination(const ReportTemplate &layout);
    // All rows of the grid's row height, finished.
    ReportPagination(const ReportTemplate &layout, int rowCount);

    // The next row, `height` mm high (taller than the page's room: it
    // stands alone on its page and is cut there).
    void addRow(double height);
    // No more rows: places the total row and the summary.
    void finish();
    bool isFinished() const { return m_finished; }

    // While unfinished: the pages begun so far.
    int pageCount() const { return int(m_pageStarts.size()) + (m_tailPage ? 1 : 0); }
    // Pages that later rows can no longer change.
    int settledPages() const { return m_finished ? pageCount() : int(m_pageStarts.size()) - 1; }
    PageSlice page(int index) const; // 0-based
    int rowCount() const { return m_rowCount; }
    double rowHeight(int row) const { return m_tallRows.value(row, m_rowHeight); }
    double titleHeight() const { return m_titleHeight; }

private:
    double roomOf(int pageIndex) const { return pageIndex == 0 ? m_roomFirst : m_roomOther; }
    bool leavesFirstPage(int page);

    double m_rowHeight = 1;
    double m_titleHeight = 0;
    double m_roomFirst = 1;
    double m_roomOther = 1;
    double m_tail = 0;
    QList<int> m_pageStarts{0}; // first row of each page of rows
    QHash<int, double> m_tallRows;
    double m_filled = 0; // mm of the last page taken by rows
    int m_rowCount = 0;
    bool m_tailPage = false;         // the total and summary have a page of their own
    bool m_firstWithoutGrid = false; // the report header left the grid no room
    bool m_finished = false;
};

} // namespace reports
