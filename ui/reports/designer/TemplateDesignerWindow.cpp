/*
 * Builds the designer window from its form, hands the template data to the embedded designer,
 * sizes the window to the screen and opens the first template. A close goes through only when the
 * designer says it may leave the template it holds.
 */
#include "ui/reports/designer/TemplateDesignerWindow.h"

#include "ui/reports/designer/ReportDesigner.h"
#include "ui_TemplateDesignerWindow.h"

#include <QCloseEvent>
#include <QScreen>

namespace {
constexpr int TaskbarRoom = 25; // left free at the foot of the screen
}

TemplateDesignerWindow::TemplateDesignerWindow(const TemplateData &data, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TemplateDesignerWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The data is set before OpenTemplateDesigner opens the first template.
    ui->报表设计器1->setTemplateData(data);
    OpenTemplateDesigner();
}

TemplateDesignerWindow::~TemplateDesignerWindow() = default;

ReportDesigner *TemplateDesignerWindow::designer() const
{
    return ui->报表设计器1;
}

// The window takes the whole screen but the taskbar's strip; the designer
// fills the window.
void TemplateDesignerWindow::OpenTemplateDesigner()
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        // With TaskbarRoom 25, a 1080-pixel-high screen gives a 1055-pixel window, unless the
        // form's minimum is larger.
        setGeometry(area.x(), area.y(), std::max(area.width(), minimumWidth()),
                    std::max(area.height() - TaskbarRoom, minimumHeight()));
    }
    ui->报表设计器1->openFirstTemplate();
}

void TemplateDesignerWindow::closeEvent(QCloseEvent *event)
{
    // An ignored close keeps the window open and, despite WA_DeleteOnClose, not deleted.
    if (ui->报表设计器1->mayLeaveTemplate())
        event->accept();
    else
        event->ignore();
}
