#pragma once
// Prints the invoice of one sales order: the order just completed in the
// sales-out window, or the one the re-print window hands over.

#include "reports/OrderDocumentWindow.h"

#include <memory>

namespace Ui { class InvoiceWindow; }

class InvoiceWindow : public OrderDocumentWindow {
    Q_OBJECT
public:
    explicit InvoiceWindow(QWidget *parent = nullptr);
    ~InvoiceWindow() override;

private:
    void OpenInvoice();

    std::unique_ptr<Ui::InvoiceWindow> ui;
};
