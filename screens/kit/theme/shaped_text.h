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
// lay out a rectangle's text, kept for the widths it was laid out at: they
// shape the text anew at every call, and a label is measured several times
// and painted often. The text is shaped once on one line; a width that holds
// that line unbroken is answered from it, and a narrower one is laid out (and
// shaped) once and kept, the last two of them. The flags are drawText's own
// alignment and wrapping flags, left to right.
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
    // The lines at one width; stopHeight ends them at the first line that
    // reaches it, as drawing into a clipped rectangle does.
    struct Laid {
        qreal lineWidth = 0;
        std::optional<qreal> stopHeight;
        std::unique_ptr<QTextLayout> layout;
        Extent extent;
    };
    [[nodiscard]] const Laid& laidOut(qreal lineWidth, std::optional<qreal> stopHeight);
    [[nodiscard]] Laid layOut(qreal lineWidth, std::optional<qreal> stopHeight) const;
    [[nodiscard]] static qreal lineWidthFor(const QRectF& rect, int flags);

    QString m_text;
    QFont m_font;
    const QPaintDevice* m_device;
    qreal m_leading = 0;
    std::optional<Laid> m_unbroken;
    qreal m_unbrokenFrom = 0; // the narrowest width that surely holds it
    bool m_breakable = true; // it has a place a line may end
    std::array<std::optional<Laid>, 2> m_narrow;
    std::size_t m_nextNarrow = 0;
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
