/*
 * Turns a ReportTemplate into indented JSON, reads and writes template files, and names the
 * system's own templates. ReportTemplateJson builds one object from the small writers below: the
 * page, four bands with their items as arrays, and the detail grid with its columns.
 * SaveReportTemplate writes that text through QSaveFile, so the target is replaced only after a
 * complete write. ReadReportTemplate opens the file, checks its size, and passes the bytes to
 * ParseReportTemplate.
 */
#include "core/reports/engine/ReportTemplateFile.h"

#include "core/base/Platform.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace reports {

namespace {

// These are the messages ReadReportTemplate gives when opening fails. The first is for a path
// where no file exists; the second is for a file that exists but cannot be opened for reading.
const QString MissingText = QStringLiteral("模板文件不存在");
const QString UnreadableText = QStringLiteral("模板文件无法读取（没有读取的权限，或不是一个文件）");

// Horizontal centring is tested first, so a value with both centre and right bits reads as
// "center". Vertical bits are ignored, and anything else, justified included, is written as
// "left". For example, Qt::AlignRight | Qt::AlignVCenter gives "right".
QString alignText(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

QString kindText(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Memo:
        return QStringLiteral("memo");
    case ItemKind::Line:
        return QStringLiteral("line");
    case ItemKind::Rect:
        return QStringLiteral("rect");
    case ItemKind::Label:
        break;
    }
    // Label has no case of its own, so it and any value outside the enum fall through to "label".
    return QStringLiteral("label");
}

QJsonObject fontJson(const FontSpec &font)
{
    return {{QStringLiteral("size"), font.size}, {QStringLiteral("bold"), font.bold}};
}

QJsonObject itemJson(const ReportItem &item)
{
    QJsonObject object{{QStringLiteral("type"), kindText(item.kind)},
                       {QStringLiteral("x"), item.box.x()},
                       {QStringLiteral("y"), item.box.y()},
                       {QStringLiteral("width"), item.box.width()},
                       {QStringLiteral("height"), item.box.height()}};
    if (!item.name.isEmpty())
        object.insert(QStringLiteral("name"), item.name);
    // Lines and frames carry only a stroke width, while labels and memos carry a font and an
    // alignment instead, so each kind is written with just the keys it uses.
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Rect) {
        object.insert(QStringLiteral("lineWidth"), item.lineWidth);
    } else {
        // A memo box filled by the program keeps the template's own text.
        if (!item.text.isEmpty() && !item.literalText)
            object.insert(QStringLiteral("text"), item.text);
        object.insert(QStringLiteral("font"), fontJson(item.font));
        object.insert(QStringLiteral("align"), alignText(item.align));
    }
    // These keys are written only when set, so a plain item carries none of them.
    if (item.preprinted)
        object.insert(QStringLiteral("preprinted"), true);
    if (!item.under.isEmpty())
        object.insert(QStringLiteral("under"), item.under);
    return object;
}

QJsonObject bandJson(const ReportBand &band)
{
    QJsonArray items;
    for (const ReportItem &item : band.items)
        items.append(itemJson(item));
    return {{QStringLiteral("height"), band.height}, {QStringLiteral("items"), items}};
}

QJsonObject gridJson(const DetailGrid &grid)
{
    QJsonArray columns;
    for (const GridColumn &column : grid.columns) {
        QJsonObject c{{QStringLiteral("title"), column.title},
                      {QStringLiteral("field"), column.field},
                      {QStringLiteral("width"), column.width},
                      {QStringLiteral("align"), alignText(column.align)}};
        if (!column.format.isEmpty())
            c.insert(QStringLiteral("format"), column.format);
        if (column.sum)
            c.insert(QStringLiteral("sum"), true);
        columns.append(c);
    }
    QJsonObject object{{QStringLiteral("headerHeight"), grid.headerHeight},
                       {QStringLiteral("rowHeight"), grid.rowHeight},
                       {QStringLiteral("font"), fontJson(grid.font)},
                       {QStringLiteral("headerFont"), fontJson(grid.headerFont)},
                       {QStringLiteral("columns"), columns}};
    // An invalid colour means no fill and leaves the key out; a valid one is stored by
    // QColor::name() in its #rrggbb form.
    if (grid.headerFill.isValid())
        object.insert(QStringLiteral("headerFill"), grid.headerFill.name());
    if (!grid.totalText.isEmpty())
        object.insert(QStringLiteral("total"), grid.totalText);
    if (grid.preprinted)
        object.insert(QStringLiteral("preprinted"), true);
    return object;
}

QJsonObject pageJson(const PageSetup &page)
{
    return {{QStringLiteral("width"), page.size.width()},
            {QStringLiteral("height"), page.size.height()},
            {QStringLiteral("margins"),
             QJsonObject{{QStringLiteral("left"), page.margins.left()},
                         {QStringLiteral("top"), page.margins.top()},
                         {QStringLiteral("right"), page.margins.right()},
                         {QStringLiteral("bottom"), page.margins.bottom()}}}};
}

} // namespace

QByteArray ReportTemplateJson(const ReportTemplate &layout)
{
    // QJsonObject keeps its keys sorted, so the file lists these parts alphabetically rather than
    // in the order written here.
    const QJsonObject root{{QStringLiteral("page"), pageJson(layout.page)},
                           {QStringLiteral("reportHeader"), bandJson(layout.reportHeader)},
                           {QStringLiteral("pageHeader"), bandJson(layout.pageHeader)},
                           {QStringLiteral("detailGrid"), gridJson(layout.grid)},
                           {QStringLiteral("summary"), bandJson(layout.summary)},
                           {QStringLiteral("pageFooter"), bandJson(layout.pageFooter)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

const QStringList &SystemTemplateNames()
{
    // The list is split once, on first use, from the comma-separated macro, and every later call
    // returns that same list.
    static const QStringList names = QStringLiteral(LANHE_SYSTEM_TEMPLATES).split(u',');
    return names;
}

std::optional<QString> SystemTemplatePath(const QString &name)
{
    // Only an exact, case-sensitive entry of the list is accepted, so a path or any other name
    // gets no location.
    if (!SystemTemplateNames().contains(name))
        return std::nullopt;
    return ProgramFile(name);
}

std::optional<ReportTemplate> ReadReportTemplate(const QString &path, QString *error)
{
    QFile file(path);
    // When opening fails, exists() tells a missing path apart from one that is present but
    // unreadable, such as a folder or a file without read permission.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.exists() ? UnreadableText : MissingText;
        return std::nullopt;
    }
    // A file beyond what the parser takes is refused unread, by its size;
    // the capped read still holds should it grow after this look.
    if (const QString problem = TemplateSizeProblem(file.size()); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    // One byte beyond the cap is read, so content that grew past it reaches the parser longer than
    // the cap rather than cut to exactly the allowed size.
    return ParseReportTemplate(file.read(limits::MaxFileSize + 1), error);
}

bool SaveReportTemplate(const ReportTemplate &layout, const QString &path, QString *error)
{
    const QByteArray json = ReportTemplateJson(layout);
    QSaveFile file(path);
    // With no direct-write fallback, a folder where no temporary file can be made makes open()
    // fail, rather than writing straight into the target and possibly leaving it half written.
    file.setDirectWriteFallback(false);
    // The flush is checked on its own: a write cut short (a full disk) shows
    // there, and commit() would put the short file in place regardless.
    if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.flush() && file.commit())
        return true;
    // The reason is taken before cancelWriting(), which sets its own cancellation error. An
    // uncommitted QSaveFile never replaces the target, so the old file stays as it was.
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace reports
