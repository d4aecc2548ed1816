#pragma once
// A shop whose program has started: the main window has run its start-up
// with admin logged in, so the sales-out window stands beside the order
// list as it does for a shop owner.

#include "TestSupport.h"

#include "app/GradientLabel.h"
#include "app/MainWindow.h"
#include "sales/SalesOutWindow.h"
#include "store/Settings.h"

#include <QComboBox>
#include <QLineEdit>

struct StartedShop {
    TestShop shop;
    MainWindow main;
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
