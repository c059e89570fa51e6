#pragma once

#include "app/places/place_clock.h"
#include "engine/timing/panchang.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/section_card.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace velari::screens {

class AppCard;
class Chip;
class FactGrid;
class Router;

// A thin rounded bar filled to a fraction in [0, 1].
class ThinProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ThinProgressBar(double fraction, int height = 5, QWidget* parent = nullptr);
    [[nodiscard]] double fraction() const { return m_fraction; }
    void setFraction(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
};

// The cards of a day on the "Today" column, each built once and filled
// with every day shown (a new day changes texts, not widgets).

// The card on top of the day: weekday and tithi, the tithi's phase and
// progress, and the chips of the day's facts.
class DaySummaryCard : public QWidget {
    Q_OBJECT
public:
    explicit DaySummaryCard(QWidget* parent = nullptr);
    void setDay(const engine::Panchang& panchang, const app::PlaceClock& clock);
    // Makes ahead, hidden, the chips of a day with every end time known.
    void prepare();

private:
    void addChips(std::size_t count);

    AppCard* m_card;
    QLabel* m_heading;
    QLabel* m_phase;
    ThinProgressBar* m_progress;
    QWidget* m_chipBox;
    std::vector<Chip*> m_chips; // the shown ones first; the rest hidden
};

// "Panchang essentials": the thirteen facts of the day, with the card's actions.
class EssentialsCard : public SectionCard {
    Q_OBJECT
public:
    EssentialsCard(Router* router, QWidget* parent = nullptr);
    void setDay(const engine::Panchang& panchang, const app::PlaceClock& clock,
        std::vector<ActionMenuItem> actions);

private:
    FactGrid* m_grid;
};

// "Planetary positions": the sidereal longitude of each computed body.
class PositionsCard : public SectionCard {
    Q_OBJECT
public:
    explicit PositionsCard(QWidget* parent = nullptr);
    void setDay(const engine::Panchang& panchang);
    // Makes ahead, hidden, the rows of the Sun and the Moon.
    void prepare();

private:
    void addRows(std::size_t count);

    struct Row {
        QWidget* row;
        QLabel* name;
        QLabel* value;
    };
    std::vector<Row> m_rows; // the shown ones first; the rest hidden
};

} // namespace velari::screens
