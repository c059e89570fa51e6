/*
 * Makes chosen engine calls throw while real report data is built, and checks which failures the
 * report survives. A test sets flags on a FailingEngine, passes it through build with an Export,
 * then reads the empty optionals and the set of failed sections; some also render the data with
 * reportLines to see the note a reader gets. Failed transits, Gochar readings, birth Panchang,
 * yearly forecast and Lal Kitab year still leave a finished report, while Jaimini and KP failures
 * leave the build as exceptions. Flags have to be set before build, because the engine looks at
 * them during its calls.
 */
#include "reports/kundli/report_data_service.h"

#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/report_blocks.h"
#include "reports/kundli/report_data_lines.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velari;
using namespace velari::reports;
using engine::KundliReportPreset;

namespace {

// The real engine, with the calls a test names failing.
class FailingEngine final : public FacadeReportEngine {
public:
    FailingEngine()
        : FacadeReportEngine(test::sharedTestAssetsService())
    {
    }
    // With every flag off the engine behaves like its base class, so a test turns on just the
    // failures it is about.
    bool failTransits = false;
    bool failGochar = false;
    bool failPanchang = false;
    bool failForecast = false;
    bool failLalKitabYear = false;
    bool failJaimini = false;
    bool failKp = false;

    // Like the overrides below, this throws before it forwards, so a flagged call gives no partial
    // result, and an unflagged one passes its arguments on unchanged.
    engine::TransitSnapshot transits(const app::CastKundli& k, engine::Instant m) const override
    {
        if (failTransits) throw std::runtime_error("no sky");
        return FacadeReportEngine::transits(k, m);
    }
    std::vector<engine::GocharLine> gochar(const engine::VedicChart& n,
        const std::vector<engine::TransitPosition>& t,
        engine::InterpretationLocale l) const override
    {
        if (failGochar) throw std::runtime_error("no reading");
        return FacadeReportEngine::gochar(n, t, l);
    }
    engine::Panchang panchang(engine::Instant m, const engine::GeographicLocation& l,
        const engine::CivilDate& d, const app::EngineArguments& c) const override
    {
        if (failPanchang) throw std::runtime_error("no panchang");
        return FacadeReportEngine::panchang(m, l, d, c);
    }
    engine::YearlyForecast yearlyForecast(const engine::CivilDateTime& b,
        const engine::GeographicLocation& l, const engine::VedicChart& n, int y,
        engine::InterpretationLocale locale, const engine::OffsetClock& o,
        const app::EngineArguments& c) const override
    {
        if (failForecast) throw std::runtime_error("no forecast");
        return FacadeReportEngine::yearlyForecast(b, l, n, y, locale, o, c);
    }
    // Covers the reading for one year only. The rest of the Lal Kitab data does not come through
    // this call, so it outlives the failure.
    engine::LalKitabYearReading lalKitabYear(
        const engine::GeographicLocation& l, const engine::VedicChart& n, int y) const override
    {
        if (failLalKitabYear) throw std::runtime_error("no year");
        return FacadeReportEngine::lalKitabYear(l, n, y);
    }
    engine::JaiminiResult jaimini(const engine::VedicChart& n) const override
    {
        if (failJaimini) throw std::runtime_error("jaimini failed");
        return FacadeReportEngine::jaimini(n);
    }
    engine::KpChart kp(
        engine::Instant b, const engine::GeographicLocation& l, engine::NodeType n) const override
    {
        if (failKp) throw std::runtime_error("kp failed");
        return FacadeReportEngine::kp(b, l, n);
    }
};

// The kundli to report on and what the export asks for.
struct Export {
    app::KundliProfile profile;
    ReportDataRequest request;
};

// The name can be changed because the numerology is worked out from it; the other birth data stay
// those of the sample profile.
Export request(KundliReportPreset preset, const std::string& name = "Asha Rao")
{
    Export e;
    e.profile = app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b", name);
    e.request.preset = preset;
    // A fixed present keeps the results the same on any day, and gives the 2025 in the expected
    // year line.
    e.request.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    e.request.assetsDir = QStringLiteral("/nonexistent");
    return e;
}

// Casts afresh on each call, so build and reportLines work from separate but equal kundlis of one
// export.
app::CastKundli kundliOf(const Export& e)
{
    return test::sharedTestAssetsService().castKundli(
        velari::test::testPlaceZones(), e.profile, app::DefaultChartPreferences);
}

// Lets whatever the build throws pass through, which the test of fatal failures relies on.
KundliReportData build(FailingEngine& engine, const Export& e)
{
    return buildReportData(engine, kundliOf(e), e.request);
}

// The report's dump lines for the data of an export.
QStringList reportLines(const KundliReportData& data, const Export& e)
{
    // The export must be the one the data was built from, or the chart and the sections would
    // belong to different requests.
    const auto kundli = kundliOf(e);
    KundliPdfRequest request;
    request.birth = kundli.profile.birthDateTime;
    request.preset = e.request.preset;
    request.preferences = kundli.preferences;
    request.now = reportNow(kundli, e.request);
    return KundliPdfBuilder {}.buildKundliPdf(request, kundli.chart, data).dump().lines();
}

// Whether the failed note stands within the three lines after `heading` (its
// title and its subtitle).
bool failedNoteFollows(const QStringList& lines, const QString& heading)
{
    const auto at = lines.indexOf(heading);
    return at >= 0 && lines.mid(at + 1, 3).contains(QString::fromUtf8(SectionFailedText));
}

} // namespace

TEST(ReportDataFailures, FailedTransitCallMarksTheTransitsAndDropsGochar)
{
    FailingEngine engine;
    engine.failTransits = true;
    const auto e = request(KundliReportPreset::standard);
    const auto data = build(engine, e);
    EXPECT_FALSE(data.transits);
    EXPECT_FALSE(data.gocharPhal);
    // The Gochar reading is built on the transits, so it goes missing with them but is not listed
    // as a failure of its own.
    EXPECT_EQ(data.failed, std::set { ReportSection::transits });
    // Without a phase the narrator gets no Sade Sati line.
    for (const QString& line : resolvedLines(data.highlights, data.locale))
        EXPECT_FALSE(line.startsWith("Sade Sati")) << line.toStdString();
    // The section says so in one line instead of vanishing.
    EXPECT_TRUE(failedNoteFollows(reportLines(data, e), "Gochar (Transits Today)"));
}

TEST(ReportDataFailures, FailedGocharReadingKeepsTheTransitRows)
{
    FailingEngine engine;
    engine.failGochar = true;
    const auto e = request(KundliReportPreset::standard);
    const auto data = build(engine, e);
    ASSERT_TRUE(data.transits);
    // The positions were computed before the reading failed, so all nine rows have to survive it.
    EXPECT_EQ(data.transits->rows.size(), 9);
    EXPECT_FALSE(data.gocharPhal);
    EXPECT_EQ(data.failed, std::set { ReportSection::gocharPhal });
    const QStringList lines = reportLines(data, e);
    EXPECT_TRUE(lines.contains("Gochar Rashi"));
    EXPECT_TRUE(failedNoteFollows(lines, "Gochar Phal (Interpretation)"));
}

TEST(ReportDataFailures, OptionalSectionsSayTheyFailedAndTheRestStays)
{
    FailingEngine engine;
    engine.failPanchang = true;
    engine.failForecast = true;
    engine.failLalKitabYear = true;
    const auto e = request(KundliReportPreset::full);
    const auto data = build(engine, e);
    EXPECT_FALSE(data.birthPanchang);
    EXPECT_FALSE(data.yearlyForecast);
    // Three calls fail but two sections are listed: a missing Lal Kitab year only shortens its
    // section and does not mark it as failed.
    EXPECT_EQ(
        data.failed, (std::set { ReportSection::birthPanchang, ReportSection::yearlyForecast }));
    ASSERT_TRUE(data.lalKitab);
    EXPECT_FALSE(data.lalKitab->year);
    for (const QString& line : lalKitabLines(*data.lalKitab, data.locale))
        EXPECT_FALSE(line.startsWith("Year ")) << line.toStdString();
    EXPECT_TRUE(data.varshaphal);
    const QStringList lines = reportLines(data, e);
    EXPECT_TRUE(failedNoteFollows(lines, "Birth Panchang"));
    EXPECT_TRUE(failedNoteFollows(lines, "Yearly Forecast"));

    // The same export with nothing failing is the control. It shows that the year line does appear
    // when its reading works, so its absence above means something.
    FailingEngine working;
    const auto whole = build(working, e);
    ASSERT_TRUE(whole.lalKitab);
    EXPECT_TRUE(lalKitabLines(*whole.lalKitab, whole.locale).last().startsWith("Year 2025: "));
    const QStringList wholeLines = reportLines(whole, e);
    EXPECT_FALSE(wholeLines.contains(QString::fromUtf8(SectionFailedText)));
}

TEST(ReportDataFailures, OtherFailuresEndTheBuild)
{
    FailingEngine jaimini;
    jaimini.failJaimini = true;
    EXPECT_THROW((void)build(jaimini, request(KundliReportPreset::standard)), std::runtime_error);
    // The summary asks for neither.
    EXPECT_NO_THROW((void)build(jaimini, request(KundliReportPreset::summary)));
    // A new engine leaves Jaimini working. Both failures throw the same type, so with the old
    // engine the exception would not prove that KP was the cause.
    FailingEngine kp;
    kp.failKp = true;
    EXPECT_THROW((void)build(kp, request(KundliReportPreset::full)), std::runtime_error);
}

TEST(ReportDataFailures, NameWithoutLatinLettersPrintsDashesForItsNumbers)
{
    FailingEngine engine;
    // The Devanagari name has no Latin letter to count, so both name numbers are missing while the
    // numerology itself is still there.
    const auto data = build(engine, request(KundliReportPreset::standard, "आशा राव"));
    ASSERT_TRUE(data.numerology);
    const QStringList lines = numerologyLines(*data.numerology, KundliReportPreset::standard);
    // Stops the test before the fourth line is read from a shorter list.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[3], QString::fromUtf8("Chaldean name: — · Pythagorean: —"));
}
