/*
 * Draws one template item on the design sheet in millimetres and turns mouse drags into a proposed
 * box for it. The item keeps only a size and a scene position, and refresh() copies both from the
 * template that m_layout and m_ref point at, so the template stays the source of truth. A press
 * records the band-relative box. A drag then either lets Qt move the item, clamped to the band in
 * itemChange, or resizes m_size from the corner handle. The release emits boxEdited only when the
 * box has changed.
 */
#include "ui/reports/designer/DesignItem.h"

#include "ui/reports/designer/DesignerPainting.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace reports;

namespace {
constexpr double HandleSize = 2;  // mm, the corner that sizes the item
constexpr double PickMargin = 1;  // mm around a thin line that still picks it
constexpr double MinimumSide = 1; // mm, labels and frames
} // namespace

DesignItem::DesignItem(const ReportTemplate *layout, const ItemRef &ref, double bandTop) : m_layout(layout), m_ref(ref)
{
    // ItemSendsGeometryChanges is what makes Qt call itemChange with ItemPositionChange, where a
    // drag is kept inside the band.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Z value 1 lifts the item above the paper (-2), the printable frame (-1) and the band lines
    // (0) that the scene draws.
    setZValue(1);
    refresh(bandTop);
}

// Looks the item up again on every call, so it presumes m_ref still names an item; the scene
// rebuilds its items whenever a band's item count changes.
const ReportItem &DesignItem::item() const
{
    return *FindItem(*m_layout, m_ref);
}

void DesignItem::refresh(double bandTop)
{
    const QRectF box = item().box;
    // boundingRect and shape derive from m_size, so Qt must be told before m_size changes, or it
    // keeps the old area and leaves stale paint.
    prepareGeometryChange();
    m_bandTop = bandTop;
    m_size = box.size();
    // A box at (10, 5) in a band whose top is 30 sits at scene position (10, 35).
    setPos(box.x(), bandTop + box.y());
    update();
}

QRectF DesignItem::bandBox() const
{
    // The inverse of refresh: scene position (10, 35) with a band top of 30 gives a band box at
    // (10, 5).
    return QRectF(pos() - QPointF(0, m_bandTop), m_size);
}

QRectF DesignItem::boundingRect() const
{
    // The selection handle is centred on the bottom right corner, so the rect reaches HandleSize
    // past it; a 40 by 10 item covers (-1, -1) to (42, 12).
    return QRectF(QPointF(0, 0), m_size).adjusted(-PickMargin, -PickMargin, HandleSize, HandleSize);
}

QPainterPath DesignItem::shape() const
{
    QPainterPath path;
    // The PickMargin on every side gives a zero-height line a 2 mm tall area to be clicked in.
    path.addRect(QRectF(QPointF(0, 0), m_size).adjusted(-PickMargin, -PickMargin, PickMargin, PickMargin));
    if (isSelected())
        path.addRect(QRectF(m_size.width() - HandleSize / 2, m_size.height() - HandleSize / 2, HandleSize, HandleSize));
    return path;
}

void DesignItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ReportItem &shown = item();
    const QRectF box(QPointF(0, 0), m_size);
    // The preprinted fill goes first so that the outline and the text are drawn over it.
    if (shown.preprinted)
        painter->fillRect(box, PreprintedFill);
    switch (shown.kind) {
    case ItemKind::Line:
        painter->setPen(ItemPen(shown.lineWidth));
        // A line runs from corner to corner of its box, so a horizontal line has zero height and
        // its width is its length.
        painter->drawLine(box.topLeft(), box.bottomRight());
        break;
    case ItemKind::Rect:
        painter->setPen(ItemPen(shown.lineWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        break;
    case ItemKind::Label:
    case ItemKind::Memo:
        painter->setPen(OutlinePen());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        DrawSheetText(*painter, box, ShownItemText(shown), shown.font, shown.align);
        break;
    }
    if (isSelected()) {
        painter->setPen(SelectionPen());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        painter->fillRect(QRectF(m_size.width() - HandleSize / 2, m_size.height() - HandleSize / 2, HandleSize,
                                 HandleSize),
                          SelectionColor);
    }
}

QVariant DesignItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Dragged items stay inside their band.
    if (change == ItemPositionChange && scene()) {
        // Qt proposes a scene position; it is made band-relative for FitInBand and then turned
        // back into scene coordinates.
        const QPointF wanted = value.toPointF() - QPointF(0, m_bandTop);
        const QRectF fitted = FitInBand(*m_layout, m_ref.band, QRectF(wanted, m_size));
        return fitted.topLeft() + QPointF(0, m_bandTop);
    }
    if (change == ItemSelectedHasChanged)
        prepareGeometryChange(); // the handle joins or leaves the shape
    return QGraphicsObject::itemChange(change, value);
}

bool DesignItem::onHandle(const QPointF &local) const
{
    // Allows HandleSize on each side of the corner, so the area that picks is 4 mm square, larger
    // than the 2 mm handle drawn.
    return isSelected() && std::abs(local.x() - m_size.width()) <= HandleSize
        && std::abs(local.y() - m_size.height()) <= HandleSize;
}

void DesignItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Saved for moves and resizes alike, so the release can tell whether the box changed at all.
    m_pressedBox = bandBox();
    m_resizing = event->button() == Qt::LeftButton && onHandle(event->pos());
    if (m_resizing) {
        event->accept();
        return;
    }
    // One item at a time: the properties show one.
    if (scene() && !isSelected())
        scene()->clearSelection();
    // With the modifiers dropped, a Ctrl-click cannot add the item to the selection or toggle it.
    event->setModifiers(Qt::NoModifier);
    QGraphicsObject::mousePressEvent(event);
}

void DesignItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    const bool line = item().kind == ItemKind::Line;
    const double minimum = line ? 0 : MinimumSide;
    // The event position is local to the item's top left, so it is the wanted width and height;
    // lines may go down to 0, so they can lie flat.
    const QSizeF wanted(std::max(event->pos().x(), minimum), std::max(event->pos().y(), minimum));
    // A resize keeps the top left where it was pressed; FitInBand may give back a smaller size.
    const QRectF fitted = FitInBand(*m_layout, m_ref.band, QRectF(m_pressedBox.topLeft(), wanted));
    prepareGeometryChange();
    m_size = fitted.size();
    update();
}

void DesignItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        QGraphicsObject::mouseReleaseEvent(event);
    m_resizing = false;
    // A click without a drag leaves the box as pressed and sends no edit.
    if (bandBox() != m_pressedBox)
        emit boxEdited(m_ref, bandBox());
}

void DesignItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsObject::hoverMoveEvent(event);
}
