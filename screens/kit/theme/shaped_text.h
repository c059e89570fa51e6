#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <array>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

namespace velari::screens {

// A plain text laid out as QPainter::drawText and QFontMetrics::boundingRect
// lay out a rectangle's text, shaped once: they shape the text anew at every
// call, and a label is measured at several widths and painted often. One
// text layout is kept open and its lines are laid out again for each width
// asked (breaking lines reuses the glyphs; beginning a layout would shape
// them again); the measures of the last few widths are kept. A width that
// holds the text's one line unbroken is answered from it. The flags are
// drawText's own alignment and wrapping flags, left to right.
class ShapedText {
public:
    ShapedText(QString text, QFont font, const QPaintDevice* device);
    ~ShapedText();

    // The text drawText would lay out as given: no tabs, carriage returns or
    // length variants, no right-to-left script, and a font without lines.
    [[nodiscard]] static bool canShape(const QString& text, const QFont& font);

    // As QFontMetrics::boundingRect(rect, flags, text).
    [[nodiscard]] QRect boundingRect(const QRect& rect, int flags);
    // As QPainter::drawText(rect, flags, text), in the painter's pen.
    void draw(QPainter& painter, const QRectF& rect, int flags);
    // The text's width on one line, its trailing spaces left out, unrounded.
    [[nodiscard]] qreal naturalWidth();

private:
    struct Extent {
        qreal width = 0;
        qreal height = 0;
    };
    // Lines at a width; stopHeight ends them at the first line that reaches
    // it, as drawing into a clipped rectangle does.
    struct Lines {
        qreal lineWidth = 0;
        std::optional<qreal> stopHeight;
        friend bool operator==(const Lines&, const Lines&) = default;
    };
    struct Measure {
        Lines lines;
        Extent extent;
    };
    // The lines that answer for a width: the unbroken line where it holds.
    [[nodiscard]] Lines linesFor(qreal lineWidth, std::optional<qreal> stopHeight);
    [[nodiscard]] Extent extentOf(const Lines& lines);
    // Lays the kept layout's lines out as asked, unless they are so already.
    Extent layLines(const Lines& lines);
    [[nodiscard]] static qreal lineWidthFor(const QRectF& rect, int flags);

    QString m_text;
    QFont m_font;
    const QPaintDevice* m_device;
    std::unique_ptr<QTextLayout> m_layout; // begun once, never ended
    std::optional<Lines> m_laid; // what its lines are now
    Extent m_laidExtent;
    qreal m_leading = 0;
    std::optional<Extent> m_unbroken;
    qreal m_unbrokenFrom = 0; // the narrowest width that surely holds it
    bool m_breakable = true; // it has a place a line may end
    std::array<std::optional<Measure>, 6> m_measures;
    std::size_t m_nextMeasure = 0;
};

// The shaped text of a widget that paints one text, kept from paint to
// paint until the text or the painter's font changes.
class KeptShapedText {
public:
    // As painter.drawText(rect, flags, text).
    void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);

private:
    QString m_text;
    QFont m_font;
    std::unique_ptr<ShapedText> m_shaped;
};

} // namespace velari::screens
