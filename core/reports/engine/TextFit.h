#pragma once
// How a text is set so that all of it is printed in its box: at the
// template's size when it fits, else on one line in a smaller size down to
// a readable minimum, else wrapped, in the largest size from the
// template's down to that minimum whose lines fit the box's height. Text
// that fits nowhere is set at the minimum and says how high it needs the
// box to be (a grid row grows; a fixed box cuts the lines below it).
// Numbers are never wrapped (two lines of a number read as two numbers):
// they shrink until they fit on one line.
//
// Lengths are in millimetres and measured at a fixed high resolution, so
// that the screen, the printer and a PDF file set a text alike.

#include "core/reports/engine/ReportTemplate.h"

#include <QFont>
#include <QString>
#include <QStringView>
#include <memory>

namespace reports {

inline constexpr double MinimumTextSize = 7;  // points
inline constexpr double CellPadding = 1.2;    // mm, left and right of a cell's text
inline constexpr double CellTextMargin = 0.4; // mm, above and below a cell's lines together

inline double CellTextWidth(const GridColumn &column)
{
    return column.width - 2 * CellPadding;
}

struct TextSetting {
    double size = 9;      // points
    bool wrapped = false; // else one line
    double height = 0;    // mm the lines need
    double width = 0;     // mm the widest line takes, at most the box's width
};

// The report's font (WenQuanYi Micro Hei) in the size and weight given.
QFont ReportFont(double size, bool bold);

// Lines set with the same breaks as the painter uses; width in mm.
int WrappedLineCount(const QString &text, const QFont &font, double widthMm);

TextSetting FitText(const QString &text, const FontSpec &font, double widthMm, double heightMm);

// How high the grid's title row must be for every column title to print
// whole: the template's height, or more for a title that needs more lines.
double TitleRowHeight(const DetailGrid &grid);

class WidthBound;

// Whether `text` certainly fits on one line of `widthMm` at the font's
// size, cheaply enough for every cell of a million rows: judged from its
// length alone, or from the widths of its characters and their pairs. A
// text it cannot vouch for is left to FitText.
class QuickFit {
public:
    QuickFit() = default;
    QuickFit(const FontSpec &font, double widthMm);
    // By length alone: no character is wider than the font's widest, but a
    // tab, which reaches to the next tab stop.
    bool fits(QStringView text) const { return text.size() <= m_chars && !text.contains(u'\t'); }
    bool fitsText(QStringView text) const;
    // The height FitText gives a text that fits, in mm.
    double fitHeight() const { return m_fitHeight; }

private:
    qsizetype m_chars = 0;
    std::shared_ptr<WidthBound> m_widths;
    double m_room = 0;      // mm
    double m_fitHeight = 0; // mm
};

// A text is a number as a cell shows it ("1,234.50", "-3").
bool IsShownNumber(const QString &text);

} // namespace reports
