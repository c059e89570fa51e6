#include "screens/kit/theme/icons.h"

#include "app/theme/app_colors.h"

#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace velari::screens {

namespace {

    class GlyphIconEngine final : public QIconEngine {
    public:
        GlyphIconEngine(Icon icon, QColor color)
            : m_icon(icon)
            , m_color(color)
        {
        }

        void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
        {
            const QColor color
                = mode == QIcon::Disabled ? app::withOpacity(app::BrandColor::Ink, 0.38) : m_color;
            paintIcon(*painter, rect, m_icon, color);
        }

        QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            return scaledPixmap(size, mode, state, 1.0);
        }

        QPixmap scaledPixmap(
            const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            QPixmap pixmap(size * scale);
            pixmap.setDevicePixelRatio(scale);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
            return pixmap;
        }

        QIconEngine* clone() const override { return new GlyphIconEngine(m_icon, m_color); }

    private:
        Icon m_icon;
        QColor m_color;
    };

} // namespace

Icon iconForCode(std::uint32_t code)
{
    const auto found = std::find_if(IconCodeTable.begin(), IconCodeTable.end(),
        [code](const IconCodeGlyph& entry) { return entry.code == code; });
    return found == IconCodeTable.end() ? Icon {} : Icon { found->glyph };
}

QFont iconFont(int pixelSize)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void paintIcon(QPainter& painter, const QRectF& rect, Icon icon, const QColor& color)
{
    if (icon.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(static_cast<int>(std::floor(std::min(rect.width(), rect.height())))));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(icon.glyph)));
    painter.restore();
}

QIcon toQIcon(Icon icon, const QColor& color)
{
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
