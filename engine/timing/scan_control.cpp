/*
 * Small helpers for scans over dates: they cancel by exception, report progress, and reject dates
 * that are invalid or outside the supported years.
 */
#include "engine/timing/scan_control.h"

#include <cstdio>
#include <string>

namespace velari::engine {

namespace {

    // The span of the bundled seas_18/semo_18/sepl_18 files.
    constexpr int FirstSupportedYear = 1800;
    constexpr int LastSupportedYear = 2399;

    // Unpadded and without a fixed buffer, so an error message can show whatever numbers it was
    // given.
    std::string dateText(const CivilDate& date)
    {
        return std::to_string(date.year) + "-" + std::to_string(date.month) + "-"
            + std::to_string(date.day);
    }

} // namespace

std::string isoDateText(const CivilDate& date)
{
    // A four-digit year needs ten characters and the terminator; snprintf would cut a longer text
    // short instead of overrunning the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

void throwIfStopRequested(const std::stop_token& stop)
{
    if (stop.stop_requested()) throw ScanCancelledException("The scan was cancelled");
}

void reportProgress(const ScanProgress& progress, double fraction, std::string_view label)
{
    // An empty callback is skipped, and the fraction is held to 0..1.
    if (progress) progress(fraction < 0 ? 0.0 : (fraction > 1 ? 1.0 : fraction), label);
}

void requireSupportedDate(const CivilDate& date)
{
    if (!isValidDate(date.year, date.month, date.day))
        throw CalculationException("Invalid calendar date: " + dateText(date));
    if (date.year < FirstSupportedYear || date.year > LastSupportedYear)
        throw CalculationException("Date outside the supported years "
            + std::to_string(FirstSupportedYear) + " to " + std::to_string(LastSupportedYear) + ": "
            + dateText(date));
}

// The same tests as requireSupportedDate without the exception; the two must stay in step.
bool isSupportedDate(const CivilDate& date)
{
    return isValidDate(date.year, date.month, date.day) && date.year >= FirstSupportedYear
        && date.year <= LastSupportedYear;
}

void requireSupportedInstant(Instant instant)
{
    // Judged by the UTC date, which near midnight can differ from the local one.
    requireSupportedDate(civilUtcOf(instant).date());
}

} // namespace velari::engine
