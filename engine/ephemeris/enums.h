#pragma once

#include "engine/common/enum_support.h"

#include <array>
#include <string_view>

namespace velari::engine {

// The 21 bodies in Swiss Ephemeris order: a value's index is its body number.
VELARI_ENUM(Planet, sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune, pluto,
    meanNode, trueNode, meanApogee, osculatingApogee, earth, chiron, pholus, ceres, pallas, juno,
    vesta)

VELARI_ENUM(SiderealMode, faganBradley, lahiri, lahiri1940, lahiriVp285, lahiriIcrc, deluce, raman,
    ushashashi, krishnamurti, djwhalKhul, yukteshwar, jnBhasin, babylonianKugler1,
    babylonianKugler2, babylonianKugler3, babylonianHuber, babylonianEtpsc, aldebaran15Tau,
    hipparchos, sassanian, galcentMulaWilhelm, ayanamsa, galcentCochrane, galequIau1958, galequTrue,
    galequMula, galalignMardyks, trueCitra, trueRevati, truePushya, galcentRothers, galcent0Sag,
    j2000, j1900, b1950, suryasiddhanta, suryasiddhantaMsun, aryabhata, aryabhataMsun, ssRevati,
    ssCitra, trueSherpas, trueMula, galcentMula0, galcentMulaVerneau, valensBow)

VELARI_ENUM(NodeType, mean, trueNode)
VELARI_ENUM(VedicHouseMode, wholeSign, chalit)
VELARI_ENUM(VargaType, d1, d2, d3, d4, d7, d9, d10, d12, d16, d20, d24, d27, d30, d40, d45, d60)
VELARI_ENUM(PlanetaryDignity, exalted, ownSign, friendSign, neutralSign, enemySign, debilitated,
    moolaTrikona)
VELARI_ENUM(DashaLevel, maha, antar, pratyantar, sookshma, praana)
VELARI_ENUM(DashaSystemType, vimshottari, yogini, char_, ashtottari, kalachakra)
VELARI_ENUM(KarakaRole, atmakaraka, amatyakaraka, bhratrukaraka, matrukaraka, putrakaraka,
    gnatikaraka, darakaraka)
VELARI_ENUM(LifeArea, career, marriage, health, finance, education, children, spirituality, travel)
VELARI_ENUM(InterpretationLocale, en, hi, bilingual)
VELARI_ENUM(NumerologySystem, chaldean, pythagorean)
VELARI_ENUM(VrataType, ekadashi, pradosh, purnima, amavasya, sankashti, other)
VELARI_ENUM(TransitEventType, signIngress, retrogradeStart, retrogradeEnd, natalHouseChange,
    sadeSatiPhaseChange)
VELARI_ENUM(MatchInsightType, strength, neutral, caution)
VELARI_ENUM(MuhurtaFinderFilter, both, choghadiya, hora)
VELARI_ENUM(KundliReportPreset, summary, standard, full)

// ---- fields carried by the values --------------------------------------

[[nodiscard]] constexpr int swissEphBodyNumber(Planet planet)
{
    return static_cast<int>(planet);
}
[[nodiscard]] std::string_view displayName(Planet planet);
// The name a reader sees: "Rahu" for the node of either kind ("Ketu" for
// its southern point), every other body its display name.
[[nodiscard]] std::string_view grahaName(Planet planet, bool southNode = false);
// The body with this Swiss Ephemeris number; throws std::out_of_range otherwise.
[[nodiscard]] Planet planetFromBodyNumber(int bodyNumber);

struct SiderealModeInfo {
    std::string_view label; // also the stored form of the chart preference
    int swissEphNumber;
};
[[nodiscard]] const SiderealModeInfo& siderealModeInfo(SiderealMode mode);
[[nodiscard]] std::string_view label(SiderealMode mode);
[[nodiscard]] int swissEphNumber(SiderealMode mode);
// First mode with this label in declaration order; Lahiri for any other text.
[[nodiscard]] SiderealMode siderealModeFromLabel(std::string_view label);

[[nodiscard]] std::string_view label(NodeType type);

[[nodiscard]] std::string_view label(VedicHouseMode mode);
// The Swiss Ephemeris house-system letter: "W" for whole sign, "P" (Placidus)
// for Bhava Chalit, so that the house mode and the Chalit chart agree.
[[nodiscard]] std::string_view houseSystemCode(VedicHouseMode mode);

struct VargaInfo {
    std::string_view name;
    std::string_view code;
    int divisions;
};
[[nodiscard]] const VargaInfo& vargaInfo(VargaType type);
[[nodiscard]] std::optional<VargaType> vargaTypeFromCode(std::string_view code);

[[nodiscard]] std::string_view label(PlanetaryDignity dignity);

struct ReportPresetInfo {
    std::string_view label;
    std::string_view description;
};
[[nodiscard]] const ReportPresetInfo& reportPresetInfo(KundliReportPreset preset);

inline constexpr SiderealMode DefaultSiderealMode = SiderealMode::lahiri;
inline constexpr NodeType DefaultNodeType = NodeType::mean;
inline constexpr VedicHouseMode DefaultHouseMode = VedicHouseMode::wholeSign;
inline constexpr NumerologySystem DefaultNumerologySystem = NumerologySystem::chaldean;
inline constexpr KundliReportPreset DefaultReportPreset = KundliReportPreset::standard;

} // namespace velari::engine
