#pragma once
// What the program takes from its surroundings: the folder it lives in,
// the clock and the passing of time. Each can be replaced (core/base/Seams.h),
// so that tests run in a folder of their own on a fixed day without waiting.

#include <QDate>
#include <QDateTime>
#include <QString>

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
