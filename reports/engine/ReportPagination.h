#pragma once
// Which rows stand on which page. Every row of the grid has the same
// height, so the pages follow from the row count by arithmetic: a report
// of 100,000 rows knows its page count and the rows of any page at once,
// without laying out the pages before it.
//
// A page holds, from the top: the report header (first page only), the
// page header, the grid's title row and its rows; the last page then the
// total row and the summary, which go onto a page of their own when the
// rows leave no room for them; the page footer stands at the bottom of
// every page.

#include "reports/engine/ReportTemplate.h"

namespace reports {

struct PageSlice {
    int firstRow = 0;
    int rowCount = 0;
    bool first = false;
    bool last = false;
};

class ReportPagination {
public:
    ReportPagination() = default;
    ReportPagination(const ReportTemplate &layout, int rowCount);

    int pageCount() const { return m_pageCount; }
    PageSlice page(int index) const; // 0-based

private:
    int m_rowCount = 0;
    int m_rowsFirst = 1;
    int m_rowsOther = 1;
    int m_pageCount = 0;
};

} // namespace reports
