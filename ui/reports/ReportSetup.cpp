/*
 * Helpers that report windows call in turn. ReportSetup loads the template, connection and title
 * memo and attaches the viewer. RunReportQuery or RunRangeQuery then gives the report a statement
 * and shows what it yields, and SetReportPeriod fills the period memo. A refused template shows a
 * warning but does not stop the steps that follow.
 */
#include "ui/reports/ReportSetup.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/reports/DateRange.h"
#include "core/reports/engine/ReportServices.h"
#include "core/session/AppState.h"
#include "ui/reports/viewer/ReportViewer.h"

#include <QDateEdit>

namespace {
const QString TitleMemo = QStringLiteral("单位");
const QString PeriodMemo = QStringLiteral("期间");
const QString PeriodText = QStringLiteral("从 %1 到 %2");
const QString PeriodDateFormat = QStringLiteral("yyyy年M月d日");
const QString RefusedTitle = QStringLiteral("提示！");
const QString RefusedText = QStringLiteral("报表模板“%1”有错误，无法使用：\n%2。\n\n报表将是空白的。");
} // namespace

bool LoadReportTemplateTellingWhy(reports::Report &report, const QString &templateFile)
{
    // An empty reason means the template loaded; any other text goes to the user together with the
    // file name.
    const QString reason = reports::LoadReportTemplate(report, ProgramFile(templateFile));
    if (reason.isEmpty())
        return true;
    Msg(RefusedText.arg(templateFile, reason), Box::Warning, RefusedTitle);
    return false;
}

void ReportSetup(ReportViewer *viewer, reports::Report &report, const reports::ReportDescriptor &descriptor,
                 const std::optional<reports::ReportQuery> &statement)
{
    // The result is ignored, so a refused template still gets its connection, statement and
    // viewer, and the report shows blank after the warning.
    LoadReportTemplateTellingWhy(report, descriptor.templateFile);
    reports::SetReportConnection(reports::GetDetailRecordset(report), App().ReportConnectionString);
    if (statement)
        reports::SetReportQuery(reports::GetDetailRecordset(report), *statement);
    reports::SetMemoText(reports::FindReportMemo(report, TitleMemo), App().CompanyName + descriptor.titleText);
    AttachReportToViewer(viewer, report);
    // The report is shown only after it is attached, so the generated pages go to this viewer.
    if (statement)
        ShowReportInViewer(viewer);
}

reports::OpeningValues CurrentOpeningValues()
{
    return {Today(), App().AlarmThreshold};
}

void RunReportQuery(ReportViewer *viewer, reports::Report &report, const reports::ReportQuery &statement)
{
    reports::SetReportQuery(reports::GetDetailRecordset(report), statement);
    ShowReportInViewer(viewer);
}

void SetReportPeriod(reports::Report &report, const QDate &start, const QDate &end)
{
    // Both ends use the same 年月日 format, with no leading zeros on month or day.
    reports::SetMemoText(reports::FindReportMemo(report, PeriodMemo),
                         PeriodText.arg(start.toString(PeriodDateFormat), end.toString(PeriodDateFormat)));
}

void RunRangeQuery(ReportViewer *viewer, reports::Report &report, const reports::ReportDescriptor &descriptor,
                   const QDateEdit *startBox, const QDateEdit *endBox)
{
    SetReportPeriod(report, startBox->date(), endBox->date());
    RunReportQuery(viewer, report, reports::RangeQuery(descriptor, startBox->date(), endBox->date()));
}

void DefaultDateRange(QDateEdit *startBox, QDateEdit *endBox)
{
    const reports::DateRange range = reports::DefaultDateRange(Today());
    endBox->setDate(range.end);
    startBox->setDate(range.start);
}
