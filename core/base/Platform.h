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
