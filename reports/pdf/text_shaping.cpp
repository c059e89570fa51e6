/*
 * Shapes text with Qt's layout and keeps the placed glyphs, so that a text measured once can be
 * painted into the PDF without being shaped again. naturalText and wrappedText each ask a cache of
 * their own, which on a miss runs measureNatural or measureWrapped. These lay the text out and
 * turn its lines into MeasuredLine objects by way of shapedLineOf and appendSegment.
 * drawMeasuredLine later hands the glyphs to the PDF writer, or draws the line's text on other
 * devices. The caches and the font table are shared by the whole process and guarded by mutexes.
 */
#include "reports/pdf/text_shaping.h"

#include "reports/pdf/pdf_writer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace velari::reports::pdf {

namespace {

    QTextOption shapingOption(Qt::Alignment alignment)
    {
        QTextOption option;
        // A word is broken inside only when it does not fit on a line by itself. measureNatural
        // and elidedLine replace this mode with their own.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(alignment);
        // Advances come from the font's design, not from hinting to a pixel grid, as suits a page
        // without pixels.
        option.setUseDesignMetrics(true);
        return option;
    }

    // Qt's layout breaks lines at the line separator, not at "\n".
    QString shapingText(const QString& text)
    {
        // One character replaces one character, so an index into the result also fits the original
        // text; measureWrapped relies on this when it cuts the rest out of the original.
        QString out = text;
        out.replace(u'\n', QChar::LineSeparator);
        return out;
    }

    // ---- fonts -----------------------------------------------------------

    // One ShapedFont per face, size and the weight and slant asked for.
    const ShapedFont* shapedFontOf(const QRawFont& raw, const QFont& asked)
    {
        static std::mutex mutex;
        static std::map<QString, std::unique_ptr<const ShapedFont>> fonts;
        // The separator keeps neighbouring names from running together, and 17 digits keep
        // different sizes apart. The weight asked for stands beside the face's own, since a face
        // of weight 400 asked for at 700 must not share an entry with the plain one.
        const QString key = raw.familyName() + u'\x1f' + raw.styleName() + u'\x1f'
            + QString::number(raw.weight()) + u'\x1f' + QString::number(asked.weight()) + u'\x1f'
            + QString::number(asked.italic()) + u'\x1f' + QString::number(raw.pixelSize(), 'g', 17);
        // Held while the font is made too, so that one key cannot get two objects: callers take
        // the address as the font's identity. The map owns the fonts through pointers, so growing
        // it does not move them.
        const std::scoped_lock lock(mutex);
        auto& font = fonts[key];
        if (!font) {
            auto made = std::make_unique<ShapedFont>();
            made->family = raw.familyName();
            made->weight = asked.weight();
            made->italic = asked.italic();
            made->pixelSize = raw.pixelSize();
            made->head = raw.fontTable("head");
            font = std::move(made);
        }
        return font.get();
    }

    // ---- glyphs of a line ------------------------------------------------

    bool isLineBreak(QChar c)
    {
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\n'
            || c == u'\r';
    }

    // Characters that Latin-like shaping draws one glyph each for: ASCII,
    // Latin-1 and Latin Extended, and the punctuation, currency and symbol
    // blocks, less the invisible joiners and direction marks.
    bool isSimple(QChar c)
    {
        // Works on UTF-16 units. Surrogate halves lie above 0x27BF, so an emoji stored as a pair
        // is not simple, and neither are Greek or Cyrillic letters; the euro sign (0x20AC) is,
        // while the zero-width joiner (0x200D) is not.
        const char16_t u = c.unicode();
        if (u < 0x0300) return true;
        if (u < 0x2000 || u > 0x27BF) return false;
        return !(u >= 0x200B && u <= 0x200F) && !(u >= 0x202A && u <= 0x202E)
            && !(u >= 0x2060 && u <= 0x206F);
    }

    // The glyphs of text[from, to) on the line. A simple segment whose glyphs
    // are as many as its characters maps them one to one; any other gives
    // all its glyphs the whole text, so that a reader that extracts a word
    // gets the word however its clusters were drawn.
    void appendSegment(ShapedLine& out, const QTextLine& line, const QString& text, int from,
        int to, bool simple, const QFont& font)
    {
        const QList<QGlyphRun> runs = line.glyphRuns(from, to - from);
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : runs)
            glyphs += run.glyphIndexes().size();
        // Equal counts are taken to mean one glyph per character. If a font draws "office" with a
        // single glyph for "ffi", there are 4 glyphs for 6 characters and the mapping is given up.
        const bool oneToOne = simple && glyphs == to - from;
        // A ligature ("->" drawn as an arrow) among several words: each word
        // and space on its own, so that only the ligature's word is one cluster.
        if (simple && !oneToOne) {
            // Counting stops at two words, which is enough to know that splitting helps.
            int words = 0;
            for (int at = from; at < to && words < 2; ++at)
                if (!text.at(at).isSpace() && (at == from || text.at(at - 1).isSpace())) ++words;
            if (words > 1) {
                // Cuts at each change between space and non-space. "a -> b" becomes "a", " ",
                // "->", " " and "b", of which just the arrow loses its one-to-one mapping. A piece
                // holds at most one word, so the call below does not split again.
                for (int at = from; at < to;) {
                    const bool space = text.at(at).isSpace();
                    int stop = at + 1;
                    while (stop < to && text.at(stop).isSpace() == space)
                        ++stop;
                    appendSegment(out, line, text, at, stop, true, font);
                    at = stop;
                }
                return;
            }
        }
        // The first character not yet handed to a run. With "ab" in one font and the euro sign in
        // another, the runs of 2 and 1 glyphs take "ab" and the sign in turn.
        int next = from;
        bool textGiven = false;
        for (const QGlyphRun& run : runs) {
            ShapedGlyphs shaped;
            shaped.glyphs = run.glyphIndexes();
            if (shaped.glyphs.isEmpty()) continue;
            shaped.positions = run.positions();
            shaped.font = shapedFontOf(run.rawFont(), font);
            if (oneToOne) {
                const auto count = static_cast<int>(shaped.glyphs.size());
                shaped.text = text.mid(next, count);
                shaped.oneToOne = true;
                next += count;
            } else if (!textGiven) {
                // Goes to the first run that has glyphs; given to each run, a word drawn from two
                // fonts would be extracted twice.
                shaped.text = text.mid(from, to - from);
                textGiven = true;
            }
            out.push_back(std::move(shaped));
        }
    }

    // The line cut into segments: runs of simple words and the spaces
    // between them, and each other word on its own.
    ShapedLine shapedLineOf(const QTextLine& line, const QString& text, const QFont& font)
    {
        ShapedLine out;
        // The spaces a line wraps after are not drawn (nor measured).
        int end = line.textStart() + line.textLength();
        // isSpace also holds for the line separator, so a separator that ends the line is dropped
        // here as well.
        while (end > line.textStart() && text.at(end - 1).isSpace())
            --end;
        const auto wordEnd = [&](int at) {
            while (at < end && !text.at(at).isSpace() && !isLineBreak(text.at(at)))
                ++at;
            return at;
        };
        const auto simpleWord = [&](int from, int to) {
            return std::all_of(text.begin() + from, text.begin() + to, isSimple);
        };
        for (int at = line.textStart(); at < end;) {
            // A separator gets no glyphs and belongs to no segment; stepping over it here also
            // keeps the loop moving.
            if (isLineBreak(text.at(at))) {
                ++at;
                continue;
            }
            const int start = at;
            // The line break must be tested before isSpace, which is true for separators too. For
            // a Devanagari word between two Latin ones this gives three segments: the first word
            // with its space, the Devanagari word, then the second space with the last word.
            while (at < end && !isLineBreak(text.at(at))) {
                if (text.at(at).isSpace()) {
                    ++at;
                    continue;
                }
                const int stop = wordEnd(at);
                if (!simpleWord(at, stop)) break;
                at = stop;
            }
            // Nothing was gathered when the line, or what is left of it, begins with a word that
            // is not simple.
            if (at > start) appendSegment(out, line, text, start, at, true, font);
            if (at < end && !isLineBreak(text.at(at))) {
                const int stop = wordEnd(at);
                appendSegment(out, line, text, at, stop, false, font);
                at = stop;
            }
        }
        return out;
    }

    // The line needs its position set beforehand, because the glyph positions include it. The
    // shown text must be the very string the layout was made from, as the line's indexes point
    // into it; the dumped text is also what drawMeasuredLine draws on devices other than the PDF
    // writer.
    MeasuredLine measuredLine(const QTextLine& line, double top, double lineSpacing,
        const QString& shown, QString dumped, const QFont& font)
    {
        MeasuredLine m;
        m.top = top;
        m.height = line.height() * lineSpacing;
        m.text = std::move(dumped);
        m.glyphs = shapedLineOf(line, shown, font);
        return m;
    }

    // ---- measuring -------------------------------------------------------

    std::shared_ptr<const NaturalText> measureNatural(
        const QString& text, const PdfTextStyle& style)
    {
        auto natural = std::make_shared<NaturalText>();
        const QString shown = shapingText(text);
        const QFont font = fontOf(style);
        QTextLayout layout(shown, font);
        // Qt otherwise drops most of its shaping at endLayout, and the glyphs are read after that.
        layout.setCacheEnabled(true);
        QTextOption option = shapingOption(Qt::AlignLeft);
        // Breaks only at the separators, so that each layout line is one whole line of the source
        // text.
        option.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Wide enough that no real line is held back by it.
            line.setLineWidth(1e6);
            line.setPosition(QPointF(0, y));
            y += line.height();
            natural->widest = std::max(natural->widest, line.naturalTextWidth());
            // Each word's width as this shaping set it, so that no word is
            // shaped again to find the narrowest width.
            const int end = line.textStart() + line.textLength();
            for (int at = line.textStart(); at < end;) {
                while (at < end && shown.at(at).isSpace())
                    ++at;
                int stop = at;
                while (stop < end && !shown.at(stop).isSpace())
                    ++stop;
                // Trailing spaces end the scan with an empty word, which is skipped.
                if (stop > at)
                    natural->widestWord
                        = std::max(natural->widestWord, line.cursorToX(stop) - line.cursorToX(at));
                at = stop;
            }
        }
        layout.endLayout();
        // Kept for Text::linesFor, which uses this line as it is when the text is left-aligned and
        // fits. With more than one line oneLine stays null and the text goes through wrappedText.
        if (layout.lineCount() == 1) {
            const QTextLine line = layout.lineAt(0);
            auto one = std::make_shared<WrappedText>();
            one->lines.push_back(
                measuredLine(line, 0, style.lineSpacing, shown, shown.trimmed(), font));
            one->height = one->lines.front().height;
            natural->oneLine = std::move(one);
            natural->oneLineWidth = line.naturalTextWidth();
        }
        return natural;
    }

    // The last kept line of a cut text: the rest of the text on one line,
    // ending in an ellipsis where it runs out of width.
    MeasuredLine elidedLine(const QString& rest, const QFont& font, Qt::Alignment alignment,
        double width, double top, double lineSpacing)
    {
        QString flat = rest;
        // All the remaining lines become one, with runs of spaces collapsed by simplified(), so
        // the ellipsis stands for everything that was cut and not just for the end of one line.
        flat.replace(u'\n', u' ');
        flat.replace(QChar::LineSeparator, u' ');
        const QString elided
            = QFontMetricsF(font).elidedText(flat.simplified(), Qt::ElideRight, width);
        QTextLayout layout(elided, font);
        QTextOption option = shapingOption(alignment);
        // The text was shortened by font metrics, while the layout measures for itself; without
        // wrapping, a small difference cannot push the end onto a second line that would be lost.
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Still needed without wrapping: centred and right-aligned text is placed within this
        // width.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, top));
        layout.endLayout();
        return measuredLine(line, top, lineSpacing, elided, elided, font);
    }

    std::shared_ptr<const WrappedText> measureWrapped(const QString& text,
        const PdfTextStyle& style, double width, Qt::Alignment alignment, int maxLines)
    {
        auto wrapped = std::make_shared<WrappedText>();
        const QString shown = shapingText(text);
        const QFont font = fontOf(style);
        QTextLayout layout(shown, font);
        layout.setCacheEnabled(true);
        layout.setTextOption(shapingOption(alignment));
        layout.beginLayout();
        // The lines are made first and placed afterwards, since only their number tells whether
        // the text is cut. They are handles into the layout and must not outlive it.
        std::vector<QTextLine> all;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, width));
            all.push_back(line);
        }
        const bool cut = maxLines > 0 && static_cast<int>(all.size()) > maxLines;
        // A cut gives up one line for the ellipsis: with maxLines 3 and five lines, two are kept
        // and the third holds the rest. With maxLines 1 none is kept and the whole text is elided.
        // A maxLines of 0 sets no limit.
        const std::size_t kept = cut ? static_cast<std::size_t>(maxLines - 1) : all.size();
        double y = 0;
        for (std::size_t i = 0; i < kept; ++i) {
            all[i].setPosition(QPointF(0, y));
            y += all[i].height() * style.lineSpacing;
        }
        layout.endLayout();
        y = 0;
        for (std::size_t i = 0; i < kept; ++i) {
            const QString dumped = shown.mid(all[i].textStart(), all[i].textLength()).trimmed();
            wrapped->lines.push_back(
                measuredLine(all[i], y, style.lineSpacing, shown, dumped, font));
            y += wrapped->lines.back().height;
        }
        if (cut) {
            wrapped->lines.push_back(elidedLine(
                text.mid(all[kept].textStart()), font, alignment, width, y, style.lineSpacing));
            y += wrapped->lines.back().height;
        }
        wrapped->height = y;
        return wrapped;
    }

    // ---- the cache -------------------------------------------------------

    struct MeasureKey {
        // Whatever changes the measured result has to be a field here, or two different texts
        // would share one entry. The colour is left out because it is set only when a line is
        // drawn, so the same text in two colours is measured once.
        QString text;
        double size = 0;
        bool bold = false;
        FontRole role = FontRole::body;
        double lineSpacing = 1;
        double width = -1; // unwrapped
        int alignment = 0;
        int maxLines = 0;
        friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
    };

    struct MeasureKeyHash {
        std::size_t operator()(const MeasureKey& k) const
        {
            // Takes the fields that the equality compares and no others, since equal keys must
            // hash alike.
            return qHashMulti(0, k.text, k.size, k.bold, static_cast<int>(k.role), k.lineSpacing,
                k.width, k.alignment, k.maxLines);
        }
    };

    // Far more texts than the largest report holds; past it the cache starts
    // afresh rather than growing without end.
    constexpr std::size_t MaxMeasuredTexts = 50000;

    // Hands out shared pointers, so that elements and fragments keep their lines when the cache is
    // emptied.
    template <typename Measured> class MeasureCache {
    public:
        template <typename Make>
        std::shared_ptr<const Measured> get(const MeasureKey& key, Make make)
        {
            {
                const std::scoped_lock lock(m_mutex);
                if (const auto found = m_entries.find(key); found != m_entries.end())
                    return found->second;
            }
            // Measured outside the lock: two threads may measure one text,
            // and either result is the same.
            std::shared_ptr<const Measured> made = make();
            const std::scoped_lock lock(m_mutex);
            if (m_entries.size() >= MaxMeasuredTexts) m_entries.clear();
            // If another thread stored the same key in the meantime, emplace keeps the earlier
            // result and returns it, and the one made here is dropped.
            return m_entries.emplace(key, std::move(made)).first->second;
        }

    private:
        std::mutex m_mutex;
        std::unordered_map<MeasureKey, std::shared_ptr<const Measured>, MeasureKeyHash> m_entries;
    };

    // Leaves width, alignment and maxLines at their defaults, which suit the unwrapped measure;
    // wrappedText fills them in.
    MeasureKey keyOf(const QString& text, const PdfTextStyle& style)
    {
        MeasureKey key;
        key.text = text;
        key.size = style.size;
        key.bold = style.bold;
        key.role = style.role;
        key.lineSpacing = style.lineSpacing;
        return key;
    }

} // namespace

std::shared_ptr<const NaturalText> naturalText(const QString& text, const PdfTextStyle& style)
{
    static MeasureCache<NaturalText> cache;
    // Capturing by reference is enough, because get runs the function before it returns and does
    // not store it.
    return cache.get(keyOf(text, style), [&] { return measureNatural(text, style); });
}

std::shared_ptr<const WrappedText> wrappedText(const QString& text, const PdfTextStyle& style,
    double width, Qt::Alignment alignment, int maxLines)
{
    static MeasureCache<WrappedText> cache;
    MeasureKey key = keyOf(text, style);
    // Compared exactly: widths of 200 and 200.1 make two entries, even when the lines break alike.
    key.width = width;
    key.alignment = static_cast<int>(alignment);
    key.maxLines = maxLines;
    return cache.get(key, [&] { return measureWrapped(text, style, width, alignment, maxLines); });
}

void drawMeasuredLine(
    QPainter& painter, const MeasuredLine& line, const PdfTextStyle& style, const QPointF& origin)
{
    // A line without glyphs draws nothing, and the front() below needs at least one run.
    if (line.glyphs.empty()) return;
    QPaintEngine* engine = painter.paintEngine();
    // The engine's type is what makes the cast below valid, so a device whose engine reports this
    // type has to be a PdfWriterDevice.
    if (engine != nullptr && engine->type() == PdfWriterEngineType) {
        ShapedLinePen pen;
        pen.transform = painter.combinedTransform();
        pen.color = painter.pen().color();
        pen.opacity = painter.opacity();
        // The painter gives its clip in its own coordinates, while the pen wants it on the page,
        // so it goes through the same transform as the glyphs.
        if (painter.hasClipping()) pen.clip = pen.transform.map(painter.clipPath());
        static_cast<PdfWriterDevice*>(painter.device())->drawShapedLine(origin, line.glyphs, pen);
        return;
    }
    const ShapedGlyphs& first = line.glyphs.front();
    painter.setFont(fontOf(style));
    // drawText takes a point on the baseline, which is where the first glyph's position lies. Here
    // Qt shapes the text again; value(0) gives the origin itself if there are no positions.
    painter.drawText(origin + first.positions.value(0), line.text);
}

} // namespace velari::reports::pdf
