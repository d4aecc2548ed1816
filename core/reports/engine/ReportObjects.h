#pragma once
// The report objects of the report windows. Each lives for the whole run:
// made at its first use, reused by every opening of its window (which loads
// the template into it again), and released once at exit.

#include <memory>

namespace reports {
class Report;
}

class ReportHolder {
public:
    ReportHolder();
    ~ReportHolder();
    ReportHolder(const ReportHolder &) = delete;
    ReportHolder &operator=(const ReportHolder &) = delete;
    ReportHolder(ReportHolder &&) noexcept;
    ReportHolder &operator=(ReportHolder &&) noexcept;

    reports::Report &operator*();
    reports::Report *operator->() { return &**this; }
    bool isMade() const { return m_report != nullptr; }
    void release();

private:
    std::unique_ptr<reports::Report> m_report;
};

struct ReportObjects {
    ReportHolder StockListReport;
    ReportHolder PurchaseDetailsReport;
    ReportHolder SalesListReport;
    ReportHolder StockShortageReport;
    ReportHolder ReceiptReport;
    ReportHolder InvoiceReport;
    ReportHolder TodaySalesReport;
    ReportHolder SalesByPeriodReport;

    // Releases the eight and closes the engine's connection.
    void release();
};
