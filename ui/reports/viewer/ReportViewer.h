#pragma once
// The print viewer of the report windows (打印显示器1): the pages of the
// report it holds, page by page or scrolled through, zoomed, printed
// through the print dialog or saved as a PDF file.

#include <QTimer>
#include <QWidget>
#include <memory>

namespace reports {
class Report;
}
class ReportPageView;
namespace Ui {
class ReportViewer;
}

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // Holds the report without generating it: the viewer stays empty.
    void attachReport(reports::Report *report);
    reports::Report *report() const { return m_report; }
    // Generates the held report and shows its first page as soon as it is
    // laid out; the rest is read while the window is idle.
    void showReport();
    bool isReading() const { return m_reading.isActive(); }

    int pageCount() const;
    int currentPage() const; // 1-based; 0 when nothing is shown
    ReportPageView *pageView() const;

    // The viewer's commands.
    void printWithDialog();
    void exportToPdf();
    // Writes the shown report into a PDF file; false (after saying so) when
    // the file cannot be written.
    bool exportToPdfFile(const QString &path);

private:
    void onPageShown(int index);
    void onPageNumberEntered();
    void onZoomChosen(int index);
    void onZoomStep(int steps);
    void applyZoomChoice();
    void updateControls();
    void readOn();
    bool completeReport();

    std::unique_ptr<Ui::ReportViewer> ui;
    reports::Report *m_report = nullptr;
    QTimer m_reading;
};

// The report window's view of the viewer, in the words of the report
// windows: hold a report, then generate and show it.
void AttachReportToViewer(ReportViewer *viewer, reports::Report &report);
void ShowReportInViewer(ReportViewer *viewer);
