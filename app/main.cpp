// 岚禾进销存管理系统: the program's entry.

#include "app/AppState.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/MessageBoxService.h"
#include "app/Messages.h"
#include "app/Skin.h"
#include "store/Field.h"
#include "store/Settings.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // Before QApplication: no other thread reads the environment yet.
    store::TakeSecretsFromEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("岚禾进销存管理系统"));
    QApplication::setApplicationVersion(QStringLiteral(LANHE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("岚禾"));
    QApplication::setFont(ApplicationFont());
    QApplication::setWindowIcon(ApplicationIcon());

    UseChineseLanguage();

    MessageBoxService messages;
    SetMessageService(&messages);
    // A value of the wrong kind in the database is a damaged store: say so
    // and stop before anything is written on top of it.
    store::SetDataFaultHandler([](const QString &message) {
        Msg(message, Box::Error, QStringLiteral("错误"));
        std::exit(EXIT_FAILURE);
    });

    InitSharedState();
    int exitCode = 0;
    {
        MainWindow window;
        if (window.OnMainWindowCreated()) {
            window.show();
            app.exec();
        }
    }
    ReleaseSharedState();
    return exitCode;
}
