/*
 * Builds reports from really cast charts and checks them at three stages: the data buildReportData
 * gathers, the document KundliPdfBuilder lays out from it, and the export job that hands over the
 * finished bytes. Tests that need only a preset share one cached build through built; those that
 * need another language, moment or birth place build their own. The expected strings rest on a
 * fixed Delhi birth and a fixed present in March 2025. Sunrise in the summer time test is worked
 * out separately with Swiss Ephemeris and the time zone database, so the report is not compared
 * with itself.
 */
#include "reports/format/report_formats.h"
#include "reports/kundli/kundli_pdf_builder.h"
#include "reports/kundli/kundli_pdf_export.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_data_service.h"
#include "reports/text/full_calculations.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <time.h>

using namespace velari;
using namespace velari::reports;
using engine::KundliReportPreset;

namespace {

app::KundliProfile delhiProfile()
{
    auto p = app::testing::sampleProfile("5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b", "Asha Rao");
    // The spaces at both ends are there to be trimmed: the data must hold "First child." alone.
    p.notes = "  First child.  ";
    return p;
}

app::CastKundli delhiKundli()
{
    return test::sharedTestAssetsService().castKundli(
        velari::test::testPlaceZones(), delhiProfile(), app::DefaultChartPreferences);
}

// The request behind the cached builds. Tests that need something else change their own copy
// before building.
ReportDataRequest requestFor(KundliReportPreset preset)
{
    ReportDataRequest r;
    r.preset = preset;
    r.chartCaption = QString::fromUtf8("D1 · Rashi Chart (Lagna Kundali) · North Indian");
    // 14 March 2025, 04:00 UTC: 09:30 in Delhi.
    r.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    // No asset files are expected here, and the preset test checks that the assets then come out
    // empty.
    r.assetsDir = QStringLiteral("/nonexistent");
    return r;
}

// The chart is kept beside its data because the PDF builder needs both, and they must come from
// the same cast.
struct Built {
    engine::VedicChart chart;
    KundliReportData data;
};

// Builds a preset's report on first use and returns the kept one afterwards. The reference stays
// good for the whole run, since the map is static and adding to a std::map does not move its other
// entries.
const Built& built(KundliReportPreset preset)
{
    // The preset is the only key, so a test that changes any other part of the request must not
    // read its result from here.
    static std::map<KundliReportPreset, Built> cache;
    auto it = cache.find(preset);
    if (it == cache.end()) {
        auto& service = test::sharedTestAssetsService();
        const auto kundli = delhiKundli();
        Built b;
        b.chart = kundli.chart;
        b.data = buildReportData(service, kundli, requestFor(preset));
        // Stored only once the build has succeeded. If it throws, nothing is kept and the next
        // caller tries again.
        it = cache.emplace(preset, std::move(b)).first;
    }
    return it->second;
}

} // namespace

TEST(ReportData, FieldsFollowThePreset)
{
    // One row of expectations per preset. The standardFields flag is true for standard and full,
    // fullFields for full alone, and the other members are exact counts.
    struct Case {
        KundliReportPreset preset;
        qsizetype numerologyLines;
        bool standardFields;
        bool fullFields;
        qsizetype divisionalLagnas;
    };
    const Case cases[] = {
        { KundliReportPreset::summary, 2, false, false, 0 },
        { KundliReportPreset::standard, 5, true, false, 3 },
        { KundliReportPreset::full, 8, true, true, 16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        const auto& d = built(c.preset).data;
        ASSERT_TRUE(d.numerology);
        EXPECT_EQ(numerologyLines(*d.numerology, c.preset).size(), c.numerologyLines);
        EXPECT_EQ(!d.kp.empty(), c.standardFields);
        EXPECT_EQ(d.kpAscendantDeg.has_value(), c.standardFields);
        EXPECT_EQ(d.varshaphal.has_value(), c.standardFields);
        EXPECT_EQ(d.lalKitab.has_value(), c.standardFields);
        EXPECT_EQ(d.otherDashas.has_value(), c.standardFields);
        EXPECT_EQ(d.jaimini.has_value(), c.standardFields);
        EXPECT_EQ(d.vargaHighlights.has_value(), c.standardFields);
        EXPECT_EQ(d.gocharPhal.has_value(), c.standardFields);
        // Being present is not enough here: standard also has other dashas, but fewer than three,
        // and only full reaches three or more.
        EXPECT_EQ(d.otherDashas ? d.otherDashas->size() >= 3 : false, c.fullFields);
        EXPECT_EQ(d.arudhaPadas.has_value(), c.fullFields);
        EXPECT_EQ(d.strengths.has_value(), c.fullFields);
        // A missing value counts as zero lines, so the presets without strengths compare 0 with 0
        // and the optional is not read.
        EXPECT_EQ(d.strengths ? bavLines(*d.strengths).size() : 0, c.fullFields ? 7 : 0);
        EXPECT_EQ(d.divisionalLagnas ? d.divisionalLagnas->size() : 0, c.divisionalLagnas);
        // Every preset.
        EXPECT_TRUE(d.planetRemedies.has_value());
        EXPECT_TRUE(d.doshaRemedies.has_value());
        EXPECT_TRUE(d.yearlyForecast.has_value());
        EXPECT_TRUE(d.failed.empty());
        EXPECT_FALSE(d.highlights.empty());
        EXPECT_TRUE(d.d9LagnaSign.has_value());
        EXPECT_TRUE(d.birthPanchang.has_value());
        EXPECT_TRUE(d.summaryText.has_value());
        EXPECT_EQ(d.lifeAreas.empty(), false);
        ASSERT_TRUE(d.birthDetails);
        EXPECT_EQ(d.birthDetails->name, "Asha Rao");
        EXPECT_EQ(d.notes, QStringLiteral("First child."));
        EXPECT_EQ(
            d.chartCaption, QString::fromUtf8("D1 · Rashi Chart (Lagna Kundali) · North Indian"));
        EXPECT_FALSE(d.d1ChartPicture.has_value());
        EXPECT_EQ(d.assets, ReportAssets {});
        // Remedies are listed only for doshas the chart has, so an absent dosha in this list is an
        // error.
        for (const auto& r : *d.doshaRemedies)
            EXPECT_TRUE(r.present) << r.doshaName;
    }
}

TEST(ReportData, SummaryTransitsHoldOnlyTheSadeSatiLine)
{
    const auto& summary = built(KundliReportPreset::summary).data;
    ASSERT_TRUE(summary.transits);
    // The optional is set although there are no rows: the summary needs the Sade Sati result but
    // prints no table of transits.
    EXPECT_TRUE(summary.transits->rows.empty());
    const QString line = sadeSatiLine(summary.transits->sadeSati, false, summary.locale);
    EXPECT_TRUE(line.startsWith("Sade Sati: "));
    EXPECT_FALSE(line.contains("(active)"));
    const auto& standard = built(KundliReportPreset::standard).data;
    ASSERT_TRUE(standard.transits);
    ASSERT_EQ(standard.transits->rows.size(), 9); // Sun .. Saturn, Rahu and Ketu
    EXPECT_EQ(
        transitCells(standard.transits->rows[0], standard.locale).at(2).endsWith(" from Lagna"),
        true);
}

// Ketu is the point opposite Rahu: half a circle on, the seventh sign and
// the seventh house from Rahu's.
TEST(ReportData, KetuTransitsOppositeRahu)
{
    // The reference outlives this statement because built returns the cached object and not a
    // temporary.
    const auto& rows = built(KundliReportPreset::standard).data.transits->rows;
    ASSERT_EQ(rows.size(), 9u);
    const ReportTransitRow& rahu = rows[7];
    const ReportTransitRow& ketu = rows[8];
    EXPECT_FALSE(rahu.ketu);
    EXPECT_TRUE(ketu.ketu);
    // Adding 360 before the remainder keeps the difference from going negative. Rahu at 350 and
    // Ketu at 170 give -180 + 360 = 180; Rahu at 10 and Ketu at 190 give 540, which also leaves
    // 180.
    EXPECT_NEAR(std::fmod(ketu.longitudeDeg - rahu.longitudeDeg + 360.0, 360.0), 180.0, 1e-9);
    // Sign indices start at 0, so the opposite sign is plain addition round the circle: index 8
    // gives 14, which wraps to 2.
    EXPECT_EQ(*engine::signIndexOf(ketu.sign), (*engine::signIndexOf(rahu.sign) + 6) % 12);
    // Houses run from 1 to 12, so the 1 is added after the remainder. Rahu in house 9 puts Ketu in
    // 14 % 12 + 1 = 3, and house 7 gives 12 % 12 + 1 = 1, never 0.
    EXPECT_EQ(ketu.houseFromLagna, (rahu.houseFromLagna + 5) % 12 + 1);
    const QStringList english = transitCells(ketu, engine::InterpretationLocale::en);
    EXPECT_EQ(english.at(0), "Ketu");
    EXPECT_EQ(transitCells(ketu, engine::InterpretationLocale::hi).at(0), QString::fromUtf8("केतु"));
}

TEST(ReportData, BilingualTransitRowsAndLalKitabYearGiveBothLanguages)
{
    auto request = requestFor(KundliReportPreset::full);
    request.locale = engine::InterpretationLocale::bilingual;
    // Built directly, because the cached report for this preset is in the default language.
    const auto data = buildReportData(test::sharedTestAssetsService(), delhiKundli(), request);
    ASSERT_TRUE(data.transits);
    ASSERT_EQ(data.transits->rows.size(), 9);
    // Each body's cells: the English, a line feed, the Hindi.
    for (const auto& row : data.transits->rows) {
        const QStringList cells = transitCells(row, data.locale);
        ASSERT_EQ(cells.size(), 3);
        EXPECT_TRUE(cells[2].startsWith("H")) << cells[2].toStdString();
        EXPECT_TRUE(cells[2].contains(QString::fromUtf8(" from Lagna\nलग्न से भाव ")))
            << cells[2].toStdString();
    }
    ASSERT_TRUE(data.lalKitab);
    // The year reading is the last of the Lal Kitab lines. Its two languages are parted by a blank
    // line, where the transit cells use a single line feed.
    const QString year = lalKitabLines(*data.lalKitab, data.locale).last();
    EXPECT_TRUE(year.startsWith("Year 2025: Lal Kitab year 2025 for ")) << year.toStdString();
    EXPECT_TRUE(year.contains(QString::fromUtf8("\n\nवर्ष 2025: लाल किताब वर्ष 2025, ")))
        << year.toStdString();
}

TEST(ReportData, BirthPanchangTimesAreOnTheBirthsClock)
{
    // Delhi's sunrise on 17 May 1990 is at about 05:29 IST (00:00 UTC).
    const auto& panchang = *built(KundliReportPreset::summary).data.birthPanchang;
    const auto pairs = birthPanchangPairs(panchang);
    QString sunrise;
    for (const auto& [label, value] : pairs)
        if (label == "Sunrise") sunrise = value;
    // Also catches a missing "Sunrise" label, which would leave the string empty.
    ASSERT_EQ(sunrise.size(), 5);
    // Comparing as text gives the order of time, since the hours and minutes are padded to two
    // digits.
    EXPECT_TRUE(sunrise >= "05:20" && sunrise <= "05:40") << sunrise.toStdString();
    EXPECT_EQ(pairs.front().first, "Vara");
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(),
                  [](const LabelValue& p) { return p.first == "Paksha"; }),
        1);

    // The machine's own zone plays no part.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // Makes the C library take up the changed TZ now; setting the variable alone may leave it on
    // the old zone.
    tzset();
    auto& service = test::sharedTestAssetsService();
    // A direct build, because built would return the report made before the zone was changed.
    const auto again
        = buildReportData(service, delhiKundli(), requestFor(KundliReportPreset::summary))
              .birthPanchang;
    // An unset variable comes back as a null array and has to be unset again, since an empty TZ is
    // not the same as none.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    // Checked only after the zone is restored, so a failure here cannot leave later tests running
    // on New York time.
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, panchang);
}

TEST(ReportData, BirthDetailRowsAndCoordinates)
{
    // Filled by hand without casting a chart: these rows need only the profile, the offset and the
    // preferences, which stay at their defaults.
    app::CastKundli kundli;
    kundli.profile = delhiProfile();
    // 330 minutes are 5 hours and 30 minutes, printed as UTC+5:30.
    kundli.birthOffsetMinutes = 330;
    auto rows = birthDetailRows(kundli);
    EXPECT_EQ(rows[0], LabelValue("Name", "Asha Rao"));
    EXPECT_EQ(rows[1], LabelValue("Date", "17/05/1990"));
    EXPECT_EQ(rows[2], LabelValue("Time", "06:30 (UTC+5:30)"));
    EXPECT_EQ(rows[3], LabelValue("Place", "New Delhi"));
    EXPECT_EQ(rows[4], LabelValue("Coordinates", "28.61 N, 77.21 E"));
    EXPECT_EQ(
        rows[5], LabelValue("Chart system", "Whole Sign houses | Lahiri ayanamsa | Mean Node"));
    // The sign turns into a letter and the number is rounded to two places: -33.8688 becomes 33.87
    // S.
    kundli.profile.latitude = -33.8688;
    kundli.profile.longitude = 151.2093;
    EXPECT_EQ(birthDetailRows(kundli)[4].second, "33.87 S, 151.21 E");
    // Zero has no sign to go by and counts as north and east.
    kundli.profile.latitude = 0;
    kundli.profile.longitude = 0;
    EXPECT_EQ(birthDetailRows(kundli)[4].second, "0.00 N, 0.00 E");
}

namespace {

// 15 July 2000, 10:00 in New York on summer time.
app::KundliProfile newYorkSummer(std::optional<int> storedOffsetMinutes)
{
    app::KundliProfile p;
    p.id = "new-york-2000";
    p.name = "Maya Cole";
    p.birthDateTime = { 2000, 7, 15, 10, 0, 0, 0 };
    p.latitude = 40.7128;
    p.longitude = -74.0060;
    p.placeLabel = "New York";
    // May be empty. The cast must then find the offset from the place and the date.
    p.utcOffsetMinutes = storedOffsetMinutes;
    return p;
}

// Differs from the Whole Sign, Lahiri and Mean Node defaults, so a build that ignored the given
// preferences would show in the chart system row.
const app::ChartPreferences RamanTrueNodeChalit { engine::SiderealMode::raman,
    engine::NodeType::trueNode, false, engine::VedicHouseMode::chalit };

// The library's own sunrise (disc centre, refraction) on 15 July 2000 at New
// York, searched from the place's midnight, as minutes after midnight on the
// zone's clock at that instant (QTimeZone over tzdata).
int referenceSunriseMinutes()
{
    // Swiss Ephemeris takes the longitude first, then the latitude and the height; west is
    // negative.
    double geopos[3] = { -74.0060, 40.7128, 0.0 };
    double tret[10];
    char err[256];
    // The Julian day is in universal time, and New York is four hours behind it on this date, so
    // local midnight is 04:00 UTC.
    const double midnight = swe_julday(2000, 7, 15, 0.0, SE_GREG_CAL) + 4.0 / 24.0;
    EXPECT_GE(swe_rise_trans(midnight, SE_SUN, nullptr, SEFLG_SWIEPH,
                  SE_CALC_RISE | SE_BIT_DISC_CENTER, geopos, 1013.25, 10.0, tret, err),
        0)
        << err;
    // 2440587.5 is the Julian day of the Unix epoch and a day has 86400000 milliseconds: day
    // 2440588.0 gives 43200000, which is noon on 1 January 1970.
    const auto ms = static_cast<qint64>(std::llround((tret[0] - 2440587.5) * 86400000.0));
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone("America/New_York"));
    // Makes sure the search found the sunrise of the birth date and not that of the next day.
    EXPECT_EQ(local.date(), QDate(2000, 7, 15));
    // Seconds are dropped, so 05:36:50 would count as 5 * 60 + 36 = 336.
    return local.time().hour() * 60 + local.time().minute();
}

} // namespace

TEST(ReportData, ASummerBirthIsReadOnSummerTime)
{
    // tzdata: New York keeps UTC-4 on 15 July 2000, an hour off its standard UTC-5.
    const QDateTime birth(QDate(2000, 7, 15), QTime(10, 0), QTimeZone("America/New_York"));
    // Checks the time zone data itself first, in seconds. Without the summer offset there the
    // comparisons below would prove nothing.
    ASSERT_EQ(birth.offsetFromUtc(), -240 * 60);
    const int sunrise = referenceSunriseMinutes();
    // On standard time the same sunrise would read an hour earlier, in the hour of 4.
    ASSERT_EQ(sunrise / 60, 5);

    // The stored offset, and none stored (estimated for the birth's date).
    for (const std::optional<int> stored : { std::optional<int>(-240), std::optional<int>() }) {
        // The case without a stored offset shows as 0 in a failure message.
        SCOPED_TRACE(stored.value_or(0));
        auto& service = test::sharedTestAssetsService();
        const auto kundli = service.castKundli(
            velari::test::testPlaceZones(), newYorkSummer(stored), RamanTrueNodeChalit);
        // Both ways of getting the offset have to agree, as the birth instant and the printed
        // times depend on it.
        EXPECT_EQ(kundli.birthOffsetMinutes, -240);
        const auto data = buildReportData(service, kundli, requestFor(KundliReportPreset::summary));

        ASSERT_TRUE(data.birthDetails);
        const auto rows = birthDetailRows(*data.birthDetails);
        EXPECT_EQ(rows[2],
            LabelValue("Time", "10:00 (" + QString::fromStdString(utcOffsetLabel(-240)) + ")"));
        EXPECT_TRUE(rows[5].second.contains("Raman")) << rows[5].second.toStdString();

        ASSERT_TRUE(data.birthPanchang);
        QString shown;
        for (const auto& [label, value] : birthPanchangPairs(*data.birthPanchang))
            if (label == "Sunrise") shown = value;
        ASSERT_EQ(shown.size(), 5);
        // Reads the hours from the first two characters and the minutes from after the colon:
        // "05:36" gives 336, the unit of the reference.
        const int minutes = shown.left(2).toInt() * 60 + shown.mid(3, 2).toInt();
        // A minute either way for the rounding of seconds; an hour off is summer time lost.
        EXPECT_NEAR(minutes, sunrise, 1) << shown.toStdString();
    }
}

TEST(ReportData, ChartImagesReplaceOnlyWhatIsGiven)
{
    KundliReportData data;
    QImage one(2, 2, QImage::Format_RGB32);
    one.fill(Qt::red);
    QImage nine(3, 3, QImage::Format_RGB32);
    nine.fill(Qt::blue);
    // A D9 picture already in the data, for which no replacement is passed below, so it has to be
    // kept.
    data.d9ChartPicture = nine;
    const auto d = withChartImages(data, one, std::nullopt);
    ASSERT_TRUE(d.d1ChartPicture && d.d9ChartPicture);
    // Copies of a QImage share their pixels and their cache key until one is changed, so equal
    // keys show the very same picture and not a similar one.
    EXPECT_EQ(d.d1ChartPicture->cacheKey(), one.cacheKey());
    EXPECT_EQ(d.d9ChartPicture->cacheKey(), nine.cacheKey());
}

TEST(ReportData, StopRequestEndsTheBuild)
{
    std::stop_source source;
    // Stopped before the build starts, so the result does not depend on timing.
    source.request_stop();
    auto& service = test::sharedTestAssetsService();
    // A stopped build throws and returns no half-filled data that a caller could take for a whole
    // report.
    EXPECT_THROW((void)buildReportData(service, delhiKundli(),
                     requestFor(KundliReportPreset::summary), source.get_token()),
        std::runtime_error);
}

// ---- whole documents from a real chart ----------------------------------

namespace {

// Lays out the cached data of a preset anew on each call. The request is made the same way as for
// the cached build, so the date on the document and the data agree.
pdf::PdfDocument documentFor(KundliReportPreset preset)
{
    const auto& b = built(preset);
    const auto request = requestFor(preset);
    KundliPdfRequest pdfRequest;
    pdfRequest.birth = delhiProfile().birthDateTime;
    pdfRequest.subtitle = QString::fromUtf8("17/05/1990 06:30 · New Delhi");
    pdfRequest.profileName = QStringLiteral("Asha Rao");
    pdfRequest.preset = preset;
    pdfRequest.now = reportNow(delhiKundli(), request);
    return KundliPdfBuilder {}.buildKundliPdf(pdfRequest, b.chart, b.data);
}

// Gives the page of the first text entry that equals the line exactly, counting the cover as page
// 1, or -1 if there is none. Part of a longer line does not match.
int pageOf(const pdf::TextDump& dump, const QString& line)
{
    for (const auto& e : dump.entries())
        if (e.kind == pdf::DumpEntry::Kind::text && e.text == line) return e.page;
    return -1;
}

} // namespace

TEST(KundliPdf, PresetsGateTheirSectionsAndPagesCountTheCover)
{
    const auto summary = documentFor(KundliReportPreset::summary).dump();
    const auto standard = documentFor(KundliReportPreset::standard).dump();
    const auto full = documentFor(KundliReportPreset::full).dump();

    EXPECT_EQ(pageOf(summary, "Your Astrological Snapshot"), 2);
    // A page of -1 means the preset leaves the section out altogether.
    EXPECT_EQ(pageOf(summary, "Contents"), -1);
    EXPECT_EQ(pageOf(summary, "Navamsha (D9)"), -1);
    EXPECT_EQ(pageOf(summary, "Avakhada Chakra"), -1);
    EXPECT_EQ(pageOf(standard, "Contents"), -1);
    EXPECT_GT(pageOf(standard, "Navamsha (D9)"), pageOf(standard, "Bhava-Rashi Matrix"));
    // Asks only that the section is there, leaving its page free to move.
    EXPECT_GT(pageOf(standard, "Avakhada Chakra"), 0);

    // Full: the one-page snapshot on 2, the contents on 3, the body from 4.
    EXPECT_EQ(pageOf(full, "Your Astrological Snapshot"), 2);
    EXPECT_EQ(pageOf(full, "Contents"), 3);
    // The last numbered entry still has to fit on the single contents page, or the body could not
    // start on page 4.
    EXPECT_EQ(pageOf(full, "17."), 3);
    EXPECT_EQ(pageOf(full, "Birth Details"), 4);
    // The Lagna and Moon group closes its page; the charts open the next one.
    EXPECT_EQ(pageOf(full, "Birth Chart (D1)"), pageOf(full, "Lagna and Moon") + 1);
    EXPECT_GT(pageOf(full, "Shabdakosh"), pageOf(full, "Graha Positions"));
    // Every text is in the dump's reading order: birth details before the charts.
    const QStringList lines = full.lines();
    // Pages alone cannot tell the order of two headings on one page; positions in the dump can.
    EXPECT_LT(lines.indexOf("Birth Details"), lines.indexOf("Birth Chart (D1)"));
    EXPECT_LT(lines.indexOf("Graha Positions"), lines.indexOf("Shabdakosh"));

    // Written out, for a developer who names a folder to look at the pages.
    const QString keep = qEnvironmentVariable("VELARI_SAMPLE_PDF_DIR");
    // Without the variable nothing is written and the test ends with the checks above.
    if (!keep.isEmpty()) {
        for (const auto preset : { KundliReportPreset::summary, KundliReportPreset::standard,
                 KundliReportPreset::full }) {
            QFile out(
                QDir(keep).filePath(QStringLiteral("kundli-%1.pdf").arg(static_cast<int>(preset))));
            // A file that cannot be opened is passed over, so a wrong folder does not fail the
            // test.
            if (out.open(QIODevice::WriteOnly)) out.write(documentFor(preset).write());
        }
        for (const auto locale :
            { engine::InterpretationLocale::hi, engine::InterpretationLocale::bilingual }) {
            auto& service = test::sharedTestAssetsService();
            auto request = requestFor(KundliReportPreset::standard);
            // The language is set for the data, which carries it into the document; the PDF
            // request gets none here.
            request.locale = locale;
            const auto kundli = delhiKundli();
            const auto data = buildReportData(service, kundli, request);
            KundliPdfRequest pdfRequest;
            pdfRequest.birth = kundli.profile.birthDateTime;
            pdfRequest.subtitle = QString::fromUtf8("17/05/1990 06:30 · New Delhi");
            pdfRequest.profileName = QString::fromUtf8("आशा राव");
            pdfRequest.preset = KundliReportPreset::standard;
            pdfRequest.now = reportNow(kundli, request);
            QFile out(QDir(keep).filePath(
                QStringLiteral("kundli-locale-%1.pdf").arg(static_cast<int>(locale))));
            if (out.open(QIODevice::WriteOnly))
                out.write(
                    KundliPdfBuilder {}.buildKundliPdf(pdfRequest, kundli.chart, data).write());
        }
    }
}

TEST(KundliPdf, ExportRunsAsOneLongJobAndDeliversThePdf)
{
    app::EngineExecutor lane;
    QObject context;
    KundliPdfJob job;
    job.kundli = delhiKundli();
    job.data = requestFor(KundliReportPreset::summary);
    job.subtitle = QString::fromUtf8("17/05/1990 06:30 · New Delhi");
    std::optional<QByteArray> pdf;
    double lastProgress = 0;
    bool failed = false;
    (void)startKundliPdf(
        lane, &context, test::sharedTestAssetsService(), job,
        [&lastProgress](double f) { lastProgress = f; },
        [&pdf](const QByteArray& bytes) { pdf = bytes; },
        [&failed](const std::exception_ptr&) { failed = true; });
    // Waits for either ending, so an export that fails is reported at once and not only when the
    // wait runs out.
    ASSERT_TRUE(test::waitUntil([&] { return pdf.has_value() || failed; }));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(pdf->startsWith("%PDF-"));
    // The last progress report has to be the full 1, not a value just short of it.
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);
}

TEST(KundliPdf, CancelledExportDeliversNothing)
{
    app::EngineExecutor lane;
    QObject context;
    KundliPdfJob job;
    job.kundli = delhiKundli();
    job.data = requestFor(KundliReportPreset::full);
    bool delivered = false;
    // Both endings set the same flag, because a cancelled export must stay silent and not report
    // the cancellation as an error. Progress is left out with a null callback.
    auto work = startKundliPdf(
        lane, &context, test::sharedTestAssetsService(), job, nullptr,
        [&delivered](const QByteArray&) { delivered = true; },
        [&delivered](const std::exception_ptr&) { delivered = true; });
    work.cancel();
    // Lets the lane finish first; checking straight after the cancel would miss a result that
    // arrives late.
    test::settle(lane);
    EXPECT_FALSE(delivered);
}

// 19:50 UTC on 14 March is 01:20 on 15 March in New Delhi (+05:30): the PDF's
// cover and the full calculations both say the kundli's date, never UTC's.
TEST(ReportGenerated, TheCoverAndTheCalculationsTakeTheKundlisDate)
{
    const auto kundli = delhiKundli();
    auto request = requestFor(KundliReportPreset::summary);
    request.now = engine::instantFromCivilUtc({ 2025, 3, 14, 19, 50, 0, 0 });
    // Confirms the premise that this instant already falls on the next day in India, where UTC
    // still has 14 March.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(engine::millisSinceEpoch(request.now))
                  .toTimeZone(QTimeZone("Asia/Kolkata"))
                  .date(),
        QDate(2025, 3, 15));
    KundliPdfRequest pdfRequest;
    pdfRequest.birth = kundli.profile.birthDateTime;
    pdfRequest.profileName = QStringLiteral("Asha Rao");
    pdfRequest.preset = KundliReportPreset::summary;
    // The cover prints the date it is given here, so the instant has to be put on the kundli's
    // clock first.
    pdfRequest.now = reportNow(kundli, request);
    // The cached data was built for 04:00 UTC, still 14 March in Delhi, so a cover dated the 15th
    // can only have taken its date from the PDF request.
    const auto dump
        = KundliPdfBuilder {}
              .buildKundliPdf(pdfRequest, kundli.chart, built(KundliReportPreset::summary).data)
              .dump();
    EXPECT_TRUE(dump.linesOfPage(1).contains(QStringLiteral("Generated 15/03/2025")))
        << dump.linesOfPage(1).join(u'|').toStdString();

    FullCalculationsRequest text;
    // The calculations get the plain instant along with the kundli and do the change to its clock
    // themselves, unlike the PDF request above.
    text.now = request.now;
    // Fixes the form of the expected 01:20, which would otherwise depend on the default for the
    // clock style.
    text.use24HourTime = true;
    const std::string calculations
        = buildFullCalculations(test::sharedTestAssetsService(), kundli, text);
    EXPECT_TRUE(
        calculations.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 15 Mar 2025, 01:20\n"))
        << calculations.substr(0, 80);
}
