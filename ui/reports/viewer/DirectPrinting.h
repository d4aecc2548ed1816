#pragma once
// Printing without a preview, onto pre-printed paper: what the paper
// carries already is left out. It goes to the default printer, or into a
// PDF file in the program folder when no printer is installed (a message
// then names the file). Tests replace the printer (SetDirectPrinter, below).

#include <QPrinter>
#include <functional>
#include <memory>

namespace reports {
class Report;
}

// Generates the report and prints all its pages. False when nothing could
// be printed (written to the log; nothing is shown).
bool PrintReportDirectly(reports::Report &report);

// The printer of direct printing (no preview). Default: the default
// printer, or a PDF file in the program folder without one. A test prints
// into a PDF file of its own.
using DirectPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetDirectPrinter(DirectPrinterFactory factory);
