#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"
#include "engine/upagraha/upagraha.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class Router;
class SectionCard;
struct AnalysisPageContext;

// "Leo · H5 · 3° 30'": an upagraha's sign, house and degrees in the sign.
[[nodiscard]] QString upagrahaRowValue(const engine::UpagrahaPosition& position);

// The "Details" page of the Analysis hub: the Moon's Avakhada chakra, the
// Ghatak month and day, the favourable points, the twelve Arudha padas and
// the upagrahas. The upagrahas load on the engine worker when the page opens
// and again for another chart; only the newest load stores its result.
class BirthDetailsPage : public QWidget {
    Q_OBJECT
public:
    BirthDetailsPage(const ScreenServices& services, const app::KundliProfile& profile,
        const engine::VedicChart& chart, QWidget* parent = nullptr);

    // Shows another kundli: reloads the upagrahas when the profile or the
    // chart differs, else only redraws.
    void showChart(const app::KundliProfile& profile, const engine::VedicChart& chart);
    void loadUpagrahas();

    [[nodiscard]] bool isLoading() const { return m_upagrahas.isLoading(); }
    [[nodiscard]] SectionCard* upagrahaCard() const { return m_upagrahaCard; }
    [[nodiscard]] QWidget* body() const { return m_body; }

    using Source = std::function<engine::UpagrahaMap(const engine::VedicChart&)>;
    void setSource(Source source) { m_source = std::move(source); }

private:
    void rebuild();
    void addChartCards(QWidget* body);
    [[nodiscard]] SectionCard* buildUpagrahaCard();

    app::JyotishService& m_service;
    Router* m_router;
    app::KundliProfile m_profile;
    engine::VedicChart m_chart;
    Loadable<engine::UpagrahaMap> m_upagrahas;
    Source m_source;
    QWidget* m_body = nullptr;
    SectionCard* m_upagrahaCard = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeBirthDetailsPage(const AnalysisPageContext& context);

} // namespace velari::screens
