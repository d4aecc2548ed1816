#include "core/reports/engine/TextFit.h"

#include "core/reports/engine/ReportPainter.h"
#include "core/store/NumberText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace reports {

namespace {

constexpr double MeasureDpi = 1200;
// A line measured here may come out a little wider on a hinted screen.
constexpr double WidthReserve = 0.97;
constexpr double SizeStep = 0.5;   // points, between the sizes tried for wrapping
constexpr int MaxLinearSteps = 16; // beyond, the sizes are halved rather than walked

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

} // namespace

// An upper bound of a text's width in one font, summed from what its
// characters and each pair of neighbours (the font's kerning) take alone:
// a few table look-ups where shaping the whole text costs microseconds.
// Kerning that shortens a pair is not counted, so the bound holds even
// where a neighbour of another script keeps a pair apart. Only plain text
// is bounded: characters of scripts whose shaping joins, reorders or
// stacks them, marks and controls are left to the shaper.
class WidthBound {
public:
    explicit WidthBound(const QFontMetricsF &metrics) : m_metrics(metrics) {}

    // In dots of the measuring device; nothing for text that is not plain,
    // or whose pairs are too many new ones to learn here.
    std::optional<double> upTo(QStringView text)
    {
        qint64 total = 0; // 1/64 dots, as the shaper counts them
        int learned = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qint32 advance = advanceOf(text[i].unicode());
            if (advance == NotPlain)
                return std::nullopt;
            total += advance;
            if (i == 0)
                continue;
            const quint32 pair = (quint32(text[i - 1].unicode()) << 16) | text[i].unicode();
            auto it = m_kerning.constFind(pair);
            if (it == m_kerning.constEnd()) {
                if (++learned > MaxLearnedPerText || m_kerning.size() >= MaxPairs)
                    return std::nullopt;
                const qint32 both = fixed(m_metrics.horizontalAdvance(text.sliced(i - 1, 2).toString()));
                it = m_kerning.insert(pair, std::max(0, both - advanceOf(text[i - 1].unicode()) - advance));
            }
            total += *it;
        }
        return double(total) / 64;
    }

private:
    static constexpr qint32 NotPlain = -1;
    static constexpr qint32 Unknown = -2;
    // A text with more new pairs than this is shaped whole instead, so that
    // learning never costs much more than shaping would.
    static constexpr int MaxLearnedPerText = 2;
    static constexpr qsizetype MaxPairs = 1 << 18;

    static qint32 fixed(qreal dots) { return qint32(std::lround(dots * 64)); }

    static bool isPlain(char16_t c)
    {
        const QChar ch(c);
        if (c < 0x20 || ch.isSurrogate() || ch.isMark() || ch.isNonCharacter())
            return false;
        switch (ch.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        switch (ch.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
            break;
        default:
            return false;
        }
        const QChar::Direction direction = ch.direction();
        return direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirES
            || direction == QChar::DirET || direction == QChar::DirCS || direction == QChar::DirWS
            || direction == QChar::DirON;
    }

    qint32 advanceOf(char16_t c)
    {
        std::unique_ptr<std::array<qint32, 256>> &page = m_advances[c >> 8];
        if (!page) {
            page = std::make_unique<std::array<qint32, 256>>();
            page->fill(Unknown);
        }
        qint32 &advance = (*page)[c & 0xff];
        if (advance == Unknown)
            advance = isPlain(c) ? fixed(m_metrics.horizontalAdvance(QString(QChar(c)))) : NotPlain;
        return advance;
    }

    const QFontMetricsF m_metrics; // a copy: the cache it came from may drop its own
    std::array<std::unique_ptr<std::array<qint32, 256>>, 256> m_advances;
    QHash<quint32, qint32> m_kerning; // the pair's first character << 16 | its second
};

namespace {

// Metrics are asked for every cell of every page painted and of every row
// read: the few sizes in use are kept, found by size and weight rather than
// by a key built as text. Reports are made on the GUI thread only.
struct FontMeasures {
    explicit FontMeasures(const QFont &font) : metrics(font, measureDevice()) {}
    QFontMetricsF metrics;
    std::shared_ptr<WidthBound> widths; // made at its first use
};

FontMeasures &measuresOf(double size, bool bold)
{
    static QHash<std::pair<double, bool>, std::shared_ptr<FontMeasures>> cache;
    const std::pair<double, bool> key{size, bold};
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (cache.size() > 64)
            cache.clear();
        it = cache.insert(key, std::make_shared<FontMeasures>(ReportFont(size, bold)));
    }
    return **it;
}

const QFontMetricsF &metricsOf(double size, bool bold)
{
    return measuresOf(size, bold).metrics;
}

double lineHeight(double size, bool bold)
{
    return toMm(metricsOf(size, bold).lineSpacing());
}

double lineWidth(const QString &text, double size, bool bold)
{
    return toMm(metricsOf(size, bold).horizontalAdvance(text));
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
    LayOutLines(layout, toDots(widthMm));
    return std::max(layout.lineCount(), 1);
}

TextSetting FitText(const QString &text, const FontSpec &spec, double widthMm, double heightMm)
{
    const double room = widthMm * WidthReserve;
    const double natural = lineWidth(text, spec.size, spec.bold);
    if (natural <= room || text.isEmpty())
        return {spec.size, false, lineHeight(spec.size, spec.bold), natural};
    const double oneLine = spec.size * room / natural;
    const double minimum = std::min(spec.size, MinimumTextSize);
    if (oneLine >= minimum || IsShownNumber(text))
        return {oneLine, false, lineHeight(oneLine, spec.bold), room};
    // The sizes tried, from the template's down: the largest whose lines
    // fit is taken, else the last.
    const auto setAt = [&](double size) {
        const double smaller = std::max(size, minimum);
        return TextSetting{smaller, true,
                           WrappedLineCount(text, ReportFont(smaller, spec.bold), room)
                               * lineHeight(smaller, spec.bold),
                           room};
    };
    const int last = int(std::floor((spec.size - minimum + 1e-9) / SizeStep));
    if (last > MaxLinearSteps) {
        // A large font in a narrow box: hundreds of sizes, each a layout of
        // the whole text. Fewer lines of a smaller size never take more
        // room, so halving the range finds the same size in a few layouts.
        const TextSetting smallest = setAt(spec.size - last * SizeStep);
        if (smallest.height > heightMm)
            return smallest;
        int low = 0; // sizes above `low` are not known to fit
        int high = last;
        TextSetting found = smallest;
        while (low < high) {
            const int middle = (low + high) / 2;
            const TextSetting set = setAt(spec.size - middle * SizeStep);
            if (set.height <= heightMm) {
                high = middle;
                found = set;
            } else {
                low = middle + 1;
            }
        }
        return found;
    }
    TextSetting wrapped{minimum, true, 0, room};
    for (double size = spec.size; size > minimum - 1e-9; size -= SizeStep) {
        wrapped = setAt(size);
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
    FontMeasures &measures = measuresOf(spec.size, spec.bold);
    const QFontMetricsF &metrics = measures.metrics;
    const double widest = toMm(std::max(metrics.maxWidth(), metrics.height()));
    m_chars = qsizetype(std::floor(widthMm * WidthReserve / widest));
    if (!measures.widths)
        measures.widths = std::make_shared<WidthBound>(metrics);
    m_widths = measures.widths;
    m_room = widthMm * WidthReserve;
    m_fitHeight = lineHeight(spec.size, spec.bold);
}

bool QuickFit::fitsText(QStringView text) const
{
    if (fits(text))
        return true;
    const std::optional<double> bound = m_widths ? m_widths->upTo(text) : std::nullopt;
    return bound && toMm(*bound) <= m_room;
}

} // namespace reports
