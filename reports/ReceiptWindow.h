#pragma once
// Prints the receipt of one sales order: the order just completed in the
// sales-out window, or the one the re-print window hands over.

#include "reports/OrderDocumentWindow.h"

#include <memory>

namespace Ui { class ReceiptWindow; }

class ReceiptWindow : public OrderDocumentWindow {
    Q_OBJECT
public:
    explicit ReceiptWindow(QWidget *parent = nullptr);
    ~ReceiptWindow() override;

private:
    void OpenReceipt();

    std::unique_ptr<Ui::ReceiptWindow> ui;
};
