/*
 * Turns text styles into fonts and elements into fragments for the page flow. A fragment fixes its
 * height when made but calls back into its element to paint and dump, and shifting wraps that
 * paint callback in another.
 */
#include "reports/pdf/element.h"

#include "app/theme/app_fonts.h"
#include "app/theme/text_styles.h"

#include <QPainter>

#include <mutex>

namespace velari::reports::pdf {

PdfTextStyle PdfTextStyle::withColor(const QColor& c) const
{
    PdfTextStyle s = *this;
    s.color = c;
    return s;
}

PdfTextStyle PdfTextStyle::withSize(double size) const
{
    PdfTextStyle s = *this;
    s.size = size;
    return s;
}

PdfTextStyle PdfTextStyle::withBold(bool b) const
{
    PdfTextStyle s = *this;
    s.bold = b;
    return s;
}

QFont fontOf(const PdfTextStyle& style)
{
    app::TextStyle base;
    // The brand role ignores style.bold; colour and line spacing never reach the font in either
    // role.
    if (style.role == FontRole::brand) {
        // Cinzel comes at one weight only.
        base = app::TextStyle { QString::fromLatin1(app::HeadingFamily), std::nullopt, style.size,
            QFont::DemiBold, std::nullopt };
    } else {
        base = app::TextStyle { QString::fromLatin1(app::BodyFamily), std::nullopt, style.size,
            style.bold ? QFont::Bold : QFont::Normal, std::nullopt };
    }
    QFont font = app::fontOf(base);
    // Unhinted outlines: the page is vector output, and measured widths must
    // be the ones the PDF draws.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ensureReportFonts()
{
    static std::once_flag once;
    // If registration throws, the flag stays unset, so the next call tries again.
    std::call_once(once, [] { app::registerAppFonts(app::defaultFontsDir()); });
}

std::vector<Fragment> Element::fragments(double width, const FlowContext&) const
{
    return { wholeFragment(this, width) };
}

Fragment wholeFragment(const Element* element, double width)
{
    Fragment f;
    f.height = element->heightFor(width);
    // Captures the bare pointer, and the width painted is the rect's, not the one measured here.
    f.paint = [element](QPainter& painter, const QRectF& rect) { element->paint(painter, rect); };
    f.dump = [element, width](TextDump& dump) { element->dump(dump, width); };
    return f;
}

Fragment shifted(Fragment fragment, double dx, double width)
{
    // A piece with nothing to paint, such as a plain gap, passes through unchanged.
    if (!fragment.paint) return fragment;
    auto inner = fragment.paint;
    fragment.paint = [inner, dx, width](QPainter& painter, const QRectF& rect) {
        // With dx 12 and width 488, a rect at x 40 and 500 wide becomes x 52 and 488 wide. Height,
        // dump and repeatHeader stay as they were.
        inner(painter, QRectF(rect.x() + dx, rect.y(), width, rect.height()));
    };
    return fragment;
}

} // namespace velari::reports::pdf
