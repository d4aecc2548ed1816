#pragma once
// Paints a generated report with QPainter: on a page image for the viewer,
// a printer or a PDF writer alike. Text is set in WenQuanYi Micro Hei, whose
// PDFs keep their text searchable and copyable.

#include "core/reports/engine/Report.h"

#include <QPageLayout>
#include <functional>

class QPainter;
class QTextLayout;
class QPagedPaintDevice;

namespace reports {

inline constexpr const char *ReportFontFamily = "WenQuanYi Micro Hei";

// Breaks `layout` into lines `width` wide, each under the one before from
// the layout's top, and gives the height they take: wrapped text is set so
// on the page and on the designer's sheet alike.
double LayOutLines(QTextLayout &layout, double width);

enum class PrintMode {
    Full,      // everything, onto plain paper
    Overprint, // onto pre-printed paper: what the paper carries is left out
};

// The paper of the template with no margins of the device: the template's
// own margins are part of what is painted.
QPageLayout ReportPageLayout(const ReportTemplate &layout);

// One page, its top left corner at the device's origin, in the device's
// resolution (its logical dots per inch).
void PaintReportPage(const Report &report, QPainter &painter, int pageIndex, PrintMode mode = PrintMode::Full);

// Told after each page; answering false stops the painting.
using PageProgress = std::function<bool(int pagesDone, int pageCount)>;

// Pages first..last (0-based, inclusive) on a printer or PDF writer whose
// page layout is set. False when stopped or when the device would not paint.
bool PaintReportPages(const Report &report, QPagedPaintDevice &device, PrintMode mode, int first, int last,
                      const PageProgress &progress = {});

// The whole generated report as a PDF file.
bool ExportReportPdf(const Report &report, const QString &path, const PageProgress &progress = {});

} // namespace reports
