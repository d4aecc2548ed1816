#pragma once
// One report: its layout from a template, what fills its detail grid, and
// once generated, its rows, sums and pages. Painting is ReportPainter's.

#include "core/reports/engine/ReportPagination.h"
#include "core/reports/engine/ReportRows.h"
#include "core/reports/engine/ReportTemplate.h"
#include "core/reports/engine/TextFit.h"
#include "core/store/Database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <climits>
#include <optional>

namespace reports {

// A statement and the values bound to its ? marks.
struct ReportQuery {
    QString sql;
    QVariantList params;
    bool operator==(const ReportQuery &) const = default;
};

// What fills the detail grid: the rows of a statement that the report runs
// on a connection of its own, followed by the rows the program appends.
struct ReportRecordset {
    QString connection; // holds the database key: kept in memory only, never logged
    std::optional<ReportQuery> query;
    QList<QHash<QString, QString>> appendedRows; // field name -> value
};

class Report {
public:
    // A new layout; the data and the generated pages go with the old one.
    void setLayout(ReportTemplate layout);
    const ReportTemplate &layout() const { return m_layout; }
    ReportTemplate &layout() { return m_layout; }
    ReportRecordset &recordset() { return m_recordset; }
    const ReportRecordset &recordset() const { return m_recordset; }

    // Reads the rows (the statement on the program's connection, when the
    // connection string names its file and key; then the appended rows), sums the summed columns and works out the
    // pages. A failure is written to the log and leaves the rows read so far (none for a failed statement); it never
    // stops the report.
    void generate();
    bool isGenerated() const { return m_generated; }

    // The same in steps, so that the first page shows before a long report
    // is read to its end: begin, then read on until a page is laid out,
    // then the rest. Until the report is complete its page count and sums
    // stand for the rows read so far, and the page fields ({pages},
    // {count}, {sum:...}) read "…".
    void beginGenerating();
    // Reads until page `index` (0-based) can no longer change, or to the
    // end.
    void generateUntilPage(int index);
    // Reads up to `rows` more rows; true while rows are left to read.
    bool generateRows(int rows);
    bool isComplete() const { return m_complete; }
    void completeGeneration() { generateRows(INT_MAX); }
    // Stops reading (its window closed): the report keeps what it has read
    // and stays incomplete.
    void stopGenerating();

    int pageCount() const { return m_pagination.pageCount(); }
    // The pages that reading on will not change.
    int settledPageCount() const { return m_pagination.settledPages(); }
    PageSlice page(int index) const { return m_pagination.page(index); }
    double rowHeight(int row) const { return m_pagination.rowHeight(row); }
    // The grid's title row as printed: taller than the template's for a
    // title that needs more lines.
    double titleHeight() const { return m_generated ? m_pagination.titleHeight() : m_layout.grid.headerHeight; }
    int rowCount() const { return m_rows.count(); }

    // The value of a grid column in a row, formatted for the page.
    QString cellText(int row, int column) const;
    // The sum of a summed column, formatted; empty for other columns.
    QString sumText(int column) const;
    // An item's text for a page: a template text with its fields filled in,
    // or the program's text as it is.
    QString itemText(const ReportItem &item, int pageIndex) const;

private:
    void finishRows();
    void rowRead();
    double neededHeight(int row) const;
    double columnNumber(int row, int column) const;
    QString columnValue(int row, int column) const;

    ReportTemplate m_layout;
    ReportRecordset m_recordset;

    bool m_generated = false;
    bool m_complete = false;
    ReportRows m_rows;
    QList<QList<int>> m_columnFactors; // per column: its fields in m_rows, more than one for a product
    QList<int> m_cursorColumns;        // per kept field: its column of the result, 0 when it has none
    QList<double> m_sums;
    QList<QuickFit> m_quickFits; // per column; unused for columns of numbers
    ReportPagination m_pagination;
    std::optional<store::Recordset> m_cursor;
    QDate m_printDate;
};

} // namespace reports
