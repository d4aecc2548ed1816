#include "ui/widgets/DateBox.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QTableView>

namespace {

// A calendar that asks for the room its day grid takes as drawn: every row
// and column at the larger of the grid's own wish and its header's least
// section, inside the grid's frame, below the month bar.
class WholeCalendar : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

    QSize sizeHint() const override { return QCalendarWidget::sizeHint().expandedTo(gridRoom()); }
    QSize minimumSizeHint() const override { return QCalendarWidget::minimumSizeHint().expandedTo(gridRoom()); }

private:
    QSize gridRoom() const
    {
        const auto *grid = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        if (!grid || !grid->model())
            return {};
        // The wishes are public on the item view, protected on the table.
        const QAbstractItemView *cells = grid;
        const QAbstractItemModel *model = grid->model();
        QSize room(2 * grid->frameWidth(), 2 * grid->frameWidth());
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!grid->isRowHidden(row))
                room.rheight() += std::max(cells->sizeHintForRow(row), grid->verticalHeader()->minimumSectionSize());
        }
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!grid->isColumnHidden(column))
                room.rwidth() += std::max(cells->sizeHintForColumn(column),
                                          grid->horizontalHeader()->minimumSectionSize());
        }
        if (const auto *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
            bar && isNavigationBarVisible())
            room.rheight() += bar->sizeHint().height();
        return room;
    }
};

} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    // The drop-down takes the calendar into its layout and so owns it.
    setCalendarWidget(new WholeCalendar);
}
