#include "reports/pdf/elements.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velari::reports::pdf {

struct Text::Natural {
    std::shared_ptr<QTextLayout> layout; // ManualWrap: breaks only where the text does
    double widest = 0; // the widest line's natural width
    double widestWord = 0;
};

struct Text::Lines {
    double width = -1;
    std::shared_ptr<QTextLayout> layout;
    int kept = 0; // lines of layout drawn
    std::unique_ptr<QTextLayout> elided; // the last line when the text was cut
    std::vector<double> tops;
    std::vector<double> heights;
    QStringList texts;
    double height = 0;
};

namespace {

    QTextOption optionFor(Qt::Alignment alignment)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(alignment);
        option.setUseDesignMetrics(true);
        return option;
    }

    // Qt's layout breaks lines at the line separator, not at "\n".
    QString layoutText(const QString& text)
    {
        QString out = text;
        out.replace(u'\n', QChar::LineSeparator);
        return out;
    }

} // namespace

Text::Text(QString text, PdfTextStyle style, Qt::Alignment alignment, int maxLines)
    : m_text(std::move(text))
    , m_style(style)
    , m_alignment(alignment)
    , m_maxLines(maxLines)
{
}

Text::~Text() = default;

const Text::Natural& Text::natural() const
{
    if (m_natural) return *m_natural;
    auto natural = std::make_shared<Natural>();
    const QString shown = layoutText(m_text);
    natural->layout = std::make_shared<QTextLayout>(shown, fontOf(m_style));
    // Keep the shaped glyphs after endLayout(): without it, every draw of the
    // line shapes its text again.
    natural->layout->setCacheEnabled(true);
    QTextOption option = optionFor(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    natural->layout->setTextOption(option);
    natural->layout->beginLayout();
    double y = 0;
    for (QTextLine line = natural->layout->createLine(); line.isValid();
         line = natural->layout->createLine()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, y));
        y += line.height();
        natural->widest = std::max(natural->widest, line.naturalTextWidth());
        // Each word's width as this shaping set it, so that no word is shaped
        // again to find the narrowest width.
        const int end = line.textStart() + line.textLength();
        for (int at = line.textStart(); at < end;) {
            while (at < end && shown.at(at).isSpace())
                ++at;
            int stop = at;
            while (stop < end && !shown.at(stop).isSpace())
                ++stop;
            if (stop > at)
                natural->widestWord
                    = std::max(natural->widestWord, line.cursorToX(stop) - line.cursorToX(at));
            at = stop;
        }
    }
    natural->layout->endLayout();
    m_natural = natural;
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

const Text::Lines& Text::linesFor(double width) const
{
    if (m_cache && m_cache->width == width) return *m_cache;
    auto lines = std::make_shared<Lines>();
    lines->width = width;
    const QString shown = layoutText(m_text);
    // A left-aligned text of one line that fits is drawn from its unwrapped
    // layout instead of being shaped again for the width (a centred one
    // would need Qt's own rounding of its indent).
    const Natural& unwrapped = natural();
    if ((m_alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft) == 0
        && unwrapped.layout->lineCount() == 1
        && unwrapped.layout->lineAt(0).naturalTextWidth() <= std::max(1.0, width)) {
        const QTextLine line = unwrapped.layout->lineAt(0);
        lines->layout = unwrapped.layout;
        lines->kept = 1;
        lines->tops.push_back(0);
        lines->heights.push_back(line.height() * m_style.lineSpacing);
        lines->texts << shown.trimmed();
        lines->height = lines->heights.front();
        m_cache = lines;
        return *m_cache;
    }
    const QFont font = fontOf(m_style);
    lines->layout = std::make_shared<QTextLayout>(shown, font);
    lines->layout->setCacheEnabled(true);
    lines->layout->setTextOption(optionFor(m_alignment));
    lines->layout->beginLayout();
    std::vector<QTextLine> all;
    for (QTextLine line = lines->layout->createLine(); line.isValid();
         line = lines->layout->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        all.push_back(line);
    }
    const bool cut = m_maxLines > 0 && static_cast<int>(all.size()) > m_maxLines;
    lines->kept = cut ? m_maxLines - 1 : static_cast<int>(all.size());
    double y = 0;
    for (int i = 0; i < lines->kept; ++i) {
        all[static_cast<std::size_t>(i)].setPosition(QPointF(0, y));
        const double h = all[static_cast<std::size_t>(i)].height() * m_style.lineSpacing;
        lines->tops.push_back(y);
        lines->heights.push_back(h);
        lines->texts << shown
                            .mid(all[static_cast<std::size_t>(i)].textStart(),
                                all[static_cast<std::size_t>(i)].textLength())
                            .trimmed();
        y += h;
    }
    lines->layout->endLayout();
    if (cut) {
        QString rest = m_text.mid(all[static_cast<std::size_t>(lines->kept)].textStart());
        rest.replace(u'\n', u' ');
        rest.replace(QChar::LineSeparator, u' ');
        const QString elided
            = QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
        lines->elided = std::make_unique<QTextLayout>(elided, font);
        QTextOption option = optionFor(m_alignment);
        option.setWrapMode(QTextOption::NoWrap);
        lines->elided->setTextOption(option);
        lines->elided->beginLayout();
        QTextLine line = lines->elided->createLine();
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        lines->elided->endLayout();
        const double h = line.height() * m_style.lineSpacing;
        lines->tops.push_back(y);
        lines->heights.push_back(h);
        lines->texts << elided;
        y += h;
    }
    lines->height = y;
    m_cache = lines;
    return *m_cache;
}

double Text::heightFor(double width) const
{
    if (m_text.isEmpty()) return 0;
    return linesFor(width).height;
}

namespace {

    void drawLine(QPainter& painter, const QTextLayout& layout, int index, const QPointF& origin)
    {
        layout.lineAt(index).draw(&painter, origin);
    }

} // namespace

void Text::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_text.isEmpty()) return;
    const Lines& lines = linesFor(rect.width());
    painter.save();
    painter.setPen(m_style.color);
    for (int i = 0; i < lines.kept; ++i)
        drawLine(painter, *lines.layout, i, rect.topLeft());
    if (lines.elided) drawLine(painter, *lines.elided, 0, rect.topLeft());
    painter.restore();
}

void Text::dump(TextDump& dump, double width) const
{
    if (m_text.isEmpty()) return;
    const int block = dump.newBlock();
    for (const QString& line : linesFor(width).texts)
        dump.addText(line, m_style.color, block);
}

std::vector<Fragment> Text::fragments(double width, const FlowContext&) const
{
    if (m_text.isEmpty()) return {};
    const Lines& lines = linesFor(width);
    std::vector<Fragment> out;
    // One block number for all lines, given when the first line is dumped.
    auto block = std::make_shared<int>(0);
    const int count = static_cast<int>(lines.texts.size());
    for (int i = 0; i < count; ++i) {
        Fragment f;
        const auto index = static_cast<std::size_t>(i);
        f.height = lines.heights[index];
        const double top = lines.tops[index];
        const bool elidedLine = lines.elided && i == count - 1;
        f.paint = [this, width, i, top, elidedLine](QPainter& painter, const QRectF& rect) {
            const Lines& l = linesFor(width);
            painter.save();
            painter.setPen(m_style.color);
            const QPointF origin(rect.x(), rect.y() - top);
            if (elidedLine)
                drawLine(painter, *l.elided, 0, origin);
            else
                drawLine(painter, *l.layout, i, origin);
            painter.restore();
        };
        f.dump = [this, width, i, block](TextDump& dump) {
            if (*block == 0) *block = dump.newBlock();
            dump.addText(linesFor(width).texts[i], m_style.color, *block);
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
