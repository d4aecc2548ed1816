#pragma once
// What the program takes from its surroundings: the folder it lives in,
// the clock and the passing of time. Each can be replaced (the setters below),
// so that tests run in a folder of their own on a fixed day without waiting.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// The program's folder (no trailing separator) and a file in it.
QString ProgramFolder();
QString ProgramFile(const QString &name);

QDateTime Now();
QDate Today();

// Waits while window messages keep being handled: the other handlers run,
// the caller goes on afterwards.
void Delay(int milliseconds);

// Hands memory freed since back to the system. The C library keeps freed
// blocks for reuse, and those lying between blocks still in use would stay
// with the program: for after a large read is over and freed (a window
// that listed a whole table has closed).
void ReturnFreedMemory();

// The program's folder (database, templates, backups). Default: the
// executable's folder. A test gives a temporary folder of its own.
void SetProgramFolder(const QString &folder);

// Now() and Today(). Default: the system clock. A test fixes the day.
void SetClock(std::function<QDateTime()> clock);

// Delay(): waiting while window messages are handled. Default: real
// waiting. A test records the wait instead, or skips it.
void SetDelay(std::function<void(int milliseconds)> delay);
