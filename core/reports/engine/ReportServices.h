#pragma once
// The operations the report windows use on a report. A missing template, a
// missing memo box or a failing statement is written to the log and the
// report comes out empty; a template that is there but refused is also said
// to the caller, who tells the user.

#include "core/reports/engine/Report.h"

namespace reports {

// The template file replaces what the report held (layout and data). A
// missing file or one refused leaves an empty A4 page; for a file that is
// there and refused, the answer says why, in words for the user. Empty when
// the template was loaded or is missing.
QString LoadReportTemplate(Report &report, const QString &path);

// What fills the report's detail grid.
ReportRecordset &GetDetailRecordset(Report &report);
// The connection string of the report (ReportConnectionString): its
// statement runs on the program's connection when the string names the
// program's file and key (ReportDatabase.h).
void SetReportConnection(ReportRecordset &recordset, const QString &connection);
// The statement whose rows fill the grid, its values bound.
void SetReportQuery(ReportRecordset &recordset, const ReportQuery &query);
// No statement: only appended rows fill the grid.
void ClearReportQuery(ReportRecordset &recordset);
// A row added after the statement's rows: field name -> value.
void AppendReportRow(ReportRecordset &recordset, const QHash<QString, QString> &row);

// The memo box of that name, or nullptr (logged) when the template has none.
// The pointer is good until the next template is loaded.
ReportItem *FindReportMemo(Report &report, const QString &name);
// Sets the box's text as it is; a missing box (nullptr) is passed over.
void SetMemoText(ReportItem *memo, const QString &text);

} // namespace reports
