/*
 * Checks the later sections of the Kundli report body, from the dashas to the transits, one
 * section function at a time. A test makes a ReportBodyContext, passes it to the function and
 * compares the returned elements, dumped to lines of text or to coloured entries. The context
 * comes either from a real chart cast by the shared service or from small hand-made data where
 * exact output matters. It points to its report data instead of holding a copy, so that data must
 * outlive it, and changes to the data or to the preset show in the next call.
 */
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_data_service.h"
#include "reports/kundli/report_later_sections.h"
#include "reports/kundli/report_pdf_style.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

#include <map>

using namespace velari;
using namespace velari::reports;
using engine::KundliReportPreset;

namespace {

// Dumps the elements in their order into one TextDump, so positions in the result follow the order
// in which the section would print them. The entries also carry colours, which the badge tests
// need.
pdf::TextDump dumpOf(const std::vector<pdf::ElementPtr>& elements, double width = 523)
{
    pdf::TextDump dump;
    for (const auto& e : elements)
        e->dump(dump, width);
    return dump;
}

QStringList laterLinesOf(const std::vector<pdf::ElementPtr>& elements)
{
    return dumpOf(elements).lines();
}

// For functions that return one element, such as currentDashaCard: wraps it in a vector and takes
// the same path as a whole section.
QStringList laterLinesOf(const pdf::ElementPtr& element)
{
    return laterLinesOf(std::vector { element });
}

// A real Delhi chart and its data, per preset, with the body's context.
struct Real {
    // Held together because a context is made from both; a test that alters the data pairs its
    // copy with the unaltered chart.
    engine::VedicChart chart;
    KundliReportData data;
};

// Casts the chart and gathers the data once per preset, then hands out the cached result. A
// std::map does not move its elements on insertion, so references given out earlier stay valid
// while other presets are added.
const Real& real(KundliReportPreset preset)
{
    static std::map<KundliReportPreset, Real> cache;
    auto it = cache.find(preset);
    if (it == cache.end()) {
        auto& service = test::sharedTestAssetsService();
        ReportDataRequest r;
        r.preset = preset;
        // A fixed moment keeps the expected output independent of the day the tests run. 04:00 UTC
        // is 09:30 in India, the local time that contextOf passes on.
        r.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
        r.assetsDir = QStringLiteral("/nonexistent");
        const auto kundli = service.castKundli(velari::test::testPlaceZones(),
            app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b", "Asha Rao"),
            app::DefaultChartPreferences);
        Real x;
        x.chart = kundli.chart;
        x.data = buildReportData(service, kundli, r);
        it = cache.emplace(preset, std::move(x)).first;
    }
    return it->second;
}

// The context keeps pointing into r.data, so r must live as long as the context is used. A
// temporary Real is enough only when the section is built within the same full expression.
ReportBodyContext contextOf(const Real& r, KundliReportPreset preset)
{
    return reportBodyContext(
        { 1990, 5, 17, 6, 30, 15 }, "", r.chart, r.data, preset, {}, { 2025, 3, 14, 9, 30 });
}

// Uses the cached Real, which stays alive to the end of the run, so this context may be kept in a
// variable.
ReportBodyContext contextOf(KundliReportPreset preset)
{
    return contextOf(real(preset), preset);
}

// A Venus period of the top level. The two optional lords at the end are left empty here, while
// the antar period in the card test fills them.
engine::DashaPeriod maha(engine::CivilDateTime start, engine::CivilDateTime end)
{
    return { "Venus", start, end, engine::DashaLevel::maha, std::nullopt, std::nullopt };
}

} // namespace

TEST(CurrentDashaCard, ElapsedShareIsClampedAndNeverDividesByZero)
{
    const auto m = maha({ 2000, 1, 1 }, { 2020, 1, 1 });
    // A moment after the end is held at 100% and one before the start at 0%, so a stale period
    // cannot print a share outside that range.
    EXPECT_TRUE(laterLinesOf(currentDashaCard(m, std::nullopt, { 2030, 1, 1 }))
                    .contains("01/01/2000 - 01/01/2020 | 100% elapsed"));
    EXPECT_TRUE(laterLinesOf(currentDashaCard(m, std::nullopt, { 1990, 1, 1 }))
                    .contains("01/01/2000 - 01/01/2020 | 0% elapsed"));
    // Start and end are the same day here, a length of zero, which must give 0% and not a division
    // by zero.
    EXPECT_TRUE(laterLinesOf(
        currentDashaCard(maha({ 2000, 1, 1 }, { 2000, 1, 1 }), std::nullopt, { 2000, 1, 1 }))
                    .contains("01/01/2000 - 01/01/2000 | 0% elapsed"));
    // Half way: 3,652 of 7,305 days is 49.99...%, which rounds to 50.
    EXPECT_TRUE(laterLinesOf(currentDashaCard(m, std::nullopt, { 2009, 12, 31 }))
                    .contains("01/01/2000 - 01/01/2020 | 50% elapsed"));
    // The fraction itself is clamped, not merely the text on the card.
    EXPECT_DOUBLE_EQ(elapsedFraction({ 2000, 1, 1 }, { 2020, 1, 1 }, { 2030, 1, 1 }), 1.0);

    const engine::DashaPeriod antar { "Sun", { 2005, 3, 1 }, { 2006, 3, 1 },
        engine::DashaLevel::antar, "Venus", "Venus" };
    // With an antar given, its line is added at the end and the maha heading stays first.
    const auto lines = laterLinesOf(currentDashaCard(m, antar, { 2005, 6, 1 }));
    EXPECT_EQ(lines.first(), "Vimshottari Maha: Venus");
    EXPECT_EQ(lines.last(), "Antar: Sun (01/03/2005 - 01/03/2006)");
}

TEST(VimshottariSection, TablesFollowThePreset)
{
    const auto summary = laterLinesOf(vimshottariSection(contextOf(KundliReportPreset::summary)));
    const auto standard = laterLinesOf(vimshottariSection(contextOf(KundliReportPreset::standard)));
    const auto full = laterLinesOf(vimshottariSection(contextOf(KundliReportPreset::full)));
    for (const QStringList* lines : { &summary, &standard, &full }) {
        // The running chain names its five levels in order.
        qsizetype at = lines->indexOf("Level");
        // Each search starts one past the previous hit, so the names must follow each other after
        // the "Level" heading. A missing name gives -1 and fails the comparison.
        ASSERT_GE(at, 0);
        for (const char* level : { "Maha", "Antar", "Pratyantar", "Sookshma", "Praana" }) {
            const qsizetype next = lines->indexOf(QString::fromLatin1(level), at + 1);
            EXPECT_GT(next, at) << level;
            at = next;
        }
    }
    // Tells the three forms apart by their headings: a summary has neither table, the standard
    // report the short one with the "Maha Lord" column, and the full report its own titled table
    // in place of that one.
    EXPECT_FALSE(summary.contains("Maha Lord"));
    EXPECT_FALSE(summary.contains("Vimshottari Maha Dasha"));
    EXPECT_TRUE(standard.contains("Maha Lord"));
    EXPECT_FALSE(standard.contains("Vimshottari Maha Dasha"));
    EXPECT_FALSE(full.contains("Maha Lord"));
    EXPECT_TRUE(full.contains("Vimshottari Maha Dasha"));
    const auto context = contextOf(KundliReportPreset::full);
    // The antar table is titled with the lord of the maha running at the context's moment, so the
    // expected text is taken from the context and not written out.
    EXPECT_TRUE(full.contains(QStringLiteral("Vimshottari Antar (%1 Maha)")
                                  .arg(QString::fromStdString(context.currentMaha->lord))));
}

TEST(OtherDashaSections, TablesShowEachPeriodAndOnlyTheFullReportHasThem)
{
    KundliReportData data;
    // One period named by a word and one by a sign code: "Mangala" prints as it is, "TAU" has to
    // come out as "Taurus".
    const engine::DashaPeriod mangala { "Mangala", { 1990, 1, 1 }, { 1991, 1, 1 } };
    const engine::DashaPeriod taurus { "TAU", { 2010, 2, 1 }, { 2028, 2, 1 } };
    data.otherDashas = std::vector<ReportDashaTable> {
        { engine::DashaSystemType::yogini, { mangala } },
        { engine::DashaSystemType::char_, { taurus } },
        { engine::DashaSystemType::kalachakra, {} },
    };
    auto chart = test::chartWith(0, { { engine::Planet::moon, 45.5 } });
    auto context = reportBodyContext(
        { 1990, 1, 1 }, "", chart, data, KundliReportPreset::full, {}, { 2025, 1, 1 });
    // The whole dump is compared, so order counts as well: the heading, one short line per system
    // with years only, then the tables with full dates. The system without periods gets no short
    // line and no column titles, just its table heading.
    EXPECT_EQ(laterLinesOf(otherDashaSections(context)),
        QStringList({ "Other Dasha Systems", "Yogini Maha: Mangala (1990-1991)",
            "Char Maha: Taurus (2010-2028)", "Yogini Maha Dasha", "Lord", "Start", "End", "Mangala",
            "01/01/1990", "01/01/1991", "Char Maha Dasha", "Lord", "Start", "End", "Taurus",
            "01/02/2010", "01/02/2028", "Kalachakra Maha Dasha" }));
    // Changing the preset on the same context is enough, as the section reads it when called. The
    // three lines left are the heading and the two short lines; the tables are gone.
    context.preset = KundliReportPreset::standard;
    EXPECT_EQ(laterLinesOf(otherDashaSections(context)).size(), 3);
    context.preset = KundliReportPreset::summary;
    EXPECT_TRUE(otherDashaSections(context).empty());
}

TEST(LifeAreaSection, CardsByPresetWithIndicatorsOnlyInFull)
{
    KundliReportData data;
    // Seven numbered areas, more than a summary shows, each with an indicator so that its absence
    // in the summary is due to the preset.
    for (int i = 1; i <= 7; ++i)
        data.lifeAreas.push_back({ { "Area " + std::to_string(i), "क्षेत्र" }, { "text", "पाठ" }, i,
            { "9th house: 2 planet(s)" } });
    auto chart = test::chartWith(0, { { engine::Planet::moon, 45.5 } });
    auto context = reportBodyContext(
        { 1990, 1, 1 }, "", chart, data, KundliReportPreset::summary, {}, { 2025, 1, 1 });
    auto lines = laterLinesOf(lifeAreaSection(context));
    // The cut lies between the fourth and the fifth card.
    EXPECT_TRUE(lines.contains("Area 4"));
    EXPECT_FALSE(lines.contains("Area 5"));
    EXPECT_FALSE(lines.join(' ').contains("Bhava / Graha indicators"));
    context.preset = KundliReportPreset::full;
    lines = laterLinesOf(lifeAreaSection(context));
    EXPECT_TRUE(lines.contains("Area 7"));
    // One indicator line per card, so seven cards give seven matches.
    EXPECT_EQ(lines.filter("Bhava / Graha indicators: 9th house: 2 planet(s)").size(), 7);
    // Without the narrator's rows: every insight area, whatever the preset.
    data.lifeAreas.clear();
    // The context points to the data just cleared, so it now finds no rows and turns to its own
    // insights. The summary preset is set to show that its limit of four does not apply here.
    context.preset = KundliReportPreset::summary;
    lines = laterLinesOf(lifeAreaSection(context));
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(context.insights.lifeAreas.empty());
    for (const auto& area : context.insights.lifeAreas)
        EXPECT_TRUE(lines.contains(QString::fromStdString(area.title))) << area.title;
}

TEST(YogaSection, BadgesTakeTheirColourFromTheCategory)
{
    // Three categories count as favourable and two as unfavourable; a category the function does
    // not know gets the muted colour instead of either.
    EXPECT_EQ(yogaColor("Raj"), QColor::fromRgb(ReportPdfStyle::positive));
    EXPECT_EQ(yogaColor("Dhana"), QColor::fromRgb(ReportPdfStyle::positive));
    EXPECT_EQ(yogaColor("Buddhi"), QColor::fromRgb(ReportPdfStyle::positive));
    EXPECT_EQ(yogaColor("Arishta"), QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(yogaColor("Daridra"), QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(yogaColor("Other"), QColor::fromRgb(ReportPdfStyle::muted));

    auto context = contextOf(KundliReportPreset::summary);
    context.insights.yogas.clear();
    // Six yogas, one more than a summary shows, with good and bad categories alternating so that a
    // badge in the wrong place would show in its colour.
    const char* categories[] = { "Raj", "Arishta", "Dhana", "Daridra", "Buddhi", "Raj" };
    for (int i = 0; i < 6; ++i) {
        engine::YogaInsight y;
        y.result.name = "Yoga " + std::to_string(i + 1);
        y.result.category = categories[i];
        y.effects = "effects";
        context.insights.yogas.push_back(y);
    }
    // The dump is given a name before the loop, since entries taken from a temporary dump could
    // outlive it.
    const auto dump = dumpOf(yogaSection(context));
    std::vector<QColor> badges;
    for (const auto& e : dump.entries())
        if (e.text == "Present") badges.push_back(e.color);
    // Asserted before the badges are read by index. Positions 1 and 3 are Arishta and Daridra,
    // which also shows that the yogas keep their order.
    ASSERT_EQ(badges.size(), 5u); // five in a summary
    EXPECT_EQ(badges[0], QColor::fromRgb(ReportPdfStyle::positive));
    EXPECT_EQ(badges[1], QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(badges[3], QColor::fromRgb(ReportPdfStyle::negative));
    context.preset = KundliReportPreset::standard;
    EXPECT_EQ(dumpOf(yogaSection(context)).lines().filter("Present").size(), 6);
    context.insights.yogas.clear();
    // An empty list must print a sentence and not leave a bare heading.
    EXPECT_TRUE(
        laterLinesOf(yogaSection(context)).contains("No major yogas detected in this chart."));
}

TEST(DoshaSection, TheDetectorsLineFollowsTheReportsLanguage)
{
    auto context = contextOf(KundliReportPreset::standard);
    context.insights.doshas.clear(); // no insight explains the dosha
    // The dosha carries its explanation twice, in English in the fourth field and in Hindi in the
    // last. With no insight to explain it, the section has to choose between these two.
    context.doshas = { { "Pitra Dosha", false, "none", "No major Pitra dosha indicators.", {},
        "पितृ दोष के प्रमुख संकेत नहीं हैं।" } };
    // The data from real() is const and shared between tests, so the locale is changed on a local
    // copy and the context is pointed to that copy.
    KundliReportData data = *context.data;
    context.data = &data;
    data.locale = engine::InterpretationLocale::en;
    EXPECT_TRUE(laterLinesOf(doshaSection(context)).contains("No major Pitra dosha indicators."));
    data.locale = engine::InterpretationLocale::hi;
    const QStringList hindi = laterLinesOf(doshaSection(context));
    EXPECT_TRUE(hindi.contains(QString::fromUtf8("पितृ दोष के प्रमुख संकेत नहीं हैं।")))
        << hindi.join('|').toStdString();
    // The Hindi line replaces the English one; it is not printed beside it.
    EXPECT_FALSE(hindi.contains("No major Pitra dosha indicators."));
}

TEST(DoshaSection, StatusesLimitsAndTheNotice)
{
    using engine::DoshaState;
    // Results that are present, cancelled or mitigated name their state in the last field. The
    // clear ones leave it out and so rely on its default.
    engine::DoshaResult present { "A", true, "high", "Mars in 7th.", {}, {}, DoshaState::present };
    engine::DoshaResult cancelled { "B", false, "none", "Cancelled by Jupiter.", {}, {},
        DoshaState::cancelled };
    engine::DoshaResult reduced { "C", false, "none", "Saturn is dignified - severity reduced.", {},
        {}, DoshaState::mitigated };
    engine::DoshaResult clear { "D", false, "none", "Not formed.", {} };
    // The state decides, not the words: a clear dosha whose line happens to
    // speak of cancelling stays clear.
    engine::DoshaResult wordy { "E", false, "none", "No rule to cancel or mitigate applies.", {} };
    EXPECT_EQ(doshaStatus(present), "Present");
    // Cancelled and mitigated are two states for the detector but one for the reader: both print
    // "Mitigated" and share the caution colour.
    EXPECT_EQ(doshaStatus(cancelled), "Mitigated");
    EXPECT_EQ(doshaStatus(reduced), "Mitigated");
    EXPECT_EQ(doshaStatus(clear), "Clear");
    EXPECT_EQ(doshaStatus(wordy), "Clear");
    EXPECT_EQ(doshaColor(present), QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(doshaColor(cancelled), QColor::fromRgb(ReportPdfStyle::caution));
    EXPECT_EQ(doshaColor(reduced), QColor::fromRgb(ReportPdfStyle::caution));
    EXPECT_EQ(doshaColor(clear), QColor::fromRgb(ReportPdfStyle::positive));
    EXPECT_EQ(doshaColor(wordy), QColor::fromRgb(ReportPdfStyle::positive));

    auto context = contextOf(KundliReportPreset::standard);
    context.insights.doshas.clear();
    context.doshas.assign(9, clear);
    context.doshas[2] = cancelled;
    // Eight clear badges and one mitigated make nine, so the standard report drops none. The
    // pattern is anchored at both ends so that explanations containing these words are not
    // counted.
    EXPECT_EQ(dumpOf(doshaSection(context))
                  .lines()
                  .filter(QRegularExpression("^(Clear|Mitigated)$"))
                  .size(),
        9);
    context.preset = KundliReportPreset::summary;
    // In a summary clear doshas are not listed; when nothing else is left, the notice takes their
    // place.
    context.doshas.assign(9, clear);
    EXPECT_TRUE(
        laterLinesOf(doshaSection(context)).contains("No major active doshas in this chart."));
    context.doshas.assign(7, present);
    // Seven are present but a summary stops at five.
    EXPECT_EQ(laterLinesOf(doshaSection(context)).filter("Present").size(), 5);
    // Present ones before mitigated ones, each kind in the detector's order:
    // a mitigated Shrapit never pushes out a present Vish Yoga.
    const auto named = [](engine::DoshaResult d, const char* name) {
        // The result is taken by value, so renaming it leaves the templates above as they were.
        d.name = name;
        return d;
    };
    context.doshas = { named(cancelled, "Shrapit"), named(present, "Mangal"),
        named(reduced, "Kaal Sarp"), named(clear, "Pitra"), named(present, "Guru Chandal"),
        named(present, "Grahan"), named(cancelled, "Kemadruma"), named(present, "Vish Yoga") };
    // The four present ones, Mangal, Guru Chandal, Grahan and Vish Yoga, take the first places.
    // That leaves one of five, which goes to the first mitigated one, Shrapit. Kaal Sarp and
    // Kemadruma fall to the limit, and Pitra is left out as clear.
    EXPECT_EQ(
        laterLinesOf(doshaSection(context))
            .filter(QRegularExpression(
                "^(Shrapit|Mangal|Kaal Sarp|Pitra|Guru Chandal|Grahan|Kemadruma|Vish Yoga)$")),
        QStringList({ "Mangal", "Guru Chandal", "Grahan", "Vish Yoga", "Shrapit" }));
    // The badge colours.
    context.doshas = { present, reduced, clear };
    context.preset = KundliReportPreset::full;
    std::vector<QColor> badges;
    // Kept in a variable for the same reason as the yoga dump: the entries must not outlive it.
    const auto doshaDump = dumpOf(doshaSection(context));
    for (const auto& e : doshaDump.entries())
        if (e.text == "Present" || e.text == "Mitigated" || e.text == "Clear")
            badges.push_back(e.color);
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_EQ(badges[0], QColor::fromRgb(ReportPdfStyle::negative));
    EXPECT_EQ(badges[1], QColor::fromRgb(ReportPdfStyle::caution));
    EXPECT_EQ(badges[2], QColor::fromRgb(ReportPdfStyle::positive));
}

TEST(Ashtakavarga, TileColoursWidthsAndTotal)
{
    // Both sides of each limit are tested: 30 and more, 25 to 29, 20 to 24, and below 20 each have
    // a colour of their own.
    const std::pair<int, QRgb> cases[] = { { 30, 0xFF2E7D32 }, { 29, 0xFF558B2F },
        { 25, 0xFF558B2F }, { 24, 0xFFF9A825 }, { 20, 0xFFF9A825 }, { 19, 0xFFC62828 } };
    for (const auto& [bindus, colour] : cases)
        EXPECT_EQ(savTileColor(bindus), QColor::fromRgb(colour)) << bindus;
    // Twelve tiles 28 wide with 4 between fit 380 points in one line; 36 wide do not.
    const std::array<int, 12> sav { 25, 27, 26, 23, 29, 24, 27, 34, 26, 27, 32, 37 };
    const double oneLine = 12 * 28 + 11 * 4;
    const auto compact = ashtakavargaGrid(sav, true, std::nullopt);
    const auto wide = ashtakavargaGrid(sav, false, std::nullopt);
    // At 381 points the compact tiles fit in one line, 336 + 44 = 380. The wide ones need 432 + 44
    // = 476, so they wrap and the grid grows taller. The extra point leaves room for rounding.
    EXPECT_LT(compact->heightFor(oneLine + 1), wide->heightFor(oneLine + 1));
    // At 477 points both kinds fit in one line, and the height must no longer depend on the tile
    // width.
    EXPECT_EQ(compact->heightFor(12 * 36 + 11 * 4 + 1), wide->heightFor(12 * 36 + 11 * 4 + 1));
    // The real chart: 337 bindus in all, the sum of the tiles.
    const auto context = contextOf(KundliReportPreset::summary);
    // The total is added up again from the twelve signs, so a stored total that has drifted from
    // its tiles would be noticed.
    int sum = 0;
    for (int b : context.sav)
        sum += b;
    EXPECT_EQ(context.savTotal, sum);
    EXPECT_EQ(context.savTotal, 337);
    const auto lines = laterLinesOf(strengthToRemedySections(context));
    // Label and value are two cells, which dump as two lines, so the value is the line after the
    // label.
    EXPECT_EQ(lines.at(lines.indexOf("Total SAV bindus") + 1), "337");
}

TEST(ShadbalaSection, ThreeFormsByPreset)
{
    const auto summary = laterLinesOf(shadbalaSection(contextOf(KundliReportPreset::summary)));
    EXPECT_EQ(summary.first(), "Shadbala (Top 3)");
    // Counts the strength values by their form, one decimal and the unit as a whole line, such as
    // "412.3 virupas". A summary has three of them, the standard report seven.
    EXPECT_EQ(summary.filter(QRegularExpression("^\\d+\\.\\d virupas$")).size(), 3);
    const auto standardContext = contextOf(KundliReportPreset::standard);
    const auto standard = laterLinesOf(shadbalaSection(standardContext));
    EXPECT_EQ(standard.first(), "Shadbala");
    EXPECT_EQ(standard.filter(QRegularExpression("^\\d+\\.\\d virupas$")).size(), 7);
    // Strongest first.
    for (std::size_t i = 1; i < standardContext.shadbala.size(); ++i)
        EXPECT_GE(engine::shadbalaTotal(standardContext.shadbala[i - 1].second),
            engine::shadbalaTotal(standardContext.shadbala[i].second));
    const auto full = laterLinesOf(shadbalaSection(contextOf(KundliReportPreset::full)));
    EXPECT_EQ(full.first(), "Shadbala");
    // The full report gives the breakdown in the same line as the total, starting with the Uccha
    // part, and has it directly below the heading.
    EXPECT_TRUE(full.at(1).contains(" virupas (Uccha "));
    // Full without its detail lines: nothing at all.
    auto data = real(KundliReportPreset::full).data;
    // Works on a copy, as the cached data serves other tests too. The full form is built from
    // these strengths and does not fall back to the standard list.
    data.strengths.reset();
    // The temporary Real lives until the end of this full expression, which is long enough for the
    // section to be built from a context pointing into it.
    EXPECT_TRUE(shadbalaSection(
        contextOf(Real { real(KundliReportPreset::full).chart, data }, KundliReportPreset::full))
                    .empty());
}

TEST(RemediesSection, AbsentWithoutRemediesAndTwoPlanetsInASummary)
{
    auto context = contextOf(KundliReportPreset::summary);
    // Both lists must be empty for the section to disappear, heading included.
    context.planetRemedies.clear();
    context.doshaRemedies.clear();
    EXPECT_TRUE(remediesSection(context).empty());
    // Three planets for a summary that shows two: the first two in the given order stay and the
    // Moon's Pearl is cut.
    context.planetRemedies
        = { { engine::Planet::saturn, "Blue Sapphire", "mantra", "Weak Saturn: retrograde" },
              { engine::Planet::mars, "Red Coral", "mantra", "Weak Mars: debilitated" },
              { engine::Planet::moon, "Pearl", "mantra", "Weak Moon: waning" } };
    context.doshaRemedies = { { "Pitra Dosha", "Pitru tarpan on Amavasya", true } };
    const auto lines = laterLinesOf(remediesSection(context));
    EXPECT_TRUE(lines.contains("Saturn: Blue Sapphire (Weak Saturn: retrograde)"));
    EXPECT_TRUE(lines.contains("Mars: Red Coral (Weak Mars: debilitated)"));
    EXPECT_FALSE(lines.join(' ').contains("Pearl"));
    EXPECT_TRUE(lines.contains("Pitra Dosha: Pitru tarpan on Amavasya"));
    // The lines are joined with spaces so that the advice is found even if it wraps in the middle
    // of the phrase.
    EXPECT_TRUE(lines.join(' ').contains("consult a qualified Jyotishi"));
}

TEST(GemstoneAndRudraksha, FirstLineInASummaryAllOtherwise)
{
    auto data = real(KundliReportPreset::summary).data;
    // Two stones and two rudraksha, so that a summary has something to leave out in each list. The
    // flag at the end of a rudraksha entry brings the star before its line.
    data.gemstones = { { "Life stone", "Diamond", "Venus", "Lagna lord", "", "", "" },
        { "Fortune stone", "Emerald", "Mercury", "9th lord", "", "", "" } };
    data.rudraksha = { { 6, "Venus", "calm", "Lagna lord", true },
        { 7, "Saturn", "steady", "10th lord", false } };
    // A named Real, because the two contexts below both point into its data.
    const Real r { real(KundliReportPreset::summary).chart, data };
    const auto summary
        = laterLinesOf(strengthToRemedySections(contextOf(r, KundliReportPreset::summary)));
    // The dump shows a dash as the font's plain hyphen.
    EXPECT_TRUE(summary.contains("Life stone: Diamond (Venus) - Lagna lord"));
    EXPECT_FALSE(summary.join(' ').contains("Fortune stone"));
    EXPECT_TRUE(summary.contains(QString::fromUtf8("★ 6-mukhi (Venus): calm")));
    // The second bead carries no star in the standard report below, so this is the exact line to
    // look for here.
    EXPECT_FALSE(summary.contains("7-mukhi (Saturn): steady"));
    const auto standard
        = laterLinesOf(strengthToRemedySections(contextOf(r, KundliReportPreset::standard)));
    EXPECT_TRUE(standard.contains("Fortune stone: Emerald (Mercury) - 9th lord"));
    EXPECT_TRUE(standard.contains("7-mukhi (Saturn): steady"));
}

TEST(FurtherSystems, KpVarshaphalAndGocharByPreset)
{
    // KP: none in a summary, none for an empty map.
    EXPECT_TRUE(kpSection(contextOf(KundliReportPreset::summary)).empty());
    const auto kp = laterLinesOf(kpSection(contextOf(KundliReportPreset::full)));
    EXPECT_EQ(kp.first(), "KP System");
    EXPECT_EQ(kp.at(1), "KP Lagna (Rashi)");
    // The nodes have rows of their own, by their names, Ketu in the sign
    // opposite Rahu's (the cells dump one to a line).
    const auto nodeSign = [&](const QString& node) -> int {
        // Looks for a line with the node's name followed by a line with a sign's name, and gives
        // that sign's number from 0 to 11. A mention of the node followed by something else is
        // passed over; without any match the result is -1. The bound keeps i + 1 inside the list.
        for (qsizetype i = 0; i + 1 < kp.size(); ++i) {
            if (kp[i] != node) continue;
            for (int sign = 0; sign < 12; ++sign)
                if (kp[i + 1] == QString::fromUtf8(engine::SignNames[sign].data())) return sign;
        }
        return -1;
    };
    const int rahu = nodeSign("Rahu");
    // Stops on -1, since the sum below would turn a missing Rahu into a valid sign number, (-1 +
    // 6) % 12 = 5.
    ASSERT_GE(rahu, 0) << kp.join(" | ").toStdString();
    // Six signs on, wrapping at twelve: with Rahu in sign 10, Ketu must be in (10 + 6) % 12 = 4.
    EXPECT_EQ(nodeSign("Ketu"), (rahu + 6) % 12);
    auto data = real(KundliReportPreset::full).data;
    data.kp.clear();
    EXPECT_TRUE(kpSection(
        contextOf(Real { real(KundliReportPreset::full).chart, data }, KundliReportPreset::full))
                    .empty());

    // Varshaphal: the rows, the detail lines in full only, the table.
    EXPECT_TRUE(varshaphalSection(contextOf(KundliReportPreset::summary)).empty());
    const auto standard = laterLinesOf(varshaphalSection(contextOf(KundliReportPreset::standard)));
    EXPECT_EQ(standard.first(), "Varshaphal 2025");
    for (const char* row :
        { "Muntha Bhava", "Muntha Rashi", "Varshesh", "Varshaphal Lagna", "Graha", "Bhava" })
        EXPECT_TRUE(standard.contains(row)) << row;
    const auto full = laterLinesOf(varshaphalSection(contextOf(KundliReportPreset::full)));
    // The optional is dereferenced in the next check, so it has to hold a value first.
    ASSERT_TRUE(real(KundliReportPreset::full).data.varshaphal);
    // The full section is the standard one plus the detail lines, with one dumped line for each,
    // so the sizes must differ by exactly their number.
    EXPECT_EQ(full.size(),
        standard.size()
            + varshaphalDetailLines(*real(KundliReportPreset::full).data.varshaphal,
                real(KundliReportPreset::full).data.clock)
                  .size());

    // Gochar: the summary shows its heading and the Sade Sati line.
    const auto summaryGochar = laterLinesOf(gocharSection(contextOf(KundliReportPreset::summary)));
    // The Sade Sati line is the last of the three, read by position once the size is known.
    ASSERT_EQ(summaryGochar.size(), 3);
    EXPECT_TRUE(summaryGochar.at(2).startsWith("Sade Sati: "));
    const auto standardGochar
        = laterLinesOf(gocharSection(contextOf(KundliReportPreset::standard)));
    // The table of houses must come before the Sade Sati line. QStringList::indexOf wants the
    // expression to match the whole entry, hence the ".*" at its end.
    EXPECT_LT(standardGochar.indexOf("Bhava from Lagna"),
        standardGochar.indexOf(QRegularExpression("^Sade Sati: .*")));
    EXPECT_TRUE(standardGochar.contains("Gochar Phal (Interpretation)"));
}

TEST(TransitCells, EachLanguageAndBothGiveTheThreeCells)
{
    // Saturn at 335.2 degrees is 5.2 degrees into Pisces, which starts at 330, so the sign and the
    // longitude of the row agree.
    const ReportTransitRow saturn { engine::Planet::saturn, "Pisces", 10, 335.2 };
    EXPECT_EQ(transitCells(saturn, engine::InterpretationLocale::en),
        QStringList({ "Saturn", "Pisces", "H10 from Lagna" }));
    EXPECT_EQ(transitCells(saturn, engine::InterpretationLocale::hi),
        QStringList({ QString::fromUtf8("शनि"), QString::fromUtf8("मीन"),
            QString::fromUtf8("लग्न से भाव 10") }));
    // Bilingual: each cell in English over its Hindi.
    EXPECT_EQ(transitCells(saturn, engine::InterpretationLocale::bilingual),
        QStringList({ QString::fromUtf8("Saturn\nशनि"), QString::fromUtf8("Pisces\nमीन"),
            QString::fromUtf8("H10 from Lagna\nलग्न से भाव 10") }));
    // The lunar node reads as Rahu, whichever node the chart uses.
    const ReportTransitRow node { engine::Planet::trueNode, "Aries", 1, 12.0 };
    EXPECT_EQ(transitCells(node, engine::InterpretationLocale::en).first(), "Rahu");
}

// Finds a period whose UTC date and Delhi date differ and checks that the page prints the Delhi
// one. The expected dates are worked out by Qt, so a mistake in the kundli's own clock cannot
// cancel itself out.
TEST(VarshaphalSection, TheMuddaAntarIsDatedOnTheKundlisClock)
{
    // The Delhi kundli's year 2021 begins at 23:35 UTC on 16 May, which is
    // 17 May in New Delhi.
    auto& service = test::sharedTestAssetsService();
    const auto kundli = service.castKundli(velari::test::testPlaceZones(),
        app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b", "Asha Rao"),
        app::DefaultChartPreferences);
    ReportDataRequest r;
    r.preset = KundliReportPreset::full;
    // Falls inside the year that began in May 2021. 04:00 UTC is 09:30 in Delhi, the local time
    // given to the context further down.
    r.now = engine::instantFromCivilUtc({ 2021, 8, 1, 4, 0, 0, 0 });
    r.assetsDir = QStringLiteral("/nonexistent");
    const KundliReportData data = buildReportData(service, kundli, r);
    ASSERT_TRUE(data.varshaphal);
    // front() must not be called on an empty list, so the test stops here if there are no periods.
    ASSERT_FALSE(data.varshaphal->subPeriods.empty());
    const engine::MuddaPeriod& first = data.varshaphal->subPeriods.front();
    // By Qt's time-zone data, not the kundli's own clock.
    const auto inDelhi = [](engine::Instant at) {
        // Builds the moment as a UTC time and lets Qt convert it to Delhi, keeping just the date.
        // Seconds can be left out, as the offset is whole minutes and they cannot change the day.
        const engine::CivilDateTime utc = engine::civilUtcOf(at);
        return QDateTime(
            QDate(utc.year, utc.month, utc.day), QTime(utc.hour, utc.minute), QTimeZone::utc())
            .toTimeZone(QTimeZone("Asia/Kolkata"))
            .date();
    };
    const engine::CivilDateTime startUtc = engine::civilUtcOf(first.start);
    // Makes sure the case is a telling one. Delhi is 5:30 ahead, so a start at 23:35 UTC on 16 May
    // is 05:05 on 17 May; if both dates were equal, printing the UTC date would pass unnoticed.
    ASSERT_NE(QDate(startUtc.year, startUtc.month, startUtc.day), inDelhi(first.start))
        << "the period should start after 18:30 UTC";
    // The page prints the dash as a hyphen.
    const QString expected = QStringLiteral("Mudda antar: %1 (%2 - %3)")
                                 .arg(QString::fromStdString(first.lord),
                                     inDelhi(first.start).toString(QStringLiteral("dd/MM/yyyy")),
                                     inDelhi(first.end).toString(QStringLiteral("dd/MM/yyyy")));
    ReportBodyContext context = reportBodyContext({ 1990, 5, 17, 6, 30, 15 }, "", kundli.chart,
        data, KundliReportPreset::full, {}, { 2021, 8, 1, 9, 30 });
    EXPECT_TRUE(laterLinesOf(varshaphalSection(context)).contains(expected))
        << expected.toStdString();
}
