#pragma once

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"
#include "engine/matching/match_insights_engine.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/tools/match/match_screen_logic.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QScrollArea;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace velari::screens {

class BirthDetailsCard;
class ErrorCard;
class KundliPickerCard;
class LoadingCard;
class Router;
class SegmentedButton;

// The Match tab: compares a bride (Person A) and a groom (Person B), entered
// quickly on two birth-details cards or chosen from the saved kundlis, and
// shows the verdict, the breakdown and the comparisons. The results keep the
// pair that was compared, whatever is edited afterwards.
class MatchScreen : public QWidget {
    Q_OBJECT
public:
    // The natal chart of a profile under the controller's chart preferences;
    // runs on the engine lane. Default: the engine service's chart.
    using ChartSource = std::function<engine::VedicChart(
        const app::KundliProfile&, const app::ChartPreferences&)>;

    explicit MatchScreen(
        const ScreenServices& services, ChartSource charts = {}, QWidget* parent = nullptr);
    ~MatchScreen() override;

    void selectMatchInputMode(MatchInputMode mode);
    void compareMatch();
    void applyPendingMatchPartners();
    void choosePartner(bool personA, const app::KundliProfile& profile);
    void saveQuickMatchProfile(const app::KundliProfile& profile);
    void copyLagnaComparison();
    // The whole match as text on the clipboard, then "Match results copied to
    // clipboard"; nothing unless the results and both people are there.
    void copyMatchResults();
    // Shares the shown comparison as a CSV file ("Export failed: " on failure).
    void exportMatchResults();
    void openWeddingDates();
    void setShowNavamshaWheels(bool navamsha);

    [[nodiscard]] MatchInputMode inputMode() const { return m_mode; }
    [[nodiscard]] bool isComparing() const { return m_compare.isLoading(); }
    // The pair's problem, else the comparison's failure.
    [[nodiscard]] std::optional<QString> errorText() const
    {
        return m_problem ? m_problem : m_compare.error();
    }
    [[nodiscard]] const std::optional<engine::MatchInsights>& matchInsights() const;
    [[nodiscard]] const std::optional<app::KundliProfile>& partnerA() const { return m_partnerA; }
    [[nodiscard]] const std::optional<app::KundliProfile>& partnerB() const { return m_partnerB; }
    // The two people of the shown results.
    [[nodiscard]] const std::optional<app::KundliProfile>& comparedA() const { return m_comparedA; }
    [[nodiscard]] const std::optional<app::KundliProfile>& comparedB() const { return m_comparedB; }
    [[nodiscard]] BirthDetailsCard* quickCard(bool personA) const;
    [[nodiscard]] KundliPickerCard* picker(bool personA) const;
    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] QWidget* inputs() const;
    [[nodiscard]] QWidget* results() const { return m_results; }
    [[nodiscard]] bool isTwoColumn() const;
    // The "Save <name>" buttons of the results, in order.
    [[nodiscard]] std::vector<QPushButton*> saveButtons() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Outcome {
        engine::VedicChart chartA;
        engine::VedicChart chartB;
        std::optional<engine::MatchInsights> insights;
        // The reader's language the insights were written in.
        engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    };

    void buildUi();
    QWidget* buildQuickInputs();
    QWidget* buildSavedInputs();
    void refreshInputs();
    void refreshError();
    void refreshLayout();
    void rebuildResults();
    void scrollResultsIntoView();
    void setComparing(bool comparing);
    [[nodiscard]] const engine::VedicChart* chartA() const;
    [[nodiscard]] const engine::VedicChart* chartB() const;
    [[nodiscard]] std::optional<app::KundliProfile> currentA() const;
    [[nodiscard]] std::optional<app::KundliProfile> currentB() const;
    QWidget* buildChartComparison();
    void takeKeysAfterCompare();
    // The verdict card with the results' actions beside it and in its menu.
    QWidget* buildVerdictRow(const engine::MatchInsights& insights);

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    ChartSource m_charts;
    Loadable<Outcome> m_compare;

    MatchInputMode m_mode = MatchInputMode::quick;
    std::optional<app::KundliProfile> m_partnerA, m_partnerB;
    std::optional<app::KundliProfile> m_quickA, m_quickB;
    std::optional<app::KundliProfile> m_comparedA, m_comparedB;
    std::optional<QString> m_problem;
    bool m_showNavamsha = false;
    // Calculate had the keys when pressed: the result takes them.
    bool m_keysOnCalculate = false;

    QScrollArea* m_scroll = nullptr;
    QBoxLayout* m_columns = nullptr;
    SegmentedButton* m_modeSwitch = nullptr;
    QStackedWidget* m_inputStack = nullptr; // quick, saved, empty
    BirthDetailsCard* m_cardA = nullptr;
    BirthDetailsCard* m_cardB = nullptr;
    KundliPickerCard* m_pickerA = nullptr;
    KundliPickerCard* m_pickerB = nullptr;
    QPushButton* m_calculate = nullptr;
    ErrorCard* m_errorCard = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsColumn = nullptr;
    LoadingCard* m_loading = nullptr;
};

} // namespace velari::screens
