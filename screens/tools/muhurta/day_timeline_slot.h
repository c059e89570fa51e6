#pragma once

#include "screens/kit/blocks/section_card.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/tools/muhurta/day_timeline.h"
#include "screens/tools/muhurta/muhurta_source.h"
#include "screens/tools/panchang/panchang_day_slot.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QVBoxLayout;

namespace velari::screens {

class DayTimeline;
class LabelValueRow;
class MuhurtaFinderCard;
class Router;
class SectionCard;
class SlotStrip;

// The timing cards of the "Today" column: "Right now" (today only), the
// "Day timeline", "Inauspicious & Abhijit", the choghadiya and hora slot
// rows, and the muhurta finder. While the day is today, the live parts
// follow the clock at every change of minute without asking the engine.
class DayTimelineSlot : public PanchangDaySlot {
    Q_OBJECT
public:
    // The live marker and "Right now" follow the services' clock.
    DayTimelineSlot(const ScreenServices& services, std::shared_ptr<MuhurtaSource> source,
        QWidget* parent = nullptr);

    void setDay(const PanchangDayContext& day) override;
    void placeChanged() override;
    // The choghadiya and hora cards, still empty.
    void prepare() override;
    // Rebuilds the live parts for the clock's moment (the minute timer's work).
    void tick();

    // While it shows; nullptr when nothing is live.
    [[nodiscard]] SectionCard* rightNowCard() const
    {
        return m_rightNowShown ? m_rightNow.data() : nullptr;
    }
    [[nodiscard]] DayTimeline* timeline() const { return m_timeline; }
    [[nodiscard]] MuhurtaFinderCard* finder() const { return m_finder; }
    [[nodiscard]] QWidget* choghadiyaCard() const { return m_choghadiya; }
    [[nodiscard]] QWidget* horaCard() const { return m_hora; }
    [[nodiscard]] QWidget* inauspiciousCard() const { return m_inauspicious; }

private:
    void rebuild();
    void rebuildRightNow();
    // The timeline and the periods cards, still empty.
    void makeDayCards();
    void makeRightNow();
    [[nodiscard]] static LabelValueRow* addRow(SectionCard& card);
    // The choghadiya or hora card, made on the first day with such slots.
    void fillStripCard(QPointer<QWidget>& card, SlotStrip*& strip, const QString& title,
        const QString& subtitle, const QString& helpKey,
        const std::vector<engine::DayPeriod>& periods, bool classify);
    void makeStripCard(QPointer<QWidget>& card, SlotStrip*& strip, const QString& title,
        const QString& subtitle, const QString& helpKey);
    void dropStripCard(QPointer<QWidget>& card);
    void scheduleTick();
    [[nodiscard]] std::optional<engine::Instant> liveNow() const;

    ScreenServices m_services;
    Router& m_router;
    const app::Clock& m_clock;
    std::optional<PanchangDayContext> m_day;
    QVBoxLayout* m_column = nullptr;
    QVBoxLayout* m_cardsColumn = nullptr;
    QWidget* m_cards = nullptr;
    QWidget* m_rightNowHost = nullptr;
    QPointer<SectionCard> m_rightNow;
    bool m_rightNowShown = false;
    std::vector<LabelValueRow*> m_rightNowRows;
    std::array<LabelValueRow*, 3> m_periodRows {}; // Rahukaal, Gulika Kaal, Abhijit
    QPointer<DayTimeline> m_timeline;
    QPointer<QWidget> m_choghadiya;
    QPointer<QWidget> m_hora;
    QPointer<QWidget> m_inauspicious;
    QPointer<SectionCard> m_timelineCard;
    SlotStrip* m_choghadiyaStrip = nullptr;
    SlotStrip* m_horaStrip = nullptr;
    MuhurtaFinderCard* m_finder = nullptr;
    QTimer* m_minute = nullptr;
};

} // namespace velari::screens
