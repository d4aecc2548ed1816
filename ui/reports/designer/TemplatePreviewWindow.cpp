/*
 * Fills a private Report with the edited layout and preview rows, attaches it to the form's viewer
 * and shows it.
 */
#include "ui/reports/designer/TemplatePreviewWindow.h"

#include "ui/reports/viewer/ReportViewer.h"
#include "ui_TemplatePreviewWindow.h"

TemplatePreviewWindow::TemplatePreviewWindow(const reports::ReportTemplate &layout, const QString &file,
                                             const TemplateData &data, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TemplatePreviewWindow>())
{
    ui->setupUi(this);
    // The layout goes in first, since FillTemplatePreview expects it set.
    m_report.setLayout(layout);
    FillTemplatePreview(m_report, file, data);
    AttachReportToViewer(ui->打印显示器1, m_report);
    ShowReportInViewer(ui->打印显示器1);
}

TemplatePreviewWindow::~TemplatePreviewWindow() = default;
