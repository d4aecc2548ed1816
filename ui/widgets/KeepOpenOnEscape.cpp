#include "ui/widgets/KeepOpenOnEscape.h"

#include <QDialog>
#include <QKeyEvent>

namespace {
// Takes the Escape that no control of the dialog wanted before the dialog
// turns it into a rejection. An open list has the keyboard to itself, so
// its Escape never gets this far.
class EscapeSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void KeepOpenOnEscape(QDialog *dialog)
{
    dialog->installEventFilter(new EscapeSwallower(dialog));
}
