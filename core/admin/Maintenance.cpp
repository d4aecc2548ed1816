#include "core/admin/Maintenance.h"

#include "core/admin/ClearedBooks.h"
#include "core/admin/DatabaseCopies.h"
#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/base/Progress.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "core/store/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
const QString BackupDoneMessage = QStringLiteral("备份成功！");
const QString BackupDoneTitle = QStringLiteral("Ok!");
const QString BackupFailedMessage = QStringLiteral("备份失败！");
const QString BackupFailedTitle = QStringLiteral("Sorry!");

const QString RestoreQuestion = QStringLiteral("恢复数据之前，请先备份当前数据，请问你备份了吗？");
const QString RestoreQuestionTitle = QStringLiteral("？");
const QString ErrorTitle = QStringLiteral("错误");
const QString ParkFailedMessage = QStringLiteral("temp");
const QString CopyFailedMessage = QStringLiteral("back");
const QString OpenFailedMessage = QStringLiteral("date");
const QString RestoreDoneMessage = QStringLiteral("已完成恢复！");
const QString RestoreDoneTitle = QStringLiteral("成功！");

const QString OrderPendingMessage = QStringLiteral("您有未完成的订单，请在完成订单后，再执行此操作！");
const QString OrderPendingTitle = QStringLiteral("警告！");
const QString ClearQuestion = QStringLiteral(
    "请注意：数据清空后将无法再恢复，除非您已经做好了备份，否则请谨慎操作！您确定要清空当前数据库的数据吗？");
const QString ClearQuestionTitle = QStringLiteral("询问！");
const QString PartnersQuestion = QStringLiteral("对以前建立的 供货商 和 提货商 也一并清空吗？");
const QString PartnersQuestionTitle = QStringLiteral("请问：");
const QString AllClearedMessage = QStringLiteral("所有的数据都已经清空完毕！");
const QString AllClearedTitle = QStringLiteral("恭喜！");
const QString PartnersKeptMessage = QStringLiteral("除 供货商 和 提货商外，其它所有的数据都已经清空完毕！");
const QString PartnersKeptTitle = QStringLiteral("提示！");
const QString ClearFailedMessage = QStringLiteral("数据清空失败，数据库中的数据没有改变！");
const QString ClearedNotReopenedMessage = QStringLiteral("数据已经清空，但无法重新连接数据库，请重新启动本系统！");

const QString BackupProgressText = QStringLiteral("正在备份数据，请稍候……");
const QString RestoreProgressText = QStringLiteral("正在恢复数据，请稍候……");
const QString ClearProgressText = QStringLiteral("正在清空数据库，请稍候……");

QString LiveDatabasePath()
{
    return ProgramFile(QString::fromUtf8(DatabaseFileName));
}

// Pending lines name products of this file: another file under them would
// take the order out of the wrong stock, and clearing would leave the order
// without its table.
bool RefuseWhileOrderInProgress()
{
    if (!App().Order.inProgress())
        return false;
    Msg(OrderPendingMessage, Box::Warning, OrderPendingTitle);
    return true;
}

// The live file back in the shared connection, as the start-up opens it.
// Every page of a restored file was checked before it was copied in, and
// the former file was open a moment ago: reading the fixed tables through
// again would keep the window frozen for seconds in a large shop.
bool ReopenLiveDatabase()
{
    return App().Database.open(LiveDatabasePath(), store::DatabasePassword(), store::Database::Check::StructureOnly);
}

// `part` of `parts` equal stretches of one bar.
CopyProgress PartOf(const ProgressReport &report, int part, int parts)
{
    return [&report, part, parts](qint64 done, qint64 total) {
        constexpr qint64 Scale = 1000;
        report(part * Scale + (total > 0 ? done * Scale / total : Scale), parts * Scale);
    };
}

// A second name for the live file in the parking place, replacing a file
// parked there before. A hard link costs nothing and keeps the former file
// as it is, since the live name is only ever replaced by a rename; a copy
// where the file system has no links.
bool ParkLiveDatabase()
{
    const QString parked = ParkedDatabasePath();
    if (!QDir().mkpath(QFileInfo(parked).path()))
        return false;
    QFile::remove(parked);
    if (::link(QFile::encodeName(LiveDatabasePath()).constData(), QFile::encodeName(parked).constData()) == 0)
        return true;
    return ReplaceFileWithCopy(LiveDatabasePath(), parked);
}

enum class RestoreStep { Done, NoWorkingDatabase, ParkFailed, CopyFailed, OpenFailed };

// The chosen file checked, copied beside the live one and renamed over it;
// the connection is closed only for the rename and the reopen, so that
// nothing that runs while the bar is painted meets a closed database.
RestoreStep PutBackupInPlace(const QString &chosen)
{
    const QByteArray key = store::DatabasePassword();
    ProgressReport report(RestoreProgressText);
    // Checked before anything is touched: a damaged file or one with another
    // key would leave the shop without a database.
    if (!IsWorkingDatabase(chosen, key, PartOf(report, 0, 2)))
        return RestoreStep::NoWorkingDatabase;
    if (!ParkLiveDatabase())
        return RestoreStep::ParkFailed;
    StagedCopy copy(chosen, LiveDatabasePath());
    if (!copy.write(PartOf(report, 1, 2))) {
        QFile::remove(ParkedDatabasePath());
        return RestoreStep::CopyFailed;
    }
    // No connection may hold the file while it is replaced.
    App().Database.close();
    if (!copy.commit()) {
        ReopenLiveDatabase();
        QFile::remove(ParkedDatabasePath());
        return RestoreStep::CopyFailed;
    }
    if (!ReopenLiveDatabase()) {
        // The parked former file goes back in place.
        ReplaceFileWithCopy(ParkedDatabasePath(), LiveDatabasePath());
        ReopenLiveDatabase();
        return RestoreStep::OpenFailed;
    }
    return RestoreStep::Done;
}

// The order just completed is not in the books now in use (cleared, or
// another file restored): its receipt and sales list must not be offered
// any more.
void ForgetCompletedOrder()
{
    SalesOrder &order = App().Order;
    order.OrderNumber.clear();
    order.JustCompleted = false;
}

} // namespace

QString BackupFolder()
{
    return ProgramFile(QStringLiteral("back"));
}

QString ParkedDatabasePath()
{
    return ProgramFile(QStringLiteral("temp/") + QString::fromUtf8(DatabaseFileName));
}

void BackupDatabase()
{
    const QString target = BackupFolder() + QLatin1Char('/') + BackupFileName(Now());
    bool backedUp = false;
    if (QDir().mkpath(BackupFolder())) {
        RemoveUnfinishedBackups(BackupFolder());
        ProgressReport report(BackupProgressText);
        backedUp = CopyIntoBackup(App().Database, store::DatabasePassword(), target, PartOf(report, 0, 1));
    }
    if (backedUp)
        Msg(BackupDoneMessage, Box::Information, BackupDoneTitle);
    else
        Msg(BackupFailedMessage, Box::Information, BackupFailedTitle);
}

void RestoreDatabase(const std::function<QString(const QString &initialFolder)> &chooseFile)
{
    if (RefuseWhileOrderInProgress())
        return;
    if (Msg(RestoreQuestion, Box::QuestionYesNo, RestoreQuestionTitle) != Answer::Yes)
        return;
    const QString chosen = chooseFile ? chooseFile(BackupFolder()) : QString();
    if (chosen.isEmpty())
        return;
    switch (PutBackupInPlace(chosen)) {
    case RestoreStep::Done:
        break;
    case RestoreStep::NoWorkingDatabase:
    case RestoreStep::OpenFailed:
        Msg(OpenFailedMessage, Box::Error, ErrorTitle);
        return;
    case RestoreStep::ParkFailed:
        Msg(ParkFailedMessage, Box::Error, ErrorTitle);
        return;
    case RestoreStep::CopyFailed:
        Msg(CopyFailedMessage, Box::Error, ErrorTitle);
        return;
    }
    ForgetCompletedOrder();
    Msg(RestoreDoneMessage, Box::Information, RestoreDoneTitle);
    QFile::remove(ParkedDatabasePath());
}

void ClearDatabase()
{
    if (RefuseWhileOrderInProgress())
        return;
    if (Msg(ClearQuestion, Box::QuestionOkCancel, ClearQuestionTitle) != Answer::Ok)
        return;
    // Asked before the statements run, so that no write lock is held while
    // the question waits for the user; the boxes come in the same order.
    const bool withPartners = Msg(PartnersQuestion, Box::QuestionYesNo, PartnersQuestionTitle) == Answer::Yes;
    ClearOutcome outcome = ClearOutcome::Unchanged;
    {
        ProgressReport report(ClearProgressText);
        outcome = ClearBooks(App().Database, store::DatabasePassword(), withPartners, PartOf(report, 0, 1));
    }
    if (outcome == ClearOutcome::Unchanged) {
        Msg(ClearFailedMessage, Box::Error, ErrorTitle);
        return;
    }
    if (outcome == ClearOutcome::ClearedNotReopened) {
        ForgetCompletedOrder();
        Msg(ClearedNotReopenedMessage, Box::Error, ErrorTitle);
        return;
    }
    ForgetOrderDates();
    ForgetCompletedOrder();
    if (withPartners)
        Msg(AllClearedMessage, Box::Information, AllClearedTitle);
    else
        Msg(PartnersKeptMessage, Box::Information, PartnersKeptTitle);
}
