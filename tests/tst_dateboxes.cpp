// Every date box of the program, in its window as the toolbar or the menu
// opens it, with the skin and the font of the program: its calendar drops
// down with the whole day grid inside, and a day clicked there is the box's
// date.

#include "StartedShop.h"

#include "ui/shell/Language.h"
#include "ui/shell/Skin.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// November 2026 starts on a Sunday: its weeks fill all six rows of the grid,
// the 29th and 30th in the last one.
const QDate SixWeekMonth(2026, 11, 15);

// The cell that shows `day` of the month shown, in the grid's last rows.
QModelIndex DayCell(const QTableView *grid, int day)
{
    const QAbstractItemModel *model = grid->model();
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data().toString() == QString::number(day))
                return cell;
        }
    }
    return {};
}

// Drops the box's calendar down as a click on its arrow does, checks that
// every cell of the grid lies whole inside the drop-down, then picks the
// 30th with the mouse.
void CheckCalendar(QWidget *window, const QString &name)
{
    auto *box = Find<QDateEdit>(window, name);
    QVERIFY(box->calendarPopup());
    box->setDate(SixWeekMonth);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QCalendarWidget *calendar = box->calendarWidget();
    QVERIFY(calendar);
    QWidget *dropDown = calendar->window();
    QVERIFY(dropDown != window && dropDown->isVisible());
    auto *grid = calendar->findChild<QTableView *>();
    QVERIFY(grid);

    // What the drop-down shows of the grid: its part of the viewport.
    const QWidget *port = grid->viewport();
    const QRect shown = QRect(port->mapTo(dropDown, QPoint(0, 0)), port->size()) & dropDown->rect();
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isRowHidden(row) || grid->isColumnHidden(column))
                continue;
            const QRect cell =
                grid->visualRect(model->index(row, column)).translated(port->mapTo(dropDown, QPoint(0, 0)));
            QVERIFY2(shown.contains(cell), qPrintable(QStringLiteral("row %1, column %2 is cut").arg(row).arg(column)));
        }
    }

    const QModelIndex thirtieth = DayCell(grid, 30);
    QCOMPARE(thirtieth.row(), model->rowCount() - 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(thirtieth).center());
    QTRY_VERIFY(!dropDown->isVisible());
    QCOMPARE(box->date(), QDate(2026, 11, 30));
}

} // namespace

class DateBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCalendarShowsItsWholeGrid_data();
    void everyCalendarShowsItsWholeGrid();
};

void DateBoxesTest::initTestCase()
{
    QApplication::setFont(ApplicationFont());
    UseChineseLanguage();
}

void DateBoxesTest::everyCalendarShowsItsWholeGrid_data()
{
    QTest::addColumn<QString>("opener"); // a toolbar button or menu item; none: the sales-out window
    QTest::addColumn<QString>("box");

    const auto row = [](const char *name, const char *opener, const char *box) {
        QTest::newRow(name) << QString::fromUtf8(opener) << QString::fromUtf8(box);
    };
    row("销售出库 出货日期", "", "日期框_出货日期");
    row("进货 入库日期", "按钮_进货", "日期框_入库日期");
    row("销售清单 选择日期", "按钮_销售明细", "日期框_选择日期");
    row("进货明细 从", "按钮_进货明细", "日期框1");
    row("进货明细 到", "按钮_进货明细", "日期框2");
    row("销售记录 从", "菜单_销售记录", "日期框1");
    row("销售记录 到", "菜单_销售记录", "日期框2");
    row("票据补打 从", "菜单_票据补打", "日期框1");
    row("票据补打 到", "菜单_票据补打", "日期框2");
}

void DateBoxesTest::everyCalendarShowsItsWholeGrid()
{
    QFETCH(QString, opener);
    QFETCH(QString, box);
    StartedShop s([](TestShop &shop) { shop.installTemplates(); });
    QVERIFY(s.started);

    if (opener.isEmpty()) {
        QVERIFY(s.sales());
        CheckCalendar(s.sales(), box);
        return;
    }
    bool checked = false;
    CheckModal([&](QWidget *window) {
        CheckCalendar(window, box);
        checked = true;
    });
    if (opener.startsWith(QStringLiteral("按钮")))
        emit Find<QPushButton>(&s.main, opener)->clicked();
    else
        Find<QAction>(&s.main, opener)->trigger();
    QVERIFY(checked);
}

QTEST_MAIN(DateBoxesTest)
#include "tst_dateboxes.moc"
