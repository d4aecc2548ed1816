// Start-up: from the process start to the login window on screen, for the
// program on the delivered database and on generated shops. Beside it, in
// the same run: the raw open of the same file (open, key, schema read), in
// this process and in a new one, and an empty Qt Widgets window started
// the same way. The started programs
// end at their first window (LANHE_EXIT_WHEN_SHOWN). They run on an X
// server when one is at hand (DISPLAY, or an Xvfb the bench starts), as a
// shop runs them: offscreen draws an empty window in half the time a real
// server takes and would flatter the comparison. Without either (CI) they
// run offscreen.

#include "Bench.h"
#include "ShopGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
constexpr int Runs = 15;

// The X display the started programs show on: DISPLAY, or an Xvfb started
// for this run; empty when there is none.
QString XDisplay()
{
    static const QString display = [] {
        if (qEnvironmentVariableIsSet("DISPLAY"))
            return qEnvironmentVariable("DISPLAY");
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QString();
        // Ended with the bench, before its QProcess is destroyed.
        static struct Server {
            QProcess process;
            ~Server()
            {
                process.terminate();
                process.waitForFinished(5000);
            }
        } xServer;
        QProcess &server = xServer.process;
        // Xvfb writes its display number once it accepts clients.
        server.start(xvfb,
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForReadyRead(10000))
            return QString();
        return QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());
    }();
    return display;
}

void StartUntilShown(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!XDisplay().isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), XDisplay());
    }
    environment.insert(QStringLiteral("LANHE_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {});
    // A program that shows no window (a message box on offscreen waits for
    // nobody) would never end by itself.
    if (!process.waitForFinished(10 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        qFatal("%s did not reach its first window", qPrintable(program));
    }
}

// The program as a shop installs it, in a folder of its own with `database`
// as its kq.mdb. The folder is the same for every shop.
QString ProgramOn(const QString &database)
{
    static QTemporaryDir folder;
    const QString program = QDir(folder.path()).filePath(QStringLiteral("lanhe"));
    const QString target = QDir(folder.path()).filePath(QStringLiteral("kq.mdb"));
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral(LANHE_PROGRAM), program))
        qFatal("could not copy the program");
    QFile::remove(target);
    if (!QFile::copy(database, target))
        qFatal("could not copy the database");
    return program;
}

QString DeliveredDatabase()
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kq.mdb"));
    if (!QFile::exists(path) && QProcess::execute(QStringLiteral(LANHE_MAKE_DELIVERED_DB), {path}) != 0)
        qFatal("could not write the delivered database");
    return path;
}

// Opens `path` as bare SQLCipher does, in a process of its own as the
// program opens its file: a fresh process pays for the memory the schema
// takes, which repeated opens in one process have at hand.
void RawOpenInNewProcess(const QString &path)
{
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--raw-open"), path}) != 0)
        qFatal("raw open of %s failed", qPrintable(path));
}

// The yardsticks, the same for every shop: taken once a run.
struct Yardsticks {
    double emptyWindow;
    double delivered;
    double deliveredRawOpen; // mostly the cost of starting a process
};

const Yardsticks &TakeYardsticks()
{
    static const Yardsticks taken = [] {
        Yardsticks y{};
        QTextStream(stdout) << QStringLiteral("  started programs show on %1\n")
                                   .arg(XDisplay().isEmpty() ? QStringLiteral("offscreen")
                                                             : QStringLiteral("X display ") + XDisplay());
        y.emptyWindow = bench::Measure(
            QStringLiteral("empty Qt Widgets window shown"),
            [] { StartUntilShown(QStringLiteral(LANHE_EMPTY_WINDOW)); }, Runs);
        const QString program = ProgramOn(DeliveredDatabase());
        y.deliveredRawOpen = bench::Measure(
            QStringLiteral("delivered database: raw open in a new process"),
            [] { RawOpenInNewProcess(DeliveredDatabase()); }, Runs);
        y.delivered = bench::Measure(
            QStringLiteral("delivered database: start to login window"), [&] { StartUntilShown(program); }, Runs);
        bench::Compare(QStringLiteral("delivered database against the empty window"), y.delivered, y.emptyWindow);
        return y;
    }();
    return taken;
}
} // namespace

BENCH_CASE("start-up: process start to login window", Orders)
{
    const Yardsticks &yardsticks = TakeYardsticks();
    const QString shop = bench::SharedShop();
    const QString program = ProgramOn(shop);
    bench::Measure(
        QStringLiteral("raw open, key, schema in this process"), [&] { bench::RawOpen(shop); }, Runs);
    const double raw = bench::Measure(
        QStringLiteral("raw open, key, schema in a new process"), [&] { RawOpenInNewProcess(shop); }, Runs);
    const double ours = bench::Measure(
        QStringLiteral("start to login window"), [&] { StartUntilShown(program); }, Runs);
    // The goal: no more than the start on the delivered file (itself within
    // twice the empty window) plus what this file's own open costs beyond
    // the delivered file's, both opened raw in a new process.
    const double goal = yardsticks.delivered + std::max(0.0, raw - yardsticks.deliveredRawOpen);
    bench::Compare(QStringLiteral("start against the delivered start + this file's own open"), ours, goal);
    bench::Compare(QStringLiteral("start against the empty window"), ours, yardsticks.emptyWindow);
}
