#pragma once
// Every part of the program that can be replaced from outside, each with
// what it stands for, what it is by default and what a test may put in its
// place. Each setter takes effect at once; an empty value (nullptr, {})
// brings the default back. The program itself installs only the message
// boxes and the data-fault handler (main); everything else runs as its
// default unless a test replaces it. Widget-free: the core uses it too.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class MessageService;  // core/base/Messages.h
class OutsidePrograms; // core/base/OutsidePrograms.h
class ProgressService; // core/base/Progress.h
class QPrinter;

// Message boxes (Msg). Default: none, the text goes to the log and the
// default button answers. The program installs the real boxes; a test
// installs scripted answers. The caller keeps ownership.
void SetMessageService(MessageService *service);

// The bar of long work (backup, restore, clearing). Default: none, the
// work runs without one. The program installs its progress window; a test
// records the steps. The caller keeps ownership.
void SetProgressService(ProgressService *service);

// The program's folder (database, templates, backups). Default: the
// executable's folder. A test gives a temporary folder of its own.
void SetProgramFolder(const QString &folder);

// Now() and Today(). Default: the system clock. A test fixes the day.
void SetClock(std::function<QDateTime()> clock);

// Delay(): waiting while window messages are handled. Default: real
// waiting. A test records the wait instead, or skips it.
void SetDelay(std::function<void(int milliseconds)> delay);

// The calculator and the links handed to the desktop. Default: started for
// real. A test records the requests. The caller keeps ownership.
void SetOutsidePrograms(OutsidePrograms *programs);

// The restore's open-file dialog. Default: the real dialog. A test answers
// with a path of its own (empty: cancelled).
using BackupFileChooser = std::function<QString(const QString &initialFolder)>;
void SetBackupFileChooser(BackupFileChooser chooser);

// Runs before each whole-file copy of the backups and the restore with its
// source and target; false makes that copy fail. Default: none. A test
// fails a copy or changes what is copied.
using CopyHook = std::function<bool(const QString &source, const QString &target)>;
void SetCopyHook(CopyHook hook);

// The printer of direct printing (no preview). Default: the default
// printer, or a PDF file in the program folder without one. A test prints
// into a PDF file of its own.
using DirectPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetDirectPrinter(DirectPrinterFactory factory);

namespace store {
// A value of the wrong kind in the database (a damaged store); the message
// names the column and the kinds, never a value. Default: logged only. The
// program shows it and ends; a test collects the messages.
using DataFaultHandler = std::function<void(const QString &message)>;
void SetDataFaultHandler(DataFaultHandler handler);
} // namespace store
