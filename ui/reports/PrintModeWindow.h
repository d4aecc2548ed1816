#pragma once
// Chooses how receipts and invoices print: 全部, the whole document with a
// preview, or 套打, only the data, straight onto pre-printed paper. The
// choice holds from the next receipt or invoice on.

#include <QDialog>
#include <memory>

namespace Ui {
class PrintModeWindow;
}

class PrintModeWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintModeWindow(QWidget *parent = nullptr);
    ~PrintModeWindow() override;

private:
    // The two buttons as 代码 holds them.
    void LoadPrintMode();
    // 设置为默认: stores the two buttons; closes on success, stays with the
    // choice on failure.
    void SavePrintMode();

    std::unique_ptr<Ui::PrintModeWindow> ui;
};
