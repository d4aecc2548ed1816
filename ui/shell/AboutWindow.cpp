/*
 * Shows the about form fixed at its designed size; its one button accepts the dialog.
 */
#include "ui/shell/AboutWindow.h"

#include "ui_AboutWindow.h"

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->超级按钮1, &QPushButton::clicked, this, &AboutWindow::OnAboutOk);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::OnAboutOk()
{
    accept();
}
