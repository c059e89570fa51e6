// The timing engine at the speeds a screen needs: the panchang of a date,
// its day timings, 60 days of muhurta windows and a 60-day wedding-day ranking.
// The scans that have one run beside a lean baseline ("native..."): a short
// program straight over the library that gives the same answers, which main
// checks before timing; the ratios are printed after the table.
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/marriage_partner.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include "bench/bench_checks.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

const GeographicLocation Delhi(28.6139, 77.2090, 216);
const CivilDate Today { 2025, 3, 26 };
const Instant Now = instantFromCivilAtOffset({ 2025, 3, 26, 0, 0, 0, 0 }, 330);

// Dates move through a year so that the file cache does not flatter the figure.
CivilDate dateOfRun(std::int64_t run)
{
    return addDays(Today, run % 365);
}

void wrapperPanchangOfADate(benchmark::State& state)
{
    const PanchangCalculator calculator(realEphemeris());
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculator.calculateForDate(dateOfRun(run++), Delhi, DefaultCalculationFlags));
}
BENCHMARK(wrapperPanchangOfADate)->Unit(benchmark::kMillisecond);

// ---- the lean programs: the library's own calls, instants as milliseconds.

constexpr double UnixEpochJd = 2440587.5;
constexpr double MsPerDay = 86'400'000.0;
constexpr std::int64_t MinuteMs = 60'000;
constexpr std::int64_t SecondMs = 1'000;

double leanJd(std::int64_t ms)
{
    return UnixEpochJd + double(ms) / MsPerDay;
}

std::int64_t leanMs(double jd)
{
    return std::llround((jd - UnixEpochJd) * MsPerDay);
}

std::int64_t msOf(Instant t)
{
    return t.time_since_epoch().count();
}

// The Sun's rise (257) or set (258) of the disc centre on a civil date,
// searched from the place's local mean midnight.
std::int64_t leanRiseOrSet(const CivilDate& date, int selector)
{
    const double midnight
        = swe_julday(date.year, date.month, date.day, 0.0, SE_GREG_CAL) - Delhi.longitude() / 360.0;
    double geo[3] = { Delhi.longitude(), Delhi.latitude(), Delhi.altitude() };
    double event = 0;
    char err[256];
    swe_rise_trans(
        midnight, SE_SUN, nullptr, SEFLG_SWIEPH, selector, geo, 1013.25, 10.0, &event, err);
    return leanMs(event);
}

struct LeanSky {
    double sun;
    double moon;
};

// Sidereal Sun and Moon, the mode set once by the caller.
LeanSky leanSky(std::int64_t ms)
{
    double xx[6];
    char err[256];
    const double jd = leanJd(ms);
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    const double sun = xx[0];
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return { sun, xx[0] };
}

int leanTithi(const LeanSky& s)
{
    return int(std::floor(std::fmod(s.moon - s.sun + 720.0, 360.0) / 12.0)) % 30;
}
int leanNakshatra(const LeanSky& s)
{
    return int(std::floor(s.moon / (360.0 / 27.0))) % 27;
}
int leanYoga(const LeanSky& s)
{
    return int(std::floor(std::fmod(s.sun + s.moon, 360.0) / (40.0 / 3.0))) % 27;
}
int leanKarana(const LeanSky& s)
{
    return int(std::floor(std::fmod(s.moon - s.sun + 720.0, 360.0) / 6.0)) % 60;
}

struct LeanPanchang {
    std::int64_t sunrise = 0;
    std::int64_t sunset = 0;
    std::array<int, 4> limbs {}; // tithi, nakshatra, yoga, karana at sunrise
    std::array<std::optional<std::int64_t>, 4> ends {};
    int monthIndex = 0; // 0 Chaitra: the Sun's sign at the month's new moon, plus one
    bool adhika = false; // the next new moon finds the Sun in the same sign
};

double leanElongation(const LeanSky& s)
{
    return std::fmod(s.moon - s.sun + 720.0, 360.0);
}

int leanSunSign(std::int64_t ms)
{
    double xx[6];
    char err[256];
    swe_calc_ut(leanJd(ms), SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return int(xx[0] / 30.0) % 12;
}

// The conjunction in a bracket whose elongation falls back through zero,
// bisected to a minute; the moment and the Sun's sign then.
std::pair<std::int64_t, int> leanNewMoonIn(std::int64_t lo, std::int64_t hi)
{
    while (hi - lo > MinuteMs) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (leanElongation(leanSky(mid)) < 180.0 ? hi : lo) = mid;
    }
    return { hi, leanSunSign(hi) };
}

// The month of an instant: its new moon where the elongation says at the
// mean rate, within two days either side; the next a mean lunation later.
void leanMonthAt(std::int64_t t, const LeanSky& sky, LeanPanchang& p)
{
    constexpr std::int64_t Lunation = 2'551'442'890; // 29.530589 days in ms
    constexpr std::int64_t Margin = 2 * 86'400'000;
    const auto near = [](std::int64_t at) { return leanNewMoonIn(at - Margin, at + Margin); };
    auto start = near(t - std::llround(leanElongation(sky) / (360.0 / 29.530589) * MsPerDay));
    auto end = near(start.first + Lunation);
    if (t < start.first) {
        end = start;
        start = near(end.first - Lunation);
    }
    p.monthIndex = (start.second + 1) % 12;
    p.adhika = end.second == start.second;
}

// Sunrise and sunset with the library's rise/set, the limbs at sunrise, then
// each limb's end: half-hour probes up to 48 hours, the bracket bisected to a
// second; the four searches share their samples.
LeanPanchang leanPanchang(const CivilDate& date)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    LeanPanchang p;
    p.sunrise = leanRiseOrSet(date, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    p.sunset = leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER);
    std::map<std::int64_t, LeanSky> samples;
    const auto sky = [&](std::int64_t ms) {
        auto it = samples.find(ms);
        if (it == samples.end()) it = samples.emplace(ms, leanSky(ms)).first;
        return it->second;
    };
    using Limb = int (*)(const LeanSky&);
    constexpr std::array<Limb, 4> limbs { &leanTithi, &leanNakshatra, &leanYoga, &leanKarana };
    leanMonthAt(p.sunrise, sky(p.sunrise), p);
    for (std::size_t l = 0; l < limbs.size(); ++l) {
        const int start = limbs[l](sky(p.sunrise));
        p.limbs[l] = start;
        for (int k = 1; k <= 96; ++k) {
            const std::int64_t t = p.sunrise + k * 30 * MinuteMs;
            if (limbs[l](sky(t)) == start) continue;
            std::int64_t lo = t - 30 * MinuteMs, hi = t;
            while (hi - lo > SecondMs) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (limbs[l](sky(mid)) == start ? lo : hi) = mid;
            }
            p.ends[l] = hi;
            break;
        }
    }
    return p;
}

void nativePanchangOfADate(benchmark::State& state)
{
    realEphemeris();
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(leanPanchang(dateOfRun(run++)));
}
BENCHMARK(nativePanchangOfADate)->Unit(benchmark::kMillisecond);

// The panchang's answers against the lean program's, for the benchmark's dates.
bool panchangsAgree()
{
    const PanchangCalculator calculator(realEphemeris());
    for (std::int64_t run = 0; run < 365; run += 7) {
        const CivilDate date = dateOfRun(run);
        const Panchang ours = calculator.calculateForDate(date, Delhi, DefaultCalculationFlags);
        const LeanPanchang lean = leanPanchang(date);
        const std::array<std::optional<Instant>, 4> ends { ours.tithiEnd, ours.nakshatraEnd,
            ours.yogaEnd, ours.karanaEnd };
        const std::array<int, 4> limbs { tithiIndex(ours.sunLongitude, ours.moonLongitude),
            nakshatraIndexOfLongitude(ours.moonLongitude),
            yogaIndex(ours.sunLongitude, ours.moonLongitude),
            karanaIndex(ours.sunLongitude, ours.moonLongitude) };
        bool same = msOf(ours.sunrise) == lean.sunrise && msOf(ours.sunset) == lean.sunset
            && limbs == lean.limbs
            && ours.hinduMonth == lunarMonthLabel(lean.monthIndex, lean.adhika);
        for (std::size_t l = 0; l < 4; ++l)
            same = same && ends[l].has_value() == lean.ends[l].has_value()
                && (!ends[l] || msOf(*ends[l]) == *lean.ends[l]);
        if (!same) {
            std::fprintf(stderr, "The lean panchang differs on %s\n", isoDateText(date).c_str());
            return false;
        }
    }
    return true;
}

void wrapperDayTimingsOfADate(benchmark::State& state)
{
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dayTimings(realEphemeris(), dateOfRun(run++), Delhi));
}
BENCHMARK(wrapperDayTimingsOfADate)->Unit(benchmark::kMillisecond);

// ---- the lean day timings: the day's sunrise, sunset and next sunrise from
// the library, each period a fraction of the day or the night by the
// almanac's tables (Muhurta Chintamani), its name an index into them.

constexpr std::array<const char*, 7> LeanChoghadiya { "Udveg", "Chal", "Labh", "Amrit", "Kaal",
    "Shubh", "Rog" };
constexpr std::array<bool, 7> LeanChoghadiyaGood { false, true, true, true, false, true, false };
constexpr std::array<const char*, 7> LeanHoraLords { "Sun", "Venus", "Mercury", "Moon", "Saturn",
    "Jupiter", "Mars" };
constexpr std::array<int, 7> LeanRahuEighth { 2, 7, 5, 6, 4, 3, 8 }; // Monday first
constexpr std::array<int, 7> LeanGulikaEighth { 6, 5, 4, 3, 2, 1, 7 };

struct LeanPeriod {
    int name; // into the choghadiyas or the hora lords; -1 for the named periods
    std::int64_t start;
    std::int64_t end;
    bool good;
};

struct LeanTimings {
    CivilDate date;
    LeanPeriod abhijit;
    std::array<LeanPeriod, 16> choghadiya; // eight of the day, eight of the night
    LeanPeriod gulika;
    std::array<LeanPeriod, 12> hora;
    LeanPeriod rahukaal;
    std::array<LeanPeriod, 8> nightBefore; // from the sunset before to this sunrise
};

// i/n of the way from start to end, to the nearest millisecond.
std::int64_t leanFraction(std::int64_t start, std::int64_t end, int i, int n)
{
    return start + ((end - start) * i + n / 2) / n;
}

int leanIsoWeekday(const CivilDate& date)
{
    using namespace std::chrono;
    return int(weekday(sys_days(year_month_day(
                           year(date.year), month(unsigned(date.month)), day(unsigned(date.day)))))
                   .iso_encoding());
}

LeanTimings leanTimingsOf(
    const CivilDate& date, std::int64_t sunrise, std::int64_t sunset, std::int64_t next)
{
    const int w = leanIsoWeekday(date);
    LeanTimings t {};
    t.date = date;
    for (int i = 0; i < 8; ++i) {
        const int day = (3 * w + i) % 7;
        const int night = ((3 * w + 5 - 2 * i) % 7 + 7) % 7;
        t.choghadiya[std::size_t(i)] = { day, leanFraction(sunrise, sunset, i, 8),
            leanFraction(sunrise, sunset, i + 1, 8), LeanChoghadiyaGood[std::size_t(day)] };
        t.choghadiya[std::size_t(8 + i)] = { night, leanFraction(sunset, next, i, 8),
            leanFraction(sunset, next, i + 1, 8), LeanChoghadiyaGood[std::size_t(night)] };
    }
    for (int i = 0; i < 12; ++i) {
        const int lord = (3 * w + i) % 7;
        t.hora[std::size_t(i)] = { lord, leanFraction(sunrise, sunset, i, 12),
            leanFraction(sunrise, sunset, i + 1, 12), lord != 4 && lord != 6 };
    }
    const auto eighth = [&](int e) {
        return LeanPeriod { -1, leanFraction(sunrise, sunset, e - 1, 8),
            leanFraction(sunrise, sunset, e, 8), false };
    };
    t.rahukaal = eighth(LeanRahuEighth[std::size_t(w - 1)]);
    t.gulika = eighth(LeanGulikaEighth[std::size_t(w - 1)]);
    t.abhijit = { -1, leanFraction(sunrise, sunset, 7, 15), leanFraction(sunrise, sunset, 8, 15),
        w != 3 };
    return t;
}

// With the night before this sunrise, as the screens show its choghadiyas
// between midnight and sunrise: a fourth rising or setting of the Sun.
LeanTimings leanDayTimings(const CivilDate& date)
{
    const std::int64_t sunrise = leanRiseOrSet(date, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    LeanTimings t
        = leanTimingsOf(date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER),
            leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER));
    const CivilDate before = addDays(date, -1);
    const std::int64_t sunsetBefore = leanRiseOrSet(before, SE_CALC_SET | SE_BIT_DISC_CENTER);
    const int w = leanIsoWeekday(before);
    for (int i = 0; i < 8; ++i) {
        const int night = ((3 * w + 5 - 2 * i) % 7 + 7) % 7;
        t.nightBefore[std::size_t(i)] = { night, leanFraction(sunsetBefore, sunrise, i, 8),
            leanFraction(sunsetBefore, sunrise, i + 1, 8), LeanChoghadiyaGood[std::size_t(night)] };
    }
    return t;
}

void nativeDayTimingsOfADate(benchmark::State& state)
{
    realEphemeris();
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(leanDayTimings(dateOfRun(run++)));
}
BENCHMARK(nativeDayTimingsOfADate)->Unit(benchmark::kMillisecond);

bool samePeriod(
    const DayPeriod& ours, const LeanPeriod& lean, const std::string& name, const std::string& kind)
{
    return ours.name == name && ours.kind == kind && msOf(ours.start) == lean.start
        && msOf(ours.end) == lean.end && ours.isAuspicious == lean.good;
}

bool sameTimings(const DayTimings& ours, const LeanTimings& lean)
{
    bool same = ours.choghadiya.size() == 16 && ours.hora.size() == 12
        && ours.nightBefore.size() == 8
        && samePeriod(ours.rahukaal, lean.rahukaal, "Rahukaal", "Inauspicious")
        && samePeriod(ours.gulika, lean.gulika, "Gulika Kaal", "Inauspicious")
        && samePeriod(ours.abhijit, lean.abhijit, "Abhijit Muhurta", "Auspicious");
    for (std::size_t i = 0; same && i < 16; ++i) {
        const LeanPeriod& p = lean.choghadiya[i];
        same = samePeriod(ours.choghadiya[i], p, LeanChoghadiya[std::size_t(p.name)],
            i < 8 ? "Day Choghadiya" : "Night Choghadiya");
    }
    for (std::size_t i = 0; same && i < 8; ++i) {
        const LeanPeriod& p = lean.nightBefore[i];
        same = samePeriod(
            ours.nightBefore[i], p, LeanChoghadiya[std::size_t(p.name)], "Night Choghadiya");
    }
    for (std::size_t i = 0; same && i < 12; ++i) {
        const LeanPeriod& p = lean.hora[i];
        same = samePeriod(
            ours.hora[i], p, std::string(LeanHoraLords[std::size_t(p.name)]) + " Hora", "Hora");
    }
    return same;
}

bool dayTimingsAgree()
{
    for (std::int64_t run = 0; run < 365; run += 5) {
        const CivilDate date = dateOfRun(run);
        if (!sameTimings(dayTimings(realEphemeris(), date, Delhi), leanDayTimings(date))) {
            std::fprintf(stderr, "The lean day timings differ on %s\n", isoDateText(date).c_str());
            return false;
        }
    }
    return true;
}

void wrapperMuhurtaWindowsOf60Days(benchmark::State& state)
{
    const MuhurtaCalculator calculator(realEphemeris());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculator.findWindows(60, MuhurtaFinderFilter::both, Delhi, Now, Today));
}
BENCHMARK(wrapperMuhurtaWindowsOf60Days)->Unit(benchmark::kMillisecond);

struct LeanWindow {
    CivilDate date;
    LeanPeriod period;
    int kind; // 0 a day choghadiya, 1 a night choghadiya, 2 a hora
};

// The good choghadiyas, then the good horas, of each day that have not ended
// by now and share no more than an instant with its Rahukaal or Gulika Kaal,
// in order of start; each next sunrise is the following day's sunrise.
std::vector<LeanWindow> leanMuhurtaWindows(int days, const CivilDate& start, std::int64_t now)
{
    std::vector<LeanWindow> out;
    const auto overlaps = [](const LeanPeriod& a, const LeanPeriod& b) {
        return a.start < b.end && b.start < a.end;
    };
    std::int64_t sunrise = leanRiseOrSet(start, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (int d = 0; d < days; ++d) {
        const CivilDate date = addDays(start, d);
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        const LeanTimings t = leanTimingsOf(
            date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER), next);
        const auto consider = [&](const LeanPeriod& p, int kind) {
            if (!p.good || p.end <= now) return;
            if (overlaps(p, t.rahukaal) || overlaps(p, t.gulika)) return;
            out.push_back({ date, p, kind });
        };
        for (std::size_t i = 0; i < t.choghadiya.size(); ++i)
            consider(t.choghadiya[i], i < 8 ? 0 : 1);
        for (const LeanPeriod& p : t.hora)
            consider(p, 2);
        sunrise = next;
    }
    std::ranges::stable_sort(out, {}, [](const LeanWindow& w) { return w.period.start; });
    return out;
}

void nativeMuhurtaWindowsOf60Days(benchmark::State& state)
{
    realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(leanMuhurtaWindows(60, Today, msOf(Now)));
}
BENCHMARK(nativeMuhurtaWindowsOf60Days)->Unit(benchmark::kMillisecond);

bool muhurtaWindowsAgree()
{
    const MuhurtaCalculator calculator(realEphemeris());
    const auto ours = calculator.findWindows(60, MuhurtaFinderFilter::both, Delhi, Now, Today);
    const auto lean = leanMuhurtaWindows(60, Today, msOf(Now));
    bool same = ours.size() == lean.size() && !ours.empty();
    for (std::size_t i = 0; same && i < ours.size(); ++i) {
        const LeanWindow& w = lean[i];
        const std::string name = w.kind == 2
            ? std::string(LeanHoraLords[std::size_t(w.period.name)]) + " Hora"
            : LeanChoghadiya[std::size_t(w.period.name)];
        const std::string kind = w.kind == 2 ? "Hora"
            : w.kind == 1                    ? "Night Choghadiya"
                                             : "Day Choghadiya";
        same = ours[i].date == w.date && samePeriod(ours[i].period, w.period, name, kind);
    }
    if (!same)
        std::fprintf(stderr, "The lean muhurta windows differ (%zu against %zu)\n", lean.size(),
            ours.size());
    return same;
}

void marriageRankingOf60Days(benchmark::State& state)
{
    const MarriageMuhurtaPlanner planner(realEphemeris());
    VedicChart chart;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 123.4;
    chart.planets.push_back(moon);
    const MarriagePartner a { chart, "A" };
    const MarriagePartner b { chart, "B" };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            planner.rankDays(a, b, 60, Delhi, Now, Today, DefaultCalculationFlags));
}
BENCHMARK(marriageRankingOf60Days)->Unit(benchmark::kMillisecond);

// The ranking with both partners named, so that every day is judged by its
// sunrise tithi and nakshatra too.
MarriagePartner namedPartner(double moonDeg, const char* name)
{
    VedicChart chart;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = moonDeg;
    chart.planets.push_back(moon);
    return { chart, name };
}

void wrapperJudgedMarriageRankingOf60Days(benchmark::State& state)
{
    const MarriageMuhurtaPlanner planner(realEphemeris());
    const MarriagePartner a = namedPartner(123.4, "A");
    const MarriagePartner b = namedPartner(301.0, "B");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            planner.rankDays(a, b, 60, Delhi, Now, Today, DefaultCalculationFlags));
}
BENCHMARK(wrapperJudgedMarriageRankingOf60Days)->Unit(benchmark::kMillisecond);

// ---- the lean calendars: the dates of a span with their sunrise, sunset and
// next sunrise, the lunar months from the new moons, and the dating of tithis.

constexpr std::int64_t DayMs = 86'400'000;
constexpr int DelhiOffsetMinutes = 330;

struct LeanDay {
    CivilDate date;
    std::int64_t sunrise;
    std::int64_t sunset;
    std::int64_t next;
    LeanSky sky; // at sunrise
    int tithi; // at sunrise
};

// Each date's sunrise, sunset and next sunrise, and the sky at its sunrise.
std::vector<LeanDay> leanDays(const CivilDate& start, const CivilDate& end)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    std::vector<LeanDay> days;
    std::int64_t sunrise = leanRiseOrSet(start, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (CivilDate date = start; !(end < date); date = addDays(date, 1)) {
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        const LeanSky sky = leanSky(sunrise);
        days.push_back({ date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER), next,
            sky, leanTithi(sky) });
        sunrise = next;
    }
    return days;
}

struct LeanMonth {
    std::int64_t start;
    std::int64_t end;
    int index; // 0 Chaitra: the Sun's sign at the new moon, plus one
    bool adhika; // the next new moon finds the Sun in the same sign
};

// Months from new moons: the elongation falls back through zero between two
// samples, and the bracket is bisected to a minute.
class LeanMonths {
public:
    void sample(std::int64_t t, double elongation)
    {
        if (m_previous && elongation < m_previous->second)
            m_moons.push_back(leanNewMoonIn(m_previous->first, t));
        m_previous = { t, elongation };
    }
    void sampleDaily(std::int64_t from, std::int64_t to)
    {
        for (std::int64_t t = from; t <= to; t += DayMs)
            sample(t, leanElongation(leanSky(t)));
    }
    [[nodiscard]] std::optional<LeanMonth> at(std::int64_t t) const
    {
        for (std::size_t m = 0; m + 1 < m_moons.size(); ++m)
            if (m_moons[m].first <= t && t < m_moons[m + 1].first)
                return LeanMonth { m_moons[m].first, m_moons[m + 1].first,
                    (m_moons[m].second + 1) % 12, m_moons[m + 1].second == m_moons[m].second };
        return std::nullopt;
    }

private:
    std::optional<std::pair<std::int64_t, double>> m_previous;
    std::vector<std::pair<std::int64_t, int>> m_moons; // moment and the Sun's sign
};

struct LeanOccurrence {
    CivilDate date;
    std::int64_t at;
};

// The dates of a tithi over the days, each date read at one moment of its
// own: an occurrence falls on the first date whose moment has it; one that
// begins and ends between two moments (kshaya) on the civil date holding its
// larger part. The tithi at a moment is at most `before` tithis before and
// `after` after the sunrise tithi, so only dates near the target are read.
class LeanTithiDates {
public:
    using Moment = std::function<std::optional<std::int64_t>(const LeanDay&)>;

    LeanTithiDates(const std::vector<LeanDay>& days, Moment moment, int before, int after)
        : m_days(days)
        , m_moment(std::move(moment))
        , m_before(before)
        , m_after(after)
        , m_moments(days.size())
        , m_tithis(days.size())
    {
    }

    std::vector<LeanOccurrence> of(int target)
    {
        std::vector<LeanOccurrence> out;
        for (std::size_t i = 1; i < m_days.size(); ++i) {
            const auto current = tithi(i, target);
            if (!current) continue;
            std::size_t before = i - 1;
            if (before > 0 && near(before, target) && !moment(before)) --before;
            const auto previous = tithi(before, target);
            if (*current == target) {
                if (previous != target) out.push_back({ m_days[i].date, *moment(i) });
                continue;
            }
            if (!previous || *previous == target) continue;
            const int span = (*current - *previous + 30) % 30;
            const int steps = (target - *previous + 30) % 30;
            if (steps == 0 || steps >= span || span >= 15) continue;
            const std::int64_t start = reaching(*moment(before), *moment(i), *previous, steps);
            const std::int64_t end = reaching(start, *moment(i), *previous, steps + 1);
            out.push_back({ largerPart(start, end), start + (end - start) / 2 });
        }
        return out;
    }

private:
    [[nodiscard]] bool near(std::size_t i, int target) const
    {
        const int ahead = (target - m_days[i].tithi + 45) % 30 - 15;
        return ahead >= -m_before - 1 && ahead <= m_after + 1;
    }
    const std::optional<std::int64_t>& moment(std::size_t i)
    {
        if (!m_moments[i]) m_moments[i] = m_moment(m_days[i]);
        return *m_moments[i];
    }
    std::optional<int> tithi(std::size_t i, int target)
    {
        if (!near(i, target) || !moment(i)) return std::nullopt;
        if (!m_tithis[i])
            m_tithis[i] = *moment(i) == m_days[i].sunrise ? m_days[i].tithi
                                                          : leanTithi(leanSky(*moment(i)));
        return m_tithis[i];
    }
    static std::int64_t reaching(std::int64_t lo, std::int64_t hi, int from, int steps)
    {
        while (hi - lo > MinuteMs) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            const int moved = (leanTithi(leanSky(mid)) - from + 30) % 30;
            (moved >= steps && moved < 15 ? hi : lo) = mid;
        }
        return hi;
    }
    static CivilDate largerPart(std::int64_t start, std::int64_t end)
    {
        constexpr std::int64_t Offset = DelhiOffsetMinutes * MinuteMs;
        const auto dayOf = [](std::int64_t ms) { return (ms + Offset) / DayMs; };
        std::int64_t best = dayOf(start), bestPart = -1;
        for (std::int64_t d = dayOf(start); d <= dayOf(end); ++d) {
            const std::int64_t part
                = std::min(end, (d + 1) * DayMs - Offset) - std::max(start, d * DayMs - Offset);
            if (part > bestPart) {
                bestPart = part;
                best = d;
            }
        }
        return civilFromDays(best);
    }

    const std::vector<LeanDay>& m_days;
    Moment m_moment;
    int m_before;
    int m_after;
    std::vector<std::optional<std::optional<std::int64_t>>> m_moments;
    std::vector<std::optional<int>> m_tithis;
};

// The same ranking over the library: each day's sunrise, sunset and next
// sunrise; the days the almanacs forbid from the Sun, Moon, Jupiter and Venus
// at sunrise and the lunar month; windows in Vishti left out; the day's slots
// and windows from the engine's own arithmetic over those instants (no
// ephemeris in it), the judgement written out.
std::vector<MarriageMuhurtaDay> leanRanking(int birthA, int birthB)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    const auto instantOf = [](std::int64_t ms) { return Instant(std::chrono::milliseconds(ms)); };
    const auto body = [](std::int64_t ms, int planet, int flags) {
        double xx[6];
        char err[256];
        swe_calc_ut(leanJd(ms), planet, SEFLG_SWIEPH | SEFLG_SIDEREAL | flags, xx, err);
        return std::pair(xx[0], xx[3]);
    };
    const auto fromSun = [](double deg, double sun) {
        return std::fabs(std::fmod(deg - sun + 540.0, 360.0) - 180.0);
    };
    const auto isVishti = [](std::int64_t ms) {
        const int k = leanKarana(leanSky(ms));
        return k >= 1 && k <= 56 && (k - 1) % 7 == 6;
    };
    constexpr std::array Wedding { 3, 4, 9, 11, 12, 14, 16, 18, 20, 25, 26 };

    struct Day {
        CivilDate date;
        std::int64_t sunrise, sunset, next;
    };
    std::vector<Day> days;
    std::int64_t sunrise = leanRiseOrSet(Today, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (int i = 0; i < 60; ++i) {
        const CivilDate date = addDays(Today, i);
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        days.push_back(
            { date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER), next });
        sunrise = next;
    }
    LeanMonths months;
    months.sampleDaily(days.front().sunrise - 31 * DayMs, days.back().sunrise + 63 * DayMs);

    std::vector<MarriageMuhurtaDay> ranked;
    for (const Day& d : days) {
        const LeanSky sky = leanSky(d.sunrise);
        const double jupiter = body(d.sunrise, SE_JUPITER, 0).first;
        const auto [venus, venusSpeed] = body(d.sunrise, SE_VENUS, SEFLG_SPEED);
        const std::optional<LeanMonth> month = months.at(d.sunrise);
        const int sunSign = int(sky.sun / 30.0) % 12;
        const int k = leanTithi(sky);
        const bool chaturmas = (month->index == 3 && !month->adhika && k >= 10)
            || (month->index > 3 && month->index < 7) || (month->index == 7 && k < 10);
        if (sunSign == 8 || sunSign == 11 || chaturmas || fromSun(jupiter, sky.sun) < 11.0
            || fromSun(venus, sky.sun) < (venusSpeed < 0 ? 8.0 : 10.0)
            || std::ranges::find(Wedding, leanNakshatra(sky)) == Wedding.end())
            continue;
        const ScannedDay day { d.date, instantOf(d.sunrise),
            dayTimingsFromEvents(
                d.date, instantOf(d.sunrise), instantOf(d.sunset), instantOf(d.next)) };
        auto windows = MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, Now);
        std::erase_if(windows, [&](const MuhurtaWindow& w) {
            return isVishti(msOf(w.period.start)) || isVishti(msOf(w.period.end) - 1);
        });
        if (windows.empty()) continue;
        std::ranges::stable_sort(
            windows, {}, [](const MuhurtaWindow& w) { return w.period.start; });
        int score = std::min(int(windows.size()), 6);
        for (const MuhurtaWindow& w : windows)
            score += slotScore(w.period);
        const int number = k % 15 + 1;
        const bool avoided
            = number == 4 || number == 9 || number == 14 || (number == 15 && k >= 15);
        if (avoided)
            score -= 6;
        else if (number == 2 || number == 3 || number == 5 || number == 7 || number == 10
            || number == 11 || number == 12 || number == 13)
            score += 2;
        const int nakshatra = leanNakshatra(sky);
        for (const int birth : { birthA, birthB })
            if (((nakshatra - birth + 27) % 27 + 1) % 9 % 2 == 0) score += 2;
        MarriageMuhurtaDay ranking;
        ranking.date = d.date;
        ranking.score = score;
        ranking.rating = marriageMuhurtaRating(score);
        // A day of an avoided tithi is rated at most good.
        if (avoided && ranking.rating == MarriageMuhurtaRating::strong)
            ranking.rating = MarriageMuhurtaRating::good;
        std::ranges::stable_sort(windows, compareWindowsByScore);
        if (windows.size() > 3) windows.resize(3);
        ranking.bestWindows = std::move(windows);
        ranked.push_back(std::move(ranking));
    }
    std::ranges::stable_sort(ranked, compareMarriageDaysByScore);
    if (ranked.size() > 20) ranked.resize(20);
    return ranked;
}

void nativeJudgedMarriageRankingOf60Days(benchmark::State& state)
{
    realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            leanRanking(nakshatraIndexOfLongitude(123.4), nakshatraIndexOfLongitude(301.0)));
}
BENCHMARK(nativeJudgedMarriageRankingOf60Days)->Unit(benchmark::kMillisecond);

// Same days in the same order with the same scores, ratings and windows.
bool rankingsAgree()
{
    const MarriageMuhurtaPlanner planner(realEphemeris());
    const auto ours = planner.rankDays(namedPartner(123.4, "A"), namedPartner(301.0, "B"), 60,
        Delhi, Now, Today, DefaultCalculationFlags);
    const auto lean
        = leanRanking(nakshatraIndexOfLongitude(123.4), nakshatraIndexOfLongitude(301.0));
    bool same = ours.size() == lean.size();
    for (std::size_t i = 0; same && i < ours.size(); ++i)
        same = ours[i].date == lean[i].date && ours[i].score == lean[i].score
            && ours[i].rating == lean[i].rating && ours[i].bestWindows == lean[i].bestWindows;
    if (!same) std::fprintf(stderr, "The lean wedding-day ranking differs\n");
    return same;
}

// A fresh calculator per run, so that its cache of results does not answer.
void wrapperVratasOfAYear(benchmark::State& state)
{
    for (auto _ : state) {
        const VrataCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.vratas({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi,
            OffsetClock::fixed(330), DefaultCalculationFlags));
    }
}
BENCHMARK(wrapperVratasOfAYear)->Unit(benchmark::kMillisecond);

std::optional<std::int64_t> leanMoonrise(const CivilDate& date)
{
    // From the civil midnight of the place's clock.
    const double midnight = swe_julday(date.year, date.month, date.day, 0.0, SE_GREG_CAL)
        - DelhiOffsetMinutes / 1440.0;
    double geo[3] = { Delhi.longitude(), Delhi.latitude(), Delhi.altitude() };
    double event = 0;
    char err[256];
    if (swe_rise_trans(midnight, SE_MOON, nullptr, SEFLG_SWIEPH, SE_CALC_RISE | SE_BIT_DISC_CENTER,
            geo, 1013.25, 10.0, &event, err)
            < 0
        || event >= midnight + 1.0)
        return std::nullopt;
    return leanMs(event);
}

struct LeanVrata {
    CivilDate date;
    int kind; // 0 Ekadashi, 1 Purnima/Amavasya, 2 Pradosh, 3 Sankashti
    friend bool operator==(const LeanVrata&, const LeanVrata&) = default;
};

// Each tithi dated once: Ekadashi, Purnima and Amavasya at sunrise, Pradosh
// 48 minutes after sunset, Sankashti at moonrise; a date more on each side.
std::vector<LeanVrata> leanVratas(const CivilDate& start, const CivilDate& end)
{
    const std::vector<LeanDay> days = leanDays(addDays(start, -1), addDays(end, 1));
    std::vector<LeanVrata> out;
    const auto add = [&](const std::vector<LeanOccurrence>& found, int kind) {
        for (const LeanOccurrence& o : found)
            if (!(o.date < start) && !(end < o.date)) out.push_back({ o.date, kind });
    };
    LeanTithiDates sunrise(
        days, [](const LeanDay& d) { return std::optional(d.sunrise); }, 0, 0);
    for (const int tithi : { 10, 25 })
        add(sunrise.of(tithi), 0);
    for (const int tithi : { 14, 29 })
        add(sunrise.of(tithi), 1);
    LeanTithiDates pradosh(
        days, [](const LeanDay& d) { return std::optional(d.sunset + 48 * MinuteMs); }, 0, 1);
    for (const int tithi : { 12, 27 })
        add(pradosh.of(tithi), 2);
    LeanTithiDates moonrise(
        days, [](const LeanDay& d) { return leanMoonrise(d.date); }, 1, 1);
    add(moonrise.of(18), 3);
    std::ranges::stable_sort(out, [](const LeanVrata& a, const LeanVrata& b) {
        return a.date != b.date ? a.date < b.date : a.kind < b.kind;
    });
    return out;
}

void nativeVratasOfAYear(benchmark::State& state)
{
    realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(leanVratas({ 2025, 1, 1 }, { 2025, 12, 31 }));
}
BENCHMARK(nativeVratasOfAYear)->Unit(benchmark::kMillisecond);

bool vratasAgree()
{
    const VrataCalculator calculator(realEphemeris());
    const auto ours = calculator.vratas(
        { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, OffsetClock::fixed(330), DefaultCalculationFlags);
    std::vector<LeanVrata> mine;
    for (const VrataEntry& e : ours.entries) {
        const int kind = e.type == VrataType::ekadashi ? 0
            : e.type == VrataType::pradosh             ? 2
            : e.type == VrataType::sankashti           ? 3
                                                       : 1;
        mine.push_back({ e.date, kind });
    }
    if (mine == leanVratas({ 2025, 1, 1 }, { 2025, 12, 31 })) return true;
    std::fprintf(stderr, "The lean vratas differ\n");
    return false;
}

void wrapperFestivalsOfAYear(benchmark::State& state)
{
    for (auto _ : state) {
        const FestivalCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.festivals({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi,
            OffsetClock::fixed(330), DefaultCalculationFlags));
    }
}
BENCHMARK(wrapperFestivalsOfAYear)->Unit(benchmark::kMillisecond);

// A year of festivals in one pass over the sunrises: each tithi rule dated
// once at its moment in its (not adhika) lunar month; the months from new
// moons bracketed by the sunrise samples (daily samples for the month before
// and the two after); Makara Sankranti bracketed by the same samples.
std::vector<std::pair<CivilDate, std::string>> leanFestivals(
    const CivilDate& start, const CivilDate& end)
{
    const std::vector<LeanDay> days = leanDays(addDays(start, -1), addDays(end, 1));
    const std::int64_t from = days.front().sunrise, to = days.back().next;
    LeanMonths months;
    for (std::int64_t t = from - 31 * DayMs; t < from; t += DayMs)
        months.sample(t, leanElongation(leanSky(t)));
    for (const LeanDay& d : days)
        months.sample(d.sunrise, leanElongation(d.sky));
    months.sampleDaily(to, to + 63 * DayMs);

    std::vector<std::pair<CivilDate, std::string>> out;
    std::set<std::pair<std::string, std::int64_t>> dated;
    std::map<FestivalMoment, LeanTithiDates> observers;
    for (const FestivalRule& rule : festivalRules()) {
        if (!rule.tithi) continue;
        auto observer = observers.find(rule.moment);
        if (observer == observers.end()) {
            const auto moment = [which = rule.moment](const LeanDay& d) {
                const std::int64_t length = d.sunset - d.sunrise;
                switch (which) {
                case FestivalMoment::sunrise:
                    break;
                case FestivalMoment::madhyahna:
                    return std::optional(d.sunrise + length / 2);
                case FestivalMoment::aparahna:
                    return std::optional(
                        d.sunrise + std::int64_t(std::llround(0.7 * double(length))));
                case FestivalMoment::pradosh:
                    return std::optional(d.sunset + 48 * MinuteMs);
                case FestivalMoment::nishita:
                    return std::optional(d.sunset + (d.next - d.sunset) / 2);
                }
                return std::optional(d.sunrise);
            };
            observer = observers
                           .try_emplace(rule.moment, days, moment, 0,
                               rule.moment == FestivalMoment::sunrise ? 0 : 1)
                           .first;
        }
        std::vector<int> targets { *rule.tithi - 1, 15 + *rule.tithi - 1 };
        if (rule.isShukla) targets = { (*rule.isShukla ? 0 : 15) + *rule.tithi - 1 };
        for (const int target : targets) {
            for (const LeanOccurrence& o : observer->second.of(target)) {
                if (o.date < start || end < o.date) continue;
                const std::optional<LeanMonth> month = months.at(o.at);
                if (!month || month->adhika || month->index != *rule.monthIndex) continue;
                if (dated.emplace(rule.id, month->start).second)
                    out.emplace_back(o.date, rule.name);
            }
        }
    }
    // Makara Sankranti: the first date whose sunset follows the ingress.
    const auto inCapricorn = [](std::int64_t t) { return leanSunSign(t) == 9; };
    std::vector<std::pair<std::int64_t, bool>> samples;
    const std::int64_t before
        = leanRiseOrSet(addDays(days.front().date, -1), SE_CALC_SET | SE_BIT_DISC_CENTER);
    samples.emplace_back(before, inCapricorn(before));
    for (const LeanDay& d : days)
        samples.emplace_back(d.sunrise, int(d.sky.sun / 30.0) % 12 == 9);
    samples.emplace_back(days.back().sunset, inCapricorn(days.back().sunset));
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1].second || !samples[i].second) continue;
        std::int64_t lo = samples[i - 1].first, hi = samples[i].first;
        while (hi - lo > SecondMs) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (inCapricorn(mid) ? hi : lo) = mid;
        }
        for (const LeanDay& d : days)
            if (hi < d.sunset) {
                if (!(d.date < start) && !(end < d.date))
                    out.emplace_back(d.date, festivalRules().back().name);
                break;
            }
    }
    std::ranges::stable_sort(out, {}, &std::pair<CivilDate, std::string>::first);
    return out;
}

void nativeFestivalsOfAYear(benchmark::State& state)
{
    realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(leanFestivals({ 2025, 1, 1 }, { 2025, 12, 31 }));
}
BENCHMARK(nativeFestivalsOfAYear)->Unit(benchmark::kMillisecond);

bool festivalsAgree()
{
    const FestivalCalculator calculator(realEphemeris());
    std::vector<std::pair<CivilDate, std::string>> ours;
    for (const FestivalEntry& e : calculator
                                      .festivals({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi,
                                          OffsetClock::fixed(330), DefaultCalculationFlags)
                                      .entries)
        ours.emplace_back(e.date, e.name);
    if (ours == leanFestivals({ 2025, 1, 1 }, { 2025, 12, 31 })) return true;
    std::fprintf(stderr, "The lean festivals differ\n");
    return false;
}

void transitCalendarOfAYear(benchmark::State& state)
{
    VedicChart natal;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 345.0;
    natal.planets.push_back(moon);
    for (auto _ : state) {
        const TransitEventCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.yearCalendar(
            natal, 2025, OffsetClock::fixed(330), DefaultCalculationFlags, NodeType::mean));
    }
}
BENCHMARK(transitCalendarOfAYear)->Unit(benchmark::kMillisecond);

// The same year with the true node, which the user may choose.
void transitCalendarOfAYearTrueNode(benchmark::State& state)
{
    VedicChart natal;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 345.0;
    natal.planets.push_back(moon);
    for (auto _ : state) {
        const TransitEventCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.yearCalendar(
            natal, 2025, OffsetClock::fixed(330), DefaultCalculationFlags, NodeType::trueNode));
    }
}
BENCHMARK(transitCalendarOfAYearTrueNode)->Unit(benchmark::kMillisecond);

// The second request for the same year and place.
void festivalsOfAYearAgain(benchmark::State& state)
{
    const FestivalCalculator calculator(realEphemeris());
    (void)calculator.festivals(
        { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, OffsetClock::fixed(330), DefaultCalculationFlags);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.festivals({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi,
            OffsetClock::fixed(330), DefaultCalculationFlags));
}
BENCHMARK(festivalsOfAYearAgain)->Unit(benchmark::kMillisecond);

const velari::bench::CheckRegistration timingChecks { [] {
    return panchangsAgree() && dayTimingsAgree() && muhurtaWindowsAgree() && vratasAgree()
        && festivalsAgree() && rankingsAgree();
} };

} // namespace
