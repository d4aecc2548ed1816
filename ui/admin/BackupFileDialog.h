#pragma once
// The open-file dialog of the restore, 通用对话框1. Tests put a chooser of
// their own in its place (core/base/Seams.h), so that no real dialog waits for a
// user.

#include <QString>

class QWidget;

// Shows the dialog in `initialFolder`: the chosen file's full path, or
// nothing when the user cancelled.
QString ChooseBackupFile(QWidget *parent, const QString &initialFolder);
