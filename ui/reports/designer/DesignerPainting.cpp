#include "ui/reports/designer/DesignerPainting.h"

#include "core/reports/engine/ReportPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace {
constexpr double TextUnits = 20; // text is set in twentieths of a millimetre
constexpr double PointInMm = 25.4 / 72;
// From this size in device pixels up, Qt draws glyphs from their outlines,
// where the made-up bold is lost too.
constexpr double OutlinedFromPixels = 63;
// How much the font engine thickens a made-up bold: a 24th of the size.
constexpr double MadeUpBoldShare = 1.0 / 24;

// Text too large for Qt's own bold: set as drawText would set it (wrapped,
// centred upright in its box) and drawn as outlines, thickened where the
// face has no bold of its own.
void drawOutlinedText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, double pixels,
                      Qt::Alignment align)
{
    QTextLayout layout(text, font, painter.device());
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double height = reports::LayOutLines(layout, box.width());
    const QPointF origin(box.left(), box.top() + (box.height() - height) / 2);
    QFont regular = font;
    regular.setBold(false);
    const QRawFont regularFace = QRawFont::fromFont(regular);
    QPainterPath outlines;
    bool madeUpBold = false;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        // A face without a bold cut gives the regular outlines.
        if (!glyphs.isEmpty())
            madeUpBold = madeUpBold || face.pathForGlyph(glyphs[0]) == regularFace.pathForGlyph(glyphs[0]);
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(face.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(madeUpBold ? QPen(Qt::black, pixels * MadeUpBoldShare) : QPen(Qt::NoPen));
    painter.drawPath(outlines);
}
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
    const double unitsPerMm = upright ? std::abs(toDevice.m22()) : TextUnits;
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
    if (upright && font.bold && pixels >= OutlinedFromPixels)
        drawOutlinedText(painter, shownBox, text, shown, pixels, align);
    else
        painter.drawText(shownBox, int(align | Qt::AlignVCenter | Qt::TextWordWrap), text);
    painter.restore();
}

QString ShownItemText(const reports::ReportItem &item)
{
    if (item.text.isEmpty() && item.kind == reports::ItemKind::Memo)
        return QLatin1Char('[') + item.name + QLatin1Char(']');
    return item.text;
}
