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
    painter.scale(1 / TextUnits, 1 / TextUnits);
    QFont shown(QString::fromLatin1(reports::ReportFontFamily));
    shown.setPixelSize(std::max(1, qRound(font.size * PointInMm * TextUnits)));
    shown.setBold(font.bold);
    painter.setFont(shown);
    painter.setPen(Qt::black);
    const QRectF scaled(box.x() * TextUnits, box.y() * TextUnits, box.width() * TextUnits, box.height() * TextUnits);
    painter.setClipRect(scaled);
    painter.drawText(scaled, int(align | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter.restore();
}

QString ShownItemText(const reports::ReportItem &item)
{
    if (item.text.isEmpty() && item.kind == reports::ItemKind::Memo)
        return QLatin1Char('[') + item.name + QLatin1Char(']');
    return item.text;
}
