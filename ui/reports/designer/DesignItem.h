#pragma once
// One template item on the design sheet. It is dragged to move, dragged by
// its bottom right corner to size, and kept inside its band meanwhile; the
// result goes to the scene once the mouse is let go.

#include "core/reports/engine/TemplateEdits.h"

#include <QGraphicsObject>

class DesignItem : public QGraphicsObject {
    Q_OBJECT
public:
    DesignItem(const reports::ReportTemplate *layout, const reports::ItemRef &ref, double bandTop);

    const reports::ItemRef &ref() const { return m_ref; }
    // Takes position, size and looks from the template again.
    void refresh(double bandTop);
    // The item's box relative to its band as it now stands on the sheet.
    QRectF bandBox() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void boxEdited(const reports::ItemRef &ref, const QRectF &box);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    const reports::ReportItem &item() const;
    bool onHandle(const QPointF &local) const;

    const reports::ReportTemplate *m_layout;
    reports::ItemRef m_ref;
    double m_bandTop = 0;
    QSizeF m_size;
    bool m_resizing = false;
    QRectF m_pressedBox;
};
