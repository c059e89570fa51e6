/*
 * Stands in for QLabel's layout and painting where the text is plain, and hands the rest to
 * QLabel. A size query or paint first calls revalidate(), which compares a snapshot of the label's
 * properties with the last one and drops the kept measures on a difference. laysOutItself() then
 * picks the path: the shared ShapedText, or the base class. Later steps read the snapshot m_looks
 * instead of the live properties, so revalidate() has to come first.
 */
#include "screens/kit/theme/text_label.h"

#include "screens/kit/theme/label_text_item.h"
#include "screens/kit/theme/shaped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace velari::screens {

TextLabel::TextLabel(QWidget* parent)
    : QLabel(parent)
{
}

TextLabel::TextLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

// Defined here because the header only forward-declares ShapedText, and unique_ptr needs the
// complete type to delete it.
TextLabel::~TextLabel() = default;

void TextLabel::setSelectableByMouse()
{
    if (m_selectableOnDemand || hasTextControl()) return;
    m_selectableOnDemand = true;
    setCursor(Qt::IBeamCursor);
}

void TextLabel::mousePressEvent(QMouseEvent* event)
{
    if (m_selectableOnDemand && !(textInteractionFlags() & Qt::TextSelectableByMouse)) {
        // QLabel's document takes over from this press on; the measures
        // stay the plain text's.
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByMouse);
        // Written into the snapshot by hand so that the next revalidate() sees no difference and
        // keeps the shaped text and sizes.
        m_looks.interaction = textInteractionFlags();
    }
    QLabel::mousePressEvent(event);
}

TextLabel::Looks TextLabel::looks() const
{
    return { text(), wordWrap(), alignment(), margin(), indent(), frameWidth(), minimumSize(),
        maximumWidth(), contentsMargins(), textFormat(), textInteractionFlags(),
        !pixmap().isNull() };
}

void TextLabel::revalidate() const
{
    Looks now = looks();
    if (now == m_looks) return;
    m_looks = std::move(now);
    forgetMeasures();
}

void TextLabel::forgetMeasures() const
{
    m_shaped.reset();
    m_sizeHint.reset();
    m_minimumSizeHint.reset();
    // The stored heights stay in the array; a count of zero puts them out of reach.
    m_count = 0;
    m_next = 0;
}

bool TextLabel::isPlainText() const
{
    // The format must be Qt::PlainText itself: a label left at AutoText goes to QLabel even when
    // its text has no markup.
    return m_looks.format == Qt::PlainText && !m_looks.text.isEmpty() && !m_looks.pixmap
        && m_looks.frameWidth == 0 && m_looks.indent <= 0 && buddy() == nullptr
        && movie() == nullptr;
}

bool TextLabel::hasTextControl() const
{
    // Selectable text is laid out by a text document of QLabel's own.
    constexpr Qt::TextInteractionFlags ControlFlags
        = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return static_cast<bool>(m_looks.interaction & ControlFlags);
}

bool TextLabel::laysOutItself() const
{
    // An on-demand label passes even after its document exists, which keeps its sizes coming from
    // the shaped text; paintEvent() tests hasTextControl() separately.
    return isPlainText() && (m_selectableOnDemand || !hasTextControl())
        && !(m_looks.alignment & Qt::AlignJustify) && ShapedText::canShape(m_looks.text, font());
}

ShapedText& TextLabel::shaped() const
{
    if (!m_shaped) m_shaped = std::make_unique<ShapedText>(m_looks.text, font(), this);
    return *m_shaped;
}

int TextLabel::textFlags() const
{
    // QLabel keeps tabs expanded and adds the wrapping to its alignment.
    const int flags = static_cast<int>(m_looks.alignment) | Qt::TextExpandTabs
        | (m_looks.wordWrap ? Qt::TextWordWrap : 0);
    return static_cast<int>(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags)));
}

QSize TextLabel::sizeForWidth(int width) const
{
    // A minimum width also replaces -1: with a minimum of 80, sizeForWidth(-1) measures at 80.
    if (m_looks.minimumSize.width() > 0) width = std::max(width, m_looks.minimumSize.width());
    const QSize margins(m_looks.contents.left() + m_looks.contents.right(),
        m_looks.contents.top() + m_looks.contents.bottom());
    const int extra = 2 * m_looks.margin;
    // Centring is left out: it only halves what is left over.
    const int flags = textFlags() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    ShapedText& text = shaped();
    const QSize bounds = labelTextSize(width, m_looks.wordWrap, m_looks.maximumWidth,
        extra + margins.width(), QFontMetrics(font()),
        [&](const QRect& rect) { return text.boundingRect(rect, flags); });
    // For example, text of 50x16 with margin 4 and no contents margins gives 58x24, and a minimum
    // size of 60x20 makes that 60x24.
    return (bounds + QSize(extra, extra) + margins).expandedTo(m_looks.minimumSize);
}

QSize TextLabel::sizeHint() const
{
    // Polishing can change the font and margins, so it precedes the snapshot.
    ensurePolished();
    revalidate();
    // Plain text in QLabel's document is measured by QLabel, once.
    if (!laysOutItself() && !isPlainText()) return QLabel::sizeHint();
    if (!m_sizeHint) m_sizeHint = laysOutItself() ? sizeForWidth(-1) : QLabel::sizeHint();
    return *m_sizeHint;
}

QSize TextLabel::minimumSizeHint() const
{
    ensurePolished();
    revalidate();
    if (!laysOutItself() && !isPlainText()) return QLabel::minimumSizeHint();
    if (!m_minimumSizeHint && !laysOutItself()) m_minimumSizeHint = QLabel::minimumSizeHint();
    if (!m_minimumSizeHint) {
        // A wrapping label's longest word, at the height of one line.
        const int oneLine = sizeForWidth(QWIDGETSIZE_MAX).height();
        // At width 0 the text breaks wherever it can, which leaves the widest unbreakable piece.
        const int widest = sizeForWidth(0).width();
        m_minimumSizeHint = QSize(widest, std::min(oneLine, sizeHint().height()));
    }
    return *m_minimumSizeHint;
}

int TextLabel::heightForWidth(int width) const
{
    revalidate();
    // The kept heights form a ring of eight keyed by width alone: a ninth width overwrites slot 0
    // while m_count stays at 8.
    for (int i = 0; i < m_count; ++i) {
        const auto& [keptWidth, height] = m_heights[static_cast<std::size_t>(i)];
        if (keptWidth == width) return height;
    }
    const int height
        = laysOutItself() ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
    m_heights[static_cast<std::size_t>(m_next)] = { width, height };
    m_next = (m_next + 1) % Kept;
    m_count = std::min(m_count + 1, Kept);
    return height;
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    revalidate();
    // Once a document exists QLabel must paint, since it draws the selection; disabled text is
    // also left to it.
    if (!laysOutItself() || hasTextControl() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int m = m_looks.margin;
    const QRect box = contentsRect().adjusted(m, m, -m, -m);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    shaped().draw(painter, box, textFlags());
}

void TextLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_looks = {};
        forgetMeasures();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace velari::screens

#include "moc_text_label.cpp"
