#include "ui/shell/MainWindow.h"

#include "core/admin/AlarmThreshold.h"
#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/base/WritableFolder.h"
#include "core/sales/OrderDates.h"
#include "core/sales/OrderTable.h"
#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "core/shell/StockWatch.h"
#include "core/shell/UserAccounts.h"
#include "core/store/ConnectionString.h"
#include "core/store/Settings.h"
#include "ui/reports/designer/TemplateDesignerWindow.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/LoginWindow.h"
#include "ui/shell/Skin.h"
#include "ui/widgets/IdleSliceReader.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {
const QString DatabaseMissingMessage = QStringLiteral("数据库文件可能丢失！请联系作者！");
const QString ConnectFailedMessage = QStringLiteral("无法连接数据库");
const QString AlreadyRunningMessage = QStringLiteral("岚禾进销存管理系统已在运行，不能再次启动！");
const QString FolderNotWritableMessage = QStringLiteral("无法写入数据文件夹“%1”！本系统的数据（%2）和备份都保存在这里。"
                                                        "请让当前用户能够写入这个文件夹和其中的%2，然后再启动本系统。");
const QString DiscardOrderQuestion = QStringLiteral(
    "当前有未完成的订单，如果您确定要退出本系统，此订单将会被系统删除，此订单的数据也就不存在了。你真的要这样做吗？");
const QString WarningTitle = QStringLiteral("警告！");
const QString ErrorTitle = QStringLiteral("错误");
const QString CurrentUserPrefix = QStringLiteral("当前用户：");

QString DatabasePath()
{
    return ProgramFile(QString::fromUtf8(DatabaseFileName));
}

constexpr int StatusPartWidths[3] = {180, 300, 365};

struct ListColumn {
    const char *caption;
    int width;
};
constexpr ListColumn OrderListColumns[] = {
    {"商品名称", 200}, {"规格", 120}, {"销售数量", 100}, {"单位", 50}, {"零售价", 80}, {"总金额", 120},
};
// Without the sales-out window beside it the list takes the whole width.
constexpr int NarrowListWidth = 540;
constexpr int WideListWidth = 904;
constexpr int WideColumnWidths[] = {300, 150, 110, 90, 100, 130};
} // namespace

MainWindow::MainWindow(Form form, QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    if (form == Form::Now)
        buildForm();
    // Stopped until the start-up has the threshold.
    m_stockWatch = new QTimer(this);
    m_stockWatch->setObjectName(QStringLiteral("时钟_监视库存"));
    connect(m_stockWatch, &QTimer::timeout, this, &MainWindow::OnStockWatchTick);
    // The order dates the sales list searches are read while the program is
    // idle, so that the first search of a run need not read them.
    m_orderDatesFill = new IdleSliceReader(this, [] {
        if (ReadOrderDatesSlice(App().Database))
            return true;
        // The start's reading is over: what it freed on the way (the
        // login's readers, the table list) goes back to the system.
        ReturnFreedMemory();
        return false;
    });
}

void MainWindow::buildForm()
{
    ui->setupUi(this);
    m_savedTitle = windowTitle();
    connectNavigation();
    m_formBuilt = true;
}

// The list widens as the sales-out window goes: it goes while the list
// is still there.
MainWindow::~MainWindow()
{
    CloseSalesOutWindow();
    delete m_templateDesigner;
}

QTreeWidget *MainWindow::orderList() const
{
    return ui->超级列表框_数据显示;
}

SalesOutWindow *MainWindow::salesOutWindow() const
{
    return m_salesOutWindow;
}

QString MainWindow::statusPartText(int part) const
{
    return part >= 0 && part < 3 && m_statusParts[part] ? m_statusParts[part]->text() : QString();
}

bool MainWindow::OnMainWindowCreated(std::future<bool> opening, std::future<QList<QImage>> iconPictures)
{
    if (const QString problem = store::SettingsProblem(); !problem.isEmpty()) {
        Msg(problem, Box::Error, ErrorTitle);
        return false;
    }
    ApplySkin(6);
    // The login's form is built while the file is still opening.
    LoginWindow login(LoginWindow::FormOnly{});
    if (iconPictures.valid())
        QApplication::setWindowIcon(ApplicationIcon(iconPictures.get()));
    if (!openDatabase(std::move(opening)))
        return false;
    LoadCompanyName();
    login.OnLoginWindowCreated();
    // Every row of the fixed tables is read while the login shows (it takes
    // longer the more the shop holds). A damaged file closes the login and
    // ends the start as a file that does not open at all, before anything
    // is written or a user is let in. A whole one goes on to the order
    // dates the sales list searches, until somebody has logged in.
    OrderDatesAhead orderDates(App().Database);
    std::future<bool> readThrough = store::ReadThroughInBackground(App().Database, [&](bool whole) {
        if (whole)
            orderDates.readUntilStopped();
        else
            QMetaObject::invokeMethod(&login, &QDialog::reject, Qt::QueuedConnection);
    });
    const bool loggedIn = login.exec() == QDialog::Accepted && App().LoggedIn;
    orderDates.stop();
    if (!readThrough.get()) {
        App() = AppState{};
        Msg(ConnectFailedMessage, Box::Plain);
        return false;
    }
    if (!loggedIn)
        return false;
    orderDates.handOver();

    if (!m_formBuilt)
        buildForm();
    ApplyUserRights();
    setupStatusBar();
    SetupMainListColumns();
    m_statusParts[0]->setText(CurrentUserPrefix + App().CurrentUser);
    openSalesOutWindow();
    LoadAlarmThreshold();
    m_stockWatch->start(StockWatchInterval);
    m_orderDatesFill->start();
    BuildReportConnectionString();
    NormaliseFileAttributes(ProgramFolder());
    return true;
}

void MainWindow::CloseSalesOutWindow()
{
    delete m_salesOutWindow.data();
}

// Opening it again while it is open brings the one window to the front as
// it stands, with whatever the user has typed into it.
void MainWindow::openSalesOutWindow()
{
    if (!m_salesOutWindow) {
        m_salesOutWindow = new SalesOutWindow(this, orderList());
        // Without the window beside it the list takes the whole width; the
        // list is still there while the window goes with this one.
        connect(m_salesOutWindow, &QObject::destroyed, this, &MainWindow::widenOrderList);
    }
    m_salesOutWindow->show();
    m_salesOutWindow->raise();
    m_salesOutWindow->activateWindow();
}

void MainWindow::narrowOrderList()
{
    QTreeWidget *list = ui->超级列表框_数据显示;
    list->resize(NarrowListWidth, list->height());
    for (int i = 0; i < int(std::size(OrderListColumns)); ++i)
        list->setColumnWidth(i, OrderListColumns[i].width);
}

void MainWindow::widenOrderList()
{
    QTreeWidget *list = ui->超级列表框_数据显示;
    list->resize(WideListWidth, list->height());
    for (int i = 0; i < int(std::size(WideColumnWidths)); ++i)
        list->setColumnWidth(i, WideColumnWidths[i]);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    OnMainWindowMoved();
}

void MainWindow::OnMainWindowMoved()
{
    if (m_salesOutWindow)
        m_salesOutWindow->applyPlacement();
}

std::future<bool> MainWindow::startOpeningDatabase()
{
    return store::OpenInBackground(App().Database, DatabasePath(), store::DatabasePassword());
}

// The open may run before the lock is taken: it only reads, and SQLite's
// own locks keep it off another program's unfinished writes.
bool MainWindow::openDatabase(std::future<bool> opening)
{
    const QString path = DatabasePath();
    // A lock that cannot be had here is no reason of its own to refuse the
    // start (a file system without locks): a folder that cannot be written
    // is refused below.
    if (m_runLock.acquire(path) == RunLock::Outcome::HeldElsewhere) {
        Msg(AlreadyRunningMessage, Box::Warning);
        return false;
    }
    if (!opening.get()) {
        if (!QFileInfo::exists(path))
            Msg(DatabaseMissingMessage, Box::Plain);
        Msg(ConnectFailedMessage, Box::Plain);
        return false;
    }
    // Where nothing can be saved, a user would log in and lose the first
    // sale or stock-in at 保存, and no second copy would be kept off the
    // file: say so before the login instead.
    if (const QString folder = ProgramFolder(); !CanWriteDataFolder(folder, path)) {
        App().Database.close();
        Msg(FolderNotWritableMessage.arg(QDir::toNativeSeparators(folder), QString::fromUtf8(DatabaseFileName)),
            Box::Error, ErrorTitle);
        return false;
    }
    return true;
}

void MainWindow::LoadCompanyName()
{
    App().CompanyName = ReadCompanyName(App().Database);
}

void MainWindow::ApplyUserRights()
{
    const UserRights rights = ReadUserRights(App().Database, App().CurrentUser);
    ui->菜单_用户管理->setEnabled(rights.userAdmin);
    ui->菜单_库存管理->setEnabled(rights.inventory);
    ui->菜单_销售记录->setEnabled(rights.salesRecords);
    ui->按钮_今日销售->setEnabled(rights.todaySales);
    ui->菜单_清空数据库->setEnabled(rights.clearDatabase);
}

void MainWindow::setupStatusBar()
{
    for (int i = 0; i < 3; ++i) {
        m_statusParts[i] = new QLabel(this);
        m_statusParts[i]->setObjectName(QStringLiteral("状态条_主_%1").arg(i));
        m_statusParts[i]->setFixedWidth(StatusPartWidths[i]);
        ui->状态条_主->addWidget(m_statusParts[i]);
    }
}

void MainWindow::SetupMainListColumns()
{
    QTreeWidget *list = ui->超级列表框_数据显示;
    QStringList captions;
    for (const ListColumn &column : OrderListColumns)
        captions << QString::fromUtf8(column.caption);
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    narrowOrderList();
}

void MainWindow::LoadAlarmThreshold()
{
    App().AlarmThreshold = ReadAlarmThreshold(App().Database);
}

void MainWindow::BuildReportConnectionString()
{
    App().ReportConnectionString = store::BuildConnectionString(App().Database.path(), store::DatabasePassword());
}

void MainWindow::OnStockWatchTick()
{
    if (HasShortProduct(App().Database, App().AlarmThreshold)) {
        setWindowTitle(windowTitle() + ShortageMark);
        m_stockWatch->stop();
        Delay(ShortageFlash);
        setWindowTitle(m_savedTitle);
    }
    m_stockWatch->start(StockWatchInterval);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The program ends with the main window: the designer goes first, with
    // its question about unsaved changes.
    if (m_templateDesigner && !m_templateDesigner->close()) {
        event->ignore();
        return;
    }
    if (OnMainWindowMayClose())
        event->accept();
    else
        event->ignore();
}

// An order with lines is dropped, table and all, only when the user says so.
bool MainWindow::OnMainWindowMayClose()
{
    SalesOrder &order = App().Order;
    if (!order.inProgress())
        return true;
    if (Msg(DiscardOrderQuestion, Box::WarningYesNo, WarningTitle) != Answer::Yes)
        return false;
    if (OrderTable(App().Database, order.OrderNumber).drop())
        NoteOrderTableDropped(App().Database, order.OrderNumber);
    return true;
}
