/*
 * Paints generated report pages onto a Qt paint device, converting the template's millimetres to
 * device units. PagePainter draws one page from the top, following that page's PageSlice: the
 * report header on the first page, the page header, then the grid with its title row and rows
 * plus, on the last page, the total row and the summary, with the page footer pinned above the
 * bottom margin. All text goes through FitText, which picks the size and whether to wrap.
 * PaintReportPages sends a range of pages to a printer or PDF writer, and its progress callback
 * can cancel.
 */
#include "core/reports/engine/ReportPainter.h"

#include "core/reports/engine/TextFit.h"

#include <QDebug>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <optional>

namespace reports {

namespace {

constexpr double RuleWidth = 0.1;       // mm, lines between rows and columns
constexpr double FrameWidth = 0.3;      // mm, the grid's frame and title rule
// QPdfWriter's resolution is also its logical DPI, so at 600 dpi PageScale gives about 23.6 device
// units per millimetre.
constexpr int PdfResolution = 600;      // dots per inch of exported files
constexpr double UnderlineOverhang = 2; // mm, a line under a text reaches past it each side

// Millimetres of the page to units of the device.
class PageScale {
public:
    // An inch is 25.4 mm, so at 254 dpi one millimetre is 10 device units; x and y are scaled
    // apart for devices whose two DPIs differ.
    explicit PageScale(const QPaintDevice *device)
        : m_x(device->logicalDpiX() / 25.4), m_y(device->logicalDpiY() / 25.4)
    {
    }
    double x(double mm) const { return mm * m_x; }
    double y(double mm) const { return mm * m_y; }
    QPointF point(double xmm, double ymm) const { return {x(xmm), y(ymm)}; }
    QRectF rect(const QRectF &mm) const { return {x(mm.x()), y(mm.y()), x(mm.width()), y(mm.height())}; }

private:
    double m_x;
    double m_y;
};

class PagePainter {
public:
    // Holds references to the report, its layout and the painter, so it must not outlive them; the
    // slice is read once and fixes this page's rows and flags.
    PagePainter(const Report &report, QPainter &painter, int pageIndex, PrintMode mode)
        : m_report(report), m_layout(report.layout()), m_p(painter), m_scale(painter.device()), m_page(pageIndex),
          m_slice(report.page(pageIndex)), m_mode(mode)
    {
    }

    void paint()
    {
        const PageSetup &page = m_layout.page;
        // Bands stack down from the top margin, each moving top by its template height; paintGrid
        // returns the grid's bottom, so the summary follows the last row or the total row
        // directly.
        double top = page.margins.top();
        if (m_slice.first) {
            paintBand(m_layout.reportHeader, top);
            top += m_layout.reportHeader.height;
        }
        paintBand(m_layout.pageHeader, top);
        top += m_layout.pageHeader.height;
        if (m_slice.grid)
            top = paintGrid(top);
        if (m_slice.last)
            paintBand(m_layout.summary, top);
        // The footer is placed up from the bottom margin, not below the content, so it sits at the
        // same height on every page.
        const double footerTop = page.size.height() - page.margins.bottom() - m_layout.pageFooter.height;
        paintBand(m_layout.pageFooter, footerTop);
    }

private:
    // In Overprint mode the items and grid rules marked preprinted are skipped; other modes draw
    // everything.
    bool leftOut(bool preprinted) const { return preprinted && m_mode == PrintMode::Overprint; }

    void setPen(double widthMm, const QColor &color = Qt::black)
    {
        // A 0.1 mm rule on a 96 dpi screen scales to about 0.38 units and is widened to 0.5 so it
        // still shows; flat caps keep lines from running past their ends.
        QPen pen(color, std::max(m_scale.x(widthMm), 0.5));
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
    }

    // The whole text in its box, set as FitText says; lines that a fixed
    // box has no room for are cut at its edge.
    void paintText(const QRectF &mm, const QString &text, const FontSpec &font, Qt::Alignment align)
    {
        if (text.isEmpty())
            return;
        const TextSetting set = FitText(text, font, mm.width(), mm.height());
        m_p.setFont(ReportFont(set.size, font.bold));
        m_p.setPen(Qt::black);
        const QRectF box = m_scale.rect(mm);
        // A single line is centred vertically and drawn unclipped, so the size FitText chose
        // decides whether it fits.
        if (!set.wrapped) {
            m_p.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), text);
            return;
        }
        // Laying the text out on the painter's device gives line heights in the same device units
        // as box.
        QTextLayout layout(text, m_p.font(), m_p.device());
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double height = LayOutLines(layout, box.width());
        m_p.save();
        m_p.setClipRect(box);
        // A block shorter than the box is centred vertically; a taller one starts at the top, and
        // the clip, undone by restore, cuts what overflows.
        layout.draw(&m_p, {box.left(), box.top() + std::max(0.0, (box.height() - height) / 2)});
        m_p.restore();
    }

    // Where a line under a text item of the band runs: across the text as
    // FitText sets it in its box, at the line's own height. Nothing when the
    // text is empty; a line whose item is not in the band keeps its box.
    std::optional<QRectF> underline(const ReportBand &band, const ReportItem &line, QRectF box, double left,
                                    double top) const
    {
        // Example: for an item box from 10 to 50 mm whose text FitText sets 20 mm wide, the line
        // is 24 mm and starts at 8 when left-aligned, 18 when centred and 28 when right-aligned.
        for (const ReportItem &item : band.items) {
            // Only a Label or Memo whose name matches `under` can be underlined; items of other
            // kinds with that name are passed over.
            if (item.name != line.under || (item.kind != ItemKind::Label && item.kind != ItemKind::Memo))
                continue;
            const QString text = m_report.itemText(item, m_page);
            if (text.isEmpty())
                return std::nullopt;
            const QRectF textBox = item.box.translated(left, top);
            const double width = FitText(text, item.font, textBox.width(), textBox.height()).width
                + 2 * UnderlineOverhang;
            double x = textBox.left() - UnderlineOverhang;
            if (item.align & Qt::AlignHCenter)
                x = textBox.center().x() - width / 2;
            else if (item.align & Qt::AlignRight)
                x = textBox.right() + UnderlineOverhang - width;
            box.moveLeft(x);
            box.setWidth(width);
            return box;
        }
        return box;
    }

    void paintBand(const ReportBand &band, double top)
    {
        const double left = m_layout.page.margins.left();
        for (const ReportItem &item : band.items) {
            if (leftOut(item.preprinted))
                continue;
            // Item boxes are relative to their band, so they are shifted by the left margin and
            // the band's top.
            const QRectF box = item.box.translated(left, top);
            switch (item.kind) {
            case ItemKind::Label:
            case ItemKind::Memo:
                paintText(box, m_report.itemText(item, m_page), item.font, item.align);
                break;
            case ItemKind::Line: {
                // A plain line runs from its box's top-left to its bottom-right corner, so a box
                // of zero height gives a level line; an underline whose text is empty draws
                // nothing.
                const std::optional<QRectF> line = item.under.isEmpty() ? box : underline(band, item, box, left, top);
                if (!line)
                    break;
                setPen(item.lineWidth);
                m_p.drawLine(m_scale.point(line->left(), line->top()), m_scale.point(line->right(), line->bottom()));
                break;
            }
            case ItemKind::Rect:
                setPen(item.lineWidth);
                m_p.drawRect(m_scale.rect(box));
                break;
            }
        }
    }

    // Paints the grid's part of this page from `top` and answers where it
    // ends.
    double paintGrid(double top)
    {
        const DetailGrid &grid = m_layout.grid;
        if (grid.columns.isEmpty())
            return top;
        const double left = m_layout.page.margins.left();
        // Column edges add up from the left margin: with a 10 mm margin, widths of 30 and 50 give
        // edges at 10, 40 and 90.
        QList<double> edges{left};
        for (const GridColumn &column : grid.columns)
            edges << edges.last() + column.width;
        const bool totalRow = m_slice.last && !grid.totalText.isEmpty();
        const double titleHeight = m_report.titleHeight();
        const double rowsTop = top + titleHeight;
        // Where each row begins, and where the rows end.
        QList<double> rowTops{rowsTop};
        // rowTops holds one entry more than the page has rows; heights are looked up by the
        // report-wide row index, so tall rows keep the height pagination gave them.
        for (int r = 0; r < m_slice.rowCount; ++r)
            rowTops << rowTops.last() + m_report.rowHeight(m_slice.firstRow + r);
        // The total row, present only on the last page and only when a total caption is set, adds
        // one template row height below the rows.
        const double bottom = rowTops.last() + (totalRow ? grid.rowHeight : 0);
        // A row taller than the page is cut at the page footer.
        const double pageBottom = m_layout.page.size.height() - m_layout.page.margins.bottom()
            - m_layout.pageFooter.height;
        // When the grid is preprinted and the mode is Overprint, the title fill, the titles and
        // all rules are skipped, but cell texts are still drawn.
        const bool ruling = !leftOut(grid.preprinted);

        if (ruling) {
            const QRectF title(edges.first(), top, edges.last() - edges.first(), titleHeight);
            if (grid.headerFill.isValid())
                m_p.fillRect(m_scale.rect(title), grid.headerFill);
            for (int c = 0; c < grid.columns.size(); ++c) {
                const QRectF cell(edges[c] + CellPadding, top + CellTextMargin / 2, CellTextWidth(grid.columns[c]),
                                  titleHeight - CellTextMargin);
                paintText(cell, grid.columns[c].title, grid.headerFont, Qt::AlignHCenter);
            }
            setPen(RuleWidth, QColor(0x80, 0x80, 0x80));
            // A thin rule goes under each row except the last, whose lower edge is the frame's,
            // unless a total row follows it.
            for (int line = 1; line < rowTops.size(); ++line) {
                const double y = rowTops[line];
                if (line < rowTops.size() - 1 || totalRow)
                    m_p.drawLine(m_scale.point(edges.first(), y), m_scale.point(edges.last(), y));
            }
            // Only the inner column lines are drawn here, since the outer two are the frame's
            // sides; like the frame, they stop at the footer's top when a row runs past it.
            for (int c = 1; c < edges.size() - 1; ++c)
                m_p.drawLine(m_scale.point(edges[c], top), m_scale.point(edges[c], std::min(bottom, pageBottom)));
            setPen(FrameWidth);
            // The frame's weight also marks the line under the title row.
            m_p.drawLine(m_scale.point(edges.first(), rowsTop), m_scale.point(edges.last(), rowsTop));
            m_p.drawRect(
                QRectF(m_scale.point(edges.first(), top), m_scale.point(edges.last(), std::min(bottom, pageBottom))));
            if (totalRow) {
                const double y = bottom - grid.rowHeight;
                m_p.drawLine(m_scale.point(edges.first(), y), m_scale.point(edges.last(), y));
            }
        }

        for (int r = 0; r < m_slice.rowCount; ++r) {
            const double y = rowTops[r];
            // Each cell's text height stops at the footer's top, so a row taller than the page is
            // cut there.
            const double height = std::min(rowTops[r + 1], pageBottom) - y - CellTextMargin;
            for (int c = 0; c < grid.columns.size(); ++c) {
                const QRectF cell(edges[c] + CellPadding, y + CellTextMargin / 2, CellTextWidth(grid.columns[c]),
                                  height);
                paintText(cell, m_report.cellText(m_slice.firstRow + r, c), grid.font, grid.columns[c].align);
            }
        }
        if (totalRow) {
            const double y = bottom - grid.rowHeight;
            FontSpec bold = grid.font;
            bold.bold = true;
            for (int c = 0; c < grid.columns.size(); ++c) {
                const QRectF cell(edges[c] + CellPadding, y, CellTextWidth(grid.columns[c]), grid.rowHeight);
                const bool summed = grid.columns[c].sum;
                // The caption goes only in the first column and is dropped when a preprinted grid
                // is overprinted; a summed first column shows its sum instead.
                const QString caption = c == 0 && ruling ? grid.totalText : QString();
                // Summed columns take sumText in the column's alignment; every other cell is
                // centred.
                const QString text = summed ? m_report.sumText(c) : caption;
                paintText(cell, text, bold, summed ? grid.columns[c].align : Qt::AlignHCenter);
            }
        }
        return bottom;
    }

    const Report &m_report;
    const ReportTemplate &m_layout;
    QPainter &m_p;
    PageScale m_scale;
    int m_page;
    PageSlice m_slice;
    PrintMode m_mode;
};

} // namespace

QPageLayout ReportPageLayout(const ReportTemplate &layout)
{
    const QSizeF size = layout.page.size;
    // QPageSize takes portrait dimensions, so a template of 297 by 210 mm becomes 210 by 297 mm
    // paper set to landscape; the margins are zero because the painter places the template's
    // margins itself.
    const bool landscape = size.width() > size.height();
    const QPageSize paper(landscape ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void PaintReportPage(const Report &report, QPainter &painter, int pageIndex, PrintMode mode)
{
    // Saving and restoring keeps the render hints and pens set while painting from leaking into
    // the caller's painter.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    PagePainter(report, painter, pageIndex, mode).paint();
    painter.restore();
}

bool PaintReportPages(const Report &report, QPagedPaintDevice &device, PrintMode mode, int first, int last,
                      const PageProgress &progress)
{
    // The range is clamped to the pages that exist; if first then lies beyond last, nothing is
    // painted, but the device is still begun and ended.
    first = std::max(first, 0);
    last = std::min(last, report.pageCount() - 1);
    QPainter painter;
    if (!painter.begin(&device)) {
        qWarning("report: the printer or file would not take the pages");
        return false;
    }
    for (int page = first; page <= last; ++page) {
        // The device starts out on a page, so a new page is asked for only between pages.
        if (page > first)
            device.newPage();
        PaintReportPage(report, painter, page, mode);
        // The callback gets the pages done and the total, for example 1 and 5 after the first of
        // five; a false answer ends the painter and reports failure.
        if (progress && !progress(page - first + 1, last - first + 1)) {
            painter.end();
            return false;
        }
    }
    // The result is whether the painter ended cleanly.
    return painter.end();
}

bool ExportReportPdf(const Report &report, const QString &path, const PageProgress &progress)
{
    // The page layout comes from the template so that PDF pages match it, and Full mode prints the
    // preprinted parts as well.
    QPdfWriter writer(path);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(ReportPageLayout(report.layout()));
    writer.setCreator(QStringLiteral("岚禾进销存管理系统"));
    return PaintReportPages(report, writer, PrintMode::Full, 0, report.pageCount() - 1, progress);
}

double LayOutLines(QTextLayout &layout, double width)
{
    double height = 0;
    layout.beginLayout();
    // Each line takes the full width and goes right below the one before, so the heights add up to
    // the block's height in device units (three lines of 4.2 give 12.6), which paintText uses for
    // centring.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace reports
