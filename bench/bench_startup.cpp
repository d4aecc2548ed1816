// Start-up: from the process start to the login window on screen, for the
// program on the delivered database and on generated shops. Beside it, in
// the same run: the raw open of the same file (open, key, schema read) and
// an empty Qt Widgets window started the same way. The started programs
// end at their first window (LANHE_EXIT_WHEN_SHOWN), so no display is
// needed: they run on the bench's platform (offscreen unless set).

#include "Bench.h"
#include "ShopGenerator.h"

#include "store/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

namespace {
constexpr int Runs = 7;

void StartUntilShown(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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

void RawOpen(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = store::DatabasePassword();
    sqlite3_key(db, key.constData(), int(key.size()));
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("raw open failed: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

// The yardsticks, the same for every shop: taken once a run.
struct Yardsticks {
    double emptyWindow;
    double delivered;
    double deliveredRawOpen;
};

const Yardsticks &TakeYardsticks()
{
    static const Yardsticks taken = [] {
        Yardsticks y{};
        y.emptyWindow = bench::Measure(QStringLiteral("empty Qt Widgets window shown"),
                                       [] { StartUntilShown(QStringLiteral(LANHE_EMPTY_WINDOW)); }, Runs);
        const QString program = ProgramOn(DeliveredDatabase());
        y.deliveredRawOpen = bench::Measure(QStringLiteral("delivered database: raw open, key, schema"),
                                            [] { RawOpen(DeliveredDatabase()); }, Runs);
        y.delivered = bench::Measure(QStringLiteral("delivered database: start to login window"),
                                     [&] { StartUntilShown(program); }, Runs);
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
    const double raw = bench::Measure(QStringLiteral("raw open, key, schema"), [&] { RawOpen(shop); }, Runs);
    const double ours = bench::Measure(QStringLiteral("start to login window"), [&] { StartUntilShown(program); }, Runs);
    // The goal: no more than the file's own open plus the start on the
    // delivered file (which itself stays within twice the empty window).
    bench::Compare(QStringLiteral("start against raw open + start on the delivered file"), ours,
                   raw + yardsticks.delivered);
    bench::Compare(QStringLiteral("start against the empty window"), ours, yardsticks.emptyWindow);
}
