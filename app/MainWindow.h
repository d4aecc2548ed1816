#pragma once
// The start window: toolbar, menus, the list of the order in progress and
// the status bar. Its start-up opens the database, logs the user in and
// sets up the shell; closing it ends the program.

#include <QMainWindow>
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

private:
    bool OpenDatabase();
    void LoadCompanyName();
    void ApplyUserRights();
    void SetupStatusBar();
    void SetupMainListColumns();
    void LoadAlarmThreshold();
    void BuildReportConnectionString();
    void OnMainWindowShown();
    bool OnMainWindowMayClose();

    std::unique_ptr<Ui::MainWindow> ui;
    QLabel *m_statusParts[3] = {};
    bool m_shownOnce = false;
};
