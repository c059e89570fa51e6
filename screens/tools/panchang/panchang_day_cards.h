#pragma once

#include "app/places/place_clock.h"
#include "engine/timing/panchang.h"
#include "screens/kit/actions/action_menu.h"

#include <QWidget>

#include <vector>

namespace velari::screens {

class Router;
class SectionCard;

// A thin rounded bar filled to a fraction in [0, 1].
class ThinProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ThinProgressBar(double fraction, int height = 5, QWidget* parent = nullptr);
    [[nodiscard]] double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
};

// The card on top of the day: weekday and tithi, the tithi's phase and
// progress, and the chips of the day's facts.
[[nodiscard]] QWidget* makeDaySummaryCard(
    const engine::Panchang& panchang, const app::PlaceClock& clock, QWidget* parent = nullptr);
// "Panchang essentials": the thirteen facts of the day, with the card's actions.
[[nodiscard]] SectionCard* makeEssentialsCard(const engine::Panchang& panchang,
    const app::PlaceClock& clock, std::vector<ActionMenuItem> actions, Router* router,
    QWidget* parent = nullptr);
// "Planetary positions": the sidereal longitude of each computed body.
[[nodiscard]] SectionCard* makePositionsCard(
    const engine::Panchang& panchang, QWidget* parent = nullptr);

} // namespace velari::screens
