// The sales-out window over the shop's products (a big shop has 1,000,000):
// a keystroke in the product combo's search mode (match, rebuild the list,
// drop it down), typed as a user types it, and Backspace to an empty box,
// which lists every product again; beside a raw read of every name with a
// plain substring search, which is what reading the table again on every
// keystroke would cost at the least; and the window's opening, which shows
// the first slice of the product list, and its reading of the whole list
// after that, beside a raw read of the same columns.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/sales/ProductPicker.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/EntryComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

namespace {
void ReadRaw(const char *sql, int columns)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(App().Database.handle(), sql, -1, &stmt, nullptr);
    qint64 n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int col = 0; col < columns; ++col)
            n += sqlite3_column_bytes(stmt, col);
    }
    sqlite3_finalize(stmt);
}

void ReadAndMatchRaw(const QString &typed)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(App().Database.handle(), "select [编号],[商品名称] from [库存表]", -1, &stmt, nullptr);
    int found = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        found += QString::fromUtf8(name, sqlite3_column_bytes(stmt, 1)).contains(typed, Qt::CaseInsensitive);
    }
    sqlite3_finalize(stmt);
}

// One key as the user presses it: the edit field reports the change and
// the picker filters.
void PressKey(EntryComboBox *combo, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(combo->lineEdit(), &press);
    QApplication::sendEvent(combo->lineEdit(), &release);
    QApplication::processEvents();
}

// The field as a user leaves it after typing `typed` into an emptied box:
// every key filtered, the list dropped down.
void TypeIntoEmptiedBox(EntryComboBox *combo, const QString &typed)
{
    if (!combo->lineEdit()->text().isEmpty()) {
        combo->lineEdit()->selectAll();
        PressKey(combo, Qt::Key_Backspace, QString());
    }
    for (const QChar c : typed)
        PressKey(combo, 0, QString(c));
}
} // namespace

BENCH_CASE("sales window: a keystroke in the product combo", Products)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    MainWindow main;
    auto *window = new SalesOutWindow(&main, main.orderList());
    window->show();
    auto *product = window->findChild<EntryComboBox *>(QStringLiteral("组合框_商品名"));
    product->setFocus();
    while (window->findChild<ProductPicker *>()->isLoading())
        QApplication::processEvents();

    // Each key typed onto the text before it, which was typed key by key
    // into the emptied box: the first key of a text looks at every name,
    // the ones after it at what the text before found.
    for (const QString &typed : {QStringLiteral("螺"), QStringLiteral("螺丝"), QStringLiteral("m"), QStringLiteral("p"),
                                 QStringLiteral("pg"), QStringLiteral("m6ls"), QStringLiteral("螺丝钉")}) {
        const double keystroke = bench::Measure(
            QStringLiteral("type \"%1\" after \"%2\"").arg(typed.right(1), typed.chopped(1)),
            [&] { TypeIntoEmptiedBox(product, typed.chopped(1)); }, [&] { PressKey(product, 0, typed.right(1)); });
        QTextStream(stdout) << QStringLiteral("  \"%1\" lists %2 products\n").arg(typed).arg(product->count());
        const double raw = bench::Measure(QStringLiteral("raw read of every name, substring \"%1\"").arg(typed),
                                          [&] { ReadAndMatchRaw(typed); });
        bench::Compare(QStringLiteral("keystroke \"%1\" against reading the names again").arg(typed), keystroke, raw);
    }
    // Backspace to an empty box lists every product again.
    for (const QString &typed : {QStringLiteral("螺"), QStringLiteral("m")}) {
        bench::Measure(
            QStringLiteral("Backspace empties \"%1\"").arg(typed), [&] { TypeIntoEmptiedBox(product, typed); },
            [&] { PressKey(product, Qt::Key_Backspace, QString()); });
        QTextStream(stdout) << QStringLiteral("  the emptied box lists %1 products\n").arg(product->count());
    }
    product->hidePopup();
    delete window;
    App().Database.close();
}

BENCH_CASE("sales window: open and read its lists", Products)
{
    App().Database.open(bench::SharedShop(), store::DatabasePassword());
    MainWindow main;
    const auto open = [&] {
        auto *window = new SalesOutWindow(&main, main.orderList());
        window->show();
        QApplication::processEvents();
        delete window;
    };
    // The product list is read in slices while the window waits: until the
    // last one.
    const auto openAndRead = [&] {
        auto *window = new SalesOutWindow(&main, main.orderList());
        window->show();
        QApplication::processEvents();
        const auto *picker = window->findChild<ProductPicker *>();
        while (picker->isLoading())
            QApplication::processEvents();
        delete window;
    };
    const auto readRaw = [] {
        ReadRaw("select [编号],[商品名称],[规格],[单位] from [库存表]", 4);
        ReadRaw("select [提货商名称] from [提货商]", 1);
        ReadRaw("select max([订单号]) from [销售表]", 1);
    };
    const double cold = bench::Measure(QStringLiteral("window, empty page cache"), [&] {
        sqlite3_db_release_memory(App().Database.handle());
        open();
    });
    const double coldRaw = bench::Measure(QStringLiteral("raw reads, empty page cache"), [&] {
        sqlite3_db_release_memory(App().Database.handle());
        readRaw();
    });
    bench::Compare(QStringLiteral("window, cold"), cold, coldRaw);
    const double coldList = bench::Measure(QStringLiteral("window and its whole list, empty page cache"), [&] {
        sqlite3_db_release_memory(App().Database.handle());
        openAndRead();
    });
    bench::Compare(QStringLiteral("window and its whole list, cold"), coldList, coldRaw);
    const double warm = bench::Measure(QStringLiteral("window, pages in the cache"), open);
    const double warmRaw = bench::Measure(QStringLiteral("raw reads, pages in the cache"), readRaw);
    bench::Compare(QStringLiteral("window, warm"), warm, warmRaw);
    const double warmList = bench::Measure(QStringLiteral("window and its whole list, pages in the cache"),
                                           openAndRead);
    bench::Compare(QStringLiteral("window and its whole list, warm"), warmList, warmRaw);
    App().Database.close();
}
