/*
 * Holds a ReportPageView with a toolbar for paging, zoom, printing and PDF export, around a report
 * it only points to. showReport starts generation and reads up to the first page at once; a
 * zero-interval timer then reads the rest in slices, telling the view after each, so the window
 * stays usable. Going to the last page, printing and exporting first read the report to its end.
 * Page controls follow the view's currentPageChanged signal; zoom entry 0 is fit width, the others
 * map onto ZoomSteps.
 */
#include "ui/reports/viewer/ReportViewer.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/reports/engine/Report.h"
#include "core/reports/engine/ReportPainter.h"
#include "ui/reports/viewer/ReportPageView.h"
#include "ui/reports/viewer/ReportProgress.h"
#include "ui_ReportViewer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStyle>

namespace {
const QString ExportTitle = QStringLiteral("导出PDF");
const QString ExportFilter = QStringLiteral("PDF 文件 (*.pdf)");
const QString ExportFailedMessage = QStringLiteral("无法写入文件“%1”，请换一个文件名或文件夹再试。");
const QString PrintFailedMessage = QStringLiteral("打印失败，请检查打印机。");
const QString WarningTitle = QStringLiteral("警告！");
const QString PageCountText = QStringLiteral("页，共 %1 页 ");

// Reading on in slices short enough to keep the window responsive.
constexpr int ReadSliceMs = 30;
constexpr int ReadBatchRows = 1000;

// The zoom list after its first entry, 适合宽度.
constexpr double ZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
// Any other combo index i uses ZoomSteps[i − 1].
constexpr int FitWidthChoice = 0;
} // namespace

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ReportViewer>())
{
    ui->setupUi(this);
    QStyle *s = style();
    ui->按钮_首页->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->按钮_上页->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->按钮_下页->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    // Puts the icon after the text on the forward buttons.
    ui->按钮_下页->setLayoutDirection(Qt::RightToLeft);
    ui->按钮_末页->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    ui->按钮_末页->setLayoutDirection(Qt::RightToLeft);

    ReportPageView *view = ui->页面区;
    connect(ui->按钮_打印, &QToolButton::clicked, this, &ReportViewer::printWithDialog);
    connect(ui->按钮_导出PDF, &QToolButton::clicked, this, &ReportViewer::exportToPdf);
    connect(ui->按钮_首页, &QToolButton::clicked, this, [view] { view->goToPage(0); });
    connect(ui->按钮_上页, &QToolButton::clicked, this, [view] { view->goToPage(view->currentPage() - 1); });
    connect(ui->按钮_下页, &QToolButton::clicked, this, [view] { view->goToPage(view->currentPage() + 1); });
    connect(ui->按钮_末页, &QToolButton::clicked, this, [this, view] {
        // The last page is only known once every row is read.
        completeReport();
        view->goToPage(view->pageCount() - 1);
    });
    connect(ui->数字框_页号, &QSpinBox::editingFinished, this, &ReportViewer::onPageNumberEntered);
    connect(ui->组合框_缩放, &QComboBox::activated, this, &ReportViewer::onZoomChosen);
    connect(view, &ReportPageView::currentPageChanged, this, &ReportViewer::onPageShown);
    connect(view, &ReportPageView::zoomStepRequested, this, &ReportViewer::onZoomStep);
    auto *print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &ReportViewer::printWithDialog);

    // A zero interval runs readOn whenever the event queue is idle.
    connect(&m_reading, &QTimer::timeout, this, &ReportViewer::readOn);

    ui->组合框_缩放->setCurrentIndex(FitWidthChoice);
    applyZoomChoice();
    updateControls();
}

ReportViewer::~ReportViewer()
{
    // What is not read by now is not wanted: the report object outlives
    // the window, its open statement must not.
    if (m_reading.isActive())
        m_report->stopGenerating();
}

ReportPageView *ReportViewer::pageView() const
{
    return ui->页面区;
}

void ReportViewer::attachReport(reports::Report *report)
{
    // The same report attached again only has its timer stopped; showReport starts its generation
    // anew.
    if (m_reading.isActive() && m_report != report)
        m_report->stopGenerating();
    m_reading.stop();
    m_report = report;
    // An attached report shows only once it is generated anew.
    ui->页面区->setReport(nullptr);
    updateControls();
}

void ReportViewer::showReport()
{
    if (!m_report)
        return;
    m_report->beginGenerating();
    // The first page is read at once, so the view has something to show before the timer runs.
    m_report->generateUntilPage(0);
    ui->页面区->setReport(m_report);
    ui->页面区->goToPage(0);
    updateControls();
    if (m_report->isComplete())
        m_reading.stop();
    else
        m_reading.start(0);
}

void ReportViewer::readOn()
{
    QElapsedTimer slice;
    slice.start();
    // Reads batches of 1000 rows until generateRows returns false or 30 ms are used; time is
    // checked only after a batch.
    while (m_report->generateRows(ReadBatchRows) && slice.elapsed() < ReadSliceMs) {}
    if (m_report->isComplete())
        m_reading.stop();
    ui->页面区->reportGrew();
    updateControls();
}

// Printing and exporting take every page.
bool ReportViewer::completeReport()
{
    if (!m_report)
        return false;
    if (m_reading.isActive()) {
        // Reads all that is left at once, so the timer has nothing more to do.
        m_report->completeGeneration();
        m_reading.stop();
        ui->页面区->reportGrew();
        updateControls();
    }
    return m_report->isComplete();
}

int ReportViewer::pageCount() const
{
    return ui->页面区->pageCount();
}

int ReportViewer::currentPage() const
{
    // 1-based for the spin box and labels; 0 when there are no pages.
    return pageCount() ? ui->页面区->currentPage() + 1 : 0;
}

void ReportViewer::updateControls()
{
    const int count = pageCount();
    const bool shown = count > 0;
    ui->按钮_打印->setEnabled(shown);
    ui->按钮_导出PDF->setEnabled(shown);
    ui->数字框_页号->setEnabled(shown);
    // 1 to count, or 0 to 0 with no pages.
    ui->数字框_页号->setRange(shown ? 1 : 0, count);
    ui->标签_页数->setText(PageCountText.arg(count));
    onPageShown(ui->页面区->currentPage());
}

void ReportViewer::onPageShown(int)
{
    // Setting the value from the view emits nothing back.
    const QSignalBlocker block(ui->数字框_页号);
    const int page = currentPage();
    ui->数字框_页号->setValue(page);
    ui->按钮_首页->setEnabled(page > 1);
    ui->按钮_上页->setEnabled(page > 1);
    // With no pages, page 0 is not below count 0, so these are off too.
    ui->按钮_下页->setEnabled(page < pageCount());
    ui->按钮_末页->setEnabled(page < pageCount());
}

void ReportViewer::onPageNumberEntered()
{
    // The box counts from 1, the view from 0; goToPage clamps what is out of range.
    ui->页面区->goToPage(ui->数字框_页号->value() - 1);
}

void ReportViewer::applyZoomChoice()
{
    const int choice = ui->组合框_缩放->currentIndex();
    ReportPageView *view = ui->页面区;
    // An index of -1, with nothing chosen, also gives fit width.
    if (choice <= FitWidthChoice)
        view->setFitWidth();
    else
        view->setZoom(ZoomSteps[choice - 1]);
}

void ReportViewer::onZoomChosen(int)
{
    applyZoomChoice();
}

void ReportViewer::onZoomStep(int steps)
{
    // Ctrl + wheel and +/- walk the list of percentages, starting from the
    // one nearest to what is shown.
    const double zoom = ui->页面区->zoom();
    // Fit width at 1.125 is 0.125 from both 1.0 and 1.25; the strict comparison keeps 1.0, so one
    // step up gives 1.25.
    int nearest = 0;
    for (int i = 0; i < int(std::size(ZoomSteps)); ++i) {
        if (std::abs(ZoomSteps[i] - zoom) < std::abs(ZoomSteps[nearest] - zoom))
            nearest = i;
    }
    const int step = std::clamp(nearest + steps, 0, int(std::size(ZoomSteps)) - 1);
    // Plus one, as combo index 0 is fit width.
    ui->组合框_缩放->setCurrentIndex(step + 1);
    applyZoomChoice();
}

void ReportViewer::printWithDialog()
{
    if (!completeReport() || pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(reports::ReportPageLayout(m_report->layout()));
    printer.setFullPage(true);
    printer.setDocName(window()->windowTitle());
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 0;
    int last = pageCount() - 1;
    // Any range other than a page range or the current page prints all pages.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = currentPage() - 1;
    }
    ReportProgress progress(this, ReportProgress::Printing);
    // Full mode, unlike direct printing onto pre-printed paper.
    const bool done = reports::PaintReportPages(*m_report, printer, reports::PrintMode::Full, first, last,
                                                progress.callback());
    // A stop by the user is not reported as a failure.
    if (!done && !progress.wasCancelled())
        Msg(PrintFailedMessage, Box::Error, WarningTitle);
}

void ReportViewer::exportToPdf()
{
    if (!completeReport() || pageCount() == 0)
        return;
    // The window title and today's ISO date, suggested in the home folder.
    const QString name = QStringLiteral("%1_%2.pdf").arg(window()->windowTitle(), Today().toString(Qt::ISODate));
    const QString path = QFileDialog::getSaveFileName(this, ExportTitle, QDir::home().filePath(name), ExportFilter);
    if (!path.isEmpty())
        exportToPdfFile(path);
}

bool ReportViewer::exportToPdfFile(const QString &path)
{
    // Called directly as well, so it reads the report to its end itself.
    if (!completeReport())
        return false;
    ReportProgress progress(this, ReportProgress::Exporting);
    if (reports::ExportReportPdf(*m_report, path, progress.callback()))
        return true;
    if (progress.wasCancelled()) {
        // A stopped export leaves a partial file, removed here.
        QFile::remove(path);
        return false;
    }
    Msg(ExportFailedMessage.arg(QDir::toNativeSeparators(path)), Box::Error, WarningTitle);
    return false;
}

void AttachReportToViewer(ReportViewer *viewer, reports::Report &report)
{
    viewer->attachReport(&report);
}

void ShowReportInViewer(ReportViewer *viewer)
{
    viewer->showReport();
}
