/*
 * Checks the facts read from one partner's chart and the sentences made from them: the Manglik
 * rows, the dosha flags, the profile and the dashas running at a given moment. Small chart
 * builders supply the Manglik cases, and one helper runs the detector's verdict and the dasha
 * calculator into the profile as a caller would. Houses are counted by sign with both ends
 * included, so 1 is the reference's own sign and 0 is left free to mean that no house applies.
 */
#include "engine/matching/partner_profile.h"

#include "engine/dasha/vimshottari_dasha.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/yoga/dosha_detector.h"
#include "tests/engine/strength/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

const DoshaDetector detector;
const VimshottariDashaCalculator vimshottari;
// The birth and the reading moment are fixed so that the dasha periods can be worked out by hand:
// the moment lies about 8 years and 5½ months after the birth.
const CivilDateTime birth2000 { 2000, 1, 1 };
const Instant mid2008 = instantFromCivilUtc({ 2008, 6, 15, 12 });

// Aries Lagna; Mars in Libra (7th from the Lagna and from an Aries Moon),
// Jupiter in Gemini outside the kendras: nothing cancels the dosha.
VedicChart manglikFromLagna()
{
    // Venus at 105° is in Cancer, from which Libra is the 4th sign. All three references therefore
    // give a Manglik house, and the Venus one differs in number from the other two.
    return ChartBuilder(15)
        .planet(Planet::moon, 10)
        .planet(Planet::mars, 195)
        .planet(Planet::jupiter, 75)
        .planet(Planet::venus, 105)
        .build();
}

// Mars in Gemini is only the 3rd from the Lagna but the 4th from a Pisces Moon.
VedicChart manglikFromMoonOnly()
{
    // Counted from Pisces, Gemini is 4th: Pisces, Aries, Taurus, Gemini. This is the chart that
    // separates a Moon-based result from a Lagna-based one.
    return ChartBuilder(15).planet(Planet::moon, 345).planet(Planet::mars, 75).build();
}

// Mars in Gemini, Moon and Venus in Aries: clear from every reference.
VedicChart clearChart()
{
    return ChartBuilder(15)
        .planet(Planet::moon, 10)
        .planet(Planet::mars, 75)
        .planet(Planet::venus, 20)
        .build();
}

PartnerProfile profileOf(const VedicChart& chart)
{
    // The Manglik answer is worked out first and handed in, so the profile's flag and the
    // detector's view of the same chart agree in these tests.
    return partnerProfile(
        detector, chart, isManglik(detector, chart), birth2000, mid2008, vimshottari);
}

} // namespace

TEST(ManglikChecks, ThreeReferencesEachCountMarssHouse)
{
    // The rows come in a fixed order, Lagna, Moon, Venus, and the checks read them by index.
    const auto checks = manglikChecks(manglikFromLagna());
    ASSERT_EQ(checks.size(), 3u);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas of the initialiser would otherwise split the macro's arguments.
    EXPECT_EQ(checks[0],
        (ManglikCheck { "From Lagna", true, 7, "Mars in house 7 — classical Manglik from ascendant",
            "लग्न से", "शास्त्रीय मत से मांगलिक दोष" }));
    EXPECT_EQ(checks[1],
        (ManglikCheck { "From Moon", true, 7, "Mars in house 7 from Chandra lagna", "चंद्र से",
            "चंद्र लग्न से मांगलिक दोष" }));
    EXPECT_EQ(checks[2],
        (ManglikCheck { "From Venus", true, 4,
            "Mars in house 4 from Venus lagna — spouse karaka view", "शुक्र से",
            "शुक्र लग्न से, जो जीवनसाथी का कारक है, मांगलिक दोष" }));

    // A clear row still reports the house it counted, 3 here, so the house number alone does not
    // say that the dosha is present; the flag does.
    const auto clear = manglikChecks(clearChart());
    EXPECT_EQ(clear[0],
        (ManglikCheck { "From Lagna", false, 3, "Mars not in Manglik houses from Lagna", "लग्न से",
            "मंगल मांगलिक भावों में नहीं है" }));
    EXPECT_EQ(clear[1],
        (ManglikCheck { "From Moon", false, 3, "Clear from Moon chart reference", "चंद्र से",
            "चंद्र कुंडली से मंगल मांगलिक भावों में नहीं है" }));
    EXPECT_EQ(clear[2],
        (ManglikCheck { "From Venus", false, 3, "Clear from Venus reference", "शुक्र से",
            "शुक्र से मंगल मांगलिक भावों में नहीं है" }));
}

TEST(ManglikChecks, MissingPlanetsGiveNoRowsOrAnEmptyVenusRow)
{
    // Without Mars there is nothing to count, so the whole list is empty. A missing Venus is
    // milder: the list keeps its three rows, and the last one has house 0 and says that Venus is
    // unavailable.
    EXPECT_TRUE(manglikChecks(ChartBuilder(15).planet(Planet::moon, 10).build()).empty());
    // Mars in the Moon's own sign is house 1 from it.
    const auto checks
        = manglikChecks(ChartBuilder(15).planet(Planet::moon, 70).planet(Planet::mars, 75).build());
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1],
        (ManglikCheck { "From Moon", true, 1, "Mars in house 1 from Chandra lagna", "चंद्र से",
            "चंद्र लग्न से मांगलिक दोष" }));
    EXPECT_EQ(checks[2],
        (ManglikCheck {
            "From Venus", false, 0, "Venus unavailable", "शुक्र से", "शुक्र की स्थिति उपलब्ध नहीं है" }));
}

TEST(IsManglik, EitherTheLagnaOrTheMoonReferenceMakesAChartManglik)
{
    // The second chart is the telling one: from the Lagna its Mars is only 3rd, so a check that
    // looked at the Lagna alone would answer false.
    EXPECT_TRUE(isManglik(detector, manglikFromLagna()));
    EXPECT_TRUE(isManglik(detector, manglikFromMoonOnly()));
    EXPECT_FALSE(isManglik(detector, clearChart()));
}

TEST(ManglikPairText, NamesTheReferenceThatMadeThePartnerManglik)
{
    const PartnerProfile lagna = profileOf(manglikFromLagna());
    const PartnerProfile moon = profileOf(manglikFromMoonOnly());
    const PartnerProfile clear = profileOf(clearChart());
    // The two flags say which sentence applies, and the profiles supply the house and reference
    // quoted in it. Callers must pass flags and profiles in the same partner order.
    EXPECT_EQ(manglikPairText(false, false, clear, clear),
        "Neither chart is Manglik from Lagna — no Kuja dosha concern in basic check.");
    EXPECT_EQ(manglikPairText(true, true, lagna, moon),
        "Both are Manglik (Mars in houses 1/2/4/7/8/12) — often mutually canceling per "
        "tradition.");
    EXPECT_EQ(manglikPairText(true, false, lagna, clear),
        "One partner is Manglik — Mars in house 7 from Lagna. Review exceptions (same sign Mars, "
        "mutual Manglik, age gap).");
    // From the Lagna this Mars is in the 3rd, no Manglik house: the Moon is the reference.
    EXPECT_EQ(manglikPairText(false, true, clear, moon),
        "One partner is Manglik — Mars in house 4 from Moon. Review exceptions (same sign Mars, "
        "mutual Manglik, age gap).");
}

TEST(PartnerDoshaFlags, CopiesTheManglikKaalSarpPitraAndGrahanResults)
{
    const VedicChart chart = manglikFromLagna();
    const auto flags = partnerDoshaFlags(detector, chart);
    // The expected values come from the detector itself, so rewording a dosha there needs no
    // change here. What is fixed is that the flags follow the order of the detector's first five
    // results.
    const auto doshas = detector.detectDoshas(chart);
    ASSERT_EQ(flags.size(), 5u);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(flags[i].name, doshas[i].name);
        EXPECT_EQ(flags[i].present, doshas[i].present);
        EXPECT_EQ(flags[i].text, doshas[i].description);
    }
    // The loop above would also hold if the detector found nothing at all, so one dosha known to
    // be present is checked outright.
    EXPECT_TRUE(flags[0].present);
}

TEST(PartnerProfile, ReadsTheChartsMarriageFacts)
{
    const VedicChart chart = ChartBuilder(45) // Taurus Lagna
                                 .planet(Planet::moon, 100) // Cancer, Pushya pada 3
                                 .planet(Planet::mars, 250) // Sagittarius, house 8
                                 .planet(Planet::venus, 200) // Libra, house 6
                                 .planet(Planet::jupiter, 95) // Cancer, house 3
                                 .planet(Planet::sun, 225) // Scorpio, house 7
                                 .build();
    const PartnerProfile p = profileOf(chart);
    EXPECT_EQ(p.lagnaSign, "Taurus");
    EXPECT_EQ(p.lagnaLord, "Venus");
    EXPECT_EQ(p.lagnaElement, "Earth");
    EXPECT_EQ(p.moonSign, "Cancer");
    EXPECT_EQ(p.moonNakshatra, "Pushya");
    // The Moon stands exactly on a border: Pushya begins at 93°20′ and two padas of 3°20′ end at
    // 100°. The start of a pada belongs to the pada it opens, so this must read 3 and not 2.
    EXPECT_EQ(p.moonPada, 3);
    EXPECT_EQ(p.moonElement, "Water");
    EXPECT_EQ(p.marsHouse, 8);
    EXPECT_EQ(p.venusSign, "Libra");
    EXPECT_EQ(p.venusHouse, 6);
    EXPECT_EQ(p.venusDignity, "Own Sign"); // Libra 20°, past its moolatrikona
    EXPECT_EQ(p.jupiterSign, "Cancer");
    EXPECT_EQ(p.jupiterHouse, 3);
    EXPECT_EQ(p.jupiterDignity, "Exalted");
    EXPECT_EQ(p.seventhSign, "Scorpio");
    EXPECT_EQ(p.seventhLord, "Mars");
    // Scorpio is 7th from Taurus and its lord is Mars, so this house must equal the Mars house
    // checked above.
    EXPECT_EQ(p.seventhLordHouse, 8);
    EXPECT_EQ(p.seventhOccupants, std::vector<std::string> { "Sun" });
    // Mars is 6th from the Moon, which cancels the Lagna dosha.
    EXPECT_FALSE(p.isManglik);
    EXPECT_EQ(p.manglikText,
        "Mars in H8 from Lagna but cancelled: Mars not in Manglik houses from Moon — reduced "
        "severity.");
    // These two describe the reference that makes the partner Manglik, not where Mars stands. They
    // stay empty and 0 for a cancelled dosha, although Mars is in house 8.
    EXPECT_EQ(p.manglikReference, "");
    EXPECT_EQ(p.manglikHouse, 0);
}

TEST(PartnerProfile, MissingPlanetsReadAsDashesAndZeros)
{
    // The Moon is the one planet the profile cannot do without; for the others a dash stands for a
    // sign or dignity and 0 for a house, and no error is raised.
    const PartnerProfile p = profileOf(ChartBuilder(45).planet(Planet::moon, 100).build());
    EXPECT_EQ(p.marsHouse, 0);
    EXPECT_EQ(p.venusSign, "—");
    EXPECT_EQ(p.venusHouse, 0);
    EXPECT_EQ(p.venusDignity, "—");
    EXPECT_EQ(p.jupiterSign, "—");
    EXPECT_EQ(p.jupiterDignity, "—");
    // The seventh sign is known from the Lagna alone, but its lord Mars is not in the chart, so
    // there is no house to give.
    EXPECT_EQ(p.seventhLordHouse, 0);
    EXPECT_EQ(p.manglikText, "Mars position unavailable.");
    EXPECT_THROW((void)profileOf(ChartBuilder(45).build()), CalculationException);
}

TEST(PartnerProfile, TheManglikTextIsTheOneThatHolds)
{
    const PartnerProfile moon = profileOf(manglikFromMoonOnly());
    EXPECT_TRUE(moon.isManglik);
    EXPECT_EQ(moon.manglikText,
        "Mars in house 4 from Moon — check both Lagna and Moon references for match.");
    EXPECT_EQ(moon.manglikReference, "Moon");
    EXPECT_EQ(moon.manglikHouse, 4);
    // In this chart Mars is 7th from the Moon as well, and the Lagna is still the reference named:
    // it comes first when both hold.
    const PartnerProfile lagna = profileOf(manglikFromLagna());
    EXPECT_EQ(lagna.manglikText, "Mars in house 7 from Lagna — marriage delays possible.");
    EXPECT_EQ(lagna.manglikReference, "Lagna");
    EXPECT_EQ(lagna.manglikHouse, 7);
}

TEST(RunningDashas, TheMahaAndAntarRunningNowAreFound)
{
    // 0° Ashwini starts a full 7-year Ketu period: Venus rules 2007 to 2027 and
    // its own antar the first 3 years 4 months.
    const VedicChart a = ChartBuilder(15).planet(Planet::moon, 0.0).build();
    // 0° Rohini starts a full 10-year Moon period; its Venus antar runs from
    // 7 years 10 months to 9 years 6 months after birth.
    const VedicChart b = ChartBuilder(15).planet(Planet::moon, 40.0).build();
    // The pair holds the maha lord first and the antar lord second. Venus' own antar lasts 20 × 20
    // / 120 = 3⅓ years from 2007, into 2010, so mid-2008 falls inside it.
    const auto [mahaA, antarA] = runningDashaLords(a, birth2000, mid2008, vimshottari);
    EXPECT_EQ(mahaA, "Venus");
    EXPECT_EQ(antarA, "Venus");
    // At about 8 years 5½ months the second chart is between the limits given above, so its antar
    // is Venus too while the maha differs.
    const auto [mahaB, antarB] = runningDashaLords(b, birth2000, mid2008, vimshottari);
    EXPECT_EQ(mahaB, "Moon");
    EXPECT_EQ(antarB, "Venus");

    const auto both = runningDashaComparison(a, b, birth2000, birth2000, mid2008, vimshottari);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->summary,
        "Current Maha: Venus (A) · Moon (B). Antar: Venus / Venus. A marriage-related planet "
        "rules a Maha dasha — favorable for relationship timing.");
    // The same chart twice adds the sentence on a shared maha dasha after the one on marriage
    // planets, so both additions can appear together and in this order.
    const auto same = runningDashaComparison(a, a, birth2000, birth2000, mid2008, vimshottari);
    EXPECT_EQ(same->summary,
        "Current Maha: Venus (A) · Venus (B). Antar: Venus / Venus. A marriage-related planet "
        "rules a Maha dasha — favorable for relationship timing. Both partners share Venus Maha "
        "dasha — parallel life themes.");

    const PartnerProfile profile = profileOf(a);
    EXPECT_EQ(profile.mahaLord, "Venus");
    EXPECT_EQ(profile.antarLord, "Venus");
}

TEST(RunningDashas, ABirthStillToComeHasNoRunningPeriods)
{
    const VedicChart a = ChartBuilder(15).planet(Planet::moon, 0.0).build();
    const CivilDateTime future { 2100, 1, 1 };
    const auto [maha, antar] = runningDashaLords(a, future, mid2008, vimshottari);
    EXPECT_FALSE(maha.has_value());
    EXPECT_FALSE(antar.has_value());
    // Partner A, born in 2000, does have running periods; the comparison is still empty because it
    // needs both sides.
    EXPECT_FALSE(runningDashaComparison(a, a, birth2000, future, mid2008, vimshottari));
}

TEST(RunningDashas, NowIsReadOnTheBirthsWallClock)
{
    // Ketu's 7 years from 1 January 2000 end at 00:00 on 1 January 2007, local time.
    VedicChart chart = ChartBuilder(15).planet(Planet::moon, 0.0).build();
    // With 330 minutes added, 18:00 UTC is 23:30 on 31 December and 19:00 UTC is 00:30 on 1
    // January. Both moments are still 31 December in UTC, so a reading that ignored the offset
    // would name Ketu twice.
    chart.utcOffsetMinutes = 330;
    const Instant beforeLocalMidnight = instantFromCivilUtc({ 2006, 12, 31, 18, 0 });
    const Instant afterLocalMidnight = instantFromCivilUtc({ 2006, 12, 31, 19, 0 });
    EXPECT_EQ(runningDashaLords(chart, birth2000, beforeLocalMidnight, vimshottari).first, "Ketu");
    EXPECT_EQ(runningDashaLords(chart, birth2000, afterLocalMidnight, vimshottari).first, "Venus");
}
