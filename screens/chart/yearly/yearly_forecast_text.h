#pragma once

#include "app/places/zone_clock.h"
#include "engine/forecast/forecast_yearly.h"

#include <QString>
#include <QStringList>

namespace velari::screens {

// Transit calendar lines shown at most; the rest is counted in one last line.
inline constexpr int YearlyCalendarLineLimit = 40;

// lord + ": " + start + " – " + end + " (" + years with two decimals + " yr)".
[[nodiscard]] QString muddaPeriodLine(
    const engine::MuddaPeriod& period, const app::ZoneClock& kundliClock);
// The calendar's first 40 events as "date · Planet: description", then
// "… and N more events" when there are more.
[[nodiscard]] QStringList transitCalendarLines(const engine::TransitCalendar& calendar);
// "Yearly forecast 2026 — Name", or without the dash for a blank name.
[[nodiscard]] QString yearlyForecastCopyLabel(int year, const QString& name);

} // namespace velari::screens
