/*
 * Turns a template's JSON into a ReportTemplate and checks it against the limits, giving the user
 * a message when it is refused. ParseReportTemplate first checks the size, then parses the JSON
 * and maps any JSON fault to a line and character. The parse helpers fill defaults for missing
 * keys and throw ParseError for an unknown item type or alignment. TemplateProblem then checks the
 * page, each band, the grid, and whether the bands fit together on a page. It returns the first
 * problem in a fixed order, and any problem becomes the one error text.
 */
#include "core/reports/engine/ReportTemplate.h"

#include "core/reports/engine/CellFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {

namespace {

// Thrown by the parse helpers and by ParseReportTemplate itself, and caught only in
// ParseReportTemplate, whose `error` receives the message.
struct ParseError {
    QString message;
};

// Why a template is refused, in the words its user sees (the report
// windows and the designer show them as they are).
const QString RangeText = QStringLiteral("%1 %2 %3不在 %4 到 %5 %3之间");
const QString TooLongText = QStringLiteral("%1有 %2 个字，超过了 %3 个字的上限");
const QString TooManyItemsText = QStringLiteral("%1有 %2 个项目，超过了 %3 个的上限");
const QString TooManyColumnsText = QStringLiteral("明细表有 %1 列，超过了 %2 列的上限");
const QString TooManyDecimalsText = QStringLiteral("%1有 %2 位小数，超过了 %3 位的上限");
const QString UnknownKindText = QStringLiteral("%1的类型“%2”不认识（可用 label、memo、line、rect）");
const QString UnknownAlignText = QStringLiteral("%1的对齐方式“%2”不认识（可用 left、center、right）");
const QString NoWidthText = QStringLiteral("左右边距共 %1 毫米，纸宽只有 %2 毫米，纸上没有可打印的地方");
const QString NoHeightText = QStringLiteral("上下边距共 %1 毫米，纸高只有 %2 毫米，纸上没有可打印的地方");
const QString HeaderTooTallText = QStringLiteral(
    "报表头 %1 毫米、页眉 %2 毫米和页脚 %3 毫米共 %4 毫米，高过了纸上可打印的 %5 毫米");
const QString RowTooTallText = QStringLiteral(
    "页眉、页脚、明细表的标题行和一行明细共 %1 毫米，高过了纸上可打印的 %2 毫米");
const QString TailTooTallText = QStringLiteral(
    "页眉、页脚、明细表的标题行、合计行和汇总共 %1 毫米，高过了纸上可打印的 %2 毫米");
const QString FileTooLargeText = QStringLiteral("模板文件有 %1 字节，超过了 %2 字节的上限");
const QString EmptyFileText = QStringLiteral("模板文件是空的");
const QString NotAnObjectText = QStringLiteral("文件不是报表模板：最外层应是用 { } 括起的内容");
const QString JsonPlaceText = QStringLiteral("文件第 %1 行第 %2 个字附近%3");
const QString Millimetres = QStringLiteral("毫米");
const QString Points = QStringLiteral("磅");

// Words for each JSON parser fault, placed after the position in JsonPlaceText; NoError and any
// other value fall through to a general wording.
QString jsonErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("缺少“,”或结束的“}”");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("名称后缺少“:”");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("缺少“,”或结束的“]”");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("两个值之间缺少“,”");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("有一个无法识别的值");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("在一个数字中间意外结束");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("有一个写法不对的数字");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("有一个无法识别的“\\”转义");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("有不是 UTF-8 编码的文字");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("一段文字缺少结束的引号");
    case QJsonParseError::MissingObject:
        return QStringLiteral("缺少用 { } 括起的内容");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("括号套得太深");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("内容太多");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("结束后还有多余的内容");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("有错误");
}

// Where the parser stopped, as the line and the character in that line a
// text editor shows.
QString jsonProblem(const QByteArray &json, const QJsonParseError &error)
{
    // The line is one more than the newlines before the offset. The column counts characters, not
    // bytes, after the last newline, so a character of several UTF-8 bytes counts once. For
    // example, if the bytes before the offset are "{\n\"ab\" ", the line is 2 and the column is 6.
    const QByteArray before = json.left(error.offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return JsonPlaceText.arg(line).arg(column).arg(jsonErrorText(error.error));
}

// A text of the file as a message quotes it: a damaged file may hold
// texts of any length.
QString excerpt(const QString &text)
{
    constexpr qsizetype Longest = 20;
    // A text longer than 20 characters is cut to its first 20, followed by an ellipsis.
    return text.size() <= Longest ? text : text.left(Longest) + QStringLiteral("…");
}

// "报表头第 2 个项目", "报表头的项目“单位”".
QString itemPlace(const QString &band, int index, const QString &name)
{
    // An unnamed item, or one whose name is itself too long to quote, is named by its 1-based
    // position instead.
    if (name.isEmpty() || name.size() > limits::MaxTextLength)
        return QStringLiteral("%1第 %2 个项目").arg(band).arg(index + 1);
    return QStringLiteral("%1的项目“%2”").arg(band, excerpt(name));
}

QString columnPlace(int index)
{
    return QStringLiteral("明细表第 %1 列").arg(index + 1);
}

Qt::Alignment parseAlign(const QJsonValue &value, const QString &place)
{
    // A missing value, or one that is not a string, counts as "left"; any other string refuses the
    // template and names the place.
    const QString text = value.toString(QStringLiteral("left"));
    if (text == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("right"))
        return Qt::AlignRight;
    if (text == QLatin1String("left"))
        return Qt::AlignLeft;
    throw ParseError{UnknownAlignText.arg(place, excerpt(text))};
}

FontSpec parseFont(const QJsonValue &value, FontSpec font)
{
    // Keys that are missing, or a value that is not an object, keep the defaults passed in.
    const QJsonObject object = value.toObject();
    font.size = object.value(QStringLiteral("size")).toDouble(font.size);
    font.bold = object.value(QStringLiteral("bold")).toBool(font.bold);
    return font;
}

ItemKind parseKind(const QString &type, const QString &place)
{
    if (type == QLatin1String("label"))
        return ItemKind::Label;
    if (type == QLatin1String("memo"))
        return ItemKind::Memo;
    if (type == QLatin1String("line"))
        return ItemKind::Line;
    if (type == QLatin1String("rect"))
        return ItemKind::Rect;
    throw ParseError{UnknownKindText.arg(place, excerpt(type))};
}

ReportItem parseItem(const QJsonObject &object, const QString &place)
{
    ReportItem item;
    // The kind is parsed first, so an unknown or missing type refuses the item before anything
    // else is read. Missing coordinates become 0. No range is checked here; TemplateProblem does
    // that once the whole template is read.
    item.kind = parseKind(object.value(QStringLiteral("type")).toString(), place);
    item.name = object.value(QStringLiteral("name")).toString();
    item.box = QRectF(object.value(QStringLiteral("x")).toDouble(), object.value(QStringLiteral("y")).toDouble(),
                      object.value(QStringLiteral("width")).toDouble(),
                      object.value(QStringLiteral("height")).toDouble());
    item.text = object.value(QStringLiteral("text")).toString();
    item.font = parseFont(object.value(QStringLiteral("font")), item.font);
    item.align = parseAlign(object.value(QStringLiteral("align")), place);
    item.lineWidth = object.value(QStringLiteral("lineWidth")).toDouble(item.lineWidth);
    item.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    item.under = object.value(QStringLiteral("under")).toString();
    return item;
}

ReportBand parseBand(const QJsonValue &value, const QString &bandName)
{
    const QJsonObject object = value.toObject();
    ReportBand band;
    band.height = object.value(QStringLiteral("height")).toDouble(0);
    const QJsonArray items = object.value(QStringLiteral("items")).toArray();
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        // The place is worked out from the raw name before parsing, so a fault in the item's type
        // or alignment is reported under its name.
        band.items.append(parseItem(item, itemPlace(bandName, i, item.value(QStringLiteral("name")).toString())));
    }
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
    // Without the key the fill stays invalid, which means no fill. A colour name QColor cannot
    // read also gives an invalid colour.
    if (object.contains(QStringLiteral("headerFill")))
        grid.headerFill = QColor(object.value(QStringLiteral("headerFill")).toString());
    grid.totalText = object.value(QStringLiteral("total")).toString();
    grid.preprinted = object.value(QStringLiteral("preprinted")).toBool(false);
    for (const QJsonValue entry : object.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject c = entry.toObject();
        GridColumn column;
        column.title = c.value(QStringLiteral("title")).toString();
        column.field = c.value(QStringLiteral("field")).toString();
        column.width = c.value(QStringLiteral("width")).toDouble(column.width);
        // The column count before the append is this column's 0-based index.
        column.align = parseAlign(c.value(QStringLiteral("align")), columnPlace(int(grid.columns.size())));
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
    // Missing sizes or margins keep the defaults of PageSetup.
    page.size = QSizeF(object.value(QStringLiteral("width")).toDouble(page.size.width()),
                       object.value(QStringLiteral("height")).toDouble(page.size.height()));
    const QJsonObject m = object.value(QStringLiteral("margins")).toObject();
    page.margins = QMarginsF(m.value(QStringLiteral("left")).toDouble(page.margins.left()),
                             m.value(QStringLiteral("top")).toDouble(page.margins.top()),
                             m.value(QStringLiteral("right")).toDouble(page.margins.right()),
                             m.value(QStringLiteral("bottom")).toDouble(page.margins.bottom()));
    return page;
}

// Lengths as the template writes them; counts of any size in full.
QString number(double value)
{
    // With 15 significant digits in 'g' form, 12.5 prints as "12.5" and 1048576 in full, not in
    // exponent form.
    return QString::number(value, 'g', 15);
}

// Within [low, high]; false for NaN too.
bool within(double value, double low, double high)
{
    // Any comparison with NaN is false, so NaN is out of every range, and so are infinities.
    return value >= low && value <= high;
}

QString rangeProblem(const QString &what, double value, double low, double high, const QString &unit)
{
    if (within(value, low, high))
        return {};
    return RangeText.arg(what, number(value), unit, number(low), number(high));
}

QString lengthProblem(const QString &what, double value, double low, double high)
{
    return rangeProblem(what, value, low, high, Millimetres);
}

QString fontProblem(const QString &place, const FontSpec &font)
{
    return rangeProblem(place + QStringLiteral("的字号"), font.size, limits::MinFontSize, limits::MaxFontSize, Points);
}

QString textProblem(const QString &what, const QString &text)
{
    // The length is counted in UTF-16 code units, which is what QString::size gives.
    if (text.size() <= limits::MaxTextLength)
        return {};
    return TooLongText.arg(what, QString::number(text.size()), number(limits::MaxTextLength));
}

QString bandProblem(const ReportBand &band, const QString &bandName)
{
    // Every message in each list below is built before the check, and the first non-empty one in
    // list order is returned. So the band's height is reported before its item count, and an
    // item's position before its size, line width, font and texts.
    if (QString problem = lengthProblem(bandName + QStringLiteral("的高度"), band.height, 0, limits::MaxLength);
        !problem.isEmpty())
        return problem;
    if (band.items.size() > limits::MaxItemsPerBand)
        return TooManyItemsText.arg(bandName, QString::number(band.items.size()), number(limits::MaxItemsPerBand));
    for (int i = 0; i < band.items.size(); ++i) {
        const ReportItem &item = band.items[i];
        const QString place = itemPlace(bandName, i, item.name);
        // Positions and sizes may be negative within ±MaxLength; only the line width and the font
        // have a lower bound above it.
        const double far = limits::MaxLength;
        for (QString problem :
             {lengthProblem(place + QStringLiteral("的左边位置"), item.box.x(), -far, far),
              lengthProblem(place + QStringLiteral("的上边位置"), item.box.y(), -far, far),
              lengthProblem(place + QStringLiteral("的宽度"), item.box.width(), -far, far),
              lengthProblem(place + QStringLiteral("的高度"), item.box.height(), -far, far),
              lengthProblem(place + QStringLiteral("的线宽"), item.lineWidth, 0, limits::MaxLineWidth),
              fontProblem(place, item.font), textProblem(place + QStringLiteral("的文字"), item.text),
              textProblem(place + QStringLiteral("的名称"), item.name),
              textProblem(place + QStringLiteral("下划线所对的项目名"), item.under)}) {
            if (!problem.isEmpty())
                return problem;
        }
    }
    return {};
}

QString formatProblem(const QString &place, const QString &format)
{
    const QString what = place + QStringLiteral("的格式");
    // The length is checked before the decimals are counted.
    if (format.size() > limits::MaxFormatLength)
        return TooLongText.arg(what, QString::number(format.size()), number(limits::MaxFormatLength));
    if (const int decimals = FormatDecimals(format); decimals > limits::MaxDecimals)
        return TooManyDecimalsText.arg(what, number(decimals), number(limits::MaxDecimals));
    return {};
}

QString gridProblem(const DetailGrid &grid)
{
    // The row height must be at least MinRowHeight. This keeps the rows-per-page quotient in
    // TemplateProblem finite.
    for (QString problem :
         {lengthProblem(QStringLiteral("明细表标题行的高度"), grid.headerHeight, 0, limits::MaxLength),
          lengthProblem(QStringLiteral("明细表的行高"), grid.rowHeight, limits::MinRowHeight, limits::MaxLength),
          fontProblem(QStringLiteral("明细表"), grid.font),
          fontProblem(QStringLiteral("明细表标题行"), grid.headerFont),
          textProblem(QStringLiteral("明细表的合计文字"), grid.totalText)}) {
        if (!problem.isEmpty())
            return problem;
    }
    // The column count is checked before the loop, so at most MaxColumns columns are examined one
    // by one.
    if (grid.columns.size() > limits::MaxColumns)
        return TooManyColumnsText.arg(QString::number(grid.columns.size()), number(limits::MaxColumns));
    for (int c = 0; c < grid.columns.size(); ++c) {
        const GridColumn &column = grid.columns[c];
        const QString place = columnPlace(c);
        for (QString problem :
             {lengthProblem(place + QStringLiteral("的宽度"), column.width, limits::MinColumnWidth, limits::MaxLength),
              textProblem(place + QStringLiteral("的标题"), column.title),
              textProblem(place + QStringLiteral("的字段"), column.field), formatProblem(place, column.format)}) {
            if (!problem.isEmpty())
                return problem;
        }
    }
    return {};
}

QString pageProblem(const PageSetup &page)
{
    // Each side must be within 20–2000 mm and each margin within 0–2000 mm, before the margins are
    // weighed against the paper.
    for (QString problem :
         {lengthProblem(QStringLiteral("纸张宽度"), page.size.width(), limits::MinPageSide, limits::MaxPageSide),
          lengthProblem(QStringLiteral("纸张高度"), page.size.height(), limits::MinPageSide, limits::MaxPageSide),
          lengthProblem(QStringLiteral("左边距"), page.margins.left(), 0, limits::MaxPageSide),
          lengthProblem(QStringLiteral("上边距"), page.margins.top(), 0, limits::MaxPageSide),
          lengthProblem(QStringLiteral("右边距"), page.margins.right(), 0, limits::MaxPageSide),
          lengthProblem(QStringLiteral("下边距"), page.margins.bottom(), 0, limits::MaxPageSide)}) {
        if (!problem.isEmpty())
            return problem;
    }
    const double across = page.margins.left() + page.margins.right();
    // The margins must leave some width. For example, paper 210 mm wide with margins of 100 and
    // 110 mm has none left and is refused, because the test is <=.
    if (page.size.width() <= across)
        return NoWidthText.arg(number(across), number(page.size.width()));
    const double down = page.margins.top() + page.margins.bottom();
    if (page.size.height() <= down)
        return NoHeightText.arg(number(down), number(page.size.height()));
    return {};
}

// Every page must hold what it always carries: the first its report
// header, every page of rows the grid's title row and a row, the last the
// total row and the summary; else they would run over the page footer.
QString bandsProblem(const ReportTemplate &layout)
{
    // For example, A4 with margins of 12 and 12 mm has a body of 273 mm. A page header of 20 mm, a
    // footer of 10 mm and a report header of 250 mm need 280 mm, so the template is refused.
    constexpr double Slack = 1e-6; // rounding in the template's lengths
    const double body = layout.page.size.height() - layout.page.margins.top() - layout.page.margins.bottom();
    const double everyPage = layout.pageHeader.height + layout.pageFooter.height;
    const double first = everyPage + layout.reportHeader.height;
    if (first > body + Slack)
        return HeaderTooTallText.arg(number(layout.reportHeader.height), number(layout.pageHeader.height),
                                     number(layout.pageFooter.height), number(first), number(body));
    const DetailGrid &grid = layout.grid;
    // A grid without columns paints no rows, so only the first page's bands are weighed.
    if (grid.columns.isEmpty())
        return {};
    const double rows = everyPage + grid.headerHeight + grid.rowHeight;
    if (rows > body + Slack)
        return RowTooTallText.arg(number(rows), number(body));
    // The total row counts only when it has a caption; an empty totalText means no total row.
    const double tail = everyPage + grid.headerHeight + (grid.totalText.isEmpty() ? 0 : grid.rowHeight)
        + layout.summary.height;
    if (tail > body + Slack)
        return TailTooTallText.arg(number(tail), number(body));
    return {};
}

} // namespace

QString TemplateProblem(const ReportTemplate &layout)
{
    // The checks run in this order and the first non-empty message is the one the user sees. By
    // the time the code goes on, the page is known to leave a positive body and the row height to
    // be at least 1 mm.
    for (QString problem : {pageProblem(layout.page), bandProblem(layout.reportHeader, QStringLiteral("报表头")),
                            bandProblem(layout.pageHeader, QStringLiteral("页眉")), gridProblem(layout.grid),
                            bandProblem(layout.summary, QStringLiteral("汇总")),
                            bandProblem(layout.pageFooter, QStringLiteral("页脚")), bandsProblem(layout)}) {
        if (!problem.isEmpty())
            return problem;
    }
    const double body = layout.page.size.height() - layout.page.margins.top() - layout.page.margins.bottom();
    // The quotient is truncated to whole rows. For example, a body of 273 mm with rows of 1 mm
    // gives 273 rows; with 100 columns that is 27,300 cells, over the 20,000 allowed. A grid with
    // no columns gives 0.
    const qint64 cells = qint64(body / layout.grid.rowHeight) * layout.grid.columns.size();
    if (cells > limits::MaxCellsPerPage)
        return QStringLiteral("表格每页的格子太多（%1 个，最多 %2 个）：请加大行高或减少列数")
            .arg(cells)
            .arg(limits::MaxCellsPerPage);
    return {};
}

QString TemplateSizeProblem(qint64 bytes)
{
    // A file of exactly MaxFileSize bytes is still accepted.
    if (bytes <= limits::MaxFileSize)
        return {};
    return FileTooLargeText.arg(QString::number(bytes), number(limits::MaxFileSize));
}

std::optional<ReportTemplate> ParseReportTemplate(const QByteArray &json, QString *error)
{
    // The size is checked before parsing, so oversized input is never handed to the JSON parser.
    if (const QString problem = TemplateSizeProblem(json.size()); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    QJsonParseError jsonError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &jsonError);
    if (!document.isObject()) {
        if (error) {
            // A blank or whitespace-only file gets its own message rather than a parser position.
            // Valid JSON whose top level is not an object gets the not-a-template message.
            if (json.trimmed().isEmpty())
                *error = EmptyFileText;
            else if (jsonError.error != QJsonParseError::NoError)
                *error = jsonProblem(json, jsonError);
            else
                *error = NotAnObjectText;
        }
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // Sections missing from the root are parsed from undefined values and come out as their
    // defaults. One catch turns both a parse helper's throw and TemplateProblem's refusal into the
    // same `error` text, which is written only when the pointer is given.
    try {
        ReportTemplate layout;
        layout.page = parsePage(root.value(QStringLiteral("page")));
        layout.reportHeader = parseBand(root.value(QStringLiteral("reportHeader")), QStringLiteral("报表头"));
        layout.pageHeader = parseBand(root.value(QStringLiteral("pageHeader")), QStringLiteral("页眉"));
        layout.grid = parseGrid(root.value(QStringLiteral("detailGrid")));
        layout.summary = parseBand(root.value(QStringLiteral("summary")), QStringLiteral("汇总"));
        layout.pageFooter = parseBand(root.value(QStringLiteral("pageFooter")), QStringLiteral("页脚"));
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
