#pragma once
// What the receipt and invoice windows print: the order they are given and,
// by the print mode kept in 代码, whether it is a full document shown in a
// preview or an overprint sent straight onto pre-printed paper.

#include "core/reports/engine/Report.h"

#include <QString>

namespace store {
class Database;
}

// The columns 全部 and 套打 of 代码's one row. Only 全部 decides: true is
// the full print with preview, false the overprint. 套打 is kept beside it
// as the print-mode window sets it.
struct PrintModeSetting {
    bool full = true;
    bool overprint = false;
};

// A row that cannot be read as two Yes/No values is a data fault.
PrintModeSetting ReadPrintMode(const store::Database &db);
// Sets every row of 代码; false when the database refused.
bool SavePrintMode(store::Database &db, const PrintModeSetting &mode);

// The two templates of one kind of document.
struct OrderDocumentTemplates {
    QString full;      // printed whole, previewed first
    QString overprint; // the parts the pre-printed paper lacks
};
extern const OrderDocumentTemplates ReceiptTemplates;
extern const OrderDocumentTemplates InvoiceTemplates;
QString TemplateFor(const OrderDocumentTemplates &templates, const PrintModeSetting &mode);

// The order's row of 销售表 fills the document.
reports::ReportQuery OrderDocumentQuery(double orderNumber);
