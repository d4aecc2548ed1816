/*
 * Shows the stored company name when the dialog opens. When 按钮_设置 is pressed, it passes the typed
 * name to StoreCompanyName, which answers with one of three outcomes: already stored, failed or
 * stored. Only the stored outcome closes the dialog through accept(). The other two outcomes leave
 * the dialog open with the typed text still in the box.
 */
#include "ui/admin/CompanyNameWindow.h"

#include "core/admin/CompanySettings.h"
#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "ui_CompanyNameWindow.h"

namespace {
const QString AlreadySetMessage = QStringLiteral("由于您之前已经设置了您的单位名称，不可以再次设置！");
const QString AlreadySetTitle = QStringLiteral("警告");
const QString SetMessage = QStringLiteral("设置单位名称完毕！设置将在重启后生效！");
const QString SetFailedMessage = QStringLiteral("设置单位名称失败！");
} // namespace

CompanyNameWindow::CompanyNameWindow(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::CompanyNameWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮_设置, &QPushButton::clicked, this, &CompanyNameWindow::OnSetCompanyName);
    OnCompanyNameWindowCreated();
}

CompanyNameWindow::~CompanyNameWindow() = default;

void CompanyNameWindow::OnCompanyNameWindowCreated()
{
    ui->编辑框_单位名称->setText(ReadCompanyName(App().Database));
}

// The name in force for this run (App().CompanyName) stays as the start-up
// read it.
void CompanyNameWindow::OnSetCompanyName()
{
    const QString name = ui->编辑框_单位名称->text();
    // An empty box is refused without a message: focus goes back to the box and nothing reaches
    // the database.
    if (name.isEmpty()) {
        ui->编辑框_单位名称->setFocus();
        return;
    }
    // The switch has no default case, so an outcome outside these three shows no message and
    // leaves the dialog open.
    switch (StoreCompanyName(App().Database, name)) {
    case CompanyNameOutcome::AlreadyStored:
        Msg(AlreadySetMessage, Box::Warning, AlreadySetTitle);
        return;
    case CompanyNameOutcome::Failed:
        Msg(SetFailedMessage, Box::Plain);
        return;
    case CompanyNameOutcome::Stored:
        Msg(SetMessage, Box::Plain);
        accept();
        return;
    }
}
