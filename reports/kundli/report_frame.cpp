/*
 * Builds what surrounds the body of the kundli report: cover, running header and footer, closing
 * glossary and metadata. kundliReportDocument ties it together by adding the cover as a page of
 * its own and then flowing the body with the header and footer. The header is one shared element,
 * while the footer is built anew for the page number it is given. Text is drawn through pdfText,
 * which replaces typographic characters before layout. Pictures are optional, and the brand mark
 * is left out together with its spacing when it cannot be decoded.
 */
#include "reports/kundli/report_frame.h"

#include "engine/chart/vedic_chart.h"
#include "reports/format/report_formats.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <QFontMetricsF>

namespace velari::reports {

using namespace pdf;

namespace {

    // A filled bar without an outline colour. The thickness is its height, so the same helper
    // draws the 3 point accent bar and the 0.5 point footer line.
    ElementPtr rule(double thickness, QRgb color)
    {
        return std::make_shared<Shape>(
            ShapeSpec { ShapeSpec::Kind::rect, -1, thickness, rgb(color), {}, 0, 0 });
    }

    // Returns null both for absent bytes and for bytes that are no readable picture, so callers
    // need a single test before they add the mark and the gap beside it.
    ElementPtr brandMarkImage(const std::optional<QByteArray>& bytes, double size)
    {
        if (!decodesAsImage(bytes)) return nullptr;
        return std::make_shared<Image>(bytes, size, size);
    }

} // namespace

// The label comes with its own length, which is passed on, so the conversion does not rely on a
// terminating zero.
QString presetLabel(engine::KundliReportPreset preset)
{
    const auto label = engine::reportPresetInfo(preset).label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

// Stacks the picture layer and a framed column of centred lines. The column is filled from top to
// bottom, so the order of the push_back calls is the order on the page.
ElementPtr coverPage(const std::optional<QByteArray>& coverMandala, const QString& subtitle,
    const engine::CivilDateTime& generatedAt, const std::optional<QByteArray>& brandMark,
    const QString& name, engine::KundliReportPreset preset,
    const app::ChartPreferences& preferences)
{
    const auto circle = std::make_shared<Shape>(
        ShapeSpec { ShapeSpec::Kind::ellipse, 300, 300, {}, rgb(ReportPdfStyle::accent), 0.5, 0 });
    const auto background = std::make_shared<Image>(
        coverMandala, 420, 420, circle, QStringLiteral("cover mandala"), 0.14);

    std::vector<ElementPtr> lines;
    // The 8 point gap belongs to the mark: without a mark neither is added, and the title moves up
    // instead of leaving a hole.
    if (auto mark = brandMarkImage(brandMark, 56)) {
        lines.push_back(mark);
        lines.push_back(spacer(8));
    }
    const auto centred = Qt::AlignHCenter;
    lines.push_back(pdfText(
        QStringLiteral("Vedic Astrology Report"), brandStyle(28, ReportPdfStyle::ink), centred));
    lines.push_back(pdfText(QStringLiteral("Velari Jyotish"), smallMutedStyle(), centred));
    lines.push_back(spacer(28));
    // A very long name stops after four lines, so the cover keeps its layout.
    lines.push_back(
        pdfText(name, PdfTextStyle { 24, true, rgb(ReportPdfStyle::primary) }, centred, 4));
    lines.push_back(spacer(8));
    lines.push_back(pdfText(subtitle, bodyStyle(), centred));
    lines.push_back(spacer(20));
    // The preset label sits in a rounded outline of its own, with more padding at the sides (16)
    // than above and below (6).
    BoxStyle badge;
    badge.border = rgb(ReportPdfStyle::accent);
    badge.borderWidth = 1;
    badge.radius = 12;
    badge.padding = QMarginsF(16, 6, 16, 6);
    lines.push_back(box(pdfText(presetLabel(preset),
                            PdfTextStyle { 14, true, rgb(ReportPdfStyle::accent) }, centred),
        badge));
    // Takes up the free height, so the lines after it stand at the foot of the frame however many
    // lines the name above needs.
    lines.push_back(flexSpacer());
    // States the settings the chart was computed with, so they must be the preferences of the cast
    // and not those current at export.
    const auto system = chartSystemStatement(preferences);
    lines.push_back(pdfText(QString::fromStdString(system.cover), smallMutedStyle(), centred));
    lines.push_back(
        pdfText(QStringLiteral("Generated ") + QString::fromStdString(formatDateDmy(generatedAt)),
            smallMutedStyle(), centred));
    lines.push_back(spacer(8));
    lines.push_back(pdfText(
        QStringLiteral("Confidential - for personal guidance only."), smallMutedStyle(), centred));

    // With the 36 point page margin set in kundliReportDocument, the border starts 36 + 20 = 56
    // points from the page edge. The padding then puts the text about 28 points further in at the
    // sides and 32 at top and bottom.
    BoxStyle frame;
    frame.margin = QMarginsF(20, 20, 20, 20);
    frame.border = rgb(ReportPdfStyle::accent);
    frame.borderWidth = 2;
    frame.radius = 4;
    frame.padding = QMarginsF(28, 32, 28, 32);
    std::vector<StackLayer> layers;
    layers.push_back({ background, false });
    layers.push_back({ box(column(std::move(lines), CrossAlign::center), frame), true });
    // The same test as in brandMarkImage, so this entry is added exactly when the mark was left
    // out above. It has size 0 by 0 and takes no room.
    if (!decodesAsImage(brandMark)) {
        // Named in the dump: the cover has no brand mark.
        layers.push_back(
            { std::make_shared<Image>(std::nullopt, 0, 0, nullptr, QStringLiteral("brand mark")),
                false });
    }
    return std::make_shared<Stack>(std::move(layers));
}

// Takes no page number, which is what lets one header element serve all body pages. Below a band
// of 18 points, the spacers and the line add 6 + 4 + 1 + 8 = 19 points to the height of the text
// row.
ElementPtr pageHeader(const std::optional<QByteArray>& headerBand,
    const std::optional<QByteArray>& brandMark, const QString& name)
{
    const auto bar = rule(3, ReportPdfStyle::accent);
    const auto band = std::make_shared<Image>(
        headerBand, -1, 18, bar, QStringLiteral("header band"), 1.0, true);
    std::vector<RowItem> brand;
    if (auto mark = brandMarkImage(brandMark, 16)) {
        brand.push_back({ mark });
        brand.push_back({ spacer(6) });
    }
    brand.push_back({ pdfText(QStringLiteral("Velari"), brandStyle(10, ReportPdfStyle::primary)) });
    std::vector<RowItem> items;
    items.push_back({ row(std::move(brand), MainAlign::start, CrossAlign::center) });
    // The name takes the width left beside the brand and stops after two lines, which bounds the
    // height the header takes from the body.
    items.push_back({ pdfText(name, smallMutedStyle(), Qt::AlignRight, 2), 1 });
    return column(
        {
            band,
            spacer(6),
            row(std::move(items), MainAlign::spaceBetween, CrossAlign::center, 12),
            spacer(4),
            rule(1, ReportPdfStyle::border),
            // The body starts clear of the rule.
            spacer(8),
        },
        CrossAlign::stretch);
}

// Called with the number of the page being written, so it cannot be shared between pages as the
// header is. The name stops after two lines to keep the footer low.
ElementPtr pageFooter(const QString& name, int pageNumber, engine::KundliReportPreset preset)
{
    PdfTextStyle brand = brandStyle(8, ReportPdfStyle::primary);
    std::vector<RowItem> items;
    items.push_back({ pdfText(QStringLiteral("Velari"), brand) });
    items.push_back({ pdfText(name, smallMutedStyle(), Qt::AlignHCenter, 2), 0, true });
    items.push_back(
        { pdfText(QStringLiteral("Page ") + QString::number(pageNumber), smallMutedStyle()) });
    items.push_back({ pdfText(presetLabel(preset), smallMutedStyle()) });
    return column(
        {
            rule(0.5, ReportPdfStyle::border),
            spacer(6),
            // At least 16 points between the texts, so that they never touch.
            row(std::move(items), MainAlign::spaceBetween, CrossAlign::center, 16),
        },
        CrossAlign::stretch);
}

// A separate element so that a section can close with the same wording; glossarySection does so.
ElementPtr gemstoneDisclaimer()
{
    return column({
        spacer(8),
        pdfText(QStringLiteral("For personal guidance only. Gemstones and rituals vary by "
                               "tradition - consult a qualified Jyotishi before wearing stones."),
            smallMutedStyle(), Qt::AlignHCenter),
    });
}

ElementPtr glossarySection()
{
    static constexpr const char* Terms[] = {
        "Rashi - Zodiac sign (30 deg arc); e.g. Mesha (Aries).",
        "Bhava - House counted from Lagna; life-area of the chart.",
        "Graha - Planet; includes Sun through Saturn, Rahu, Ketu.",
        "Lagna - Ascendant Rashi rising at birth.",
        "Nakshatra - Lunar mansion (27 divisions).",
        "Gochar - Current transit position of a Graha.",
        "Dasha - Planetary period governing life themes.",
    };
    const PdfTextStyle bullet { 10, false, rgb(ReportPdfStyle::accent) };
    // The gap after the bullet is as wide as a space in the body font, so it follows the body
    // style if that changes.
    const double spaceWidth = QFontMetricsF(fontOf(bodyStyle())).horizontalAdvance(u' ');
    std::vector<ElementPtr> children;
    children.push_back(headingBlock(QStringLiteral("Glossary"), QStringLiteral("Shabdakosh")));
    for (const char* term : Terms) {
        // Bullet, gap and text are separate row items, so the wrapped lines of a long term align
        // under its text and not under the bullet. Aligning at the start keeps the bullet on the
        // first line.
        children.push_back(row({ { pdfText(QStringLiteral("*"), bullet) }, { spacer(spaceWidth) },
                                   { pdfText(QString::fromUtf8(term), bodyStyle()), 1 } },
            MainAlign::start, CrossAlign::start));
        children.push_back(spacer(6));
    }
    children.push_back(spacer(12));
    children.push_back(gemstoneDisclaimer());
    return column(std::move(children), CrossAlign::stretch);
}

// The name does not pass through pdfText here, so it is sanitized by hand. A name of "Asha" gives
// the title "Asha - Kundli Report".
PdfMetadata kundliReportMetadata(const QString& profileName, engine::KundliReportPreset preset)
{
    return PdfMetadata {
        sanitizePdfText(profileName) + QStringLiteral(" - Kundli Report"),
        QStringLiteral("Velari Vedic Astrology"),
        QStringLiteral("Velari"),
        presetLabel(preset),
    };
}

// Takes the body by value and moves it into the flow, so a caller can give up its vector without
// copying it.
PdfDocument kundliReportDocument(const KundliDocumentFrame& frame, std::vector<ElementPtr> body)
{
    PdfDocument document(kundliReportMetadata(frame.profileName, frame.preset));
    // The index is shared with the frame's owner, so body elements that hold the same pointer can
    // see the heading pages filled in here.
    document.setPageIndex(frame.pageIndex);
    document.addPage(
        coverPage(frame.assets.coverMandala, frame.subtitle, frame.generatedAt,
            frame.assets.brandMark, frame.profileName, frame.preset, frame.preferences),
        QMarginsF(36, 36, 36, 36));
    // Local copies, because the callbacks given to addFlow are stored in the document, which is
    // returned and may outlive the frame. Capturing the frame by reference would leave them
    // dangling.
    const auto assets = frame.assets;
    const QString name = frame.profileName;
    const auto preset = frame.preset;
    // The header is the same on every page: made once, its pictures read once.
    const ElementPtr header = pageHeader(assets.headerBand, assets.brandMark, name);
    // The header callback ignores the page number and returns the shared element; the footer
    // callback uses it. Both capture by value.
    document.addFlow(
        std::move(body), QMarginsF(36, 28, 36, 44), [header](int) { return header; },
        [name, preset](int page) { return pageFooter(name, page, preset); });
    return document;
}

} // namespace velari::reports
