/*
 * Turns the computed chart data into the report's sections on life areas, yogas, doshas, Shadbala
 * and remedies, plus a grid of Ashtakavarga tiles. The section functions read a ReportBodyContext
 * and return their elements in page order, heading first, for the caller to place. The context's
 * summary and full modes decide how many entries are kept and how much detail goes with them.
 * Small helpers pick the colours and status words and tie a row to its explanation. No state is
 * kept between calls, so the sections can be built in whatever order the report wants.
 */
#include "reports/kundli/report_later_sections.h"

#include "engine/chart/vedic_chart.h"
#include "engine/text/bilingual_text.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_frame.h"
#include "reports/kundli/report_pdf_style.h"
#include "reports/kundli/report_text.h"
#include "reports/pdf/elements.h"

#include <algorithm>
#include <set>

namespace velari::reports {

using namespace pdf;

namespace {

    // Five segments of equal weight share the row's width. A rating of 3 gives three in the
    // primary colour and two in the border colour; 0 or less fills none, 5 or more fills all.
    ElementPtr ratingBar(int rating)
    {
        std::vector<RowItem> segments;
        for (int i = 0; i < 5; ++i)
            segments.push_back(
                { std::make_shared<Shape>(ShapeSpec { ShapeSpec::Kind::rect, -1, 6,
                      rgb(i < rating ? ReportPdfStyle::primary : ReportPdfStyle::border), {}, 0,
                      2 }),
                    1 });
        return row(std::move(segments), MainAlign::start, CrossAlign::start, 3);
    }

    // A row and its explanation stay on one page.
    ElementPtr withDetail(ElementPtr head, const QString& detail, double left, double below)
    {
        return keepTogether({ std::move(head), detailLine(detail, left, below) });
    }

    // Takes the first text that is there: effects, then condition, then the plain description. The
    // last is returned even when it is empty, so the result may be empty.
    QString yogaText(const engine::YogaInsight& yoga)
    {
        if (!yoga.effects.empty()) return qs(yoga.effects);
        if (!yoga.condition.empty()) return qs(yoga.condition);
        return qs(yoga.result.description);
    }

} // namespace

// ---- life areas -------------------------------------------------------------

ElementPtr lifeAreaCard(const QString& title, const QString& text, int rating)
{
    BoxStyle style;
    style.border = rgb(ReportPdfStyle::border);
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(10, 10, 10, 10);
    style.margin = QMarginsF(0, 0, 0, 10);
    // The clamp brings an odd rating into the bar's range: 7 is drawn as 5 and -1 as 0.
    return box(
        column({ pdfText(title, cardTitleStyle()), spacer(4), ratingBar(std::clamp(rating, 0, 5)),
            spacer(4), pdfText(text, smallMutedStyle()) }),
        style);
}

// Two sources, never mixed: the rows in the report data win, and the insights' areas are used when
// there are no rows.
std::vector<ElementPtr> lifeAreaSection(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Life Area Predictions", "graha", QStringLiteral("Jeevan Kshetra")) };
    const auto& rows = c.data->lifeAreas;
    if (!rows.empty()) {
        // With twelve rows the summary shows the first four, with three it shows all three. The
        // type is spelled out for std::min because a plain 4 is an int and size() is not.
        const std::size_t count = c.summary() ? std::min<std::size_t>(4, rows.size()) : rows.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& r = rows[i];
            const auto locale = c.data->locale;
            auto card = lifeAreaCard(
                resolvedText(r.title, locale), resolvedText(r.text, locale), r.rating);
            // The indicators join a card only in the full report, in one line separated by
            // semicolons. An empty list takes the other branch, so no bare label is printed.
            if (c.full() && !r.indicators.empty()) {
                QStringList indicators;
                for (const auto& fact : r.indicators)
                    indicators << qs(fact);
                out.push_back(withDetail(card,
                    QStringLiteral("Bhava / Graha indicators: ")
                        + indicators.join(QStringLiteral("; ")),
                    8, 8));
            } else
                out.push_back(card);
        }
        // Leaving here keeps the insights' areas from being added after the rows.
        return out;
    }
    // These cards all get the fixed rating 2, so two of five segments are filled. The summary's
    // limit of four does not apply to them.
    for (const auto& area : c.insights.lifeAreas)
        out.push_back(lifeAreaCard(qs(area.title), qs(area.text), 2));
    return out;
}

// ---- yogas and doshas --------------------------------------------------------

QColor yogaColor(const std::string& category)
{
    // A beneficial yoga is green, an affliction red; other kinds grey.
    if (category == "Raj" || category == "Dhana" || category == "Buddhi")
        return rgb(ReportPdfStyle::positive);
    if (category == "Arishta" || category == "Daridra") return rgb(ReportPdfStyle::negative);
    // Categories are compared exactly, case included, so a kind not named above ends up here.
    return rgb(ReportPdfStyle::muted);
}

// Keeps the insights' own order: the summary takes the first five without sorting.
std::vector<ElementPtr> yogaSection(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Yogas", "yoga", QStringLiteral("Shubh Yog")) };
    const auto& yogas = c.insights.yogas;
    // The heading stays even with nothing to list, followed by a notice in place of the rows.
    if (yogas.empty()) {
        out.push_back(noticeBox(QStringLiteral("No major yogas detected in this chart.")));
        return out;
    }
    const std::size_t count = c.summary() ? std::min<std::size_t>(5, yogas.size()) : yogas.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& y = yogas[i];
        out.push_back(withDetail(
            statusRow(qs(y.result.name), QStringLiteral("Present"), yogaColor(y.result.category)),
            yogaText(y), 8, 6));
    }
    return out;
}

// The switch has no default, so a compiler that checks enumerators can point here when a state is
// added. Absent leaves the switch and gets the colour after it.
QColor doshaColor(const engine::DoshaResult& result)
{
    switch (result.state) {
    case engine::DoshaState::present:
        return rgb(ReportPdfStyle::negative);
    case engine::DoshaState::cancelled:
    case engine::DoshaState::mitigated:
        return rgb(ReportPdfStyle::caution);
    case engine::DoshaState::absent:
        break;
    }
    return rgb(ReportPdfStyle::positive);
}

// Groups the states just as doshaColor() does; change both together or a row's word and colour
// will disagree.
QString doshaStatus(const engine::DoshaResult& result)
{
    // A cancelled dosha reads as mitigated too: the report keeps one word for
    // a pattern that is there but weakened.
    switch (result.state) {
    case engine::DoshaState::present:
        return QStringLiteral("Present");
    case engine::DoshaState::cancelled:
    case engine::DoshaState::mitigated:
        return QStringLiteral("Mitigated");
    case engine::DoshaState::absent:
        break;
    }
    return QStringLiteral("Clear");
}

// The detector's list, c.doshas, decides which rows appear and their status. The insights only
// supply a longer explanation, matched by the dosha's name.
std::vector<ElementPtr> doshaSection(const ReportBodyContext& c)
{
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Doshas", "dosha", QStringLiteral("Ashubh Yog")) };
    std::set<std::string> explained;
    for (const auto& d : c.insights.doshas)
        explained.insert(d.result.name);
    // The summary keeps five: those present first, then the mitigated ones,
    // each kind in the detector's order; a clear one is not listed there.
    std::vector<const engine::DoshaResult*> listed;
    // Pointers into the context's list, so that filtering and reordering copy no results; they are
    // used only within this call.
    for (const auto& dosha : c.doshas)
        listed.push_back(&dosha);
    if (c.summary()) {
        std::erase_if(listed, [](const auto* d) { return d->state == engine::DoshaState::absent; });
        // This has to come before the cut to five, or a present dosha late in the list could be
        // lost. Mitigated A, present B, cancelled C, present D becomes B, D, A, C.
        std::stable_partition(listed.begin(), listed.end(),
            [](const auto* d) { return d->state == engine::DoshaState::present; });
        if (listed.size() > 5) listed.resize(5);
    }
    std::size_t shown = 0;
    for (const auto* listedDosha : listed) {
        const auto& dosha = *listedDosha;
        const QString status = doshaStatus(dosha);
        // The detector's own line, in the report's language, unless the
        // insights explain the dosha.
        QString detail = qs(engine::bilingual(dosha.description, dosha.descriptionHi,
            c.data ? c.data->locale : engine::InterpretationLocale::en));
        if (explained.contains(dosha.name)) {
            for (const auto& insight : c.insights.doshas)
                if (insight.result.name == dosha.name) {
                    // The first insight of that name wins. It replaces the detector's line even if
                    // both its meaning and its effects are empty.
                    detail = qs(insight.meaning.empty() ? insight.effects : insight.meaning);
                    break;
                }
        }
        out.push_back(
            withDetail(statusRow(qs(dosha.name), status, doshaColor(dosha)), detail, 8, 6));
        ++shown;
    }
    // Reached with nothing shown when the detector gave no results, or when the summary dropped
    // them all as absent.
    if (shown == 0)
        out.push_back(noticeBox(QStringLiteral("No major active doshas in this chart.")));
    return out;
}

// ---- Ashtakavarga, Shadbala and remedies ---------------------------------------

QColor savTileColor(int bindus)
{
    // The order of the tests makes the bands: 30 and up, 25 to 29, below 20, and what is left, 20
    // to 24. A count of 22 fails all three tests and gets the amber at the end.
    if (bindus >= 30) return QColor(0x2E, 0x7D, 0x32);
    if (bindus >= 25) return QColor(0x55, 0x8B, 0x2F);
    if (bindus < 20) return QColor(0xC6, 0x28, 0x28);
    return QColor(0xF9, 0xA8, 0x25);
}

ElementPtr ashtakavargaGrid(
    const std::array<int, 12>& sav, bool compact, const std::optional<QByteArray>& icon)
{
    // Paired with the counts by index, so sav[0] must belong to "Mes" and sav[11] to "Meen".
    static const char* const Labels[] = { "Mes", "Vrish", "Mith", "Kark", "Simha", "Kanya", "Tula",
        "Vrishch", "Dhanu", "Makar", "Kumbh", "Meen" };
    // Twelve tiles take 336 points of width when compact and 432 otherwise, before the gaps
    // between them.
    const double width = compact ? 28 : 36;
    std::vector<ElementPtr> tiles;
    for (std::size_t i = 0; i < 12; ++i) {
        BoxStyle tile;
        tile.fill = savTileColor(sav[i]);
        tile.border = rgb(ReportPdfStyle::border);
        tile.borderWidth = 0.5;
        tile.radius = 4;
        tile.padding = QMarginsF(0, 6, 0, 6);
        const PdfTextStyle white { 7, false, rgb(ReportPdfStyle::white) };
        tiles.push_back(fixedWidth(
            box(column({ pdfText(QString::fromLatin1(Labels[i]), white, Qt::AlignHCenter),
                    pdfText(QString::number(sav[i]), white.withSize(10).withBold(),
                        Qt::AlignHCenter) }),
                tile),
            width));
    }
    return column({ headingBlock(QStringLiteral("Ashtakvarga (SAV)"),
                        QStringLiteral("Sarvashtakvarga"), icon),
        pdfText(QStringLiteral(
                    "Each column is a zodiac sign (Rashi). Bhava houses use a separate table "
                    "above."),
            smallMutedStyle()),
        spacer(8), std::make_shared<Wrap>(std::move(tiles), 4, 4), spacer(6) });
}

// The full report prints the detailed lines from the report data; the others print one total per
// planet from the context's own list.
std::vector<ElementPtr> shadbalaSection(const ReportBodyContext& c)
{
    const auto virupas = [](const engine::ShadbalaEntry& e) {
        return QString::number(engine::shadbalaTotal(e), 'f', 1) + QStringLiteral(" virupas");
    };
    // Only the pointer is passed on, so the name is read up to its terminating null.
    const auto name
        = [](engine::Planet p) { return QString::fromUtf8(engine::displayName(p).data()); };
    if (c.full()) {
        // Without strengths the full report gets no section at all, not even a heading.
        if (!c.data->strengths) return {};
        return { titledLines(QStringLiteral("Shadbala"), shadbalaDetailLines(*c.data->strengths),
            sectionIcon(c.assets(), "graha")) };
    }
    std::vector<ElementPtr> out;
    // Takes the leading entries as they come: "Top 3" holds because the list is expected strongest
    // first, as nothing is sorted here.
    const std::size_t count
        = c.summary() ? std::min<std::size_t>(3, c.shadbala.size()) : c.shadbala.size();
    // contentsEntries() names both forms of this title as headings, so a change of wording belongs
    // there too.
    out.push_back(sectionHeading(c.assets(),
        c.summary() ? QStringLiteral("Shadbala (Top 3)") : QStringLiteral("Shadbala"), "graha"));
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(keyValueRow(name(c.shadbala[i].first), virupas(c.shadbala[i].second)));
    return out;
}

std::vector<ElementPtr> remediesSection(const ReportBodyContext& c)
{
    if (c.planetRemedies.empty() && c.doshaRemedies.empty()) return {};
    std::vector<ElementPtr> out { sectionHeading(
        c.assets(), "Remedies", "remedy", QStringLiteral("Upay")) };
    // The summary's limit of two covers the planets' remedies; those for doshas are listed in
    // full.
    const std::size_t planets
        = c.summary() ? std::min<std::size_t>(2, c.planetRemedies.size()) : c.planetRemedies.size();
    for (std::size_t i = 0; i < planets; ++i) {
        const auto& r = c.planetRemedies[i];
        out.push_back(bulletItem(QString::fromUtf8(engine::displayName(r.planet).data())
            + QStringLiteral(": ") + qs(r.gemstone) + QStringLiteral(" (") + qs(r.reason) + u')'));
    }
    for (const auto& r : c.doshaRemedies)
        out.push_back(bulletItem(qs(r.doshaName) + QStringLiteral(": ") + qs(r.remedy)));
    // Closes the section whenever there is one, even if it holds dosha remedies alone.
    out.push_back(gemstoneDisclaimer());
    return out;
}

} // namespace velari::reports
