#pragma once
// Prints the receipt or the invoice of one sales order in the print mode of
// the moment. A full document stays open as its preview until the user
// closes it; an overprint goes straight to the printer and the window is
// gone before it would show.

#include <QDialog>
#include <memory>

namespace Ui {
class OrderDocumentWindow;
}

class OrderDocumentWindow : public QDialog {
    Q_OBJECT
public:
    enum Kind { Receipt, Invoice };

    // `orderNumber` is the 订单号 of the 销售表 row to print: the sales
    // order's own, or the one picked in the re-print window.
    OrderDocumentWindow(Kind kind, double orderNumber, QWidget *parent = nullptr);
    ~OrderDocumentWindow() override;

    // Returns at once when the document was printed directly.
    int exec() override;

private:
    std::unique_ptr<Ui::OrderDocumentWindow> ui;
    bool m_printedDirectly = false;
};
