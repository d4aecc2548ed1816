// Memory, each figure in a process of its own: bare SQLCipher's open of the
// shop's file; the program's open of it as at start-up with its order dates
// read (as while the login shows), without windows; and the program as it
// runs, started as its main() starts it with admin logging in through the
// login window, then after ordinary use: the sales list showing an order,
// the stock list read whole, and one sale of one line, each window closed
// again. The windows run on the platform QT_QPA_PLATFORM names (offscreen
// unless set; xcb under a real X server counts what the program holds
// there).

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/sales/OrderDates.h"
#include "core/session/AppState.h"
#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"
#include "ui/reports/viewer/ReportViewer.h"
#include "ui/sales/SalesOutWindow.h"
#include "ui/shell/Language.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Skin.h"
#include "ui/widgets/GradientLabel.h"
#include "ui/widgets/OneLineInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <sqlcipher/sqlite3.h>

namespace {

// What the process in `mode` prints: one figure in megabytes per line.
QList<double> ResidentInNewProcess(const char *mode, const QString &path)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
    if (!process.waitForFinished(10 * 60 * 1000) || process.exitCode() != 0)
        qFatal("%s of %s failed: %s", mode, qPrintable(path), process.readAllStandardError().constData());
    QList<double> figures;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            figures << line.trimmed().toDouble();
    }
    return figures;
}

// A user who prints nothing: every question is answered No (or Cancel).
class DeclineEveryQuestion : public MessageService {
public:
    Answer show(const QString &, Box flags, const QString &) override
    {
        switch (ButtonsOf(flags)) {
        case BoxButtons::YesNo:
        case BoxButtons::YesNoCancel:
            return Answer::No;
        case BoxButtons::OkCancel:
            return Answer::Cancel;
        case BoxButtons::Ok:
            break;
        }
        return Answer::Ok;
    }
};

// Handles events until `done` holds (or a minute has passed: the step
// failed, and the run ends).
void WaitUntil(const std::function<bool()> &done, const char *what)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000)
            qFatal("memory bench: %s did not happen", what);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void Settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    WaitUntil([&] { return waited.elapsed() >= milliseconds; }, "waiting");
}

// Runs `action` on the next modal window once it is up, from its own
// event loop.
void OnNextModal(std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, action = std::move(action)] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start(20);
}

// A key pressed on whatever has the keyboard: an open list, or the focus.
void Press(int key, const QString &text = {})
{
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *owner = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    if (!owner)
        qFatal("memory bench: nothing has the keyboard");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(owner, &press);
    QApplication::sendEvent(owner, &release);
    QApplication::processEvents();
}

void Type(const QString &text)
{
    for (const QChar c : text)
        Press(0, c);
}

template <typename T>
T *Named(QWidget *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromUtf8(name));
    if (!child)
        qFatal("memory bench: no %s", name);
    return child;
}

} // namespace

namespace bench {

int PrintResidentAfterOpen(const QByteArray &mode, const QString &path)
{
    const QByteArray key = store::DatabasePassword();
    if (mode == "--memory-raw") {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, key.constData(), int(key.size()));
        if (sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            return 1;
        QTextStream(stdout) << ResidentMegabytes();
        sqlite3_close(db);
        return 0;
    }
    store::Database db;
    if (!db.open(path, key, store::Database::Check::StructureOnly) || !store::FixedTablesReadThrough(db.handle()))
        return 1;
    OrderDatesAhead dates(db);
    dates.readUntilStopped();
    dates.handOver();
    QTextStream(stdout) << ResidentMegabytes();
    return 0;
}

int PrintResidentInUse(int argc, char *argv[])
{
    // The program's folder: a copy of the shop (the sale writes to it) and
    // the report templates, as beside the program.
    QTemporaryDir folder;
    const QString benchFolder = ProgramFolder(); // the bench's own, where its build put the templates
    if (!QFile::copy(QString::fromLocal8Bit(argv[2]), QDir(folder.path()).filePath(QStringLiteral("kq.mdb"))))
        return 1;
    for (const QString &name : QDir(benchFolder).entryList({QStringLiteral("*.grf")}, QDir::Files))
        QFile::copy(QDir(benchFolder).filePath(name), QDir(folder.path()).filePath(name));
    SetProgramFolder(folder.path());

    // As main() starts the program.
    store::TakeSecretsFromEnvironment();
    App() = AppState{};
    std::future<bool> opening = MainWindow::startOpeningDatabase();
    QApplication app(argc, argv);
    DeclineEveryQuestion messages;
    SetMessageService(&messages);
    std::future<QList<QImage>> iconPictures = ReadIconPictures();
    QApplication::setFont(ApplicationFont());
    UseChineseLanguage();
    KeepTextBoxesOnOneLine();
    {
        MainWindow window(MainWindow::Form::AfterLogin);
        // admin logs in a second after the login shows, as the read ahead
        // of the order dates has by then begun.
        OnNextModal([](QWidget *login) {
            QTimer::singleShot(1000, login, [login] {
                Named<QComboBox>(login, "组合框_用户名")->setEditText(QStringLiteral("admin"));
                Named<QLineEdit>(login, "编辑框_密码")->setText(store::AdminDefaultPassword());
                emit Named<GradientLabel>(login, "标签_登陆")->released();
            });
        });
        if (!window.OnMainWindowCreated(std::move(opening), std::move(iconPictures)))
            return 1;
        window.show();
        Settle(5000); // the rest of the order dates are read while idle
        QTextStream(stdout) << ResidentMegabytes() << Qt::endl;

        // The sales list, showing an order.
        const qint64 lastOrder =
            App().Database.query(QStringLiteral("select max([订单号]) from [销售表]")).field(1).whole();
        OnNextModal([lastOrder](QWidget *list) {
            WaitUntil([list] { return QApplication::activeWindow() == list; }, "the sales list's showing");
            Named<QComboBox>(list, "组合框_订单号")->setFocus();
            Type(QString::number(std::max<qint64>(1, lastOrder - 10)));
            Press(Qt::Key_Return);
            Settle(500);
            list->close();
        });
        Named<QPushButton>(&window, "按钮_销售明细")->click();
        // The stock list, read whole.
        OnNextModal([](QWidget *report) {
            auto *viewer = Named<ReportViewer>(report, "打印显示器1");
            WaitUntil([viewer] { return !viewer->isReading(); }, "the stock list's read");
            report->close();
        });
        Named<QPushButton>(&window, "按钮_库存明细")->click();
        // One sale of one line, with the keyboard.
        Named<QPushButton>(&window, "按钮_销售")->click();
        QWidget *sales = window.salesOutWindow();
        WaitUntil([sales] { return QApplication::activeWindow() == sales; }, "the sales window's showing");
        Named<QComboBox>(sales, "组合框_商品名")->setFocus();
        Type(QStringLiteral("pg"));
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        Type(QStringLiteral("1"));
        Named<QPushButton>(sales, "按钮_保存")->click();
        auto *complete = Named<QPushButton>(sales, "按钮_完成购买");
        WaitUntil([complete] { return complete->isEnabled(); }, "the line's save");
        complete->click();
        if (!App().Order.PendingStockLines.isEmpty() || !App().Order.JustCompleted)
            qFatal("memory bench: the sale was not completed");
        Settle(2000);
        QTextStream(stdout) << ResidentMegabytes() << Qt::endl;
    }
    App() = AppState{};
    return 0;
}

} // namespace bench

BENCH_CASE("memory: the file open and its order dates read", Orders)
{
    const QString shop = bench::SharedShop();
    const double raw = ResidentInNewProcess("--memory-raw", shop).value(0);
    const double ours = ResidentInNewProcess("--memory-program", shop).value(0);
    QTextStream(stdout)
        << QStringLiteral("  %1: %2 MB\n").arg(QStringLiteral("bare SQLCipher's open"), -48).arg(raw, 0, 'f', 1)
        << QStringLiteral("  %1: %2 MB\n")
               .arg(QStringLiteral("the program's open, order dates read"), -48)
               .arg(ours, 0, 'f', 1);
    bench::Compare(QStringLiteral("the program's open against bare SQLCipher's"), ours, raw);
}

BENCH_CASE("memory: the program after login and in use", Orders)
{
    const QString shop = bench::SharedShop();
    const double raw = ResidentInNewProcess("--memory-raw", shop).value(0);
    const QList<double> program = ResidentInNewProcess("--memory-in-use", shop);
    QTextStream(stdout)
        << QStringLiteral("  %1: %2 MB\n").arg(QStringLiteral("bare SQLCipher's open"), -48).arg(raw, 0, 'f', 1)
        << QStringLiteral("  %1: %2 MB\n")
               .arg(QStringLiteral("the program after login"), -48)
               .arg(program.value(0), 0, 'f', 1)
        << QStringLiteral("  %1: %2 MB\n")
               .arg(QStringLiteral("after sales list, stock list and one sale"), -48)
               .arg(program.value(1), 0, 'f', 1);
    bench::Compare(QStringLiteral("the program in use against bare SQLCipher's open"), program.value(1), raw);
}
