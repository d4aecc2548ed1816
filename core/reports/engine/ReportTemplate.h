#pragma once
// A report's layout as its template file holds it: the page, five bands of
// items and the detail grid. Every length is in millimetres; positions of
// items are relative to the left margin and the top of their band.
//
// The file is JSON:
//   { "page": {"width": 210, "height": 297,
//              "margins": {"left": 15, "top": 12, "right": 15, "bottom": 12}},
//     "reportHeader": BAND, "pageHeader": BAND, "detailGrid": GRID,
//     "summary": BAND, "pageFooter": BAND }
//   BAND: {"height": 20, "items": [ITEM, ...]}
//   ITEM: {"type": "label"|"memo"|"line"|"rect", "name": "单位",
//          "x": 0, "y": 0, "width": 180, "height": 10, "text": "...",
//          "font": {"size": 9, "bold": false}, "align": "left"|"center"|"right",
//          "lineWidth": 0.3, "preprinted": false, "under": "单位"}
//   GRID: {"headerHeight": 8, "rowHeight": 6, "font": {...}, "headerFont": {...},
//          "headerFill": "#eeeeee", "total": "合计", "preprinted": false,
//          "columns": [{"title": "进价", "field": "进价", "width": 20,
//                       "align": "right", "format": "0.00", "sum": false}, ...]}
// A column's field may be a product of fields ("进价*库存量"). Texts of
// labels and memo boxes may hold {page}, {pages}, {date}, {count} and
// {sum:<field of a summed column>}, or {sum:<field>:<format>} for the sum in
// another format than its column's (see CellFormat.h; "大写" writes an
// amount in capital figures). An item marked preprinted is on the
// paper already and is left out when printing onto such paper; on the grid
// the mark covers its title row, its ruling and the caption of its total
// row. A line "under" a text item of its band runs across that item's
// text as painted rather than its own width; its own height is kept.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace reports {

struct FontSpec {
    double size = 9; // points
    bool bold = false;
};

enum class ItemKind { Label, Memo, Line, Rect };

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF box; // a line runs from the top left to the bottom right corner
    QString text;
    bool literalText = false; // set by the program: shown as it is, no fields
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    double lineWidth = 0.3;
    bool preprinted = false;
    QString under; // of a line: the name of the text item it underlines
};

struct ReportBand {
    double height = 0;
    QList<ReportItem> items;
};

struct GridColumn {
    QString title;
    QString field;
    double width = 20;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    bool sum = false;
};

struct DetailGrid {
    double headerHeight = 8;
    double rowHeight = 6;
    FontSpec font;
    FontSpec headerFont{9, true};
    QColor headerFill;       // invalid: no fill
    QString totalText;       // empty: no total row
    bool preprinted = false; // title row, ruling and total caption
    QList<GridColumn> columns;
};

struct PageSetup {
    QSizeF size{210, 297};
    QMarginsF margins{15, 12, 15, 12};
};

struct ReportTemplate {
    PageSetup page;
    ReportBand reportHeader; // first page only
    ReportBand pageHeader;   // every page
    DetailGrid grid;
    ReportBand summary;    // after the last row
    ReportBand pageFooter; // bottom of every page
};

// What a template may hold. Beyond these a report takes minutes and
// gigabytes to lay out and paint, and no shop's paper needs more.
namespace limits {
inline constexpr double MinPageSide = 20;   // mm
inline constexpr double MaxPageSide = 2000; // mm
inline constexpr double MaxLength = 2000;   // mm: margins, bands, items, columns, rows
inline constexpr double MinRowHeight = 1;   // mm
inline constexpr double MinColumnWidth = 3; // mm: room for a cell's text inside its padding
inline constexpr double MinFontSize = 2;    // points
inline constexpr double MaxFontSize = 200;  // points
inline constexpr double MaxLineWidth = 5;   // mm
inline constexpr int MaxColumns = 200;
// Cells of a page full of rows of the grid's row height: each is set and
// painted whenever the page shows, which must stay well under a second.
inline constexpr int MaxCellsPerPage = 20000;
inline constexpr int MaxItemsPerBand = 500;
inline constexpr int MaxDecimals = 10;            // of a number format
inline constexpr int MaxFormatLength = 40;        // characters of a column format
inline constexpr int MaxTextLength = 2000;        // characters of a text, a title, a field
inline constexpr qsizetype MaxFileSize = 1 << 20; // bytes of a template file
} // namespace limits

// Why the template is beyond what a report may hold, in words for its user;
// empty when it is not. Beyond the limits below, the bands a page always
// carries must fit on it: the report header with the page header and
// footer, and the grid's title row with a row (and with the total row and
// the summary).
QString TemplateProblem(const ReportTemplate &layout);

// Why a template file of that many bytes is refused; empty when it is not.
QString TemplateSizeProblem(qint64 bytes);

// Nothing when the text is no template or one beyond the limits; `error`
// then says why, in words for the user (where in the file a fault of its
// JSON lies).
std::optional<ReportTemplate> ParseReportTemplate(const QByteArray &json, QString *error = nullptr);

} // namespace reports
