// The timing engine at the speeds a screen needs: the panchang of a date,
// its day timings, 60 days of muhurta windows and a 60-day wedding-day ranking.
// The scans that have one run beside a lean baseline ("native..."): a short
// program straight over the library that gives the same answers, which main
// checks before timing; the ratios are printed after the table.
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include "bench/ratio_reporter.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
};

// Sunrise and sunset with the library's rise/set, the limbs at sunrise, then
// each limb's end: half-hour probes up to 48 hours, the bracket bisected to a
// minute; the four searches share their samples.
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
    for (std::size_t l = 0; l < limbs.size(); ++l) {
        const int start = limbs[l](sky(p.sunrise));
        p.limbs[l] = start;
        for (int k = 1; k <= 96; ++k) {
            const std::int64_t t = p.sunrise + k * 30 * MinuteMs;
            if (limbs[l](sky(t)) == start) continue;
            std::int64_t lo = t - 30 * MinuteMs, hi = t;
            while (hi - lo > MinuteMs) {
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
            && limbs == lean.limbs;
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

void dayTimingsOfADate(benchmark::State& state)
{
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dayTimings(realEphemeris(), dateOfRun(run++), Delhi));
}
BENCHMARK(dayTimingsOfADate)->Unit(benchmark::kMillisecond);

void muhurtaWindowsOf60Days(benchmark::State& state)
{
    const MuhurtaCalculator calculator(realEphemeris());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculator.findWindows(60, MuhurtaFinderFilter::both, Delhi, Now, Today));
}
BENCHMARK(muhurtaWindowsOf60Days)->Unit(benchmark::kMillisecond);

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

// The same ranking over the library: each day's sunrise, sunset and next
// sunrise and the Sun and Moon at sunrise from the library; the day's slots
// and windows from the engine's own arithmetic over those instants (no
// ephemeris in it), the judgement written out.
std::vector<MarriageMuhurtaDay> leanRanking(int birthA, int birthB)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    const auto instantOf = [](std::int64_t ms) { return Instant(std::chrono::milliseconds(ms)); };
    std::vector<MarriageMuhurtaDay> ranked;
    std::int64_t sunrise = leanRiseOrSet(Today, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (int i = 0; i < 60; ++i) {
        const CivilDate date = addDays(Today, i);
        const std::int64_t sunset = leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER);
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        const ScannedDay day { date, instantOf(sunrise),
            dayTimingsFromEvents(date, instantOf(sunrise), instantOf(sunset), instantOf(next)) };
        auto windows = MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, Now);
        const LeanSky sky = leanSky(sunrise);
        sunrise = next;
        if (windows.empty()) continue;
        std::ranges::stable_sort(
            windows, {}, [](const MuhurtaWindow& w) { return w.period.start; });
        int score = std::min(int(windows.size()), 6);
        for (const MuhurtaWindow& w : windows)
            score += slotScore(w.period);
        const int k = leanTithi(sky);
        const int number = k % 15 + 1;
        if (number == 4 || number == 9 || number == 14 || (number == 15 && k >= 15))
            score -= 6;
        else if (number == 2 || number == 3 || number == 5 || number == 7 || number == 10
            || number == 11 || number == 12 || number == 13)
            score += 2;
        const int nakshatra = leanNakshatra(sky);
        for (const int birth : { birthA, birthB })
            if (((nakshatra - birth + 27) % 27 + 1) % 9 % 2 == 0) score += 2;
        MarriageMuhurtaDay ranking;
        ranking.date = date;
        ranking.score = score;
        ranking.rating = marriageMuhurtaRating(score);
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
        benchmark::DoNotOptimize(calculator.vratas(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
    }
}
BENCHMARK(wrapperVratasOfAYear)->Unit(benchmark::kMillisecond);

struct LeanDay {
    CivilDate date;
    std::int64_t sunrise;
    std::int64_t sunset;
    int tithi;
};

// Each date's sunrise and sunset and the tithi at its sunrise.
std::vector<LeanDay> leanDays(const CivilDate& start, const CivilDate& end)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    std::vector<LeanDay> days;
    std::int64_t sunrise = leanRiseOrSet(start, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (CivilDate date = start; !(end < date); date = addDays(date, 1)) {
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        days.push_back({ date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER),
            leanTithi(leanSky(sunrise)) });
        sunrise = next;
    }
    return days;
}

std::optional<std::int64_t> leanMoonrise(const CivilDate& date)
{
    const double midnight
        = swe_julday(date.year, date.month, date.day, 0.0, SE_GREG_CAL) - Delhi.longitude() / 360.0;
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

// Ekadashi, Purnima and Amavasya by the sunrise tithi; Pradosh by the tithi
// 48 minutes after sunset, Sankashti by the tithi at moonrise, each kept on
// the first of two dates running.
std::vector<LeanVrata> leanVratas(const CivilDate& start, const CivilDate& end)
{
    std::vector<LeanVrata> out;
    std::optional<CivilDate> lastPradosh, lastSankashti;
    int pradoshTithi = -1, sankashtiTithi = -1;
    for (const LeanDay& day : leanDays(start, end)) {
        const int j = day.tithi % 15;
        if (j == 10) out.push_back({ day.date, 0 });
        if (j == 14) out.push_back({ day.date, 1 });
        if (j == 11 || j == 12) {
            const int t = leanTithi(leanSky(day.sunset + 48 * MinuteMs));
            if (t % 15 == 12) {
                if (!(lastPradosh && addDays(*lastPradosh, 1) == day.date && pradoshTithi == t))
                    out.push_back({ day.date, 2 });
                lastPradosh = day.date;
                pradoshTithi = t;
            }
        }
        if (day.tithi == 17 || day.tithi == 18) {
            if (const auto rise = leanMoonrise(day.date)) {
                const int t = leanTithi(leanSky(*rise));
                if (t == 18) {
                    if (!(lastSankashti && addDays(*lastSankashti, 1) == day.date
                            && sankashtiTithi == t))
                        out.push_back({ day.date, 3 });
                    lastSankashti = day.date;
                    sankashtiTithi = t;
                }
            }
        }
    }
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
    const auto ours
        = calculator.vratas({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags);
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
        benchmark::DoNotOptimize(calculator.festivals(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
    }
}
BENCHMARK(wrapperFestivalsOfAYear)->Unit(benchmark::kMillisecond);

struct LeanMoon {
    std::int64_t at;
    int sunSign;
};

double leanElongation(std::int64_t ms)
{
    const LeanSky s = leanSky(ms);
    return std::fmod(s.moon - s.sun + 720.0, 360.0);
}

int leanSunSign(std::int64_t ms)
{
    double xx[6];
    char err[256];
    swe_calc_ut(leanJd(ms), SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return int(xx[0] / 30.0) % 12;
}

// A year of festivals in one pass over the sunrises: the tithi rules at
// their moments, the lunar months from new moons bracketed by the sunrise
// samples (daily samples for the month before and the two after), Makara
// Sankranti bracketed by the same samples.
std::vector<std::pair<CivilDate, std::string>> leanFestivals(
    const CivilDate& start, const CivilDate& end)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    struct Day {
        CivilDate date;
        std::int64_t sunrise, sunset, next;
        LeanSky sky;
    };
    std::vector<Day> days;
    std::int64_t sunrise = leanRiseOrSet(start, SE_CALC_RISE | SE_BIT_DISC_CENTER);
    for (CivilDate date = start; !(end < date); date = addDays(date, 1)) {
        const std::int64_t next
            = leanRiseOrSet(addDays(date, 1), SE_CALC_RISE | SE_BIT_DISC_CENTER);
        days.push_back({ date, sunrise, leanRiseOrSet(date, SE_CALC_SET | SE_BIT_DISC_CENTER), next,
            leanSky(sunrise) });
        sunrise = next;
    }
    constexpr std::int64_t DayMs = 86'400'000;
    std::vector<LeanMoon> moons;
    std::optional<std::pair<std::int64_t, double>> previous;
    const auto sample = [&](std::int64_t t, double e) {
        if (previous && e < previous->second) {
            std::int64_t lo = previous->first, hi = t;
            while (hi - lo > MinuteMs) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (leanElongation(mid) < 180.0 ? hi : lo) = mid;
            }
            moons.push_back({ hi, leanSunSign(hi) });
        }
        previous = { t, e };
    };
    const std::int64_t from = days.front().sunrise, to = days.back().next;
    for (std::int64_t t = from - 31 * DayMs; t < from; t += DayMs)
        sample(t, leanElongation(t));
    for (const Day& d : days)
        sample(d.sunrise, std::fmod(d.sky.moon - d.sky.sun + 720.0, 360.0));
    for (std::int64_t t = to; t <= to + 63 * DayMs; t += DayMs)
        sample(t, leanElongation(t));

    std::vector<std::pair<CivilDate, std::string>> out;
    std::set<std::pair<std::string, std::int64_t>> dated;
    for (const Day& d : days) {
        const int atSunrise = leanTithi(d.sky);
        for (const FestivalRule& rule : festivalRules()) {
            if (!rule.tithi) continue;
            const int target = (*rule.isShukla ? 0 : 15) + *rule.tithi - 1;
            if ((target - atSunrise + 30) % 30 > 2) continue;
            const std::int64_t length = d.sunset - d.sunrise;
            std::int64_t moment = d.sunrise;
            switch (rule.moment) {
            case FestivalMoment::sunrise:
                break;
            case FestivalMoment::madhyahna:
                moment = d.sunrise + length / 2;
                break;
            case FestivalMoment::aparahna:
                moment = d.sunrise + std::llround(0.7 * double(length));
                break;
            case FestivalMoment::pradosh:
                moment = d.sunset + 48 * MinuteMs;
                break;
            case FestivalMoment::nishita:
                moment = d.sunset + (d.next - d.sunset) / 2;
                break;
            }
            const int tithi = moment == d.sunrise ? atSunrise : leanTithi(leanSky(moment));
            if (tithi != target) continue;
            for (std::size_t m = 0; m + 1 < moons.size(); ++m) {
                if (moment < moons[m].at || moment >= moons[m + 1].at) continue;
                if (moons[m + 1].sunSign != moons[m].sunSign
                    && (moons[m].sunSign + 1) % 12 == *rule.monthIndex
                    && dated.emplace(rule.id, moons[m].at).second)
                    out.emplace_back(d.date, rule.name);
                break;
            }
        }
    }
    // Makara Sankranti: the first date whose sunset follows the ingress.
    const auto inCapricorn = [](std::int64_t t) { return leanSunSign(t) == 9; };
    std::vector<std::pair<std::int64_t, bool>> samples;
    const std::int64_t before = leanRiseOrSet(addDays(start, -1), SE_CALC_SET | SE_BIT_DISC_CENTER);
    samples.emplace_back(before, inCapricorn(before));
    for (const Day& d : days)
        samples.emplace_back(d.sunrise, int(d.sky.sun / 30.0) % 12 == 9);
    samples.emplace_back(days.back().sunset, inCapricorn(days.back().sunset));
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1].second || !samples[i].second) continue;
        std::int64_t lo = samples[i - 1].first, hi = samples[i].first;
        while (hi - lo > MinuteMs) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (inCapricorn(mid) ? hi : lo) = mid;
        }
        for (const Day& d : days)
            if (hi < d.sunset) {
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
    for (const FestivalEntry& e :
        calculator.festivals({ 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags)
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
        benchmark::DoNotOptimize(
            calculator.yearCalendar(natal, 2025, 330, DefaultCalculationFlags));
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
        benchmark::DoNotOptimize(
            calculator.yearCalendar(natal, 2025, 330, DefaultCalculationFlags, NodeType::trueNode));
    }
}
BENCHMARK(transitCalendarOfAYearTrueNode)->Unit(benchmark::kMillisecond);

// The second request for the same year and place.
void festivalsOfAYearAgain(benchmark::State& state)
{
    const FestivalCalculator calculator(realEphemeris());
    (void)calculator.festivals(
        { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.festivals(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
}
BENCHMARK(festivalsOfAYearAgain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!panchangsAgree() || !vratasAgree() || !festivalsAgree() || !rankingsAgree()) return 1;
    return velari::bench::runWithRatios(argc, argv);
}
