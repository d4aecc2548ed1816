#pragma once
// Work that holds the GUI thread for longer than a moment (the whole-file
// copies of the backup and the restore, the clearing) reports how far it
// has come: the program shows a bar and keeps its windows painted
// meanwhile. The window is installed by the program (SetProgressService, below);
// without one the work runs silently.

#include <QString>

class ProgressService {
public:
    virtual ~ProgressService() = default;
    virtual void begin(const QString &label) = 0;
    // `done` of `total` steps; handles the events waiting meanwhile.
    virtual void advance(qint64 done, qint64 total) = 0;
    virtual void end() = 0;
};

// One such task, from construction to destruction.
class ProgressReport {
public:
    explicit ProgressReport(const QString &label);
    ~ProgressReport();
    ProgressReport(const ProgressReport &) = delete;
    ProgressReport &operator=(const ProgressReport &) = delete;

    void operator()(qint64 done, qint64 total) const;

private:
    ProgressService *m_service;
};

// The bar of long work (backup, restore, clearing). Default: none, the
// work runs without one. The program installs its progress window; a test
// records the steps. The caller keeps ownership.
void SetProgressService(ProgressService *service);
