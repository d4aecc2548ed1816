/*
 * Lets the user pick the print mode with two buttons, which show the stored setting when the
 * window opens; 按钮1 saves them back. A failed save shows an error and leaves the dialog open with
 * the choice as set, while a successful one confirms and closes it.
 */
#include "ui/reports/PrintModeWindow.h"

#include "core/base/Messages.h"
#include "core/reports/OrderDocuments.h"
#include "core/session/AppState.h"
#include "ui_PrintModeWindow.h"

namespace {
const QString SavedMessage = QStringLiteral("设置成功！");
const QString SavedTitle = QStringLiteral("提示！");
const QString NotSavedMessage = QStringLiteral("设置失败！");
const QString NotSavedTitle = QStringLiteral("警告！");
} // namespace

PrintModeWindow::PrintModeWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::PrintModeWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮1, &QPushButton::clicked, this, &PrintModeWindow::SavePrintMode);
    // Runs after setupUi because it sets buttons that setupUi creates.
    LoadPrintMode();
}

PrintModeWindow::~PrintModeWindow() = default;

void PrintModeWindow::LoadPrintMode()
{
    const PrintModeSetting mode = ReadPrintMode(App().Database);
    ui->单选框_全部->setChecked(mode.full);
    ui->单选框_套打->setChecked(mode.overprint);
}

void PrintModeWindow::SavePrintMode()
{
    const PrintModeSetting mode{ui->单选框_全部->isChecked(), ui->单选框_套打->isChecked()};
    // The leading :: picks the free function that stores the setting; without it, the call would
    // resolve to this member of the same name.
    if (!::SavePrintMode(App().Database, mode)) {
        Msg(NotSavedMessage, Box::Error, NotSavedTitle);
        return;
    }
    Msg(SavedMessage, Box::Information, SavedTitle);
    accept();
}
