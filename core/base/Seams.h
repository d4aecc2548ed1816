#pragma once
// The index of every part of the program that can be replaced from outside.
// Each is declared beside its definition, with what it stands for, what it
// is by default and what a test may put in its place. Each setter takes
// effect at once; an empty value (nullptr, {}) brings the default back. The
// program itself installs only the message boxes, the progress bar and the
// data-fault handler (main); everything else runs as its default unless a
// test replaces it.
//
//   SetMessageService      message boxes (Msg)            core/base/Messages.h
//   SetProgressService     the bar of long work           core/base/Progress.h
//   SetProgramFolder       the program's folder           core/base/Platform.h
//   SetClock               Now() and Today()              core/base/Platform.h
//   SetDelay               waiting with events handled    core/base/Platform.h
//   SetOutsidePrograms     calculator and links           core/base/OutsidePrograms.h
//   SetCopyHook            whole-file copies              core/admin/DatabaseCopies.h
//   store::SetDataFaultHandler  damaged data              core/store/Field.h
//   SetBackupFileChooser   the restore's file dialog      ui/admin/BackupFileDialog.h
//   SetDirectPrinter       the printer of direct prints   ui/reports/viewer/DirectPrinting.h
