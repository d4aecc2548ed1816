// Draws the program's icon into PNG files of the sizes a desktop asks for:
// the stock book's three rising bars under a sprouting grain leaf, on the
// calm blue of the program's skin. Drawn at each size rather than scaled
// down from one picture, so the small sizes stay crisp.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {
constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256};

// Everything is laid out on a 256-unit square.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    const QRectF ground(12, 12, 232, 232);
    QLinearGradient blue(0, 12, 0, 244);
    blue.setColorAt(0, QColor(0x4b, 0x8c, 0xc2));
    blue.setColorAt(1, QColor(0x21, 0x50, 0x7c));
    p.setPen(QPen(QColor(0x17, 0x3b, 0x5e), size < 32 ? 10 : 4));
    p.setBrush(blue);
    p.drawRoundedRect(ground, 48, 48);

    QLinearGradient white(0, 76, 0, 208);
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(0xdb, 0xe7, 0xf3));
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawRoundedRect(QRectF(52, 142, 40, 66), 6, 6);
    p.drawRoundedRect(QRectF(108, 112, 40, 96), 6, 6);
    p.drawRoundedRect(QRectF(164, 76, 40, 132), 6, 6);

    QPainterPath leaf(QPointF(56, 116));
    leaf.cubicTo(56, 68, 96, 42, 150, 40);
    leaf.cubicTo(144, 90, 108, 116, 56, 116);
    QLinearGradient gold(56, 40, 150, 116);
    gold.setColorAt(0, QColor(0xff, 0xd6, 0x6b));
    gold.setColorAt(1, QColor(0xe9, 0xa7, 0x27));
    p.setBrush(gold);
    p.drawPath(leaf);
    if (size >= 32) {
        QPainterPath vein(QPointF(66, 106));
        vein.cubicTo(90, 86, 114, 68, 138, 54);
        p.setPen(QPen(QColor(0xb9, 0x7d, 0x12), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(vein);
    }
    return image;
}
} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_app_icon <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const int size : Sizes) {
        const QString path = folder.filePath(QStringLiteral("lanhe-%1.png").arg(size));
        if (!drawIcon(size).save(path)) {
            err << "could not write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
