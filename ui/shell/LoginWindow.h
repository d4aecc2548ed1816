#pragma once
// The login: pick or type a user, type the password, press "登陆". The
// dialog is accepted only on a successful login; cancelling or closing it
// rejects it, and the program then ends.

#include <QDialog>
#include <memory>

namespace Ui {
class LoginWindow;
}

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);
    // The form alone, built while the database is still opening; the users
    // are listed by OnLoginWindowCreated once it is open.
    struct FormOnly {};
    explicit LoginWindow(FormOnly, QWidget *parent = nullptr);
    ~LoginWindow() override;

    // Lists the users and puts the focus in the name box.
    void OnLoginWindowCreated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PrefillAdminPassword(const QString &userName);
    void OnLoginReleased();

    std::unique_ptr<Ui::LoginWindow> ui;
};
