#pragma once

#include "reports/pdf/element.h"

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSvgRenderer;

// The building blocks of a report page.
namespace velari::reports::pdf {

struct NaturalText;
struct WrappedText;

// A text in one style, wrapped at words (inside a word when it is longer than
// the width), shaped by Qt's text layout so that Devanagari conjuncts and
// mixed directions come out right. With a line limit, the last kept line ends
// in an ellipsis when the text goes on.
class Text final : public Element {
public:
    Text(QString text, PdfTextStyle style, Qt::Alignment alignment = Qt::AlignLeft,
        int maxLines = 0);
    ~Text() override;

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;
    [[nodiscard]] std::vector<Fragment> fragments(
        double width, const FlowContext& context) const override;

    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] const PdfTextStyle& style() const { return m_style; }

private:
    // The lines at a width, shared with the fragments that draw them.
    [[nodiscard]] std::shared_ptr<const WrappedText> linesFor(double width) const;
    [[nodiscard]] const NaturalText& natural() const;

    QString m_text;
    PdfTextStyle m_style;
    Qt::Alignment m_alignment;
    int m_maxLines;
    // The text measured unwrapped, and its lines at the last width asked for
    // (both from the process's measurements, text_shaping.h).
    mutable std::shared_ptr<const NaturalText> m_natural;
    mutable std::shared_ptr<const WrappedText> m_lines;
    mutable double m_linesWidth = -1;
};

// Fixed or flexible empty space: in a column its height, in a row its width.
class Spacer final : public Element {
public:
    explicit Spacer(double size, double flex = 0)
        : m_size(size)
        , m_flex(flex)
    {
    }
    [[nodiscard]] double naturalWidth() const override { return m_size; }
    [[nodiscard]] double heightFor(double) const override { return m_size; }
    void paint(QPainter&, const QRectF&) const override { }
    void dump(TextDump&, double) const override { }
    [[nodiscard]] std::vector<Fragment> fragments(double width, const FlowContext&) const override;
    [[nodiscard]] double flex() const override { return m_flex; }

private:
    double m_size;
    double m_flex;
};

// A rectangle, rounded rectangle or ellipse; width < 0 fills the given width.
struct ShapeSpec {
    enum class Kind { rect, ellipse } kind = Kind::rect;
    double width = -1;
    double height = 1;
    QColor fill; // invalid: none
    QColor stroke; // invalid: none
    double strokeWidth = 0;
    double radius = 0;
};
class Shape final : public Element {
public:
    explicit Shape(ShapeSpec spec)
        : m_spec(spec)
    {
    }
    [[nodiscard]] double naturalWidth() const override
    {
        return m_spec.width < 0 ? 0 : m_spec.width;
    }
    [[nodiscard]] double heightFor(double) const override { return m_spec.height; }
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump&, double) const override { }

private:
    ShapeSpec m_spec;
};

// True when the bytes are an SVG drawing that can be drawn.
[[nodiscard]] bool isSvgDrawing(const QByteArray& bytes);

// The pixels of PNG (or other image) bytes, premultiplied where they have an
// alpha channel; a null image when they do not decode. Bytes asked for again
// soon after are not decoded again.
[[nodiscard]] QImage decodedImage(const QByteArray& bytes);

// A picture from SVG, PNG (or other image) bytes, scaled to fit its box and
// centred; width < 0 fills the given width (stretched). An SVG drawing is
// painted as vectors. Bytes that are absent or do not decode give the
// fallback instead, named in the dump.
class Image final : public Element {
public:
    Image(const std::optional<QByteArray>& bytes, double width, double height,
        ElementPtr fallback = nullptr, QString fallbackName = {}, double opacity = 1.0,
        bool stretch = false);
    // Pixels painted by the caller, as they are: a null image gives the
    // fallback.
    Image(QImage pixels, double width, double height, ElementPtr fallback = nullptr,
        QString fallbackName = {});

    [[nodiscard]] bool decoded() const { return m_svg || !m_image.isNull(); }
    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;

private:
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_image;
    double m_width;
    double m_height;
    ElementPtr m_fallback;
    QString m_fallbackName;
    double m_opacity;
    bool m_stretch;
};

enum class CrossAlign { start, center, end, stretch };
enum class MainAlign { start, center, end, spaceBetween };

// Children from top to bottom; flexible spacers share any extra height.
class Column final : public Element {
public:
    explicit Column(std::vector<ElementPtr> children, CrossAlign align = CrossAlign::stretch,
        double spacing = 0, bool keepTogether = false);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;
    [[nodiscard]] std::vector<Fragment> fragments(
        double width, const FlowContext& context) const override;

private:
    [[nodiscard]] QRectF childRect(
        const ElementPtr& child, double x, double y, double width, double height) const;
    [[nodiscard]] double childWidth(const ElementPtr& child, double width) const;

    std::vector<ElementPtr> m_children;
    CrossAlign m_align;
    double m_spacing;
    bool m_keepTogether;
};

// One item of a row: its own width (0 flex), or a share of the width left.
struct RowItem {
    ElementPtr element;
    double flex = 0;
    // Keeps its own width but gives it up (and wraps) when the row is too wide.
    bool shrinkable = false;
};

// Children from left to right; a row is never split over pages.
class Row final : public Element {
public:
    explicit Row(std::vector<RowItem> items, MainAlign main = MainAlign::start,
        CrossAlign cross = CrossAlign::center, double spacing = 0);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;

private:
    [[nodiscard]] std::vector<double> widthsFor(double width) const;

    std::vector<RowItem> m_items;
    MainAlign m_main;
    CrossAlign m_cross;
    double m_spacing;
};

// Children at their natural widths, left to right, starting a new line when
// the next one does not fit; each line may go to a new page.
class Wrap final : public Element {
public:
    explicit Wrap(std::vector<ElementPtr> children, double spacing = 0, double runSpacing = 0);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;
    [[nodiscard]] std::vector<Fragment> fragments(
        double width, const FlowContext& context) const override;

private:
    [[nodiscard]] std::vector<std::vector<std::size_t>> linesFor(double width) const;
    [[nodiscard]] double lineHeight(const std::vector<std::size_t>& line) const;
    void paintLine(
        QPainter& painter, const std::vector<std::size_t>& line, double x, double y) const;

    std::vector<ElementPtr> m_children;
    double m_spacing;
    double m_runSpacing;
};

// One layer of a stack: centred at its natural size, or filling the area.
struct StackLayer {
    ElementPtr element;
    bool fill = false;
};

// Layers over one area, the first at the back.
class Stack final : public Element {
public:
    explicit Stack(std::vector<StackLayer> layers);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;

private:
    std::vector<StackLayer> m_layers;
};

struct BoxStyle {
    QColor fill; // invalid: none
    QColor border; // invalid: none
    double borderWidth = 0;
    double radius = 0;
    QMarginsF padding;
    QMarginsF margin; // outside the border
};

// A child inside padding, a border and a fill. A box that fits a page stays
// whole; a taller one breaks between its child's fragments and draws its
// sides on every piece, its top on the first and its bottom on the last.
class Box final : public Element {
public:
    Box(ElementPtr child, BoxStyle style, bool shrinkToContent = false);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;
    [[nodiscard]] std::vector<Fragment> fragments(
        double width, const FlowContext& context) const override;

    [[nodiscard]] bool shrinkToContent() const { return m_shrink; }

private:
    void paintDecoration(QPainter& painter, const QRectF& borderRect, bool top, bool bottom) const;
    [[nodiscard]] double horizontalInset() const;

    ElementPtr m_child;
    BoxStyle m_style;
    bool m_shrink;
};

// Starts a new page.
class PageBreak final : public Element {
public:
    [[nodiscard]] double naturalWidth() const override { return 0; }
    [[nodiscard]] double heightFor(double) const override { return 0; }
    void paint(QPainter&, const QRectF&) const override { }
    void dump(TextDump&, double) const override { }
    [[nodiscard]] std::vector<Fragment> fragments(double, const FlowContext&) const override;
};

// Shorthands.
[[nodiscard]] ElementPtr text(const QString& text, const PdfTextStyle& style,
    Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0);
[[nodiscard]] ElementPtr spacer(double size);
[[nodiscard]] ElementPtr flexSpacer(double flex = 1);
[[nodiscard]] ElementPtr column(
    std::vector<ElementPtr> children, CrossAlign align = CrossAlign::stretch, double spacing = 0);
[[nodiscard]] ElementPtr keepTogether(std::vector<ElementPtr> children);
[[nodiscard]] ElementPtr row(std::vector<RowItem> items, MainAlign main = MainAlign::start,
    CrossAlign cross = CrossAlign::center, double spacing = 0);
[[nodiscard]] ElementPtr box(ElementPtr child, const BoxStyle& style);
[[nodiscard]] ElementPtr pageBreak();
// The element laid out at a fixed width (its natural and least width).
[[nodiscard]] ElementPtr fixedWidth(ElementPtr element, double width);
// The element's last piece stays on one page with the first piece after it.
[[nodiscard]] ElementPtr keepWithNext(ElementPtr element);
// A heading: it stays on one page with what follows it, and its first piece
// records its page in the document's page index under the anchor, if given.
[[nodiscard]] ElementPtr headingPiece(ElementPtr element, const QString& anchor = {});

} // namespace velari::reports::pdf
