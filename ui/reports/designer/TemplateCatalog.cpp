/*
 * Maps each system template file to the report it serves and to what its preview shows, then
 * builds captions, field lists and preview rows from that. useOf finds a file in a fixed table.
 * statementOf turns that entry into the statement the report's window opens with, using lastOrder
 * for order-based templates. TemplateFields runs the statement only for its column names.
 * FillTemplatePreview runs it into the report and falls back to generated sample rows when it
 * returns nothing. Every query needs a non-empty connection in TemplateData.
 */
#include "ui/reports/designer/TemplateCatalog.h"

#include "core/reports/OrderDocuments.h"
#include "core/reports/ReportDescriptors.h"
#include "core/reports/SalesList.h"
#include "core/reports/engine/ReportDatabase.h"
#include "core/reports/engine/ReportServices.h"
#include "core/store/Database.h"

using reports::ReportQuery;

namespace {

// Name of the memo that gets the company name followed by the window's title.
const QString TitleMemo = QStringLiteral("单位");
constexpr int SampleRows = 3;

// What a template previews: its window's opening statement, the lines of
// the newest order, or the newest order's receipt or invoice.
enum class Preview { OpeningStatement, OrderLines, OrderDocument };

struct TemplateUse {
    QString file;
    QString report;
    Preview preview;
    const reports::ReportDescriptor *window; // title and statement; none for order documents
};

// jr.grf serves two windows and previews as the first.
const QList<TemplateUse> &uses()
{
    using namespace reports;
    static const QList<TemplateUse> list = {
        {StockList.templateFile, QStringLiteral("库存明细表"), Preview::OpeningStatement, &StockList},
        {PurchaseDetails.templateFile, QStringLiteral("进货明细表"), Preview::OpeningStatement, &PurchaseDetails},
        {StockShortage.templateFile, QStringLiteral("库存缺货明细表"), Preview::OpeningStatement, &StockShortage},
        {TodaySales.templateFile, QStringLiteral("今日销售表、销售明细表"), Preview::OpeningStatement, &TodaySales},
        {ReceiptTemplates.full, QStringLiteral("收据"), Preview::OrderDocument, nullptr},
        {ReceiptTemplates.overprint, QStringLiteral("收据（套打）"), Preview::OrderDocument, nullptr},
        {InvoiceTemplates.full, QStringLiteral("发票"), Preview::OrderDocument, nullptr},
        {InvoiceTemplates.overprint, QStringLiteral("发票（套打）"), Preview::OrderDocument, nullptr},
        {SalesList.templateFile, QStringLiteral("销售清单"), Preview::OrderLines, &SalesList},
    };
    return list;
}

const TemplateUse *useOf(const QString &file)
{
    // This is a linear scan in table order. An unlisted file gives null, so its caption is the
    // bare file name and no statement is run for it.
    for (const TemplateUse &use : uses()) {
        if (file == use.file)
            return &use;
    }
    return nullptr;
}

const store::Database *databaseOf(const TemplateData &data)
{
    // An empty connection means no database, and callers then skip all querying.
    return data.connection.isEmpty() ? nullptr : reports::ReportDatabase(data.connection);
}

// The newest order: the receipts, invoices and the sales list show one.
double lastOrder(const TemplateData &data)
{
    const store::Database *db = databaseOf(data);
    if (!db)
        return 0;
    store::Recordset rs = db->query(QStringLiteral("select max([订单号]) from [销售表]"));
    // A failed query or an empty result gives 0, and the order-based statements are then built for
    // order 0.
    return rs.failed() || rs.isEof() ? 0 : rs.field(1).text().toDouble();
}

// The statement the template's window opens with.
std::optional<ReportQuery> statementOf(const QString &file, const TemplateData &data)
{
    const TemplateUse *use = useOf(file);
    if (!use)
        return std::nullopt;
    switch (use->preview) {
    case Preview::OpeningStatement:
        return reports::OpeningQuery(*use->window, {data.today, data.alarmThreshold});
    case Preview::OrderLines:
        // The lines statement takes the order number as text, so the double is cut to an integer
        // first: 1234.0 becomes "1234". The document statement takes the double itself.
        return OrderLinesQuery(QString::number(qint64(lastOrder(data))));
    case Preview::OrderDocument:
        return OrderDocumentQuery(lastOrder(data));
    }
    // Reached only for a value outside the enum, since the switch covers every enumerator.
    return std::nullopt;
}

// A value for a column's field in a sample row: a number where the column
// writes or sums one, else the field's name.
QString sampleValue(const reports::GridColumn &column, const QString &field, int row)
{
    // A column counts as numeric when it is summed, multiplies fields, or has a format starting
    // with 0 or #. With format "0.00", row 0 gives "1". A text column on field Name gives "Name1".
    const bool number = column.sum || column.field.contains(QLatin1Char('*'))
        || column.format.startsWith(QLatin1Char('0')) || column.format.startsWith(QLatin1Char('#'));
    if (number)
        return QString::number(row + 1);
    return field + QString::number(row + 1);
}

} // namespace

QString TemplateCaption(const QString &file)
{
    const TemplateUse *use = useOf(file);
    return use ? QStringLiteral("%1 (%2)").arg(use->report, file) : file;
}

QStringList TemplateFields(const QString &file, const TemplateData &data)
{
    const store::Database *db = databaseOf(data);
    const std::optional<ReportQuery> statement = statementOf(file, data);
    // With no connection or an unlisted file there are no fields. A failed query also gives an
    // empty list.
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
    // Only window reports get a title, so order documents keep their memo text.
    if (use && use->window)
        reports::SetMemoText(reports::FindReportMemo(report, TitleMemo), data.companyName + use->window->titleText);
    const std::optional<ReportQuery> statement = databaseOf(data) ? statementOf(file, data) : std::nullopt;
    if (statement) {
        reports::SetReportQuery(rows, *statement);
        report.generate();
        // Real rows win, and the preview shows them as they are.
        if (report.rowCount() > 0)
            return;
        // The statement is cleared so that the appended sample rows become the detail data.
        reports::ClearReportQuery(rows);
    }
    for (int r = 0; r < SampleRows; ++r) {
        QHash<QString, QString> row;
        for (const reports::GridColumn &column : report.layout().grid.columns) {
            // A field "Qty*Price" yields keys Qty and Price, both numeric because of the '*'. In
            // row 1 both get "2". When two columns share a field, the later column's value is the
            // one kept.
            for (const QString &factor : column.field.split(QLatin1Char('*')))
                row.insert(factor.trimmed(), sampleValue(column, factor.trimmed(), r));
        }
        reports::AppendReportRow(rows, row);
    }
}
