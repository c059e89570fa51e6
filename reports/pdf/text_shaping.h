#pragma once

#include "reports/pdf/element.h"
#include "reports/pdf/shaped_text.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;

// Texts measured and shaped by Qt's text layout once for the process, kept
// as plain values that any thread may read, and drawn from those values.
namespace velari::reports::pdf {

// One line of a laid-out text.
struct MeasuredLine {
    double top = 0; // from the text's top
    double height = 0; // with the style's line spacing
    QString text; // as the text dump reads it: without spaces at its ends
    ShapedLine glyphs;
};

// A text's lines at one width; the last one ends in an ellipsis when a line
// limit cut the text.
struct WrappedText {
    std::vector<MeasuredLine> lines;
    double height = 0;
};

// A text laid out unwrapped: it breaks only where the text does.
struct NaturalText {
    double widest = 0; // the widest line's natural width
    double widestWord = 0;
    // A text of one line: that line, drawn left-aligned at every width it
    // fits in; null for a text of several lines.
    std::shared_ptr<const WrappedText> oneLine;
    double oneLineWidth = 0; // its natural width
};

// The text unwrapped in the style. The same text and style give the same
// object until the process has measured very many texts: a report prints
// the same signs, names and dates in many rows, and a second export of a
// report measures nothing again. The style's colour plays no part.
[[nodiscard]] std::shared_ptr<const NaturalText> naturalText(
    const QString& text, const PdfTextStyle& style);
// The text wrapped at width (in points, at least 1) at word boundaries, or
// inside a word longer than the width; maxLines 0 keeps every line.
[[nodiscard]] std::shared_ptr<const WrappedText> wrappedText(const QString& text,
    const PdfTextStyle& style, double width, Qt::Alignment alignment, int maxLines);

// Draws a line of a text whose top-left corner is at origin, in the
// painter's pen: on the PDF writer from the shaped glyphs, elsewhere from
// the line's text in the style's font.
void drawMeasuredLine(
    QPainter& painter, const MeasuredLine& line, const PdfTextStyle& style, const QPointF& origin);

} // namespace velari::reports::pdf
