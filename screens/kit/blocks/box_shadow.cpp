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
#include <optional>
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

namespace {

    // The corners and the edges of a nine-sliced tile, its centre left out.
    void drawBands(
        QPainter& painter, const QRect& target, const QPixmap& tile, const QMargins& edges)
    {
        const int width = tile.width();
        const int height = tile.height();
        const int middle = target.height() - edges.top() - edges.bottom();
        const int tileMiddle = height - edges.top() - edges.bottom();
        const QMargins sides(edges.left(), 0, edges.right(), 0);
        qDrawBorderPixmap(&painter, QRect(target.left(), target.top(), target.width(), edges.top()),
            sides, tile, QRect(0, 0, width, edges.top()), sides);
        qDrawBorderPixmap(&painter,
            QRect(target.left(), target.bottom() - edges.bottom() + 1, target.width(),
                edges.bottom()),
            sides, tile, QRect(0, height - edges.bottom(), width, edges.bottom()), sides);
        qDrawBorderPixmap(&painter,
            QRect(target.left(), target.top() + edges.top(), edges.left(), middle), QMargins(),
            tile, QRect(0, edges.top(), edges.left(), tileMiddle), QMargins());
        qDrawBorderPixmap(&painter,
            QRect(target.right() - edges.right() + 1, target.top() + edges.top(), edges.right(),
                middle),
            QMargins(), tile, QRect(width - edges.right(), edges.top(), edges.right(), tileMiddle),
            QMargins());
    }

    // Where an opaque rounded box surely hides what lies under it, in whole
    // pixels: two pixels in from its straight edges (its line and the
    // antialiased fill), the corners left out. Across: the band between the
    // corners' columns; down: between the corners' rows.
    struct Hidden {
        QRect across;
        QRect down;
    };

    Hidden hiddenBy(const QRectF& box, double radius)
    {
        const int left = static_cast<int>(std::ceil(box.left()));
        const int top = static_cast<int>(std::ceil(box.top()));
        const int right = static_cast<int>(std::floor(box.right())) - 1;
        const int bottom = static_cast<int>(std::floor(box.bottom())) - 1;
        const int r = static_cast<int>(std::ceil(radius));
        return { QRect(QPoint(left + r, top + 2), QPoint(right - r, bottom - 2)),
            QRect(QPoint(left + 2, top + r), QPoint(right - 2, bottom - r)) };
    }

    // One band of a nine-sliced tile, stretched along its length from one
    // row or column, drawn in up to three parts: where the box hides its
    // inner part (from the outer edge, keep of its depth), and whole
    // elsewhere. from..to is the part of the length the box hides.
    struct Band {
        QRect target; // the whole band
        QRect source; // its slice of the tile, one pixel along the length
        bool across; // stretched across (above or below the box), or down
        bool outerFirst; // its outer edge is its top or left
    };

    void drawBand(
        QPainter& painter, const QPixmap& tile, const Band& band, int from, int to, int keep)
    {
        const QRect& t = band.target;
        const int start = band.across ? t.left() : t.top();
        const int end = band.across ? t.right() : t.bottom();
        const int depth = band.across ? t.height() : t.width();
        from = std::max(from, start);
        to = std::min(to, end);
        keep = std::clamp(keep, 0, depth);
        const auto part = [&](int a, int b, int kept) {
            if (b < a || kept <= 0) return;
            const int skip = band.outerFirst ? 0 : depth - kept;
            if (band.across)
                painter.drawPixmap(QRect(a, t.top() + skip, b - a + 1, kept), tile,
                    QRect(band.source.left(), band.source.top() + skip, 1, kept));
            else
                painter.drawPixmap(QRect(t.left() + skip, a, kept, b - a + 1), tile,
                    QRect(band.source.left() + skip, band.source.top(), kept, 1));
        };
        if (to < from) {
            part(start, end, depth);
            return;
        }
        part(start, from - 1, depth);
        part(from, to, keep);
        part(to + 1, end, depth);
    }

    // Draws a shadow tile nine-sliced over target: its corners as they are,
    // its edges and centre stretched from its middle row and column. The
    // centre is left out when an opaque box painted over it hides it:
    // blending it would cost more than all the rest. Then the corners are
    // drawn whole and each edge's band only where the box leaves it seen:
    // a band stretched from one row or column reads the same in any part.
    void drawSliced(QPainter& painter, const QRect& target, const QPixmap& tile,
        const QMargins& edges, const std::optional<Hidden>& hidden)
    {
        if (!hidden) {
            qDrawBorderPixmap(&painter, target, edges, tile);
            return;
        }
        const int width = tile.width();
        const int height = tile.height();
        const int middleWidth = target.width() - edges.left() - edges.right();
        const int middleHeight = target.height() - edges.top() - edges.bottom();
        if (middleWidth < 0 || middleHeight < 0 || width - edges.left() - edges.right() != 1
            || height - edges.top() - edges.bottom() != 1) {
            drawBands(painter, target, tile, edges);
            return;
        }
        const int middleLeft = target.left() + edges.left();
        const int middleTop = target.top() + edges.top();
        const int rightEdge = target.right() - edges.right() + 1;
        const int bottomEdge = target.bottom() - edges.bottom() + 1;
        painter.drawPixmap(QRect(target.left(), target.top(), edges.left(), edges.top()), tile,
            QRect(0, 0, edges.left(), edges.top()));
        painter.drawPixmap(QRect(rightEdge, target.top(), edges.right(), edges.top()), tile,
            QRect(width - edges.right(), 0, edges.right(), edges.top()));
        painter.drawPixmap(QRect(target.left(), bottomEdge, edges.left(), edges.bottom()), tile,
            QRect(0, height - edges.bottom(), edges.left(), edges.bottom()));
        painter.drawPixmap(QRect(rightEdge, bottomEdge, edges.right(), edges.bottom()), tile,
            QRect(width - edges.right(), height - edges.bottom(), edges.right(), edges.bottom()));
        const QRect& across = hidden->across;
        const QRect& down = hidden->down;
        if (middleWidth > 0) {
            drawBand(painter, tile,
                { QRect(middleLeft, target.top(), middleWidth, edges.top()),
                    QRect(edges.left(), 0, 1, edges.top()), true, true },
                across.left(), across.right(), across.top() - target.top());
            drawBand(painter, tile,
                { QRect(middleLeft, bottomEdge, middleWidth, edges.bottom()),
                    QRect(edges.left(), height - edges.bottom(), 1, edges.bottom()), true, false },
                across.left(), across.right(), target.bottom() - across.bottom());
        }
        if (middleHeight > 0) {
            drawBand(painter, tile,
                { QRect(target.left(), middleTop, edges.left(), middleHeight),
                    QRect(0, edges.top(), edges.left(), 1), false, true },
                down.top(), down.bottom(), down.left() - target.left());
            drawBand(painter, tile,
                { QRect(rightEdge, middleTop, edges.right(), middleHeight),
                    QRect(width - edges.right(), edges.top(), edges.right(), 1), false, false },
                down.top(), down.bottom(), target.right() - down.right());
        }
    }

    QString shadowKey(const BoxShadow& shadow)
    {
        return QStringLiteral("%1/%2/%3")
            .arg(shadow.offsetY)
            .arg(shadow.blur)
            .arg(shadow.color.rgba());
    }

    bool isWhole(double value)
    {
        return value == std::floor(value);
    }

} // namespace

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
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    if (target.width() < 2 * edge + 1 || target.height() < 2 * edge + 1) {
        painter.drawPixmap(target, *tile);
    } else {
        // The centre lies a radius inside the box, less the offset and the
        // rounding out.
        const bool skipCentre = boxPaintedOpaque && std::abs(shadow.offsetY) + 1.0 <= r;
        drawSliced(painter, target, *tile, QMargins(edge, edge, edge, edge),
            skipCentre ? std::optional(hiddenBy(box, radius)) : std::nullopt);
    }
    painter.restore();
}

void paintBoxShadows(QPainter& painter, const QRectF& box, double radius,
    std::span<const BoxShadow> shadows, bool boxPaintedOpaque)
{
    const int r = static_cast<int>(std::ceil(radius));
    // Where the shadows reach, about the box: above its top, below its
    // bottom, and to each side.
    int above = 0;
    int below = 0;
    int side = 0;
    int lowest = 0; // offsets
    int highest = 0;
    bool whole = isWhole(box.left()) && isWhole(box.top()) && isWhole(box.width())
        && isWhole(box.height()) && !shadows.empty();
    for (std::size_t i = 0; i < shadows.size(); ++i) {
        const BoxShadow& shadow = shadows[i];
        const int margin = static_cast<int>(std::ceil(shadow.blur));
        const int offset = static_cast<int>(shadow.offsetY);
        whole = whole && isWhole(shadow.offsetY);
        above = i == 0 ? margin - offset : std::max(above, margin - offset);
        below = i == 0 ? margin + offset : std::max(below, margin + offset);
        side = std::max(side, margin);
        lowest = i == 0 ? offset : std::min(lowest, offset);
        highest = i == 0 ? offset : std::max(highest, offset);
    }
    // The smallest box whose shadows have one middle row and column: the
    // shadows of any larger box are those rows and columns stretched.
    const int tileBoxWidth = 2 * r + 1;
    const int tileBoxHeight = 2 * r + 1 + highest - lowest;
    if (!whole || shadows.size() < 2 || box.width() < tileBoxWidth
        || box.height() < tileBoxHeight) {
        for (const BoxShadow& shadow : shadows)
            paintBoxShadow(painter, box, radius, shadow, 1.0, boxPaintedOpaque);
        return;
    }
    // The shadows blended once into one tile, drawn as one shadow.
    static QCache<QString, QPixmap> tiles(16);
    QString key = QString::number(r);
    for (const BoxShadow& shadow : shadows)
        key += QLatin1Char('|') + shadowKey(shadow);
    QPixmap* tile = tiles.object(key);
    if (tile == nullptr) {
        QImage image(tileBoxWidth + 2 * side, tileBoxHeight + above + below,
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            const QRectF tileBox(side, above, tileBoxWidth, tileBoxHeight);
            for (const BoxShadow& shadow : shadows)
                paintBoxShadow(p, tileBox, radius, shadow);
        }
        tile = new QPixmap(QPixmap::fromImage(image));
        tiles.insert(key, tile);
    }
    const QRect target = box.toRect().adjusted(-side, -above, side, below);
    const QMargins edges(side + r, above + highest + r, side + r, below - lowest + r);
    const bool skipCentre
        = boxPaintedOpaque && std::max(std::abs(lowest), std::abs(highest)) + 1 <= r;
    drawSliced(painter, target, *tile, edges,
        skipCentre ? std::optional(hiddenBy(box, radius)) : std::nullopt);
}

void paintRoundedBox(
    QPainter& painter, const QRectF& box, double radius, const QColor& border, const QColor& fill)
{
    const auto paintWhole = [&] {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(border, 1.0));
        painter.setBrush(fill);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.restore();
    };
    // The corners reach a radius and the line's pixel in; the tile holds
    // them and a straight middle row and column.
    const int corner = static_cast<int>(std::ceil(radius)) + 1;
    const int tileSide = 2 * corner + 1;
    const QTransform& device = painter.deviceTransform();
    const bool plain = device.type() <= QTransform::TxTranslate && isWhole(device.dx())
        && isWhole(device.dy()) && painter.opacity() >= 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && border.alpha() == 255;
    if (!plain || !isWhole(box.left()) || !isWhole(box.top()) || !isWhole(box.width())
        || !isWhole(box.height()) || box.width() < tileSide || box.height() < tileSide) {
        paintWhole();
        return;
    }
    static QCache<QString, QPixmap> tiles(16);
    const QString key = QStringLiteral("%1/%2/%3").arg(radius).arg(border.rgba()).arg(fill.rgba());
    QPixmap* tile = tiles.object(key);
    if (tile == nullptr) {
        QImage image(tileSide, tileSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(border, 1.0));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, tileSide - 1, tileSide - 1), radius, radius);
        }
        tile = new QPixmap(QPixmap::fromImage(image));
        tiles.insert(key, tile);
    }
    const QRect target = box.toRect();
    drawBands(painter, target, *tile, QMargins(corner, corner, corner, corner));
    painter.fillRect(target.adjusted(corner, corner, -corner, -corner), fill);
}

} // namespace velari::screens
