#include "reports/pdf/elements.h"

#include "reports/pdf/text_shaping.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velari::reports::pdf {

Text::Text(QString text, PdfTextStyle style, Qt::Alignment alignment, int maxLines)
    : m_text(std::move(text))
    , m_style(style)
    , m_alignment(alignment)
    , m_maxLines(maxLines)
{
}

Text::~Text() = default;

const NaturalText& Text::natural() const
{
    if (!m_natural) m_natural = naturalText(m_text, m_style);
    return *m_natural;
}

double Text::naturalWidth() const
{
    if (m_text.isEmpty()) return 0;
    return std::ceil(natural().widest) + 1;
}

double Text::minWidth() const
{
    if (m_text.isEmpty()) return 1;
    return std::ceil(natural().widestWord) + 1;
}

std::shared_ptr<const WrappedText> Text::linesFor(double width) const
{
    if (m_lines && m_linesWidth == width) return m_lines;
    // A left-aligned text of one line that fits is drawn from its unwrapped
    // layout instead of being shaped again for the width (a centred one
    // would need Qt's own rounding of its indent).
    const NaturalText& unwrapped = natural();
    if ((m_alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft) == 0 && unwrapped.oneLine
        && unwrapped.oneLineWidth <= std::max(1.0, width))
        m_lines = unwrapped.oneLine;
    else
        m_lines = wrappedText(m_text, m_style, width, m_alignment, m_maxLines);
    m_linesWidth = width;
    return m_lines;
}

double Text::heightFor(double width) const
{
    if (m_text.isEmpty()) return 0;
    return linesFor(width)->height;
}

void Text::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_text.isEmpty()) return;
    const auto lines = linesFor(rect.width());
    painter.save();
    painter.setPen(m_style.color);
    for (const MeasuredLine& line : lines->lines)
        drawMeasuredLine(painter, line, m_style, rect.topLeft());
    painter.restore();
}

void Text::dump(TextDump& dump, double width) const
{
    if (m_text.isEmpty()) return;
    const int block = dump.newBlock();
    for (const MeasuredLine& line : linesFor(width)->lines)
        dump.addText(line.text, m_style.color, block);
}

std::vector<Fragment> Text::fragments(double width, const FlowContext&) const
{
    if (m_text.isEmpty()) return {};
    // The fragments hold the lines themselves: the element's own last width
    // may change before they are painted.
    const std::shared_ptr<const WrappedText> lines = linesFor(width);
    std::vector<Fragment> out;
    // One block number for all lines, given when the first line is dumped.
    auto block = std::make_shared<int>(0);
    for (std::size_t i = 0; i < lines->lines.size(); ++i) {
        Fragment f;
        f.height = lines->lines[i].height;
        f.paint = [this, lines, i](QPainter& painter, const QRectF& rect) {
            const MeasuredLine& line = lines->lines[i];
            painter.save();
            painter.setPen(m_style.color);
            drawMeasuredLine(painter, line, m_style, QPointF(rect.x(), rect.y() - line.top));
            painter.restore();
        };
        f.dump = [this, lines, i, block](TextDump& dump) {
            if (*block == 0) *block = dump.newBlock();
            dump.addText(lines->lines[i].text, m_style.color, *block);
        };
        out.push_back(std::move(f));
    }
    return out;
}

ElementPtr text(
    const QString& value, const PdfTextStyle& style, Qt::Alignment alignment, int maxLines)
{
    return std::make_shared<Text>(value, style, alignment, maxLines);
}

} // namespace velari::reports::pdf
