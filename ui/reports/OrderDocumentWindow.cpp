#include "ui/reports/OrderDocumentWindow.h"

#include "core/reports/OrderDocuments.h"
#include "core/reports/engine/ReportServices.h"
#include "core/session/AppState.h"
#include "core/shell/UserAccounts.h"
#include "ui/reports/ReportSetup.h"
#include "ui/reports/viewer/DirectPrinting.h"
#include "ui/reports/viewer/ReportViewer.h"
#include "ui_OrderDocumentWindow.h"

namespace {

const QString HandlerMemo = QStringLiteral("经手人");

struct OrderDocumentDescriptor {
    const char *objectName;
    QString caption;
    ReportHolder ReportObjects::*report; // the report object the window reuses for the run
    const OrderDocumentTemplates &templates;
};

const OrderDocumentDescriptor &descriptorOf(OrderDocumentWindow::Kind kind)
{
    static const OrderDocumentDescriptor documents[] = {
        {"ReceiptWindow", QStringLiteral("打印收据"), &ReportObjects::ReceiptReport, ReceiptTemplates},
        {"InvoiceWindow", QStringLiteral("打印发票"), &ReportObjects::InvoiceReport, InvoiceTemplates},
    };
    return documents[kind];
}

} // namespace

// Reads the print mode, loads its template into the report, names the
// order, fills 经手人 with the user (the built-in account signs by hand, so
// its memo keeps the template's text), and then previews the document or
// prints it directly.
OrderDocumentWindow::OrderDocumentWindow(Kind kind, double orderNumber, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::OrderDocumentWindow>())
{
    const OrderDocumentDescriptor &document = descriptorOf(kind);
    setObjectName(QString::fromLatin1(document.objectName));
    ui->setupUi(this);
    setWindowTitle(document.caption);
    setFixedSize(size());

    AppState &app = App();
    reports::Report &report = *(app.Reports.*document.report);
    const PrintModeSetting mode = ReadPrintMode(app.Database);
    const bool loaded = LoadReportTemplateTellingWhy(report, TemplateFor(document.templates, mode));
    reports::SetReportConnection(reports::GetDetailRecordset(report), app.ReportConnectionString);
    reports::SetReportQuery(reports::GetDetailRecordset(report), OrderDocumentQuery(orderNumber));
    if (!IsBuiltInAccount(app.CurrentUser))
        reports::SetMemoText(reports::FindReportMemo(report, HandlerMemo), app.CurrentUser);
    AttachReportToViewer(ui->打印显示器1, report);
    if (mode.full) {
        ShowReportInViewer(ui->打印显示器1);
        return;
    }
    // A refused template would print a blank sheet: the user has been told.
    if (loaded)
        PrintReportDirectly(report);
    m_printedDirectly = true;
}

OrderDocumentWindow::~OrderDocumentWindow() = default;

int OrderDocumentWindow::exec()
{
    if (m_printedDirectly) {
        setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }
    return QDialog::exec();
}
