#pragma once

#include "app/places/place.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "screens/home/dashboard/home_card.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velari::screens {

// What the cards of the default city are loaded for: the city (none while
// the city list loads; cityError when it could not be read), the chart
// preferences and the day.
struct CityCardInputs {
    std::optional<app::Place> city;
    QString cityError;
    app::ChartPreferences preferences;
    engine::CivilDate day;
    friend bool operator==(const CityCardInputs&, const CityCardInputs&) = default;
};

// "Today's Panchang" at the default city: the day's limbs, the tithi's
// progress, the choghadiya running now and Rahukaal on the city's clock. A
// tap opens the Panchang tab, or after a failure loads again.
class TodayPanchangCard : public HomeCard {
    Q_OBJECT
public:
    // onRetryCities: reads the city list again after it failed.
    TodayPanchangCard(const ScreenServices& services, HomeSources::Panchang source,
        std::function<void()> onOpen, std::function<void()> onRetryCities,
        QWidget* parent = nullptr);

    void setInputs(const CityCardInputs& inputs);
    void setUse24HourTime(bool use24HourTime);
    [[nodiscard]] const LoadableState& load() const { return m_load; }
    void tap();

private:
    void start();
    void render();
    [[nodiscard]] bool failed() const;

    const app::Clock& m_clock;
    HomeSources::Panchang m_source;
    std::function<void()> m_onOpen;
    std::function<void()> m_onRetryCities;
    Loadable<PanchangSummary> m_load;
    std::optional<CityCardInputs> m_inputs;
    bool m_use24HourTime = false;
    // Kept from the first day shown: the tithi's bar and the running period's row.
    QWidget* m_tithiBar = nullptr;
    QWidget* m_periodLine = nullptr;
};

// "Upcoming vratas & festivals" at the default city: the next two of the
// coming 90 days. A tap opens the Panchang tab's vrata list.
class FestivalCalendarCard : public HomeCard {
    Q_OBJECT
public:
    FestivalCalendarCard(const ScreenServices& services, HomeSources::Calendar source,
        std::function<void()> onTap, QWidget* parent = nullptr);

    void setInputs(const CityCardInputs& inputs);
    [[nodiscard]] const LoadableState& load() const { return m_load; }

private:
    void start();
    void render();

    const app::Clock& m_clock;
    HomeSources::Calendar m_source;
    Loadable<std::vector<CalendarEntry>> m_load;
    std::optional<CityCardInputs> m_inputs;
};

inline constexpr const char* CalendarFailedText = "Could not load calendar";

} // namespace velari::screens
