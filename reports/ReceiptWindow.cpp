/*
 * Builds the receipt window from its form and fixes its size, then, still inside the constructor,
 * passes the shared receipt report and the sj.grf/sjtd.grf template pair to OpenOrderDocument.
 */
#include "reports/ReceiptWindow.h"

#include "app/AppState.h"
#include "ui_ReceiptWindow.h"

namespace {
const OrderDocumentTemplates Templates{QStringLiteral("sj.grf"), QStringLiteral("sjtd.grf")};
}

ReceiptWindow::ReceiptWindow(QWidget *parent)
    : OrderDocumentWindow(parent), ui(std::make_unique<Ui::ReceiptWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    OpenReceipt();
}

ReceiptWindow::~ReceiptWindow() = default;

void ReceiptWindow::OpenReceipt()
{
    OpenOrderDocument(ui->打印显示器1, *App().Reports.ReceiptReport, Templates);
}
