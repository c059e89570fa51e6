#include "engine/timing/festival_calendar.h"
#include "engine/timing/vrata_calendar.h"

#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

using namespace velari::engine;
using namespace std::chrono;
using velari::testing::realEphemeris;

namespace {

const GeographicLocation NewDelhi(28.6139, 77.2090, 216);

std::map<std::string, std::vector<CivilDate>> datesByName(const FestivalCalendar& calendar)
{
    std::map<std::string, std::vector<CivilDate>> byName;
    for (const auto& e : calendar.entries)
        byName[e.name].push_back(e.date);
    return byName;
}

} // namespace

// The dates printed in Indian calendars for New Delhi in 2025.
TEST(FestivalCalendar, FestivalsOf2025AtNewDelhiMatchPublishedCalendars)
{
    const FestivalCalculator calculator(realEphemeris());
    const auto byName
        = datesByName(calculator.festivals({ 2025, 1, 1 }, { 2025, 12, 31 }, NewDelhi, {}));
    const std::pair<const char*, CivilDate> published[] = {
        { "Makara Sankranti", { 2025, 1, 14 } },
        { "Maha Shivaratri", { 2025, 2, 26 } },
        { "Holi", { 2025, 3, 14 } },
        { "Ram Navami", { 2025, 4, 6 } },
        { "Raksha Bandhan", { 2025, 8, 9 } },
        { "Janmashtami", { 2025, 8, 16 } },
        { "Ganesh Chaturthi", { 2025, 8, 27 } },
        { "Sharad Navratri Begins", { 2025, 9, 22 } },
        { "Vijayadashami (Dussehra)", { 2025, 10, 2 } },
        { "Diwali (Lakshmi Puja)", { 2025, 10, 20 } },
    };
    for (const auto& [name, date] : published) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.contains(name));
        EXPECT_EQ(byName.at(name), std::vector<CivilDate> { date });
    }
    EXPECT_EQ(byName.size(), std::size(published));
}

TEST(VrataCalendar, PradoshAndSankashtiOf2025AtNewDelhi)
{
    const VrataCalculator calculator(realEphemeris());
    const VrataCalendar calendar = calculator.vratas({ 2025, 1, 1 }, { 2025, 4, 30 }, NewDelhi, {});
    const auto datesOf = [&](VrataType type) {
        std::vector<CivilDate> dates;
        for (const auto& e : calendar.entries)
            if (e.type == type) dates.push_back(e.date);
        return dates;
    };
    const auto pradosh = datesOf(VrataType::pradosh);
    for (const CivilDate d :
        { CivilDate { 2025, 1, 11 }, CivilDate { 2025, 2, 25 }, CivilDate { 2025, 3, 11 } })
        EXPECT_NE(std::ranges::find(pradosh, d), pradosh.end()) << d.month << "-" << d.day;
    const auto sankashti = datesOf(VrataType::sankashti);
    for (const CivilDate d : { CivilDate { 2025, 3, 17 }, CivilDate { 2025, 4, 16 } })
        EXPECT_NE(std::ranges::find(sankashti, d), sankashti.end()) << d.month << "-" << d.day;
    // Pradosh of 11 January 2025 is a Shukla one; 25 February a Krishna one.
    const auto titleOn = [&](CivilDate date, VrataType type) {
        for (const auto& e : calendar.entries)
            if (e.date == date && e.type == type) return e.title;
        return std::string("none");
    };
    EXPECT_EQ(titleOn({ 2025, 1, 11 }, VrataType::pradosh), "Pradosh (Pradosh Shukla)");
    EXPECT_EQ(titleOn({ 2025, 2, 25 }, VrataType::pradosh), "Pradosh (Pradosh Krishna)");
    // Sunrise rules: Paush Putrada Ekadashi 10 January, Paush Purnima 13 January,
    // Mauni Amavasya 29 January 2025.
    EXPECT_EQ(titleOn({ 2025, 1, 10 }, VrataType::ekadashi), "Ekadashi (Shukla)");
    EXPECT_EQ(titleOn({ 2025, 1, 13 }, VrataType::purnima), "Purnima (Full Moon)");
    EXPECT_EQ(titleOn({ 2025, 1, 29 }, VrataType::amavasya), "Amavasya (New Moon)");
    EXPECT_TRUE(std::ranges::is_sorted(calendar.entries, {}, &VrataEntry::date));
    for (const auto& e : calendar.entries)
        EXPECT_EQ(e.description, vrataDescription(e.type));
}

TEST(VrataCalendar, TitlesFollowTheirType)
{
    EXPECT_EQ(vrataTitle(VrataType::ekadashi, false), "Ekadashi (Krishna)");
    EXPECT_EQ(vrataTitle(VrataType::pradosh, true), "Pradosh (Pradosh Shukla)");
    EXPECT_EQ(vrataTitle(VrataType::purnima, true), "Purnima (Full Moon)");
    EXPECT_EQ(vrataTitle(VrataType::amavasya, false), "Amavasya (New Moon)");
    EXPECT_EQ(vrataTitle(VrataType::sankashti, false), "Sankashti Chaturthi");
    EXPECT_EQ(vrataTitle(VrataType::other, true), "Vrata");
    EXPECT_EQ(vrataDescription(VrataType::other), "");
}

TEST(VrataCalendar, SpansOfOneDayAndReversedSpans)
{
    const VrataCalculator calculator(realEphemeris());
    const auto one = calculator.vratas({ 2025, 1, 10 }, { 2025, 1, 10 }, NewDelhi, {});
    ASSERT_EQ(one.entries.size(), 1u);
    EXPECT_EQ(one.entries[0].date, (CivilDate { 2025, 1, 10 }));
    EXPECT_TRUE(calculator.vratas({ 2025, 1, 10 }, { 2025, 1, 9 }, NewDelhi, {}).entries.empty());
    EXPECT_TRUE(FestivalCalculator(realEphemeris())
                    .festivals({ 2025, 1, 10 }, { 2025, 1, 9 }, NewDelhi, {})
                    .entries.empty());
    EXPECT_THROW((void)calculator.vratas({ 2025, 2, 29 }, { 2025, 3, 1 }, NewDelhi, {}),
        CalculationException);
}

TEST(VrataCalendar, ACancelledScanThrowsAndProgressRuns)
{
    const VrataCalculator calculator(realEphemeris());
    std::stop_source source;
    int reports = 0;
    EXPECT_THROW(
        (void)calculator.vratas({ 2026, 1, 1 }, { 2026, 12, 31 }, NewDelhi, {}, source.get_token(),
            [&](double f, std::string_view) {
                ++reports;
                if (f > 0.1) source.request_stop();
            }),
        ScanCancelledException);
    EXPECT_GT(reports, 10);
}

// The moments of one day: sunrise 06:00, sunset 18:00, next sunrise 06:00.
TEST(FestivalCalendar, MomentsOfTheDay)
{
    const Instant rise = sys_days(2025y / 10 / 20) + 6h;
    const DayMoments m = dayMoments(rise, rise + 12h, rise + 24h);
    const std::pair<FestivalMoment, Instant> table[] = {
        { FestivalMoment::sunrise, rise },
        { FestivalMoment::madhyahna, rise + 6h }, // midpoint of the day
        { FestivalMoment::aparahna, rise + 8h + 24min }, // sunrise + 0.7 x 12 h
        { FestivalMoment::pradosh, rise + 12h + 48min }, // sunset + 48 min
        { FestivalMoment::nishita, rise + 18h }, // midpoint of the night
    };
    for (const auto& [which, expected] : table)
        EXPECT_EQ(momentOf(m, which), expected);
}

// Makara Sankranti at New Delhi: 2023 ingress after sunset on 14 January,
// festival on the 15th; 2024 ingress in the early hours of the 15th.
TEST(FestivalCalendar, MakaraSankrantiFollowsTheIngressAndTheSunset)
{
    const FestivalCalculator calculator(realEphemeris());
    const auto byName
        = datesByName(calculator.festivals({ 2023, 1, 1 }, { 2024, 12, 31 }, NewDelhi, {}));
    EXPECT_EQ(byName.at("Makara Sankranti"),
        (std::vector<CivilDate> { { 2023, 1, 15 }, { 2024, 1, 15 } }));
    // 2023 held an adhika Shravana (18 July to 16 August): Janmashtami falls
    // once that year, in the nija month, in September.
    const auto janmashtami = byName.at("Janmashtami");
    ASSERT_EQ(janmashtami.size(), 2u);
    EXPECT_EQ(janmashtami[0].month, 9);
}

TEST(LunarCalendar, AdhikaMonthOf2023)
{
    const auto months
        = lunarMonths(realEphemeris(), {}, sys_days(2023y / 6 / 1), sys_days(2023y / 10 / 1));
    const auto adhika = std::ranges::find_if(months, &LunarMonth::isAdhika);
    ASSERT_NE(adhika, months.end());
    EXPECT_EQ(lunarMonthName(adhika->monthIndex), "Shravana");
    EXPECT_EQ(civilAtOffset(adhika->start, 330).date(), (CivilDate { 2023, 7, 18 }));
    EXPECT_EQ(std::ranges::count_if(months, &LunarMonth::isAdhika), 1);
}

// 2026, a year with an adhika Jyeshtha, as printed in Indian calendars for
// New Delhi; read at sunrise alone, five of the nine would fall a day late.
TEST(FestivalCalendar, FestivalsOf2026AtNewDelhiMatchPublishedCalendars)
{
    const FestivalCalculator calculator(realEphemeris());
    const auto byName
        = datesByName(calculator.festivals({ 2026, 1, 1 }, { 2026, 12, 31 }, NewDelhi, {}));
    const std::pair<const char*, CivilDate> published[] = {
        { "Makara Sankranti", { 2026, 1, 14 } },
        { "Maha Shivaratri", { 2026, 2, 15 } },
        { "Holi", { 2026, 3, 3 } },
        { "Ram Navami", { 2026, 3, 26 } },
        { "Raksha Bandhan", { 2026, 8, 28 } },
        { "Janmashtami", { 2026, 9, 4 } },
        { "Ganesh Chaturthi", { 2026, 9, 14 } },
        { "Sharad Navratri Begins", { 2026, 10, 11 } },
        { "Vijayadashami (Dussehra)", { 2026, 10, 20 } },
        { "Diwali (Lakshmi Puja)", { 2026, 11, 8 } },
    };
    for (const auto& [name, date] : published) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.contains(name));
        EXPECT_EQ(byName.at(name), std::vector<CivilDate> { date });
    }
}
