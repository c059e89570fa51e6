/*
 * Holds the fixed text and numbers that belong to the engine's enum values and translates between
 * them. Each table is indexed by the position of the enumerator, so its rows must stay in
 * declaration order, and a new enumerator needs a row at the same place. std::array rejects
 * surplus rows but fills missing ones with empty text and zeros without an error. The lookups back
 * from text compare exactly, case included, and differ on a miss: one falls back to Lahiri, the
 * other returns none.
 */
#include "engine/ephemeris/enums.h"

#include <stdexcept>
#include <string>

namespace velari::engine {

namespace {

    // The order is also that of the body numbers, because planetFromBodyNumber casts a number
    // straight to Planet.
    constexpr std::array<std::string_view, enumCount<Planet>()> PlanetNames { "Sun", "Moon",
        "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Mean Node",
        "True Node", "Mean Apogee", "Osculating Apogee", "Earth", "Chiron", "Pholus", "Ceres",
        "Pallas", "Juno", "Vesta" };

    // The numbers are those of the library's published modes of the same name.
    // Six labels name no published mode; they get 18, 27, 38, 40, 41 and 42.
    constexpr std::array<SiderealModeInfo, enumCount<SiderealMode>()> SiderealModes { {
        { "Fagan/Bradley", 0 },
        { "Lahiri", 1 },
        { "Lahiri 1940", 43 },
        { "Lahiri VP285", 44 },
        { "Lahiri ICRC", 46 },
        { "De Luce", 2 },
        { "Raman", 3 },
        { "Ushashashi", 4 },
        { "Krishnamurti", 5 },
        { "Djwhal Khul", 6 },
        { "Yukteshwar", 7 },
        { "JN Bhasin", 8 },
        { "Babylonian/Kugler 1", 9 },
        { "Babylonian/Kugler 2", 10 },
        { "Babylonian/Kugler 3", 11 },
        { "Babylonian/Huber", 12 },
        { "Babylonian/ETPSC", 13 },
        { "Aldebaran at 15 Tau", 14 },
        { "Hipparchos", 15 },
        { "Sassanian", 16 },
        { "Galactic Center Mula Wilhelm", 36 },
        { "Ayanamsa", 18 },
        { "Galactic Center Cochrane", 40 },
        { "Gal Eq IAU 1958", 31 },
        { "Gal Eq True", 32 },
        { "Gal Eq Mula", 33 },
        { "Gal Align Mardyks", 34 },
        { "True Citra", 27 },
        { "True Revati", 28 },
        { "True Pushya", 29 },
        { "Galactic Center Others", 27 },
        { "Galactic Center 0 Sag", 17 },
        { "J2000", 18 },
        { "J1900", 19 },
        { "B1950", 20 },
        { "Surya Siddhanta", 21 },
        { "Surya Siddhanta MSun", 22 },
        { "Aryabhata", 23 },
        { "Aryabhata MSun", 24 },
        { "SS Revati", 25 },
        { "SS Citra", 26 },
        { "True Sherpas", 38 },
        { "True Mula", 35 },
        { "Galactic Center Mula 0", 40 },
        { "Galactic Center Mula Verneau", 41 },
        { "Valens Bow", 42 },
    } };

    // The row is not the number of divisions: D7 stands at index 4 and has 7 divisions.
    constexpr std::array<VargaInfo, enumCount<VargaType>()> Vargas { {
        { "Rashi", "D1", 1 },
        { "Hora", "D2", 2 },
        { "Drekkana", "D3", 3 },
        { "Chaturthamsha", "D4", 4 },
        { "Saptamamsha", "D7", 7 },
        { "Navamsha", "D9", 9 },
        { "Dashamsha", "D10", 10 },
        { "Dwadashamsha", "D12", 12 },
        { "Shodashamsha", "D16", 16 },
        { "Vimshamsha", "D20", 20 },
        { "Chaturvimshamsha", "D24", 24 },
        { "Nakshatramsha", "D27", 27 },
        { "Trimshamsha", "D30", 30 },
        { "Khavedamsha", "D40", 40 },
        { "Akshavedamsha", "D45", 45 },
        { "Shashtiamsha", "D60", 60 },
    } };

    // Moola Trikona comes last, as in the enum, so the index is not a ranking of strength.
    constexpr std::array<std::string_view, enumCount<PlanetaryDignity>()> DignityLabels { "Exalted",
        "Own Sign", "Friend's Sign", "Neutral Sign", "Enemy's Sign", "Debilitated",
        "Moola Trikona" };

    constexpr std::array<ReportPresetInfo, enumCount<KundliReportPreset>()> ReportPresets { {
        { "Summary Report", "Client handout - essential highlights" },
        { "Standard Report", "Balanced consultation report" },
        { "Full Report", "Complete dossier · all systems" },
    } };

} // namespace

std::string_view displayName(Planet planet)
{
    return PlanetNames[enumIndex(planet)];
}

std::string_view grahaName(Planet planet, bool southNode)
{
    // southNode matters for the two nodes alone; any other body ignores it.
    if (planet == Planet::meanNode || planet == Planet::trueNode)
        return southNode ? "Ketu" : "Rahu";
    return displayName(planet);
}

Planet planetFromBodyNumber(int bodyNumber)
{
    // Checked before the cast, since a value outside the enum would later read past the end of
    // PlanetNames. With 21 bodies, 20 is accepted and 21 throws.
    if (bodyNumber < 0 || bodyNumber >= static_cast<int>(enumCount<Planet>()))
        throw std::out_of_range("No planet has the body number " + std::to_string(bodyNumber));
    return static_cast<Planet>(bodyNumber);
}

const SiderealModeInfo& siderealModeInfo(SiderealMode mode)
{
    // The reference points into a constexpr table that lives as long as the program, so callers
    // may keep it.
    return SiderealModes[enumIndex(mode)];
}
std::string_view label(SiderealMode mode)
{
    return siderealModeInfo(mode).label;
}
int swissEphNumber(SiderealMode mode)
{
    // Not unique to a mode: trueCitra and galcentRothers both give 27, so a number cannot be
    // turned back into one mode.
    return siderealModeInfo(mode).swissEphNumber;
}

SiderealMode siderealModeFromLabel(std::string_view text)
{
    for (SiderealMode mode : enumValues<SiderealMode>())
        if (label(mode) == text) return mode;
    // The caller cannot tell this fallback from a real "Lahiri"; "raman" in lower case ends here
    // too.
    return SiderealMode::lahiri;
}

std::string_view label(NodeType type)
{
    return type == NodeType::mean ? "Mean Node" : "True Node";
}

std::string_view label(VedicHouseMode mode)
{
    return mode == VedicHouseMode::wholeSign ? "Whole Sign" : "Bhava Chalit";
}

std::string_view houseSystemCode(VedicHouseMode mode)
{
    return mode == VedicHouseMode::wholeSign ? "W" : "P";
}

const VargaInfo& vargaInfo(VargaType type)
{
    return Vargas[enumIndex(type)];
}

std::optional<VargaType> vargaTypeFromCode(std::string_view code)
{
    // "D9" gives d9, while "d9" and "D5" give none.
    for (VargaType type : enumValues<VargaType>())
        if (vargaInfo(type).code == code) return type;
    return std::nullopt;
}

std::string_view label(PlanetaryDignity dignity)
{
    return DignityLabels[enumIndex(dignity)];
}

const ReportPresetInfo& reportPresetInfo(KundliReportPreset preset)
{
    return ReportPresets[enumIndex(preset)];
}

} // namespace velari::engine
