/*
 * Builds and keeps the design sheet for one report template: a DesignItem for every item of every
 * band, and a layer of plain graphics items in m_sheet for the paper, band lines and captions, the
 * printable frame, the grid's column cells and the overflow mark. The scene only reads the
 * template through m_layout. Edits leave as itemBoxEdited and come back through sync(). When band
 * item counts and the column count are unchanged, sync() keeps the DesignItems, redraws only the
 * m_sheet layer and moves the items to their band tops; otherwise it rebuilds everything. The
 * selection, held as an item reference or a column index, is restored after either path.
 */
#include "ui/reports/designer/DesignerScene.h"

#include "ui/reports/designer/DesignItem.h"
#include "ui/reports/designer/DesignerPainting.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

using namespace reports;

namespace {

constexpr double Gutter = 22;   // mm left of the paper for the band names
constexpr double KeyStep = 0.5; // mm an arrow key moves or sizes by
// Only ColumnCell sets this data slot, so selectedColumn and columnCell tell cells apart from
// every other scene item by it.
constexpr int ColumnKey = 0;    // data slot of a column cell: its index
const QColor SheetColor = Qt::white;
const QColor PaperEdgeColor(90, 90, 90);
const QColor BandEdgeColor(120, 150, 190);
const QColor GridFill(236, 240, 246);
const QColor OverflowColor(220, 30, 30);

// ReportHeader, and any value the switch does not list, fall through to the last return.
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
    // The rect spans the whole grid height; paint splits it into the title row, the sample row and
    // the total row.
    ColumnCell(const ReportTemplate *layout, int index, const QRectF &rect)
        : QGraphicsRectItem(rect), m_layout(layout), m_index(index)
    {
        setFlags(ItemIsSelectable | ItemIsFocusable);
        setData(ColumnKey, index);
        setZValue(1);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const DetailGrid &grid = m_layout->grid;
        // m_index must stay within the columns; drawSheet drops and remakes every cell on each
        // sync, so the indexes follow the current column count.
        const GridColumn &column = grid.columns[m_index];
        const QRectF r = rect();
        const QRectF title(r.x(), r.y(), r.width(), grid.headerHeight);
        const QRectF sample(r.x(), title.bottom(), r.width(), grid.rowHeight);
        const QRectF total(r.x(), sample.bottom(), r.width(), grid.rowHeight);
        // The title fill is chosen in this order: preprinted fill first, then the template's own
        // header fill if it is valid, then the default grid fill.
        painter->fillRect(title,
                          grid.preprinted                 ? PreprintedFill
                              : grid.headerFill.isValid() ? grid.headerFill
                                                          : GridFill);
        painter->setPen(ItemPen(0.1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->drawLine(title.bottomLeft(), title.bottomRight());
        painter->drawLine(sample.bottomLeft(), sample.bottomRight());
        DrawSheetText(*painter, title, column.title, grid.headerFont, Qt::AlignHCenter);
        DrawSheetText(*painter, sample, QLatin1Char('[') + column.field + QLatin1Char(']'), grid.font, column.align);
        FontSpec totalFont = grid.font; // the total row prints in bold
        totalFont.bold = true;
        // Summed columns show their field in the total row; otherwise only the first column
        // carries the grid's total text.
        if (column.sum)
            DrawSheetText(*painter, total, QStringLiteral("Σ ") + column.field, totalFont, column.align);
        else if (m_index == 0)
            DrawSheetText(*painter, total, grid.totalText, totalFont, Qt::AlignHCenter);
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

void DesignerScene::setTemplate(const ReportTemplate *layout)
{
    m_layout = layout;
    rebuild();
}

bool DesignerScene::sameShape() const
{
    // Compares counts only. A list that was never filled yields -1 for every band, so even an
    // empty band counts as changed, and so does a missing template, which makes sync() rebuild.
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
    // The items stay, so a drag that is just ending keeps its item; the
    // paper, the bands and the grid follow the template at once.
    // The selected column's cell is drawn anew too: it is the same
    // selection, so nobody hears of its going and coming back.
    const int column = selectedColumn();
    {
        const QSignalBlocker quiet(this);
        drawSheet();
        if (column >= 0)
            selectColumn(column);
    }
    // Set outside the blocker so that sceneRectChanged reaches the views and the designer's
    // fit-width zoom.
    setSceneRect(m_sheetArea);
    const DesignSheet sheet(*m_layout);
    // A change in a band's height moves every band below it, so each item takes its band top
    // afresh.
    for (DesignItem *designItem : std::as_const(m_items))
        designItem->refresh(sheet.bandTop(designItem->ref().band));
    update();
}

void DesignerScene::rebuild()
{
    // Read before clear() deletes the items that carry the selection.
    const std::optional<ItemRef> item = selectedItem();
    const int column = selectedColumn();
    clear();
    // clear() has already deleted these items, so the lists would hold only dangling pointers.
    m_items.clear();
    m_sheet.clear();
    m_bandSizes.clear();
    m_columnCount = 0;
    if (!m_layout) {
        setSceneRect(QRectF());
        return;
    }
    const DesignSheet sheet(*m_layout);
    for (const BandKind band : AllBands) {
        const ReportBand &shown = TemplateBand(*m_layout, band);
        m_bandSizes.append(int(shown.items.size()));
        for (int i = 0; i < shown.items.size(); ++i) {
            // An ItemRef is a band plus an index within that band's items.
            auto *designItem = new DesignItem(m_layout, {band, i}, sheet.bandTop(band));
            connect(designItem, &DesignItem::boxEdited, this, &DesignerScene::itemBoxEdited);
            addItem(designItem);
            m_items.append(designItem);
        }
    }
    m_columnCount = int(m_layout->grid.columns.size());
    drawSheet();
    setSceneRect(m_sheetArea);
    // When the item or column is gone, itemFor or columnCell returns null and nothing is selected.
    restoreSelection(item, column);
}

void DesignerScene::drawSheet()
{
    // Deleting a graphics item also takes it out of the scene.
    qDeleteAll(m_sheet);
    m_sheet.clear();
    const DesignSheet sheet(*m_layout);
    const PageSetup &page = m_layout->page;
    auto keep = [this](QGraphicsItem *item) {
        m_sheet.append(item);
        return item;
    };

    // The paper, as tall as the page or the bands if they need more.
    const double paperHeight = std::max(page.size.height(), sheet.height + page.margins.top() + page.margins.bottom());
    // The scene origin is the top left of the printable area, so the paper starts at minus the
    // margins.
    const QRectF paper(-page.margins.left(), -page.margins.top(), page.size.width(), paperHeight);
    keep(addRect(paper, QPen(PaperEdgeColor, 0), SheetColor))->setZValue(-2);
    const QPen edge(BandEdgeColor, 0, Qt::DashLine);
    auto addBand = [&](const QString &name, double top, double height) {
        if (height <= 0)
            return; // a band the template leaves out
        // The dashed line marks the band's bottom edge and runs from the gutter to the printable
        // width.
        keep(addLine(-page.margins.left() - Gutter, top + height, sheet.width, top + height, edge));
        QGraphicsSimpleTextItem *caption = addSimpleText(name);
        keep(caption);
        caption->setBrush(BandEdgeColor);
        // Band names are set in screen points: one millimetre of the sheet
        // is about four of them.
        caption->setScale(0.25);
        caption->setPos(-page.margins.left() - Gutter + 1, top + 0.5);
    };
    for (const BandKind band : AllBands)
        addBand(bandName(band), sheet.bandTop(band), TemplateBand(*m_layout, band).height);
    addBand(QStringLiteral("明细表"), sheet.gridTop, sheet.gridHeight);
    // The printable area's edges.
    keep(addRect(QRectF(0, 0, sheet.width, sheet.height), QPen(BandEdgeColor, 0, Qt::DotLine)))->setZValue(-1);

    double left = 0;
    const QList<GridColumn> &columns = m_layout->grid.columns;
    for (int c = 0; c < columns.size(); ++c) {
        // keep() only records the cell; unlike addRect, a new ColumnCell is not in the scene until
        // addItem puts it there.
        keep(new ColumnCell(m_layout, c, QRectF(left, sheet.gridTop, columns[c].width, sheet.gridHeight)));
        addItem(m_sheet.last());
        left += columns[c].width;
    }
    // The red mark starts at the printable edge and is as wide as the overflow; Z value 2 puts it
    // above the items.
    if (const double over = gridOverflow(); over > 0) {
        QGraphicsRectItem *mark = addRect(QRectF(sheet.width, sheet.gridTop, over, sheet.gridHeight),
                                          QPen(OverflowColor, 0.4),
                                          QColor(OverflowColor.red(), OverflowColor.green(), OverflowColor.blue(), 90));
        mark->setZValue(2);
        keep(mark);
        keep(addLine(sheet.width, sheet.gridTop - 2, sheet.width, sheet.gridTop + sheet.gridHeight + 2,
                     QPen(OverflowColor, 0.6)))
            ->setZValue(2);
    }
    // Set once the drawing is done: the views hear of it then.
    const double right = std::max(page.size.width() - page.margins.left(), left);
    // The view area is the gutter, the paper and any grid overflow, with a 4 mm border; right is
    // the larger of the paper's width from the printable origin and the grid's width.
    m_sheetArea = QRectF(-page.margins.left() - Gutter - 4, -page.margins.top() - 4,
                         right + page.margins.left() + Gutter + 8, paperHeight + 8);
}

double DesignerScene::gridOverflow() const
{
    if (!m_layout)
        return 0;
    double width = 0;
    for (const GridColumn &column : m_layout->grid.columns)
        width += column.width;
    // Columns of 100 and 120 mm on a printable width of 190 give 30; a grid that fits gives 0.
    return std::max(0.0, width - DesignSheet(*m_layout).width);
}

void DesignerScene::restoreSelection(std::optional<ItemRef> item, int column)
{
    // The item is tried first; the other branch only runs when no item was selected.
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
    return -1;
}

DesignItem *DesignerScene::itemFor(const ItemRef &ref) const
{
    for (DesignItem *item : m_items) {
        if (item->ref() == ref)
            return item;
    }
    return nullptr;
}

QGraphicsRectItem *DesignerScene::columnCell(int index) const
{
    for (QGraphicsItem *item : m_sheet) {
        if (item->data(ColumnKey).isValid() && item->data(ColumnKey).toInt() == index)
            return static_cast<QGraphicsRectItem *>(item);
    }
    return nullptr;
}

void DesignerScene::selectItem(const ItemRef &ref)
{
    // Clearing first keeps a single selection. The focus goes with it, so key presses reach the
    // selected item.
    clearSelection();
    if (DesignItem *item = itemFor(ref)) {
        item->setSelected(true);
        setFocusItem(item);
    }
}

void DesignerScene::selectColumn(int index)
{
    clearSelection();
    if (QGraphicsRectItem *cell = columnCell(index)) {
        cell->setSelected(true);
        setFocusItem(cell);
    }
}

void DesignerScene::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys on a selected DesignItem only propose a new box. The template edit comes back
    // through sync(), so nothing moves here. Other keys, and arrows while a column is selected, go
    // to the base scene.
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
