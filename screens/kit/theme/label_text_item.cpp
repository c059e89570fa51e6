/*
 * Measures and draws one text by a label's rules, without a widget. setText drops what was
 * measured, and the const methods fill the shaped text, the hint and the minimum again when first
 * asked. Measuring and drawing both choose through shapedText between the kept ShapedText and Qt's
 * plain text calls, so the size a layout is given and the text painted there come from the same
 * path.
 */
#include "screens/kit/theme/label_text_item.h"

#include "screens/kit/theme/shaped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velari::screens {
namespace {

    // A label's default alignment, as drawText takes it with its tabs expanded.
    constexpr int LabelTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;

} // namespace

LabelTextItem::LabelTextItem(const QWidget& owner, bool wrap)
    : m_owner(owner)
    , m_wrap(wrap)
{
}

LabelTextItem::~LabelTextItem() = default;

void LabelTextItem::setText(const QString& text, const QFont& font)
{
    if (text == m_text && font == m_font) return;
    m_text = text;
    m_font = font;
    // All three depend on the text and the font, so they go together. The layout is not told here
    // that the sizes changed.
    m_shaped.reset();
    m_hint.reset();
    m_minimum.reset();
}

int LabelTextItem::flags() const
{
    return LabelTextFlags | (m_wrap ? Qt::TextWordWrap : 0);
}

void LabelTextItem::draw(QPainter& painter, QRgb colour) const
{
    if (m_text.isEmpty()) return;
    // A label paints inside its own frame.
    painter.save();
    painter.setClipRect(m_rect, Qt::IntersectClip);
    painter.setFont(m_font);
    painter.setPen(QPen(QBrush(QColor::fromRgba(colour)), 1));
    if (ShapedText* shaped = shapedText())
        shaped->draw(painter, m_rect, flags());
    else
        painter.drawText(m_rect, flags(), m_text);
    painter.restore();
}

QSize LabelTextItem::sizeHint() const
{
    if (!m_hint) m_hint = sizeForWidth(-1).expandedTo(minimumHint());
    return *m_hint;
}

QSize LabelTextItem::maximumSize() const
{
    return { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
}

int LabelTextItem::heightForWidth(int width) const
{
    return sizeForWidth(width).height();
}

ShapedText* LabelTextItem::shapedText() const
{
    if (!ShapedText::canShape(m_text, m_font)) return nullptr;
    // The shaped text keeps a pointer to the owner, which must outlive this item.
    if (!m_shaped) m_shaped = std::make_unique<ShapedText>(m_text, m_font, &m_owner);
    return m_shaped.get();
}

QRect LabelTextItem::bounds(const QRect& rect, int flags) const
{
    if (ShapedText* shaped = shapedText()) return shaped->boundingRect(rect, flags);
    return QFontMetrics(m_font).boundingRect(rect, flags, m_text);
}

QSize LabelTextItem::minimumHint() const
{
    // A label's minimum: its longest word, at the height of one line.
    if (!m_minimum) {
        const int oneLine = sizeForWidth(QWIDGETSIZE_MAX).height();
        // At width 0 a wrapping text breaks wherever it may, which leaves the longest word as the
        // width.
        const int widest = sizeForWidth(0).width();
        m_minimum = QSize(widest, std::min(oneLine, sizeForWidth(-1).height()));
    }
    return *m_minimum;
}

QSize LabelTextItem::sizeForWidth(int width) const
{
    // As a label of no margins measures it.
    const int flags = this->flags() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return labelTextSize(width, m_wrap, QWIDGETSIZE_MAX, 0, QFontMetrics(m_font),
        [&](const QRect& rect) { return bounds(rect, flags); });
}

QSize labelTextSize(int width, bool wrap, int widest, int inset, const QFontMetrics& metrics,
    const std::function<QRect(const QRect&)>& measure)
{
    const bool chooses = width < 0 && wrap;
    if (chooses)
        width = std::min(metrics.averageCharWidth() * 80, widest);
    else if (width < 0)
        width = 2000;
    width -= inset;
    QRect found = measure(QRect(0, 0, width, 2000));
    // With characters averaging 7 pixels and lines of 18, the first width is 560. A text 300 wide
    // on one line passes (18 < 72, 300 > 280) and is measured again at 280.
    if (chooses && found.height() < 4 * metrics.lineSpacing() && found.width() > width / 2)
        found = measure(QRect(0, 0, width / 2, 2000));
    // Now on two lines, that text fails 36 < 36 and stays. One 250 wide skips the first step and
    // is narrowed here, to 140.
    if (chooses && found.height() < 2 * metrics.lineSpacing() && found.width() > width / 4)
        found = measure(QRect(0, 0, width / 4, 2000));
    return found.size();
}

} // namespace velari::screens
