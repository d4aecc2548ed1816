/*
 * Draws a report template as a graphics scene measured in sheet millimetres. Each band becomes a
 * white strip whose name sits in a gutter left of the sheet, each band item becomes a DesignItem,
 * and each detail-grid column becomes a selectable ColumnCell. The scene only reads the template,
 * through the m_layout pointer; proposed changes leave as itemBoxEdited signals, forwarded from
 * DesignItem::boxEdited or raised here by arrow keys. After the template changes, sync refreshes
 * the existing items if the column count and each band's item count are unchanged; otherwise
 * rebuild recreates every item and carries the selection across by reference or column index.
 */
#include "reports/designer/DesignerScene.h"

#include "reports/designer/DesignItem.h"
#include "reports/designer/DesignerPainting.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QPainter>

using namespace reports;

namespace {

constexpr double Gutter = 22;    // mm left of the sheet for the band names
constexpr double KeyStep = 0.5;  // mm an arrow key moves or sizes by
constexpr int ColumnKey = 0;     // data slot of a column cell: its index
const QColor SheetColor = Qt::white;
const QColor BandEdgeColor(120, 150, 190);
const QColor GridFill(236, 240, 246);

// ReportHeader, and any value the switch does not list, falls through to 报表头.
QString bandName(BandKind band)
{
    switch (band) {
    case BandKind::PageHeader:
        return QStringLiteral("页眉");
    case BandKind::Summary:
        return QStringLiteral("汇总");
    case BandKind::PageFooter:
        return QStringLiteral("页脚");
    case BandKind::ReportHeader:
        break;
    }
    return QStringLiteral("报表头");
}

// A column of the detail grid: its title, its field in the sample row and
// its sum in the total row. Selected to edit, never dragged.
class ColumnCell : public QGraphicsRectItem {
public:
    // The cell stores only its index and reads the template at each paint, so sync's update shows
    // a changed title or field without a rebuild. The data slot is how selectedColumn and
    // selectColumn find the cell.
    ColumnCell(const ReportTemplate *layout, int index, const QRectF &rect)
        : QGraphicsRectItem(rect), m_layout(layout), m_index(index)
    {
        setFlags(ItemIsSelectable | ItemIsFocusable);
        setData(ColumnKey, index);
        // At z 1 the cell lies above the grid band's strip, which is added before it at z 0, so
        // clicks land on the cell.
        setZValue(1);
    }

    // The cell is split from its top into a title row of headerHeight and two rowHeight rows,
    // sample and total. For example, a header of 8 and rows of 6 give the spans 0–8, 8–14 and
    // 14–20.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const DetailGrid &grid = m_layout->grid;
        const GridColumn &column = grid.columns[m_index];
        const QRectF r = rect();
        const QRectF title(r.x(), r.y(), r.width(), grid.headerHeight);
        const QRectF sample(r.x(), title.bottom(), r.width(), grid.rowHeight);
        const QRectF total(r.x(), sample.bottom(), r.width(), grid.rowHeight);
        painter->fillRect(title, grid.preprinted ? PreprintedFill : GridFill);
        painter->setPen(ItemPen(0.1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->drawLine(title.bottomLeft(), title.bottomRight());
        painter->drawLine(sample.bottomLeft(), sample.bottomRight());
        DrawSheetText(*painter, title, column.title, grid.headerFont, Qt::AlignHCenter);
        DrawSheetText(*painter, sample, QLatin1Char('[') + column.field + QLatin1Char(']'), grid.font, column.align);
        // In the total row, a summed column shows Σ and its field; otherwise only the first column
        // carries the grid's total caption.
        if (column.sum)
            DrawSheetText(*painter, total, QStringLiteral("Σ ") + column.field, grid.font, column.align);
        else if (m_index == 0)
            DrawSheetText(*painter, total, grid.totalText, grid.font, Qt::AlignHCenter);
        // The selection outline is drawn last so that it covers the grid lines beneath it.
        if (isSelected()) {
            painter->setPen(SelectionPen());
            painter->drawRect(r);
        }
    }

private:
    const ReportTemplate *m_layout;
    int m_index;
};

} // namespace

DesignerScene::DesignerScene(QObject *parent) : QGraphicsScene(parent)
{
    setBackgroundBrush(QColor(200, 204, 210));
}

// The scene keeps this pointer, not a copy: the template must outlive the scene's items, and a
// change to it is shown only after sync or another setTemplate.
void DesignerScene::setTemplate(const ReportTemplate *layout)
{
    m_layout = layout;
    rebuild();
}

// Compares the current counts with those that rebuild recorded. A band with no recorded entry
// reads as -1, so it always differs, and a null template never counts as the same shape.
bool DesignerScene::sameShape() const
{
    if (!m_layout || m_layout->grid.columns.size() != m_columnCount)
        return false;
    for (const BandKind band : AllBands) {
        if (TemplateBand(*m_layout, band).items.size() != m_bandSizes.value(int(band), -1))
            return false;
    }
    return true;
}

void DesignerScene::sync()
{
    if (!sameShape()) {
        rebuild();
        return;
    }
    // Only boxes and texts changed: the items stay, so a drag that is just
    // ending keeps its item.
    const DesignSheet sheet(*m_layout);
    // Each item is handed its band's current top again, because a height change in a band above
    // moves the bands below.
    for (DesignItem *item : std::as_const(m_items))
        item->refresh(sheet.bandTop(item->ref().band));
    update();
}

// The selection is read before clear() deletes every item and is restored at the end, so a rebuild
// after undo or an added item keeps the user's place if that item still exists.
void DesignerScene::rebuild()
{
    const std::optional<ItemRef> item = selectedItem();
    const int column = selectedColumn();
    clear();
    // Every item has just been deleted, so the pointer list and the recorded counts are emptied
    // with them.
    m_items.clear();
    m_bandSizes.clear();
    m_columnCount = 0;
    if (!m_layout) {
        setSceneRect(QRectF());
        return;
    }
    const DesignSheet sheet(*m_layout);
    const QPen edge(BandEdgeColor, 0, Qt::DashLine);

    // Draws a band only if it has height: a white strip as wide as the sheet, a dashed line at its
    // bottom that runs into the gutter, and the band's name at the gutter's left.
    auto addBand = [&](const QString &name, double top, double height) {
        if (height <= 0)
            return; // a band the template leaves out
        addRect(QRectF(0, top, sheet.width, height), QPen(Qt::NoPen), SheetColor);
        addLine(-Gutter, top + height, sheet.width, top + height, edge);
        QGraphicsSimpleTextItem *caption = addSimpleText(name);
        caption->setBrush(BandEdgeColor);
        // Band names are set in screen points: one millimetre of the sheet
        // is about four of them.
        caption->setScale(0.25);
        caption->setPos(-Gutter + 1, top + 0.5);
    };
    for (const BandKind band : AllBands) {
        const ReportBand &shown = TemplateBand(*m_layout, band);
        addBand(bandName(band), sheet.bandTop(band), shown.height);
        // The count is recorded even for a band of zero height, so sameShape checks every band.
        m_bandSizes.append(int(shown.items.size()));
        for (int i = 0; i < shown.items.size(); ++i) {
            auto *designItem = new DesignItem(m_layout, {band, i}, sheet.bandTop(band));
            connect(designItem, &DesignItem::boxEdited, this, &DesignerScene::itemBoxEdited);
            addItem(designItem);
            m_items.append(designItem);
        }
    }
    // The detail grid follows the bands as one more strip. Its cells sit side by side from the
    // left edge, each as wide as its column; widths of 30 and 50 put cells at 0 and 30.
    addBand(QStringLiteral("明细表"), sheet.gridTop, sheet.gridHeight);
    double left = 0;
    const QList<GridColumn> &columns = m_layout->grid.columns;
    for (int c = 0; c < columns.size(); ++c) {
        addItem(new ColumnCell(m_layout, c, QRectF(left, sheet.gridTop, columns[c].width, sheet.gridHeight)));
        left += columns[c].width;
    }
    m_columnCount = int(columns.size());
    addLine(sheet.width, 0, sheet.width, sheet.height, QPen(BandEdgeColor, 0));
    // The scene rect adds the gutter and a 4 mm margin. A 210 by 297 sheet gives x from -26 to 214
    // and y from -4 to 301.
    setSceneRect(sheetRect().adjusted(-Gutter - 4, -4, 4, 4));
    restoreSelection(item, column);
}

void DesignerScene::restoreSelection(std::optional<ItemRef> item, int column)
{
    // An item takes priority over a column. A reference that no longer exists selects nothing,
    // because selectItem clears first, and the column is not tried.
    if (item)
        selectItem(*item);
    else if (column >= 0)
        selectColumn(column);
}

QRectF DesignerScene::sheetRect() const
{
    if (!m_layout)
        return {};
    const DesignSheet sheet(*m_layout);
    return QRectF(0, 0, sheet.width, sheet.height);
}

std::optional<ItemRef> DesignerScene::selectedItem() const
{
    // Returns the first DesignItem in the order selectedItems gives; column cells are passed over.
    for (QGraphicsItem *item : selectedItems()) {
        if (auto *designItem = dynamic_cast<DesignItem *>(item))
            return designItem->ref();
    }
    return std::nullopt;
}

int DesignerScene::selectedColumn() const
{
    for (QGraphicsItem *item : selectedItems()) {
        if (item->data(ColumnKey).isValid())
            return item->data(ColumnKey).toInt();
    }
    // -1 means that no selected item carries a column index.
    return -1;
}

DesignItem *DesignerScene::itemFor(const ItemRef &ref) const
{
    // This is a linear search of m_items, and it returns null for a reference that has no item,
    // such as one just removed.
    for (DesignItem *item : m_items) {
        if (item->ref() == ref)
            return item;
    }
    return nullptr;
}

void DesignerScene::selectItem(const ItemRef &ref)
{
    clearSelection();
    if (DesignItem *item = itemFor(ref)) {
        item->setSelected(true);
        setFocusItem(item);
    }
}

void DesignerScene::selectColumn(int index)
{
    clearSelection();
    // Scans every scene item, because column cells are not kept in a list; an index with no cell
    // leaves the selection empty.
    for (QGraphicsItem *item : items()) {
        if (item->data(ColumnKey).isValid() && item->data(ColumnKey).toInt() == index) {
            item->setSelected(true);
            setFocusItem(item);
        }
    }
}

// An arrow key moves the selected item by 0.5 mm; with Shift it resizes the item, never below
// zero. Shift+Left on a box 10 mm wide gives 9.5, and on one 0.3 mm wide gives 0. The new box is
// only proposed through itemBoxEdited, and the item moves once the template is changed and synced.
// Other keys, and arrows with no item selected, go to QGraphicsScene.
void DesignerScene::keyPressEvent(QKeyEvent *event)
{
    const std::optional<ItemRef> ref = selectedItem();
    DesignItem *item = ref ? itemFor(*ref) : nullptr;
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-KeyStep, 0};
        break;
    case Qt::Key_Right:
        step = {KeyStep, 0};
        break;
    case Qt::Key_Up:
        step = {0, -KeyStep};
        break;
    case Qt::Key_Down:
        step = {0, KeyStep};
        break;
    default:
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    if (!item) {
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    QRectF box = item->bandBox();
    if (event->modifiers() & Qt::ShiftModifier)
        box.setSize(QSizeF(std::max(box.width() + step.x(), 0.0), std::max(box.height() + step.y(), 0.0)));
    else
        box.translate(step);
    emit itemBoxEdited(*ref, box);
    event->accept();
}
