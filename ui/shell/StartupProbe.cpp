/*
 * Ends the process once the first window is really exposed, when the environment asks for it, by
 * watching every event the application sees.
 */
#include "ui/shell/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdlib>

namespace {
class FirstExposeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only an expose that leaves a window visible counts; one reporting it hidden is passed
        // over.
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            // Queued: the window handles its expose (and paints) before the run ends.
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

void ExitWhenFirstWindowShownIfAsked()
{
    if (qEnvironmentVariableIsSet("LANHE_EXIT_WHEN_SHOWN"))
        QCoreApplication::instance()->installEventFilter(new FirstExposeWatch(QCoreApplication::instance()));
}
