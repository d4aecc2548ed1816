#include "ui/admin/AlarmThresholdWindow.h"

#include "core/admin/AlarmThreshold.h"
#include "core/base/Messages.h"
#include "core/session/AppState.h"
#include "ui_AlarmThresholdWindow.h"

namespace {
const QString SavedMessage = QStringLiteral("设置成功！");
const QString SaveFailedMessage = QStringLiteral("设置失败！");
const QString Title = QStringLiteral("提示！");
} // namespace

AlarmThresholdWindow::AlarmThresholdWindow(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AlarmThresholdWindow>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->按钮_设置, &QPushButton::clicked, this, &AlarmThresholdWindow::SaveAlarmThreshold);
    OnAlarmWindowCreated();
}

AlarmThresholdWindow::~AlarmThresholdWindow() = default;

// The stored value truncated, all of it selected so that typing replaces it.
void AlarmThresholdWindow::OnAlarmWindowCreated()
{
    ui->编辑框_报警下限->setText(QString::number(ReadAlarmThreshold(App().Database)));
    ui->编辑框_报警下限->selectAll();
}

// Text that is no number never reaches the database and fails as a refused
// statement does.
void AlarmThresholdWindow::SaveAlarmThreshold()
{
    const std::optional<int> threshold = StoreAlarmThreshold(App().Database, ui->编辑框_报警下限->text());
    if (!threshold) {
        Msg(SaveFailedMessage, Box::Error, Title);
        return;
    }
    Msg(SavedMessage, Box::Information, Title);
    App().AlarmThreshold = *threshold;
    accept();
}
