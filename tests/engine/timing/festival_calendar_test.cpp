#include "engine/timing/festival_calendar.h"
#include "engine/timing/vrata_calendar.h"

#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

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
    const auto byName = datesByName(calculator.festivals(
        { 2025, 1, 1 }, { 2025, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {}));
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
    const VrataCalendar calendar
        = calculator.vratas({ 2025, 1, 1 }, { 2025, 4, 30 }, NewDelhi, OffsetClock::fixed(330), {});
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
    const auto one = calculator.vratas(
        { 2025, 1, 10 }, { 2025, 1, 10 }, NewDelhi, OffsetClock::fixed(330), {});
    ASSERT_EQ(one.entries.size(), 1u);
    EXPECT_EQ(one.entries[0].date, (CivilDate { 2025, 1, 10 }));
    EXPECT_TRUE(
        calculator.vratas({ 2025, 1, 10 }, { 2025, 1, 9 }, NewDelhi, OffsetClock::fixed(330), {})
            .entries.empty());
    EXPECT_TRUE(
        FestivalCalculator(realEphemeris())
            .festivals({ 2025, 1, 10 }, { 2025, 1, 9 }, NewDelhi, OffsetClock::fixed(330), {})
            .entries.empty());
    EXPECT_THROW((void)calculator.vratas(
                     { 2025, 2, 29 }, { 2025, 3, 1 }, NewDelhi, OffsetClock::fixed(330), {}),
        CalculationException);
}

TEST(VrataCalendar, ACancelledScanThrowsAndProgressRuns)
{
    const VrataCalculator calculator(realEphemeris());
    std::stop_source source;
    int reports = 0;
    EXPECT_THROW((void)calculator.vratas({ 2026, 1, 1 }, { 2026, 12, 31 }, NewDelhi,
                     OffsetClock::fixed(330), {}, source.get_token(),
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
    const auto byName = datesByName(calculator.festivals(
        { 2023, 1, 1 }, { 2024, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {}));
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
    const auto byName = datesByName(calculator.festivals(
        { 2026, 1, 1 }, { 2026, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {}));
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

namespace {

std::vector<CivilDate> datesOfType(const VrataCalendar& calendar, VrataType type)
{
    std::vector<CivilDate> dates;
    for (const auto& e : calendar.entries)
        if (e.type == type) dates.push_back(e.date);
    return dates;
}

} // namespace

// Tithis that hold at no moment of their day still get their date, the one
// that holds most of them (as Indian calendars print them for New Delhi):
// Krishna Chaturthi of 9 Oct 22:54 to 10 Oct 19:39 IST spans no moonrise
// (Karwa Chauth, 10 October); Ekadashi of 21 Jun 07:19 to 22 Jun 04:28
// holds at no sunrise; so does the Purnima of 4 December.
TEST(VrataCalendar, KshayaTithisFallOnTheDateHoldingMostOfThem)
{
    const VrataCalculator calculator(realEphemeris());
    const VrataCalendar calendar = calculator.vratas(
        { 2025, 1, 1 }, { 2025, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {});
    std::vector<CivilDate> october;
    for (const CivilDate& d : datesOfType(calendar, VrataType::sankashti))
        if (d.month == 10) october.push_back(d);
    EXPECT_EQ(october, (std::vector<CivilDate> { CivilDate { 2025, 10, 10 } }));
    const auto ekadashi = datesOfType(calendar, VrataType::ekadashi);
    EXPECT_NE(std::ranges::find(ekadashi, CivilDate { 2025, 6, 21 }), ekadashi.end());
    EXPECT_EQ(std::ranges::find(ekadashi, CivilDate { 2025, 6, 22 }), ekadashi.end());
    const auto purnima = datesOfType(calendar, VrataType::purnima);
    EXPECT_NE(std::ranges::find(purnima, CivilDate { 2025, 12, 4 }), purnima.end());
    EXPECT_EQ(std::ranges::find(purnima, CivilDate { 2025, 12, 5 }), purnima.end());
    // A short span dates them too: the scan reads the dates around it.
    const auto around = calculator.vratas(
        { 2025, 10, 10 }, { 2025, 10, 10 }, NewDelhi, OffsetClock::fixed(330), {});
    EXPECT_EQ(datesOfType(around, VrataType::sankashti).size(), 1u);
}

namespace {

// The new and full moons of a span straight from the library: the Moon's
// elongation from the Sun crosses 0 and 180 degrees.
double libraryElongation(double jd)
{
    double sun[6];
    double moon[6];
    char err[256];
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, err);
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, err);
    return std::fmod(moon[0] - sun[0] + 720.0, 360.0);
}

// Pakshas as [start, end) instants, Shukla first when the span starts so.
struct Paksha {
    Instant start;
    Instant end;
    bool isShukla;
};

std::vector<Paksha> libraryPakshas(int fromYear, int toYear)
{
    std::vector<std::pair<double, bool>> phases; // moment, whether a new moon
    const double first = swe_julday(fromYear, 1, 1, 0.0, SE_GREG_CAL) - 20;
    const double last = swe_julday(toYear + 1, 1, 1, 0.0, SE_GREG_CAL) + 20;
    double previous = libraryElongation(first);
    for (double jd = first + 0.25; jd <= last; jd += 0.25) {
        const double current = libraryElongation(jd);
        const bool newMoon = current < previous;
        const bool fullMoon = previous < 180.0 && current >= 180.0;
        if (newMoon || fullMoon) {
            double lo = jd - 0.25;
            double hi = jd;
            while (hi - lo > 1.0 / 1440) {
                const double mid = (lo + hi) / 2;
                const double e = libraryElongation(mid);
                (newMoon ? e < 180.0 : e >= 180.0) ? hi = mid : lo = mid;
            }
            phases.push_back({ hi, newMoon });
        }
        previous = current;
    }
    std::vector<Paksha> pakshas;
    for (std::size_t i = 0; i + 1 < phases.size(); ++i)
        pakshas.push_back({ julianDayToDateTime(phases[i].first),
            julianDayToDateTime(phases[i + 1].first), phases[i].second });
    return pakshas;
}

} // namespace

// Over sixteen years every rule festival falls once a year, and every paksha
// has one Ekadashi and one Pradosh, and a Krishna paksha one Sankashti.
TEST(VrataCalendar, EveryYearAndPakshaHasEachObservanceOnce)
{
    constexpr int FirstYear = 2020;
#ifdef __SANITIZE_ADDRESS__
    constexpr int LastYear = 2021; // the sanitized build sweeps two years
#else
    constexpr int LastYear = 2035;
#endif
    const FestivalCalculator festivals(realEphemeris());
    for (int year = FirstYear; year <= LastYear; ++year) {
        SCOPED_TRACE(year);
        const auto byName = datesByName(festivals.festivals(
            { year, 1, 1 }, { year, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {}));
        EXPECT_EQ(byName.size(), festivalRules().size());
        for (const auto& [name, dates] : byName)
            EXPECT_EQ(dates.size(), 1u) << name;
    }

    const VrataCalculator vratas(realEphemeris());
    const VrataCalendar calendar = vratas.vratas(
        { FirstYear, 1, 1 }, { LastYear, 12, 31 }, NewDelhi, OffsetClock::fixed(330), {});
    const auto pakshas = libraryPakshas(FirstYear, LastYear);
    const Instant spanStart = instantFromCivilAtOffset({ FirstYear, 1, 1 }, 330);
    const Instant spanEnd = instantFromCivilAtOffset({ LastYear + 1, 1, 1 }, 330);
    // Counts per paksha of Ekadashi, Pradosh and Sankashti, each entry at the
    // noon of its date (all three fall days from either end of their paksha).
    std::vector<std::array<int, 3>> counts(pakshas.size());
    for (const auto& e : calendar.entries) {
        const int slot = e.type == VrataType::ekadashi ? 0
            : e.type == VrataType::pradosh             ? 1
            : e.type == VrataType::sankashti           ? 2
                                                       : -1;
        if (slot < 0) continue;
        const Instant noon
            = instantFromCivilAtOffset({ e.date.year, e.date.month, e.date.day, 12 }, 330);
        const auto p = std::ranges::find_if(
            pakshas, [&](const Paksha& k) { return k.start <= noon && noon < k.end; });
        ASSERT_NE(p, pakshas.end());
        EXPECT_EQ(e.paksha == "Shukla", p->isShukla) << e.title;
        ++counts[p - pakshas.begin()][slot];
    }
    int checked = 0;
    for (std::size_t i = 0; i < pakshas.size(); ++i) {
        if (pakshas[i].start < spanStart || spanEnd < pakshas[i].end) continue;
        SCOPED_TRACE(isoDateText(civilAtOffset(pakshas[i].start, 330).date()));
        EXPECT_EQ(counts[i][0], 1);
        EXPECT_EQ(counts[i][1], 1);
        EXPECT_EQ(counts[i][2], pakshas[i].isShukla ? 0 : 1);
        ++checked;
    }
    EXPECT_GT(checked, (LastYear - FirstYear + 1) * 24 - 2);
}
