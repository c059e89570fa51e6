#include "engine/timing/vrata_calendar.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    struct VrataInfo {
        VrataType type;
        const char* name;
        const char* description;
    };

    constexpr std::array<VrataInfo, 6> Vratas { {
        { VrataType::ekadashi, "Ekadashi",
            "Fast from grains; break fast after sunrise on Dwadashi." },
        { VrataType::pradosh, "Pradosh",
            "Trayodashi evening Shiva worship between pradosha kala." },
        { VrataType::purnima, "Purnima",
            "Full Moon — Satyanarayan puja and charity are auspicious." },
        { VrataType::amavasya, "Amavasya", "New Moon — Pitru tarpan and ancestor remembrance." },
        { VrataType::sankashti, "Sankashti Chaturthi",
            "Krishna Chaturthi — Ganesha worship for obstacle removal." },
        { VrataType::other, "Vrata", "" },
    } };

    const VrataInfo& infoOf(VrataType type)
    {
        for (const auto& v : Vratas)
            if (v.type == type) return v;
        return Vratas.back();
    }

    // Pradosh kala begins at sunset and lasts two ghatikas (48 minutes).
    constexpr auto PradoshAfterSunset = 48min;
    // 0-based tithis of the month.
    constexpr int ShuklaEkadashi = 10, ShuklaTrayodashi = 12, Purnima = 14;
    constexpr int KrishnaChaturthi = 18, KrishnaEkadashi = 25, KrishnaTrayodashi = 27;
    constexpr int Amavasya = 29;

    VrataEntry entryOf(const CivilDate& date, VrataType type, bool isShukla)
    {
        return { date, type, vrataTitle(type, isShukla), isShukla ? "Shukla" : "Krishna",
            vrataDescription(type) };
    }

} // namespace

std::string vrataTitle(VrataType type, bool isShukla)
{
    const std::string paksha = isShukla ? "Shukla" : "Krishna";
    switch (type) {
    case VrataType::ekadashi:
        return std::string(infoOf(type).name) + " (" + paksha + ")";
    case VrataType::purnima:
        return "Purnima (Full Moon)";
    case VrataType::amavasya:
        return "Amavasya (New Moon)";
    case VrataType::pradosh:
        return "Pradosh (" + std::string(infoOf(type).name) + " " + paksha + ")";
    case VrataType::sankashti:
        return "Sankashti Chaturthi";
    case VrataType::other:
        break;
    }
    return infoOf(VrataType::other).name;
}

std::string vrataDescription(VrataType type)
{
    return infoOf(type).description;
}

VrataCalendar VrataCalculator::vratas(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
    std::stop_token stop, const ScanProgress& progress) const
{
    const CalendarScanKey key = calendarScanKey(start, end, location, clock, flags);
    if (auto cached = m_cache.find(key)) return *cached;
    // The scans read the offsets the key holds, not the zone again.
    const OffsetClock spanClock = OffsetClock::overSpan(key.offsets);

    requireSupportedDate(start);
    requireSupportedDate(end);
    VrataCalendar calendar;
    if (end < start) return calendar;
    // One date more on each side: a tithi that already held the day before
    // the span is not dated again, and a kshaya tithi after the last date's
    // moment may still belong to it.
    const auto days = lunarDays(m_ephemeris, flags, location, addDays(start, -1), addDays(end, 1),
        stop, [&](double f, std::string_view label) { reportProgress(progress, 0.8 * f, label); });
    const auto add = [&](const std::vector<TithiOccurrence>& found, VrataType type, bool shukla) {
        for (const TithiOccurrence& o : found)
            if (!(o.date < start) && !(end < o.date))
                calendar.entries.push_back(entryOf(o.date, type, shukla));
    };

    // After the days' own scan: a scan holds the service.
    EphemerisScan scan(m_ephemeris, flags);
    TithiObserver atSunrise(
        scan, spanClock, days,
        [](const LunarDay& day) { return std::optional<Instant>(day.sunrise); }, 0, 0);
    add(atSunrise.occurrences(ShuklaEkadashi, stop), VrataType::ekadashi, true);
    add(atSunrise.occurrences(KrishnaEkadashi, stop), VrataType::ekadashi, false);
    add(atSunrise.occurrences(Purnima, stop), VrataType::purnima, true);
    add(atSunrise.occurrences(Amavasya, stop), VrataType::amavasya, false);
    reportProgress(progress, 0.85, isoDateText(start));

    // The evening of a date: its tithi is that of sunrise or the next.
    TithiObserver atPradosh(
        scan, spanClock, days,
        [](const LunarDay& day) { return std::optional<Instant>(day.sunset + PradoshAfterSunset); },
        0, 1);
    add(atPradosh.occurrences(ShuklaTrayodashi, stop), VrataType::pradosh, true);
    add(atPradosh.occurrences(KrishnaTrayodashi, stop), VrataType::pradosh, false);
    reportProgress(progress, 0.9, isoDateText(start));

    // The Moon may rise before the Sun on its date, or in the evening.
    TithiObserver atMoonrise(
        scan, spanClock, days,
        [&](const LunarDay& day) { return scan.moonrise(day.date, location, spanClock); }, 1, 1);
    add(atMoonrise.occurrences(KrishnaChaturthi, stop), VrataType::sankashti, false);

    // By date; on one date in the order above (Ekadashi, the fifteenth
    // tithi, Pradosh, Sankashti).
    const auto rank = [](VrataType t) {
        switch (t) {
        case VrataType::ekadashi:
            return 0;
        case VrataType::purnima:
        case VrataType::amavasya:
            return 1;
        case VrataType::pradosh:
            return 2;
        default:
            return 3;
        }
    };
    std::ranges::stable_sort(calendar.entries, [&](const VrataEntry& a, const VrataEntry& b) {
        return a.date != b.date ? a.date < b.date : rank(a.type) < rank(b.type);
    });
    reportProgress(progress, 1.0, isoDateText(end));
    m_cache.store(key, calendar);
    return calendar;
}

} // namespace velari::engine
