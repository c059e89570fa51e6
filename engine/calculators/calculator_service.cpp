/*
 * Runs a quick calculator by its id and returns its result as one variant. The entry point looks
 * the id up in the catalogue, checks that the subject holds what the calculator reads, then hands
 * over to a chart function, a private method or an advisor member. An id that cannot be run raises
 * std::invalid_argument, while missing chart data, birth place or transit source raises
 * CalculationException. The chart functions keep no state between calls and read only the chart
 * passed in, apart from shared tables and helpers.
 */
#include "engine/calculators/calculator_service.h"

#include "engine/avakhada/avakhada_chakra.h"
#include "engine/calculators/calculator_catalogue.h"
#include "engine/chart/dignity.h"
#include "engine/common/number_format.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jaimini/ishta_devta.h"
#include "engine/jaimini/jaimini.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velari::engine {

namespace {

    std::string name(Planet planet)
    {
        return std::string(displayName(planet));
    }

    // Falls back to the id itself when the catalogue has no such entry, so an error message can
    // still name the calculator.
    std::string calculatorTitleOf(std::string_view id)
    {
        const CalculatorEntry* entry = calculatorById(id);
        return entry ? std::string(entry->title) : std::string(id);
    }

    // Turns a missing Moon into an exception, so callers can use the result without a null check.
    // The reference points into the chart's own planet list and must not outlive the chart.
    const ChartPlanet& requireMoon(const VedicChart& chart, std::string_view id)
    {
        const ChartPlanet* moon = chart.planetEntry(Planet::moon);
        if (moon == nullptr)
            throw CalculationException("The " + calculatorTitleOf(id)
                + " needs the Moon's position, and the chart has none.");
        return *moon;
    }

    // Matches by substring and takes the first hit, so the order of the detector's results matters
    // if several names contain the part. The reference points into the vector passed in, which the
    // caller must keep alive.
    const DoshaResult& firstNamed(const std::vector<DoshaResult>& results, std::string_view part)
    {
        const auto found = std::find_if(results.begin(), results.end(),
            [part](const DoshaResult& r) { return r.name.find(part) != std::string::npos; });
        if (found == results.end())
            throw CalculationException(
                "The dosha detector gave no Manglik result from the " + std::string(part) + ".");
        return *found;
    }

} // namespace

AscendantResult ascendantCalculator(const VedicChart& chart)
{
    const double ascendant = chart.houses.ascendant;
    // This has to come before the sign is derived, because the sign goes straight into SignNames
    // and signLords as an index. For example, an ascendant of 95.5 gives sign 3, 5.5 degrees
    // within it and the Moon as lord.
    if (!std::isfinite(ascendant))
        throw CalculationException(
            "The ascendant must be a finite longitude, got " + formatDouble(ascendant));
    const int sign = signIndexOfLongitude(ascendant);
    return { std::string(SignNames[sign]), degreesMinutesText(degreeInSign(ascendant)),
        name(signLords[static_cast<std::size_t>(sign)]) };
}

MoonSignResult moonSignCalculator(const VedicChart& chart)
{
    const ChartPlanet& moon = requireMoon(chart, "moon_sign");
    const AvakhadaChakra a = avakhadaChakraOfLongitude(moon.longitude());
    // The values are matched to the fields by position, and the result's fields are all strings,
    // so swapping two of them would still compile.
    return { a.moonSign, a.varna, a.vashya, a.gana, a.deity };
}

NakshatraCalculatorResult nakshatraCalculator(const VedicChart& chart)
{
    const ChartPlanet& moon = requireMoon(chart, "nakshatra");
    const AvakhadaChakra a = avakhadaChakraOfLongitude(moon.longitude());
    // The chart's one nakshatra helper, as the chakra reads it: exact on the
    // 3°20' boundaries, where dividing by a rounded span would fall one pada low.
    return { a.moonNakshatra, a.moonPada,
        std::string(nakshatraLord(moon.position.nakshatraIndex())), a.deity, a.yoni, a.nadi };
}

DoshaCalculatorResult manglikCalculator(const VedicChart& chart)
{
    const DoshaDetector detector;
    // Kept in a named variable because the Lagna and Moon references below point into it.
    const std::vector<DoshaResult> results = detector.detectDoshas(chart);
    const DoshaResult& lagna = firstNamed(results, "Lagna");
    const DoshaResult& moon = firstNamed(results, "Moon");
    const ChartPlanet* mars = chart.planetEntry(Planet::mars);
    // House 0 means the chart has no Mars; the first check's label then reads "H0".
    const int marsHouse = mars ? mars->house : 0;
    // The cancellation rules take Mars's house, so they are asked only when Mars is in the chart.
    const std::optional<std::string> cancellation
        = mars ? detector.manglikCancellations(chart, marsHouse) : std::nullopt;
    const bool pattern = lagna.present || moon.present;

    DoshaCalculatorResult r;
    r.title = "Manglik (Kuja Dosha)";
    r.checks.push_back({ lagna.present || isManglikHouse(marsHouse),
        "Mars in Manglik houses from Lagna (H" + std::to_string(marsHouse) + ")" });
    r.checks.push_back({ moon.present, "Mars in Manglik houses from Moon" });
    if (cancellation) r.checks.push_back({ true, "Cancellation: " + *cancellation });
    // A cancellation moves the pattern from present to cancelled, so the two flags are never both
    // true. With Lagna true, Moon false and a cancellation found, present is false and cancelled
    // is true. Without a pattern both stay false, even if a cancellation was reported and listed
    // among the checks.
    r.present = pattern && !cancellation;
    r.cancelled = pattern && cancellation.has_value();
    r.remedy = findDoshaRemedy("Manglik");
    if (!pattern)
        r.summary = "No active Manglik pattern from Lagna or Moon references.";
    else if (!cancellation)
        r.summary = lagna.description + " " + (moon.present ? moon.description : "");
    else
        r.summary = "Mars dosha geometry present but cancelled: " + *cancellation;
    return r;
}

// Finds the dosha by a substring of its name. Only "Pitra" fills the checks; for another name the
// list stays empty.
DoshaCalculatorResult doshaCalculator(const VedicChart& chart, const std::string& doshaName)
{
    const std::vector<DoshaResult> results = DoshaDetector().detectDoshas(chart);
    const auto found = std::find_if(results.begin(), results.end(),
        [&doshaName](const DoshaResult& d) { return d.name.find(doshaName) != std::string::npos; });
    // When nothing matches, a placeholder under the requested name takes its place, so the caller
    // gets a "not detected" result instead of an exception.
    const DoshaResult dosha = found != results.end()
        ? *found
        : DoshaResult { doshaName, false, "none", "Not detected.",
              nlohmann::ordered_json::object() };

    DoshaCalculatorResult r;
    r.title = dosha.name;
    r.present = dosha.present;
    r.summary = dosha.description;
    r.remedy = findDoshaRemedy(dosha.name);
    if (doshaName == "Pitra") {
        const ChartPlanet* sun = chart.planetEntry(Planet::sun);
        r.checks.push_back({ sun != nullptr && sun->house == 9, "Sun in 9th house" });
        r.checks.push_back({ chart.rahu.house == 9, "Rahu in 9th house" });
        // The conjunction compares the signs of both bodies, so it is listed only when the Sun
        // exists. Without the Sun the result has two checks, the first of them false.
        if (sun)
            r.checks.push_back({ sun->position.signIndex() == chart.rahu.position.signIndex(),
                "Sun conjunct Rahu (same sign)" });
    }
    return r;
}

AtmakarakaResult atmakarakaCalculator(const VedicChart& chart)
{
    const JaiminiResult jaimini = calculateJaimini(chart);
    const auto ak = jaimini.karakas.find(KarakaRole::atmakaraka);
    // No Atmakaraka is an error, whereas a missing role text further down merely leaves the text
    // empty.
    if (ak == jaimini.karakas.end())
        throw CalculationException(
            "The Atmakaraka Calculator needs the planets' positions, and the chart has none.");
    const auto text = jaimini.roleTexts.find(KarakaRole::atmakaraka);
    return { name(ak->second), jaimini.karakamshaSign, jaimini.karakamshaHouse,
        text != jaimini.roleTexts.end() ? text->second : std::string() };
}

IshtaDevtaCalculatorResult ishtaDevtaCalculator(const VedicChart& chart)
{
    const IshtaDevtaResult r = ishtaDevta(chart);
    return { r.deity, name(r.lord), r.karakamshaSign, r.twelfthSign, r.explanation };
}

// An empty source is accepted here; only the Sade Sati calculator then fails, and the others still
// run.
CalculatorService::CalculatorService(SadeSatiSource sadeSati)
    : m_sadeSati(std::move(sadeSati))
{
}

SadeSatiResult CalculatorService::sadeSati(
    const CalculatorSubject& subject, const VedicChart& chart, Instant now) const
{
    if (!subject.birthPlace)
        throw CalculationException("The Sadesati Calculator needs the birth place.");
    // Tested up front because calling an empty std::function would throw std::bad_function_call
    // instead of the exception callers expect.
    if (!m_sadeSati)
        throw CalculationException("The Sadesati Calculator needs the transit engine.");
    const SadeSatiReading reading = m_sadeSati(chart, *subject.birthPlace, now);
    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    const std::string moonSign
        = moon ? std::string(moon->position.signName()) : std::string(chart.ascendantSign());
    return { reading.isActive, reading.phase, moonSign };
}

YoginiDashaResult CalculatorService::yoginiDasha(
    const CalculatorSubject& subject, const VedicChart& chart, const CivilDateTime& now) const
{
    YoginiDashaResult r;
    if (const auto balance = m_yogini.balanceAtBirth(chart)) r.birthYogini = balance->lord;
    // Relies on the timeline being in time order: the current period is met before the later ones,
    // and the first three that start after now are the next three. Periods already over match
    // neither branch and are dropped.
    for (const DashaPeriod& p :
        m_yogini.dashaTimeline(chart, subject.birthDateTime, false, false)) {
        if (r.upcoming.size() == 3) break;
        if (dashaPeriodContains(p, now))
            r.current = YoginiPeriodSpan { p.lord, p.start, p.end };
        else if (p.start > now)
            r.upcoming.push_back({ p.lord, p.start, p.end });
    }
    return r;
}

CalculatorResult CalculatorService::run(
    std::string_view id, const CalculatorSubject& subject, const CalculatorClock& clock) const
{
    const CalculatorEntry* entry = calculatorById(id);
    // An entry that opens its own screen is in the catalogue but cannot be run here, so it is
    // refused like an unknown id.
    if (entry == nullptr || entry->inputKind == CalculatorInputKind::externalScreen)
        throw std::invalid_argument("Unknown calculator: " + std::string(id));
    // Handled before the chart check because it needs only two dates: the birth date and the
    // user's local day, not the UTC one.
    if (id == "biorhythm")
        return BiorhythmResult { m_biorhythm.compute(
            subject.birthDateTime.date(), clock.localNow.date()) };

    if (!subject.chart)
        throw CalculationException("The " + std::string(entry->title) + " needs the birth chart.");
    const VedicChart& chart = *subject.chart;
    if (id == "ascendant") return ascendantCalculator(chart);
    if (id == "moon_sign") return moonSignCalculator(chart);
    if (id == "nakshatra") return nakshatraCalculator(chart);
    if (id == "manglik") return manglikCalculator(chart);
    // The name passed on is the text searched for in the detector's dosha names, not the catalogue
    // id.
    if (id == "kaalsarpa") return doshaCalculator(chart, "Kaal Sarp");
    if (id == "pitra") return doshaCalculator(chart, "Pitra");
    if (id == "sadesati") return sadeSati(subject, chart, clock.now);
    if (id == "yogini_dasha") return yoginiDasha(subject, chart, clock.localNow);
    if (id == "atmakaraka") return atmakarakaCalculator(chart);
    if (id == "ishta_devta") return ishtaDevtaCalculator(chart);
    if (id == "gemstone") return GemstoneResult { m_gemstones.recommend(chart) };
    if (id == "rudraksha") return RudrakshaResult { m_rudraksha.recommend(chart) };
    // Reached when a catalogue entry has no branch above, so a new calculator needs both an entry
    // and a branch.
    throw std::invalid_argument("Unknown calculator: " + std::string(id));
}

} // namespace velari::engine
