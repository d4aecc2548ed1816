// Backing up, restoring and clearing the database from the menu 系统维护,
// on a started program with the sales-out window open.

#include "FileContents.h"
#include "StartedShop.h"

#include "core/admin/ClearedBooks.h"
#include "core/admin/DatabaseCopies.h"
#include "core/admin/Maintenance.h"
#include "core/base/Messages.h"
#include "core/base/Progress.h"
#include "core/reports/engine/ReportDatabase.h"
#include "core/sales/OrderStatus.h"
#include "core/sales/OrderTable.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "ui/admin/BackupFileDialog.h"
#include "ui/shell/MessageBoxService.h"
#include "ui/shell/ProgressDialogService.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <sys/stat.h>

namespace {

// Gives the permission bits of the file, including the set-id and sticky bits kept by the 07777
// mask, or 0 when stat fails. A missing file therefore never matches the 0600 the tests expect.
mode_t ModeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Gives the SHA-256 of the whole file, or an empty array when it cannot be opened. Comparing
// hashes taken before and after an action shows whether any byte of the live database changed.
QByteArray FileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Opens the file on a connection of its own with the given key and counts the 库存表 rows named
// `name`. It gives -1 when the file does not open, so a wrong key (as with "another key") is told
// apart from a table without that product (0).
int ProductCount(const QString &path, const QByteArray &key, const QString &name)
{
    store::Database db;
    if (!db.open(path, key))
        return -1;
    return db.query(QStringLiteral("select count(*) from [库存表] where [商品名称]=?"), {name}).field(1).whole();
}

void Trigger(MainWindow &main, const char *menu)
{
    Find<QAction>(&main, QString::fromUtf8(menu))->trigger();
}

// The file the restore is to take, and whether it was asked for one.
struct ChosenFile {
    // What the chooser gives back when asked. Left empty, it stands for the user choosing no file,
    // as in the "no file chosen" row.
    QString path;
    // Set once the program calls the chooser. It shows whether the restore got as far as asking
    // for a file.
    bool asked = false;
    // The folder the program asked the chooser to start in; the restore test expects
    // BackupFolder().
    QString initialFolder;
    // Installs the chooser for as long as this object lives. The lambda reads `path` when it is
    // called, not when it is installed, so a test may set `path` after constructing ChosenFile.
    ChosenFile()
    {
        SetBackupFileChooser([this](const QString &folder) {
            asked = true;
            initialFolder = folder;
            return path;
        });
    }
    // Puts back an empty chooser so that a later test does not reach this object's lambda.
    ~ChosenFile() { SetBackupFileChooser({}); }
};

// Stands in before the copies of the restore; removed again at the end.
struct CopyHookInstalled {
    // Installs a hook called with (source, target) for the restore's copies. Answering false makes
    // that copy fail; answering true lets it go on.
    explicit CopyHookInstalled(CopyHook hook) { SetCopyHook(std::move(hook)); }
    // Removes the hook at scope end so that later tests copy without it.
    ~CopyHookInstalled() { SetCopyHook({}); }
};

// The shop's data is there, open and writable, for the reports too, and
// the file opens as at the next start.
void CheckWorkingDatabase(TestShop &shop, const QString &product)
{
    QVERIFY(App().Database.isOpen());
    // group_concat joins every name with commas, so matching a single name also proves the table
    // holds exactly that one row.
    QCOMPARE(shop.scalar("select group_concat([商品名称]) from [库存表]").toString(), product);
    // Proves the live connection can still write, not only read.
    QVERIFY(shop.exec("insert into [供货商]([供货商名称]) values (?)", {"新供货商"}));
    const store::Database *reportDb = reports::ReportDatabase(App().ReportConnectionString);
    QVERIFY(reportDb);
    // The report connection sees the row just inserted through the shop's connection. This shows
    // it reads the file the program now uses, not one from before.
    QCOMPARE(reportDb->query("select count(*) from [供货商] where [供货商名称]='新供货商'").field(1).whole(), 1);
    // Reopens the file from disk with the key and checks it as the next start would.
    QVERIFY(IsWorkingDatabase(shop.databasePath(), store::DatabasePassword()));
}

// The real progress window, with every step it was given.
struct ProgressRecorded : ProgressDialogService {
    // Each label passed to begin, in order. Each operation is expected to begin exactly once.
    QStringList labels;
    // Each (done, total) pair in the order advance received it.
    QList<QPair<qint64, qint64>> steps;
    bool shown = false;          // the window was on screen while the work ran
    bool stayedOnEscape = false; // Escape, pressed once it showed, left it open
    // Registers itself as the progress service for its lifetime. The destructor unregisters it so
    // that later work does not report to a destroyed object.
    ProgressRecorded() { SetProgressService(this); }
    ~ProgressRecorded() override { SetProgressService(nullptr); }
    // Records the label, then hands on to the real service so the real window is made as usual.
    void begin(const QString &label) override
    {
        labels << label;
        ProgressDialogService::begin(label);
    }
    // Records the step and hands it on. On the first step that finds the window visible, it
    // presses Escape once; `shown` keeps that from happening again.
    void advance(qint64 done, qint64 total) override
    {
        steps.append({done, total});
        ProgressDialogService::advance(done, total);
        if (!shown && dialog() && dialog()->isVisible()) {
            shown = true;
            QTest::keyClick(dialog(), Qt::Key_Escape);
            // Escape would close an ordinary dialog, so this records whether the progress window
            // ignored it and stayed up.
            stayedOnEscape = dialog()->isVisible();
        }
    }
    // True only when the last step has done equal to total and no step's fraction fell below the
    // one before. Compares a/b ≥ c/d as a·d ≥ c·b, with no division even when totals change. For
    // example, (3,10) then (2,5) passes because 20 ≥ 15, while (5,10) then (2,5) fails because 20
    // < 25. With no steps at all it is false.
    bool reachedTheEnd() const
    {
        if (steps.isEmpty() || steps.last().first != steps.last().second)
            return false;
        for (qsizetype i = 1; i < steps.size(); ++i) {
            if (steps[i].first * steps[i - 1].second < steps[i - 1].first * steps[i].second)
                return false; // went back
        }
        return true;
    }
};

// The shop a clear is tried on: every table with rows, order tables with
// lines (and their counters), a user deleted (its counter stays ahead of
// the rows), a table made by hand with an index, the file's user version.
void FillForClearing(TestShop &shop)
{
    // Two products take 编号 1 and 2, so after the clear the next product is expected to take 3.
    shop.addProduct("毛巾", "大", "条", 10);
    shop.addProduct("牙刷", "软", "支", 7.5);
    shop.exec("insert into [进货表]([日期],[供货商],[商品名称]) values (?,?,?)",
              {QDate(2026, 5, 1), "供货商甲", "毛巾"});
    shop.exec("insert into [供货商]([供货商名称]) values (?)", {"供货商甲"});
    shop.exec("insert into [提货商]([提货商名称],[地址]) values (?,?)", {"客户乙", "东街1号"});
    shop.exec("insert into [提货商]([提货商名称]) values (?)", {"客户丙"});
    shop.exec("insert into [单位名称]([单位名称],[信息1],[信息2]) values (?,?,?)", {"岚禾商店", "电话", ""});
    // A user without full rights, so that the user table has more than the admin and the clear can
    // be seen to keep them.
    shop.addUser("店员", "123", false);
    shop.addUser("临时", "456", false);
    shop.exec("delete from [用户信息] where [用户名]='临时'");
    // Forty sales rows with order numbers 1 to 40, each with its own order table. `number % 3 + 1`
    // varies the last argument between 1 and 3 (2 for order 1, 3 for order 2, 1 for order 3), so
    // the tables differ.
    for (int number = 1; number <= 40; ++number) {
        shop.exec("insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
                  {QDate(2026, 5, 2), number, "客户乙", "20", "5"});
        AddOrderTable(QString::number(number), "客户乙", QDate(2026, 5, 2), number % 3 + 1);
    }
    // The hand-made table, its index and its row are not among the tables the clear drops or
    // empties, so they must come through it unchanged.
    shop.exec("create table [手工表] ([名称] TEXT)");
    shop.exec("create index [手工表_名称] on [手工表]([名称])");
    shop.exec("insert into [手工表]([名称]) values ('x')");
    // The header's user version must survive the clear, as it does in the reference copy.
    shop.exec("PRAGMA user_version=7");
}

// What the clear is: each order table dropped, the books emptied, in one
// transaction, on a copy of the file.
QStringList ClearedByTheStatements(const QString &path, bool withPartners)
{
    // Opens a copy of the shop's file with the program's key. When it cannot, it gives a one-line
    // result that can never equal a real file's contents.
    store::Database db;
    if (!db.open(path, store::DatabasePassword()))
        return {"cannot open"};
    store::Transaction tx(db);
    // Drops every order table the store lists, so the reference loses the same tables the clear is
    // expected to lose.
    for (const QString &table : store::ListOrderTables(db))
        db.execute("DROP TABLE " + store::QuoteIdentifier(table));
    // The books are always emptied. The partner tables are emptied only when `withPartners` is
    // set, matching a Yes to the second question.
    QStringList tables{"进货表", "库存表", "销售表"};
    if (withPartners)
        tables << "供货商"
               << "提货商";
    for (const QString &table : tables)
        db.execute("delete from " + store::QuoteIdentifier(table));
    tx.commit();
    // Closes before reading, so FileContents sees the committed file with this function's
    // connection gone.
    db.close();
    return FileContents(path, store::DatabasePassword());
}

} // namespace

// Each private slot is one test run by QtTest. A slot ending in _data supplies the rows its
// namesake runs once each.
class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void backupIsAKeyedCopyNamedByTheTime();
    void backupThatCannotBeWrittenSaysSo();
    void restoreBringsTheBackupBack();
    void realFileDialogOffersTheBackups_data();
    void realFileDialogOffersTheBackups();
    void restoreStopsWithoutChangingAnything_data();
    void restoreStopsWithoutChangingAnything();
    void restoreRefusesAFileThatIsNoWorkingDatabase_data();
    void restoreRefusesAFileThatIsNoWorkingDatabase();
    void restoreThatCannotParkKeepsTheDatabase();
    void restoreThatFailsOnTheLiveFileKeepsTheShopWorking_data();
    void restoreThatFailsOnTheLiveFileKeepsTheShopWorking();
    void restoreForgetsTheOrderJustCompleted();
    void copiesAreTheOwnersAlone();
    void clearEmptiesTheBooks_data();
    void clearEmptiesTheBooks();
    void clearCancelledChangesNothing();
    void clearLeavesWhatDroppingAndDeletingLeave_data();
    void clearLeavesWhatDroppingAndDeletingLeave();
    void clearThatFailsChangesNothing_data();
    void clearThatFailsChangesNothing();
    void longWorkShowsItsProgressAndKeepsTheWindowsPainted_data();
    void longWorkShowsItsProgressAndKeepsTheWindowsPainted();
    void backupRemovesWhatKilledBackupsLeft();
    void clearWithTheRealMessageBoxes();
    void maintenanceRefusedWhileAnOrderIsInProgress_data();
    void maintenanceRefusedWhileAnOrderIsInProgress();
};

void BackupTest::backupIsAKeyedCopyNamedByTheTime()
{
    // The shop's clock is fixed at 2026-05-15 10:00, which is where the expected backup name
    // "2026-05-15 10-00-00.kq" comes from.
    StartedShop s;
    QVERIFY(s.started);
    s.shop.addProduct("毛巾", "大", "条", 10);
    // No backup folder exists beforehand, so the backup must make it.
    QVERIFY(!QFileInfo::exists(BackupFolder()));

    Trigger(s.main, "菜单_数据备份");

    // The sales-out window open since start is gone after the backup.
    QVERIFY(!s.sales());
    QCOMPARE(s.shop.messages.shown.size(), 1);
    QCOMPARE(s.shop.messages.shown[0].text, QStringLiteral("备份成功！"));
    QCOMPARE(s.shop.messages.shown[0].flags, Box::Information);
    QCOMPARE(s.shop.messages.shown[0].title, QStringLiteral("Ok!"));
    const QString backup = BackupFolder() + "/2026-05-15 10-00-00.kq";
    QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files), QStringList{"2026-05-15 10-00-00.kq"});
    QCOMPARE(ProductCount(backup, store::DatabasePassword(), "毛巾"), 1);
    // The same file under another key does not open, which shows the backup is keyed rather than a
    // plain copy.
    QCOMPARE(ProductCount(backup, "another key", "毛巾"), -1);

    // A second backup in the same second replaces the first with the newer data.
    s.shop.addProduct("牙刷", "", "支", 5);
    // The clock does not move, so this backup falls in the same second and takes the same name.
    Trigger(s.main, "菜单_数据备份");
    QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files), QStringList{"2026-05-15 10-00-00.kq"});
    QCOMPARE(ProductCount(backup, store::DatabasePassword(), "牙刷"), 1);
}

void BackupTest::backupThatCannotBeWrittenSaysSo()
{
    StartedShop s;
    // A plain file at the folder's path keeps the backup from making its folder.
    QFile blocker(BackupFolder()); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Trigger(s.main, "菜单_数据备份");

    QCOMPARE(s.shop.messages.shown.size(), 1);
    QCOMPARE(s.shop.messages.shown[0].text, QStringLiteral("备份失败！"));
    QCOMPARE(s.shop.messages.shown[0].flags, Box::Information);
    QCOMPARE(s.shop.messages.shown[0].title, QStringLiteral("Sorry!"));
    // The failed backup leaves the program's connection open.
    QVERIFY(App().Database.isOpen());
}

void BackupTest::restoreBringsTheBackupBack()
{
    StartedShop s;
    s.shop.addProduct("毛巾", "大", "条", 10);
    Trigger(s.main, "菜单_数据备份");
    // What happens after the backup is what the restore takes back.
    s.shop.exec("delete from [库存表]");
    s.shop.addProduct("牙刷", "", "支", 5);
    // The report connection is opened before the restore, so the test can check it is pointed at
    // the restored data afterwards.
    QVERIFY(reports::ReportDatabase(App().ReportConnectionString));
    // Opens the sales-out window so that the restore has to close it.
    emit Find<QPushButton>(&s.main, "按钮_销售")->clicked();
    QVERIFY(s.sales());
    s.shop.messages.clear();

    // Permissions of the live file before the restore, which the restored file must keep.
    const QFile::Permissions mode = QFile::permissions(s.shop.databasePath());

    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    // Yes to the question whether a backup was made; the chooser then gives the path set just
    // above.
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");

    QVERIFY(!s.sales());
    QCOMPARE(QFile::permissions(s.shop.databasePath()), mode);
    QCOMPARE(chosen.initialFolder, BackupFolder());
    QCOMPARE(s.shop.messages.texts(),
             (QStringList{"恢复数据之前，请先备份当前数据，请问你备份了吗？", "已完成恢复！"}));
    QCOMPARE(s.shop.messages.shown[0].flags, Box::QuestionYesNo);
    QCOMPARE(s.shop.messages.shown[0].title, QStringLiteral("？"));
    QCOMPARE(s.shop.messages.shown[1].flags, Box::Information);
    QCOMPARE(s.shop.messages.shown[1].title, QStringLiteral("成功！"));
    // After a good restore no parked copy of the former file is left behind.
    QVERIFY(!QFileInfo::exists(ParkedDatabasePath()));

    // The program goes on with the restored data, and so do its reports.
    QVERIFY(App().Database.isOpen());
    QCOMPARE(s.shop.count("库存表"), 1);
    QCOMPARE(s.shop.scalar("select [商品名称] from [库存表]").toString(), QStringLiteral("毛巾"));
    QVERIFY(s.shop.exec("insert into [供货商]([供货商名称]) values (?)", {"新供货商"}));
    const store::Database *reportDb = reports::ReportDatabase(App().ReportConnectionString);
    QVERIFY(reportDb);
    // The backup held no supplier, so one row here is exactly the one just inserted. This proves
    // the report connection is on the restored file.
    QCOMPARE(reportDb->query("select count(*) from [供货商]").field(1).whole(), 1);
    QCOMPARE(reportDb->query("select [商品名称] from [库存表]").field(1).text(), QStringLiteral("毛巾"));
}

void BackupTest::realFileDialogOffersTheBackups_data()
{
    QTest::addColumn<QString>("action"); // how the user leaves the dialog
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("cancelled") << "Escape";
}

// The real dialog lists the backups in Chinese whatever the environment's
// language, every column wide enough for what it shows, and gives back
// the path of the backup picked by mouse or keyboard.
void BackupTest::realFileDialogOffersTheBackups()
{
    // The name of the row picks how the dialog is left: "double click", "Enter", or Escape for the
    // cancelled row.
    QFETCH(QString, action);
    TestShop shop;
    QVERIFY(QDir().mkpath(BackupFolder()));
    const QString older = BackupFolder() + "/2026-11-02 21-30-00.kq";
    const QString backup = BackupFolder() + "/2026-12-14 19-55-02.kq";
    // Two 300000-byte files with set modification times, so the size and date columns have known
    // values to show.
    for (const auto &[path, when] : {std::pair{older, QDateTime(QDate(2026, 11, 2), QTime(21, 30, 0))},
                                     std::pair{backup, QDateTime(QDate(2026, 12, 14), QTime(19, 55, 2))}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300000, 'x'));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QString caption;
    QString folder;
    QStringList filters;
    QStringList listed; // each file's columns joined by |
    WhenModal([&](QWidget *modal) {
        // Anything other than a file dialog is closed unread. The captured values then stay empty
        // and the checks after the call fail.
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        caption = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // Detail view brings up the tree view with its name, size, type and date columns.
        dialog->setViewMode(QFileDialog::Detail);
        auto *details = dialog->findChild<QTreeView *>();
        QVERIFY(details);
        const QAbstractItemModel *model = details->model();
        const QModelIndex root = details->rootIndex();
        // The file system model fills its rows in the background, so the count is polled until
        // both backups show.
        QTRY_COMPARE(model->rowCount(root), 2);
        QModelIndex backupRow;
        for (int row = 0; row < model->rowCount(root); ++row) {
            QStringList columns;
            for (int column = 0; column < model->columnCount(root); ++column) {
                columns << model->index(row, column, root).data().toString();
                // What a column shows fits its width.
                QVERIFY2(details->header()->sectionSize(column)
                             >= static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column),
                         qPrintable(columns.last()));
            }
            // The row to pick is found by the file name in the first column, since the model's row
            // order is not fixed.
            if (QFileInfo(backup).fileName() == columns[0])
                backupRow = model->index(row, 0, root);
            listed << columns.join(QLatin1Char('|'));
        }
        QVERIFY(backupRow.isValid());
        const QPoint rowMiddle = details->visualRect(backupRow).center();
        if (action == "double click") {
            // A click selects the row first; the double click on it then opens the file.
            QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, rowMiddle);
            QTest::mouseDClick(details->viewport(), Qt::LeftButton, {}, rowMiddle);
        } else if (action == "Enter") {
            QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, rowMiddle);
            // Enter after the selecting click accepts the dialog with that row.
            QTest::keyClick(details, Qt::Key_Return);
        } else {
            QTest::keyClick(details, Qt::Key_Escape);
        }
        // Waits until the dialog has closed, so ChooseBackupFile returns before the captured
        // values are checked.
        QTRY_VERIFY(!dialog->isVisible());
    });

    // Opens the real dialog with no parent. It gives back the chosen path, or an empty string when
    // the dialog is cancelled.
    const QString chosen = ChooseBackupFile(nullptr, BackupFolder());

    QCOMPARE(caption, QStringLiteral("选择已有的备份文件"));
    QCOMPARE(folder, QDir(BackupFolder()).absolutePath());
    QCOMPARE(filters, QStringList{"备份文件 (*.kq)"});
    // Sorted so the older backup comes first by name. Only each line's start and end are compared,
    // leaving the size column between them unchecked.
    listed.sort();
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed[0].startsWith("2026-11-02 21-30-00.kq|"), qPrintable(listed[0]));
    QVERIFY2(listed[0].endsWith("|备份文件|2026年11月2日 21:30:00"), qPrintable(listed[0]));
    QVERIFY2(listed[1].endsWith("|备份文件|2026年12月14日 19:55:02"), qPrintable(listed[1]));
    QCOMPARE(chosen, action == "Escape" ? QString() : QFileInfo(backup).absoluteFilePath());
}

void BackupTest::restoreStopsWithoutChangingAnything_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("dialogShown");
    // A No to the backup question stops the restore before the chooser. A Yes with an empty path
    // stops it after the chooser. Either way only the question box is shown.
    QTest::newRow("not backed up") << Answer::No << true << false;
    QTest::newRow("no file chosen") << Answer::Yes << false << true;
}

void BackupTest::restoreStopsWithoutChangingAnything()
{
    QFETCH(Answer, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, dialogShown);
    StartedShop s;
    Trigger(s.main, "菜单_数据备份");
    s.shop.addProduct("牙刷", "", "支", 5);
    // Hash taken after the product added since the backup. A restore that stops must leave the
    // live file byte for byte as it was.
    const QByteArray before = FileHash(s.shop.databasePath());
    s.shop.messages.clear();

    ChosenFile chosen;
    if (fileChosen)
        chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    s.shop.messages.answer({answer});
    Trigger(s.main, "菜单_数据恢复");

    QVERIFY(!s.sales());
    QCOMPARE(chosen.asked, dialogShown);
    QCOMPARE(s.shop.messages.shown.size(), 1);
    QCOMPARE(FileHash(s.shop.databasePath()), before);
    // The product added after the backup is still the only row, so nothing of the backup came in.
    QCOMPARE(s.shop.count("库存表"), 1);
    QVERIFY(!QFileInfo::exists(ParkedDatabasePath()));
}

void BackupTest::restoreRefusesAFileThatIsNoWorkingDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "text";
    QTest::newRow("damaged backup") << "damaged";
    QTest::newRow("another key") << "key";
    QTest::newRow("not the shop's tables") << "tables";
    QTest::newRow("the shop's tables without their columns") << "columns";
}

void BackupTest::restoreRefusesAFileThatIsNoWorkingDatabase()
{
    QFETCH(QString, kind);
    StartedShop s;
    s.shop.addProduct("牙刷", "", "支", 5);
    Trigger(s.main, "菜单_数据备份");
    const QString file = BackupFolder() + "/bad.kq";
    // Builds one of five bad files: plain text; the first half of a good backup; every fixed table
    // with only a 名称 column; the right schema under another key; or the right key with an
    // unrelated table.
    if (kind == "text") {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("这不是数据库");
    } else if (kind == "damaged") {
        // A good backup cut short, as a copy broken off half way leaves it.
        QFile in(BackupFolder() + "/2026-05-15 10-00-00.kq");
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
    } else if (kind == "columns") {
        store::Database other;
        QVERIFY(other.create(file, store::DatabasePassword()));
        for (const QString &table : store::FixedTables())
            QVERIFY(other.execute(QStringLiteral("create table %1 ([名称] TEXT)").arg(store::QuoteIdentifier(table))));
    } else {
        store::Database other;
        // The "key" row is made under another key and given the full fixed schema. The "tables"
        // row uses the program's key with one foreign table.
        QVERIFY(other.create(file, kind == "key" ? QByteArray("another key") : store::DatabasePassword()));
        QVERIFY(kind == "key" ? other.executeScript(store::FixedTablesSchema())
                              : other.execute("create table [别的表] ([名称] TEXT)"));
    }
    const QByteArray before = FileHash(s.shop.databasePath());
    s.shop.messages.clear();

    ChosenFile chosen;
    chosen.path = file;
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");

    // Every kind of bad file ends in the same error text, as the last box shown.
    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("date"));
    QCOMPARE(s.shop.messages.shown.last().flags, Box::Error);
    QCOMPARE(s.shop.messages.shown.last().title, QStringLiteral("错误"));
    // The refused file never touched the live one.
    QCOMPARE(FileHash(s.shop.databasePath()), before);
    QVERIFY(App().Database.isOpen());
    QCOMPARE(s.shop.count("库存表"), 1);
    // The live database is still writable after the refusal.
    QVERIFY(s.shop.exec("insert into [供货商]([供货商名称]) values (?)", {"供货商"}));
}

// With no place to park the former file the restore goes no further, and
// the shop works on with the database it had.
void BackupTest::restoreThatCannotParkKeepsTheDatabase()
{
    StartedShop s;
    Trigger(s.main, "菜单_数据备份");
    s.shop.addProduct("牙刷", "", "支", 5);
    // A plain file where the parked file's folder should be, so the former database has nowhere to
    // go.
    QFile blocker(QFileInfo(ParkedDatabasePath()).path());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.shop.messages.clear();

    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");

    // The restore stops with this text, and the program keeps its open connection on the former
    // data.
    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("temp"));
    QCOMPARE(s.shop.messages.shown.last().flags, Box::Error);
    QVERIFY(App().Database.isOpen());
    QCOMPARE(s.shop.count("库存表"), 1);
    QVERIFY(reports::ReportDatabase(App().ReportConnectionString));
}

void BackupTest::restoreThatFailsOnTheLiveFileKeepsTheShopWorking_data()
{
    QTest::addColumn<bool>("copyFails");
    QTest::addColumn<QString>("message");
    // The backup cannot be copied in: the live file was never replaced.
    QTest::newRow("copy in fails") << true << "back";
    // What was copied in does not open: the parked copy goes back in place.
    QTest::newRow("reopen fails") << false << "date";
}

void BackupTest::restoreThatFailsOnTheLiveFileKeepsTheShopWorking()
{
    QFETCH(bool, copyFails);
    QFETCH(QString, message);
    StartedShop s;
    s.shop.addProduct("毛巾", "大", "条", 10);
    Trigger(s.main, "菜单_数据备份");
    s.shop.exec("delete from [库存表]");
    s.shop.addProduct("牙刷", "", "支", 5);
    s.shop.messages.clear();

    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    const QString live = s.shop.databasePath();
    bool liveFileReplaced = false;
    CopyHookInstalled hook([&](const QString &source, const QString &target) {
        // Only the copy from the chosen backup to the live file is interfered with; any other copy
        // goes through.
        if (target != live || source != chosen.path)
            return true;
        if (copyFails)
            return false;
        // The backup changes after it was checked: what goes in is no database.
        QFile backup(source);
        if (!backup.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        backup.write(QByteArray(8192, 'x'));
        // Marks that the copy into the live file was let through with the damaged source.
        liveFileReplaced = true;
        return true;
    });
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");

    QCOMPARE(liveFileReplaced, !copyFails);
    QCOMPARE(s.shop.messages.texts(), (QStringList{"恢复数据之前，请先备份当前数据，请问你备份了吗？", message}));
    QCOMPARE(s.shop.messages.shown.last().flags, Box::Error);
    QCOMPARE(s.shop.messages.shown.last().title, QStringLiteral("错误"));
    // The shop goes on with 牙刷, the data from before the restore, not 毛巾 from the backup.
    CheckWorkingDatabase(s.shop, "牙刷");
    // The live file keeps mode 0600, also when the parked copy is put back in place.
    QCOMPARE(ModeOf(live), mode_t(0600));
}

// Its receipt would print from a file that does not hold it, and the next
// order would take its number again.
void BackupTest::restoreForgetsTheOrderJustCompleted()
{
    StartedShop s;
    Trigger(s.main, "菜单_数据备份");
    // Pretends order 3 was just completed, so the sales-out window offers that order's receipt.
    App().Order.OrderNumber = "3";
    App().Order.JustCompleted = true;
    emit Find<QPushButton>(&s.main, "按钮_销售")->clicked();
    QCOMPARE(Find<QPushButton>(s.sales(), "按钮_打印收据")->text(), QStringLiteral("打印3号收据"));

    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");
    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("已完成恢复！"));
    emit Find<QPushButton>(&s.main, "按钮_销售")->clicked();

    QVERIFY(s.sales());
    auto *receipt = Find<QPushButton>(s.sales(), "按钮_打印收据");
    // After the restore the receipt button is back to its plain text and disabled, and the order
    // number is empty.
    QCOMPARE(receipt->text(), QStringLiteral("打 印 收 据"));
    QVERIFY(!receipt->isEnabled());
    QCOMPARE(Find<QPushButton>(s.sales(), "按钮_打印发票")->text(), QStringLiteral("打 印 发 票"));
    QVERIFY(App().Order.OrderNumber.isEmpty());
}

// Backups and the parked file hold the password hashes under the
// documented default key, as the live file does.
void BackupTest::copiesAreTheOwnersAlone()
{
    // With umask 022 new files would come out readable by others. The copies are checked for 0600
    // regardless. The scope guard puts the former mask back even when a failing check returns
    // early.
    const mode_t formerMask = ::umask(022);
    const auto restoreMask = qScopeGuard([formerMask] { ::umask(formerMask); });
    StartedShop s;
    QCOMPARE(ModeOf(s.shop.databasePath()), mode_t(0600));

    Trigger(s.main, "菜单_数据备份");
    const QString backup = BackupFolder() + "/2026-05-15 10-00-00.kq";
    QCOMPARE(ModeOf(backup), mode_t(0600));

    // The parked file is looked at while the backup goes in; the restored
    // live file afterwards.
    mode_t parked = 0;
    CopyHookInstalled hook([&](const QString &, const QString &target) {
        // When the backup is being copied into the live file, the former file has already been
        // parked, so its mode is read then.
        if (target == s.shop.databasePath())
            parked = ModeOf(ParkedDatabasePath());
        return true;
    });
    ChosenFile chosen;
    chosen.path = backup;
    s.shop.messages.answer({Answer::Yes});
    Trigger(s.main, "菜单_数据恢复");

    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("已完成恢复！"));
    QCOMPARE(parked, mode_t(0600));
    QCOMPARE(ModeOf(s.shop.databasePath()), mode_t(0600));
    // The restore adds nothing to the backup folder.
    QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files), QStringList{"2026-05-15 10-00-00.kq"});
}

void BackupTest::clearEmptiesTheBooks_data()
{
    QTest::addColumn<Answer>("partners");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("partnersLeft");
    QTest::newRow("partners too") << Answer::Yes << "所有的数据都已经清空完毕！"
                                  << "恭喜！" << 0;
    QTest::newRow("partners kept") << Answer::No << "除 供货商 和 提货商外，其它所有的数据都已经清空完毕！"
                                   << "提示！" << 1;
}

void BackupTest::clearEmptiesTheBooks()
{
    QFETCH(Answer, partners);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, partnersLeft);
    // The set-up lambda runs with App().Database already open, since it creates order tables
    // through it.
    StartedShop s([](TestShop &shop) {
        shop.addProduct("毛巾", "大", "条", 10);
        shop.exec("insert into [进货表]([日期],[供货商],[商品名称]) values (?,?,?)",
                  {QDate(2026, 5, 1), "供货商甲", "毛巾"});
        shop.exec("insert into [销售表]([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)",
                  {QDate(2026, 5, 2), 7, "客户乙", "20", "5"});
        shop.exec("insert into [供货商]([供货商名称]) values (?)", {"供货商甲"});
        shop.exec("insert into [提货商]([提货商名称]) values (?)", {"客户乙"});
        shop.exec("insert into [单位名称]([单位名称],[信息1],[信息2]) values (?,?,?)", {"岚禾商店", "", ""});
        shop.addUser("店员", "123", false);
        OrderTable(App().Database, "7").create();
        OrderTable(App().Database, "8").create();
        shop.exec("create table [手工表] ([名称] TEXT)");
    });
    QVERIFY(s.started);
    // Read before the clear, so the 1 afterwards shows the clear set the next order number back.
    QCOMPARE(NextOrderNumber(App().Database), 8);
    // The order just completed: its receipt is on offer until the clear.
    App().Order.OrderNumber = "7";
    App().Order.JustCompleted = true;
    // Counts taken before the clear. Users and the 代码 rows must come through untouched.
    const int users = s.shop.count("用户信息");
    const int settings = s.shop.count("代码");

    // Ok to the warning, then the row's answer to whether partners go too.
    s.shop.messages.answer({Answer::Ok, partners});
    Trigger(s.main, "菜单_清空数据库");

    QVERIFY(!s.sales());
    QCOMPARE(
        s.shop.messages.texts(),
        (QStringList{
            "请注意：数据清空后将无法再恢复，除非您已经做好了备份，否则请谨慎操作！您确定要清空当前数据库的数据吗？",
            "对以前建立的 供货商 和 提货商 也一并清空吗？", message}));
    QCOMPARE(s.shop.messages.shown[0].flags, Box::QuestionOkCancel);
    QCOMPARE(s.shop.messages.shown[0].title, QStringLiteral("询问！"));
    QCOMPARE(s.shop.messages.shown[1].flags, Box::QuestionYesNo);
    QCOMPARE(s.shop.messages.shown[1].title, QStringLiteral("请问："));
    QCOMPARE(s.shop.messages.shown[2].flags, Box::Information);
    QCOMPARE(s.shop.messages.shown[2].title, title);

    QVERIFY(store::ListOrderTables(App().Database).isEmpty());
    QCOMPARE(s.shop.count("库存表"), 0);
    QCOMPARE(s.shop.count("进货表"), 0);
    QCOMPARE(s.shop.count("销售表"), 0);
    QCOMPARE(s.shop.count("供货商"), partnersLeft);
    QCOMPARE(s.shop.count("提货商"), partnersLeft);
    QCOMPARE(s.shop.count("用户信息"), users);
    QCOMPARE(s.shop.count("代码"), settings);
    // The 单位名称 row stays as it was.
    QCOMPARE(s.shop.scalar("select [单位名称] from [单位名称]").toString(), QStringLiteral("岚禾商店"));

    QVERIFY(App().Order.OrderNumber.isEmpty());
    QCOMPARE(App().Order.JustCompleted, false);
    QCOMPARE(NextOrderNumber(App().Database), 1);
}

void BackupTest::clearCancelledChangesNothing()
{
    StartedShop s([](TestShop &shop) {
        shop.addProduct("毛巾", "大", "条", 10);
        OrderTable(App().Database, "3").create();
    });
    const QByteArray before = FileHash(s.shop.databasePath());

    // Cancel on the first question ends the clear with one box shown, file bytes and order tables
    // unchanged.
    s.shop.messages.answer({Answer::Cancel});
    Trigger(s.main, "菜单_清空数据库");

    QVERIFY(!s.sales());
    QCOMPARE(s.shop.messages.shown.size(), 1);
    QCOMPARE(FileHash(s.shop.databasePath()), before);
    QCOMPARE(store::ListOrderTables(App().Database), QStringList{"3"});
}

void BackupTest::clearThatFailsChangesNothing_data()
{
    QTest::addColumn<QString>("fault");
    // A file with triggers of its own is cleared by the statements, which
    // the trigger refuses.
    QTest::newRow("a statement fails") << "trigger";
    QTest::newRow("the cleared file cannot be written") << "no room";
}

// A failure anywhere takes the whole clear back, and the shop hears of it.
void BackupTest::clearThatFailsChangesNothing()
{
    QFETCH(QString, fault);
    // Captures `fault` by reference to pick, during set-up, whether to add a trigger that aborts
    // every delete from 销售表.
    StartedShop s([&](TestShop &shop) {
        shop.addProduct("毛巾", "大", "条", 10);
        shop.exec("insert into [供货商]([供货商名称]) values (?)", {"供货商甲"});
        OrderTable(App().Database, "3").create();
        if (fault == "trigger")
            shop.exec("create trigger [不许删] before delete on [销售表] begin select raise(abort, 'no'); end");
        // Inserted after the trigger is made; the trigger only fires on delete, so the row goes
        // in.
        shop.exec("insert into [销售表]([日期],[订单号]) values (?,?)", {QDate(2026, 5, 2), 3});
    });
    if (fault == "no room")
        QVERIFY(QDir().mkpath(ClearedFilePath(s.shop.databasePath()) + "/kept"));
    // A just-completed order must stay so after a failed clear, unlike after a good one.
    App().Order.OrderNumber = "3";
    App().Order.JustCompleted = true;

    // Ok to the warning and Yes to partners, so the clear goes as far as it can.
    s.shop.messages.answer({Answer::Ok, Answer::Yes});
    Trigger(s.main, "菜单_清空数据库");

    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("数据清空失败，数据库中的数据没有改变！"));
    QCOMPARE(s.shop.messages.shown.last().flags, Box::Error);
    QCOMPARE(s.shop.messages.shown.last().title, QStringLiteral("错误"));
    QCOMPARE(store::ListOrderTables(App().Database), QStringList{"3"});
    QCOMPARE(s.shop.count("库存表"), 1);
    QCOMPARE(s.shop.count("销售表"), 1);
    QCOMPARE(s.shop.count("供货商"), 1);
    QCOMPARE(App().Order.JustCompleted, true);
}

void BackupTest::clearLeavesWhatDroppingAndDeletingLeave_data()
{
    QTest::addColumn<Answer>("partners");
    QTest::newRow("partners too") << Answer::Yes;
    QTest::newRow("partners kept") << Answer::No;
}

// The cleared file holds what dropping every order table and deleting the
// books' rows leave: the same schema in the same order, the same rows with
// their rowids and kinds, every counter where it stood.
void BackupTest::clearLeavesWhatDroppingAndDeletingLeave()
{
    QFETCH(Answer, partners);
    StartedShop s(FillForClearing);
    QVERIFY(s.started);
    // A copy of the filled file, cleared by plain statements, gives the contents the real clear
    // must match.
    const QString reference = s.shop.folder() + "/reference.mdb";
    QVERIFY(QFile::copy(s.shop.databasePath(), reference));
    const QStringList expected = ClearedByTheStatements(reference, partners == Answer::Yes);
    // More than 20 lines guards against the "cannot open" result or an empty dump matching.
    QVERIFY(expected.size() > 20);
    // What a clear broken off by a kill left beside the file.
    const QString leftover = ClearedFilePath(s.shop.databasePath());
    // A cleared file and its journal left as a killed clear would leave them. The clear must get
    // past them and remove both.
    for (const QString &name : {leftover, leftover + "-journal"}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("broken off");
    }

    s.shop.messages.answer({Answer::Ok, partners});
    Trigger(s.main, "菜单_清空数据库");

    QCOMPARE(s.shop.messages.shown.size(), 3);
    QCOMPARE(s.shop.messages.shown[2].flags, Box::Information);
    QCOMPARE(FileContents(s.shop.databasePath(), store::DatabasePassword()), expected);
    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(!QFileInfo::exists(leftover + "-journal"));
    QCOMPARE(ModeOf(s.shop.databasePath()), mode_t(0600));
    // The program goes on with the cleared file: the next product takes the
    // number after the last one ever given.
    QVERIFY(App().Database.isOpen());
    QVERIFY(IsWorkingDatabase(s.shop.databasePath(), store::DatabasePassword()));
    QVERIFY(s.shop.exec("insert into [库存表]([商品名称]) values ('新')"));
    // Products 1 and 2 existed before the clear, so 3 shows the counter was kept rather than
    // reset.
    QCOMPARE(s.shop.scalar("select [编号] from [库存表]").toInt(), 3);
    QVERIFY(reports::ReportDatabase(App().ReportConnectionString));
}

void BackupTest::longWorkShowsItsProgressAndKeepsTheWindowsPainted_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("done");
    QTest::newRow("backup") << "菜单_数据备份"
                            << "正在备份数据，请稍候……"
                            << "备份成功！";
    QTest::newRow("restore") << "菜单_数据恢复"
                             << "正在恢复数据，请稍候……"
                             << "已完成恢复！";
    QTest::newRow("clear") << "菜单_清空数据库"
                           << "正在清空数据库，请稍候……"
                           << "所有的数据都已经清空完毕！";
}

// The windows are painted and the clock's timers run while the work goes
// on; the bar runs to its end, and shows once the work takes a while.
void BackupTest::longWorkShowsItsProgressAndKeepsTheWindowsPainted()
{
    QFETCH(QString, menu);
    QFETCH(QString, label);
    QFETCH(QString, done);
    StartedShop s(FillForClearing);
    // The backup taken here has both products; deleting them afterwards lets a restore bring back
    // 2. In the backup row the second backup takes the same name and has 毛巾 no more.
    Trigger(s.main, "菜单_数据备份");
    s.shop.exec("delete from [库存表]");
    s.shop.messages.clear();
    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";
    if (menu == "菜单_数据恢复")
        s.shop.messages.answer({Answer::Yes});
    else if (menu == "菜单_清空数据库")
        s.shop.messages.answer({Answer::Ok, Answer::Yes});
    // A copy that takes its time, as one of a large shop does.
    CopyHookInstalled slow([](const QString &, const QString &) {
        QThread::msleep(ProgressDialogService::ShowAfterMilliseconds + 200);
        return true;
    });

    ProgressRecorded progress;
    int ticks = 0;
    QTimer clock;
    // A zero-interval timer ticks only when the event loop runs, so a positive count shows events
    // were handled while the work went on.
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(0);
    Trigger(s.main, menu.toUtf8().constData());
    clock.stop();

    QCOMPARE(s.shop.messages.lastText(), done);
    QCOMPARE(progress.labels, QStringList{label});
    QVERIFY(progress.reachedTheEnd());
    QVERIFY(ticks > 0);
    // The progress window is gone once the work ends, and no modal window is left.
    QVERIFY(!progress.dialog());
    QVERIFY(!QApplication::activeModalWidget());
    if (menu == "菜单_数据恢复") {
        // The copy of the backup waited beyond the time the bar waits for.
        QVERIFY(progress.shown);
        QVERIFY(progress.stayedOnEscape);
        QCOMPARE(s.shop.count("库存表"), 2);
    } else if (menu == "菜单_数据备份") {
        QCOMPARE(ProductCount(chosen.path, store::DatabasePassword(), "毛巾"), 0);
    } else {
        QVERIFY(store::ListOrderTables(App().Database).isEmpty());
    }
}

// A backup killed half way leaves its unfinished copy and perhaps its
// journal under names the backup makes; the next backup removes those,
// and nothing else.
void BackupTest::backupRemovesWhatKilledBackupsLeft()
{
    StartedShop s;
    QVERIFY(QDir().mkpath(BackupFolder()));
    // Each name with whether it must survive. Only a name of the exact form "YYYY-MM-DD
    // HH-MM-SS.kq.part", or that name plus "-journal", is removed. Unpadded dates, an underscore,
    // a prefix, "-wal", or a ".txt" suffix all stay.
    const QList<QPair<QString, bool>> files = {
        {"2026-05-14 09-00-00.kq.part", false},
        {"2026-05-14 09-00-00.kq.part-journal", false},
        {"2026-05-13 18-30-59.kq.part", false},
        {"2026-05-14 09-00-00.kq", true},
        {"2026-05-14 09-00-00.kq-journal", true},
        {"2026-05-14 09-00-00.kq.part.txt", true},
        {"2026-05-14 09-00-00.kq.part-wal", true},
        {"x2026-05-14 09-00-00.kq.part", true},
        {"2026-5-14 9-00-00.kq.part", true},
        {"2026-05-14_09-00-00.kq.part", true},
        {"备份.kq.part", true},
        {"kq.mdb.part", true},
    };
    for (const auto &[name, kept] : files) {
        QFile file(BackupFolder() + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // A folder with a removable-looking name must be left as a folder.
    QVERIFY(QDir().mkpath(BackupFolder() + "/2026-05-12 08-00-00.kq.part"));

    Trigger(s.main, "菜单_数据备份");

    QCOMPARE(s.shop.messages.lastText(), QStringLiteral("备份成功！"));
    for (const auto &[name, kept] : files)
        QVERIFY2(QFileInfo::exists(BackupFolder() + "/" + name) == kept, qPrintable(name));
    QVERIFY(QFileInfo(BackupFolder() + "/2026-05-12 08-00-00.kq.part").isDir());
    // The new backup is written beside what was kept.
    QVERIFY(QFileInfo::exists(BackupFolder() + "/2026-05-15 10-00-00.kq"));
}

// The boxes of the program itself, answered by clicking their buttons.
void BackupTest::clearWithTheRealMessageBoxes()
{
    StartedShop s([](TestShop &shop) {
        shop.addProduct("毛巾", "大", "条", 10);
        shop.exec("insert into [供货商]([供货商名称]) values (?)", {"供货商甲"});
        shop.exec("insert into [提货商]([提货商名称]) values (?)", {"客户乙"});
        OrderTable(App().Database, "3").create();
    });
    MessageBoxService realBoxes;
    // The program's own boxes replace the scripted ones. The guard hands the scripted service back
    // so the shop's end checks see it again.
    SetMessageService(&realBoxes);
    const auto scripted = qScopeGuard([&] { SetMessageService(&s.shop.messages); });
    QStringList asked;
    // Each box is answered with its button, and the next one awaited.
    std::function<void(QList<QMessageBox::StandardButton>)> answer = [&](QList<QMessageBox::StandardButton> buttons) {
        WhenModal([&, buttons](QWidget *modal) mutable {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A window that is not a message box, or has no such button, is closed. Its text is
            // missing from `asked` and the comparison fails.
            if (!box || !box->button(buttons.first())) {
                modal->close();
                return;
            }
            asked << box->text();
            QTest::mouseClick(box->button(buttons.takeFirst()), Qt::LeftButton);
            if (!buttons.isEmpty())
                answer(buttons);
        });
    };
    // Ok to the warning, No to clearing partners, then Ok on the box that reports the end.
    answer({QMessageBox::Ok, QMessageBox::No, QMessageBox::Ok});

    Trigger(s.main, "菜单_清空数据库");

    QCOMPARE(
        asked,
        (QStringList{
            "请注意：数据清空后将无法再恢复，除非您已经做好了备份，否则请谨慎操作！您确定要清空当前数据库的数据吗？",
            "对以前建立的 供货商 和 提货商 也一并清空吗？", "除 供货商 和 提货商外，其它所有的数据都已经清空完毕！"}));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(s.shop.count("库存表"), 0);
    QVERIFY(store::ListOrderTables(App().Database).isEmpty());
    // Partners were kept, so one row stays in each partner table.
    QCOMPARE(s.shop.count("供货商"), 1);
    QCOMPARE(s.shop.count("提货商"), 1);
}

void BackupTest::maintenanceRefusedWhileAnOrderIsInProgress_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("clear") << "菜单_清空数据库";
    QTest::newRow("restore") << "菜单_数据恢复";
}

// The pending lines name products of this file and wait in the order's
// table: neither may change under them.
void BackupTest::maintenanceRefusedWhileAnOrderIsInProgress()
{
    QFETCH(QString, menu);
    StartedShop s([](TestShop &shop) {
        const int id = shop.addProduct("毛巾", "大", "条", 10);
        OrderTable(App().Database, "1").create();
        // A pending line naming the product just added, with order 1 in progress.
        App().Order.PendingStockLines.append({id, "2"});
        App().Order.OrderNumber = "1";
    });
    // Gives the restore row a file the chooser could hand back, should the restore get that far.
    Trigger(s.main, "菜单_数据备份");
    const QByteArray before = FileHash(s.shop.databasePath());
    s.shop.messages.clear();
    ChosenFile chosen;
    chosen.path = BackupFolder() + "/2026-05-15 10-00-00.kq";

    Trigger(s.main, menu.toUtf8().constData());

    QVERIFY(!s.sales());
    // The refusal comes before the chooser, so no file is asked for.
    QVERIFY(!chosen.asked);
    QCOMPARE(s.shop.messages.texts(), QStringList{"您有未完成的订单，请在完成订单后，再执行此操作！"});
    QCOMPARE(s.shop.messages.shown[0].flags, Box::Warning);
    QCOMPARE(s.shop.messages.shown[0].title, QStringLiteral("警告！"));
    QCOMPARE(FileHash(s.shop.databasePath()), before);
    // The order in progress is left exactly as it was.
    QCOMPARE(App().Order.PendingStockLines.size(), 1);
    QCOMPARE(App().Order.OrderNumber, QStringLiteral("1"));
}

// QTEST_MAIN makes the application and runs BackupTest's slots as the program's main.
QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
