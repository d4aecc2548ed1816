/*
 * Builds a report's rows from its template and answers the texts the printout needs. generate
 * reduces the grid columns to the distinct fields they name, where a column may multiply fields
 * with '*'. It then fills the rows from the recordset's query and its appended rows, sums the
 * summed columns, paginates and stamps today's date. cellText, sumText and itemText read that
 * state, so they reflect the last generate; setLayout throws it all away.
 */
#include "reports/engine/Report.h"

#include "app/Platform.h"
#include "reports/engine/CellFormat.h"
#include "reports/engine/ReportDatabase.h"
#include "store/Database.h"
#include "store/NumberText.h"

#include <QDebug>
#include <QRegularExpression>

namespace reports {

namespace {

// " qty * price " gives ["qty", "price"]; a field without '*' gives a one-element list.
QStringList factorsOf(const QString &field)
{
    QStringList factors = field.split(QLatin1Char('*'));
    for (QString &factor : factors)
        factor = factor.trimmed();
    return factors;
}

} // namespace

void Report::setLayout(ReportTemplate layout)
{
    m_layout = std::move(layout);
    // Recordset, rows, factors, sums and pages belong to the old layout, so all are reset and the
    // report counts as not generated.
    m_recordset = {};
    m_generated = false;
    m_rows = {};
    m_columnFactors.clear();
    m_sums.clear();
    m_pagination = {};
}

void Report::generate()
{
    // Only the fields the columns show are kept.
    QStringList fields;
    m_columnFactors.clear();
    // Columns "qty" and "qty*price" keep fields [qty, price] and factors [[0], [0, 1]]: a repeated
    // field is stored once.
    for (const GridColumn &column : m_layout.grid.columns) {
        QList<int> indexes;
        for (const QString &factor : factorsOf(column.field)) {
            if (!fields.contains(factor))
                fields << factor;
            indexes << int(fields.indexOf(factor));
        }
        m_columnFactors << indexes;
    }
    m_rows = ReportRows(fields);
    if (m_recordset.query)
        fetchQuery(*m_recordset.query);
    // Query rows come first and appended rows after them; both fill the same kept fields.
    appendRows();
    sumColumns();
    m_pagination = ReportPagination(m_layout, m_rows.count());
    m_printDate = Today();
    m_generated = true;
}

void Report::fetchQuery(const ReportQuery &query)
{
    const store::Database *db = ReportDatabase(m_recordset.connection);
    if (!db)
        return;
    store::Recordset rs = db->query(query.sql, query.params);
    if (rs.failed()) {
        qWarning().noquote() << "report: the statement failed:" << query.sql << "-" << db->lastError();
        return;
    }
    // Column of the result for each kept field, 0 when the result lacks it.
    QList<int> columns(m_rows.fields().size(), 0);
    for (int c = 0; c < rs.columnCount(); ++c) {
        const int field = m_rows.fieldIndex(rs.columnName(c));
        // When the result has two columns of one name the first wins; result columns no grid
        // column uses are skipped.
        if (field >= 0 && columns[field] == 0)
            columns[field] = c + 1;
    }
    for (int f = 0; f < columns.size(); ++f) {
        if (columns[f] == 0)
            qWarning().noquote() << "report: the statement gives no field" << m_rows.fields()[f];
    }
    for (; !rs.isEof(); rs.moveNext()) {
        // A field the result lacks adds empty text, so every row keeps one value per kept field.
        for (const int column : columns)
            m_rows.addValue(column ? rs.field(column).text() : QString());
        m_rows.endRow();
    }
}

void Report::appendRows()
{
    for (const QHash<QString, QString> &row : m_recordset.appendedRows) {
        // A field the appended row lacks gets empty text from QHash::value.
        for (const QString &field : m_rows.fields())
            m_rows.addValue(row.value(field));
        m_rows.endRow();
    }
}

void Report::sumColumns()
{
    const QList<GridColumn> &columns = m_layout.grid.columns;
    // Every column gets a slot so sums index like columns; unsummed ones stay 0.
    m_sums = QList<double>(columns.size(), 0.0);
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].sum)
            continue;
        double sum = 0;
        for (int r = 0; r < m_rows.count(); ++r)
            sum += columnNumber(r, c);
        m_sums[c] = sum;
    }
}

double Report::columnNumber(int row, int column) const
{
    const QList<int> &factors = m_columnFactors[column];
    double value = 1;
    // Each factor's text goes through store::ToNumber and the results multiply: qty 3 and price
    // 2.5 give 7.5; a one-factor column gives just its number.
    for (const int field : factors)
        value *= store::ToNumber(m_rows.value(row, field).toString());
    return value;
}

QString Report::columnValue(int row, int column) const
{
    const QList<int> &factors = m_columnFactors[column];
    // A single field keeps its stored text, so dates and names stay as they are; only products
    // become numbers again.
    if (factors.size() == 1)
        return m_rows.value(row, factors.first()).toString();
    return store::ToText(columnNumber(row, column));
}

QString Report::cellText(int row, int column) const
{
    if (column < 0 || column >= m_columnFactors.size())
        return {};
    return FormatCell(columnValue(row, column), m_layout.grid.columns[column].format);
}

QString Report::sumText(int column) const
{
    if (column < 0 || column >= m_sums.size() || !m_layout.grid.columns[column].sum)
        return {};
    return FormatNumber(m_sums[column], m_layout.grid.columns[column].format);
}

QString Report::itemText(const ReportItem &item, int pageIndex) const
{
    if (item.literalText || !item.text.contains(QLatin1Char('{')))
        return item.text;
    // Recognises {page}, {pages}, {date}, {count} and {sum:field}; any other braces are copied as
    // they stand.
    static const QRegularExpression field(QStringLiteral("\\{(page|pages|date|count|sum:([^}]+))\\}"));
    QString text;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = field.globalMatch(item.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous match and this one.
        text += item.text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(1);
        if (name == QLatin1String("page")) {
            // Page indexes count from 0, printed page numbers from 1.
            text += QString::number(pageIndex + 1);
        } else if (name == QLatin1String("pages")) {
            text += QString::number(pageCount());
        } else if (name == QLatin1String("date")) {
            text += m_printDate.toString(QStringLiteral("yyyy年M月d日"));
        } else if (name == QLatin1String("count")) {
            text += QString::number(m_rows.count());
        } else {
            // {sum:qty*price} needs a column whose field is exactly "qty*price"; no such column
            // adds nothing, and neither does a column that is not summed.
            const QString summed = match.captured(2).trimmed();
            const QList<GridColumn> &columns = m_layout.grid.columns;
            for (int c = 0; c < columns.size(); ++c) {
                if (columns[c].field == summed) {
                    text += sumText(c);
                    break;
                }
            }
        }
    }
    return text + item.text.mid(done);
}

} // namespace reports
