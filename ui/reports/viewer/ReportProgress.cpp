#include "ui/reports/viewer/ReportProgress.h"

namespace {
const QString PrintingText = QStringLiteral("正在打印第 %1 页，共 %2 页……");
const QString ExportingText = QStringLiteral("正在导出第 %1 页，共 %2 页……");
const QString StopText = QStringLiteral("停止");
constexpr int ShowAfterMs = 600;
// Updating the window handles pending events and repaints it: once a page
// for thousands of pages would cost more than the pages themselves.
constexpr int UpdateEveryMs = 100;
} // namespace

ReportProgress::ReportProgress(QWidget *parent, Job job)
    : m_dialog(parent), m_label(job == Printing ? PrintingText : ExportingText)
{
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setCancelButtonText(StopText);
    m_dialog.setMinimumDuration(ShowAfterMs);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
}

reports::PageProgress ReportProgress::callback()
{
    return [this](int done, int count) {
        if (m_sinceUpdate.isValid() && m_sinceUpdate.elapsed() < UpdateEveryMs && done < count)
            return !m_cancelled;
        m_sinceUpdate.start();
        if (m_dialog.maximum() != count)
            m_dialog.setMaximum(count);
        m_dialog.setLabelText(m_label.arg(done).arg(count));
        m_dialog.setValue(done); // lets the stop button be pressed
        m_cancelled = m_dialog.wasCanceled();
        return !m_cancelled;
    };
}
