#pragma once
// How the design sheet draws: pens, colours and text in millimetres.

#include "core/reports/engine/ReportTemplate.h"

#include <QColor>
#include <QPen>

class QPainter;

inline const QColor PreprintedFill{255, 244, 200}; // on the paper already
inline const QColor SelectionColor{30, 110, 220};

QPen ItemPen(double lineWidthMm);
QPen OutlinePen();
QPen SelectionPen();

// Text in a box of the sheet (millimetres) at the font's printed size.
void DrawSheetText(QPainter &painter, const QRectF &box, const QString &text, const reports::FontSpec &font,
                   Qt::Alignment align);

// What a label or memo box shows on the sheet: its text, or a memo box's
// name in brackets while it has none.
QString ShownItemText(const reports::ReportItem &item);
