/*
 * Loads the two company information lines into 编辑框_信息1 and 编辑框_信息2 when the dialog opens and
 * writes both back when 按钮1 is pressed. Saving first requires App().CompanyName to be non-empty.
 * After a successful update the boxes are reloaded from the database, so they show what was stored
 * rather than what was typed. Every update message, the success included, uses the warning box and
 * the warning title.
 */
#include "ui/admin/CompanyInfoWindow.h"

#include "core/admin/CompanySettings.h"
#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "ui_CompanyInfoWindow.h"

namespace {
const QString NoCompanyNameMessage = QStringLiteral("请先设置您的单位名称，才可对其信息进行更新！");
const QString NoCompanyNameTitle = QStringLiteral("提示");
const QString UpdatedMessage = QStringLiteral("更新成功！");
const QString UpdateFailedMessage = QStringLiteral("更新失败！");
const QString UpdateTitle = QStringLiteral("警告！");
} // namespace

CompanyInfoWindow::CompanyInfoWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::CompanyInfoWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮1, &QPushButton::clicked, this, &CompanyInfoWindow::SaveCompanyInfo);
    LoadCompanyInfo();
}

CompanyInfoWindow::~CompanyInfoWindow() = default;

void CompanyInfoWindow::LoadCompanyInfo()
{
    const CompanyInfoLines lines = ReadCompanyInfo(App().Database);
    ui->编辑框_信息1->setText(lines.Line1);
    ui->编辑框_信息2->setText(lines.Line2);
}

// Goes by the name in force for this run: a name set since the start does
// not count until the next start.
void CompanyInfoWindow::SaveCompanyInfo()
{
    if (App().CompanyName.isEmpty()) {
        Msg(NoCompanyNameMessage, Box::Error, NoCompanyNameTitle);
        return;
    }
    // Both lines go in one call, in box order. A failure returns before the reload, so the typed
    // text stays in the boxes for another try.
    if (!UpdateCompanyInfo(App().Database, {ui->编辑框_信息1->text(), ui->编辑框_信息2->text()})) {
        Msg(UpdateFailedMessage, Box::Warning, UpdateTitle);
        return;
    }
    Msg(UpdatedMessage, Box::Warning, UpdateTitle);
    LoadCompanyInfo();
}
