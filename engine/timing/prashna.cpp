/*
 * Judges a chart cast for the moment a question is asked. A small score from the Moon and three
 * benefics selects one of three outcomes, and a fixed sentence states it. prashnaVerdictFactors
 * applies the same house tests to the same bodies to explain the score in words, so a change to
 * the scoring has to be made in both. judgePrashnaChart adds notes on the Moon and the ascendant's
 * lord, which do not feed the score, and judge casts the chart before handing it over.
 */
#include "engine/timing/prashna.h"

#include "engine/chart/dignity.h"
#include "engine/timing/moment_chart.h"

#include <array>

namespace velari::engine {

namespace {

    constexpr const char* NoSign = "—";

    [[nodiscard]] bool isKendra(int house)
    {
        return house == 1 || house == 4 || house == 7 || house == 10;
    }

    // The houses in which a Moon is counted as supporting the question:
    // the kendras and the trines.
    [[nodiscard]] bool isMoonSupportive(int house)
    {
        return isKendra(house) || house == 5 || house == 9;
    }

    constexpr std::array<Planet, 3> NaturalBenefics { Planet::jupiter, Planet::venus,
        Planet::mercury };

} // namespace

Planet signLordOf(const VedicChart& chart)
{
    return signLords[static_cast<std::size_t>(chart.ascendantSignIndex())];
}

PrashnaOutcome prashnaOutcome(const VedicChart& chart)
{
    // The score runs from -1 (a retrograde Moon in an unsupportive house, no benefic in a kendra)
    // to 4. A retrograde Moon in house 5 with Jupiter in house 1 scores 1 - 1 + 1 = 1, which is
    // mixed.
    int count = 0;
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        if (isMoonSupportive(moon->house)) count = 1;
        if (moon->position.isRetrograde) count -= 1;
    }
    for (Planet benefic : NaturalBenefics) {
        const ChartPlanet* entry = chart.planetEntry(benefic);
        // Benefics score in kendras only; a trine such as house 5 or 9, which counts for the Moon,
        // earns them nothing. A benefic absent from the chart is passed over.
        if (entry && isKendra(entry->house)) ++count;
    }
    // Two points or more are favourable, exactly one is mixed, and zero or less is unfavourable.
    if (count > 1) return PrashnaOutcome::favourable;
    return count == 1 ? PrashnaOutcome::mixed : PrashnaOutcome::unfavourable;
}

std::string prashnaVerdictText(PrashnaOutcome outcome)
{
    switch (outcome) {
    case PrashnaOutcome::favourable:
        return "Favourable — indicators support a positive outcome.";
    case PrashnaOutcome::mixed:
        // Leaves the switch for the final return, which also gives a value outside the enumerators
        // a sentence, so that every path returns text.
        break;
    case PrashnaOutcome::unfavourable:
        return "Unfavourable — significant obstacles indicated.";
    }
    return "Mixed — outcome depends on effort and timing.";
}

std::string prashnaVerdict(const VedicChart& chart)
{
    return prashnaVerdictText(prashnaOutcome(chart));
}

std::vector<std::string> prashnaVerdictFactors(const VedicChart& chart)
{
    std::vector<std::string> factors;
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        const std::string house = std::to_string(moon->house);
        factors.push_back(isMoonSupportive(moon->house)
                ? "Moon in house " + house + " (a kendra or trine) — supports the matter."
                : "Moon in house " + house + " (no kendra or trine) — gives no support.");
        if (moon->position.isRetrograde) factors.emplace_back("Moon retrograde — counts against.");
    }
    // Stays false both when the benefics stand outside the kendras and when the chart lacks them;
    // either way the closing line is written.
    bool anyBenefic = false;
    for (Planet benefic : NaturalBenefics) {
        const ChartPlanet* entry = chart.planetEntry(benefic);
        if (entry == nullptr || !isKendra(entry->house)) continue;
        anyBenefic = true;
        factors.push_back(std::string(displayName(benefic)) + " in kendra (house "
            + std::to_string(entry->house) + ") — supports the matter.");
    }
    if (!anyBenefic)
        factors.emplace_back("No natural benefic (Jupiter, Venus, Mercury) in a kendra.");
    return factors;
}

PrashnaResult judgePrashnaChart(VedicChart chart)
{
    PrashnaResult result;
    result.lagnaSign = std::string(chart.ascendantSign());
    // Holds only until a Moon is found; without one the dash stays and moonHouse keeps its 0.
    result.moonSign = NoSign;
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        result.moonSign = std::string(SignNames[signIndexOfLongitude(moon->longitude())]);
        result.moonHouse = moon->house;
        if (moon->position.isRetrograde)
            result.notes.emplace_back("Retrograde Moon — delays or reconsideration.");
        if (moon->isCombust) result.notes.emplace_back("Combust Moon — unclear outcome.");
        if (isKendra(moon->house))
            result.notes.emplace_back("Moon in kendra — matter develops actively.");
    }
    // Only exaltation, own sign and debilitation lead to a note; a lord of another dignity, or one
    // missing from the chart, adds none.
    if (const ChartPlanet* lord = chart.planetEntry(signLordOf(chart))) {
        if (lord->dignity == PlanetaryDignity::exalted
            || lord->dignity == PlanetaryDignity::ownSign)
            result.notes.emplace_back("Strong Lagna lord — favourable for querent.");
        if (lord->dignity == PlanetaryDignity::debilitated)
            result.notes.emplace_back("Weak Lagna lord — obstacles for querent.");
    }
    result.outcome = prashnaOutcome(chart);
    result.verdict = prashnaVerdictText(result.outcome);
    // Moved last, because the outcome and the `moon` and `lord` pointers above all read from
    // `chart`, which must not be used once its contents are gone.
    result.chart = std::move(chart);
    return result;
}

PrashnaCalculator::PrashnaCalculator(const EphemerisService& ephemeris)
    : m_ephemeris(ephemeris)
{
}

PrashnaResult PrashnaCalculator::judge(const GeographicLocation& location, Instant dateTime,
    const OffsetClock& clock, const CalculationFlags& flags) const
{
    return judgePrashnaChart(castMomentChart(
        m_ephemeris, dateTime, flags, location, {}, clock.utcOffsetMinutesAt(dateTime)));
}

} // namespace velari::engine
