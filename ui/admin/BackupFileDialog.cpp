#include "ui/admin/BackupFileDialog.h"

#include "core/base/Seams.h"
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {
const QString DialogCaption = QStringLiteral("选择已有的备份文件");
const QString BackupFilter = QStringLiteral("备份文件 (*.kq)");

BackupFileChooser &Chooser()
{
    static BackupFileChooser chooser;
    return chooser;
}
} // namespace

QString ChooseBackupFile(QWidget *parent, const QString &initialFolder)
{
    if (Chooser())
        return Chooser()(initialFolder);
    QFileDialog dialog(parent, DialogCaption, initialFolder, BackupFilter);
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The default widths cut the size and the date of a backup at this font.
    if (auto *details = dialog.findChild<QTreeView *>()) {
        QHeaderView *header = details->header();
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void SetBackupFileChooser(BackupFileChooser chooser)
{
    Chooser() = std::move(chooser);
}
