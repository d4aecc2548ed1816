#pragma once
// Direct printing into a PDF file while the object lives: the stand-in for
// the shop's printer in tests that print.

#include "ui/reports/viewer/DirectPrinting.h"

#include <QPrinter>
#include <QString>

#include <memory>

struct PrinterIntoPdf {
    explicit PrinterIntoPdf(const QString &path)
    {
        SetDirectPrinter([path] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        });
    }
    ~PrinterIntoPdf() { SetDirectPrinter({}); }
    PrinterIntoPdf(const PrinterIntoPdf &) = delete;
    PrinterIntoPdf &operator=(const PrinterIntoPdf &) = delete;
};
