#pragma once
// What the program takes from its surroundings: the folder it lives in,
// the clock and the passing of time. Each can be replaced, so that tests
// run in a folder of their own on a fixed day without waiting.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// The program's folder (no trailing separator) and a file in it.
QString ProgramFolder();
QString ProgramFile(const QString &name);
void SetProgramFolder(const QString &folder); // empty: the executable's folder

QDateTime Now();
QDate Today();
void SetClock(std::function<QDateTime()> clock); // empty: the system clock

// Waits while window messages keep being handled: the other handlers run,
// the caller goes on afterwards.
void Delay(int milliseconds);
void SetDelay(std::function<void(int milliseconds)> delay); // empty: real waiting
