/*
 * Feeds Moon longitudes to avakhadaChakraOfLongitude and compares the fields it derives.
 * avakhadaChakra is tried only for agreement with it and for a chart without a Moon. Some fields
 * follow the Moon's sign and others its nakshatra, while paya combines sign and pada, so many
 * samples sit on the edges of those spans.
 */
#include "engine/avakhada/avakhada_chakra.h"

#include "engine/ephemeris/value_types.h"
#include "tests/support/chart_fixture.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

TEST(AvakhadaChakra, MoonAtTheFirstPointOfAries)
{
    // A field left out here would hold its default, a dash or 0, and so fail the whole-struct
    // comparison below.
    AvakhadaChakra expected;
    expected.varna = "Kshatriya";
    expected.vashya = "Chatushpad";
    expected.yoni = "Horse";
    expected.gana = "Deva";
    expected.nadi = "Adi";
    expected.paya = "Silver";
    expected.month = "Kartik";
    expected.weekday = "Sunday";
    expected.colour = "Blood Red";
    expected.luckyNumber = 7;
    expected.stone = "Red Coral";
    expected.deity = "Ashwini Kumaras";
    expected.moonSign = "Aries";
    expected.moonNakshatra = "Ashwini";
    expected.moonPada = 1;
    EXPECT_EQ(avakhadaChakraOfLongitude(0.0), expected);
    EXPECT_EQ(avakhadaChakra(chartWith(0.0, { { Planet::sun, 200.0 }, { Planet::moon, 0.0 } })),
        expected);
}

TEST(AvakhadaChakra, MoonAtTheEndOfRevati)
{
    // 359.9 / (360 / 27) is 26.99, so the zero-based nakshatra is 26, Revati, in its last pada.
    const AvakhadaChakra chakra = avakhadaChakraOfLongitude(359.9);
    EXPECT_EQ(chakra.moonSign, "Pisces");
    EXPECT_EQ(chakra.moonNakshatra, "Revati");
    EXPECT_EQ(chakra.moonPada, 4);
    EXPECT_EQ(chakra.paya, "Copper"); // (11 + 4 - 1) mod 4
    EXPECT_EQ(chakra.varna, "Brahmin");
    EXPECT_EQ(chakra.vashya, "Jalchar");
    EXPECT_EQ(chakra.yoni, "Elephant");
    EXPECT_EQ(chakra.gana, "Deva");
    EXPECT_EQ(chakra.nadi, "Antya");
    EXPECT_EQ(chakra.month, "Phalguna");
    EXPECT_EQ(chakra.weekday, "Friday");
    EXPECT_EQ(chakra.deity, "Pushan");
    // A longitude below 0 is the same point of the circle.
    EXPECT_EQ(avakhadaChakraOfLongitude(-0.1), chakra);
}

// The Ghatak chakra of the almanacs: the inauspicious month and weekday by
// the Moon's sign, the same for every nakshatra and pada inside the sign.
TEST(AvakhadaChakra, GhatakMonthAndDayFollowTheMoonsSign)
{
    // Indexed by the zero-based sign, so the rows must keep the order of SignNames, Aries first.
    const struct {
        const char* month;
        const char* weekday;
    } ghatak[] = { { "Kartik", "Sunday" }, { "Margashirsha", "Saturday" }, { "Ashadha", "Monday" },
        { "Pausha", "Wednesday" }, { "Jyeshtha", "Saturday" }, { "Bhadrapada", "Saturday" },
        { "Magha", "Thursday" }, { "Ashwin", "Friday" }, { "Shravana", "Friday" },
        { "Vaishakha", "Tuesday" }, { "Chaitra", "Thursday" }, { "Phalguna", "Friday" } };
    for (int sign = 0; sign < 12; ++sign) {
        // 0.0 shows that a sign's first point belongs to it. The samples also cross nakshatras: in
        // Aries 0.0 is Ashwini and 29.999 is Krittika, yet month and weekday must stay the same.
        for (double inSign : { 0.0, 13.0, 29.999 }) {
            const AvakhadaChakra chakra = avakhadaChakraOfLongitude(sign * 30.0 + inSign);
            SCOPED_TRACE(chakra.moonSign + " " + std::to_string(inSign));
            EXPECT_EQ(chakra.moonSign, SignNames[sign]);
            EXPECT_EQ(chakra.month, ghatak[sign].month);
            EXPECT_EQ(chakra.weekday, ghatak[sign].weekday);
        }
    }
}

TEST(AvakhadaChakra, NadiFollowsTheTraditionalGroups)
{
    // The three nadis of the Ashtakoota tables (Muhurta Chintamani).
    const std::set<std::string> adi = { "Ashwini", "Ardra", "Punarvasu", "Uttara Phalguni", "Hasta",
        "Jyeshtha", "Mula", "Shatabhisha", "Purva Bhadrapada" };
    const std::set<std::string> madhya = { "Bharani", "Mrigashira", "Pushya", "Purva Phalguni",
        "Chitra", "Anuradha", "Purva Ashadha", "Dhanishta", "Uttara Bhadrapada" };
    const std::set<std::string> antya = { "Krittika", "Rohini", "Ashlesha", "Magha", "Swati",
        "Vishakha", "Uttara Ashadha", "Shravana", "Revati" };
    for (int n = 0; n < 27; ++n) {
        // The midpoint keeps rounding at the edges out of this check: n = 1 gives 1.5 × 13.33 =
        // 20°, well inside Bharani.
        const AvakhadaChakra chakra = avakhadaChakraOfLongitude((n + 0.5) * NakshatraSpanDeg);
        SCOPED_TRACE(chakra.moonNakshatra);
        // The "?" matches no nadi, so a nakshatra name found in none of the sets fails the
        // comparison.
        const std::string expected = adi.contains(chakra.moonNakshatra) ? "Adi"
            : madhya.contains(chakra.moonNakshatra)                     ? "Madhya"
            : antya.contains(chakra.moonNakshatra)                      ? "Antya"
                                                                        : "?";
        EXPECT_EQ(chakra.nadi, expected);
    }
}

TEST(AvakhadaChakra, NakshatraAndPadaBoundariesBelongToTheNextSpan)
{
    const AvakhadaChakra bharani = avakhadaChakraOfLongitude(NakshatraSpanDeg);
    EXPECT_EQ(bharani.moonNakshatra, "Bharani");
    EXPECT_EQ(bharani.moonPada, 1);
    EXPECT_EQ(bharani.yoni, "Elephant");
    EXPECT_EQ(bharani.paya, "Silver");

    // 0° Leo starts Magha: Kshatriya, Vanchar, Rat, Rakshasa, Antya.
    const AvakhadaChakra magha = avakhadaChakraOfLongitude(120.0);
    // 120° is nine whole nakshatra spans, so a quotient rounded just under 9 would give Ashlesha,
    // pada 4.
    EXPECT_EQ(magha.moonNakshatra, "Magha");
    EXPECT_EQ(magha.moonPada, 1);
    EXPECT_EQ(magha.vashya, "Vanchar");
    EXPECT_EQ(magha.gana, "Rakshasa");
    EXPECT_EQ(magha.nadi, "Antya");
    EXPECT_EQ(magha.paya, "Silver"); // (4 + 1 - 1) mod 4

    // Three padas of 3°20′ make 10°, where Ashwini's fourth begins; paya is then (0 + 4 - 1) mod 4
    // = 3, Iron.
    EXPECT_EQ(avakhadaChakraOfLongitude(3.0 * PadaSpanDeg).moonPada, 4);
    EXPECT_EQ(avakhadaChakraOfLongitude(3.0 * PadaSpanDeg).paya, "Iron");
}

TEST(AvakhadaChakra, WithoutAMoonEveryFieldIsEmpty)
{
    const AvakhadaChakra chakra = avakhadaChakra(chartWith(0.0, { { Planet::sun, 10.0 } }));
    EXPECT_EQ(chakra, AvakhadaChakra {});
    // Missing text reads as a dash, so a caller testing for an empty string would not notice it; 0
    // lies outside the real padas, 1 to 4.
    EXPECT_EQ(chakra.varna, "—");
    EXPECT_EQ(chakra.moonNakshatra, "—");
    EXPECT_EQ(chakra.luckyNumber, 0);
    EXPECT_EQ(chakra.moonPada, 0);
}

TEST(AvakhadaChakra, RejectsANonFiniteMoon)
{
    // NaN compares false with any bound and has no defined conversion to an integer index, so it
    // has to end in an exception.
    EXPECT_THROW((void)avakhadaChakraOfLongitude(std::numeric_limits<double>::quiet_NaN()),
        std::invalid_argument);
}

} // namespace
