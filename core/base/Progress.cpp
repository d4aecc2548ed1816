#include "core/base/Progress.h"

namespace {
ProgressService *g_service = nullptr;
}

void SetProgressService(ProgressService *service)
{
    g_service = service;
}

// The service in place when the work began sees it through to its end.
ProgressReport::ProgressReport(const QString &label) : m_service(g_service)
{
    if (m_service)
        m_service->begin(label);
}

ProgressReport::~ProgressReport()
{
    if (m_service)
        m_service->end();
}

void ProgressReport::operator()(qint64 done, qint64 total) const
{
    if (m_service)
        m_service->advance(done, total);
}
