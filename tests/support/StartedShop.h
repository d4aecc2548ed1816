#pragma once
// A shop whose program has started: the main window, made as the program
// makes it (its form once somebody has logged in), has run its start-up with
// admin logged in, so the sales-out window stands beside the order list as
// it does for a shop owner.

#include "TestSupport.h"

#include "core/sales/OrderTable.h"
#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/GradientLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

struct StartedShop {
    TestShop shop;
    MainWindow main{MainWindow::Form::AfterLogin};
    bool started = false;

    // `prepare` runs on the fresh database before the start-up reads it.
    explicit StartedShop(const std::function<void(TestShop &)> &prepare = {})
    {
        if (prepare)
            prepare(shop);
        WhenModal([](QWidget *login) {
            Find<QComboBox>(login, "组合框_用户名")->setEditText("admin");
            Find<QLineEdit>(login, "编辑框_密码")->setText(store::AdminDefaultPassword());
            emit Find<GradientLabel>(login, "标签_登陆")->released();
        });
        started = main.OnMainWindowCreated();
        main.show();
    }

    SalesOutWindow *sales() const { return main.salesOutWindow(); }
};

// An order's own table with its saved lines, made by the order book's own
// table code, as saving the lines leaves it.
inline void AddOrderTable(const QString &number, const QString &customer, const QDate &date, int lines,
                          std::source_location where = std::source_location::current())
{
    OrderTable table(App().Database, number);
    bool ok = table.create();
    for (int i = 0; ok && i < lines; ++i)
        ok = table.append({customer, "螺丝", {}, "3", {}, "5", "15", {}, date.addDays(i)});
    if (!ok)
        QTest::qFail(qPrintable(QString("could not make order table %1: %2").arg(number, App().Database.lastError())),
                     where.file_name(), int(where.line()));
}

// The order state of a sale under way with `lines` lines saved.
inline void PutOrderInProgress(const QString &number, qint32 amount, int lines)
{
    SalesOrder &order = App().Order;
    for (int i = 0; i < lines; ++i)
        order.PendingStockLines.append({i + 1, "3"});
    order.OrderNumber = number;
    order.RunningAmount = amount;
}
