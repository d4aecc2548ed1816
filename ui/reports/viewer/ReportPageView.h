#pragma once
// The pages of a report one under the other, as on a desk. Only what is in
// sight is painted, in tiles of a fixed size kept for a while: scrolling
// through thousands of pages stays smooth, and a page of any size or zoom
// costs no more memory than the view shows.

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

namespace reports {
class Report;
}

class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The report whose pages are shown (nullptr: none). Call refresh() after
    // the report was generated anew.
    void setReport(const reports::Report *report);
    void refresh();
    // More of the report was read: more pages, and once it is complete
    // the page fields ({pages}, sums) of the pages shown.
    void reportGrew();

    int pageCount() const;
    int currentPage() const; // 0-based; the page at the top of the view
    void goToPage(int index);

    // 1.0 shows the paper at its real size on a 96 dpi screen.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Pages as wide as the view, whatever its size.
    void setFitWidth();

signals:
    void currentPageChanged(int index);
    void zoomStepRequested(int steps); // Ctrl + wheel

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int dotsPerInch() const;
    QSize pageSizePixels() const; // in device-independent pixels
    qint64 pageTop(int index) const;
    void updateScrollBars();
    QImage tileImage(int index, const QRect &tile);
    void announcePage();
    void applyZoom(double zoom);
    double fitWidthZoom() const;

    const reports::Report *m_report = nullptr;
    double m_zoom = 1.0;
    bool m_fitWidth = false;
    QCache<quint64, QImage> m_tiles;
    int m_announcedPage = -1;
};
