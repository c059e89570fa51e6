// The insights of two real charts, computed with the Swiss Ephemeris, checked
// for their structure in every locale rather than for their prose.
#include "engine/chart/vedic_chart.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include "engine/chart/vedic_chart_calculator.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/interpretation/interpretation_tables.h"

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

// Builds natal charts for two fixed births from the real ephemeris, runs the insights engine on
// them in each locale and checks the shape of what comes back. A birth becomes a chart through
// natalChartOf, the chart goes to the engine with a fixed moment and fixed transits, and
// expectStructure compares the result with the same text tables and detectors called directly. So
// rewording a table entry leaves these checks passing, while a row that is lost, reordered or
// paired with the wrong text fails them. The second test pins actual readings, for the
// Independence chart alone.
struct GoldenBirth {
    const char* name;
    // Used twice: with the offset to find the instant for the chart, and as it stands as the birth
    // argument of the engine.
    CivilDateTime local;
    // Minutes east of UTC: 330 is 5 h 30 min, so 00:00 on 15 August is 18:30 UTC on the 14th.
    int utcOffsetMinutes;
    double latitude;
    double longitude;
};

// India's independence, 15 August 1947, 00:00 IST at New Delhi (B. V. Raman,
// "Notable Horoscopes"): Taurus lagna, Rahu in it, Mars in Gemini, the Sun,
// Moon, Mercury, Venus and Saturn in Cancer, Jupiter in Libra.
const GoldenBirth Independence { "independence", { 1947, 8, 15, 0, 0, 0, 0 }, 330, 28.6139,
    77.2090 };
const GoldenBirth Mumbai { "mumbai", { 1985, 11, 2, 6, 15, 0, 0 }, 330, 19.0760, 72.8777 };

// A fixed moment, so that the running dashas do not change with the day the tests are run.
const CivilDateTime Now { 2024, 6, 1, 12, 0, 0, 0 };

VedicChart natalChartOf(const GoldenBirth& birth)
{
    return VedicChartCalculator(realEphemeris())
        .calculateChart(instantFromCivilAtOffset(birth.local, birth.utcOffsetMinutes),
            DefaultCalculationFlags, GeographicLocation(birth.latitude, birth.longitude),
            birth.utcOffsetMinutes);
}

// The numbers are the house from the Lagna, then from the Moon, as in the Independence chart:
// Aquarius is 10th from Taurus and 8th from Cancer, Taurus 1st and 11th. The same rows are passed
// for both births.
const std::vector<InsightTransit> Transits { { Planet::saturn, "Aquarius", 10, 8 },
    { Planet::jupiter, "Taurus", 1, 11 } };

// Indexed by life area, so the rows must keep the order of the LifeArea values. Only the start of
// each fact is listed, because what follows the colon depends on the chart.
const char* const FactPrefixes[8][2] = {
    { "10th house: ", "Exalted: " },
    { "7th house: ", "Venus: " },
    { "6th house: ", "Debilitated: " },
    { "2nd house: ", "11th house: " },
    { "4th house: ", "Mercury: " },
    { "5th house: ", "Jupiter: " },
    { "9th house: ", "12th house: " },
    { "3rd house: ", "Rahu: " },
};

bool beginsWith(const std::string& text, const std::string& prefix)
{
    // Searching backwards from position 0 can match at the very start only, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Returns a reference into the row, so the row must outlive it.
const TextPair& toneText(const LifeAreaTextRow& row, LifeAreaTone tone)
{
    return tone == LifeAreaTone::strong ? row.strong
        : tone == LifeAreaTone::weak    ? row.weak
                                        : row.moderate;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void expectStructure(
    const ChartInsights& insights, const VedicChart& chart, InterpretationLocale locale)
{
    // Life areas: all eight in order, the tone following the score, texts in the locale.
    ASSERT_EQ(insights.lifeAreas.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // One index serves the insights, the text table, the LifeArea values and FactPrefixes, so
        // all four must stay in the same order.
        const auto& area = insights.lifeAreas[i];
        const auto& texts = LifeAreaTexts[i];
        SCOPED_TRACE(std::string(enumName(area.area)));
        EXPECT_EQ(area.area, enumValues<LifeArea>()[i]);
        // The tone is worked out again from the score, so no thresholds are repeated here.
        EXPECT_EQ(area.tone, lifeAreaTone(area.score));
        EXPECT_EQ(area.title, texts.title.resolve(locale));
        EXPECT_EQ(area.basis, texts.basis.resolve(locale));
        EXPECT_EQ(area.text,
            toneText(texts, area.tone).resolve(locale) + "\n\n" + texts.guidance.resolve(locale));
        ASSERT_EQ(area.facts.size(), 2u);
        // The prefixes are English under every locale: facts are not translated.
        EXPECT_TRUE(beginsWith(area.facts[0], FactPrefixes[i][0])) << area.facts[0];
        EXPECT_TRUE(beginsWith(area.facts[1], FactPrefixes[i][1])) << area.facts[1];
    }

    // Ranking: by score alone, highest first, ties in area order.
    const auto ranked = rankedLifeAreas(insights.lifeAreas);
    // Comparing neighbours is enough, since the order carries over from pair to pair.
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        EXPECT_GE(ranked[i - 1].score, ranked[i].score);
        if (ranked[i - 1].score == ranked[i].score) {
            // Strictly less, so an area listed twice with one score fails as well.
            EXPECT_LT(enumIndex(ranked[i - 1].area), enumIndex(ranked[i].area));
        }
    }

    // Yogas and doshas: the detectors' findings, each row in its place.
    const auto yogas = YogaDetector().detectYogas(chart);
    ASSERT_EQ(insights.yogas.size(), yogas.size());
    for (std::size_t i = 0; i < yogas.size(); ++i) {
        EXPECT_EQ(insights.yogas[i].result, yogas[i]);
        EXPECT_FALSE(insights.yogas[i].condition.empty());
        EXPECT_FALSE(insights.yogas[i].lifeAreas.empty())
            << yogas[i].name; // every detector yoga has a row
    }
    // The detector also returns doshas it did not find, marked as not present; the insights must
    // hold only the present ones.
    std::size_t present = 0;
    for (const auto& dosha : DoshaDetector().detectDoshas(chart))
        present += dosha.present ? 1 : 0;
    ASSERT_EQ(insights.doshas.size(), present);
    for (const auto& dosha : insights.doshas) {
        EXPECT_TRUE(dosha.result.present);
        EXPECT_EQ(dosha.remedies.size(), 3u);
    }

    // Placements: the seven planets in reading order, each in its chart house.
    const std::vector order { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
        Planet::jupiter, Planet::venus, Planet::saturn };
    ASSERT_EQ(insights.placements.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& row = insights.placements[i];
        EXPECT_EQ(row.planet, order[i]);
        EXPECT_EQ(row.house, chart.planetEntry(order[i])->house);
        const std::string english = std::string(displayName(order[i])) + " in " + row.signName
            + ", house " + std::to_string(row.house);
        // Compares two truths: the heading must equal the English form, such as "Moon in Cancer,
        // house 3", in the English locale and must differ from it in the other two.
        EXPECT_EQ(row.heading == english, locale == InterpretationLocale::en);
        EXPECT_FALSE(row.text.empty());
    }

    // Dashas: maha, antar and pratyantar running at `now`, nested, Vimshottari lords.
    std::set<std::string> lords;
    for (const auto& lord : VimshottariLords)
        lords.insert(std::string(lord.lord));
    ASSERT_EQ(insights.dashaRows.size(), 3u);
    const char* levels[] = { "Maha", "Antar", "Pratyantar" };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& row = insights.dashaRows[i];
        EXPECT_EQ(row.levelLabel, levels[i]);
        EXPECT_TRUE(lords.count(row.lord)) << row.lord;
        // The start belongs to the period and the end does not, so a moment on a boundary falls in
        // the later period only.
        EXPECT_LE(row.start, Now);
        EXPECT_LT(Now, row.end);
        EXPECT_EQ(row.areaEffects.size(), 4u);
        if (i > 0) {
            // An inner period may share a boundary with the one around it, hence no strict
            // comparison. The maha row has nothing around it and is skipped.
            EXPECT_LE(insights.dashaRows[i - 1].start, row.start);
            EXPECT_LE(row.end, insights.dashaRows[i - 1].end);
        }
    }
    // The bilingual locale takes the English branch here and below, because its summary opens with
    // the English text.
    const std::string names = locale == InterpretationLocale::hi
        ? hindiName(insights.dashaRows[0].lord) + " महादशा में "
            + hindiName(insights.dashaRows[1].lord) + " अंतर्दशा"
        : insights.dashaRows[0].lord + " Maha / " + insights.dashaRows[1].lord + " Antar";
    const std::string prefix
        = locale == InterpretationLocale::hi ? "चल रही दशा: " : "Running dasha: ";
    // Only the opening is compared, so the summary may go on after the first full stop.
    EXPECT_TRUE(beginsWith(
        insights.dashaSummary, prefix + names + (locale == InterpretationLocale::hi ? "।" : ".")))
        << insights.dashaSummary;

    ASSERT_EQ(insights.transitRows.size(), Transits.size());
    EXPECT_EQ(
        insights.transitRows[0].title, bilingual("Saturn in Aquarius", "शनि कुंभ राशि में", locale));
}

// The parameter is the locale, so each test below runs once per locale.
class InsightsGolden : public ::testing::TestWithParam<InterpretationLocale> { };

} // namespace

TEST_P(InsightsGolden, TwoRealChartsHaveTheFullStructure)
{
    for (const GoldenBirth* birth : { &Independence, &Mumbai }) {
        SCOPED_TRACE(birth->name);
        const VedicChart chart = natalChartOf(*birth);
        const auto insights
            = InsightsEngine().analyse(birth->local, chart, GetParam(), Now, Transits);
        expectStructure(insights, chart, GetParam());

        // The locale changes the words only: every score, tone, fact, row and lord stays.
        const auto english = InsightsEngine().analyse(
            birth->local, chart, InterpretationLocale::en, Now, Transits);
        // Under the English locale this compares two equal runs; it tells something only for the
        // other two.
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(insights.lifeAreas[i].score, english.lifeAreas[i].score);
            EXPECT_EQ(insights.lifeAreas[i].facts, english.lifeAreas[i].facts);
        }
        EXPECT_EQ(rankedLifeAreas(insights.lifeAreas).front().area,
            rankedLifeAreas(english.lifeAreas).front().area);
        ASSERT_EQ(insights.dashaRows.size(), english.dashaRows.size());
        for (std::size_t i = 0; i < insights.dashaRows.size(); ++i)
            EXPECT_EQ(insights.dashaRows[i].lord, english.dashaRows[i].lord);
    }
}

TEST_P(InsightsGolden, IndependenceChartReadsAsPublished)
{
    const VedicChart chart = natalChartOf(Independence);
    // No transits are passed, which is why the transit rows are expected to be empty at the end.
    const auto insights = InsightsEngine().analyse(Independence.local, chart, GetParam(), Now);
    const auto& areas = insights.lifeAreas;
    // Houses count from Taurus: the 10th is Aquarius, the 7th Scorpio and the 5th Virgo, all
    // empty.
    EXPECT_EQ(areas[0].facts[0], "10th house: none");
    EXPECT_EQ(areas[1].facts, (std::vector<std::string> { "7th house: none", "Venus: Cancer" }));
    EXPECT_EQ(areas[2].facts[0], "6th house: 1 planet"); // Jupiter in Libra
    EXPECT_EQ(areas[5].facts, (std::vector<std::string> { "5th house: none", "Jupiter: Libra" }));
    // The 3rd from Taurus is Cancer, which holds the Sun, Moon, Mercury, Venus and Saturn.
    EXPECT_EQ(
        areas[7].facts, (std::vector<std::string> { "3rd house: 5 planets", "Rahu: Taurus" }));
    // Five planets in the 3rd house lift travel; nothing in the 7th lifts marriage.
    EXPECT_GE(areas[7].score, 1);
    // Index 1 is the Moon, second in the reading order of the placements.
    EXPECT_EQ(insights.placements[1].signName, "Cancer");
    EXPECT_EQ(insights.placements[1].house, 3);
    // The Moon in Pushya starts with Saturn; the Moon's own ten years run 2015 to 2025.
    EXPECT_EQ(insights.dashaRows.at(0).lord, "Moon");
    EXPECT_TRUE(insights.transitRows.empty());
}

// The lambda makes the locale's name the suffix of each test name; gtest needs these suffixes to
// be unique.
INSTANTIATE_TEST_SUITE_P(EachLocale, InsightsGolden,
    ::testing::Values(
        InterpretationLocale::en, InterpretationLocale::hi, InterpretationLocale::bilingual),
    [](const auto& info) { return std::string(enumName(info.param)); });
