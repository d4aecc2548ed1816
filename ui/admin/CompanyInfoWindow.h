#pragma once
// Edits the two information lines printed at the foot of the sales list
// (address, telephone and the like). They can be updated only in a run
// that started with a company name stored.

#include <QDialog>
#include <memory>

namespace Ui {
class CompanyInfoWindow;
}

class CompanyInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit CompanyInfoWindow(QWidget *parent = nullptr);
    ~CompanyInfoWindow() override;

private:
    void LoadCompanyInfo();
    void SaveCompanyInfo();

    std::unique_ptr<Ui::CompanyInfoWindow> ui;
};
