#pragma once
// A shop whose program has started: the main window, made as the program
// makes it (its form once somebody has logged in), has run its start-up with
// admin logged in, so the sales-out window stands beside the order list as
// it does for a shop owner.

#include "TestSupport.h"

#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/GradientLabel.h"

#include <QComboBox>
#include <QLineEdit>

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

// An order's own table with its saved lines, as saving the lines leaves it.
inline void AddOrderTable(TestShop &shop, const QString &number, const QString &customer, const QDate &date, int lines)
{
    shop.exec(QString("create table \"%1\" ([编号] INTEGER PRIMARY KEY AUTOINCREMENT,[提货厂商] TEXT,[商品名称] TEXT,"
                      "[规格] TEXT,[出库数量] TEXT,[单位] TEXT,[售价] TEXT,[总金额] TEXT,[备注] TEXT,[出货日期] DATE)")
                  .arg(number));
    for (int i = 0; i < lines; ++i) {
        shop.exec(QString("insert into \"%1\" ([提货厂商],[商品名称],[出库数量],[售价],[总金额],[出货日期]) "
                          "values (?,?,?,?,?,?)")
                      .arg(number),
                  {customer, "螺丝", "3", "5", "15", date.addDays(i)});
    }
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
