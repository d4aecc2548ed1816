#pragma once
// The steps every report window takes: prepare its report and viewer, run
// a statement into it, and fill its date strip.

#include "core/reports/ReportDescriptors.h"
#include "core/reports/engine/Report.h"

#include <optional>

class QDateEdit;
class ReportViewer;

// Loads the descriptor's template from the program folder into the report,
// gives it the reporting connection and the statement (if any), sets the
// title memo 单位 to the company name followed by the descriptor's title
// text, and attaches the report to the viewer. With a statement the report
// is generated and shown at once; without one the viewer stays empty until
// RunReportQuery.
void ReportSetup(ReportViewer *viewer, reports::Report &report, const reports::ReportDescriptor &descriptor,
                 const std::optional<reports::ReportQuery> &statement);

// Loads a template into the report, as ReportSetup does; a template that
// is there but refused is said in a message box naming the file, and the
// report is left empty. False when it was refused.
bool LoadReportTemplateTellingWhy(reports::Report &report, const QString &templateFile);

// What opening statements are bound to now: today and the alarm threshold.
reports::OpeningValues CurrentOpeningValues();

// Gives the report a new statement (the connection stays) and shows what
// it yields.
void RunReportQuery(ReportViewer *viewer, reports::Report &report, const reports::ReportQuery &statement);

// The period the report covers, for its memo 期间 under the title: a
// printed list says which days it holds.
void SetReportPeriod(reports::Report &report, const QDate &start, const QDate &end);

// The date strip's 查询: the period memo and the descriptor's range
// statement over the two boxes' dates.
void RunRangeQuery(ReportViewer *viewer, reports::Report &report, const reports::ReportDescriptor &descriptor,
                   const QDateEdit *startBox, const QDateEdit *endBox);

// The date strip of a report window: the month that ends today.
void DefaultDateRange(QDateEdit *startBox, QDateEdit *endBox);
