/*
 * The program folder and the clock are file-level overrides. An empty folder or an empty clock
 * function falls back to the executable's folder and the system time, and Today() follows
 * whichever clock is set.
 */
#include "app/Platform.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_folder;
std::function<QDateTime()> g_clock;
} // namespace

QString ProgramFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::applicationDirPath();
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
