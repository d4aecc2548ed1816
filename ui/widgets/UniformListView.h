#pragma once
// A one-column list whose rows are all as tall as one sample row: where a
// row lies follows from its number, so the list lays out only the rows on
// screen. A QListView places every row of its model after each reset,
// which a drop-down list of 1,000,000 products pays on every keystroke.
// Rows are as wide as the list, or as the sample when that is wider.

#include <QAbstractItemView>

class UniformListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    int rowCount() const;
    QModelIndex indexOfRow(int row) const;
    // The sample row's size, measured once per layout.
    QSize rowSize() const;
    // The row at viewport height `y`, not bounded by the row count.
    int rowAtY(int y) const;
    int fullRowsShown() const;
    int rowWidth() const;

    mutable QSize m_rowSize;
};
