#include "screens/kit/theme/text_label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace velari::screens {

namespace {

    // QLabel lays its text out in a box this wide when not wrapping.
    constexpr int UnwrappedWidth = 2000;

    QSize unwrappedTextSize(const QFont& font, const QString& text)
    {
        return QFontMetrics(font)
            .boundingRect(
                0, 0, UnwrappedWidth, 2000, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text)
            .size();
    }

} // namespace

TextLabel::TextLabel(QWidget* parent)
    : QLabel(parent)
{
}

TextLabel::TextLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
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
    m_lineSize.reset();
    m_lineTextWidth.reset();
    m_lineHeight.reset();
    m_count = 0;
    m_next = 0;
}

bool TextLabel::isPlainText() const
{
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

QSize TextLabel::lineSize() const
{
    if (!m_lineSize) {
        const int extra = 2 * m_looks.margin;
        const QSize text = unwrappedTextSize(font(), m_looks.text);
        const QSize margins(m_looks.contents.left() + m_looks.contents.right(),
            m_looks.contents.top() + m_looks.contents.bottom());
        m_lineSize = (text + QSize(extra, extra) + margins).expandedTo(m_looks.minimumSize);
    }
    return *m_lineSize;
}

QSize TextLabel::sizeHint() const
{
    ensurePolished();
    revalidate();
    // Unwrapped, the text takes its one line whatever the width offered.
    if (!m_looks.wordWrap && isPlainText() && !hasTextControl()) return lineSize();
    return QLabel::sizeHint();
}

QSize TextLabel::minimumSizeHint() const
{
    ensurePolished();
    revalidate();
    if (!m_looks.wordWrap && isPlainText() && !hasTextControl()) return lineSize();
    return QLabel::minimumSizeHint();
}

int TextLabel::heightForWidth(int width) const
{
    revalidate();
    for (int i = 0; i < m_count; ++i) {
        const auto& [keptWidth, height] = m_heights[static_cast<std::size_t>(i)];
        if (keptWidth == width) return height;
    }
    int height = 0;
    if (m_looks.wordWrap && isPlainText()) {
        // A width that holds the whole text unbroken gives it its one line,
        // as the widest width does; the slack covers a last glyph reaching
        // past its advance, which the line breaking counts.
        constexpr int Slack = 4;
        if (!m_lineTextWidth) m_lineTextWidth = unwrappedTextSize(font(), m_looks.text).width();
        const int inner = std::max(width, m_looks.minimumSize.width()) - 2 * m_looks.margin
            - m_looks.contents.left() - m_looks.contents.right();
        if (inner >= *m_lineTextWidth + Slack) {
            if (!m_lineHeight) m_lineHeight = QLabel::heightForWidth(QWIDGETSIZE_MAX);
            height = *m_lineHeight;
        } else {
            height = QLabel::heightForWidth(width);
        }
    } else {
        height = QLabel::heightForWidth(width);
    }
    m_heights[static_cast<std::size_t>(m_next)] = { width, height };
    m_next = (m_next + 1) % Kept;
    m_count = std::min(m_count + 1, Kept);
    return height;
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
