#include "ui/shell/ProgressDialogService.h"

#include "ui/widgets/KeepOpenOnEscape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>

namespace {

// Events are handled at most this often: a copy reports every megabyte.
constexpr int EventsEveryMilliseconds = 20;

// The title bar's close button does not end the window before the work
// does (nor does Escape: begin() keeps it open on that).
class ProgressWindow : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

ProgressDialogService::~ProgressDialogService()
{
    delete m_dialog;
}

void ProgressDialogService::begin(const QString &label)
{
    if (m_depth++ > 0) {
        m_dialog->setLabelText(label);
        return;
    }
    auto *dialog = new ProgressWindow(label, QString(), 0, Steps, QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("进度窗口"));
    KeepOpenOnEscape(dialog);
    dialog->setWindowTitle(QStringLiteral("请稍候"));
    dialog->setWindowFlags((dialog->windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setCancelButton(nullptr);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(ShowAfterMilliseconds);
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(label) * 3 / 2);
    dialog->setValue(0);
    m_dialog = dialog;
    m_sinceEvents.invalidate();
}

void ProgressDialogService::advance(qint64 done, qint64 total)
{
    if (!m_dialog)
        return;
    const int value = total > 0 ? int(qBound(qint64(0), done * Steps / total, qint64(Steps))) : 0;
    if (value > m_dialog->value())
        m_dialog->setValue(value);
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventsEveryMilliseconds)
        return;
    m_sinceEvents.start();
    // Once the modal window shows, it keeps input from the other windows;
    // before, input waits, so that nothing starts while the work runs.
    QCoreApplication::processEvents(m_dialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void ProgressDialogService::end()
{
    if (--m_depth > 0)
        return;
    m_depth = 0;
    delete m_dialog;
}
