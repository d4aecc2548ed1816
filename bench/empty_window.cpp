// The start-up bench's yardstick: an empty Qt Widgets window, started and
// timed the way the program is.

#include "ui/shell/StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ExitWhenFirstWindowShownIfAsked();
    QWidget window;
    window.show();
    return app.exec();
}
