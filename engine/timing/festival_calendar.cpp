#include "engine/timing/festival_calendar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    constexpr int Chaitra = 0, Shravana = 4, Bhadrapada = 5, Ashwin = 6, Magha = 10, Phalguna = 11;
    constexpr int CapricornSign = 9;

    // Months are amanta (new moon to new moon). The moments follow the Dharma
    // Sindhu and Nirnaya Sindhu as Indian calendars apply them: Shivaratri at
    // nishita, Rama's and Ganesha's birth at madhyahna, Vijayadashami at
    // aparahna, Lakshmi Puja at pradosh, the rest at sunrise.
    constexpr std::array<FestivalRule, 10> FestivalRules { {
        { "holi", "Holi", "Festival of colours celebrating spring and Prahlad's devotion.", 15,
            true, Phalguna, FestivalMoment::sunrise, "pan_india" },
        { "ram_navami", "Ram Navami", "Birth anniversary of Lord Rama.", 9, true, Chaitra,
            FestivalMoment::madhyahna, "pan_india" },
        { "janmashtami", "Janmashtami", "Birth of Lord Krishna.", 8, false, Shravana,
            FestivalMoment::sunrise, "pan_india" },
        { "ganesh_chaturthi", "Ganesh Chaturthi", "Installation and worship of Lord Ganesha.", 4,
            true, Bhadrapada, FestivalMoment::madhyahna, "pan_india" },
        { "navratri_start", "Sharad Navratri Begins", "Nine nights of Devi worship.", 1, true,
            Ashwin, FestivalMoment::sunrise, "pan_india" },
        { "dussehra", "Vijayadashami (Dussehra)",
            "Victory of dharma; auspicious for new beginnings.", 10, true, Ashwin,
            FestivalMoment::aparahna, "pan_india" },
        { "diwali", "Diwali (Lakshmi Puja)", "Festival of lights and Lakshmi worship.", 15, false,
            Ashwin, FestivalMoment::pradosh, "pan_india" },
        { "raksha_bandhan", "Raksha Bandhan", "Bond of protection between siblings.", 15, true,
            Shravana, FestivalMoment::sunrise, "pan_india" },
        { "maha_shivaratri", "Maha Shivaratri", "Great night of Shiva worship.", 14, false, Magha,
            FestivalMoment::nishita, "pan_india" },
        { "makar_sankranti", "Makara Sankranti", "Sun enters Capricorn; harvest festival.",
            std::nullopt, std::nullopt, std::nullopt, FestivalMoment::sunrise, "pan_india" },
    } };

    // The tithi indices 0..29 a rule asks for: one, or one per paksha.
    std::vector<int> targetIndices(const FestivalRule& rule)
    {
        if (rule.isShukla) return { (*rule.isShukla ? 0 : 15) + *rule.tithi - 1 };
        return { *rule.tithi - 1, 15 + *rule.tithi - 1 };
    }

    // The Sun's ingresses into Capricorn between the sunset before the first
    // day and the last day's sunset, bracketed by the days' sunrise samples
    // and bisected to a second.
    std::vector<Instant> makaraIngresses(
        EphemerisScan& scan, const std::vector<LunarDay>& days, const GeographicLocation& location)
    {
        const auto inCapricorn
            = [](double sunDeg) { return signIndexOfLongitude(sunDeg) == CapricornSign; };
        std::vector<std::pair<Instant, bool>> samples;
        samples.reserve(days.size() + 2);
        const Instant before = scan.sunset(addDays(days.front().date, -1), location);
        samples.emplace_back(before, inCapricorn(scan.longitude(before, Planet::sun)));
        for (const LunarDay& day : days)
            samples.emplace_back(day.sunrise, inCapricorn(day.sunAtSunrise));
        const Instant last = days.back().sunset;
        samples.emplace_back(last, inCapricorn(scan.longitude(last, Planet::sun)));
        std::vector<Instant> ingresses;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (samples[i - 1].second || !samples[i].second) continue;
            Instant lo = samples[i - 1].first;
            Instant hi = samples[i].first;
            while (hi - lo > 1s) {
                const Instant mid = lo + (hi - lo) / 2;
                (inCapricorn(scan.longitude(mid, Planet::sun)) ? hi : lo) = mid;
            }
            ingresses.push_back(hi);
        }
        return ingresses;
    }

} // namespace

DayMoments dayMoments(Instant sunrise, Instant sunset, Instant nextSunrise)
{
    const auto day = sunset - sunrise;
    return { sunrise, sunrise + day / 2,
        sunrise + std::chrono::milliseconds(std::llround(0.7 * day.count())), sunset + 48min,
        sunset + (nextSunrise - sunset) / 2 };
}

Instant momentOf(const DayMoments& m, FestivalMoment which)
{
    switch (which) {
    case FestivalMoment::sunrise:
        return m.sunrise;
    case FestivalMoment::madhyahna:
        return m.madhyahna;
    case FestivalMoment::aparahna:
        return m.aparahna;
    case FestivalMoment::pradosh:
        return m.pradosh;
    case FestivalMoment::nishita:
        return m.nishita;
    }
    return m.sunrise;
}

const std::array<FestivalRule, 10>& festivalRules()
{
    return FestivalRules;
}

FestivalCalendar FestivalCalculator::festivals(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
    std::stop_token stop, const ScanProgress& progress) const
{
    const CalendarScanKey key = calendarScanKey(start, end, location, clock, flags);
    if (auto cached = m_cache.find(key)) return *cached;
    // The scans read the offsets the key holds, not the zone again.
    const OffsetClock spanClock = OffsetClock::overSpan(key.offsets);

    requireSupportedDate(start);
    requireSupportedDate(end);
    FestivalCalendar calendar;
    if (end < start) return calendar;
    // One date more on each side, as for the vratas: a tithi that held the
    // day before is not dated again, and a kshaya one after the last date's
    // moment may still belong to it.
    const auto days = lunarDays(m_ephemeris, flags, location, addDays(start, -1), addDays(end, 1),
        stop, [&](double f, std::string_view label) { reportProgress(progress, 0.7 * f, label); });
    // One scan for the rest, after the days' own (a scan holds the service).
    EphemerisScan scan(m_ephemeris, flags);
    const auto months = lunarMonths(scan, days);

    // One observer per moment, so rules read at the same moment share its tithis.
    std::map<FestivalMoment, TithiObserver> observers;
    std::set<std::pair<const char*, Instant>> dated; // rule id and lunar month start
    for (std::size_t r = 0; r < FestivalRules.size(); ++r) {
        const FestivalRule& rule = FestivalRules[r];
        if (!rule.tithi) continue;
        reportProgress(progress, 0.7 + 0.2 * double(r) / FestivalRules.size(), isoDateText(start));
        auto observer = observers.find(rule.moment);
        if (observer == observers.end())
            observer
                = observers
                      .try_emplace(
                          rule.moment, scan, spanClock, days,
                          [which = rule.moment](const LunarDay& day) {
                              return std::optional<Instant>(momentOf(
                                  dayMoments(day.sunrise, day.sunset, day.nextSunrise), which));
                          },
                          0, rule.moment == FestivalMoment::sunrise ? 0 : 1)
                      .first;
        for (const int target : targetIndices(rule)) {
            for (const TithiOccurrence& o : observer->second.occurrences(target, stop)) {
                if (o.date < start || end < o.date) continue;
                const LunarMonth* month = monthAt(months, o.at);
                if (!month || month->isAdhika || month->monthIndex != *rule.monthIndex) continue;
                if (!dated.emplace(rule.id, month->start).second) continue;
                calendar.entries.push_back({ o.date, rule.name, rule.description });
            }
        }
    }

    // Makara Sankranti from the Sun at the days' own sunrises, with the sunset
    // before the first and the last sunset at either end: its date is the
    // first date whose sunset comes after the ingress (an ingress before
    // sunset keeps its own date, a later one gives the next).
    const FestivalRule& makara = FestivalRules.back();
    for (const Instant ingress : makaraIngresses(scan, days, location)) {
        const auto day
            = std::ranges::find_if(days, [&](const LunarDay& d) { return ingress < d.sunset; });
        if (day == days.end() || day->date < start || end < day->date) continue;
        calendar.entries.push_back({ day->date, makara.name, makara.description });
    }
    std::ranges::stable_sort(calendar.entries, {}, &FestivalEntry::date);
    reportProgress(progress, 1.0, isoDateText(end));
    m_cache.store(key, calendar);
    return calendar;
}

} // namespace velari::engine
