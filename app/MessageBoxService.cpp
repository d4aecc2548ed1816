/*
 * Shows a message as a modal QMessageBox over the active window. The flag word's high bits pick
 * the icon and its low bits pick the buttons, and the pressed button comes back as an Answer.
 */
#include "app/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

Answer MessageBoxService::show(const QString &text, int flags, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    // For example, flags 36 gives 36 & 0xF0 = 32, a question icon, and 36 & 0x0F = 4, Yes and No.
    switch (flags & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // A box closed without a button counts as its cancelling button.
    Answer closed = Answer::Ok;
    switch (flags & 0x0F) {
    case 1:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        closed = Answer::Cancel;
        break;
    case 4:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        closed = Answer::No;
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // A box closed with Escape or the title-bar button returns no listed button, so it falls back
    // to `closed`.
    default: return closed;
    }
}
