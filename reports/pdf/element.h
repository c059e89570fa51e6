#pragma once

#include "reports/pdf/text_dump.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;

// The layout kit of the PDF reports. All lengths are points (the document is
// written at 72 units per inch). An element measures itself for a width,
// paints into a rectangle of that width, and cuts itself into fragments that
// the paginator flows over pages.
namespace velari::reports::pdf {

enum class FontRole {
    body, // Inter, Devanagari from Noto Sans Devanagari
    brand, // the heading face: Inter's digits, Cinzel, then Noto Sans Devanagari
};

struct PdfTextStyle {
    double size = 10;
    bool bold = false;
    QColor color = QColor(0, 0, 0);
    FontRole role = FontRole::body;
    double lineSpacing = 1.0; // multiple of the font's line height

    [[nodiscard]] PdfTextStyle withColor(const QColor& c) const;
    [[nodiscard]] PdfTextStyle withSize(double s) const;
    [[nodiscard]] PdfTextStyle withBold(bool b = true) const;
};

// The application's own font for a style, never a system font.
[[nodiscard]] QFont fontOf(const PdfTextStyle& style);

// Registers the application's fonts once for the reports; throws
// std::runtime_error naming a font file that is missing.
void ensureReportFonts();

struct FlowContext {
    double pageHeight = 0; // the body height of one page
};

// A piece that the paginator places whole: it breaks only between fragments.
// A fragment taller than a page is cut across pages and clipped.
struct Fragment {
    double height = 0;
    std::function<void(QPainter&, const QRectF&)> paint; // the rect has the fragment's height
    std::function<void(TextDump&)> dump;
    bool pageBreak = false; // starts a new page; has no height
    bool dropAtPageTop = false; // a gap that would open a page is left out
    bool keepWithNext = false; // moves to the next page when the next fragment would not fit
    // Drawn again above this fragment when it opens a page and the fragment
    // before it belonged to the same group (a table's header row).
    std::shared_ptr<const Fragment> repeatHeader;
    const void* group = nullptr;
    // One of a run of rows of its group (a table's data rows): a page break
    // inside the run leaves at least three of them behind and carries at
    // least three over, where the page allows.
    bool groupRow = false;
    bool heading = false; // a heading: never the last piece of a page
    QString anchor; // the name under which the page index records this piece's page
};

// The page on which each anchor first landed, by its name. The document fills
// it before it paints, so that a contents page can print the numbers; it
// counts every page of the document, the cover included.
struct PageIndex {
    std::map<QString, int> pages;
};

class Element {
public:
    virtual ~Element() = default;
    // The width the content needs without wrapping.
    [[nodiscard]] virtual double naturalWidth() const = 0;
    // The narrowest width at which nothing but whole words wrap.
    [[nodiscard]] virtual double minWidth() const { return naturalWidth(); }
    [[nodiscard]] virtual double heightFor(double width) const = 0;
    // Paints into rect, whose width is the laid-out width and whose height is
    // at least heightFor(width).
    virtual void paint(QPainter& painter, const QRectF& rect) const = 0;
    virtual void dump(TextDump& dump, double width) const = 0;
    // Pieces for the page flow; by default the element is one piece.
    [[nodiscard]] virtual std::vector<Fragment> fragments(
        double width, const FlowContext& context) const;
    // A column gives flexible space to children that ask for it.
    [[nodiscard]] virtual double flex() const { return 0; }
};

using ElementPtr = std::shared_ptr<const Element>;

// The one fragment of an element painted at width. The element must outlive
// the fragment (the document holds every element while it is written).
[[nodiscard]] Fragment wholeFragment(const Element* element, double width);

// Fragments moved right by dx and painted dx narrower.
[[nodiscard]] Fragment shifted(Fragment fragment, double dx, double width);

} // namespace velari::reports::pdf
