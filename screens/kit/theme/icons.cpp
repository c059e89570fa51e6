/*
 * Draws single font glyphs as icons, straight into a painter or as a QIcon or a label. An icon
 * number or a named constant gives an Icon, whose glyph paintIcon draws as text; toQIcon wraps it
 * in an engine that calls paintIcon for the sizes and modes Qt asks for. Pixmaps go through
 * QPixmapCache, which the engines share, so two icons of equal glyph, colour, size and scale use
 * one painted picture. A null icon paints nothing.
 */
#include "screens/kit/theme/icons.h"

#include "app/theme/app_colors.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velari::screens {

namespace {

    // A glyph's pixmap is the same at every asking for the same colour and
    // size, and a page asks for dozens: each is painted once and shared (a
    // pixmap is copied on write). A font registered later may change the
    // glyph, so the key holds the fonts' generation.
    QString glyphPixmapKey(Icon icon, QRgb colour, const QSize& size, qreal scale)
    {
        static QPointer<QGuiApplication> watched;
        static int generation = 0;
        // The QPointer clears itself when the application object is destroyed, so a later
        // application differs from it, gets its own connection and starts a new generation. With
        // no application both sides are null and nothing changes.
        if (watched != qGuiApp) {
            watched = qGuiApp;
            ++generation;
            if (qGuiApp != nullptr)
                QObject::connect(
                    qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++generation; });
        }
        return QStringLiteral("velari-glyph:%1:%2:%3:%4x%5@%6")
            .arg(generation)
            .arg(static_cast<int>(icon.glyph))
            .arg(colour, 8, 16)
            .arg(size.width())
            .arg(size.height())
            .arg(scale);
    }

    class GlyphIconEngine final : public QIconEngine {
    public:
        GlyphIconEngine(Icon icon, QColor color)
            : m_icon(icon)
            , m_color(color)
        {
        }

        void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
        {
            paintIcon(*painter, rect, m_icon, colourFor(mode));
        }

        QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            return scaledPixmap(size, mode, state, 1.0);
        }

        QPixmap scaledPixmap(
            const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            // The key takes the colour after the mode is resolved, so modes that draw alike share
            // one pixmap.
            const QString key = glyphPixmapKey(m_icon, colourFor(mode).rgba(), size, scale);
            QPixmap pixmap;
            if (QPixmapCache::find(key, &pixmap)) return pixmap;
            // A size of 24 by 24 at scale 2 gives 48 by 48 pixels; with the ratio set, painting
            // still works in 24 by 24.
            pixmap = QPixmap(size * scale);
            pixmap.setDevicePixelRatio(scale);
            pixmap.fill(Qt::transparent);
            {
                // The inner block ends the painter before the pixmap is cached and returned: a
                // pixmap must not be shared while it is painted on.
                QPainter painter(&pixmap);
                paint(&painter, QRect(QPoint(0, 0), size), mode, state);
            }
            QPixmapCache::insert(key, pixmap);
            return pixmap;
        }

        QIconEngine* clone() const override { return new GlyphIconEngine(m_icon, m_color); }

    private:
        [[nodiscard]] QColor colourFor(QIcon::Mode mode) const
        {
            return mode == QIcon::Disabled ? app::withOpacity(app::BrandColor::Ink, 0.38) : m_color;
        }

        Icon m_icon;
        QColor m_color;
    };

} // namespace

Icon iconForCode(std::uint32_t code)
{
    // Several numbers may lead to one glyph: 0xE318 and 0xF107 both give 0xE88A.
    const auto found = std::find_if(IconCodeTable.begin(), IconCodeTable.end(),
        [code](const IconCodeGlyph& entry) { return entry.code == code; });
    return found == IconCodeTable.end() ? Icon {} : Icon { found->glyph };
}

QFont iconFont(int pixelSize)
{
    QFont font(QStringLiteral("Material Icons"));
    // QFont rejects a pixel size of zero or less, so an empty rectangle asks for 1.
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void paintIcon(QPainter& painter, const QRectF& rect, Icon icon, const QColor& color)
{
    if (icon.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Rounded down, so the font size never passes the smaller side: 24 by 18.7 gives 18.
    painter.setFont(iconFont(static_cast<int>(std::floor(std::min(rect.width(), rect.height())))));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(icon.glyph)));
    painter.restore();
}

QIcon toQIcon(Icon icon, const QColor& color)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(icon, color));
}

QLabel* makeIconLabel(Icon icon, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setPixmap(toQIcon(icon, color).pixmap(QSize(size, size)));
    label->setAccessibleName(QString());
    return label;
}

} // namespace velari::screens
