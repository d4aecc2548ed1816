#pragma once
// The start window: toolbar, menus, the list of the order in progress and
// the status bar. Its start-up opens the database, logs the user in and
// sets up the shell; closing it ends the program.

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QTreeWidget;
namespace Ui { class MainWindow; }

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up, in its fixed order. False when the program is to end
    // instead (the database would not open, or nobody logged in).
    bool OnMainWindowCreated();

    QTreeWidget *orderList() const;
    QString statusPartText(int part) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Closes the sales-out window when it is open; the order in progress
    // stays in the shared state and comes back when it is reopened.
    void CloseSalesOutWindow();

private:
    // Opens a window as a modal dialog without parent: the caller goes on
    // once it is closed. Most openers close the sales-out window first.
    template <typename Window>
    void OpenModal(bool closeSalesOutFirst)
    {
        if (closeSalesOutFirst)
            CloseSalesOutWindow();
        Window window;
        window.exec();
    }

    void OnPurchaseButton();

    bool OpenDatabase();
    void LoadCompanyName();
    void ApplyUserRights();
    void SetupStatusBar();
    void SetupMainListColumns();
    void LoadAlarmThreshold();
    void BuildReportConnectionString();
    void OnMainWindowShown();
    bool OnMainWindowMayClose();

    void OnInventoryMenu();

    std::unique_ptr<Ui::MainWindow> ui;
    QLabel *m_statusParts[3] = {};
    QPointer<QWidget> m_salesOutWindow;
    bool m_shownOnce = false;
};
