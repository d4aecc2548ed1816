#include "core/reports/engine/TextFit.h"

#include "core/reports/engine/ReportPainter.h"
#include "core/store/NumberText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr double MeasureDpi = 1200;
// A line measured here may come out a little wider on a hinted screen.
constexpr double WidthReserve = 0.97;
constexpr double SizeStep = 0.5; // points, between the sizes tried for wrapping

const QPaintDevice *measureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(std::lround(MeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

double toMm(double dots)
{
    return dots / MeasureDpi * 25.4;
}

double toDots(double mm)
{
    return mm / 25.4 * MeasureDpi;
}

// Metrics are asked for every cell of every page painted: the few sizes in
// use are kept. Reports are made on the GUI thread only.
const QFontMetricsF &metricsOf(const QFont &font)
{
    static QHash<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (cache.size() > 64)
            cache.clear();
        it = cache.insert(key, QFontMetricsF(font, measureDevice()));
    }
    return *it;
}

double lineHeight(const QFont &font)
{
    return toMm(metricsOf(font).lineSpacing());
}

double lineWidth(const QString &text, const QFont &font)
{
    return toMm(metricsOf(font).horizontalAdvance(text));
}

} // namespace

QFont ReportFont(double size, bool bold)
{
    QFont font(QString::fromLatin1(ReportFontFamily));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

bool IsShownNumber(const QString &text)
{
    return store::IsNumberText(QString(text).remove(QLatin1Char(',')));
}

int WrappedLineCount(const QString &text, const QFont &font, double widthMm)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(measureDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(toDots(widthMm));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

TextSetting FitText(const QString &text, const FontSpec &spec, double widthMm, double heightMm)
{
    const double room = widthMm * WidthReserve;
    const QFont font = ReportFont(spec.size, spec.bold);
    const double natural = lineWidth(text, font);
    if (natural <= room || text.isEmpty())
        return {spec.size, false, lineHeight(font), natural};
    const double oneLine = spec.size * room / natural;
    const double minimum = std::min(spec.size, MinimumTextSize);
    if (oneLine >= minimum || IsShownNumber(text))
        return {oneLine, false, lineHeight(ReportFont(oneLine, spec.bold)), room};
    TextSetting wrapped{minimum, true, 0, room};
    for (double size = spec.size; size > minimum - 1e-9; size -= SizeStep) {
        const QFont smaller = ReportFont(std::max(size, minimum), spec.bold);
        wrapped = {std::max(size, minimum), true, WrappedLineCount(text, smaller, room) * lineHeight(smaller), room};
        if (wrapped.height <= heightMm)
            break;
    }
    return wrapped;
}

double TitleRowHeight(const DetailGrid &grid)
{
    double height = grid.headerHeight;
    if (grid.preprinted)
        return height; // the paper's own title row: the rows below it must stay where the paper has them
    for (const GridColumn &column : grid.columns) {
        if (column.title.isEmpty())
            continue;
        const TextSetting set = FitText(column.title, grid.headerFont, CellTextWidth(column),
                                        grid.headerHeight - CellTextMargin);
        height = std::max(height, set.height + CellTextMargin);
    }
    return height;
}

QuickFit::QuickFit(const FontSpec &spec, double widthMm)
{
    // No character of the font is wider than this: CJK characters take one
    // em, Latin letters and digits less.
    const QFontMetricsF &metrics = metricsOf(ReportFont(spec.size, spec.bold));
    const double widest = toMm(std::max(metrics.maxWidth(), metrics.height()));
    m_chars = qsizetype(std::floor(widthMm * WidthReserve / widest));
}

} // namespace reports
