/*
 * Lays out and paints the pieces a report page is built from, as a tree of elements drawn with a
 * QPainter. A parent asks its children for widths and heights, then paints them in rectangles
 * worked out from the same numbers, so measuring and painting must agree. To flow over pages,
 * fragments() cuts an element into pieces of known height that carry their own paint and dump
 * functions. Some of those functions point back at the element, which must outlive them. The state
 * shared between elements is a locked store of decoded pictures.
 */
#include "reports/pdf/elements.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <mutex>
#include <numeric>

namespace velari::reports::pdf {

// ---- Spacer, Shape, PageBreak -------------------------------------------

std::vector<Fragment> Spacer::fragments(double, const FlowContext&) const
{
    // The fragment has no paint function, and its mark lets the gap vanish at the top of a page. A
    // spacer from flexSpacer() has height 0 here, because extra height is shared out only in
    // Column::paint.
    Fragment f;
    f.height = m_size;
    f.dropAtPageTop = true;
    return { f };
}

void Shape::paint(QPainter& painter, const QRectF& rect) const
{
    const double w = m_spec.width < 0 ? rect.width() : std::min(m_spec.width, rect.width());
    QRectF r(rect.x(), rect.y(), w, m_spec.height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_spec.fill.isValid() ? QBrush(m_spec.fill) : QBrush(Qt::NoBrush));
    if (m_spec.stroke.isValid() && m_spec.strokeWidth > 0) {
        painter.setPen(QPen(m_spec.stroke, m_spec.strokeWidth));
        // A pen draws half its width on each side of the path. Moving the path in by that half
        // keeps the stroke inside the shape: with a stroke of 4, an edge from 0 to 100 becomes a
        // path from 2 to 98.
        const double half = m_spec.strokeWidth / 2;
        r = r.adjusted(half, half, -half, -half);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (m_spec.kind == ShapeSpec::Kind::ellipse)
        painter.drawEllipse(r);
    else if (m_spec.radius > 0)
        painter.drawRoundedRect(r, m_spec.radius, m_spec.radius);
    else
        painter.drawRect(r);
    painter.restore();
}

std::vector<Fragment> PageBreak::fragments(double, const FlowContext&) const
{
    Fragment f;
    f.pageBreak = true;
    return { f };
}

// ---- Image ----------------------------------------------------------------

namespace {

    // An SVG file starts, after any byte-order mark and white space, with an
    // XML declaration, a comment or the svg element itself.
    bool looksLikeSvg(const QByteArray& bytes)
    {
        QByteArray head = bytes.left(512);
        if (head.startsWith("\xEF\xBB\xBF")) head = head.mid(3);
        head = head.trimmed();
        // An XML declaration or a comment can open other documents too, so the svg element must
        // also appear somewhere in the bytes.
        return (head.startsWith("<?xml") || head.startsWith("<svg") || head.startsWith("<!--"))
            && bytes.contains("<svg");
    }

    std::shared_ptr<QSvgRenderer> svgRenderer(const QByteArray& bytes)
    {
        if (!looksLikeSvg(bytes)) return nullptr;
        auto renderer = std::make_shared<QSvgRenderer>(bytes);
        // A drawing with an empty view box is refused even when it parses, because Image::paint
        // scales by the view box and would have no proportions to go by.
        if (!renderer->isValid() || renderer->viewBoxF().isEmpty()) return nullptr;
        return renderer;
    }

} // namespace

bool isSvgDrawing(const QByteArray& bytes)
{
    return svgRenderer(bytes) != nullptr;
}

// Looks the bytes up by content and decodes them only on a miss, outside the lock, so that a slow
// picture does not hold up other threads. A failed decode is kept too, as a null image, and is not
// tried again while it stays there.
QImage decodedImage(const QByteArray& bytes)
{
    // The pictures of the last few reports: a report asks for its chart
    // pictures more than once, and a report exported again has the same.
    static constexpr std::size_t Kept = 32;
    // Counts decoded pixels, not the encoded bytes kept as keys. At 4 bytes a pixel, a picture of
    // 2000 by 1500 takes 12,000,000 bytes, so five fit in the 67,108,864 allowed and a sixth does
    // not.
    static constexpr qsizetype KeptBytes = 64 << 20; // a few print-size charts
    static std::mutex mutex;
    static std::vector<std::pair<QByteArray, QImage>> kept; // the newest last
    {
        const std::scoped_lock lock(mutex);
        const auto found = std::find_if(
            kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == bytes; });
        if (found != kept.end()) {
            // A hit moves to the end, which leaves the entry unused for longest at the front: with
            // a, b, c, d kept, asking for b gives a, c, d, b. The result is read from back(), as
            // found may now point at another entry.
            std::rotate(found, found + 1, kept.end());
            return kept.back().second;
        }
    }
    QImage image = QImage::fromData(bytes);
    // The formats the PDF writer takes as they are.
    if (!image.isNull())
        image = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::scoped_lock lock(mutex);
    kept.emplace_back(bytes, image);
    const auto keptBytes = [&] {
        qsizetype total = 0;
        for (const auto& entry : kept)
            total += entry.second.sizeInBytes();
        return total;
    };
    // Entries leave from the front until both limits hold. The newest stays even when it alone is
    // over the byte limit, so a very large picture can still be found again.
    while (kept.size() > 1 && (kept.size() > Kept || keptBytes() > KeptBytes))
        kept.erase(kept.begin());
    return image;
}

Image::Image(const std::optional<QByteArray>& bytes, double width, double height,
    ElementPtr fallback, QString fallbackName, double opacity, bool stretch)
    : m_width(width)
    , m_height(height)
    , m_fallback(std::move(fallback))
    , m_fallbackName(std::move(fallbackName))
    , m_opacity(opacity)
    , m_stretch(stretch)
{
    if (!bytes || bytes->isEmpty()) return;
    // SVG is tried first, since Qt's image reader can also take SVG through a plugin and would
    // give pixels where vectors are wanted. When both attempts fail, decoded() is false and the
    // other methods turn to the fallback.
    m_svg = svgRenderer(*bytes);
    if (!m_svg) m_image = decodedImage(*bytes);
}

Image::Image(QImage pixels, double width, double height, ElementPtr fallback, QString fallbackName)
    : m_width(width)
    , m_height(height)
    , m_fallback(std::move(fallback))
    , m_fallbackName(std::move(fallbackName))
    , m_opacity(1.0)
    , m_stretch(false)
{
    if (pixels.isNull()) return;
    // In the formats the PDF writer takes as they are (painted charts are).
    const QImage::Format format
        = pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    m_image = pixels.format() == format ? std::move(pixels) : pixels.convertToFormat(format);
}

double Image::naturalWidth() const
{
    if (!decoded()) return m_fallback ? m_fallback->naturalWidth() : 0;
    // 0 tells a Column or a Stack that the picture has no width of its own and takes all that is
    // offered.
    return m_width < 0 ? 0 : m_width;
}

double Image::heightFor(double width) const
{
    if (!decoded()) return m_fallback ? m_fallback->heightFor(width) : 0;
    return m_height;
}

void Image::paint(QPainter& painter, const QRectF& rect) const
{
    if (!decoded()) {
        if (m_fallback) m_fallback->paint(painter, rect);
        return;
    }
    const double boxW = m_width < 0 ? rect.width() : std::min(m_width, rect.width());
    QRectF target(rect.x(), rect.y(), boxW, m_height);
    const QSizeF natural = m_svg ? m_svg->viewBoxF().size() : QSizeF(m_image.size());
    if (!m_stretch) {
        // Fits the picture into the box and centres it: 200 by 100 in a box of 100 by 100 becomes
        // 100 by 50 and starts 25 down. An SVG drawing takes its proportions from the view box.
        const QSizeF size = natural.scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.x() + (target.width() - size.width()) / 2,
            target.y() + (target.height() - size.height()) / 2, size.width(), size.height());
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplied with the painter's opacity, not put in its place: 0.5 on 0.5 gives 0.25.
    painter.setOpacity(painter.opacity() * m_opacity);
    if (m_svg) {
        painter.setRenderHint(QPainter::Antialiasing);
        m_svg->render(&painter, target);
    } else {
        painter.drawImage(target, m_image);
    }
    painter.restore();
}

void Image::dump(TextDump& dump, double width) const
{
    if (decoded()) return;
    if (!m_fallbackName.isEmpty()) dump.addFallback(m_fallbackName);
    if (m_fallback) m_fallback->dump(dump, width);
}

// ---- Column ---------------------------------------------------------------

Column::Column(std::vector<ElementPtr> children, CrossAlign align, double spacing, bool keep)
    : m_children(std::move(children))
    , m_align(align)
    , m_spacing(spacing)
    , m_keepTogether(keep)
{
    // Callers may pass null for a part they leave out. It goes here, before any loop calls a child
    // or counts the gaps.
    std::erase(m_children, nullptr);
}

double Column::naturalWidth() const
{
    double w = 0;
    for (const auto& c : m_children)
        w = std::max(w, c->naturalWidth());
    return w;
}

double Column::minWidth() const
{
    double w = 0;
    for (const auto& c : m_children)
        w = std::max(w, c->minWidth());
    return w;
}

// Measuring, painting, dumping and flowing all take a child's width from here; with different
// widths, text would wrap into another height than the one reserved for it. A natural width of 0
// or less means that the child has none of its own and gets the full width, whatever the
// alignment.
double Column::childWidth(const ElementPtr& child, double width) const
{
    if (m_align == CrossAlign::stretch) return width;
    const double natural = child->naturalWidth();
    return natural <= 0 ? width : std::min(natural, width);
}

double Column::heightFor(double width) const
{
    double h = 0;
    for (const auto& c : m_children)
        h += c->heightFor(childWidth(c, width));
    if (m_children.size() > 1) h += m_spacing * static_cast<double>(m_children.size() - 1);
    return h;
}

QRectF Column::childRect(
    const ElementPtr& child, double x, double y, double width, double height) const
{
    const double w = childWidth(child, width);
    double dx = 0;
    if (m_align == CrossAlign::center) dx = (width - w) / 2;
    if (m_align == CrossAlign::end) dx = width - w;
    return QRectF(x + dx, y, w, height);
}

void Column::paint(QPainter& painter, const QRectF& rect) const
{
    const double natural = heightFor(rect.width());
    // Height beyond the natural one goes to the flexible children: with 30 to spare and flex
    // values of 1 and 2, they grow by 10 and 20. Without a flexible child it stays empty at the
    // bottom.
    const double extra = std::max(0.0, rect.height() - natural);
    double totalFlex = 0;
    for (const auto& c : m_children)
        totalFlex += c->flex();
    double y = rect.y();
    for (const auto& c : m_children) {
        double h = c->heightFor(childWidth(c, rect.width()));
        if (totalFlex > 0 && c->flex() > 0) h += extra * c->flex() / totalFlex;
        c->paint(painter, childRect(c, rect.x(), y, rect.width(), h));
        y += h + m_spacing;
    }
}

void Column::dump(TextDump& dump, double width) const
{
    for (const auto& c : m_children)
        c->dump(dump, childWidth(c, width));
}

std::vector<Fragment> Column::fragments(double width, const FlowContext& context) const
{
    // The group becomes one fragment only while it fits a page. A taller one flows in pieces like
    // any other column, as no page could hold it whole.
    if (m_keepTogether && heightFor(width) <= context.pageHeight) {
        Fragment whole = wholeFragment(this, width);
        // A group that opens with a heading still names it in the page index.
        for (const auto& c : m_children) {
            // The children's fragments are built just to read the first anchor among them; their
            // other marks are not copied to the whole.
            bool found = false;
            for (const Fragment& f : c->fragments(childWidth(c, width), context)) {
                if (f.anchor.isEmpty()) continue;
                whole.anchor = f.anchor;
                found = true;
                break;
            }
            if (found) break;
        }
        return { whole };
    }
    std::vector<Fragment> out;
    bool first = true;
    for (const auto& c : m_children) {
        if (!first && m_spacing > 0) {
            // The spacing is a fragment of its own, so that it can be dropped at the top of a page
            // instead of pushing the next child down.
            Fragment gap;
            gap.height = m_spacing;
            gap.dropAtPageTop = true;
            out.push_back(gap);
        }
        first = false;
        const double w = childWidth(c, width);
        const QRectF where = childRect(c, 0, 0, width, 0);
        for (auto& f : c->fragments(w, context))
            out.push_back(shifted(std::move(f), where.x(), w));
    }
    return out;
}

ElementPtr column(std::vector<ElementPtr> children, CrossAlign align, double spacing)
{
    return std::make_shared<Column>(std::move(children), align, spacing);
}

ElementPtr keepTogether(std::vector<ElementPtr> children)
{
    return std::make_shared<Column>(std::move(children), CrossAlign::stretch, 0, true);
}

// ---- Row ------------------------------------------------------------------

Row::Row(std::vector<RowItem> items, MainAlign main, CrossAlign cross, double spacing)
    : m_items(std::move(items))
    , m_main(main)
    , m_cross(cross)
    , m_spacing(spacing)
{
    std::erase_if(m_items, [](const RowItem& i) { return !i.element; });
}

double Row::naturalWidth() const
{
    double w = 0;
    for (const auto& i : m_items)
        w += i.element->naturalWidth();
    if (m_items.size() > 1) w += m_spacing * static_cast<double>(m_items.size() - 1);
    return w;
}

double Row::minWidth() const
{
    double w = 0;
    for (const auto& i : m_items)
        w += i.flex > 0 ? i.element->minWidth() : i.element->naturalWidth();
    if (m_items.size() > 1) w += m_spacing * static_cast<double>(m_items.size() - 1);
    return w;
}

// Takes the gaps off first, then gives the fixed items their natural widths and shares what is
// left by flex. heightFor, paint and dump all use it, so they agree on where text wraps. The
// widths are in the order of m_items.
std::vector<double> Row::widthsFor(double width) const
{
    std::vector<double> widths(m_items.size(), 0);
    const double gaps
        = m_items.size() > 1 ? m_spacing * static_cast<double>(m_items.size() - 1) : 0;
    double fixed = 0;
    double totalFlex = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].flex > 0) {
            totalFlex += m_items[i].flex;
        } else {
            widths[i] = m_items[i].element->naturalWidth();
            fixed += widths[i];
        }
    }
    const double room = std::max(0.0, width - gaps);
    if (fixed > room && fixed > 0) {
        // Too wide: the shrinkable items give up width first, then all fixed
        // items in proportion, so that they wrap.
        double shrinkable = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].flex <= 0 && m_items[i].shrinkable) shrinkable += widths[i];
        // With fixed items of 60 and 40 in a room of 80, the excess is 20. If only the second is
        // shrinkable, its 40 covers that and the widths become 60 and 20. If neither is, both are
        // multiplied by 80 / 100 and become 48 and 32. The strict test keeps shrinkable items from
        // being cut to nothing while others stay whole.
        const double excess = fixed - room;
        if (shrinkable > excess) {
            for (std::size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i].flex <= 0 && m_items[i].shrinkable)
                    widths[i] -= excess * widths[i] / shrinkable;
        } else {
            for (std::size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i].flex <= 0) widths[i] *= room / fixed;
        }
        fixed = room;
    }
    // With 60 left and flex values of 1 and 2, the items get 20 and 40. An item with flex has
    // added to totalFlex, so the division never meets 0.
    const double left = room - fixed;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].flex > 0) widths[i] = left * m_items[i].flex / totalFlex;
    return widths;
}

double Row::heightFor(double width) const
{
    const auto widths = widthsFor(width);
    double h = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        h = std::max(h, m_items[i].element->heightFor(widths[i]));
    return h;
}

void Row::paint(QPainter& painter, const QRectF& rect) const
{
    // An empty row must leave here, because the unsigned size() - 1 below would wrap round to a
    // huge number.
    if (m_items.empty()) return;
    const auto widths = widthsFor(rect.width());
    const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
    double gap = m_spacing;
    double x = rect.x();
    // About 0 when an item has flex, since such items take all the room, and negative when the
    // gaps alone are wider than the row; the cases below then leave x at the left edge.
    const double free = rect.width() - used - m_spacing * static_cast<double>(m_items.size() - 1);
    switch (m_main) {
    case MainAlign::start:
        break;
    case MainAlign::center:
        x += std::max(0.0, free) / 2;
        break;
    case MainAlign::end:
        x += std::max(0.0, free);
        break;
    case MainAlign::spaceBetween:
        // The free width goes into the gaps, with the spacing as the least: two items of 30 in a
        // width of 100 get a gap of 40. A single item stays at the left.
        if (m_items.size() > 1)
            gap = std::max(
                m_spacing, (rect.width() - used) / static_cast<double>(m_items.size() - 1));
        break;
    }
    // Taking the greater height keeps the offsets below from going negative, so items do not move
    // above a rectangle that is too short.
    const double rowHeight = std::max(rect.height(), heightFor(rect.width()));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const double h = m_items[i].element->heightFor(widths[i]);
        double y = rect.y();
        double paintHeight = h;
        switch (m_cross) {
        case CrossAlign::start:
            break;
        case CrossAlign::center:
            y += (rowHeight - h) / 2;
            break;
        case CrossAlign::end:
            y += rowHeight - h;
            break;
        case CrossAlign::stretch:
            paintHeight = rowHeight;
            break;
        }
        m_items[i].element->paint(painter, QRectF(x, y, widths[i], paintHeight));
        x += widths[i] + gap;
    }
}

void Row::dump(TextDump& dump, double width) const
{
    const auto widths = widthsFor(width);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i].element->dump(dump, widths[i]);
}

ElementPtr row(std::vector<RowItem> items, MainAlign main, CrossAlign cross, double spacing)
{
    return std::make_shared<Row>(std::move(items), main, cross, spacing);
}

// ---- Wrap -----------------------------------------------------------------

Wrap::Wrap(std::vector<ElementPtr> children, double spacing, double runSpacing)
    : m_children(std::move(children))
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    std::erase(m_children, nullptr);
}

double Wrap::naturalWidth() const
{
    double w = 0;
    for (const auto& c : m_children)
        w += c->naturalWidth();
    if (m_children.size() > 1) w += m_spacing * static_cast<double>(m_children.size() - 1);
    return w;
}

double Wrap::minWidth() const
{
    double w = 0;
    for (const auto& c : m_children)
        w = std::max(w, c->naturalWidth());
    return w;
}

std::vector<std::vector<std::size_t>> Wrap::linesFor(double width) const
{
    std::vector<std::vector<std::size_t>> lines;
    double x = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const double w = std::min(width, m_children[i]->naturalWidth());
        // With a width of 100 and a spacing of 10, children of 40, 40 and 30 give two lines: the
        // second child ends at 90, the third would end at 130. The 0.01 absorbs rounding in the
        // sums, so that children that fit exactly stay together. A line still at x = 0 takes the
        // next child in any case.
        if (lines.empty() || (x > 0 && x + m_spacing + w > width + 0.01)) {
            lines.emplace_back();
            x = 0;
        } else if (!lines.back().empty()) {
            x += m_spacing;
        }
        lines.back().push_back(i);
        x += w;
    }
    return lines;
}

// The children are measured at their natural widths, which are also the widths paintLine gives
// them.
double Wrap::lineHeight(const std::vector<std::size_t>& line) const
{
    double h = 0;
    for (std::size_t i : line)
        h = std::max(h, m_children[i]->heightFor(m_children[i]->naturalWidth()));
    return h;
}

void Wrap::paintLine(
    QPainter& painter, const std::vector<std::size_t>& line, double x, double y) const
{
    const double h = lineHeight(line);
    for (std::size_t i : line) {
        const double w = m_children[i]->naturalWidth();
        m_children[i]->paint(painter, QRectF(x, y, w, h));
        x += w + m_spacing;
    }
}

double Wrap::heightFor(double width) const
{
    const auto lines = linesFor(width);
    double h = 0;
    for (const auto& line : lines)
        h += lineHeight(line);
    if (lines.size() > 1) h += m_runSpacing * static_cast<double>(lines.size() - 1);
    return h;
}

void Wrap::paint(QPainter& painter, const QRectF& rect) const
{
    double y = rect.y();
    for (const auto& line : linesFor(rect.width())) {
        paintLine(painter, line, rect.x(), y);
        y += lineHeight(line) + m_runSpacing;
    }
}

void Wrap::dump(TextDump& dump, double width) const
{
    for (const auto& c : m_children)
        c->dump(dump, c->naturalWidth());
}

std::vector<Fragment> Wrap::fragments(double width, const FlowContext&) const
{
    std::vector<Fragment> out;
    bool first = true;
    for (const auto& line : linesFor(width)) {
        if (!first && m_runSpacing > 0) {
            Fragment gap;
            gap.height = m_runSpacing;
            gap.dropAtPageTop = true;
            out.push_back(gap);
        }
        first = false;
        Fragment f;
        f.height = lineHeight(line);
        // The line is captured by value, because the list from linesFor is gone when the fragment
        // is painted. It holds indexes into m_children, so it is of use only while this element
        // lives.
        f.paint = [this, line](QPainter& painter, const QRectF& rect) {
            paintLine(painter, line, rect.x(), rect.y());
        };
        f.dump = [this, line](TextDump& dump) {
            for (std::size_t i : line)
                m_children[i]->dump(dump, m_children[i]->naturalWidth());
        };
        out.push_back(std::move(f));
    }
    return out;
}

// ---- Stack ----------------------------------------------------------------

Stack::Stack(std::vector<StackLayer> layers)
    : m_layers(std::move(layers))
{
    std::erase_if(m_layers, [](const StackLayer& l) { return !l.element; });
}

double Stack::naturalWidth() const
{
    double w = 0;
    for (const auto& l : m_layers)
        w = std::max(w, l.element->naturalWidth());
    return w;
}

double Stack::heightFor(double width) const
{
    double h = 0;
    for (const auto& l : m_layers)
        h = std::max(h, l.element->heightFor(width));
    return h;
}

void Stack::paint(QPainter& painter, const QRectF& rect) const
{
    for (const auto& l : m_layers) {
        if (l.fill) {
            l.element->paint(painter, rect);
            continue;
        }
        // A layer that does not fill is centred both ways: one 40 wide in a width of 100 starts 30
        // to the right. Without a natural width it gets the full width, as in Column.
        const double natural = l.element->naturalWidth();
        const double w = natural <= 0 ? rect.width() : std::min(natural, rect.width());
        const double h = l.element->heightFor(w);
        l.element->paint(painter,
            QRectF(rect.x() + (rect.width() - w) / 2, rect.y() + (rect.height() - h) / 2, w, h));
    }
}

void Stack::dump(TextDump& dump, double width) const
{
    for (const auto& l : m_layers)
        l.element->dump(dump, width);
}

// ---- Box ------------------------------------------------------------------

Box::Box(ElementPtr child, BoxStyle style, bool shrink)
    : m_child(std::move(child))
    , m_style(style)
    , m_shrink(shrink)
{
}

// The border counts once on each side: margins of 2, padding of 5 and a border of 1 give 4 + 10 +
// 2 = 16. The widths reported to a parent add this, and the width passed to the child has it taken
// off, down to 0 at the least.
double Box::horizontalInset() const
{
    return m_style.margin.left() + m_style.margin.right() + m_style.padding.left()
        + m_style.padding.right() + 2 * m_style.borderWidth;
}

double Box::naturalWidth() const
{
    return (m_child ? m_child->naturalWidth() : 0) + horizontalInset();
}

double Box::minWidth() const
{
    return (m_child ? m_child->minWidth() : 0) + horizontalInset();
}

double Box::heightFor(double width) const
{
    const double inner = std::max(0.0, width - horizontalInset());
    return (m_child ? m_child->heightFor(inner) : 0) + m_style.margin.top()
        + m_style.margin.bottom() + m_style.padding.top() + m_style.padding.bottom()
        + 2 * m_style.borderWidth;
}

void Box::paintDecoration(QPainter& painter, const QRectF& borderRect, bool top, bool bottom) const
{
    if (!m_style.fill.isValid() && !(m_style.border.isValid() && m_style.borderWidth > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A piece of a box that continues on another page is drawn as the whole
    // box extended past the piece and clipped to it: the open edge shows no
    // line and no rounded corner.
    const double reach = m_style.radius + m_style.borderWidth + 1;
    // With a radius of 4 and a border of 1 the reach is 6, so a piece that is open at its bottom
    // edge of 100 is drawn down to 106. Its corners then start to curve at 101.5, outside the
    // clip.
    QRectF shape = borderRect.adjusted(0, top ? 0 : -reach, 0, bottom ? 0 : reach);
    // The clip is 1 wider at the sides, which spares the smoothed edges there, but exact at the
    // top and bottom, where an open edge must stop. Intersecting keeps a clip that is already set.
    painter.setClipRect(borderRect.adjusted(-1, 0, 1, 0), Qt::IntersectClip);
    painter.setBrush(m_style.fill.isValid() ? QBrush(m_style.fill) : QBrush(Qt::NoBrush));
    if (m_style.border.isValid() && m_style.borderWidth > 0) {
        painter.setPen(QPen(m_style.border, m_style.borderWidth));
        const double half = m_style.borderWidth / 2;
        shape = shape.adjusted(half, half, -half, -half);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (m_style.radius > 0)
        painter.drawRoundedRect(shape, m_style.radius, m_style.radius);
    else
        painter.drawRect(shape);
    painter.restore();
}

void Box::paint(QPainter& painter, const QRectF& rect) const
{
    double width = rect.width();
    if (m_shrink) width = std::min(width, naturalWidth());
    const QRectF outer(rect.x(), rect.y(), width, rect.height());
    const QRectF borderRect = outer.marginsRemoved(m_style.margin);
    paintDecoration(painter, borderRect, true, true);
    if (!m_child) return;
    const double b = m_style.borderWidth;
    m_child->paint(painter, borderRect.marginsRemoved(m_style.padding).adjusted(b, b, -b, -b));
}

void Box::dump(TextDump& dump, double width) const
{
    if (m_child) m_child->dump(dump, std::max(0.0, width - horizontalInset()));
}

std::vector<Fragment> Box::fragments(double width, const FlowContext& context) const
{
    if (!m_child || heightFor(width) <= context.pageHeight) return { wholeFragment(this, width) };
    const double inner = std::max(0.0, width - horizontalInset());
    auto pieces = m_child->fragments(inner, context);
    std::erase_if(pieces, [](const Fragment& f) { return f.pageBreak; });
    // Without pieces there is nothing to carry the decoration, so the box stays whole although it
    // is taller than a page.
    if (pieces.empty()) return { wholeFragment(this, width) };
    const double b = m_style.borderWidth;
    const double topInset = m_style.margin.top() + b + m_style.padding.top();
    const double bottomInset = m_style.margin.bottom() + b + m_style.padding.bottom();
    const double leftInset = m_style.margin.left() + b + m_style.padding.left();
    std::vector<Fragment> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == pieces.size();
        Fragment f = pieces[i];
        // A gap inside the box must stay even at the top of a page: it carries its stretch of the
        // sides, and the first or last piece holds an inset as well.
        f.dropAtPageTop = false;
        const double above = first ? topInset : 0;
        const double below = last ? bottomInset : 0;
        // With insets of 8 at the top and bottom, child pieces of 100, 10 and 100 become 108, 10
        // and 108, so each inset is counted once over all the pages.
        f.height = pieces[i].height + above + below;
        auto inner_paint = pieces[i].paint;
        const double pieceHeight = pieces[i].height;
        // Runs later, when the page is painted, so the values of this round are copied in. A gap
        // has no inner_paint and shows just the decoration.
        f.paint = [this, inner_paint, first, last, above, leftInset, inner, pieceHeight](
                      QPainter& painter, const QRectF& rect) {
            QRectF borderRect(rect.x() + m_style.margin.left(), rect.y(),
                rect.width() - m_style.margin.left() - m_style.margin.right(), rect.height());
            if (first) borderRect.setTop(borderRect.top() + m_style.margin.top());
            if (last) borderRect.setBottom(borderRect.bottom() - m_style.margin.bottom());
            paintDecoration(painter, borderRect, first, last);
            if (inner_paint)
                inner_paint(
                    painter, QRectF(rect.x() + leftInset, rect.y() + above, inner, pieceHeight));
        };
        out.push_back(std::move(f));
    }
    return out;
}

ElementPtr box(ElementPtr child, const BoxStyle& style)
{
    return std::make_shared<Box>(std::move(child), style);
}

ElementPtr spacer(double size)
{
    return std::make_shared<Spacer>(size);
}

// The size is 0, so the height comes wholly from the share given by Column::paint. A Row does not
// read this value; it goes by RowItem::flex.
ElementPtr flexSpacer(double flex)
{
    return std::make_shared<Spacer>(0, flex);
}

ElementPtr pageBreak()
{
    return std::make_shared<PageBreak>();
}

namespace {

    // Passes measuring, painting and dumping on to its child and changes only the marks on the
    // child's fragments. The child is never null, because the functions that create this class
    // return early for null.
    class KeepWithNext final : public Element {
    public:
        KeepWithNext(ElementPtr child, bool heading, QString anchor)
            : m_child(std::move(child))
            , m_heading(heading)
            , m_anchor(std::move(anchor))
        {
        }
        [[nodiscard]] double naturalWidth() const override { return m_child->naturalWidth(); }
        [[nodiscard]] double minWidth() const override { return m_child->minWidth(); }
        [[nodiscard]] double heightFor(double width) const override
        {
            return m_child->heightFor(width);
        }
        void paint(QPainter& painter, const QRectF& rect) const override
        {
            m_child->paint(painter, rect);
        }
        void dump(TextDump& dump, double width) const override { m_child->dump(dump, width); }
        [[nodiscard]] std::vector<Fragment> fragments(
            double width, const FlowContext& context) const override
        {
            auto pieces = m_child->fragments(width, context);
            if (pieces.empty()) return pieces;
            // Every piece but the last keeps with the next one as well, so
            // that a heading cut into lines never leaves its first line alone.
            for (auto& piece : pieces) {
                // Gaps and page breaks stay unmarked: a gap may be dropped, and a break is there
                // to part its neighbours.
                if (piece.pageBreak || piece.dropAtPageTop) continue;
                piece.keepWithNext = true;
                piece.heading = piece.heading || m_heading;
            }
            if (!m_anchor.isEmpty()) {
                // The anchor goes to the first piece with content, so that it marks where the
                // heading starts, and it replaces one that the child may have set.
                for (auto& piece : pieces) {
                    if (piece.pageBreak || piece.dropAtPageTop) continue;
                    piece.anchor = m_anchor;
                    break;
                }
            }
            return pieces;
        }

    private:
        ElementPtr m_child;
        bool m_heading;
        QString m_anchor;
    };

    // Reports its own natural width whatever the child says, and hands the child the smaller of
    // that and the space given: at a fixed width of 80, the child gets 80 in a space of 100 and 60
    // in a space of 60.
    class FixedWidth final : public Element {
    public:
        FixedWidth(ElementPtr child, double width)
            : m_child(std::move(child))
            , m_width(width)
        {
        }
        [[nodiscard]] double naturalWidth() const override { return m_width; }
        [[nodiscard]] double heightFor(double width) const override
        {
            return m_child->heightFor(std::min(width, m_width));
        }
        void paint(QPainter& painter, const QRectF& rect) const override
        {
            m_child->paint(painter,
                QRectF(rect.x(), rect.y(), std::min(rect.width(), m_width), rect.height()));
        }
        void dump(TextDump& dump, double width) const override
        {
            m_child->dump(dump, std::min(width, m_width));
        }

    private:
        ElementPtr m_child;
        double m_width;
    };

} // namespace

ElementPtr fixedWidth(ElementPtr element, double width)
{
    return std::make_shared<FixedWidth>(std::move(element), width);
}

ElementPtr keepWithNext(ElementPtr element)
{
    if (!element) return element;
    return std::make_shared<KeepWithNext>(std::move(element), false, QString());
}

ElementPtr headingPiece(ElementPtr element, const QString& anchor)
{
    if (!element) return element;
    return std::make_shared<KeepWithNext>(std::move(element), true, anchor);
}

} // namespace velari::reports::pdf
