#include "ui/shell/SkinKit.h"

#include <QApplication>
#include <QStringDecoder>
#include <QStyleFactory>

namespace SkinKit {

bool AttachRes(const char *skin, qsizetype length, const char *password, int hue, int saturation, int brightness)
{
    if (!skin || length <= 0 || password || hue || saturation || brightness)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString sheet = utf8(QByteArrayView(skin, length));
    if (utf8.hasError())
        return false;
    // Fusion looks the same on every desktop, so the sheet meets the same
    // controls wherever the shop runs the program.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace SkinKit
