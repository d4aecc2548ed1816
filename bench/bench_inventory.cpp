// The inventory window lists every product: the window as the user can
// use it (the first rows shown) and with its whole list, beside a raw read
// of the same seven columns; each write with the refresh of the list,
// beside the raw statement; and the memory the window takes and gives back.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/sales/InventoryWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <sqlcipher/sqlite3.h>

namespace {
// Shows the window and handles pending events once, so only what it loads at first is timed. The
// window is destroyed at the end of the scope.
void OpenInventoryWindow()
{
    InventoryWindow window;
    window.show();
    QApplication::processEvents();
}

// Keeps handling events until the window reports its idle loading done, so the whole list is in
// the timing.
void OpenInventoryWindowAndReadAll()
{
    InventoryWindow window;
    window.show();
    QApplication::processEvents();
    while (window.isLoading())
        QApplication::processEvents();
}

// The rows the window shows at once; it reads the rest while idle.
constexpr int FirstRows = 10000;

// The raw read of `limit` rows of the table (-1: every row).
void ReadProductTableRaw(int limit = -1)
{
    // A limit of -1 means no limit in SQLite, so the default reads every row.
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(App().Database.handle(),
                       "select [编号],[商品名称],[规格],[单位],[库存量],[进价],[售价] from [库存表] limit ?", -1, &stmt,
                       nullptr);
    sqlite3_bind_int(stmt, 1, limit);
    qint64 n = 0;
    // Summing the id and every column's byte count makes SQLite produce each value, as a list
    // would, rather than merely stepping past the rows.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        n += sqlite3_column_int64(stmt, 0);
        for (int col = 1; col < 7; ++col)
            n += sqlite3_column_bytes(stmt, col);
    }
    sqlite3_finalize(stmt);
}

// Drops the connection's page cache, so that the next read takes every
// page from the file and decrypts it again, as the first opening of the
// window in a run does (without timing the key derivation of an open).
void DropPageCache()
{
    // Frees the connection's cached pages, so the next read has to take them from the file again.
    sqlite3_db_release_memory(App().Database.handle());
}
} // namespace

// Compares the window against a raw read of the same amount: first rows against FirstRows raw
// rows, and the whole list against a full raw read. Each comparison is made once with the page
// cache dropped before every run and once with it kept warm.
BENCH_CASE("inventory: open the window", Products)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    const double cold = bench::Measure(QStringLiteral("window, empty page cache"), [] {
        DropPageCache();
        OpenInventoryWindow();
    });
    const double coldFirst = bench::Measure(QStringLiteral("raw read of the first rows, empty page cache"), [] {
        DropPageCache();
        ReadProductTableRaw(FirstRows);
    });
    bench::Compare(QStringLiteral("window, cold"), cold, coldFirst);
    const double coldRaw = bench::Measure(QStringLiteral("raw read, empty page cache"), [] {
        DropPageCache();
        ReadProductTableRaw();
    });
    const double coldAll = bench::Measure(QStringLiteral("window and its whole list, empty page cache"), [] {
        DropPageCache();
        OpenInventoryWindowAndReadAll();
    });
    bench::Compare(QStringLiteral("window and its whole list, cold"), coldAll, coldRaw);

    // No cache drop here, so each run finds the pages that earlier runs left in the cache.
    const double warm = bench::Measure(QStringLiteral("window, pages in the cache"), OpenInventoryWindow);
    const double warmFirst = bench::Measure(QStringLiteral("raw read of the first rows, pages in the cache"),
                                            [] { ReadProductTableRaw(FirstRows); });
    bench::Compare(QStringLiteral("window, warm"), warm, warmFirst);
    const double warmRaw = bench::Measure(QStringLiteral("raw read, pages in the cache"),
                                          [] { ReadProductTableRaw(); });
    const double warmAll = bench::Measure(QStringLiteral("window and its whole list, pages in the cache"),
                                          OpenInventoryWindowAndReadAll);
    bench::Compare(QStringLiteral("window and its whole list, warm"), warmAll, warmRaw);
    App().Database.close();
}

namespace {
// The six texts go, in order, into name, spec, unit, stock, cost price and retail price. `texts`
// needs at least six entries.
void Fill(InventoryWindow &window, const QStringList &texts)
{
    const QStringList boxes = {QStringLiteral("编辑框_商品名称"), QStringLiteral("编辑框_规格"),
                               QStringLiteral("编辑框_单位"),     QStringLiteral("编辑框_库存量"),
                               QStringLiteral("编辑框_进价"),     QStringLiteral("编辑框_零售价")};
    for (int i = 0; i < boxes.size(); ++i)
        window.findChild<QLineEdit *>(boxes[i])->setText(texts[i]);
}

void Click(InventoryWindow &window, const char *button)
{
    // Events are handled after the click, so the list's refresh counts in the timed body.
    window.findChild<QPushButton *>(QString::fromUtf8(button))->click();
    QApplication::processEvents();
}

void Pick(InventoryWindow &window, int row)
{
    auto *list = window.findChild<QTreeView *>(QStringLiteral("超级列表框1"));
    // Replaces any selection with the whole of row `row`, which the modify and delete buttons then
    // act on.
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ExecRaw(const QByteArray &sql)
{
    sqlite3_exec(App().Database.handle(), sql.constData(), nullptr, nullptr, nullptr);
}
} // namespace

// This case writes, so it works on a private copy of the shop. Memory is read before the window
// opens, after its whole list is loaded, at its peak, and after it closes.
BENCH_CASE("inventory: writes and memory", Products)
{
    QTemporaryDir folder;
    bench::OpenShopCopy(folder.path(), App().Database);
    const double before = bench::ResidentMegabytes();
    // The peak is reset here so the reported peak covers only the window's lifetime.
    bench::ResetPeakResident();
    double listed = 0;
    {
        InventoryWindow window;
        window.show();
        QApplication::processEvents();
        while (window.isLoading())
            QApplication::processEvents();
        listed = bench::ResidentMegabytes();
        const QStringList texts = {QStringLiteral("螺丝"), QStringLiteral("M6"),  QStringLiteral("个"),
                                   QStringLiteral("12"),   QStringLiteral("0.5"), QStringLiteral("0.8")};
        // The boxes are filled in the untimed setup, so only the click and the refresh are timed.
        const double add = bench::Measure(
            QStringLiteral("增加, the list refreshed"), [&] { Fill(window, texts); },
            [&] { Click(window, "按钮_增加"); });
        const double addRaw = bench::Measure(QStringLiteral("raw insert"), [] {
            ExecRaw("insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                    "values ('螺丝','M6','个',12,'0.5','0.8')");
        });
        bench::Compare(QStringLiteral("增加"), add, addRaw);
        // The setup selects row 500 and refills the boxes before each timed click.
        const double modify = bench::Measure(
            QStringLiteral("修改, the list refreshed"),
            [&] {
                Pick(window, 500);
                Fill(window, texts);
            },
            [&] { Click(window, "按钮_修改"); });
        const double modifyRaw = bench::Measure(QStringLiteral("raw update"), [] {
            ExecRaw("update [库存表] set [商品名称]='螺丝',[规格]='M6',[单位]='个',[库存量]=12,[进价]='0.5',"
                    "[售价]='0.8' where [编号]=(select [编号] from [库存表] limit 1 offset 500)");
        });
        bench::Compare(QStringLiteral("修改"), modify, modifyRaw);
        // Each delete removes whichever row sits at position 500 at that moment, so every run
        // finds a row to delete.
        const double remove = bench::Measure(
            QStringLiteral("删除, the list refreshed"), [&] { Pick(window, 500); },
            [&] { Click(window, "按钮_删除"); });
        const double removeRaw = bench::Measure(QStringLiteral("raw delete"), [] {
            // The raw delete targets the row at offset 500 in table order, so it also takes a
            // different row each run.
            ExecRaw("delete from [库存表] where [编号]=(select [编号] from [库存表] limit 1 offset 500)");
        });
        bench::Compare(QStringLiteral("删除"), remove, removeRaw);
    }
    // Pending events are handled after the window's scope has ended, before the after-closing
    // memory is read.
    QApplication::processEvents();
    QTextStream(stdout) << QStringLiteral("  resident memory: %1 MB before the window, %2 MB with the whole list, "
                                          "peak %3 MB, %4 MB after closing\n")
                               .arg(before, 0, 'f', 1)
                               .arg(listed, 0, 'f', 1)
                               .arg(bench::PeakResidentMegabytes(), 0, 'f', 1)
                               .arg(bench::ResidentMegabytes(), 0, 'f', 1);
    App().Database.close();
}
