#include "ui/reports/designer/DesignerPainting.h"

#include "core/reports/engine/ReportPainter.h"

#include <QPainter>

namespace {
constexpr double TextUnits = 20; // text is set in twentieths of a millimetre
constexpr double PointInMm = 25.4 / 72;
} // namespace

QPen ItemPen(double lineWidthMm)
{
    QPen pen(Qt::black, std::max(lineWidthMm, 0.1));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPen OutlinePen()
{
    QPen pen(QColor(170, 170, 170), 0);
    pen.setStyle(Qt::DotLine);
    return pen;
}

QPen SelectionPen()
{
    QPen pen(SelectionColor, 0);
    pen.setStyle(Qt::DashLine);
    return pen;
}

void DrawSheetText(QPainter &painter, const QRectF &box, const QString &text, const reports::FontSpec &font,
                   Qt::Alignment align)
{
    if (text.isEmpty())
        return;
    painter.save();
    // Set in the pixels of the device at the size the zoom gives, as the
    // printed page is set: glyphs drawn through a scaling painter come from
    // their outlines, which lose the bold the font engine makes up for a
    // face that has no bold cut of its own.
    const QTransform toDevice = painter.combinedTransform();
    const bool upright = toDevice.type() <= QTransform::TxScale;
    const double unitsPerMm = upright ? toDevice.m22() : TextUnits;
    QRectF shownBox(box.x() * TextUnits, box.y() * TextUnits, box.width() * TextUnits, box.height() * TextUnits);
    if (upright) {
        shownBox = toDevice.mapRect(box);
        painter.resetTransform();
    } else {
        painter.scale(1 / TextUnits, 1 / TextUnits);
    }
    QFont shown(QString::fromLatin1(reports::ReportFontFamily));
    const double pixels = font.size * PointInMm * unitsPerMm;
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    shown.setPointSizeF(std::max(pixels, 0.5) * 72 / dpi);
    shown.setBold(font.bold);
    painter.setFont(shown);
    painter.setPen(Qt::black);
    painter.setClipRect(shownBox, Qt::IntersectClip);
    painter.drawText(shownBox, int(align | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter.restore();
}

QString ShownItemText(const reports::ReportItem &item)
{
    if (item.text.isEmpty() && item.kind == reports::ItemKind::Memo)
        return QLatin1Char('[') + item.name + QLatin1Char(']');
    return item.text;
}
