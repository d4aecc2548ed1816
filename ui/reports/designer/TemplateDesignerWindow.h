#pragma once
// The window of the template designer (修改系统报表): modeless, with no
// parent, sized to the screen, holding the report designer 报表设计器1.
// It deletes itself when closed.

#include "ui/reports/designer/TemplateCatalog.h"

#include <QWidget>
#include <memory>

class ReportDesigner;
namespace Ui {
class TemplateDesignerWindow;
}

class TemplateDesignerWindow : public QWidget {
    Q_OBJECT
public:
    // `data` is what the designer's previews and field lists read.
    explicit TemplateDesignerWindow(const TemplateData &data = {}, QWidget *parent = nullptr);
    ~TemplateDesignerWindow() override;

    ReportDesigner *designer() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OpenTemplateDesigner();

    std::unique_ptr<Ui::TemplateDesignerWindow> ui;
};
