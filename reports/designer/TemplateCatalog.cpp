/*
 * Ties each known template file to the window that uses it: the caption shown for it, the text of
 * its title memo and the statement that window opens with. TemplateFields runs that statement and
 * lists the result's column names. FillTemplatePreview points the report's detail recordset at the
 * connection, writes the title memo and generates from the statement. When there is no database,
 * no statement or no row, it adds three made-up rows built from the grid's columns instead. The
 * sales list and the order documents show the newest order.
 */
#include "reports/designer/TemplateCatalog.h"

#include "reports/OrderDocuments.h"
#include "reports/SalesList.h"
#include "reports/engine/ReportDatabase.h"
#include "reports/engine/ReportServices.h"
#include "store/Database.h"

using reports::ReportQuery;

namespace {

// Name of the memo whose text the preview replaces with the company name followed by the
// template's title.
const QString TitleMemo = QStringLiteral("单位");
// How many made-up rows a preview gets when the statement is absent or returns nothing.
constexpr int SampleRows = 3;

struct TemplateUse {
    const char *file;
    const char *report;
    const char *title; // the title memo's text after the company name; none for order documents
};

// The windows' own titles; jr.grf serves two windows and previews as the
// first.
const TemplateUse Uses[] = {
    {"kc.grf", "库存明细表", "库存明细表"},
    {"jh.grf", "进货明细表", "进货明细表"},
    {"bj.grf", "库存缺货明细表", "库存缺货明细表"},
    {"jr.grf", "今日销售表、销售明细表", "今日销售表"},
    {"sj.grf", "收据", nullptr},
    {"sjtd.grf", "收据（套打）", nullptr},
    {"fp.grf", "发票", nullptr},
    {"fptd.grf", "发票（套打）", nullptr},
    {"xs.grf", "销售清单", "销售清单"},
};

// Linear search of Uses by exact file name; a file not in the table gives nullptr.
const TemplateUse *useOf(const QString &file)
{
    for (const TemplateUse &use : Uses) {
        if (file == QLatin1String(use.file))
            return &use;
    }
    return nullptr;
}

// An empty connection string gives nullptr here without calling ReportDatabase, so no warning is
// logged for it.
const store::Database *databaseOf(const TemplateData &data)
{
    return data.connection.isEmpty() ? nullptr : reports::ReportDatabase(data.connection);
}

// The newest order: the receipts, invoices and the sales list show one.
double lastOrder(const TemplateData &data)
{
    const store::Database *db = databaseOf(data);
    if (!db)
        return 0;
    store::Recordset rs = db->query(QStringLiteral("select max([订单号]) from [销售表]"));
    // Field numbers count from 1, so this is the first result column; no database, a failed query
    // or no row gives 0, as does text that is not a number.
    return rs.failed() || rs.isEof() ? 0 : rs.field(1).text().toDouble();
}

// The statement the template's window opens with.
std::optional<ReportQuery> statementOf(const QString &file, const TemplateData &data)
{
    if (file == QLatin1String("kc.grf"))
        return ReportQuery{QStringLiteral("select * from [库存表]"), {}};
    if (file == QLatin1String("jh.grf"))
        return ReportQuery{QStringLiteral("select * from [进货表] where [日期]=?"), {data.today}};
    if (file == QLatin1String("bj.grf"))
        return ReportQuery{QStringLiteral("select * from [库存表] where [库存量] <=?"), {data.alarmThreshold}};
    if (file == QLatin1String("jr.grf"))
        return ReportQuery{QStringLiteral("select * from [销售表] where [日期]=?"), {data.today}};
    // The order number is cast to an integer before becoming text so a large one stays in digits:
    // QString::number(1234567.0) gives "1.23457e+06", the integer gives "1234567".
    if (file == QLatin1String("xs.grf"))
        return OrderLinesQuery(QString::number(qint64(lastOrder(data))));
    // The remaining known files are the receipts and invoices, which all open the newest order's
    // document.
    if (useOf(file))
        return OrderDocumentQuery(lastOrder(data));
    return std::nullopt;
}

// A value for a column's field in a sample row: a number where the column
// writes or sums one, else the field's name.
QString sampleValue(const reports::GridColumn &column, const QString &field, int row)
{
    // A product field such as "qty*price" counts as a number, as do summed columns and formats
    // starting with 0 or #.
    const bool number = column.sum || column.field.contains(QLatin1Char('*'))
                        || column.format.startsWith(QLatin1Char('0')) || column.format.startsWith(QLatin1Char('#'));
    // Row 0 gives "1" and row 2 gives "3"; a text field "name" in row 1 gives "name2".
    if (number)
        return QString::number(row + 1);
    return field + QString::number(row + 1);
}

} // namespace

QString TemplateCaption(const QString &file)
{
    const TemplateUse *use = useOf(file);
    return use ? QStringLiteral("%1 (%2)").arg(QString::fromUtf8(use->report), file) : file;
}

QStringList TemplateFields(const QString &file, const TemplateData &data)
{
    const store::Database *db = databaseOf(data);
    const std::optional<ReportQuery> statement = statementOf(file, data);
    // Without a database or a known statement the list is empty; a failed query below also gives
    // an empty list.
    if (!db || !statement)
        return {};
    store::Recordset rs = db->query(statement->sql, statement->params);
    QStringList fields;
    if (rs.failed())
        return fields;
    for (int c = 0; c < rs.columnCount(); ++c)
        fields << rs.columnName(c);
    return fields;
}

void FillTemplatePreview(reports::Report &report, const QString &file, const TemplateData &data)
{
    reports::ReportRecordset &rows = reports::GetDetailRecordset(report);
    reports::SetReportConnection(rows, data.connection);
    const TemplateUse *use = useOf(file);
    // Order documents have no title, so their memo keeps the template's own text.
    if (use && use->title)
        reports::SetMemoText(reports::FindReportMemo(report, TitleMemo),
                             data.companyName + QString::fromUtf8(use->title));
    // Without a database the statement is not built and the preview goes straight to sample rows.
    const std::optional<ReportQuery> statement = databaseOf(data) ? statementOf(file, data) : std::nullopt;
    if (statement) {
        reports::SetReportQuery(rows, *statement);
        report.generate();
        // Real rows win; only an empty result falls through to the sample rows, after the query is
        // taken off the recordset.
        if (report.rowCount() > 0)
            return;
        reports::ClearReportQuery(rows);
    }
    // Each sample row fills every factor of every column: for "qty*price" in row 1 both factors
    // get "2". A factor shared by two columns keeps the later column's value.
    for (int r = 0; r < SampleRows; ++r) {
        QHash<QString, QString> row;
        for (const reports::GridColumn &column : report.layout().grid.columns) {
            for (const QString &factor : column.field.split(QLatin1Char('*')))
                row.insert(factor.trimmed(), sampleValue(column, factor.trimmed(), r));
        }
        reports::AppendReportRow(rows, row);
    }
}
