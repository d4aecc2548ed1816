#include "core/reports/engine/ReportTemplate.h"

#include "core/reports/engine/CellFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {

namespace {

struct ParseError {
    QString message;
};

Qt::Alignment parseAlign(const QJsonValue &value)
{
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
    const QJsonObject object = value.toObject();
    font.size = object.value(QStringLiteral("size")).toDouble(font.size);
    font.bold = object.value(QStringLiteral("bold")).toBool(font.bold);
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
    item.kind = parseKind(object.value(QStringLiteral("type")).toString());
    item.name = object.value(QStringLiteral("name")).toString();
    item.box = QRectF(object.value(QStringLiteral("x")).toDouble(), object.value(QStringLiteral("y")).toDouble(),
                      object.value(QStringLiteral("width")).toDouble(),
                      object.value(QStringLiteral("height")).toDouble());
    item.text = object.value(QStringLiteral("text")).toString();
    item.font = parseFont(object.value(QStringLiteral("font")), item.font);
    item.align = parseAlign(object.value(QStringLiteral("align")));
    item.lineWidth = object.value(QStringLiteral("lineWidth")).toDouble(item.lineWidth);
    item.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    item.under = object.value(QStringLiteral("under")).toString();
    return item;
}

ReportBand parseBand(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    ReportBand band;
    band.height = object.value(QStringLiteral("height")).toDouble(0);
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
    grid.font = parseFont(object.value(QStringLiteral("font")), grid.font);
    grid.headerFont = parseFont(object.value(QStringLiteral("headerFont")), grid.headerFont);
    if (object.contains(QStringLiteral("headerFill")))
        grid.headerFill = QColor(object.value(QStringLiteral("headerFill")).toString());
    grid.totalText = object.value(QStringLiteral("total")).toString();
    grid.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    for (const QJsonValue &entry : object.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject c = entry.toObject();
        GridColumn column;
        column.title = c.value(QStringLiteral("title")).toString();
        column.field = c.value(QStringLiteral("field")).toString();
        column.width = c.value(QStringLiteral("width")).toDouble(column.width);
        column.align = parseAlign(c.value(QStringLiteral("align")));
        column.format = c.value(QStringLiteral("format")).toString();
        column.sum = c.value(QStringLiteral("sum")).toBool(false);
        grid.columns.append(column);
    }
    return grid;
}

PageSetup parsePage(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    PageSetup page;
    page.size = QSizeF(object.value(QStringLiteral("width")).toDouble(page.size.width()),
                       object.value(QStringLiteral("height")).toDouble(page.size.height()));
    const QJsonObject m = object.value(QStringLiteral("margins")).toObject();
    page.margins = QMarginsF(m.value(QStringLiteral("left")).toDouble(page.margins.left()),
                             m.value(QStringLiteral("top")).toDouble(page.margins.top()),
                             m.value(QStringLiteral("right")).toDouble(page.margins.right()),
                             m.value(QStringLiteral("bottom")).toDouble(page.margins.bottom()));
    return page;
}

// Within [low, high]; false for NaN too.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

QString lengthProblem(const char *what, double value, double low, double high)
{
    if (within(value, low, high))
        return {};
    return QStringLiteral("%1 %2 is outside %3 to %4").arg(QLatin1String(what)).arg(value).arg(low).arg(high);
}

QString fontProblem(const FontSpec &font)
{
    return lengthProblem("font size", font.size, limits::MinFontSize, limits::MaxFontSize);
}

QString textProblem(const QString &text)
{
    if (text.size() <= limits::MaxTextLength)
        return {};
    return QStringLiteral("a text of %1 characters is longer than %2").arg(text.size()).arg(limits::MaxTextLength);
}

QString bandProblem(const ReportBand &band)
{
    if (QString problem = lengthProblem("band height", band.height, 0, limits::MaxLength); !problem.isEmpty())
        return problem;
    if (band.items.size() > limits::MaxItemsPerBand)
        return QStringLiteral("a band of %1 items holds more than %2").arg(band.items.size()).arg(limits::MaxItemsPerBand);
    for (const ReportItem &item : band.items) {
        const double far = limits::MaxLength;
        for (QString problem : {lengthProblem("item position", item.box.x(), -far, far),
                                lengthProblem("item position", item.box.y(), -far, far),
                                lengthProblem("item size", item.box.width(), -far, far),
                                lengthProblem("item size", item.box.height(), -far, far),
                                lengthProblem("line width", item.lineWidth, 0, limits::MaxLineWidth),
                                fontProblem(item.font), textProblem(item.text), textProblem(item.name),
                                textProblem(item.under)}) {
            if (!problem.isEmpty())
                return problem;
        }
    }
    return {};
}

QString formatProblem(const QString &format)
{
    if (format.size() > limits::MaxFormatLength)
        return QStringLiteral("a format of %1 characters is longer than %2").arg(format.size()).arg(limits::MaxFormatLength);
    if (const int decimals = FormatDecimals(format); decimals > limits::MaxDecimals)
        return QStringLiteral("a format of %1 decimals has more than %2").arg(decimals).arg(limits::MaxDecimals);
    return {};
}

QString gridProblem(const DetailGrid &grid)
{
    for (QString problem : {lengthProblem("grid title height", grid.headerHeight, 0, limits::MaxLength),
                            lengthProblem("grid row height", grid.rowHeight, limits::MinRowHeight, limits::MaxLength),
                            fontProblem(grid.font), fontProblem(grid.headerFont), textProblem(grid.totalText)}) {
        if (!problem.isEmpty())
            return problem;
    }
    if (grid.columns.size() > limits::MaxColumns)
        return QStringLiteral("a grid of %1 columns has more than %2").arg(grid.columns.size()).arg(limits::MaxColumns);
    for (const GridColumn &column : grid.columns) {
        for (QString problem : {lengthProblem("column width", column.width, limits::MinColumnWidth, limits::MaxLength),
                                textProblem(column.title), textProblem(column.field), formatProblem(column.format)}) {
            if (!problem.isEmpty())
                return problem;
        }
    }
    return {};
}

QString pageProblem(const PageSetup &page)
{
    for (QString problem : {lengthProblem("page width", page.size.width(), limits::MinPageSide, limits::MaxPageSide),
                            lengthProblem("page height", page.size.height(), limits::MinPageSide, limits::MaxPageSide),
                            lengthProblem("margin", page.margins.left(), 0, limits::MaxPageSide),
                            lengthProblem("margin", page.margins.top(), 0, limits::MaxPageSide),
                            lengthProblem("margin", page.margins.right(), 0, limits::MaxPageSide),
                            lengthProblem("margin", page.margins.bottom(), 0, limits::MaxPageSide)}) {
        if (!problem.isEmpty())
            return problem;
    }
    if (page.size.width() <= page.margins.left() + page.margins.right()
        || page.size.height() <= page.margins.top() + page.margins.bottom())
        return QStringLiteral("the margins leave no room on the page");
    return {};
}

} // namespace

QString TemplateProblem(const ReportTemplate &layout)
{
    for (QString problem : {pageProblem(layout.page), bandProblem(layout.reportHeader), bandProblem(layout.pageHeader),
                            gridProblem(layout.grid), bandProblem(layout.summary), bandProblem(layout.pageFooter)}) {
        if (!problem.isEmpty())
            return problem;
    }
    const double body = layout.page.size.height() - layout.page.margins.top() - layout.page.margins.bottom();
    const qint64 cells = qint64(body / layout.grid.rowHeight) * layout.grid.columns.size();
    if (cells > limits::MaxCellsPerPage)
        return QStringLiteral("表格每页的格子太多（%1 个，最多 %2 个）：请加大行高或减少列数")
            .arg(cells)
            .arg(limits::MaxCellsPerPage);
    return {};
}

std::optional<ReportTemplate> ParseReportTemplate(const QByteArray &json, QString *error)
{
    if (json.size() > limits::MaxFileSize) {
        if (error)
            *error = QStringLiteral("a template of %1 bytes is larger than %2").arg(json.size()).arg(limits::MaxFileSize);
        return std::nullopt;
    }
    QJsonParseError jsonError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &jsonError);
    if (!document.isObject()) {
        if (error)
            *error = jsonError.error != QJsonParseError::NoError ? jsonError.errorString()
                                                                 : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    try {
        ReportTemplate layout;
        layout.page = parsePage(root.value(QStringLiteral("page")));
        layout.reportHeader = parseBand(root.value(QStringLiteral("reportHeader")));
        layout.pageHeader = parseBand(root.value(QStringLiteral("pageHeader")));
        layout.grid = parseGrid(root.value(QStringLiteral("detailGrid")));
        layout.summary = parseBand(root.value(QStringLiteral("summary")));
        layout.pageFooter = parseBand(root.value(QStringLiteral("pageFooter")));
        if (const QString problem = TemplateProblem(layout); !problem.isEmpty())
            throw ParseError{problem};
        return layout;
    } catch (const ParseError &e) {
        if (error)
            *error = e.message;
        return std::nullopt;
    }
}

} // namespace reports
