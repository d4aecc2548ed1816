#pragma once
// A read-only list of rows behind a report-style view, with fixed columns:
// lists of 100,000 rows without a widget item per row. A subclass says
// what each cell of a row shows; the captions, widths and alignments of its
// columns are given once.

#include <QAbstractTableModel>
#include <QList>

struct ListColumn {
    const char *caption; // the blanks belong to the caption
    int width;
    Qt::Alignment alignment;
};

// The header of a list with fixed columns: captions and alignments.
inline QVariant ListColumnHeader(const QList<ListColumn> &columns, int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(columns[section].caption);
    if (role == Qt::TextAlignmentRole)
        return int(columns[section].alignment);
    return {};
}

template <typename Row>
class RowTableModel : public QAbstractTableModel {
public:
    RowTableModel(const QList<ListColumn> &columns, QObject *parent) : QAbstractTableModel(parent), m_columns(columns)
    {
    }

    const QList<ListColumn> &columns() const { return m_columns; }

    // Replaces every row; views are left without a current row.
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(m_columns[index.column()].alignment);
        return cell(m_rows[index.row()], index.column(), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        return ListColumnHeader(m_columns, section, orientation, role);
    }

protected:
    // What column `column` of `row` gives for `role` (all but the alignment).
    virtual QVariant cell(const Row &row, int column, int role) const = 0;

private:
    QList<ListColumn> m_columns;
    QList<Row> m_rows;
};
