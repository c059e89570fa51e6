#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "screens/home/dashboard/home_card.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QTimer>

#include <functional>
#include <optional>

namespace velari::screens {

// What a kundli's cards are loaded for: the kundli (its id and stored birth
// data), the chart preferences, the interpretation language and the day.
struct KundliCardInputs {
    app::KundliProfile profile;
    app::ChartPreferences preferences;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    engine::CivilDate day;
    friend bool operator==(const KundliCardInputs&, const KundliCardInputs&) = default;
};

// "Today's Forecast" of the active kundli: its headline and focus line,
// loaded 500 ms after the card gets its inputs. A tap opens the day's
// forecast in every state.
class PersonalForecastCard : public HomeCard {
    Q_OBJECT
public:
    static constexpr int DelayMs = 500;

    PersonalForecastCard(const ScreenServices& services, HomeSources::Forecast source,
        std::function<void()> onTap, QWidget* parent = nullptr);

    // New inputs clear the card and load it again after the delay; a result
    // of an older load is dropped. The same inputs change nothing.
    void setInputs(const KundliCardInputs& inputs);
    [[nodiscard]] const LoadableState& load() const { return m_load; }

private:
    void start();
    void render();

    const app::Clock& m_clock;
    HomeSources::Forecast m_source;
    Loadable<ForecastLines> m_load;
    std::optional<KundliCardInputs> m_inputs;
    QTimer m_delay;
};

// "Today's Transits" of the active kundli: the highlight, Sade Sati, the
// Moon's to Mars's signs and houses and the gochar readings, loaded 400 ms
// after the card gets its inputs. A tap opens the chart's Transits page, or
// after a failure loads again; its menu copies the summary.
class TodayTransitsCard : public HomeCard {
    Q_OBJECT
public:
    static constexpr int DelayMs = 400;

    TodayTransitsCard(const ScreenServices& services, HomeSources::Transits source,
        std::function<void()> onOpen, QWidget* parent = nullptr);

    void setInputs(const KundliCardInputs& inputs);
    [[nodiscard]] const LoadableState& load() const { return m_load; }
    // Runs the card's tap: open, or retry after a failure.
    void tap();

private:
    void start();
    void render();

    const app::Clock& m_clock;
    HomeSources::Transits m_source;
    std::function<void()> m_onOpen;
    Loadable<TransitSummary> m_load;
    std::optional<KundliCardInputs> m_inputs;
    QTimer m_delay;
};

} // namespace velari::screens
