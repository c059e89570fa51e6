#pragma once

// The texts, colours and measures of the Dasha tab and its period browser,
// turned from dasha periods without widgets, so they can be checked alone.

#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/enums.h"

#include <QRgb>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::screens {

// One of the five dasha systems as the tab offers it.
struct DashaSystemInfo {
    const char* title;
    const char* subtitle;
    QRgb color;
    engine::DashaSystemType type;
};
inline constexpr int DashaSystemCount = 5;
[[nodiscard]] const std::array<DashaSystemInfo, DashaSystemCount>& dashaSystems();

// Accent, tint and level word of a dasha level.
struct DashaLevelStyle {
    QRgb accent;
    QRgb tint;
};
[[nodiscard]] DashaLevelStyle dashaLevelStyle(engine::DashaLevel level);
// "Maha", "Antar", "Pratyantar", "Sookshma", "Praana".
[[nodiscard]] std::string dashaLevelName(engine::DashaLevel level);
// 1 for maha .. 5 for praana.
[[nodiscard]] int dashaLevelNumber(engine::DashaLevel level);
// The level below, none below praana.
[[nodiscard]] std::optional<engine::DashaLevel> levelBelow(engine::DashaLevel level);

// "maha_Venus_<start in ms since the epoch>": one cache entry per level, lord and start.
[[nodiscard]] std::string dashaCacheKey(const engine::DashaPeriod& period);

// Milliseconds between two wall-clock date-times (to - from).
[[nodiscard]] std::int64_t millisBetween(
    const engine::CivilDateTime& from, const engine::CivilDateTime& to);

// True for the levels whose periods last hours (sookshma, praana): their
// boundaries are read with the time of day.
[[nodiscard]] bool dashaLevelShowsTime(engine::DashaLevel level);
// A boundary of a period of level on the kundli's clock: "14 Mar 2025" for
// the levels of days and more, "14 Mar 2025, 14:05" (or 02:05 PM) for the
// levels of hours.
[[nodiscard]] std::string dashaMomentText(
    const engine::CivilDateTime& moment, engine::DashaLevel level, bool use24HourTime);

// "19.0 years", "1.3 months", "12 days", "1 day", "5 hours" or "59 min" for
// end - start; a sookshma or praana reads days, hours and minutes
// ("4 d 6 h 40 min", "5 h 12 min").
[[nodiscard]] std::string dashaDurationText(const engine::DashaPeriod& period);
// The part of the period gone by at now, 0..1; 0 for an empty period.
[[nodiscard]] double dashaElapsedFraction(
    const engine::DashaPeriod& period, const engine::CivilDateTime& now);

// The badge: the lord's first two letters, the whole name up to two.
[[nodiscard]] std::string dashaBadgeText(std::string_view lord);
// A timeline segment's label: the first three letters of a longer name.
[[nodiscard]] std::string dashaSegmentLabel(std::string_view lord);
// The segment colour of a lord; the accent for yoginis and signs.
[[nodiscard]] QRgb dashaLordColor(std::string_view lord);

// What a sign period of Char dasha is about, by its three-letter code in any
// case ("LEO"); "Char dasha of <sign> sign." for any other code.
[[nodiscard]] std::string charSignText(std::string_view sign);

// "<lord> <level>\n<start> – <end>", with times for the levels of hours.
[[nodiscard]] std::string periodDatesCopyText(
    const engine::DashaPeriod& period, bool use24HourTime = false);
// "<title> maha dasha\n" then "<lord>: <start> – <end>" lines.
[[nodiscard]] std::string mahaSummaryCopyText(
    std::string_view title, const std::vector<engine::DashaPeriod>& mahas);

// The tag beside a row's lord: "Now" when the period contains now, else
// "Birth" when it contains the birth moment, else empty.
[[nodiscard]] std::string dashaRowTag(const engine::DashaPeriod& period,
    const engine::CivilDateTime& now, const engine::CivilDateTime& birth);

// The lines of the running card under the chain, for the system of the chain
// (maha first), Char and Kalachakra signs named in the locale ("Running Char:
// Taurus." or "Running Char: वृष."). Empty without a running maha.
[[nodiscard]] std::vector<std::string> runningSystemLines(engine::DashaSystemType system,
    const std::vector<engine::DashaPeriod>& running,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);

// One segment of the life timeline over a bar of width w.
struct TimelineSegment {
    engine::DashaPeriod period;
    double left = 0;
    double width = 0; // clamped to 4..w
    double unclampedWidth = 0;
};
struct TimelineGeometry {
    engine::CivilDateTime first;
    engine::CivilDateTime last;
    std::vector<TimelineSegment> segments; // by start
    double nowFraction = 0; // 0 before first, 1 after last
};
// None when the periods span no time.
[[nodiscard]] std::optional<TimelineGeometry> timelineGeometry(
    const std::vector<engine::DashaPeriod>& periods, double width,
    const engine::CivilDateTime& now);

} // namespace velari::screens
