#pragma once
// The rows of a generated report, kept compactly: one text buffer and the
// offsets of the values in it, so that 100,000 products cost a few
// megabytes and no allocation per value.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

namespace reports {

class ReportRows {
public:
    ReportRows() = default;
    explicit ReportRows(QStringList fields) : m_fields(std::move(fields)) {}

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const { return int(m_fields.indexOf(name)); }

    // Values in the order of fields(), appended one by one; endRow() closes
    // the row (missing values are empty).
    void addValue(QStringView value);
    void endRow();

    int count() const { return m_rowCount; }
    QStringView value(int row, int field) const;

private:
    QStringList m_fields;
    // Standard containers: appending to them is inlined, a million rows
    // append seven million values.
    std::u16string m_text;
    std::vector<quint32> m_ends; // end of each value; a value starts where the one before ends
    qsizetype m_valuesInRow = 0;
    int m_rowCount = 0;
};

} // namespace reports
