#pragma once
// The login: pick or type a user, type the password, press "登陆". The
// dialog is accepted only on a successful login; cancelling or closing it
// rejects it, and the program then ends.

#include <QDialog>
#include <memory>

namespace Ui { class LoginWindow; }

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);
    ~LoginWindow() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnLoginWindowCreated();
    void PrefillAdminPassword(const QString &userName);
    void OnLoginReleased();

    std::unique_ptr<Ui::LoginWindow> ui;
};
