#pragma once

#include "app/places/time_zone.h"

#include <QString>

#include <string_view>

namespace velari::screens {

// The words every birth form uses for an hour the clocks showed twice or
// skipped at the birth place, so that the wizard and the birth-details card
// ask alike. `when` and `on` are the typed time and date as the form shows them.

// "01:30 AM occurred twice in New York on 01 Nov 2026, when the clocks went
// back. Which one was meant?"
[[nodiscard]] QString repeatedBirthHourQuestion(
    const QString& when, std::string_view zone, const QString& on);
// "02:30 AM did not occur in New York on 08 Mar 2026: the clocks went forward
// from UTC−5 to UTC−4. Check the birth time."
[[nodiscard]] QString skippedBirthHourText(const QString& when, std::string_view zone,
    const QString& on, const app::LocalTimeInZone& reading);
// "First, UTC−4 (summer time)" and "Second, UTC−5 (standard time)".
[[nodiscard]] QString repeatedHourChoiceText(bool first, const app::LocalTimeInZone& reading);

} // namespace velari::screens
