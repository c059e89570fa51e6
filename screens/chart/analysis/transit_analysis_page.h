#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "screens/kit/navigation/screen_services.h"
#include <QWidget>

#include <vector>

class QLabel;

namespace velari::app {
class AppController;
class JyotishService;
struct KundliProfile;
}
namespace velari::engine {
struct VedicChart;
}

namespace velari::screens {

class ChartView;
class DayNavigator;
class ErrorCard;
class Router;
class SectionCard;
class SectionHeader;
class TransitDayState;
class ViewStateStack;
struct AnalysisPageContext;

// The "Transits" page of the Analysis hub: a chosen day's sky against the
// natal chart. The overlay chart, the Sade Sati status, the closest aspects
// to birth planets, each transit's sign and house, and the gochar phal. The
// day starts as today and is stepped, picked or reset from the day
// navigator; F5 loads it again. Only the selected day's data are shown.
class TransitAnalysisPage : public QWidget {
    Q_OBJECT
public:
    TransitAnalysisPage(
        const ScreenServices& services, const app::CastKundli& cast, QWidget* parent = nullptr);

    [[nodiscard]] TransitDayState& state() const { return *m_state; }
    [[nodiscard]] ViewStateStack* stateStack() const { return m_stack; }
    [[nodiscard]] SectionHeader* header() const { return m_header; }
    [[nodiscard]] DayNavigator* dayNavigator() const { return m_navigator; }
    [[nodiscard]] ErrorCard* inlineError() const { return m_inlineError; }
    [[nodiscard]] ChartView* overlayChart() const { return m_overlay; }
    [[nodiscard]] SectionCard* sadeSatiCard() const { return m_sadeSati; }
    [[nodiscard]] SectionCard* aspectsCard() const { return m_aspects; }
    [[nodiscard]] SectionCard* transitsCard() const { return m_transits; }
    [[nodiscard]] SectionCard* gocharCard() const { return m_gochar; }
    [[nodiscard]] QWidget* progressBar() const { return m_progress; }

    // "Copy transits list" and "Copy overlay legend".
    void copyTransitsList();
    void copyOverlayLegend();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void update();
    void rebuildContent();
    void pickDate();
    [[nodiscard]] QWidget* buildOverlayCard(QWidget* parent);
    [[nodiscard]] QWidget* buildSadeSatiCard(QWidget* parent);
    [[nodiscard]] QWidget* buildAspectsCard(QWidget* parent);
    [[nodiscard]] QWidget* buildTransitsCard(QWidget* parent);
    [[nodiscard]] QWidget* buildGocharCard(QWidget* parent);

    app::AppController& m_controller;
    Router* m_router;
    TransitDayState* m_state;
    ViewStateStack* m_stack;
    QWidget* m_contentHolder;
    QWidget* m_content = nullptr;
    QWidget* m_progress = nullptr;
    SectionHeader* m_header = nullptr;
    DayNavigator* m_navigator = nullptr;
    ErrorCard* m_inlineError = nullptr;
    ChartView* m_overlay = nullptr;
    SectionCard* m_sadeSati = nullptr;
    SectionCard* m_aspects = nullptr;
    SectionCard* m_transits = nullptr;
    SectionCard* m_gochar = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeTransitAnalysisPage(const AnalysisPageContext& context);

} // namespace velari::screens
