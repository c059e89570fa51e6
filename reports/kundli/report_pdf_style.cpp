/*
 * Holds the shared look of the kundli report: text styles, heading, table and the cleaning of text
 * before it is drawn. pdfText and pdfTable pass their strings through sanitizePdfText, so sections
 * built with them need not clean text themselves. headingBlock builds on pdfText and also
 * registers an anchor for the page index.
 */
#include "reports/kundli/report_pdf_style.h"

#include "reports/assets/report_assets.h"
#include "reports/pdf/elements.h"
#include "reports/pdf/table.h"

#include <QRegularExpression>

namespace velari::reports {

using namespace pdf;

PdfTextStyle bodyStyle()
{
    return PdfTextStyle { 10, false, QColor::fromRgb(ReportPdfStyle::black) };
}

PdfTextStyle smallMutedStyle()
{
    return PdfTextStyle { 8, false, QColor::fromRgb(ReportPdfStyle::muted) };
}

PdfTextStyle cardTitleStyle()
{
    return PdfTextStyle { 11, true, QColor::fromRgb(ReportPdfStyle::black) };
}

// The one style here that selects the brand font role; size and colour are left to the caller.
PdfTextStyle brandStyle(double size, QRgb color)
{
    return PdfTextStyle { size, true, QColor::fromRgb(color), FontRole::brand };
}

// Replaces typographic characters with plain ones, then tidies the spaces this adds. An em dash
// between spaces first becomes a hyphen with two spaces on each side, and ends as " - ". Two such
// dashes in a row merge into one. The result is also trimmed, so leading and trailing spaces
// cannot be used for layout.
QString sanitizePdfText(const QString& text)
{
    struct Swap {
        char16_t from;
        const char* to;
    };
    static constexpr Swap Swaps[] = {
        { u'\u2014', " - " },
        { u'\u2013', "-" },
        { u'\u00B7', " | " },
        { u'\u2022', "*" },
        { u'\u2192', " -> " },
        { u'\u2018', "'" },
        { u'\u2019', "'" },
        { u'\u201C', "\"" },
        { u'\u201D', "\"" },
        { u'\u2026', "..." },
    };
    QString out = text;
    for (const Swap& s : Swaps)
        out.replace(QChar(s.from), QLatin1String(s.to));
    // Static, so the two patterns are built once and reused by later calls. They run after the
    // swaps, because the swaps are what create doubled spaces.
    static const QRegularExpression doubleDash(QStringLiteral("\\s+-\\s+-\\s+"));
    static const QRegularExpression spaces(QStringLiteral("  +"));
    out.replace(doubleDash, QStringLiteral(" - "));
    out.replace(spaces, QStringLiteral(" "));
    return out.trimmed();
}

ElementPtr pdfText(
    const QString& value, const PdfTextStyle& style, Qt::Alignment alignment, int maxLines)
{
    return text(sanitizePdfText(value), style, alignment, maxLines);
}

// Lays out an optional icon, an accent bar and the titles in one row. An icon that cannot be
// decoded is dropped with its gap, and an empty subtitle counts as none.
ElementPtr headingBlock(const QString& title, const std::optional<QString>& subtitle,
    const std::optional<QByteArray>& icon, const QString& anchor)
{
    std::vector<RowItem> items;
    if (decodesAsImage(icon)) {
        items.push_back({ std::make_shared<Image>(icon, 24, 24) });
        items.push_back({ spacer(8) });
    }
    items.push_back({ std::make_shared<Shape>(ShapeSpec {
        ShapeSpec::Kind::rect, 4, 26, QColor::fromRgb(ReportPdfStyle::accent), {}, 0, 2 }) });
    items.push_back({ spacer(10) });
    std::vector<ElementPtr> titles {
        pdfText(title, PdfTextStyle { 14, true, QColor::fromRgb(ReportPdfStyle::black) }),
    };
    if (subtitle && !subtitle->isEmpty()) titles.push_back(pdfText(*subtitle, smallMutedStyle()));
    // The titles take the width left over in the row, so a long title wraps beside the bar.
    items.push_back({ column(std::move(titles), CrossAlign::stretch), 1 });
    BoxStyle style;
    style.margin = QMarginsF(0, 14, 0, 8);
    // The title names the heading in the document's page index where no
    // anchor of its own does.
    return headingPiece(box(row(std::move(items), MainAlign::start, CrossAlign::center), style),
        anchor.isEmpty() ? sanitizePdfText(title) : anchor);
}

// Cells go to the Table as plain strings and do not pass through pdfText, so header and body are
// cleaned here. Column count and order stay as given, which keeps the optional flex values matched
// to their columns.
ElementPtr pdfTable(const QStringList& header, const std::vector<QStringList>& rows,
    const std::optional<std::vector<double>>& flex, double bodySize)
{
    TableStyle style;
    style.header = PdfTextStyle { 10, true, QColor::fromRgb(ReportPdfStyle::white) };
    style.body = PdfTextStyle { bodySize, false, QColor::fromRgb(ReportPdfStyle::black) };
    style.headerFill = QColor::fromRgb(ReportPdfStyle::primary);
    style.stripeFill = QColor::fromRgb(ReportPdfStyle::stripe);
    style.border = QColor::fromRgb(ReportPdfStyle::border);
    style.borderWidth = 0.5;
    QStringList cleanHeader;
    for (const QString& h : header)
        cleanHeader << sanitizePdfText(h);
    std::vector<QStringList> cleanRows;
    cleanRows.reserve(rows.size());
    for (const QStringList& r : rows) {
        QStringList cells;
        for (const QString& c : r)
            cells << sanitizePdfText(c);
        cleanRows.push_back(cells);
    }
    return std::make_shared<Table>(cleanHeader, std::move(cleanRows), style, flex);
}

} // namespace velari::reports
