/*
 * Stands in for the ephemeris-backed calculations, so that a change in a golden text comes from
 * the text code and not from astronomy. The builder functions make the larger results, and two
 * fakes hand these out through the ReportEngine and ChartCalculations interfaces. Both ignore the
 * chart they are given; goldenChart is the chart that their constants are written to suit. A test
 * sets FakeTextEngine's public flags before the call to make one calculation fail or change. Two
 * mutable fields keep the date that a const method was last passed, for the test to read
 * afterwards.
 */
#pragma once

// A report engine and chart calculations of fixed, hand-made results, for the
// golden texts: every value below is written here, none is computed.

#include "engine/ephemeris/jyotish_exception.h"
#include "reports/kundli/report_engine.h"
#include "reports/text/chart_calculations.h"
#include "tests/support/chart_fixture.h"

#include <optional>
#include <stdexcept>

namespace velari::test {

// The level defaults to maha, so only the inner period of runningChain has to name its own.
inline engine::DashaPeriod period(std::string lord, engine::CivilDateTime start,
    engine::CivilDateTime end, engine::DashaLevel level = engine::DashaLevel::maha)
{
    engine::DashaPeriod p;
    p.lord = std::move(lord);
    p.start = start;
    p.end = end;
    p.level = level;
    return p;
}

// The chart of the golden texts: Aries rising at 15°, whole-sign cusps,
// Sun Leo 5°30' (H5), Moon Taurus 15° exalted (H2), Mercury Libra 20°15'
// retrograde and combust (H7), Venus Pisces 1° retrograde and exalted (H12),
// Saturn Aries 21° debilitated (H1), Rahu Cancer 11° (H4), so Ketu Capricorn 11°.
inline engine::VedicChart goldenChart(bool withMoon = true)
{
    engine::VedicChart chart;
    // Longitudes run from 0° Aries through the whole zodiac, so 15.0 is Aries 15°.
    chart.houses.ascendant = 15.0;
    // Index 0 is house 1. House 5 is index 4 and starts at 30 x 4 = 120°, the start of Leo.
    for (int i = 0; i < 12; ++i)
        chart.houses.cusps[static_cast<std::size_t>(i)] = 30.0 * i;
    // The house is written by hand beside the longitude, so the two must be changed together:
    // 125.5 - 120 = 5.5, Leo 5°30', in house 5.
    chart.planets.push_back(chartPlanet(engine::Planet::sun, 125.5, 5));
    // Without the Moon the list has no entry for it at all, and the planets after it move up one
    // place; look planets up by name, not by index.
    if (withMoon) {
        chart.planets.push_back(chartPlanet(engine::Planet::moon, 45.0, 2));
        // back() is the planet pushed just before, so each such line has to stay directly after
        // its own push_back.
        chart.planets.back().dignity = engine::PlanetaryDignity::exalted;
    }
    // 200.25 - 180 = 20.25, which is Libra 20°15'.
    chart.planets.push_back(chartPlanet(engine::Planet::mercury, 200.25, 7, true));
    chart.planets.back().isCombust = true;
    chart.planets.push_back(chartPlanet(engine::Planet::venus, 331.0, 12, true));
    chart.planets.back().dignity = engine::PlanetaryDignity::exalted;
    chart.planets.push_back(chartPlanet(engine::Planet::saturn, 21.0, 1));
    chart.planets.back().dignity = engine::PlanetaryDignity::debilitated;
    // Rahu is not in the planets list. It is held both here and in nodes, and the two must agree;
    // Ketu lies opposite, at 101 + 180 = 281°, Capricorn 11°.
    chart.rahu = chartPlanet(engine::Planet::meanNode, 101.0, 4, true);
    chart.nodes.rahu = chart.rahu.position;
    return chart;
}

// Only the number of calendar events varies; zero gives an empty calendar with the rest of the
// forecast unchanged.
inline engine::YearlyForecast goldenForecast(int calendarEvents = 2)
{
    engine::YearlyForecast f;
    f.munthaSummary = "Varshaphal 2026: Muntha in Virgo (house 6), lord Mercury, Varshesh Mars.";
    f.keyEvents = { "2026-06-02: Jupiter enters Cancer" };
    f.varshaphal.muddaPeriods = { { "Sun", engine::instantFromCivilUtc({ 2026, 5, 17 }),
        engine::instantFromCivilUtc({ 2026, 6, 4 }) } };
    f.lifeAreas = { { engine::LifeArea::career, "Career", "", {}, "Steady growth." } };
    // Only the second quarter has an event, so a text meets both a filled and an empty quarter.
    for (int q = 1; q <= 4; ++q)
        f.quarters.push_back({ q, "Q" + std::to_string(q) + ": Mudda dasha lords — Sun",
            q == 2 ? std::vector<std::string> { "Jupiter enters Cancer" }
                   : std::vector<std::string> {} });
    f.sahamLines = { "Punya in Cancer (house 4): Merit and fortune." };
    for (int i = 0; i < calendarEvents; ++i) {
        engine::TransitEvent event;
        // Counts 28 days to a month so that every day exists in February too: i = 27 is 28 January
        // and i = 28 is 1 February. Up to 336 events stay within the twelve months.
        event.date = { 2026, 1 + i / 28, 1 + i % 28 };
        event.planet = engine::Planet::mars;
        event.description = "Mars event " + std::to_string(i + 1);
        f.calendar.events.push_back(event);
    }
    return f;
}

// Passing false gives the report of a name that yields no numbers: the Chaldean and Pythagorean
// numbers and the soul urge are left unset, while everything drawn from the birth date stays.
inline engine::NumerologyReport goldenNumerology(bool nameNumbers = true)
{
    engine::NumerologyReport r;
    if (nameNumbers) {
        r.chaldeanNumber = 3;
        r.pythagoreanNumber = 8;
    }
    r.lifePathNumber = 7;
    // A reference into r, so the lines below fill the report itself. The life path number is held
    // in both places and has to be the same in each.
    auto& n = r.narrative;
    n.lifePathNumber = 7;
    n.birthDayNumber = 17;
    n.lifePathTitle = "The Seeker";
    n.personality = "Quiet.";
    n.lifePathText = "Inner search.";
    if (nameNumbers) n.soulUrge = "Calm.";
    n.strengths = "Depth.";
    n.challenges = "Doubt.";
    n.career = "Research.";
    n.relationships = "Loyal.";
    n.health = "Rest.";
    n.remedy = "Meditate.";
    n.luckyColours = "Violet";
    n.luckyDay = "Monday";
    n.luckyGems = "Cat's eye";
    n.birthDayText = "Born on 17.";
    n.nameNumbersText = "Both agree.";
    n.planesText = "Mind plane strong.";
    n.missingText = "Missing digits: 3, 6. These are life lessons to develop consciously.";
    n.missingLines = { "3: expression", "6: care" };
    n.repeatedText = "No repeated digits.";
    return r;
}

// One debt is present and one is absent. The absent one has an empty last field and no entry among
// the debt remedies.
inline engine::LalKitabAnalysis goldenLalKitab()
{
    engine::LalKitabAnalysis a;
    a.placements = { { "Sun", 5, "Leo", "Children and learning", "Leo" } };
    a.debts = { { "Pitru Rin", true, "Ancestral debt: Sun afflicted", "Serve elders.",
                    "Sun with Saturn" },
        { "Matru Rin", false, "No strong Matru Rin indication in this chart.", "Mother's debt.",
            "" } };
    a.sevaRemedies = { { "Sun in house 5", "Offer water to the Sun.", "Sun rules learning." } };
    a.debtRemedies = { { "Pitru Rin", "Feed crows.", "Sun with Saturn" } };
    return a;
}

// The flags are read at each call, so a test can change one between two texts built on the same
// object. With no flag touched, the calculations that the texts read all succeed.
class FakeTextEngine final : public reports::ReportEngine {
public:
    // failStart and failYogini throw a plain runtime_error; the other six fail flags go through
    // fail() and throw a CalculationException with a nested cause.
    bool failStart = false;
    bool failTransits = false;
    bool failKp = false;
    bool failVarshaphal = false;
    bool failNumerology = false;
    bool failLalKitab = false;
    bool failForecast = false;
    bool failYogini = false;
    // True from the start, unlike the other flags, so the Ashtottari dasha applies unless a test
    // turns it off.
    bool ashtottari = true;
    bool emptyKalachakra = false;
    bool nameWithoutLatinLetters = false;

    void ensureInitialized() override
    {
        if (failStart) throw std::runtime_error("not started");
    }
    engine::TransitSnapshot transits(const app::CastKundli&, engine::Instant) const override
    {
        fail(failTransits);
        engine::TransitSnapshot s;
        s.sadeSati = { true, "peak (over Moon sign)", 1 };
        // The two numbers in each row fit houses counted from goldenChart's Aries Lagna and from
        // its Taurus Moon: Saturn in Taurus is 2 and 1, the node in Pisces 12 and 11.
        s.transits = { { engine::Planet::saturn, "Taurus", 2, 1, {} },
            { engine::Planet::meanNode, "Pisces", 12, 11, {} } };
        return s;
    }
    std::vector<engine::GocharLine> gochar(const engine::VedicChart&,
        const std::vector<engine::TransitPosition>&, engine::InterpretationLocale) const override
    {
        // Throwing rather than returning an empty list means that a text which began to call this
        // would meet an error, not a blank result.
        throw std::logic_error("not read by the texts");
    }
    engine::Panchang panchang(engine::Instant, const engine::GeographicLocation&,
        const engine::CivilDate&, const app::EngineArguments&) const override
    {
        throw std::logic_error("not read by the texts");
    }
    // The "today" numerology was last asked with.
    mutable std::optional<engine::CivilDate> numerologyToday;

    engine::NumerologyReport numerology(
        const engine::CivilDate&, const std::string&, const engine::CivilDate& today) const override
    {
        // Recorded before the possible failure, so the date can be checked even when the
        // calculation throws.
        numerologyToday = today;
        fail(failNumerology);
        return goldenNumerology(!nameWithoutLatinLetters);
    }
    engine::LalKitabAnalysis lalKitab(
        const engine::VedicChart&, engine::InterpretationLocale) const override
    {
        fail(failLalKitab);
        return goldenLalKitab();
    }
    engine::LalKitabYearReading lalKitabYear(
        const engine::GeographicLocation&, const engine::VedicChart&, int) const override
    {
        throw std::logic_error("not read by the texts");
    }
    std::vector<engine::DashaPeriod> yoginiMahas(
        const engine::VedicChart&, const engine::CivilDateTime&) const override
    {
        if (failYogini) throw std::runtime_error("yogini failed");
        // An empty list is the ordinary answer here, so the Yogini section is tested with no
        // periods or with an error.
        return {};
    }
    std::vector<engine::DashaPeriod> charMahas(
        const engine::VedicChart&, const engine::CivilDateTime&) const override
    {
        return { period("ARI", { 1990, 5, 17 }, { 1999, 5, 17 }) };
    }
    // ashtottariMahas does not look at this flag and returns its period either way; it is for the
    // caller to ask here first.
    bool ashtottariApplies(const engine::VedicChart&) const override { return ashtottari; }
    std::vector<engine::DashaPeriod> ashtottariMahas(
        const engine::VedicChart&, const engine::CivilDateTime&) const override
    {
        return { period("Moon", { 1988, 1, 1 }, { 2003, 1, 1 }) };
    }
    std::vector<engine::DashaPeriod> kalachakraMahas(
        const engine::VedicChart&, const engine::CivilDateTime&) const override
    {
        // An empty result without an exception, which is a different case from a failed
        // calculation.
        if (emptyKalachakra) return {};
        return { period("TAU", { 1990, 5, 17 }, { 2006, 5, 17 }) };
    }
    engine::YearlyForecast yearlyForecast(const engine::CivilDateTime&,
        const engine::GeographicLocation&, const engine::VedicChart&, int,
        engine::InterpretationLocale, const engine::OffsetClock&,
        const app::EngineArguments&) const override
    {
        fail(failForecast);
        return goldenForecast();
    }
    engine::KpChart kp(
        engine::Instant, const engine::GeographicLocation&, engine::NodeType) const override
    {
        fail(failKp);
        engine::KpChart kp;
        // One degree less than the 15.0 of goldenChart, so a text that took the Lagna from the
        // wrong chart would show it.
        kp.chart.houses.ascendant = 14.0;
        // The twelve cusps are identical, so only their position in the list tells the houses
        // apart.
        for (int i = 0; i < 12; ++i)
            kp.cusps.push_back({ "Aries", "Bharani", 1, "Mars", "Venus", "Moon", "Saturn" });
        kp.planets
            = { { engine::Planet::sun, { "Leo", "Magha", 2, "Sun", "Ketu", "Venus", "Rahu" } } };
        return kp;
    }
    engine::VarshaphalYear varshaphal(
        const engine::GeographicLocation&, const engine::VedicChart&, int year) const override
    {
        fail(failVarshaphal);
        engine::VarshaphalYear v;
        // The year asked for is returned as it came, but the solar return below stays in 2026
        // whatever the year.
        v.year = year;
        // 20:00 UTC is 01:30 the next morning on the birth's UTC+5:30 clock.
        v.solarReturn = engine::instantFromCivilUtc({ 2026, 5, 16, 20, 0, 0, 0 });
        v.munthaHouse = 1;
        // 160° is Virgo 10°. The Sun at 32° is Taurus 2°, and Taurus is the ninth sign counted
        // from Virgo, hence house 9.
        v.annualChart.houses.ascendant = 160.0;
        v.annualChart.planets.push_back(chartPlanet(engine::Planet::sun, 32.0, 9));
        return v;
    }
    engine::JaiminiResult jaimini(const engine::VedicChart&) const override
    {
        throw std::logic_error("not read by the texts");
    }
    std::vector<engine::PlanetRemedy> weakPlanetRemedies(const engine::VedicChart&) const override
    {
        return { { engine::Planet::saturn, "Blue sapphire", "Om Shanaye Namah",
            "Weak Saturn: debilitated" } };
    }
    std::vector<engine::DoshaRemedy> doshaRemedies(const engine::VedicChart&) const override
    {
        // The flags match doshas() of the other fake: Manglik present, Kaal Sarp absent. The bare
        // "x" would stand out in a text that listed the remedy of an absent dosha.
        return { { "Manglik Dosha", "Hanuman puja.", true }, { "Kaal Sarp Dosha", "x", false } };
    }

private:
    // Does nothing when the flag is false, so a method can call it first and then go on to its
    // normal result.
    static void fail(bool failing)
    {
        // A calculation error whose own text spans two lines, as a chained one does.
        if (failing)
            throw engine::CalculationException(
                "ephemeris gap", std::make_exception_ptr(std::runtime_error("file missing")));
    }
};

// Has no failure flags. Its answers are constants, except that balanceText depends on the dasha
// system and vargaLagnaSign on the varga.
class FakeChartCalculations final : public reports::ChartCalculations {
public:
    std::vector<engine::DashaPeriod> vimshottariMahas(const engine::VedicChart&,
        const engine::CivilDateTime&, const engine::CivilDateTime&) const override
    {
        // 3652 whole days and 1 day: 10.00 and 0.00 years.
        return { period("Moon", { 1985, 3, 1 }, { 1995, 3, 1 }),
            period("Mars", { 1995, 3, 1 }, { 1995, 3, 2 }) };
    }
    std::string balanceText(
        engine::DashaSystemType system, const engine::VedicChart&) const override
    {
        switch (system) {
        case engine::DashaSystemType::vimshottari:
            return "Moo 4 Y 9 M 12 D";
        case engine::DashaSystemType::yogini:
            return "Sid 2 Y";
        // Every other dasha system shares this one text.
        default:
            return "Moo 1 Y";
        }
    }
    // The wall-clock date the running chain was last asked at.
    mutable std::optional<engine::CivilDateTime> runningAt;

    std::vector<engine::DashaPeriod> runningChain(
        const engine::CivilDateTime& date, const std::vector<engine::DashaPeriod>&) const override
    {
        // Kept so that a test can check which clock the caller used to turn its instant into a
        // date.
        runningAt = date;
        // Ordered from the outer period to the inner one: the Venus antar of 2024 to 2027 lies
        // inside the Rahu maha of 2015 to 2033.
        return { period("Rahu", { 2015, 3, 2 }, { 2033, 3, 2 }),
            period("Venus", { 2024, 1, 10 }, { 2027, 1, 10 }, engine::DashaLevel::antar) };
    }
    engine::AvakhadaChakra avakhada(const engine::VedicChart&) const override
    {
        engine::AvakhadaChakra a;
        a.varna = "Vaishya";
        a.vashya = "Chatushpad";
        a.yoni = "Sarpa";
        a.gana = "Manushya";
        a.nadi = "Antya";
        a.paya = "Silver";
        a.luckyNumber = 6;
        a.colour = "White";
        a.stone = "Diamond";
        a.deity = "Brahma";
        return a;
    }
    std::vector<engine::ArudhaPada> arudhaPadas(const engine::VedicChart&) const override
    {
        // The houses follow from Aries rising: Leo is the fifth sign from it and Pisces the
        // twelfth.
        return { { "A1 (Arudha Lagna)", "Leo", 5 }, { "A12 (Upapada)", "Pisces", 12 } };
    }
    std::vector<engine::YogaResult> yogas(const engine::VedicChart&) const override
    {
        // The second yoga has an empty description, so the texts also meet a yoga without one.
        return { { "Gajakesari Yoga", "Raj", "Jupiter in a kendra from the Moon", {} },
            { "Budha-Aditya Yoga", "Buddhi", "", {} } };
    }
    std::vector<engine::DoshaResult> doshas(const engine::VedicChart&) const override
    {
        engine::DoshaResult present { "Manglik Dosha", true, "high", "Mars in the 8th", {} };
        engine::DoshaResult absent { "Kaal Sarp Dosha", false, "none", "Not formed", {} };
        return { present, absent };
    }
    engine::AshtakavargaResult ashtakavarga(const engine::VedicChart&) const override
    {
        engine::AshtakavargaResult r;
        r.sav = { 30, 25, 28, 31, 22, 29, 27, 26, 33, 24, 28, 34 }; // 337
        // Only the Sun has a row of its own, adding up to its usual 48 bindus. The sav above is
        // written separately and is not the sum of these entries.
        r.bav.entries = { { engine::Planet::sun, { 4, 3, 5, 4, 2, 6, 3, 4, 5, 3, 4, 5 } } };
        return r;
    }
    engine::PlanetMap<engine::ShadbalaEntry> shadbala(const engine::VedicChart&) const override
    {
        engine::PlanetMap<engine::ShadbalaEntry> m;
        engine::ShadbalaEntry sun;
        sun.sthana = 100; // total 100 + 0.15 x 20 = 103.00
        sun.uccha = 20;
        engine::ShadbalaEntry moon;
        moon.sthana = 200; // 200 + 0.1 x 15 = 201.50
        moon.kendradi = 15;
        engine::ShadbalaEntry mars;
        mars.dig = 103; // 103.00, the Sun's equal: it stays after the Sun
        // Entered out of order of strength: ranked by total, the Moon's 201.50 comes first, then
        // the Sun and Mars at 103.00 each, where only the order of entry decides.
        m.entries = { { engine::Planet::sun, sun }, { engine::Planet::moon, moon },
            { engine::Planet::mars, mars } };
        return m;
    }
    engine::PlanetMap<engine::VimshopakaScore> vimshopaka(const engine::VedicChart&) const override
    {
        engine::PlanetMap<engine::VimshopakaScore> m;
        // Three decimals make rounding visible: at two decimals 11.256 becomes 11.26, where
        // cutting it off would give 11.25.
        m.entries = { { engine::Planet::sun, { 12.0, 11.256 } } };
        return m;
    }
    std::string vargaLagnaSign(const engine::VedicChart&, engine::VargaType type) const override
    {
        // D9 differs from the other vargas, so a text that mixed up its varga rows would show Leo
        // in the wrong place.
        return type == engine::VargaType::d9 ? "Leo" : "Aries";
    }
};

} // namespace velari::test
