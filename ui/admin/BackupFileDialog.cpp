#include "ui/admin/BackupFileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace {
const QString DialogCaption = QStringLiteral("选择已有的备份文件");
const QString BackupFilter = QStringLiteral("备份文件 (*.kq)");
const QString BackupSuffix = QStringLiteral("kq");
const QString BackupType = QStringLiteral("备份文件");
const QString ModifiedFormat = QStringLiteral("yyyy年M月d日 HH:mm:ss");
constexpr int TypeColumn = 2; // of the dialog's file model
constexpr int ModifiedColumn = 3;

BackupFileChooser &Chooser()
{
    static BackupFileChooser chooser;
    return chooser;
}

// The dialog's file list as the program speaks: the file model writes its
// dates in the environment's language whatever the program's, and knows a
// backup's type only as "unknown".
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != TypeColumn && index.column() != ModifiedColumn))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        if (index.column() == ModifiedColumn)
            return file.lastModified().toString(ModifiedFormat);
        if (file.isFile() && file.suffix().compare(BackupSuffix, Qt::CaseInsensitive) == 0)
            return BackupType;
        return QIdentityProxyModel::data(index, role);
    }
};
} // namespace

QString ChooseBackupFile(QWidget *parent, const QString &initialFolder)
{
    if (Chooser())
        return Chooser()(initialFolder);
    QFileDialog dialog(parent, DialogCaption, initialFolder, BackupFilter);
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: a desktop's would speak the desktop's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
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
