/*
 * Lays out a flat list in which every row has one size, taken from the delegate's size hint for
 * the last row and cached in m_rowSize, so geometry, hit tests and painting are arithmetic instead
 * of per-item measurement. The vertical scroll bar counts rows and verticalOffset turns its value
 * into pixels; the horizontal one counts pixels. doItemsLayout and reset clear the cache, and
 * model, font or style changes schedule a delayed layout so that the next rowSize call samples
 * again.
 */
#include "ui/widgets/UniformListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

UniformListView::UniformListView(QWidget *parent) : QAbstractItemView(parent)
{
    // Scrolled by whole rows, as a list view scrolls its items.
    setVerticalScrollMode(ScrollPerItem);
    setSelectionBehavior(SelectRows);
}

int UniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformListView::indexOfRow(int row) const
{
    return row >= 0 && row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// The last row stands for all, as a list view with uniform item sizes takes
// it: the one most likely to be longest.
QSize UniformListView::rowSize() const
{
    if (!m_rowSize.isValid()) {
        const QModelIndex sample = indexOfRow(rowCount() - 1);
        // With no rows the cache stays invalid and {0,0} is returned, so the next call samples
        // again once rows exist.
        if (!sample.isValid())
            return {0, 0};
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        m_rowSize = itemDelegateForIndex(sample)->sizeHint(option, sample);
        // At least one pixel high, so callers that divide by the height never divide by zero.
        m_rowSize.setHeight(std::max(1, m_rowSize.height()));
    }
    return m_rowSize;
}

int UniformListView::rowAtY(int y) const
{
    const int height = rowSize().height();
    if (height <= 0)
        return -1;
    // floor keeps positions above the first row negative: height 20, scroll value 3 (offset 60), y
    // 25 gives 85/20, row 4; y -70 gives -10/20, row -1.
    return int(std::floor(double(y + verticalOffset()) / height));
}

int UniformListView::fullRowsShown() const
{
    const int height = rowSize().height();
    // A viewport 150 high with rows 20 high shows 7 full rows; the result is never below 1.
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int UniformListView::rowWidth() const
{
    return std::max(viewport()->width(), rowSize().width());
}

QRect UniformListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    const int height = rowSize().height();
    // Rows stack from y 0 in content coordinates, shifted up by the pixel offset, and each spans
    // at least the viewport's width.
    return {-horizontalOffset(), index.row() * height - verticalOffset(), rowWidth(), height};
}

QModelIndex UniformListView::indexAt(const QPoint &point) const
{
    if (point.x() + horizontalOffset() < 0 || point.x() + horizontalOffset() >= rowWidth())
        return {};
    return indexOfRow(rowAtY(point.y()));
}

void UniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    // Brings the row size and the scroll range up to date before they are used.
    executeDelayedItemsLayout();
    const int row = index.row();
    const int shown = fullRowsShown();
    int top = verticalScrollBar()->value();
    switch (hint) {
    case EnsureVisible:
        // With top 10 and 7 rows shown, row 20 sets top to 14, making it the last full row; the
        // scroll bar clamps any top outside its range.
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

void UniformListView::doItemsLayout()
{
    m_rowSize = QSize();
    QAbstractItemView::doItemsLayout();
}

// A list that was replaced shows from its top.
void UniformListView::reset()
{
    m_rowSize = QSize();
    QAbstractItemView::reset();
    verticalScrollBar()->setValue(0);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, any move lands on the first row.
    if (!current.isValid())
        return indexOfRow(0);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    // A page keeps one row of the last in view, as a list view's does.
    case MovePageUp:
        row -= std::max(1, fullRowsShown() - 1);
        break;
    case MovePageDown:
        row += std::max(1, fullRowsShown() - 1);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Moves past either end stop at the first or last row; left and right leave the row as it is.
    return indexOfRow(std::clamp(row, 0, rows - 1));
}

int UniformListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const
{
    return verticalScrollBar()->value() * rowSize().height();
}

bool UniformListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void UniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    const int rows = rowCount();
    const int first = std::max(0, rowAtY(area.top()));
    // Rows are clamped to the model; an empty selection is still passed on with `command`, so a
    // clear still applies when the rectangle meets no row.
    const int last = std::min(rows - 1, rowAtY(area.bottom()));
    QItemSelection selection;
    if (first <= last && area.right() + horizontalOffset() >= 0 && area.left() + horizontalOffset() < rowWidth())
        selection.select(indexOfRow(first), indexOfRow(last));
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int height = rowSize().height();
    for (const QItemSelectionRange &range : selection) {
        // Only ranges that start at column 0 are drawn, each as one band of whole rows clipped to
        // the viewport.
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0)
            continue;
        const QRect rows(-horizontalOffset(), range.top() * height - verticalOffset(), rowWidth(),
                         (range.bottom() - range.top() + 1) * height);
        region += rows.intersected(viewport()->rect());
    }
    return region;
}

// As a drop-down list shows its items: the whole row highlighted.
void UniformListView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QAbstractItemView::initViewItemOption(option);
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    // The style's list icon size applies only when no icon size was set on the view.
    if (!iconSize().isValid())
        option->decorationSize = QSize(icon, icon);
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->showDecorationSelected = true;
}

void UniformListView::updateGeometries()
{
    const int shown = fullRowsShown();
    // The range counts rows: 1,000,000 rows with 7 shown gives 0 to 999,993, so the last page ends
    // on the last row.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - shown));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    const int width = rowSize().width();
    // Horizontal range in pixels, for rows wider than the viewport.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, rowSize().height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int dx, int dy)
{
    // dy arrives in scroll-bar rows and is turned into pixels; dx is already in pixels.
    viewport()->scroll(dx, dy * rowSize().height());
}

void UniformListView::paintEvent(QPaintEvent *event)
{
    const int rows = rowCount();
    if (rows == 0 || rowSize().height() <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The base state is kept so each row's option starts from it before that row's own flags are
    // added.
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect();
    // Only rows meeting the exposed area are painted, so even a long list costs about one
    // screenful of delegate calls.
    const int first = std::max(0, rowAtY(area.top()));
    const int last = std::min(rows - 1, rowAtY(area.bottom()));
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            // An item's own enabled flag counts only while the view itself is enabled.
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformListView::changeEvent(QEvent *event)
{
    // A new font or style changes the row size; the delayed layout ends in doItemsLayout, which
    // drops the cached size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        scheduleDelayedItemsLayout();
    QAbstractItemView::changeEvent(event);
}

void UniformListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // Inserted or removed rows can change the sampled last row and the scroll range, so both are
    // worked out again.
    scheduleDelayedItemsLayout();
}

void UniformListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}
