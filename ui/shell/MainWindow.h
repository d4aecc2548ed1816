#pragma once
// The start window: toolbar, menus, the list of the order in progress and
// the status bar. Its start-up opens the database, logs the user in and
// sets up the shell; closing it ends the program.

#include "core/base/Platform.h"
#include "core/base/RunLock.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <future>
#include <memory>
#include <utility>

class IdleSliceReader;
class QLabel;
class QTimer;
class QTreeWidget;
class SalesOutWindow;
class TemplateDesignerWindow;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // When the menus, toolbar, order list and status bar are made: at once,
    // or once somebody has logged in (the program's own start), so that the
    // login comes up without waiting for them.
    enum class Form { Now, AfterLogin };
    explicit MainWindow(Form form = Form::Now, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Starts opening the database beside the program on a worker thread,
    // as early in the start-up as the program folder is known.
    static std::future<bool> startOpeningDatabase();
    // The start-up, in its fixed order, taking over that open and, when
    // given, the icon's pictures being read (the program's icon from before
    // the login shows). False when the program is to end instead (another
    // program runs on the database, it would not open, or nobody logged in).
    bool OnMainWindowCreated(std::future<bool> opening, std::future<QList<QImage>> iconPictures = {});
    bool OnMainWindowCreated() { return OnMainWindowCreated(startOpeningDatabase()); }

    QTreeWidget *orderList() const;
    QString statusPartText(int part) const;
    SalesOutWindow *salesOutWindow() const;

    // The order list is narrow while the sales-out window stands beside it
    // and wide without it.
    void narrowOrderList();
    void widenOrderList();

    // The tick of the stock watch: while any product is short, the title
    // carries the shortage mark for a moment. The watch rests during the
    // mark and looks again a second after the title is restored.
    void OnStockWatchTick();

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Closes the sales-out window when it is open; the order in progress
    // stays in the shared state and comes back when it is reopened.
    void CloseSalesOutWindow();

private:
    // Opens a window as a modal dialog without parent, made with `args`: the
    // caller goes on once it is closed. Most openers close the sales-out
    // window first. What the window read (a report of every product, a
    // list of every order) goes back to the system with it.
    template <typename Window, typename... Args>
    void openModal(bool closeSalesOutFirst, Args &&...args)
    {
        if (closeSalesOutFirst)
            CloseSalesOutWindow();
        {
            Window window(std::forward<Args>(args)...);
            window.exec();
        }
        ReturnFreedMemory();
    }

    // Navigation: the toolbar buttons and menu items and their handlers.
    void connectNavigation();
    void OnPurchaseButton();
    void OnSellButton();
    void OnCalculatorButton();
    void OnUserAdminMenu();
    void OnCompanyNameMenu();
    void OnCompanyInfoMenu();
    void OnAlarmThresholdMenu();
    void OnInventoryMenu();
    void OnCustomerMenu();
    void OnAboutMenu();
    void OnChatMenu();
    void OnStockListButton();
    void OnSalesListButton();
    void OnPurchaseDetailsButton();
    void OnStockShortageButton();
    void OnTodaySalesButton();
    void OnSalesRecordsMenu();
    void OnReprintMenu();
    void OnTemplateMenu();
    void OnPrintModeMenu();
    void onBackupMenu();
    void onRestoreMenu();
    void onClearDatabaseMenu();

    // The sales-out window beside the order list; at most one.
    void openSalesOutWindow();
    void OnMainWindowMoved();

    void buildForm();
    bool openDatabase(std::future<bool> opening);
    void LoadCompanyName();
    void ApplyUserRights();
    void setupStatusBar();
    void SetupMainListColumns();
    void LoadAlarmThreshold();
    void BuildReportConnectionString();
    bool OnMainWindowMayClose();

    std::unique_ptr<Ui::MainWindow> ui;
    QLabel *m_statusParts[3] = {};
    QTimer *m_stockWatch = nullptr;
    IdleSliceReader *m_orderDatesFill = nullptr; // reads the order dates in idle slices
    QPointer<SalesOutWindow> m_salesOutWindow;
    QPointer<TemplateDesignerWindow> m_templateDesigner;
    bool m_formBuilt = false;
    bool m_shownOnce = false;
    qint32 m_reprintPick = 0; // the order picked last in the re-print window, for its next opening
    QString m_savedTitle;     // the title without the shortage mark
    RunLock m_runLock;        // held from before the database is written until the window goes
};
