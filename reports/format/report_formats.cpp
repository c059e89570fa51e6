/*
 * Writes astrological positions, dates, offsets and chart settings in the wording that reports and
 * exports share. The longitude functions leave the arithmetic to the engine and use its index to
 * read a name table. The date and time functions print calendar fields directly, and
 * chartSystemStatement composes its sentences from the engine's labels. Each result depends only
 * on the arguments and constant tables.
 */
#include "reports/format/report_formats.h"

#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <cstdio>
#include <cstdlib>

namespace velari::reports {

std::string_view signNameOfLongitude(double longitudeDeg)
{
    // The index is used unchecked, so it must lie in 0 to 11.
    return engine::SignNames[static_cast<std::size_t>(engine::signIndexOfLongitude(longitudeDeg))];
}

std::string_view nakshatraNameOfLongitude(double longitudeDeg)
{
    return engine::NakshatraNames[static_cast<std::size_t>(
        engine::nakshatraIndexOfLongitude(longitudeDeg))];
}

int padaOfLongitude(double longitudeDeg)
{
    return engine::padaOfLongitude(longitudeDeg);
}

std::optional<std::string_view> sanskritSignName(std::string_view englishName)
{
    const auto index = engine::signIndexOf(englishName);
    if (!index) return std::nullopt;
    // One index serves both tables, so SanskritSignNames must keep the engine's sign order.
    return SanskritSignNames[static_cast<std::size_t>(*index)];
}

std::string rashiWithSanskrit(std::string_view signName)
{
    const auto sanskrit = sanskritSignName(signName);
    if (!sanskrit) return std::string(signName);
    return std::string(signName) + " (" + std::string(*sanskrit) + ")";
}

std::string formatDateDmy(const engine::CivilDate& date)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%d", date.day, date.month, date.year);
    return buffer;
}

std::string formatDateDmy(const engine::CivilDateTime& dateTime)
{
    return formatDateDmy(dateTime.date());
}

std::string formatTimeHm(const engine::CivilDateTime& dateTime)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", dateTime.hour, dateTime.minute);
    return buffer;
}

std::string utcOffsetLabel(int offsetMinutes)
{
    // The sign is taken off first because division and remainder of a negative offset would both
    // be negative: -330 gives 330, then 5 and 30, printed "UTC-5:30".
    const int magnitude = std::abs(offsetMinutes);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "UTC%c%d:%02d", offsetMinutes < 0 ? '-' : '+',
        magnitude / 60, magnitude % 60);
    return buffer;
}

std::int64_t wholeDaysBetween(const engine::CivilDate& a, const engine::CivilDate& b)
{
    return engine::daysFromCivil(b) - engine::daysFromCivil(a);
}

int cuspHouseOf(const std::array<double, 12>& cusps, double longitudeDeg)
{
    for (std::size_t i = 0; i < 12; ++i) {
        const double a = cusps[i];
        const double b = cusps[(i + 1) % 12];
        // With cusps 350 and 20 the segment wraps: 355 passes the first test and 10 the second.
        // The longitude is not folded here, so it must share the cusps' 0 to 360 range.
        const bool inside = a < b ? (a <= longitudeDeg && longitudeDeg < b)
                                  : (longitudeDeg >= a || longitudeDeg < b);
        if (inside) return static_cast<int>(i) + 1;
    }
    // A NaN longitude fails every comparison and ends here.
    return 1;
}

ChartSystemStatement chartSystemStatement(const app::ChartPreferences& preferences)
{
    ChartSystemStatement s;
    s.houseLabel = std::string(engine::label(preferences.houseMode));
    s.ayanamsaLabel = std::string(engine::label(preferences.siderealMode));
    s.nodeLabel = std::string(engine::label(preferences.nodeType));
    // The note needs a lower-case word within its sentence, so the label is not reused; every type
    // other than mean reads "true".
    const std::string node = preferences.nodeType == engine::NodeType::mean ? "mean" : "true";
    s.cover = s.houseLabel + " | " + s.ayanamsaLabel + " Ayanamsa | " + s.nodeLabel;
    s.methodNote = "Calculated with " + s.houseLabel + " houses, " + s.ayanamsaLabel
        + " ayanamsa and the " + node
        + " node. Birth time accuracy strongly affects Bhava and Dasha results.";
    s.detailRow = s.houseLabel + " houses | " + s.ayanamsaLabel + " ayanamsa | " + s.nodeLabel;
    return s;
}

} // namespace velari::reports
