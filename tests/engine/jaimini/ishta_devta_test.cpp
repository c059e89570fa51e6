#include "engine/jaimini/ishta_devta.h"

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

TEST(IshtaDevta, KarakamshaInAriesGivesJupiterForPisces)
{
    // The Sun at 2° Sagittarius is the atmakaraka; its navamsha (the first of
    // a dual sign, counted from its 5th) is Aries.
    const IshtaDevtaResult result
        = ishtaDevta(chartWith(0.0, { { Planet::sun, 242.0 }, { Planet::moon, 61.0 } }));
    EXPECT_EQ(result.karakamshaSign, "Aries");
    EXPECT_EQ(result.twelfthSign, "Pisces");
    EXPECT_EQ(result.lord, Planet::jupiter);
    EXPECT_EQ(result.deity, "Lord Brihaspati / Dakshinamurthy");
    EXPECT_EQ(result.explanation,
        "Jupiterian Ishta — Guru/Brihaspati, wisdom, teachers, and sacred study.");
}

TEST(IshtaDevta, DeityOfEachLordOfTheTwelfth)
{
    // Mars alone is the atmakaraka; mostly in the last navamsha of signs of
    // each modality.
    struct Case {
        double marsDeg;
        const char* karakamsha;
        const char* twelfth;
        Planet lord;
        const char* deity;
    };
    const Case cases[] = {
        { 29.9, "Sagittarius", "Scorpio", Planet::mars, "Lord Hanuman / Kartikeya" },
        { 59.9, "Virgo", "Leo", Planet::sun, "Lord Shiva / Surya Narayana" },
        { 89.9, "Gemini", "Taurus", Planet::venus, "Goddess Lakshmi" },
        { 119.9, "Pisces", "Aquarius", Planet::saturn, "Lord Hanuman / Shani Dev" },
        { 149.9, "Sagittarius", "Scorpio", Planet::mars, "Lord Hanuman / Kartikeya" },
        { 209.9, "Gemini", "Taurus", Planet::venus, "Goddess Lakshmi" },
        { 269.9, "Sagittarius", "Scorpio", Planet::mars, "Lord Hanuman / Kartikeya" },
        { 239.9, "Pisces", "Aquarius", Planet::saturn, "Lord Hanuman / Shani Dev" },
        { 179.9, "Virgo", "Leo", Planet::sun, "Lord Shiva / Surya Narayana" },
        { 10.5, "Cancer", "Gemini", Planet::mercury, "Lord Vishnu" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marsDeg);
        const IshtaDevtaResult result = ishtaDevta(chartWith(0.0, { { Planet::mars, c.marsDeg } }));
        EXPECT_EQ(result.karakamshaSign, c.karakamsha);
        EXPECT_EQ(result.twelfthSign, c.twelfth);
        EXPECT_EQ(result.lord, c.lord);
        EXPECT_EQ(result.deity, c.deity);
    }
}

TEST(IshtaDevta, MoonAsLordOfTheTwelfth)
{
    // Jupiter at 25° Taurus outranks Saturn at 10° Cancer; Taurus is fixed,
    // so its 8th navamsha counts from Capricorn and ends in Leo.
    const IshtaDevtaResult result
        = ishtaDevta(chartWith(0.0, { { Planet::jupiter, 55.0 }, { Planet::saturn, 100.0 } }));
    EXPECT_EQ(result.karakamshaSign, "Leo");
    EXPECT_EQ(result.twelfthSign, "Cancer");
    EXPECT_EQ(result.lord, Planet::moon);
    EXPECT_EQ(result.deity, "Goddess Parvati / Chandra");
}

TEST(IshtaDevta, WithoutPlanetsTheSunStandsInAndTheFirstRowIsRead)
{
    // No Sun row either: the first D9 row, Rahu at 0° Aries, gives Aries.
    const IshtaDevtaResult result = ishtaDevta(chartWith(0.0, {}, 0.0));
    EXPECT_EQ(result.karakamshaSign, "Aries");
    EXPECT_EQ(result.lord, Planet::jupiter);
}

} // namespace
