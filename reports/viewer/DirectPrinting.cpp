/*
 * Prints a report at once, with no print dialog: PrintReportDirectly generates it, takes a printer
 * from the factory set by SetDirectPrinter or, when none is set, from the system default, and
 * paints every page full-page in the report's own page layout. Without an installed printer the
 * pages go to a high-resolution PDF file instead.
 */
#include "reports/viewer/DirectPrinting.h"

#include "app/Platform.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportPainter.h"

#include <QDebug>
#include <QPrinterInfo>

namespace {

DirectPrinterFactory &printerFactory()
{
    static DirectPrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // No printer: the print lands in a file beside the program, named by
    // the time it was made.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ProgramFile(Now().toString(QStringLiteral("打印_yyyyMMdd_HHmmss.pdf"))));
    qInfo().noquote() << "report: no printer is installed; printing into" << printer->outputFileName();
    return printer;
}

} // namespace

void SetDirectPrinter(DirectPrinterFactory factory)
{
    printerFactory() = std::move(factory);
}

bool PrintReportDirectly(reports::Report &report)
{
    report.generate();
    // An empty factory means none was set; a set factory is called anew for each print, so every
    // print gets its own printer.
    const std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()() : defaultPrinter();
    printer->setPageLayout(reports::ReportPageLayout(report.layout()));
    printer->setFullPage(true);
    return reports::PaintReportPages(report, *printer, reports::PrintMode::Overprint, 0, report.pageCount() - 1);
}
