#include "ui/widgets/EntryComboBox.h"

#include "ui/widgets/UniformListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
bool IsEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Keys that belong to the open list; everything else is typing.
bool IsListKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}
} // namespace

EntryComboBox::EntryComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The edit field holds what the user typed: no completion into it, no
    // typed text added to the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Lists of 1,000,000 products: no measuring of every item, no laying
    // out of every row on each keystroke.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setView(new UniformListView(this));

    // Leaving the field with the text of an item would make that item
    // current and report it as chosen; only the user chooses.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &EntryComboBox::onTextEdited);
    connect(this, &QComboBox::activated, this, &EntryComboBox::itemChosen);
}

void EntryComboBox::onTextEdited(const QString &text)
{
    if (hasCurrentItem()) {
        const int caret = lineEdit()->cursorPosition();
        setCurrentIndex(-1);
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(caret);
    }
    emit textTyped(text);
}

void EntryComboBox::rebuildKeepingText(const std::function<void()> &change)
{
    const QString text = lineEdit()->text();
    const int caret = lineEdit()->cursorPosition();
    change();
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(caret);
}

void EntryComboBox::dropDown()
{
    showPopup();
    // Nothing in the list is highlighted until the user moves to it: Enter
    // goes on being Enter in the edit field.
    view()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    // The open list takes the keyboard; the edit field still shows its
    // caret, since typing goes on there.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(lineEdit(), &focusIn);
}

void EntryComboBox::closeListQuietly()
{
    m_closingQuietly = true;
    hidePopup();
    m_closingQuietly = false;
}

void EntryComboBox::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    // Reported after the choice that closed it, as the list reports it.
    if (wasOpen && !m_closingQuietly)
        QTimer::singleShot(0, this, &EntryComboBox::listClosed);
}

bool EntryComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent *>(event))) {
        emit enterPressed();
        return true;
    }
    if (watched == view() && forwardFromList(event))
        return true;
    return QComboBox::eventFilter(watched, event);
}

void EntryComboBox::keyPressEvent(QKeyEvent *event)
{
    if (IsEnter(event)) {
        emit enterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// While the list is open it has the keyboard. Typing, the caret keys and
// the input method go on to the edit field; the list keeps its own keys,
// and Enter on a highlighted item. Enter with none highlighted is Enter in
// the edit field.
bool EntryComboBox::forwardFromList(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const bool press = event->type() == QEvent::KeyPress;
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsListKey(key))
            return false;
        if (IsEnter(key)) {
            if (view()->currentIndex().isValid())
                return false;
            if (press) {
                closeListQuietly();
                emit enterPressed();
            }
            return true;
        }
        if (press && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            hidePopup();
        QApplication::sendEvent(lineEdit(), event);
        return true;
    }
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
        QApplication::sendEvent(lineEdit(), event);
        return true;
    default:
        return false;
    }
}
