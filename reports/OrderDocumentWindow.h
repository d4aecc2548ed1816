#pragma once
// The receipt and invoice windows are twins: each prints one sales order
// in the print mode of the moment. A full document stays open as its
// preview until the user closes it; an overprint goes straight to the
// printer and the window is gone before it would show.

#include "reports/OrderDocuments.h"

#include <QDialog>

class ReportViewer;

class OrderDocumentWindow : public QDialog {
    Q_OBJECT
public:
    // Returns at once when the document was printed directly.
    int exec() override;

protected:
    explicit OrderDocumentWindow(QWidget *parent = nullptr);

    // The Created handler of both windows: reads the print mode, loads its
    // template into the report, names the order, fills 经手人 with the user
    // (the template keeps its own text for admin), and then previews the
    // document in `viewer` or prints it directly.
    void OpenOrderDocument(ReportViewer *viewer, reports::Report &report, const OrderDocumentTemplates &templates);

private:
    bool m_printedDirectly = false;
};
