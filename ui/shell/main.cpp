// 岚禾进销存管理系统: the program's entry.

#include "core/base/Messages.h"
#include "core/base/Seams.h"
#include "core/session/AppState.h"
#include "core/store/Settings.h"
#include "ui/shell/Language.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MessageBoxService.h"
#include "ui/shell/Skin.h"
#include "ui/shell/StartupProbe.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // Before QApplication: no other thread reads the environment yet.
    store::TakeSecretsFromEnvironment();
    QApplication app(argc, argv);
    ExitWhenFirstWindowShownIfAsked();

    MessageBoxService messages;
    SetMessageService(&messages);
    // A value of the wrong kind in the database is a damaged store: say so
    // and stop before anything is written on top of it.
    store::SetDataFaultHandler([](const QString &message) {
        Msg(message, Box::Error, QStringLiteral("错误"));
        std::exit(EXIT_FAILURE);
    });

    App() = AppState{};
    // Deriving the key, reading the schema and reading the icon's pictures
    // run while the windows are built.
    std::future<bool> opening = MainWindow::StartOpeningDatabase();
    std::future<QList<QImage>> iconPictures = ReadIconPictures();

    QApplication::setApplicationName(QStringLiteral("岚禾进销存管理系统"));
    QApplication::setApplicationVersion(QStringLiteral(LANHE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("岚禾"));
    QApplication::setFont(ApplicationFont());

    UseChineseLanguage();

    int exitCode = 0;
    {
        MainWindow window;
        // Before the first window shows: the login.
        QApplication::setWindowIcon(ApplicationIcon(iconPictures.get()));
        if (window.OnMainWindowCreated(std::move(opening))) {
            window.show();
            app.exec();
        }
    }
    // The key and the user's name leave memory with the session.
    App() = AppState{};
    return exitCode;
}
