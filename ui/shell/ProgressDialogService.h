#pragma once
// The bar of long work: a modal window without a cancel button (the work
// either lands whole or not at all, and cannot be taken back half way)
// that shows once the work looks like taking more than a second. Until it
// shows, the windows are painted but take no input.

#include "core/base/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

class ProgressDialogService : public ProgressService {
public:
    ~ProgressDialogService() override;
    void begin(const QString &label) override;
    void advance(qint64 done, qint64 total) override;
    void end() override;

    // The window while work runs (for tests).
    QProgressDialog *dialog() const { return m_dialog; }

    static constexpr int Steps = 1000;
    static constexpr int ShowAfterMilliseconds = 1000;

private:
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceEvents;
    int m_depth = 0;
};
