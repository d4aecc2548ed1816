#include "ui/reports/viewer/DirectPrinting.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString PrintedToFileMessage = QStringLiteral("没有安装打印机，本次打印已保存为文件：\n%1");
const QString NoticeTitle = QStringLiteral("提示！");

DirectPrinterFactory &printerFactory()
{
    static DirectPrinterFactory factory;
    return factory;
}

// 打印_<date>_<time>.pdf beside the program; a print made in the same
// second as an earlier one gets _2, _3, ... so that none replaces another.
// The file is made here, readable by its owner only like every other file
// holding the shop's data (it names customers and amounts); the printer
// then writes into it and keeps its mode.
QString noPrinterFile()
{
    const QString stem = ProgramFile(QStringLiteral("打印_") + Now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2;; ++n) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return path; // the printer fails on it as well, and says so in the log
        path = QStringLiteral("%1_%2.pdf").arg(stem).arg(n);
    }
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
    const bool printed = reports::PaintReportPages(report, *printer, reports::PrintMode::Overprint, 0,
                                                   report.pageCount() - 1);
    // Without a printer the user would otherwise look for a sheet that
    // never comes: say where the print went.
    const QString file = printerFactory() ? QString() : printer->outputFileName();
    if (!file.isEmpty()) {
        if (printed)
            Msg(PrintedToFileMessage.arg(QDir::toNativeSeparators(file)), Box::Information, NoticeTitle);
        else
            QFile::remove(file);
    }
    return printed;
}
