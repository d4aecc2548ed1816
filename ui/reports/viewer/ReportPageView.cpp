/*
 * Lays a report's pages out in one column on a grey desk inside a scroll area, turning paper
 * millimetres into pixels through the zoom. A paint finds the pages that cross the viewport and
 * draws only their tiles in sight, each rendered once by the report painter and kept in a cache
 * until a zoom change, refresh or completed report clears it. The scroll bars follow pageCount,
 * which during generation counts only settled pages, so refresh and reportGrew must be called as
 * the report changes. Scrolling, keys and goToPage report the page in sight through
 * currentPageChanged; Ctrl+wheel and +/- only ask for a zoom step by signal.
 */
#include "ui/reports/viewer/ReportPageView.h"

#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int PageGap = 16; // pixels around and between pages
constexpr int ShadowOffset = 3;
constexpr double ScreenDpi = 96; // zoom 1.0
constexpr int TileSize = 512;    // pixels a side of a painted piece of a page
// Tiles go in without a cost, so each costs 1 and at most 48 are kept; the cache deletes the ones
// it drops.
constexpr int KeptTiles = 48;    // two screens of pages and more
const QColor DeskColour(0x80, 0x86, 0x8c);
const QColor ShadowColour(0x50, 0x55, 0x5a);
} // namespace

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_tiles.setMaxCost(KeptTiles);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport with DeskColour itself before drawing pages.
    viewport()->setAutoFillBackground(false);
}

void ReportPageView::setReport(const reports::Report *report)
{
    m_report = report;
    refresh();
}

void ReportPageView::refresh()
{
    // Tiles of the former report or generation would otherwise be drawn again.
    m_tiles.clear();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    // Set to -1 so that announcePage emits even when the page number stays the same, such as 0
    // before and after.
    m_announcedPage = -1;
    announcePage();
    viewport()->update();
}

void ReportPageView::reportGrew()
{
    // While reading goes on, pages already drawn keep their tiles; once complete, their page
    // fields can change, so all are drawn anew.
    if (m_report && m_report->isComplete())
        m_tiles.clear();
    updateScrollBars();
    viewport()->update();
}

// While the report is read, only the pages that reading on will not change.
int ReportPageView::pageCount() const
{
    if (!m_report || !m_report->isGenerated())
        return 0;
    return m_report->isComplete() ? m_report->pageCount() : m_report->settledPageCount();
}

int ReportPageView::dotsPerInch() const
{
    // At the lowest zoom, 0.1, this gives 9.6, rounded to 10; 8 is the floor.
    return std::max(8, int(std::lround(ScreenDpi * m_zoom)));
}

QSize ReportPageView::pageSizePixels() const
{
    if (!m_report)
        return {};
    const QSizeF mm = m_report->layout().page.size;
    const double dpi = dotsPerInch();
    // A4 at zoom 1: 210 / 25.4 × 96 = 793.7, so 794 pixels wide, and 297 mm gives 1123 high.
    return {int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi))};
}

qint64 ReportPageView::pageTop(int index) const
{
    // Worked in 64 bits so that a long report at a high zoom does not overflow int.
    return PageGap + qint64(index) * (pageSizePixels().height() + PageGap);
}

void ReportPageView::updateScrollBars()
{
    const QSize page = pageSizePixels();
    const int count = pageCount();
    const QSize view = viewport()->size();
    // A gap above each page plus one below the last: three A4 pages at zoom 1 give 3 × (1123 + 16)
    // + 16 = 3433.
    const qint64 height = count ? qint64(count) * (page.height() + PageGap) + PageGap : 0;
    const int width = count ? page.width() + 2 * PageGap : 0;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(view.height());
    // A line step is a twentieth of a page, but never under 20 pixels.
    verticalScrollBar()->setSingleStep(std::max(20, page.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
}

int ReportPageView::currentPage() const
{
    const int count = pageCount();
    if (count == 0)
        return 0;
    const int stride = pageSizePixels().height() + PageGap;
    // The page that holds the line a third down the view.
    const int y = verticalScrollBar()->value() + viewport()->height() / 3;
    // With the bar at 2000 and a 600-pixel view, y is 2200; with a 1139 stride that is page 1.
    return std::clamp(y / std::max(1, stride), 0, count - 1);
}

void ReportPageView::goToPage(int index)
{
    const int count = pageCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    // Scrolls to half a gap above the page, so a strip of desk shows over it: page 1 at zoom 1
    // lies at 1155, the bar goes to 1147.
    verticalScrollBar()->setValue(int(std::min<qint64>(pageTop(index) - PageGap / 2, INT_MAX)));
    // setValue reports nothing when the bar is already there, so the page is announced here as
    // well; m_announcedPage keeps it to one signal.
    announcePage();
}

void ReportPageView::setZoom(double zoom)
{
    m_fitWidth = false;
    applyZoom(zoom);
}

void ReportPageView::setFitWidth()
{
    m_fitWidth = true;
    applyZoom(fitWidthZoom());
}

void ReportPageView::applyZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.1, 8.0);
    // An unchanged zoom keeps the tiles, such as on a resize in fit-width mode that leaves the
    // zoom as it was.
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    // Taken at the old zoom, since currentPage depends on page height; goToPage then returns to
    // the same page at the new one.
    const int page = currentPage();
    m_zoom = zoom;
    m_tiles.clear();
    updateScrollBars();
    goToPage(page);
    viewport()->update();
}

double ReportPageView::fitWidthZoom() const
{
    if (!m_report)
        return 1.0;
    // The room with the vertical scroll bar shown, as it is once there
    // is more than one page; rounded down, so no horizontal bar appears.
    const double widthInches = m_report->layout().page.size.width() / 25.4;
    const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 2 * PageGap;
    // For an A4 page, 8.27 inches, and 900 pixels of room: 900 / 8.27 = 108.8, floored to 108 dpi,
    // zoom 1.125, and the page comes out 893 pixels wide.
    return std::max(0.1, std::floor(room / widthInches) / ScreenDpi);
}

// One tile of a page: `tile` in pixels of the page at the present zoom.
QImage ReportPageView::tileImage(int index, const QRect &tile)
{
    // Page index in the top 32 bits, tile row in the next 16, column in the low 16; tiles start at
    // multiples of TileSize, so the division gives their row and column. The zoom is not in the
    // key, which is why a zoom change clears the cache.
    const quint64 key = (quint64(index) << 32) | (quint64(tile.y() / TileSize) << 16) | quint64(tile.x() / TileSize);
    if (QImage *cached = m_tiles.object(key))
        return *cached;
    const qreal ratio = devicePixelRatioF();
    const int dpi = int(std::lround(dotsPerInch() * ratio));
    // On a screen with ratio 2 a 512-pixel tile becomes a 1024-pixel image, painted at twice the
    // dpi.
    QImage image(QSize(int(std::ceil(tile.width() * ratio)), int(std::ceil(tile.height() * ratio))),
                 QImage::Format_RGB32);
    // The painter takes the resolution from here: fonts come out in points.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Shifts the page so the tile's top-left corner lands at the image's origin.
        painter.translate(-tile.x() * ratio, -tile.y() * ratio);
        reports::PaintReportPage(*m_report, painter, index);
    }
    // Set only after painting, so the painter above worked in device pixels; drawing then scales
    // the image back to the tile's logical size.
    image.setDevicePixelRatio(ratio);
    m_tiles.insert(key, new QImage(image));
    return image;
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), DeskColour);
    const int count = pageCount();
    if (count == 0)
        return;
    const QSize page = pageSizePixels();
    const qint64 stride = page.height() + PageGap;
    const int top = verticalScrollBar()->value();
    const int contentWidth = page.width() + 2 * PageGap;
    // A page narrower than the view is centred; a wider one follows the horizontal bar.
    const int left = contentWidth < viewport()->width() ? (viewport()->width() - page.width()) / 2
                                                        : PageGap - horizontalScrollBar()->value();
    // With the bar at 2000 and a 1139 stride: (2000 − 16) / 1139 = 1, so drawing starts at page 1.
    const int firstVisible = int(std::max<qint64>(0, (top - PageGap) / stride));
    for (int index = firstVisible; index < count; ++index) {
        const qint64 y = pageTop(index) - top;
        // Pages go down in order, so once one starts below the view none after it can show.
        if (y > viewport()->height())
            break;
        const QRect frame(left, int(y), page.width(), page.height());
        painter.fillRect(frame.translated(ShadowOffset, ShadowOffset), ShadowColour);
        // The part of the page in sight, in the page's own pixels.
        const QRect seen = frame.intersected(viewport()->rect()).translated(-frame.topLeft());
        if (seen.isEmpty())
            continue;
        for (int ty = seen.top() / TileSize; ty <= seen.bottom() / TileSize; ++ty) {
            for (int tx = seen.left() / TileSize; tx <= seen.right() / TileSize; ++tx) {
                const QRect tile =
                    QRect(tx * TileSize, ty * TileSize, TileSize, TileSize).intersected(QRect(QPoint(0, 0), page));
                painter.drawImage(tile.translated(frame.topLeft()), tileImage(index, tile));
            }
        }
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_fitWidth)
        applyZoom(fitWidthZoom());
    // Needed even when the zoom stays the same and applyZoom returns early, since the viewport's
    // size changed.
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // The whole viewport is repainted, since page positions are worked out from the bar values in
    // paintEvent.
    viewport()->update();
    announcePage();
}

void ReportPageView::announcePage()
{
    const int page = currentPage();
    if (page != m_announcedPage) {
        m_announcedPage = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        goToPage(0);
        break;
    case Qt::Key_End:
        // With no pages this asks for page -1, which goToPage ignores.
        goToPage(pageCount() - 1);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // The zoom itself is left to whoever listens to the signal.
        emit zoomStepRequested(1);
        break;
    case Qt::Key_Minus:
        emit zoomStepRequested(-1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReportPageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One wheel notch is 120; smaller deltas give 0 steps, and the event is still taken so the
        // view does not scroll.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            emit zoomStepRequested(steps);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
