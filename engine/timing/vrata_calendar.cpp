#include "engine/timing/vrata_calendar.h"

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
    constexpr int TrayodashiInPaksha = 12; // 0-based tithi within the paksha
    constexpr int KrishnaChaturthi = 18; // 0-based tithi of the month

    VrataEntry entryOf(const CivilDate& date, VrataType type, bool isShukla)
    {
        return { date, type, vrataTitle(type, isShukla), isShukla ? "Shukla" : "Krishna",
            vrataDescription(type) };
    }

    // A tithi read at one moment of each day can prevail at that moment on two
    // dates running; the vrata is kept on the first.
    struct FirstOccurrence {
        std::optional<std::int64_t> lastDay;
        int lastTithi = -1;

        bool isNew(const CivilDate& date, int tithi)
        {
            const std::int64_t day = daysFromCivil(date);
            const bool repeat = lastDay && *lastDay == day - 1 && lastTithi == tithi;
            lastDay = day;
            lastTithi = tithi;
            return !repeat;
        }
    };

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
    const GeographicLocation& location, const CalculationFlags& flags, std::stop_token stop,
    const ScanProgress& progress) const
{
    const CalendarScanKey key = calendarScanKey(start, end, location, flags);
    if (auto cached = m_cache.find(key)) return *cached;

    const auto days = lunarDays(m_ephemeris, flags, location, start, end, stop,
        [&](double f, std::string_view label) { reportProgress(progress, 0.9 * f, label); });
    VrataCalendar calendar;
    // After the days' own scan: a scan holds the service.
    EphemerisScan scan(m_ephemeris, flags);
    FirstOccurrence pradosh;
    FirstOccurrence sankashti;
    for (const LunarDay& day : days) {
        throwIfStopRequested(stop);
        const int k = day.tithiAtSunrise;
        const int j = k % 15;
        const bool shukla = k < 15;
        if (j == 10) calendar.entries.push_back(entryOf(day.date, VrataType::ekadashi, shukla));
        if (j == 14)
            calendar.entries.push_back(
                entryOf(day.date, shukla ? VrataType::purnima : VrataType::amavasya, shukla));
        // By the evening the tithi of sunrise has moved on at most one step
        // (a tithi lasts at least about 19 hours), so only Dwadashi and
        // Trayodashi mornings can have a Trayodashi pradosh.
        if (j == TrayodashiInPaksha - 1 || j == TrayodashiInPaksha) {
            const int atPradosh = tithiIndexAt(scan, day.sunset + PradoshAfterSunset);
            if (atPradosh % 15 == TrayodashiInPaksha && pradosh.isNew(day.date, atPradosh))
                calendar.entries.push_back(entryOf(day.date, VrataType::pradosh, atPradosh < 15));
        }
        // Likewise only Krishna Tritiya and Chaturthi mornings can have their
        // moonrise, later the same day, in Krishna Chaturthi.
        if (k == KrishnaChaturthi - 1 || k == KrishnaChaturthi) {
            if (const auto moonrise = scan.moonrise(day.date, location)) {
                const int atMoonrise = tithiIndexAt(scan, *moonrise);
                if (atMoonrise == KrishnaChaturthi && sankashti.isNew(day.date, atMoonrise))
                    calendar.entries.push_back(entryOf(day.date, VrataType::sankashti, false));
            }
        }
    }
    reportProgress(progress, 1.0, isoDateText(end));
    m_cache.store(key, calendar);
    return calendar;
}

} // namespace velari::engine
