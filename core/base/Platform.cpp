/*
 * Keeps the folder, the clock and the delay in file-level globals. Each getter uses the installed
 * folder or function when one is set, and otherwise falls back to the executable's folder, the
 * system clock or a real wait. A setter therefore affects every later call.
 */
#include "core/base/Platform.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
QString g_folder;
std::function<QDateTime()> g_clock;
std::function<void(int)> g_delay;
} // namespace

QString ProgramFolder()
{
    // An empty folder means none is set, so SetProgramFolder({}) brings the executable's folder
    // back.
    if (!g_folder.isEmpty())
        return g_folder;
    // What QCoreApplication::applicationDirPath() reads on Linux, but known
    // before the application object exists: the start-up opens the database
    // before making it.
    static const QString executableFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return executableFolder;
}

QString ProgramFile(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

void SetProgramFolder(const QString &folder)
{
    g_folder = folder;
}

QDateTime Now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void SetClock(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}

void Delay(int milliseconds)
{
    if (g_delay) {
        g_delay(milliseconds);
        return;
    }
    // The nested loop keeps dispatching the other events until the timer, tied to the loop, quits
    // it; only then does the caller go on.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void SetDelay(std::function<void(int)> delay)
{
    g_delay = std::move(delay);
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
