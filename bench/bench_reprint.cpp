// The re-print window's 查询 over at least 100,000 completed orders, all in the
// range: the list filled and painted, beside a raw read of the same rows.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "ui/reports/ReprintWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <sqlcipher/sqlite3.h>

namespace {
constexpr int LeastOrders = 100000;

// Tops the generated shop's orders up to `LeastOrders` rows of 销售表 (the
// extra ones without order tables: the list reads 销售表 alone).
void AddOrders(store::Database &db)
{
    const int present = int(db.query(QStringLiteral("select count(*) from [销售表]")).field(1).whole());
    store::Transaction tx(db);
    for (int n = present + 1; n <= LeastOrders; ++n)
        db.execute(QStringLiteral(
                       "insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)"),
                   {QDate(2020, 1, 1).addDays(n % 2500), n, QStringLiteral("客户%1").arg(n % 2000),
                    QString::number(n % 900), QStringLiteral("1")});
    tx.commit();
}

void ReadRaw()
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(App().Database.handle(),
                       "select [编号],[日期],[订单号],[客户名称],[总金额] from [销售表] where [日期]>=? and [日期]<=?",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "2000-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "2099-12-31", -1, SQLITE_STATIC);
    qint64 n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int col = 0; col < 5; ++col)
            n += sqlite3_column_bytes(stmt, col);
    }
    sqlite3_finalize(stmt);
}
} // namespace

BENCH_CASE("re-print window: 查询 lists the orders", Orders)
{
    QTemporaryDir folder;
    bench::OpenShopCopy(folder.path(), App().Database);
    AddOrders(App().Database);

    ReprintWindow window;
    window.findChild<QDateEdit *>(QStringLiteral("日期框1"))->setDate(QDate(2000, 1, 1));
    window.findChild<QDateEdit *>(QStringLiteral("日期框2"))->setDate(QDate(2099, 12, 31));
    window.show();
    auto *query = window.findChild<QPushButton *>(QStringLiteral("按钮1"));
    auto *list = window.findChild<QTreeView *>(QStringLiteral("超级列表框1"));
    const double listed = bench::Measure(QStringLiteral("查询, list filled and painted"), [&] {
        query->click();
        list->viewport()->repaint();
    });
    QTextStream(stdout) << QStringLiteral("  %1 rows listed\n").arg(list->model()->rowCount());
    const double raw = bench::Measure(QStringLiteral("raw read of the same rows"), ReadRaw);
    bench::Compare(QStringLiteral("查询"), listed, raw);
    App().Database.close();
}
