/*
 * Reads and writes the print mode in 代码, picks the receipt or invoice template by it, and builds
 * the query for an order's row of 销售表.
 */
#include "core/reports/OrderDocuments.h"

#include "core/store/Database.h"

PrintModeSetting ReadPrintMode(const store::Database &db)
{
    const store::Recordset rs = db.query(QStringLiteral("select * from [代码]"));
    PrintModeSetting mode;
    // rs is not advanced, so both fields come from the first row the statement returns.
    mode.full = rs.field(QStringLiteral("全部")).yes();
    mode.overprint = rs.field(QStringLiteral("套打")).yes();
    return mode;
}

bool SavePrintMode(store::Database &db, const PrintModeSetting &mode)
{
    return db.execute(QStringLiteral("update [代码] set [全部]=?,[套打]=?"), {int(mode.full), int(mode.overprint)});
}

const OrderDocumentTemplates ReceiptTemplates{QStringLiteral("sj.grf"), QStringLiteral("sjtd.grf")};
const OrderDocumentTemplates InvoiceTemplates{QStringLiteral("fp.grf"), QStringLiteral("fptd.grf")};

QString TemplateFor(const OrderDocumentTemplates &templates, const PrintModeSetting &mode)
{
    return mode.full ? templates.full : templates.overprint;
}

reports::ReportQuery OrderDocumentQuery(double orderNumber)
{
    // The order number is bound as a parameter, not pasted into the statement.
    return {QStringLiteral("select * from [销售表] where [订单号]=?"), {orderNumber}};
}
