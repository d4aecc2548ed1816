/*
 * Reads a JSON template into a ReportTemplate: the page, then the report header, page header,
 * detail grid, summary and page footer under their root keys. A missing key or section keeps the
 * default the struct declares. An invalid value throws ParseError from the helper that meets it,
 * and ParseReportTemplate catches it, hands its message through error and returns no template.
 */
#include "reports/engine/ReportTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {

namespace {

// Carries a message from any helper to ParseReportTemplate, the only place that catches it.
struct ParseError {
    QString message;
};

Qt::Alignment parseAlign(const QJsonValue &value)
{
    // A missing or non-string align reads as "left"; any string other than the three throws.
    const QString text = value.toString(QStringLiteral("left"));
    if (text == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("right"))
        return Qt::AlignRight;
    if (text == QLatin1String("left"))
        return Qt::AlignLeft;
    throw ParseError{QStringLiteral("unknown alignment \"%1\"").arg(text)};
}

FontSpec parseFont(const QJsonValue &value, FontSpec font)
{
    // A missing font reads as an empty object, so the passed-in font comes back unchanged; each
    // key present overrides one field.
    const QJsonObject object = value.toObject();
    font.size = object.value(QStringLiteral("size")).toDouble(font.size);
    font.bold = object.value(QStringLiteral("bold")).toBool(font.bold);
    // Checked after merging, so {"size": 0} and a negative size both throw.
    if (font.size <= 0)
        throw ParseError{QStringLiteral("font size must be positive")};
    return font;
}

ItemKind parseKind(const QString &type)
{
    if (type == QLatin1String("label"))
        return ItemKind::Label;
    if (type == QLatin1String("memo"))
        return ItemKind::Memo;
    if (type == QLatin1String("line"))
        return ItemKind::Line;
    if (type == QLatin1String("rect"))
        return ItemKind::Rect;
    throw ParseError{QStringLiteral("unknown item type \"%1\"").arg(type)};
}

ReportItem parseItem(const QJsonObject &object)
{
    ReportItem item;
    // An item without a type reads as empty text and throws, so every item must name its kind.
    item.kind = parseKind(object.value(QStringLiteral("type")).toString());
    item.name = object.value(QStringLiteral("name")).toString();
    // Missing coordinates and sizes read as 0.
    item.box = QRectF(object.value(QStringLiteral("x")).toDouble(), object.value(QStringLiteral("y")).toDouble(),
                      object.value(QStringLiteral("width")).toDouble(),
                      object.value(QStringLiteral("height")).toDouble());
    item.text = object.value(QStringLiteral("text")).toString();
    item.font = parseFont(object.value(QStringLiteral("font")), item.font);
    item.align = parseAlign(object.value(QStringLiteral("align")));
    // lineWidth, like the font, keeps the item's default when absent.
    item.lineWidth = object.value(QStringLiteral("lineWidth")).toDouble(item.lineWidth);
    item.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    return item;
}

ReportBand parseBand(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    ReportBand band;
    // A missing band is 0 high with no items.
    band.height = object.value(QStringLiteral("height")).toDouble(0);
    if (band.height < 0)
        throw ParseError{QStringLiteral("band height must not be negative")};
    for (const QJsonValue &item : object.value(QStringLiteral("items")).toArray())
        band.items.append(parseItem(item.toObject()));
    return band;
}

DetailGrid parseGrid(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    DetailGrid grid;
    grid.headerHeight = object.value(QStringLiteral("headerHeight")).toDouble(grid.headerHeight);
    grid.rowHeight = object.value(QStringLiteral("rowHeight")).toDouble(grid.rowHeight);
    // Both heights are checked before fonts and columns are read; a negative header height throws
    // with this same message.
    if (grid.rowHeight <= 0 || grid.headerHeight < 0)
        throw ParseError{QStringLiteral("grid row height must be positive")};
    grid.font = parseFont(object.value(QStringLiteral("font")), grid.font);
    grid.headerFont = parseFont(object.value(QStringLiteral("headerFont")), grid.headerFont);
    // Without the key the grid keeps its default fill.
    if (object.contains(QStringLiteral("headerFill")))
        grid.headerFill = QColor(object.value(QStringLiteral("headerFill")).toString());
    grid.totalText = object.value(QStringLiteral("total")).toString();
    grid.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    for (const QJsonValue &entry : object.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject c = entry.toObject();
        GridColumn column;
        column.title = c.value(QStringLiteral("title")).toString();
        column.field = c.value(QStringLiteral("field")).toString();
        // Columns keep array order; a bad alignment throws before the width check.
        column.width = c.value(QStringLiteral("width")).toDouble(column.width);
        column.align = parseAlign(c.value(QStringLiteral("align")));
        column.format = c.value(QStringLiteral("format")).toString();
        column.sum = c.value(QStringLiteral("sum")).toBool(false);
        if (column.width <= 0)
            throw ParseError{QStringLiteral("column width must be positive")};
        grid.columns.append(column);
    }
    return grid;
}

PageSetup parsePage(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    PageSetup page;
    // Size and margins fall back key by key to the PageSetup defaults.
    page.size = QSizeF(object.value(QStringLiteral("width")).toDouble(page.size.width()),
                       object.value(QStringLiteral("height")).toDouble(page.size.height()));
    const QJsonObject m = object.value(QStringLiteral("margins")).toObject();
    page.margins = QMarginsF(m.value(QStringLiteral("left")).toDouble(page.margins.left()),
                             m.value(QStringLiteral("top")).toDouble(page.margins.top()),
                             m.value(QStringLiteral("right")).toDouble(page.margins.right()),
                             m.value(QStringLiteral("bottom")).toDouble(page.margins.bottom()));
    // A width of 210 with left and right margins of 105 throws, as 210 is not greater than 210.
    if (page.size.width() <= page.margins.left() + page.margins.right()
        || page.size.height() <= page.margins.top() + page.margins.bottom())
        throw ParseError{QStringLiteral("the margins leave no room on the page")};
    return page;
}

} // namespace

std::optional<ReportTemplate> ParseReportTemplate(const QByteArray &json, QString *error)
{
    QJsonParseError jsonError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &jsonError);
    // Valid JSON that is not an object, such as an array, reports "not a JSON object"; broken JSON
    // reports the parser's message.
    if (!document.isObject()) {
        // error may be null when the caller needs no message.
        if (error)
            *error = jsonError.error != QJsonParseError::NoError ? jsonError.errorString()
                                                                 : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    try {
        ReportTemplate layout;
        // Sections are parsed in this order, so the first invalid one decides the message.
        layout.page = parsePage(root.value(QStringLiteral("page")));
        layout.reportHeader = parseBand(root.value(QStringLiteral("reportHeader")));
        layout.pageHeader = parseBand(root.value(QStringLiteral("pageHeader")));
        layout.grid = parseGrid(root.value(QStringLiteral("detailGrid")));
        layout.summary = parseBand(root.value(QStringLiteral("summary")));
        layout.pageFooter = parseBand(root.value(QStringLiteral("pageFooter")));
        return layout;
    } catch (const ParseError &e) {
        if (error)
            *error = e.message;
        return std::nullopt;
    }
}

} // namespace reports
