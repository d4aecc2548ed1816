#include "ui/reports/viewer/DirectPrinting.h"

#include "core/base/Platform.h"
#include "core/base/Seams.h"
#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"

#include <QDebug>
#include <QFileInfo>
#include <QPrinterInfo>

namespace {

DirectPrinterFactory &printerFactory()
{
    static DirectPrinterFactory factory;
    return factory;
}

// 打印_<date>_<time>.pdf beside the program; a print made in the same
// second as an earlier one gets _2, _3, ... so that none replaces another.
QString noPrinterFile()
{
    const QString stem = ProgramFile(QStringLiteral("打印_") + Now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1_%2.pdf").arg(stem).arg(n);
    return path;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(noPrinterFile());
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
    const std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()() : defaultPrinter();
    printer->setPageLayout(reports::ReportPageLayout(report.layout()));
    printer->setFullPage(true);
    return reports::PaintReportPages(report, *printer, reports::PrintMode::Overprint, 0, report.pageCount() - 1);
}
