#include "screens/kit/blocks/box_shadow.h"

#include "app/theme/app_colors.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velari::screens {

namespace {

    // One pass of a box blur of the given radius over the alpha channel, along x.
    void boxBlurRows(std::vector<float>& alpha, int width, int height, int radius)
    {
        std::vector<float> row(static_cast<std::size_t>(width));
        const float norm = 1.0f / static_cast<float>(2 * radius + 1);
        for (int y = 0; y < height; ++y) {
            float* line = alpha.data() + static_cast<std::size_t>(y) * width;
            float sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += line[std::clamp(x, 0, width - 1)];
            for (int x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x)] = sum * norm;
                sum += line[std::clamp(x + radius + 1, 0, width - 1)];
                sum -= line[std::clamp(x - radius, 0, width - 1)];
            }
            std::copy(row.begin(), row.end(), line);
        }
    }

    void transpose(std::vector<float>& alpha, int& width, int& height)
    {
        std::vector<float> out(alpha.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out[static_cast<std::size_t>(x) * height + y]
                    = alpha[static_cast<std::size_t>(y) * width + x];
        alpha.swap(out);
        std::swap(width, height);
    }

    // The blur radius of a shadow is about twice its Gaussian sigma; three box
    // passes of radius sigma approximate that Gaussian closely.
    QPixmap makeShadowTile(int radius, int margin, double blur, const QColor& color)
    {
        const int size = 2 * (margin + radius) + 1;
        QImage mask(size, size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(
                QRectF(margin, margin, 2 * radius + 1, 2 * radius + 1), radius, radius);
        }
        int w = size;
        int h = size;
        std::vector<float> alpha(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[static_cast<std::size_t>(y * w + x)]
                    = static_cast<float>(qAlpha(mask.pixel(x, y)));
        const int boxRadius = std::max(1, static_cast<int>(std::lround(blur / 2.0 * 0.9)));
        for (int pass = 0; pass < 3; ++pass)
            boxBlurRows(alpha, w, h, boxRadius);
        transpose(alpha, w, h);
        for (int pass = 0; pass < 3; ++pass)
            boxBlurRows(alpha, w, h, boxRadius);
        transpose(alpha, w, h);

        QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double a
                    = alpha[static_cast<std::size_t>(y * w + x)] / 255.0 * color.alphaF();
                const int ai = static_cast<int>(std::lround(a * 255.0));
                tile.setPixel(x, y,
                    qRgba(static_cast<int>(color.red() * a), static_cast<int>(color.green() * a),
                        static_cast<int>(color.blue() * a), ai));
            }
        return QPixmap::fromImage(tile);
    }

} // namespace

std::array<BoxShadow, 2> cardShadows()
{
    return { BoxShadow { app::withOpacity(app::BrandColor::Saffron, 0.08), 8, 24 },
        BoxShadow { QColor(0, 0, 0, 10), 2, 6 } };
}

BoxShadow cardHoverShadow()
{
    return BoxShadow { app::withOpacity(app::BrandColor::Saffron, 0.08), 6, 16 };
}

void paintBoxShadow(QPainter& painter, const QRectF& box, double radius, const BoxShadow& shadow,
    double opacity, bool boxPaintedOpaque)
{
    if (opacity <= 0.0 || shadow.color.alpha() == 0) return;
    const int r = static_cast<int>(std::ceil(radius));
    const int margin = static_cast<int>(std::ceil(shadow.blur));
    static QCache<QString, QPixmap> tiles(64);
    const QString key = QStringLiteral("%1/%2/%3").arg(r).arg(shadow.blur).arg(shadow.color.rgba());
    QPixmap* tile = tiles.object(key);
    if (tile == nullptr) {
        tile = new QPixmap(makeShadowTile(r, margin, shadow.blur, shadow.color));
        tiles.insert(key, tile);
    }
    const QRect target = box.translated(0, shadow.offsetY)
                             .adjusted(-margin, -margin, margin, margin)
                             .toAlignedRect();
    const int edge = margin + r;
    if (target.width() < 2 * edge + 1 || target.height() < 2 * edge + 1) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        painter.drawPixmap(target, *tile);
        painter.restore();
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    const QMargins slices(edge, edge, edge, edge);
    // The centre lies a radius inside the box, less the offset and the
    // rounding out: under an opaque box it is painted over in full, and
    // blending it would cost more than all the rest. Then the bands around
    // it are drawn alone, each slice as the whole would draw it.
    if (boxPaintedOpaque && std::abs(shadow.offsetY) + 1.0 <= r) {
        const int size = tile->width();
        const int middle = target.height() - 2 * edge;
        const QMargins sides(edge, 0, edge, 0);
        qDrawBorderPixmap(&painter, QRect(target.left(), target.top(), target.width(), edge), sides,
            *tile, QRect(0, 0, size, edge), sides);
        qDrawBorderPixmap(&painter,
            QRect(target.left(), target.bottom() - edge + 1, target.width(), edge), sides, *tile,
            QRect(0, size - edge, size, edge), sides);
        qDrawBorderPixmap(&painter, QRect(target.left(), target.top() + edge, edge, middle),
            QMargins(), *tile, QRect(0, edge, edge, size - 2 * edge), QMargins());
        qDrawBorderPixmap(&painter,
            QRect(target.right() - edge + 1, target.top() + edge, edge, middle), QMargins(), *tile,
            QRect(size - edge, edge, edge, size - 2 * edge), QMargins());
    } else {
        qDrawBorderPixmap(&painter, target, slices, *tile);
    }
    painter.restore();
}

} // namespace velari::screens
