/*
 * Edits a template in place for the designer and works out where its parts sit on the design
 * sheet. Bands are reached by BandKind through TemplateBand, and items by an ItemRef of band and
 * index, so removing an item shifts every later index in that band. FitInBand keeps boxes inside
 * their band, and both SetItemBox and AddItem go through it. Column edits check their indices and
 * leave the grid untouched when one is out of range.
 */
#include "core/reports/engine/TemplateEdits.h"

#include <algorithm>

namespace reports {

namespace {

// These are the default sizes, in millimetres, for new items: a line gets only the width, and a
// frame gets the taller height.
constexpr double NewLabelWidth = 40;
constexpr double NewLabelHeight = 6;
constexpr double NewFrameHeight = 10;
const QString NewLabelText = QStringLiteral("文字");
const QString NewColumnTitle = QStringLiteral("新列");

} // namespace

ReportBand &TemplateBand(ReportTemplate &layout, BandKind band)
{
    // This reuses the const lookup. The band returned lies in the caller's non-const layout, so
    // casting away const only restores its type.
    return const_cast<ReportBand &>(TemplateBand(std::as_const(layout), band));
}

const ReportBand &TemplateBand(const ReportTemplate &layout, BandKind band)
{
    switch (band) {
    case BandKind::PageHeader:
        return layout.pageHeader;
    case BandKind::Summary:
        return layout.summary;
    case BandKind::PageFooter:
        return layout.pageFooter;
    case BandKind::ReportHeader:
        break;
    }
    // ReportHeader, and any value outside the enum, lands here.
    return layout.reportHeader;
}

// Written out rather than cast from the const one: the item list is shared
// between copies of a template until written, and only a non-const access
// makes this copy its own.
ReportItem *FindItem(ReportTemplate &layout, const ItemRef &ref)
{
    ReportBand &band = TemplateBand(layout, ref.band);
    // An index outside the band gives null. A returned pointer stays valid only until that band's
    // item list next changes.
    if (ref.index < 0 || ref.index >= band.items.size())
        return nullptr;
    return &band.items[ref.index];
}

const ReportItem *FindItem(const ReportTemplate &layout, const ItemRef &ref)
{
    const ReportBand &band = TemplateBand(layout, ref.band);
    if (ref.index < 0 || ref.index >= band.items.size())
        return nullptr;
    return &band.items[ref.index];
}

DesignSheet::DesignSheet(const ReportTemplate &layout)
{
    // Bands stack downward in print order, with the grid between the page header and the summary.
    // For example, a 210 mm page with 10 mm margins, header bands of 20 and 15, grid rows of 8 and
    // 6, a summary of 10 and a footer of 10 gives width 190, gridTop 35, gridHeight 20, the
    // summary at 55, the footer at 65 and height 75.
    width = layout.page.size.width() - layout.page.margins.left() - layout.page.margins.right();
    double top = 0;
    m_tops[int(BandKind::ReportHeader)] = top;
    top += layout.reportHeader.height;
    m_tops[int(BandKind::PageHeader)] = top;
    top += layout.pageHeader.height;
    gridTop = top;
    gridHeight = layout.grid.headerHeight + layout.grid.rowHeight * 2;
    top += gridHeight;
    m_tops[int(BandKind::Summary)] = top;
    top += layout.summary.height;
    m_tops[int(BandKind::PageFooter)] = top;
    height = top + layout.pageFooter.height;
}

double DesignSheet::bandTop(BandKind band) const
{
    return m_tops[int(band)];
}

QRectF FitInBand(const ReportTemplate &layout, BandKind band, const QRectF &box)
{
    const double bandWidth = DesignSheet(layout).width;
    const double bandHeight = TemplateBand(layout, band).height;
    // Size is clamped before position, so the origin's range already leaves room for the box. A
    // box 40 wide at x 170 in a 190 mm band keeps its width and moves to x 150.
    const double width = std::clamp(box.width(), 0.0, bandWidth);
    const double height = std::clamp(box.height(), 0.0, bandHeight);
    const double x = std::clamp(box.x(), 0.0, bandWidth - width);
    const double y = std::clamp(box.y(), 0.0, bandHeight - height);
    return {x, y, width, height};
}

bool SetItemBox(ReportTemplate &layout, const ItemRef &ref, const QRectF &box)
{
    ReportItem *item = FindItem(layout, ref);
    if (!item)
        return false;
    const QRectF fitted = FitInBand(layout, ref.band, box);
    // An unchanged result returns false, so the caller can tell that no edit happened.
    if (fitted == item->box)
        return false;
    item->box = fitted;
    return true;
}

ItemRef AddItem(ReportTemplate &layout, BandKind band, ItemKind kind)
{
    ReportItem item;
    item.kind = kind;
    switch (kind) {
    case ItemKind::Line:
        item.box = QRectF(0, 0, NewLabelWidth, 0);
        break;
    case ItemKind::Rect:
        item.box = QRectF(0, 0, NewLabelWidth, NewFrameHeight);
        break;
    case ItemKind::Label:
    case ItemKind::Memo:
        item.box = QRectF(0, 0, NewLabelWidth, NewLabelHeight);
        item.text = NewLabelText;
        break;
    }
    ReportBand &target = TemplateBand(layout, band);
    // The band grows before fitting; otherwise an empty band of height 0 would clamp a new 6 mm
    // label to no height. A line is 0 high and never grows the band.
    target.height = std::max(target.height, item.box.height());
    item.box = FitInBand(layout, band, item.box);
    target.items.append(item);
    return {band, int(target.items.size()) - 1};
}

bool RemoveItem(ReportTemplate &layout, const ItemRef &ref)
{
    if (!FindItem(layout, ref))
        return false;
    // Each item after the removed one moves down one index.
    TemplateBand(layout, ref.band).items.removeAt(ref.index);
    return true;
}

int InsertColumn(ReportTemplate &layout, int index)
{
    QList<GridColumn> &columns = layout.grid.columns;
    // index may equal the column count, which appends; a grid already at MaxColumns refuses.
    if (index < 0 || index > columns.size() || columns.size() >= limits::MaxColumns)
        return -1;
    GridColumn column;
    column.title = NewColumnTitle;
    // The new column has only its title set; its other fields keep GridColumn's defaults.
    columns.insert(index, column);
    return index;
}

bool RemoveColumn(ReportTemplate &layout, int index)
{
    if (index < 0 || index >= layout.grid.columns.size())
        return false;
    layout.grid.columns.removeAt(index);
    return true;
}

bool MoveColumn(ReportTemplate &layout, int index, int to)
{
    QList<GridColumn> &columns = layout.grid.columns;
    if (index < 0 || index >= columns.size() || to < 0 || to >= columns.size() || index == to)
        return false;
    columns.move(index, to);
    return true;
}

} // namespace reports
