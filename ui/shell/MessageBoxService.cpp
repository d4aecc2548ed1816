/*
 * Shows one modal message box over the active window, mapping the flag word's icon and buttons
 * onto Qt's and the pressed button back to an Answer.
 */
#include "ui/shell/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

Answer MessageBoxService::show(const QString &text, Box flags, const QString &title)
{
    // With no active window the box has no parent and stands on its own.
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    switch (IconOf(flags)) {
    case BoxIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case BoxIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    // Flags naming no known icon give a box without one.
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // A box closed without a button counts as its cancelling button.
    Answer closed = Answer::Ok;
    switch (ButtonsOf(flags)) {
    case BoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        closed = Answer::Cancel;
        break;
    case BoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        closed = Answer::No;
        break;
    case BoxButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        closed = Answer::Cancel;
        break;
    // Any other button set gives a single Ok, and closing then answers Ok.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Blocks until the box closes; any result other than the four buttons falls back to the
    // cancelling answer chosen above.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return closed;
    }
}
