#pragma once
// The program's name in a small window, closed by its one button.

#include <QDialog>
#include <memory>

namespace Ui {
class AboutWindow;
}

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

private:
    void OnAboutOk();

    std::unique_ptr<Ui::AboutWindow> ui;
};
