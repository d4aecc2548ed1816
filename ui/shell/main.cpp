// 岚禾进销存管理系统: the program's entry.

#include "core/base/Messages.h"
#include "core/base/Progress.h"
#include "core/session/AppState.h"
#include "core/store/Field.h"
#include "core/store/Settings.h"
#include "ui/shell/Language.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MessageBoxService.h"
#include "ui/shell/ProgressDialogService.h"
#include "ui/shell/Skin.h"
#include "ui/shell/StartupProbe.h"
#include "ui/widgets/OneLineInput.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // Before any other thread: none reads the environment yet.
    store::TakeSecretsFromEnvironment();
    // A value of the wrong kind in the database is a damaged store: say so
    // and stop before anything is written on top of it.
    store::SetDataFaultHandler([](const QString &message) {
        Msg(message, Box::Error, QStringLiteral("错误"));
        std::exit(EXIT_FAILURE);
    });

    // The open (deriving the key, reading the schema) is the longest part of
    // the start and needs no window: it starts first, on a worker thread,
    // and runs while the application and its windows are made.
    App() = AppState{};
    std::future<bool> opening = MainWindow::startOpeningDatabase();

    QApplication app(argc, argv);
    ExitWhenFirstWindowShownIfAsked();
    MessageBoxService messages;
    SetMessageService(&messages);
    ProgressDialogService progress;
    SetProgressService(&progress);
    // So do reading the icon's pictures.
    std::future<QList<QImage>> iconPictures = ReadIconPictures();

    QApplication::setApplicationName(QStringLiteral("岚禾进销存管理系统"));
    QApplication::setApplicationVersion(QStringLiteral(LANHE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("岚禾"));
    QApplication::setFont(ApplicationFont());

    UseChineseLanguage();
    KeepTextBoxesOnOneLine();

    {
        MainWindow window(MainWindow::Form::AfterLogin);
        if (window.OnMainWindowCreated(std::move(opening), std::move(iconPictures))) {
            window.show();
            app.exec();
        }
    }
    // The key and the user's name leave memory with the session.
    App() = AppState{};
    return 0;
}
