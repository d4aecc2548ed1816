/*
 * Loads a template file into a report and gives the report windows small setters on its recordset
 * and its memo boxes. A template that cannot be read or parsed is logged and replaced by a default
 * template. A memo pointer from FindReportMemo points into the report's layout, so it is found
 * again after each load.
 */
#include "core/reports/engine/ReportServices.h"

#include <QDebug>
#include <QFile>

namespace reports {

void LoadReportTemplate(Report &report, const QString &path)
{
    QFile file(path);
    // A file that will not open is logged and leaves a default-constructed template: A4 with the
    // default margins and nothing in its bands.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "report: cannot read the template" << path << "-" << file.errorString();
        report.setLayout({});
        return;
    }
    QString error;
    // Reading one byte past the limit lets the parser's size check refuse a larger file without
    // reading all of it.
    std::optional<ReportTemplate> layout = ParseReportTemplate(file.read(limits::MaxFileSize + 1), &error);
    if (!layout) {
        qWarning().noquote() << "report: the template" << path << "is damaged -" << error;
        report.setLayout({});
        return;
    }
    report.setLayout(std::move(*layout));
}

ReportRecordset &GetDetailRecordset(Report &report)
{
    return report.recordset();
}

void SetReportConnection(ReportRecordset &recordset, const QString &connection)
{
    recordset.connection = connection;
}

void SetReportQuery(ReportRecordset &recordset, const ReportQuery &query)
{
    recordset.query = query;
}

void ClearReportQuery(ReportRecordset &recordset)
{
    recordset.query.reset();
}

void AppendReportRow(ReportRecordset &recordset, const QHash<QString, QString> &row)
{
    recordset.appendedRows.append(row);
}

ReportItem *FindReportMemo(Report &report, const QString &name)
{
    ReportTemplate &layout = report.layout();
    // Only these four bands are searched, in this order, and the first memo with the name wins;
    // the grid holds no items.
    for (ReportBand *band : {&layout.reportHeader, &layout.pageHeader, &layout.summary, &layout.pageFooter}) {
        for (ReportItem &item : band->items) {
            if (item.kind == ItemKind::Memo && item.name == name)
                return &item;
        }
    }
    qWarning().noquote() << "report: the template has no memo box" << name;
    return nullptr;
}

void SetMemoText(ReportItem *memo, const QString &text)
{
    if (!memo)
        return;
    memo->text = text;
    // Marking the text literal shows it as it is, with no field placeholders filled in.
    memo->literalText = true;
}

} // namespace reports
