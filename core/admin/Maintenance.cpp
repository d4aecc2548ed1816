#include "core/admin/Maintenance.h"

#include "core/admin/DatabaseCopies.h"
#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "core/store/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The live file back in the shared connection.
bool ReopenLiveDatabase()
{
    return App().Database.open(LiveDatabasePath(), store::DatabasePassword());
}

// After a failed step: the parked copy of the former file goes back in
// place if the live file is not what it was, and the connection reopens.
void RecoverFormerDatabase(bool liveFileReplaced, const QString &failure)
{
    if (liveFileReplaced)
        ReplaceFileWithCopy(ParkedDatabasePath(), LiveDatabasePath());
    ReopenLiveDatabase();
    Msg(failure, Box::Error, ErrorTitle);
}

bool RunClearingStatements(store::Database &db, bool withPartners)
{
    store::Transaction tx(db);
    if (!tx.active())
        return false;
    // Every table that is not one of the fixed ones holds an order's lines.
    for (const QString &name : store::ListOrderTables(db)) {
        if (!db.execute(QStringLiteral("DROP TABLE ") + store::QuoteIdentifier(name)))
            return false;
    }
    QStringList tables = {QStringLiteral("进货表"), QStringLiteral("库存表"), QStringLiteral("销售表")};
    if (withPartners)
        tables << QStringLiteral("供货商") << QStringLiteral("提货商");
    for (const QString &table : tables) {
        if (!db.execute(QStringLiteral("delete from ") + store::QuoteIdentifier(table)))
            return false;
    }
    return tx.commit();
}

// The order just completed is not in the books now in use (cleared, or
// another file restored): its receipt and sales list must not be offered
// any more.
void ForgetCompletedOrder()
{
    SalesOrder &order = App().Order;
    order.OrderNumber.clear();
    order.JustCompleted = 0;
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
    if (QDir().mkpath(BackupFolder()) && BackUpDatabase(App().Database, store::DatabasePassword(), target))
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
    // Checked before anything is touched: a damaged file or one with another
    // key would leave the shop without a database.
    const QByteArray key = store::DatabasePassword();
    if (!IsWorkingDatabase(chosen, key)) {
        Msg(OpenFailedMessage, Box::Error, ErrorTitle);
        return;
    }

    // No connection may hold the file while it is replaced.
    App().Database.close();

    // The former file is parked as a copy: the live file is only ever
    // replaced in one step, so it is never missing or half written.
    const QString parked = ParkedDatabasePath();
    if (!QDir().mkpath(QFileInfo(parked).path()) || !ReplaceFileWithCopy(LiveDatabasePath(), parked)) {
        RecoverFormerDatabase(false, ParkFailedMessage);
        return;
    }
    if (!ReplaceFileWithCopy(chosen, LiveDatabasePath())) {
        RecoverFormerDatabase(false, CopyFailedMessage);
        return;
    }
    if (!ReopenLiveDatabase()) {
        RecoverFormerDatabase(true, OpenFailedMessage);
        return;
    }
    ForgetCompletedOrder();
    Msg(RestoreDoneMessage, Box::Information, RestoreDoneTitle);
    QFile::remove(parked);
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
    if (!RunClearingStatements(App().Database, withPartners)) {
        Msg(ClearFailedMessage, Box::Error, ErrorTitle);
        return;
    }
    ForgetOrderDates();
    ForgetCompletedOrder();
    if (withPartners)
        Msg(AllClearedMessage, Box::Information, AllClearedTitle);
    else
        Msg(PartnersKeptMessage, Box::Information, PartnersKeptTitle);
}
