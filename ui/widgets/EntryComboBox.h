#pragma once
// An editable combo box as the entry windows use it. Its signals come from
// the user's actions only: typing, choosing an item, closing the drop-down
// list, Enter. The program's own writes (setting the text, rebuilding the
// list) raise none of them. Its list can be dropped down while typing goes
// on into the edit field, and typing leaves no item current, so that "an
// item is current" means the user chose it and typed nothing since.

#include <QComboBox>
#include <functional>

class EntryComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit EntryComboBox(QWidget *parent = nullptr);

    // Runs `change` (which rebuilds the items) and leaves the typed text,
    // the caret and "no current item" as they were before.
    void rebuildKeepingText(const std::function<void()> &change);
    // Drops the list down; typing goes on into the edit field, the caret
    // where it was.
    void dropDown();
    // Closes the list without reporting it as closed by the user.
    void closeListQuietly();
    bool hasCurrentItem() const { return currentIndex() >= 0; }

    void hidePopup() override;

signals:
    void textTyped(const QString &text);
    void itemChosen(int index);
    void listClosed();
    void enterPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The keyboard reaches the combo itself, which hands keys on to its
    // edit field directly: Enter is caught here as well.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextEdited(const QString &text);
    bool forwardFromList(QEvent *event);

    bool m_closingQuietly = false;
};
