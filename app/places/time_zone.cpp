#include "app/places/time_zone.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace velari::app {

namespace {

    constexpr std::int64_t DaySeconds = 24 * 60 * 60;

    QDateTime utcAt(std::int64_t secondsSinceEpoch)
    {
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC);
    }

    // A zone's offset holds from one of its transitions to the next. Each
    // stretch read is kept, so that a scan asking for thousands of instants
    // over a few seasons asks the database once a season: [fromSeconds,
    // toSeconds) reads `offsetSeconds`.
    struct OffsetStretch {
        std::int64_t fromSeconds;
        std::int64_t toSeconds;
        int offsetSeconds;
    };

    // A scan over centuries keeps a few hundred stretches; past this many
    // the memo starts again rather than grow without bound.
    constexpr std::size_t MaxStretches = 4096;

    class ZoneOffsets {
    public:
        explicit ZoneOffsets(QTimeZone tz)
            : m_tz(std::move(tz))
        {
        }

        [[nodiscard]] const QTimeZone& tz() const { return m_tz; }

        int offsetSecondsAt(std::int64_t utcSeconds)
        {
            const auto after = std::upper_bound(m_stretches.begin(), m_stretches.end(), utcSeconds,
                [](std::int64_t t, const OffsetStretch& s) { return t < s.fromSeconds; });
            if (after != m_stretches.begin() && utcSeconds < std::prev(after)->toSeconds)
                return std::prev(after)->offsetSeconds;
            const QDateTime at = utcAt(utcSeconds);
            const int offset = m_tz.offsetFromUtc(at);
            if (const auto stretch = stretchAround(at, offset)) {
                if (m_stretches.size() >= MaxStretches) m_stretches.clear();
                const auto place
                    = std::upper_bound(m_stretches.begin(), m_stretches.end(), stretch->fromSeconds,
                        [](std::int64_t t, const OffsetStretch& s) { return t < s.fromSeconds; });
                m_stretches.insert(place, *stretch);
            }
            return offset;
        }

    private:
        // The transitions on either side of the instant, when the database
        // gives the instant's own offset from the one before: a zone before
        // its first transition or after its last reads one offset throughout.
        std::optional<OffsetStretch> stretchAround(const QDateTime& at, int offset) const
        {
            constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max();
            // The latest transition at or before the instant (transitions
            // fall on whole seconds).
            const QTimeZone::OffsetData before = m_tz.previousTransition(at.addMSecs(1));
            const QTimeZone::OffsetData next = m_tz.nextTransition(at);
            OffsetStretch stretch { -Unbounded, Unbounded, offset };
            if (before.atUtc.isValid()) {
                if (before.offsetFromUtc != offset) return std::nullopt;
                stretch.fromSeconds = before.atUtc.toSecsSinceEpoch();
            }
            if (next.atUtc.isValid()) stretch.toSeconds = next.atUtc.toSecsSinceEpoch();
            const std::int64_t seconds = at.toSecsSinceEpoch();
            if (!(stretch.fromSeconds <= seconds && seconds < stretch.toSeconds))
                return std::nullopt;
            return stretch;
        }

        QTimeZone m_tz;
        std::vector<OffsetStretch> m_stretches; // by start, none overlapping
    };

    // Each thread keeps its own zone objects: QTimeZone is reentrant, not
    // thread-safe, and a zone read once is asked again and again.
    ZoneOffsets* zoneOffsetsNamed(std::string_view zone)
    {
        if (zone.empty()) return nullptr;
        thread_local std::map<std::string, std::optional<ZoneOffsets>, std::less<>> zones;
        // Scans ask one zone many times in a row.
        thread_local std::pair<std::string, ZoneOffsets*> last;
        if (last.second != nullptr && last.first == zone) return last.second;
        auto it = zones.find(zone);
        if (it == zones.end()) {
            const QByteArray id(zone.data(), static_cast<qsizetype>(zone.size()));
            std::optional<ZoneOffsets> made;
            if (QTimeZone::isTimeZoneIdAvailable(id)) {
                QTimeZone tz(id);
                if (tz.isValid()) made.emplace(std::move(tz));
            }
            it = zones.emplace(std::string(zone), std::move(made)).first;
        }
        if (!it->second) return nullptr;
        last = { it->first, &*it->second };
        return last.second;
    }

    const QTimeZone* zoneNamed(std::string_view zone)
    {
        const ZoneOffsets* offsets = zoneOffsetsNamed(zone);
        return offsets ? &offsets->tz() : nullptr;
    }

    std::int64_t secondsOf(engine::Instant instant)
    {
        return std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count();
    }

    // A mean time runs on the sun of its place: its offset has seconds
    // (+5:53:28, +5:21:10), which no standard time has; the database calls
    // the first of them LMT.
    bool isLocalMeanTime(const QTimeZone& tz, std::int64_t utcSeconds)
    {
        const QDateTime at = utcAt(utcSeconds);
        return tz.offsetFromUtc(at) % 60 != 0 || tz.abbreviation(at) == QStringLiteral("LMT");
    }

    int toMinutes(int offsetSeconds)
    {
        return static_cast<int>(std::lround(offsetSeconds / 60.0));
    }

    // "+5:30", "−4", "+0"; the minus sign is U+2212.
    std::string hoursText(int minutes)
    {
        std::string text = minutes < 0 ? "\u2212" : "+";
        const int magnitude = std::abs(minutes);
        text += std::to_string(magnitude / 60);
        if (magnitude % 60 != 0) {
            const int m = magnitude % 60;
            text += (m < 10 ? ":0" : ":") + std::to_string(m);
        }
        return text;
    }

} // namespace

bool isKnownTimeZone(std::string_view zone)
{
    return zoneNamed(zone) != nullptr;
}

std::optional<int> zoneOffsetAt(std::string_view zone, engine::Instant instant)
{
    ZoneOffsets* offsets = zoneOffsetsNamed(zone);
    if (offsets == nullptr) return std::nullopt;
    return toMinutes(offsets->offsetSecondsAt(secondsOf(instant)));
}

std::optional<LocalTimeInZone> readLocalTime(
    std::string_view zone, const engine::CivilDateTime& wallClock)
{
    ZoneOffsets* offsets = zoneOffsetsNamed(zone);
    if (offsets == nullptr) return std::nullopt;
    const QTimeZone* tz = &offsets->tz();
    engine::CivilDateTime clock = wallClock;
    clock.millisecond = 0;
    // The wall clock read as if it were UTC; the instant at offset o is that less o.
    const std::int64_t local = secondsOf(engine::instantFromCivilUtc(clock));
    auto offsetAt = [&](std::int64_t utc) { return offsets->offsetSecondsAt(utc); };

    // Every offset in force within a day of the time is a candidate; each
    // that gives back the same wall clock is a reading of it.
    const int before = offsetAt(local - DaySeconds);
    const int after = offsetAt(local + DaySeconds);
    std::vector<int> candidates { before, after, offsetAt(local) };
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<int> readings;
    for (const int o : candidates)
        if (offsetAt(local - o) == o) readings.push_back(o); // larger offset: the earlier instant

    auto summerAt = [&](int o) { return tz->isDaylightTime(utcAt(local - o)); };
    auto meanAt = [&](int o) { return isLocalMeanTime(*tz, local - o); };
    // Summer time half a year before and after too: not a season's clock.
    constexpr std::int64_t HalfYearSeconds = 182 * DaySeconds;
    auto warAt = [&](std::int64_t utc) {
        return tz->isDaylightTime(utcAt(utc)) && tz->isDaylightTime(utcAt(utc - HalfYearSeconds))
            && tz->isDaylightTime(utcAt(utc + HalfYearSeconds));
    };
    LocalTimeInZone result;
    if (readings.size() >= 2) {
        result.kind = LocalTimeInZone::Kind::Twice;
        result.offsetMinutes = toMinutes(readings[0]);
        result.laterOffsetMinutes = toMinutes(readings[1]);
        result.summerTime = summerAt(readings[0]);
        result.laterSummerTime = summerAt(readings[1]);
        result.localMeanTime = meanAt(readings[0]);
        result.laterLocalMeanTime = meanAt(readings[1]);
    } else if (readings.size() == 1) {
        result.kind = LocalTimeInZone::Kind::Once;
        result.offsetMinutes = result.laterOffsetMinutes = toMinutes(readings[0]);
        result.summerTime = result.laterSummerTime = summerAt(readings[0]);
        result.localMeanTime = result.laterLocalMeanTime = meanAt(readings[0]);
    } else {
        result.kind = LocalTimeInZone::Kind::Never;
        result.offsetMinutes = toMinutes(before);
        result.laterOffsetMinutes = toMinutes(after);
        result.summerTime = tz->isDaylightTime(utcAt(local - DaySeconds));
        result.laterSummerTime = tz->isDaylightTime(utcAt(local + DaySeconds));
        result.localMeanTime = isLocalMeanTime(*tz, local - DaySeconds);
        result.laterLocalMeanTime = isLocalMeanTime(*tz, local + DaySeconds);
    }
    result.warTime = result.summerTime && warAt(local - result.offsetMinutes * 60);
    result.laterWarTime = result.laterSummerTime && warAt(local - result.laterOffsetMinutes * 60);
    return result;
}

std::optional<int> zoneOffsetAtWallClock(
    std::string_view zone, const engine::CivilDateTime& wallClock)
{
    const auto reading = readLocalTime(zone, wallClock);
    if (!reading) return std::nullopt;
    return reading->offsetMinutes;
}

std::optional<int> zoneStandardOffset(std::string_view zone, int year)
{
    const QTimeZone* tz = zoneNamed(zone);
    if (tz == nullptr) return std::nullopt;
    auto at = [&](int month) {
        return secondsOf(engine::instantFromCivilUtc({ year, month, 15, 12, 0, 0, 0 }));
    };
    return toMinutes(std::min(tz->offsetFromUtc(utcAt(at(1))), tz->offsetFromUtc(utcAt(at(7)))));
}

std::string zoneCityName(std::string_view zone)
{
    const auto slash = zone.rfind('/');
    std::string city(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}

std::string utcOffsetText(int offsetMinutes)
{
    return "UTC" + hoursText(offsetMinutes);
}

std::string zoneOffsetDescription(
    std::string_view zone, int offsetMinutes, bool summerTime, bool localMeanTime, bool warTime)
{
    std::string text = utcOffsetText(offsetMinutes);
    const std::string city = zoneCityName(zone);
    if (city.empty()) return text;
    const char* kind = localMeanTime ? " local mean time"
        : warTime                    ? " war time"
        : summerTime                 ? " summer time"
                                     : " standard time";
    return text + ", " + city + kind;
}

} // namespace velari::app
