#pragma once
// The open-file dialog of the restore, 通用对话框1. Tests put a chooser of
// their own in its place, so that no real dialog waits for a user.

#include <QString>
#include <functional>

class QWidget;

using BackupFileChooser = std::function<QString(const QString &initialFolder)>;

// Shows the dialog in `initialFolder`: the chosen file's full path, or
// nothing when the user cancelled.
QString ChooseBackupFile(QWidget *parent, const QString &initialFolder);

// Replaces the dialog; an empty chooser brings the real one back.
void SetBackupFileChooser(BackupFileChooser chooser);
