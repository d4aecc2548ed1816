/*
 * Builds the invoice window from its form and fixes its size, then, still inside the constructor,
 * passes the shared invoice report and the fp.grf/fptd.grf template pair to OpenOrderDocument.
 */
#include "reports/InvoiceWindow.h"

#include "app/AppState.h"
#include "ui_InvoiceWindow.h"

namespace {
const OrderDocumentTemplates Templates{QStringLiteral("fp.grf"), QStringLiteral("fptd.grf")};
}

InvoiceWindow::InvoiceWindow(QWidget *parent)
    : OrderDocumentWindow(parent), ui(std::make_unique<Ui::InvoiceWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    OpenInvoice();
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::OpenInvoice()
{
    OpenOrderDocument(ui->打印显示器1, *App().Reports.InvoiceReport, Templates);
}
