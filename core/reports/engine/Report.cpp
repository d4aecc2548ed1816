/*
 * Builds a report's rows in batches from its layout and statement. beginGenerating keeps the
 * fields the grid columns need and opens the statement. generateRows reads rows, adding to the
 * sums and passing each row's height to the pagination. finishRows adds the appended rows and
 * closes the pagination. Cell, sum and placeholder text comes from the rows read so far, and
 * setLayout clears all of it, so generation must start again after it.
 */
#include "core/reports/engine/Report.h"

#include "core/base/Platform.h"
#include "core/reports/engine/CellFormat.h"
#include "core/reports/engine/ReportDatabase.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"

#include <QDebug>
#include <QRegularExpression>

namespace reports {

namespace {

// Splits a column's field at each *: " a * b" gives "a" and "b", and a field without * is its own
// single factor.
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
    m_cursor.reset();
    m_layout = std::move(layout);
    m_recordset = {};
    m_generated = false;
    m_complete = false;
    m_rows = {};
    m_columnFactors.clear();
    m_sums.clear();
    m_pagination = {};
}

void Report::generate()
{
    beginGenerating();
    completeGeneration();
}

void Report::beginGenerating()
{
    m_cursor.reset();
    // Only the fields the columns show are kept.
    QStringList fields;
    m_columnFactors.clear();
    m_quickFits.clear();
    for (const GridColumn &column : m_layout.grid.columns) {
        QList<int> indexes;
        for (const QString &factor : factorsOf(column.field)) {
            if (!fields.contains(factor))
                fields << factor;
            // Each column gets the positions of its factors among the kept fields, and a field
            // shared by columns is kept once. For example, columns a and a*b keep fields a and b
            // and get indexes {0} and {0,1}.
            indexes << int(fields.indexOf(factor));
        }
        m_columnFactors << indexes;
        m_quickFits << QuickFit(m_layout.grid.font, CellTextWidth(column));
    }
    m_rows = ReportRows(fields);
    m_sums = QList<double>(m_layout.grid.columns.size(), 0.0);
    m_pagination = ReportPagination(m_layout);
    m_printDate = Today();
    m_generated = true;
    m_complete = false;
    // With no statement, or no database for the connection, only the appended rows are added and
    // the report is complete at once.
    if (!m_recordset.query) {
        finishRows();
        return;
    }

    const ReportQuery &query = *m_recordset.query;
    const store::Database *db = ReportDatabase(m_recordset.connection);
    if (!db) {
        finishRows();
        return;
    }
    store::Recordset rs = db->query(query.sql, query.params);
    if (rs.failed()) {
        qWarning().noquote() << "report: the statement failed:" << query.sql << "-" << db->lastError();
        finishRows();
        return;
    }
    // Column of the result for each kept field, 0 when the result lacks it.
    m_cursorColumns = QList<int>(m_rows.fields().size(), 0);
    // Result columns are counted from 1 so that 0 can mean missing; when two result columns share
    // a name, the first wins.
    for (int c = 0; c < rs.columnCount(); ++c) {
        const int field = m_rows.fieldIndex(rs.columnName(c));
        if (field >= 0 && m_cursorColumns[field] == 0)
            m_cursorColumns[field] = c + 1;
    }
    for (int f = 0; f < m_cursorColumns.size(); ++f) {
        if (m_cursorColumns[f] == 0)
            qWarning().noquote() << "report: the statement gives no field" << m_rows.fields()[f];
    }
    m_cursor.emplace(std::move(rs));
}

void Report::generateUntilPage(int index)
{
    // Reads 64 rows at a time until the page at index is settled or the rows run out, so the first
    // pages can show before a long statement is fully read.
    while (m_cursor && m_pagination.settledPages() <= index)
        generateRows(64);
}

bool Report::generateRows(int rows)
{
    if (!m_cursor)
        return false;
    store::Recordset &rs = *m_cursor;
    for (int n = 0; n < rows && !rs.isEof(); ++n, rs.moveNext()) {
        for (const int column : std::as_const(m_cursorColumns))
            m_rows.addValue(column ? rs.field(column).text() : QString());
        m_rows.endRow();
        rowRead();
    }
    // At the end of the rows the cursor is closed and finishRows runs once; later calls return
    // false at once.
    if (rs.isEof()) {
        m_cursor.reset();
        finishRows();
    }
    return m_cursor.has_value();
}

void Report::stopGenerating()
{
    // Dropping the cursor skips finishRows, so the appended rows are not added and m_complete
    // stays false.
    m_cursor.reset();
}

// After the statement's rows: the appended rows, then the total and the
// summary find their place.
void Report::finishRows()
{
    for (const QHash<QString, QString> &row : std::as_const(m_recordset.appendedRows)) {
        for (const QString &field : m_rows.fields())
            m_rows.addValue(row.value(field));
        m_rows.endRow();
        rowRead();
    }
    m_pagination.finish();
    m_complete = true;
}

void Report::rowRead()
{
    const int row = m_rows.count() - 1;
    const QList<GridColumn> &columns = m_layout.grid.columns;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].sum)
            m_sums[c] += columnNumber(row, c);
    }
    m_pagination.addRow(neededHeight(row));
}

// A row grows when a text that does not fit on one line even in the
// smallest size takes more lines than the row has room for.
double Report::neededHeight(int row) const
{
    const DetailGrid &grid = m_layout.grid;
    double height = grid.rowHeight;
    for (int c = 0; c < grid.columns.size(); ++c) {
        const GridColumn &column = grid.columns[c];
        // Numbers shrink, they never wrap: a column of a number format or
        // of a product of fields never makes its row grow.
        if (IsNumberFormat(column.format) || m_columnFactors[c].size() != 1)
            continue;
        const QStringView raw = m_rows.value(row, m_columnFactors[c].first());
        // A formatted column is measured as it will print. An unformatted one measures the stored
        // text without copying it, and copies it only when FitText needs it.
        QString text = column.format.isEmpty() ? QString() : cellText(row, c);
        const QStringView shown = column.format.isEmpty() ? raw : QStringView(text);
        if (m_quickFits[c].fits(shown))
            continue;
        // Text that fits is set at the template's size: only the rest is
        // set by FitText, which shapes it.
        if (m_quickFits[c].fitsText(shown)) {
            height = std::max(height, m_quickFits[c].fitHeight() + CellTextMargin);
            continue;
        }
        if (column.format.isEmpty())
            text = raw.toString();
        // FitText gets the template's row height less the margin as its room; the row takes the
        // greatest height any of its columns needs.
        const TextSetting set = FitText(text, grid.font, CellTextWidth(column), grid.rowHeight - CellTextMargin);
        height = std::max(height, set.height + CellTextMargin);
    }
    return height;
}

double Report::columnNumber(int row, int column) const
{
    const QList<int> &factors = m_columnFactors[column];
    // Multiplies the factors starting from 1: values 2 and 3.5 give 7, and a one-factor column
    // gives its own number.
    double value = 1;
    for (const int field : factors)
        value *= store::ToNumber(m_rows.value(row, field));
    return value;
}

QString Report::columnValue(int row, int column) const
{
    const QList<int> &factors = m_columnFactors[column];
    // A single field passes through as stored text; a product is written back as a number by
    // ToText.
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
    // An item marked literal, or one without any {, is returned as it is without running the
    // expression.
    if (item.literalText || !item.text.contains(QLatin1Char('{')))
        return item.text;
    static const QRegularExpression field(QStringLiteral("\\{(page|pages|date|count|sum:([^}]+))\\}"));
    QString text;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = field.globalMatch(item.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += item.text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(1);
        // page and date are known from the start; pages, count and sums wait until the report is
        // complete.
        if (name != QLatin1String("page") && name != QLatin1String("date") && !isComplete()) {
            text += QStringLiteral("…"); // not known before the last row is read
        } else if (name == QLatin1String("page")) {
            text += QString::number(pageIndex + 1);
        } else if (name == QLatin1String("pages")) {
            text += QString::number(pageCount());
        } else if (name == QLatin1String("date")) {
            text += m_printDate.toString(QStringLiteral("yyyy年M月d日"));
        } else if (name == QLatin1String("count")) {
            text += QString::number(m_rows.count());
        } else {
            // {sum:field} in the column's format, {sum:field:format} in another.
            const QString summed = match.captured(2).section(QLatin1Char(':'), 0, 0).trimmed();
            // section(…, 1) keeps everything after the first colon, so a format may contain colons
            // of its own.
            const QString format = match.captured(2).section(QLatin1Char(':'), 1).trimmed();
            const QList<GridColumn> &columns = m_layout.grid.columns;
            for (int c = 0; c < columns.size(); ++c) {
                if (columns[c].field == summed) {
                    // Only the first column with exactly that field counts. A field no column
                    // shows adds nothing, and a column that is not summed gives empty text even
                    // when a format is given.
                    text += format.isEmpty() || !columns[c].sum ? sumText(c) : FormatNumber(m_sums[c], format);
                    break;
                }
            }
        }
    }
    // Text after the last placeholder is kept, and an unknown {name} is not matched and stays as
    // written.
    return text + item.text.mid(done);
}

} // namespace reports
