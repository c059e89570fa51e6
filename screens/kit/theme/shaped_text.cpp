/*
 * Lays out, measures and draws a text from one QTextLayout that is kept open. A request goes
 * through linesFor, which turns a width and an optional stop height into the lines that answer it,
 * then through extentOf, which looks in the kept measures before layLines breaks the text again.
 * linesFor must come first, as its first call reads the font's leading and measures the unbroken
 * text. The layout holds one set of lines at a time, so draw has the right ones laid before
 * painting. KeptShapedText chooses between this and the painter's own drawText.
 */
#include "screens/kit/theme/shaped_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velari::screens {

namespace {

    // drawText's line width for text that does not wrap: wide enough for any.
    constexpr qreal UnwrappedLineWidth = 0x01000000;

    // Whether a line may end anywhere inside text, by the line-breaking rules
    // the layout follows.
    bool hasLineBreak(const QString& text)
    {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        const qsizetype next = breaks.toNextBoundary();
        // The end of the text is a boundary too but does not count: "word" gives 4 of 4, no break,
        // while "two words" gives 4 of 9.
        return next > 0 && next < text.size();
    }

    QString withLineSeparators(QString text)
    {
        // QTextLayout ends a line at a line separator, not at a newline character.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return text;
    }

} // namespace

ShapedText::ShapedText(QString text, QFont font, const QPaintDevice* device)
    : m_text(withLineSeparators(std::move(text)))
    , m_font(std::move(font))
    , m_device(device)
{
}

ShapedText::~ShapedText() = default;

bool ShapedText::canShape(const QString& text, const QFont& font)
{
    if (text.isEmpty() || text.isRightToLeft()) return false;
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    for (const QChar c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c.unicode() == 0x9c) return false;
    return true;
}

qreal ShapedText::lineWidthFor(const QRectF& rect, int flags)
{
    const bool wrap = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
    return wrap ? std::max<qreal>(0, rect.width()) : UnwrappedLineWidth;
}

ShapedText::Extent ShapedText::layLines(const Lines& lines)
{
    if (m_laid == lines) return m_laidExtent;
    if (!m_layout) {
        m_layout = std::make_unique<QTextLayout>(m_text, m_font, m_device);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
        // Ending the layout and beginning it again would drop the glyphs:
        // cleared lines are laid out again on the same glyphs instead.
        m_layout->beginLayout();
    } else {
        m_layout->clearLayout();
    }
    Extent extent;
    extent.height = -m_leading;
    while (true) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lines.lineWidth);
        extent.height += m_leading;
        // Lines start on whole pixels.
        extent.height = std::ceil(extent.height);
        line.setPosition(QPointF(0, extent.height));
        extent.height += line.ascent() + line.descent();
        extent.width = std::max(extent.width, line.naturalTextWidth());
        // The line that reaches the stop height is still laid and counted. Text after it gets no
        // line, so the extent covers only the lines made.
        if (lines.stopHeight && extent.height >= *lines.stopHeight) break;
    }
    m_laid = lines;
    m_laidExtent = extent;
    return extent;
}

ShapedText::Lines ShapedText::linesFor(qreal lineWidth, std::optional<qreal> stopHeight)
{
    const Lines unbroken { UnwrappedLineWidth, std::nullopt };
    if (!m_unbroken) {
        // layLines adds the leading between lines, so it must be known before the call below.
        m_leading = QFontMetricsF(m_device ? QFont(m_font, m_device) : m_font).leading();
        m_unbroken = layLines(unbroken);
        // A line breaks where its text and the ink of its last glyph pass the
        // width: past the text's width, a margin for that ink keeps it whole.
        const qreal ink = std::max<qreal>(4, std::ceil(QFontInfo(m_font).pixelSize() / 4.0));
        // A text 100 wide in a 16 pixel font gets a margin of 4, so widths from 104 on are
        // answered by the unbroken line; at 30 pixels the margin is 8.
        m_unbrokenFrom = m_unbroken->width + ink;
        m_breakable = hasLineBreak(m_text);
    }
    // Stopping at a height the lines stay within changes nothing.
    const auto within = [stopHeight](const Extent& extent) {
        return !stopHeight || extent.height <= *stopHeight;
    };
    // A text with no place to break (a word, a number) stays on its one line
    // at any width.
    if ((lineWidth >= m_unbrokenFrom || !m_breakable) && within(*m_unbroken)) return unbroken;
    // A full measure at this width that stays within the stop height has the same lines: one 31.5
    // high also serves drawing into a height of 40, so measuring first and drawing later shares
    // one entry.
    if (stopHeight)
        for (const std::optional<Measure>& measure : m_measures)
            if (measure && measure->lines == Lines { lineWidth, std::nullopt }
                && within(measure->extent))
                return measure->lines;
    return { lineWidth, stopHeight };
}

ShapedText::Extent ShapedText::extentOf(const Lines& lines)
{
    // The unbroken extent has its own field and takes up none of the kept places.
    if (m_unbroken && lines == Lines { UnwrappedLineWidth, std::nullopt }) return *m_unbroken;
    for (const std::optional<Measure>& measure : m_measures)
        if (measure && measure->lines == lines) return measure->extent;
    const Extent extent = layLines(lines);
    m_measures[m_nextMeasure] = Measure { lines, extent };
    // The places are filled in turn, so once they are full the oldest measure is overwritten.
    m_nextMeasure = (m_nextMeasure + 1) % m_measures.size();
    return extent;
}

qreal ShapedText::naturalWidth()
{
    return extentOf(linesFor(UnwrappedLineWidth, std::nullopt)).width;
}

QRect ShapedText::boundingRect(const QRect& rect, int flags)
{
    const QRectF r(rect);
    const Extent extent = extentOf(linesFor(lineWidthFor(r, flags), std::nullopt));
    qreal xoff = 0;
    qreal yoff = 0;
    // Bottom wins over centring, and with neither flag the text stays at the top. A text taller
    // than the rectangle gets a negative offset and reaches out above it.
    if (flags & Qt::AlignBottom)
        yoff = r.height() - extent.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - extent.height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - extent.width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - extent.width) / 2;
    // Rounds outwards to whole pixels: centred in a rectangle from 0 to 40, a text 14.5 high runs
    // from 12.75 to 27.25 and is given as 12 to 28.
    return QRectF(r.x() + xoff, r.y() + yoff, extent.width, extent.height).toAlignedRect();
}

void ShapedText::draw(QPainter& painter, const QRectF& rect, int flags)
{
    const QRectF r(rect);
    const bool clip = (flags & Qt::TextDontClip) == 0;
    const Lines lines
        = linesFor(lineWidthFor(r, flags), clip ? std::optional<qreal>(r.height()) : std::nullopt);
    const Extent extent = extentOf(lines);
    // extentOf may have answered from a kept measure while the layout still holds another width's
    // lines. Painting needs the lines themselves; if they already stand, this returns at once.
    layLines(lines);
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - extent.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - extent.height) / 2;
    qreal boundsX = 0;
    if (flags & Qt::AlignRight)
        boundsX = r.width() - extent.width;
    else if (flags & Qt::AlignHCenter)
        boundsX = (r.width() - extent.width) / 2;
    const QRectF bounds(r.x() + boundsX, r.y() + yoff, extent.width, extent.height);
    // The painter's state is saved and clipped only when the text passes the rectangle. The clip
    // is intersected, so one set by the caller still holds.
    const bool clipped = clip && !r.contains(bounds);
    if (clipped) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // Each line is aligned by its own advance, while the bounds above use the widest line.
        const qreal advance = line.horizontalAdvance();
        qreal xoff = 0;
        if (flags & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        // Qt adds the position layLines gave the line, so this offset moves the block as a whole.
        line.draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clipped) painter.restore();
}

void KeptShapedText::draw(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    const QFont& font = painter.font();
    if (!ShapedText::canShape(text, font)) {
        // With no shaped text left, the next text that can be shaped builds a new one, even if it
        // equals the m_text still stored.
        m_shaped.reset();
        painter.drawText(rect, flags, text);
        return;
    }
    if (!m_shaped || text != m_text || font != m_font) {
        m_text = text;
        m_font = font;
        m_shaped = std::make_unique<ShapedText>(text, font, painter.device());
    }
    m_shaped->draw(painter, rect, flags);
}

} // namespace velari::screens
