/*
 * Checks the mappings behind the engine's enums: library numbers, display labels, varga codes and
 * defaults. Some conversions are tried in both directions, and loops over enumValues extend the
 * spot checks to whole enums. Input that matches nothing is answered in three ways: a body number
 * throws, a sidereal label falls back to lahiri, and a varga code gives nullopt.
 */
#include "engine/ephemeris/enums.h"

#include <set>

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(Planet, BodyNumbersFollowSwissEphemerisOrder)
{
    EXPECT_EQ(swissEphBodyNumber(Planet::sun), 0);
    EXPECT_EQ(swissEphBodyNumber(Planet::meanNode), 10);
    EXPECT_EQ(swissEphBodyNumber(Planet::trueNode), 11);
    EXPECT_EQ(swissEphBodyNumber(Planet::vesta), 20);
    EXPECT_EQ(planetFromBodyNumber(15), Planet::chiron);
    EXPECT_THROW((void)planetFromBodyNumber(21), std::out_of_range);
    EXPECT_EQ(displayName(Planet::meanNode), "Mean Node");
    EXPECT_EQ(displayName(Planet::osculatingApogee), "Osculating Apogee");
}

TEST(SiderealMode, LabelsReadBackAndUnknownLabelsGiveLahiri)
{
    EXPECT_EQ(enumCount<SiderealMode>(), 46u);
    EXPECT_EQ(siderealModeFromLabel("Lahiri 1940"), SiderealMode::lahiri1940);
    EXPECT_EQ(siderealModeFromLabel("Krishnamurti"), SiderealMode::krishnamurti);
    EXPECT_EQ(siderealModeFromLabel("no such mode"), SiderealMode::lahiri);
    // An unknown label quietly gives lahiri, so a label that does not read back shows up here as
    // lahiri in place of its own mode. Two modes sharing one label would fail too, for one of
    // them.
    for (SiderealMode mode : enumValues<SiderealMode>()) {
        SCOPED_TRACE(std::string(label(mode)));
        EXPECT_EQ(siderealModeFromLabel(label(mode)), mode);
    }
}

// The numbers of the library's published modes (swephexp.h, SE_SIDM_*).
TEST(SiderealMode, NumbersMatchTheLibrarysModes)
{
    EXPECT_EQ(swissEphNumber(SiderealMode::faganBradley), 0);
    EXPECT_EQ(swissEphNumber(SiderealMode::lahiri), 1);
    EXPECT_EQ(swissEphNumber(SiderealMode::raman), 3);
    EXPECT_EQ(swissEphNumber(SiderealMode::krishnamurti), 5);
    EXPECT_EQ(swissEphNumber(SiderealMode::trueCitra), 27);
    EXPECT_EQ(swissEphNumber(SiderealMode::galcentMulaWilhelm), 36);
    EXPECT_EQ(swissEphNumber(SiderealMode::lahiriIcrc), 46);
    for (SiderealMode mode : enumValues<SiderealMode>()) {
        // The 46 modes counted from 0 would end at 45, yet lahiriIcrc is 46, so a mode's number is
        // not simply its place in the list.
        EXPECT_GE(swissEphNumber(mode), 0);
        EXPECT_LE(swissEphNumber(mode), 46);
    }
}

TEST(VargaType, CodesAndDivisions)
{
    EXPECT_EQ(vargaInfo(VargaType::d60).divisions, 60);
    EXPECT_EQ(vargaInfo(VargaType::d60).code, "D60");
    EXPECT_EQ(vargaInfo(VargaType::d9).name, "Navamsha");
    EXPECT_EQ(vargaTypeFromCode("D27"), VargaType::d27);
    EXPECT_EQ(vargaTypeFromCode("D5"), std::nullopt);
    // The set drops repeats, so 16 counts distinct divisions rather than types.
    std::set<int> divisions;
    for (VargaType t : enumValues<VargaType>())
        divisions.insert(vargaInfo(t).divisions);
    EXPECT_EQ(divisions.size(), 16u);
}

TEST(OtherEnums, LabelsAndDefaults)
{
    EXPECT_EQ(label(NodeType::trueNode), "True Node");
    EXPECT_EQ(label(VedicHouseMode::chalit), "Bhava Chalit");
    EXPECT_EQ(houseSystemCode(VedicHouseMode::wholeSign), "W");
    EXPECT_NE(houseSystemCode(VedicHouseMode::chalit), "W");
    EXPECT_EQ(label(PlanetaryDignity::friendSign), "Friend's Sign");
    EXPECT_EQ(
        reportPresetInfo(KundliReportPreset::full).description, "Complete dossier · all systems");
    EXPECT_EQ(DefaultReportPreset, KundliReportPreset::standard);
}
