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
    for (const auto& e : calendar.entries) byName[e.name].push_back(e.date);
    return byName;
}

} // namespace

// The dates printed in Indian calendars for New Delhi in 2025.
TEST(FestivalCalendar, FestivalsOf2025AtNewDelhiMatchPublishedCalendars)
{
    const FestivalCalculator calculator(realEphemeris());
    const auto byName = datesByName(calculator.festivals({2025, 1, 1}, {2025, 12, 31}, NewDelhi, {}));
    const std::pair<const char*, CivilDate> published[] = {
        {"Makara Sankranti", {2025, 1, 14}},
        {"Maha Shivaratri", {2025, 2, 26}},
        {"Holi", {2025, 3, 14}},
        {"Ram Navami", {2025, 4, 6}},
        {"Raksha Bandhan", {2025, 8, 9}},
        {"Janmashtami", {2025, 8, 16}},
        {"Ganesh Chaturthi", {2025, 8, 27}},
        {"Sharad Navratri Begins", {2025, 9, 22}},
        {"Vijayadashami (Dussehra)", {2025, 10, 2}},
        {"Diwali (Lakshmi Puja)", {2025, 10, 20}},
    };
    for (const auto& [name, date] : published) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.contains(name));
        EXPECT_EQ(byName.at(name), std::vector<CivilDate> {date});
    }
    EXPECT_EQ(byName.size(), std::size(published));
}

TEST(VrataCalendar, PradoshAndSankashtiOf2025AtNewDelhi)
{
    const VrataCalculator calculator(realEphemeris());
    const VrataCalendar calendar = calculator.vratas({2025, 1, 1}, {2025, 4, 30}, NewDelhi, {});
    const auto datesOf = [&](VrataType type) {
        std::vector<CivilDate> dates;
        for (const auto& e : calendar.entries)
            if (e.type == type) dates.push_back(e.date);
        return dates;
    };
    const auto pradosh = datesOf(VrataType::pradosh);
    for (const CivilDate d : {CivilDate {2025, 1, 11}, CivilDate {2025, 2, 25}, CivilDate {2025, 3, 11}})
        EXPECT_NE(std::ranges::find(pradosh, d), pradosh.end()) << d.month << "-" << d.day;
    const auto sankashti = datesOf(VrataType::sankashti);
    for (const CivilDate d : {CivilDate {2025, 3, 17}, CivilDate {2025, 4, 16}})
        EXPECT_NE(std::ranges::find(sankashti, d), sankashti.end()) << d.month << "-" << d.day;
    for (const auto& e : calendar.entries) std::printf("%d-%d %s\n", e.date.month, e.date.day, e.title.c_str());
}
