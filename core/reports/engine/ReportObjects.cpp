/*
 * Each holder makes its Report on first dereference and drops it on release; ReportObjects
 * releases all eight holders together.
 */
#include "core/reports/engine/ReportObjects.h"

#include "core/reports/engine/Report.h"

ReportHolder::ReportHolder() = default;
ReportHolder::~ReportHolder() = default;
ReportHolder::ReportHolder(ReportHolder &&) noexcept = default;
ReportHolder &ReportHolder::operator=(ReportHolder &&) noexcept = default;

reports::Report &ReportHolder::operator*()
{
    // A released holder builds a fresh Report at its next use.
    if (!m_report)
        m_report = std::make_unique<reports::Report>();
    return *m_report;
}

void ReportHolder::release()
{
    m_report.reset();
}

void ReportObjects::release()
{
    for (ReportHolder *holder : {&StockListReport, &PurchaseDetailsReport, &SalesListReport, &StockShortageReport,
                                 &ReceiptReport, &InvoiceReport, &TodaySalesReport, &SalesByPeriodReport})
        holder->release();
}
