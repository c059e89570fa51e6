// The full calculations over the real engine and ephemeris: one kundli from
// start to end, every section in its place and none unavailable.

#include "reports/text/full_calculations.h"

#include "app/jyotish_service.h"
#include "tests/support/test_assets_service.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::reports;

TEST(FullCalculationsRealEngine, IndiasIndependenceChartFromStartToEnd)
{
    // 15 August 1947, 00:00 IST at New Delhi: the Taurus lagna and the Moon in
    // Cancer, Pushya, of B. V. Raman's "Notable Horoscopes".
    FullCalculationsRequest request;
    request.profile.id = "india-1947";
    request.profile.name = "India";
    request.profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    request.profile.latitude = 28.6139;
    request.profile.longitude = 77.209;
    request.profile.placeLabel = "New Delhi";
    request.profile.utcOffsetMinutes = 330;
    request.now = engine::instantFromCivilUtc({ 2026, 3, 14, 4, 35, 0, 0 });
    request.localNow = { 2026, 3, 14, 10, 5, 0, 0 };

    auto& service = test::sharedTestAssetsService();
    const auto chart = service.chartForProfile(request.profile, request.preferences);
    const std::string text = buildFullCalculations(service, chart, request);

    EXPECT_TRUE(text.starts_with("VELARI — FULL CALCULATIONS\nGenerated: 14 Mar 2026, 10:05 AM\n"));
    EXPECT_TRUE(text.ends_with("\n\nGenerated with Velari\n\n— End of report —\n"));
    EXPECT_NE(
        text.find("\nAscendant (Lagna): Taurus\nMoon sign: Cancer\nMoon nakshatra: Pushya Pada "),
        std::string::npos);
    EXPECT_EQ(text.find("unavailable"), std::string::npos);
    std::size_t at = 0;
    for (const char* title : { "Birth details", "Lagna & luminaries", "Planet positions (D1)",
             "Avakhada Chakra", "Arudha Padas", "Vimshottari Maha Dasha",
             "Vimshottari running dasha (now)", "Yogini Dasha (Maha)", "Char Dasha (Maha)",
             "Ashtottari Dasha", "Kalachakra Dasha (Maha)", "Yogas", "Doshas", "Ashtakvarga",
             "Shadbala", "Vimsopaka Bala (Shodashvarga)", "Transits (today)", "KP System",
             "Varshaphal 2026", "Remedies", "Shodashvarga Lagna signs", "Numerology", "Lal Kitab",
             "Yearly Forecast 2026" }) {
        SCOPED_TRACE(title);
        const std::size_t found = text.find(std::string("\n\n══ ") + title, at);
        ASSERT_NE(found, std::string::npos);
        at = found + 1;
    }
    // Nine Vimshottari mahas and the SAV's fixed total of 337 bindus.
    EXPECT_NE(text.find("SAV total bindus: 337\n"), std::string::npos);
    const std::size_t maha = text.find("Lord\tStart\tEnd\tYears\n");
    ASSERT_NE(maha, std::string::npos);
    const std::size_t end = text.find("\n\n", maha);
    EXPECT_EQ(std::count(text.begin() + static_cast<long>(maha),
                  text.begin() + static_cast<long>(end), '\n'),
        9);
}
