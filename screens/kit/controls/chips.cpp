/*
 * Paints a small rounded chip whose kind, fixed at construction, decides whether it can be checked
 * or focused and which measures and colours it uses. sizeHint and paintEvent each spell out the
 * same padding and icon width, so a change to one must be made in the other. fillColor settles the
 * background, and a label's text shade is derived from that.
 */
#include "screens/kit/controls/chips.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/shaped_text.h"

#include <QPainter>

namespace velari::screens {

Chip::Chip(const QString& text, ChipKind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(kind == ChipKind::choice);
    // Has Qt repaint when the pointer enters or leaves, which the hover wash in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    if (kind == ChipKind::label) {
        setFocusPolicy(Qt::NoFocus);
        // Clicks pass through to the widget beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus); // Tab reaches it; a click leaves the focus where it was
        clickOnEnter(this);
    }
    setFont(app::fontOf(
        app::bodyTextStyle(std::nullopt, kind == ChipKind::label ? 12 : 13, QFont::Medium),
        font()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Defined here because unique_ptr needs the complete KeptShapedText, which the header only
// declares.
Chip::~Chip() = default;

void Chip::setLeadingIcon(std::optional<Icon> icon)
{
    m_icon = icon;
    // The icon changes the width in sizeHint, so the layout has to ask again; a new colour needs
    // only a repaint.
    updateGeometry();
    update();
}

void Chip::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QColor Chip::fillColor() const
{
    if (m_kind == ChipKind::label) {
        QColor tint = m_color.value_or(QColor::fromRgb(app::BrandColor::Maroon));
        // Replaces whatever alpha the given colour had.
        tint.setAlphaF(0.12f);
        return tint;
    }
    // A colour that was set is used as it is; only the default is thinned to 35 %.
    if (isChecked()) return m_color.value_or(app::withOpacity(app::BrandColor::LightSaffron, 0.35));
    return Qt::white;
}

QSize Chip::sizeHint() const
{
    const QFontMetrics metrics(font());
    const bool small = m_kind == ChipKind::label;
    const int iconWidth = m_icon ? 18 + 6 : 0;
    // A choice chip with 40 pixels of text and an icon is 40 + 24 + 28 = 92 wide and 32 high.
    return QSize(
        metrics.horizontalAdvance(text()) + iconWidth + (small ? 20 : 28), small ? 24 : 32);
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool small = m_kind == ChipKind::label;
    const double radius = small ? 10 : 8;
    // The half-pixel inset keeps the one-pixel border sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = small ? Qt::transparent : appColorsOf(this).border;
    if (isChecked()) border = app::withOpacity(app::BrandColor::Saffron, 0.45);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, radius, radius);
    if (underMouse() && m_kind != ChipKind::label) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(app::withOpacity(app::BrandColor::Ink, 0.05));
        painter.drawRoundedRect(box, radius, radius);
    }
    if (m_kind != ChipKind::label) paintFocusRingIfFocused(painter, *this, QRectF(rect()), radius);
    // A label chip's 12-pixel text: the small-text shade of its colour on its own tint.
    QColor textColor = small
        ? smallTextShade(
            m_color.value_or(QColor::fromRgb(app::BrandColor::Maroon)), flattenedOver(fillColor()))
        : QColor::fromRgb(app::BrandColor::Ink);
    // Set before the icon is painted, so a disabled chip fades its icon along with its text.
    if (!isEnabled()) textColor = app::withOpacity(app::BrandColor::Ink, 0.38);
    double x = small ? 10 : 14;
    if (m_icon) {
        paintIcon(painter, QRectF(x, (height() - 18) / 2.0, 18, 18), *m_icon, textColor);
        x += 24;
    }
    painter.setPen(textColor);
    painter.setFont(font());
    // Made at the first paint and kept for later ones.
    if (!m_shapedText) m_shapedText = std::make_unique<KeptShapedText>();
    m_shapedText->draw(
        painter, QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace velari::screens

#include "moc_chips.cpp"
