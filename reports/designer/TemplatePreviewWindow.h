#pragma once
// The designer's preview: the template being edited, on the print viewer,
// as it prints with no rows: fields such as the page number filled in.

#include "reports/engine/Report.h"

#include <QDialog>
#include <memory>

namespace Ui { class TemplatePreviewWindow; }

class TemplatePreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TemplatePreviewWindow(const reports::ReportTemplate &layout, QWidget *parent = nullptr);
    ~TemplatePreviewWindow() override;

private:
    std::unique_ptr<Ui::TemplatePreviewWindow> ui;
    reports::Report m_report;
};
