#pragma once
// Sets the shop's company name, once: a stored name is shown and can never
// be changed from here. The name reaches the reports at the next start.

#include <QDialog>
#include <memory>

namespace Ui {
class CompanyNameWindow;
}

class CompanyNameWindow : public QDialog {
    Q_OBJECT
public:
    explicit CompanyNameWindow(QWidget *parent = nullptr);
    ~CompanyNameWindow() override;

private:
    void OnCompanyNameWindowCreated();
    void OnSetCompanyName();

    std::unique_ptr<Ui::CompanyNameWindow> ui;
};
