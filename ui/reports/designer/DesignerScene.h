#pragma once
// The design sheet of 报表设计器1: the bands of a template one below the
// other, their items to select, move (mouse or arrow keys) and size (the
// corner handle or Shift+arrow keys), and the detail grid's columns to
// select, on the paper with its margins. A grid wider than the printable
// width runs over the page edge in red. Scene units are millimetres from the
// top left of the printable area. The sheet only shows the template: every
// change it asks for goes out as a signal and comes back through sync().

#include "core/reports/engine/TemplateEdits.h"

#include <QGraphicsScene>
#include <optional>

class DesignItem;

class DesignerScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit DesignerScene(QObject *parent = nullptr);

    // Shows the template; the scene reads it again on every sync() and
    // keeps no copy. The selection stays on the same item or column.
    void setTemplate(const reports::ReportTemplate *layout);
    void sync();

    std::optional<reports::ItemRef> selectedItem() const;
    int selectedColumn() const; // -1 when no column is selected
    void selectItem(const reports::ItemRef &ref);
    void selectColumn(int index);
    QRectF sheetRect() const;
    // How far the detail grid runs past the printable width (mm); 0 when
    // it fits.
    double gridOverflow() const;

    // The scene item showing a template item, for the tests and the view.
    DesignItem *itemFor(const reports::ItemRef &ref) const;
    // The cell showing a grid column: its title, sample and total rows.
    QGraphicsRectItem *columnCell(int index) const;

signals:
    // The user moved or sized an item to this box (relative to its band).
    void itemBoxEdited(const reports::ItemRef &ref, const QRectF &box);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void drawSheet();
    bool sameShape() const;
    void restoreSelection(std::optional<reports::ItemRef> item, int column);

    const reports::ReportTemplate *m_layout = nullptr;
    QList<DesignItem *> m_items;
    QList<QGraphicsItem *> m_sheet; // paper, bands, grid: drawn anew on every sync
    QRectF m_sheetArea;             // what the views show: the paper, the gutter and an overflow
    QList<int> m_bandSizes;         // items per band when last built
    int m_columnCount = 0;
};
