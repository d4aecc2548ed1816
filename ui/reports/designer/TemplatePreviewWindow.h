#pragma once
// The designer's preview: the template being edited, on the print viewer,
// with the rows its window would show (sample rows when there are none) and
// its title memo filled in.

#include "core/reports/engine/Report.h"
#include "ui/reports/designer/TemplateCatalog.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TemplatePreviewWindow;
}

class TemplatePreviewWindow : public QDialog {
    Q_OBJECT
public:
    TemplatePreviewWindow(const reports::ReportTemplate &layout, const QString &file, const TemplateData &data,
                          QWidget *parent = nullptr);
    ~TemplatePreviewWindow() override;

private:
    std::unique_ptr<Ui::TemplatePreviewWindow> ui;
    reports::Report m_report;
};
