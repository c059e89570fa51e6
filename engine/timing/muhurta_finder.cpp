/*
 * Turns the rises and sets of consecutive days into choghadiya and hora timings and picks the
 * auspicious periods that can still be used. scanDays collects sunrise and timings per day,
 * windowsOfDay filters the periods of one such day without further ephemeris calls, and
 * findWindows chains the two and sorts the result by start. The scoring and overlap helpers look
 * at nothing but the periods given to them.
 */
#include "engine/timing/muhurta_finder.h"

#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/timing/panchang.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velari::engine {

namespace {

    std::string lowerCase(std::string text)
    {
        // The unsigned parameter matters: tolower is undefined for a negative char, which a byte
        // of non-ASCII text can be.
        std::ranges::transform(
            text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    }

} // namespace

int slotScore(const DayPeriod& period)
{
    const std::string name = lowerCase(period.name);
    // The name is searched for parts, so a longer name with "shubh" in it counts as 1 + 3 = 4; the
    // kind must match as a whole, in either case.
    int score = 1;
    if (name.find("amrit") != std::string::npos) score += 4;
    if (name.find("shubh") != std::string::npos) score += 3;
    if (name.find("labh") != std::string::npos) score += 2;
    if (lowerCase(period.kind) == "hora") score += 1;
    return score;
}

bool periodsOverlap(const DayPeriod& a, const DayPeriod& b)
{
    return a.start < b.end && b.start < a.end;
}

DayTimings MuhurtaCalculator::dayTimings(
    const CivilDate& date, const GeographicLocation& location) const
{
    return engine::dayTimings(m_ephemeris, date, location);
}

DayTimings MuhurtaCalculator::dayTimings(
    const Panchang& day, const GeographicLocation& location) const
{
    return engine::dayTimings(m_ephemeris, day.date, location, day.sunrise, day.sunset);
}

std::vector<ScannedDay> MuhurtaCalculator::scanDays(const CivilDate& startDate, int days,
    const GeographicLocation& location, std::stop_token stop, const ScanProgress& progress) const
{
    requireSupportedDate(startDate);
    const int n = std::max(days, 1);
    // The last day also needs the sunrise that follows it, so the date after it has to be
    // supported as well.
    requireSupportedDate(addDays(startDate, n));
    std::vector<ScannedDay> result;
    result.reserve(n);
    // One scan for the days' rises and sets: the mode is not read.
    EphemerisScan scan(m_ephemeris, DefaultCalculationFlags);
    Instant sunrise = scan.sunrise(startDate, location);
    for (int i = 0; i < n; ++i) {
        throwIfStopRequested(stop);
        const CivilDate date = addDays(startDate, i);
        reportProgress(progress, double(i) / n, isoDateText(date));
        const Instant sunset = scan.sunset(date, location);
        const Instant nextSunrise = scan.sunrise(addDays(date, 1), location);
        result.push_back(
            { date, sunrise, dayTimingsFromEvents(date, sunrise, sunset, nextSunrise) });
        // Carried over, so n days take n + 1 sunrise searches and each night ends exactly where
        // the next day begins.
        sunrise = nextSunrise;
    }
    reportProgress(progress, 1.0, isoDateText(addDays(startDate, n - 1)));
    return result;
}

std::vector<MuhurtaWindow> MuhurtaCalculator::windowsOfDay(
    const ScannedDay& day, MuhurtaFinderFilter filter, Instant now)
{
    const DayTimings& t = day.timings;
    std::vector<const DayPeriod*> candidates;
    // Each test leaves a list out only for the opposite filter, so the filter for both takes the
    // two of them, choghadiyas first. The pointers refer into the day's timings, which outlive
    // this call.
    if (filter != MuhurtaFinderFilter::hora)
        for (const DayPeriod& p : t.choghadiya)
            if (p.isAuspicious) candidates.push_back(&p);
    if (filter != MuhurtaFinderFilter::choghadiya)
        for (const DayPeriod& p : t.hora)
            if (p.isAuspicious) candidates.push_back(&p);

    std::vector<MuhurtaWindow> windows;
    for (const DayPeriod* p : candidates) {
        // A period already running at now is kept, with its full start and end.
        if (p->end <= now) continue;
        if (periodsOverlap(*p, t.rahukaal) || periodsOverlap(*p, t.gulika)) continue;
        windows.push_back({ day.date, *p });
    }
    return windows;
}

std::vector<MuhurtaWindow> MuhurtaCalculator::findWindows(int days, MuhurtaFinderFilter filter,
    const GeographicLocation& location, Instant now, const CivilDate& startDate,
    std::stop_token stop, const ScanProgress& progress) const
{
    const int n = std::clamp(days, 1, MaxSearchDays);
    std::vector<MuhurtaWindow> windows;
    for (const ScannedDay& day : scanDays(startDate, n, location, stop, progress)) {
        const auto ofDay = windowsOfDay(day, filter, now);
        windows.insert(windows.end(), ofDay.begin(), ofDay.end());
    }
    // Stable, so windows with one start keep the candidate order.
    std::ranges::stable_sort(windows, {}, [](const MuhurtaWindow& w) { return w.period.start; });
    return windows;
}

} // namespace velari::engine
