/*
 * Checks the mapping between enum values and their text in both directions. A lookup by an unknown
 * name gives nullopt when called with the name alone, and the caller's own value when one is
 * passed.
 */
#include "engine/ephemeris/enums.h"

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(EnumSupport, NamesTextsAndLookups)
{
    EXPECT_EQ(enumText(Planet::meanNode), "Planet.meanNode");
    EXPECT_EQ(enumName(Planet::vesta), "vesta");
    EXPECT_EQ(enumCount<Planet>(), 21u);
    EXPECT_EQ(enumFromName<NodeType>("trueNode"), NodeType::trueNode);
    EXPECT_EQ(enumFromName<NodeType>("nothing"), std::nullopt);
    EXPECT_EQ(enumFromName("nothing", NodeType::mean), NodeType::mean);
    // A keyword-named value keeps its plain name.
    EXPECT_EQ(enumName(DashaSystemType::char_), "char");
    EXPECT_EQ(enumFromName<DashaSystemType>("char"), DashaSystemType::char_);
    EXPECT_EQ(enumValues<DashaLevel>().back(), DashaLevel::praana);
}
