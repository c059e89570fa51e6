#include "engine/yoga/dosha_detector.h"

#include "engine/yoga/chart_terms.h"

#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    namespace terms = chart_terms;
    using Json = nlohmann::ordered_json;

    DoshaResult unavailable(std::string name, std::string description)
    {
        return { std::move(name), false, "none", std::move(description), Json::object() };
    }

    DoshaResult verdict(std::string name, bool present, std::string_view severityWhenPresent,
        std::string description, Json details)
    {
        return { std::move(name), present, present ? std::string(severityWhenPresent) : "none",
            std::move(description), std::move(details) };
    }

    std::string joined(const std::vector<std::string>& items)
    {
        std::string text;
        for (const auto& item : items) {
            if (!text.empty()) text += ", ";
            text += item;
        }
        return text;
    }

    bool hasDignity(const ChartPlanet& entry, std::initializer_list<PlanetaryDignity> dignities)
    {
        for (auto d : dignities)
            if (entry.dignity == d) return true;
        return false;
    }

    std::string_view signNameOfLongitude(double longitudeDeg)
    {
        return SignNames[signIndexOfLongitude(longitudeDeg)];
    }

    // Mars's house counted from the Moon's sign, none without either.
    std::optional<int> marsHouseFromMoon(const VedicChart& chart)
    {
        const auto mars = terms::sign(chart, Planet::mars);
        const auto moon = terms::sign(chart, Planet::moon);
        if (!mars || !moon) return std::nullopt;
        return posMod(*mars - *moon, 12) + 1;
    }

    DoshaResult manglikFromLagna(const DoshaDetector& detector, const VedicChart& chart)
    {
        const ChartPlanet* mars = terms::find(chart, Planet::mars);
        if (!mars) return unavailable("Manglik (Lagna)", "Mars position unavailable.");
        const int h = mars->house;
        const auto reason
            = isManglikHouse(h) ? detector.manglikCancellations(chart, h) : std::nullopt;
        const bool present = isManglikHouse(h) && !reason;
        std::string description;
        if (present)
            description
                = "Mars in house " + std::to_string(h) + " from Lagna — marriage delays possible.";
        else if (reason)
            description = "Mars in H" + std::to_string(h) + " from Lagna but cancelled: " + *reason;
        else
            description = "Mars not in Manglik houses from Lagna.";
        return verdict("Manglik (Kuja Dosha) — Lagna", present, "moderate", std::move(description),
            Json { { "marsHouse", h }, { "reference", "Lagna" },
                { "cancelled", reason.has_value() } });
    }

    DoshaResult manglikFromMoon(const VedicChart& chart)
    {
        const auto n = marsHouseFromMoon(chart);
        if (!n) return unavailable("Manglik (Moon)", "Mars or Moon unavailable.");
        const bool present = isManglikHouse(*n);
        return verdict("Manglik (Kuja Dosha) — Moon", present, "moderate",
            present ? "Mars in house " + std::to_string(*n)
                    + " from Moon — check both Lagna and Moon references for match."
                    : "Mars not in Manglik houses from Moon.",
            Json { { "marsHouseFromMoon", *n } });
    }

    // Strictly inside the half circle running forward (increasing longitude)
    // from `from` to `to`, the two being 180° apart.
    bool strictlyInsideHalf(double longitude, double from, double to)
    {
        return from < to ? (from < longitude && longitude < to)
                         : (longitude > from || longitude < to);
    }

    DoshaResult kaalSarp(const VedicChart& chart)
    {
        const double rahu = fposMod(chart.rahu.position.longitude, 360.0);
        const double ketu = terms::ketuLongitude(chart);
        // Both halves count: every graha on the Rahu-to-Ketu side, or every one on
        // the Ketu-to-Rahu side (the form some call Kaal Amrit).
        bool rahuToKetu = true;
        bool ketuToRahu = true;
        for (Planet p : { Planet::sun, Planet::moon, Planet::mars, Planet::mercury, Planet::jupiter,
                 Planet::venus, Planet::saturn }) {
            const ChartPlanet* entry = terms::find(chart, p);
            if (!entry) continue;
            const double l = fposMod(entry->longitude(), 360.0);
            rahuToKetu = rahuToKetu && strictlyInsideHalf(l, rahu, ketu);
            ketuToRahu = ketuToRahu && strictlyInsideHalf(l, ketu, rahu);
        }
        const bool present = rahuToKetu || ketuToRahu;
        const char* half = rahuToKetu ? "Rahu to Ketu" : ketuToRahu ? "Ketu to Rahu" : "none";
        return verdict("Kaal Sarp Yoga", present, "high",
            present ? "All planets hemmed between Rahu and Ketu."
                    : "Not all planets between Rahu-Ketu axis (partial Kaal Sarp if most planets "
                      "hemmed).",
            Json { { "rahuSign", signNameOfLongitude(rahu) },
                { "ketuSign", signNameOfLongitude(ketu) }, { "half", half } });
    }

    DoshaResult pitra(const VedicChart& chart)
    {
        std::vector<std::string> reasons;
        const int rahuSign = signIndexOfLongitude(chart.rahu.position.longitude);
        if (terms::house(chart, Planet::sun) == 9) reasons.emplace_back("Sun in 9th house");
        if (chart.rahu.house == 9) reasons.emplace_back("Rahu in 9th house");
        if (terms::sign(chart, Planet::sun) == rahuSign) reasons.emplace_back("Sun conjunct Rahu");
        const bool present = !reasons.empty();
        return verdict("Pitra Dosha", present, "moderate",
            present ? "Ancestral karmic indications: " + joined(reasons) + "."
                    : "No major Pitra dosha indicators.",
            Json { { "reasons", reasons } });
    }

    DoshaResult grahan(const VedicChart& chart)
    {
        const int rahuSign = signIndexOfLongitude(chart.rahu.position.longitude);
        const int ketuSign = signIndexOfLongitude(terms::ketuLongitude(chart));
        const auto withNode = [&](Planet p) {
            const auto s = terms::sign(chart, p);
            return s && (*s == rahuSign || *s == ketuSign);
        };
        std::vector<std::string> types;
        if (withNode(Planet::sun)) types.emplace_back("Surya Grahan");
        if (withNode(Planet::moon)) types.emplace_back("Chandra Grahan");
        const bool present = !types.empty();
        return verdict("Grahan Dosha", present, "moderate",
            present ? "Eclipse yoga: " + joined(types) + "."
                    : "No Sun/Moon with nodes in same sign.",
            Json { { "types", types } });
    }

    DoshaResult sadeSati(const VedicChart& chart)
    {
        const auto moon = terms::sign(chart, Planet::moon);
        if (!moon) return unavailable("Sade Sati", "Moon position unavailable.");
        const auto saturn = terms::sign(chart, Planet::saturn);
        if (!saturn) return unavailable("Sade Sati", "Saturn position unavailable.");
        const int d = posMod(*saturn - *moon, 12);
        const std::string phase = d == 11 ? "rising"
            : d == 0                      ? "peak"
            : d == 1                      ? "setting"
                                          : "none";
        const bool present = phase != "none";
        return verdict("Sade Sati (natal reference)", present, "high",
            present ? "Saturn transiting moon-sign zone (" + phase + " phase at birth epoch)."
                    : "Saturn not in Sade Sati zone at birth epoch.",
            Json { { "phase", phase }, { "moonSign", SignNames[*moon] } });
    }

    DoshaResult guruChandal(const VedicChart& chart)
    {
        const ChartPlanet* jupiter = terms::find(chart, Planet::jupiter);
        if (!jupiter) return unavailable("Guru Chandal Yoga", "Jupiter unavailable.");
        const bool conjunct = signIndexOfLongitude(jupiter->longitude())
            == signIndexOfLongitude(chart.rahu.position.longitude);
        const bool cancelled = conjunct
            && hasDignity(*jupiter,
                { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                    PlanetaryDignity::moolaTrikona });
        return verdict("Guru Chandal Yoga", conjunct && !cancelled, "moderate",
            !conjunct       ? "Jupiter and Rahu not in same sign."
                : cancelled ? "Jupiter with Rahu but Jupiter is strong — yoga mitigated."
                            : "Jupiter conjunct Rahu — wisdom tested; follow dharma carefully.",
            Json { { "jupiterSign", signNameOfLongitude(jupiter->longitude()) },
                { "cancelled", cancelled } });
    }

    DoshaResult shrapit(const VedicChart& chart)
    {
        const ChartPlanet* saturn = terms::find(chart, Planet::saturn);
        if (!saturn) return unavailable("Shrapit Dosha", "Saturn unavailable.");
        const bool conjunct = signIndexOfLongitude(saturn->longitude())
            == signIndexOfLongitude(chart.rahu.position.longitude);
        // Aquarius is Saturn's own sign even though its dignity reads moolatrikona
        // there, so both count as dignified.
        const bool cancelled = conjunct
            && hasDignity(*saturn,
                { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                    PlanetaryDignity::moolaTrikona });
        return verdict("Shrapit Dosha", conjunct && !cancelled, "high",
            !conjunct ? "Saturn and Rahu not in same sign."
                : cancelled
                ? "Saturn with Rahu but Saturn is dignified — severity reduced."
                : "Saturn conjunct Rahu — ancestral/karmic burdens; patience and ethical "
                  "labour required.",
            Json { { "saturnSign", signNameOfLongitude(saturn->longitude()) },
                { "cancelled", cancelled } });
    }

    // Gandanta nakshatras at the junctions of water and fire signs.
    constexpr std::array<int, 6> GandmoolNakshatras { 0, 8, 9, 17, 18,
        26 }; // Ashwini, Ashlesha, Magha, Jyeshtha, Mula, Revati

    DoshaResult gandmool(const VedicChart& chart)
    {
        const ChartPlanet* moon = terms::find(chart, Planet::moon);
        if (!moon) return unavailable("Gandmool Dosha", "Moon unavailable.");
        const int index = nakshatraIndexOfLongitude(moon->longitude());
        const std::string nakshatra(NakshatraNames[index]);
        bool isGandmool = false;
        for (int g : GandmoolNakshatras)
            isGandmool = isGandmool || g == index;
        const bool cancelled = isGandmool
            && hasDignity(*moon, { PlanetaryDignity::exalted, PlanetaryDignity::ownSign });
        return verdict("Gandmool Dosha", isGandmool && !cancelled, "moderate",
            !isGandmool ? "Moon not in Gandmool nakshatra."
                : cancelled
                ? "Moon in " + nakshatra + " but strong — Gandmool mitigated."
                : "Moon in " + nakshatra + " — traditional Gandmool; perform shanti after birth.",
            Json { { "nakshatra", nakshatra }, { "cancelled", cancelled } });
    }

    DoshaResult vish(const VedicChart& chart)
    {
        const ChartPlanet* moon = terms::find(chart, Planet::moon);
        const ChartPlanet* saturn = terms::find(chart, Planet::saturn);
        if (!moon || !saturn) return unavailable("Vish Yoga", "Moon or Saturn unavailable.");
        const bool conjunct
            = signIndexOfLongitude(moon->longitude()) == signIndexOfLongitude(saturn->longitude());
        const bool cancelled = conjunct
            && (moon->dignity == PlanetaryDignity::exalted
                || saturn->dignity == PlanetaryDignity::exalted);
        return verdict("Vish Yoga", conjunct && !cancelled, "moderate",
            !conjunct ? "Moon and Saturn not in same sign."
                : cancelled
                ? "Moon-Saturn conjunction softened by exaltation."
                : "Moon with Saturn — emotional heaviness; structure and Saturn remedies help.",
            Json {
                { "sign", signNameOfLongitude(moon->longitude()) }, { "cancelled", cancelled } });
    }

} // namespace

bool isManglikHouse(int house)
{
    return house == 1 || house == 2 || house == 4 || house == 7 || house == 8 || house == 12;
}

std::optional<std::string> DoshaDetector::manglikCancellations(
    const VedicChart& chart, int marsHouse) const
{
    const ChartPlanet* mars = terms::find(chart, Planet::mars);
    if (!mars) return std::nullopt;
    if (hasDignity(*mars,
            { PlanetaryDignity::exalted, PlanetaryDignity::ownSign,
                PlanetaryDignity::moolaTrikona }))
        return "Mars in own/exalted sign — dosha cancelled.";
    if (const int jupiterHouse = terms::house(chart, Planet::jupiter);
        terms::isKendra(jupiterHouse))
        return "Jupiter in Kendra (H" + std::to_string(jupiterHouse) + ") — Mars dosha cancelled.";
    if (const auto fromMoon = marsHouseFromMoon(chart); fromMoon && !isManglikHouse(*fromMoon))
        return "Mars not in Manglik houses from Moon — reduced severity.";
    if (marsHouse == 2 && mars->position.isRetrograde)
        return "Retrograde Mars in 2nd — some traditions cancel dosha.";
    return std::nullopt;
}

std::vector<DoshaResult> DoshaDetector::detectDoshas(const VedicChart& chart) const
{
    return { manglikFromLagna(*this, chart), manglikFromMoon(chart), kaalSarp(chart), pitra(chart),
        grahan(chart), sadeSati(chart), guruChandal(chart), shrapit(chart), gandmool(chart),
        vish(chart) };
}

} // namespace velari::engine
