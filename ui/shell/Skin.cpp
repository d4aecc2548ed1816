#include "ui/shell/Skin.h"

#include "core/base/Platform.h"
#include "core/shell/ShellData.h"
#include "ui/shell/SkinKit.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>

namespace {
const QString KitData = QStringLiteral(":/skinkit/skinkit.dat");

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void EnsureSkinEngineFile()
{
    const QString path = ProgramFile(QString::fromUtf8(SkinKitFileName));
    // A dangling link counts as a file too: writing would go through it.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        return;
    // Written whole or not at all: a half-written file would stay for good,
    // since an existing file is never replaced.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(resourceBytes(KitData));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.commit();
}

void ApplySkin(int number)
{
    EnsureSkinEngineFile();
    // The kit gets a copy of its own; the program's data stay as they are.
    QByteArray skin = resourceBytes(QStringLiteral(":/skins/%1.qss").arg(number));
    SkinKit::AttachRes(skin.constData(), skin.size(), nullptr, 0, 0, 0);
}

QFont ApplicationFont()
{
    return QFont(QStringLiteral("WenQuanYi Micro Hei"), 9);
}

std::future<QList<QImage>> ReadIconPictures()
{
    return std::async(std::launch::async, [] {
        QList<QImage> pictures;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            pictures << QImage(QStringLiteral(":/icons/lanhe-%1.png").arg(size));
        return pictures;
    });
}

QIcon ApplicationIcon(const QList<QImage> &pictures)
{
    QIcon icon;
    for (const QImage &picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}
