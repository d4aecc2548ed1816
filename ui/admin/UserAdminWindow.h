#pragma once
// Keeps the users and their five rights: lists every user, loads a picked
// one into the boxes, and adds a user, overwrites the picked one or deletes
// it. Changes act from the next start of the program. Opened modal from the
// main window's menu.

#include <QDialog>
#include <memory>
#include <optional>

struct UserInput;
namespace Ui {
class UserAdminWindow;
}

class UserAdminWindow : public QDialog {
    Q_OBJECT
public:
    explicit UserAdminWindow(QWidget *parent = nullptr);
    ~UserAdminWindow() override;

    // The form's heights, 200 with the rights panel out of view and 373
    // with it in view, are the window's outer heights: less the title bar
    // and frame, 200 ends above the panel and 373 takes it whole.
    static constexpr int TitleAndFrameHeight = 25;
    static constexpr int CollapsedHeight = 200 - TitleAndFrameHeight;
    static constexpr int ExpandedHeight = 373 - TitleAndFrameHeight;

private:
    void RefreshUserList();
    void ToggleRightsPanel();
    void ShowUser();
    void AddUser();
    void ModifyUser();
    void DeleteUser();
    void ClearUserInputs();

    void setHeight(int height);
    // The 编号 of the picked row, or nothing when no row is picked.
    std::optional<qint64> pickedUserId() const;
    UserInput typedInput() const;

    std::unique_ptr<Ui::UserAdminWindow> ui;
};
