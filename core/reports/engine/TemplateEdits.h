#pragma once
// The designer's edits on a template, and where its parts stand on the
// design sheet: the bands one below the other, the detail grid as its title
// row, one sample row and its total row. Lengths in millimetres.

#include "core/reports/engine/ReportTemplate.h"

#include <QList>
#include <QRectF>

namespace reports {

enum class BandKind { ReportHeader, PageHeader, Summary, PageFooter };
inline constexpr BandKind AllBands[] = {BandKind::ReportHeader, BandKind::PageHeader, BandKind::Summary,
                                        BandKind::PageFooter};

ReportBand &TemplateBand(ReportTemplate &layout, BandKind band);
const ReportBand &TemplateBand(const ReportTemplate &layout, BandKind band);

// An item of a band, by its place in the band.
struct ItemRef {
    BandKind band = BandKind::ReportHeader;
    int index = -1;
    bool operator==(const ItemRef &) const = default;
};
ReportItem *FindItem(ReportTemplate &layout, const ItemRef &ref);
const ReportItem *FindItem(const ReportTemplate &layout, const ItemRef &ref);

// Where the bands and the grid stand on the design sheet, from the top of
// the printable area.
struct DesignSheet {
    explicit DesignSheet(const ReportTemplate &layout);
    double width = 0; // between the left and right margins
    double bandTop(BandKind band) const;
    double gridTop = 0;
    double gridHeight = 0; // title row, sample row, total row
    double height = 0;

private:
    double m_tops[4] = {};
};

// The box kept inside its band: no wider or taller than the band, not
// beyond its edges. A line may have no height or no width.
QRectF FitInBand(const ReportTemplate &layout, BandKind band, const QRectF &box);

// Moves and sizes an item, kept inside its band. False when nothing changed.
bool SetItemBox(ReportTemplate &layout, const ItemRef &ref, const QRectF &box);

// A new item of the kind at the top left of the band (label and frame, a
// line across), and its place. A band lower than the item (one the
// template leaves out) grows to take it.
ItemRef AddItem(ReportTemplate &layout, BandKind band, ItemKind kind);
bool RemoveItem(ReportTemplate &layout, const ItemRef &ref);

// A new column at `index` (after the last one for the column count), and
// its index; -1 when the grid has as many columns as it may.
int InsertColumn(ReportTemplate &layout, int index);
bool RemoveColumn(ReportTemplate &layout, int index);
// Moves a column to `to`, the others closing up. False when either is no
// column or they are the same.
bool MoveColumn(ReportTemplate &layout, int index, int to);

} // namespace reports
