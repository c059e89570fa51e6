#pragma once

#include "app/places/place.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "screens/home/dashboard/home_card_texts.h"

#include <functional>
#include <optional>
#include <vector>

namespace velari::app {
class JyotishService;
class PlaceZones;
}

namespace velari::screens {

// Where the dashboard's cards get their results. Each function runs on the
// engine lane, reads only its arguments and throws what the engine throws;
// it starts the engine when it is not ready (so a retry after a failed start
// starts it again). Tests script them.
struct HomeSources {
    // Today's forecast of a kundli: its chart, then the day on its own clock.
    using Forecast = std::function<ForecastLines(const app::KundliProfile&,
        const app::ChartPreferences&, engine::InterpretationLocale, engine::Instant now)>;
    using Transits = std::function<TransitSummary(const app::KundliProfile&,
        const app::ChartPreferences&, engine::InterpretationLocale, engine::Instant now)>;
    using Panchang = std::function<PanchangSummary(
        const app::Place&, const app::ChartPreferences&, engine::Instant now)>;
    // The vratas and festivals of the city's coming days.
    using Calendar = std::function<std::vector<CalendarEntry>(
        const app::Place&, const app::ChartPreferences&, engine::Instant now)>;
    // The tip: the first kundli's forecast headline, else today's tithi at the city.
    using Tip = std::function<engine::BilingualText(const std::optional<app::KundliProfile>& first,
        const std::optional<app::Place>& city, const app::ChartPreferences&,
        engine::InterpretationLocale, engine::Instant now)>;

    Forecast forecast;
    Transits transits;
    Panchang panchang;
    Calendar calendar;
    Tip tip;
};

// The sources over the application's engine.
[[nodiscard]] HomeSources engineHomeSources(
    app::JyotishService& service, const app::PlaceZones& zones);

} // namespace velari::screens
