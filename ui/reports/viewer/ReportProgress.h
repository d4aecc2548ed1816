#pragma once
// The progress of printing or exporting a long report, with a button that
// stops it. Short jobs finish before the window would appear.

#include "core/reports/engine/ReportPainter.h"

#include <QElapsedTimer>
#include <QProgressDialog>

class ReportProgress {
public:
    enum Job { Printing, Exporting };
    ReportProgress(QWidget *parent, Job job);

    reports::PageProgress callback();
    bool wasCancelled() const { return m_cancelled; }

private:
    QProgressDialog m_dialog;
    QString m_label;
    QElapsedTimer m_sinceUpdate;
    bool m_cancelled = false;
};
