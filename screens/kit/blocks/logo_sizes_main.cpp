// Writes the logo's source scaled to the sizes the start-up shows, beside
// the source, as every logo would scale it at its first paint: a start then
// reads a few kilobytes of pixels instead of decoding the large source.
//   velari_logo_sizes SOURCE SIDE...   (each a square box's side in device pixels)
#include "screens/kit/blocks/brand.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOURCE SIDE...\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QImage image = QImageReader(source).read();
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int side = QString::fromLatin1(argv[i]).toInt();
        const QSize size = velari::screens::fittedLogoSize(image.size(), QSizeF(side, side), 1.0);
        if (size.isEmpty()) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        const QString out = velari::screens::presizedLogoPath(source, QSize(side, side));
        if (!velari::screens::writePresizedLogo(velari::screens::scaledLogo(image, size), out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
