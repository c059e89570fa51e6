#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/calculators/calculator_catalogue.h"
#include "engine/calculators/calculator_results.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/tools/calculators/calculator_result_cards.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace velari::app {
class JyotishService;
class PlaceZones;
} // namespace velari::app

namespace velari::screens {

class CalculatorErrorCard;
class CalculatorResultView;
class CircularProgress;
class ResponsiveColumns;
class Router;
class ScrollableBody;
class SectionHeader;

// What the birth-details card of the page is asked for.
struct CalculatorInputOptions {
    QColor accentColour;
    bool requiresPlace = true; // a birth-chart calculator; biorhythm needs a date only
    std::optional<app::KundliProfile> initialProfile;
    std::vector<app::KundliProfile> savedProfiles; // the prefill list
};
// The input profile as the card reports it: none until a place is chosen
// (when one is required).
using CalculatorInputChanged = std::function<void(const std::optional<app::KundliProfile>&)>;
// Builds the birth-details card; the page owns the widget it returns.
using CalculatorInputCardFactory
    = std::function<QWidget*(const CalculatorInputOptions&, CalculatorInputChanged onChanged)>;
// Runs one calculator for an input profile on the engine worker; throws what
// the engine throws.
using CalculatorRunner
    = std::function<engine::CalculatorResult(const std::string& id, const app::KundliProfile&)>;

// The engine's calculators: waits for the engine, computes the natal chart
// for a birth-chart calculator under the preferences, then runs the
// calculator at this moment on the clock.
[[nodiscard]] CalculatorRunner engineCalculatorRunner(app::JyotishService& service,
    const app::PlaceZones& zones, const app::ChartPreferences& preferences,
    const app::Clock& clock);
// The shared birth-details card.
[[nodiscard]] CalculatorInputCardFactory defaultCalculatorInputCard(const ScreenServices& services);

// True when two inputs differ in what a result is computed from: the birth
// date and time, the coordinates or the UTC offset (a new name alone is not).
[[nodiscard]] bool calculatorInputsDiffer(const app::KundliProfile& a, const app::KundliProfile& b);

// The page of one calculator: its header (with copy and share of a result),
// the birth-details card, "Calculate", and the idle, busy, error or result
// view. It never calculates by itself. A result belongs to the input it was
// computed from: a changed date, time, place or offset sends it away, and a
// reply for inputs that have changed since is not shown.
class CalculatorToolScreen : public AppPageScaffold {
    Q_OBJECT
public:
    // An entry "numerology" opens the numerology page with the profile instead.
    // A runner or input card not given comes from the services.
    CalculatorToolScreen(const ScreenServices& services, const engine::CalculatorEntry& entry,
        std::optional<app::KundliProfile> profile, QWidget* parent = nullptr,
        CalculatorRunner runner = {}, CalculatorInputCardFactory inputCard = {},
        std::vector<app::KundliProfile> savedProfiles = {});

    [[nodiscard]] bool canCalculate() const;
    void runCalculator();
    // What the card reports (the card calls it; tests may too).
    void setInput(const std::optional<app::KundliProfile>& input);

    [[nodiscard]] const engine::CalculatorEntry& entry() const { return m_entry; }
    [[nodiscard]] const std::optional<app::KundliProfile>& input() const { return m_input; }
    [[nodiscard]] const std::optional<engine::CalculatorResult>& result() const
    {
        return m_result.value();
    }
    // The input the shown result was computed from.
    [[nodiscard]] const std::optional<app::KundliProfile>& resultInput() const
    {
        return m_resultInput;
    }
    [[nodiscard]] bool isBusy() const { return m_result.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_result.error(); }

    [[nodiscard]] QWidget* inputCard() const { return m_inputCard; }
    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    // The copy-and-share bar of the header, or nullptr without a result.
    [[nodiscard]] QWidget* copyBar() const { return m_copyBar; }
    [[nodiscard]] CalculatorErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] QWidget* busyPlaceholder() const { return m_busyPlaceholder; }
    [[nodiscard]] QWidget* idlePlaceholder() const { return m_idlePlaceholder; }
    [[nodiscard]] CalculatorResultView* resultView() const { return m_resultView; }
    [[nodiscard]] bool isTwoPane() const;

signals:
    void stateChanged();

private:
    void render();
    void scrollToResult();

    ScreenServices m_services;
    Router& m_router;
    const engine::CalculatorEntry& m_entry;
    std::optional<app::KundliProfile> m_profile;
    CalculatorRunner m_runner;
    // A failed run keeps the result shown beside its error.
    Loadable<engine::CalculatorResult> m_result;

    std::optional<app::KundliProfile> m_input;
    std::optional<app::KundliProfile> m_resultInput;
    std::optional<app::KundliProfile> m_lastRunInput; // of the run shown or under way
    int m_lastResultType = -1;

    ScrollableBody* m_scroll = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    ResponsiveColumns* m_columns = nullptr;
    QWidget* m_left = nullptr;
    QVBoxLayout* m_leftLayout = nullptr;
    QWidget* m_right = nullptr;
    QPointer<SectionHeader> m_header;
    QPointer<QWidget> m_copyBar;
    QWidget* m_inputCard = nullptr;
    QPushButton* m_calculate = nullptr;
    CircularProgress* m_buttonSpinner = nullptr;
    QPointer<CalculatorErrorCard> m_errorCard;
    QPointer<QWidget> m_busyPlaceholder;
    QPointer<QWidget> m_idlePlaceholder;
    QPointer<CalculatorResultView> m_resultView;
};

} // namespace velari::screens
