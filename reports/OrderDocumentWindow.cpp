/*
 * Holds the work that the receipt and invoice windows share. OpenOrderDocument runs from their
 * constructors. It loads the template that the current print mode picks, points the report's
 * detail recordset at the order to print, and then either shows the report in the viewer or prints
 * it at once. A direct print sets m_printedDirectly, so exec returns Accepted without ever showing
 * the dialog.
 */
#include "reports/OrderDocumentWindow.h"

#include "app/AppState.h"
#include "app/UserAccounts.h"
#include "app/Platform.h"
#include "reports/engine/ReportServices.h"
#include "reports/viewer/DirectPrinting.h"
#include "reports/viewer/ReportViewer.h"

namespace {
const QString HandlerMemo = QStringLiteral("经手人");
// The built-in account signs by hand: its memo keeps the template's text.
} // namespace

OrderDocumentWindow::OrderDocumentWindow(QWidget *parent)
    : QDialog(parent)
{
}

int OrderDocumentWindow::exec()
{
    // This flag is set during construction by a direct print; without the check, the dialog would
    // still open after the document was printed.
    if (m_printedDirectly) {
        setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }
    return QDialog::exec();
}

void OrderDocumentWindow::OpenOrderDocument(ReportViewer *viewer, reports::Report &report,
                                            const OrderDocumentTemplates &templates)
{
    AppState &app = App();
    const PrintModeSetting mode = ReadPrintMode(app.Database);
    reports::LoadReportTemplate(report, ProgramFile(TemplateFor(templates, mode)));
    reports::SetReportConnection(reports::GetDetailRecordset(report), app.ReportConnectionString);
    reports::SetReportQuery(reports::GetDetailRecordset(report), OrderDocumentQuery(OrderNumberToPrint(app)));
    if (!IsBuiltInAccount(app.CurrentUser))
        reports::SetMemoText(reports::FindReportMemo(report, HandlerMemo), app.CurrentUser);
    AttachReportToViewer(viewer, report);
    if (mode.full) {
        ShowReportInViewer(viewer);
        return;
    }
    PrintReportDirectly(report);
    m_printedDirectly = true;
}
