#pragma once
// The open-file dialog of the restore, 通用对话框1. Tests put a chooser of
// their own in its place (SetBackupFileChooser, below), so that no real dialog waits for a
// user.

#include <QString>
#include <functional>

class QWidget;

// Shows the dialog in `initialFolder`: the chosen file's full path, or
// nothing when the user cancelled.
QString ChooseBackupFile(QWidget *parent, const QString &initialFolder);

// The restore's open-file dialog. Default: the real dialog. A test answers
// with a path of its own (empty: cancelled).
using BackupFileChooser = std::function<QString(const QString &initialFolder)>;
void SetBackupFileChooser(BackupFileChooser chooser);
