/*
 * Fills the timing cards for one day and keeps the live ones in step with the clock. setDay stores
 * the day in m_day, from which the cards take their texts, and rebuild then pushes that day into
 * widgets that are made once and reused. prepare can make those widgets before a day is known. The
 * two slot strips differ: a day without such slots removes the card, and a later day makes it
 * again. While the day is today, a single-shot timer calls tick, which refreshes just the "Right
 * now" rows and the timeline's marker, then arms itself again.
 */
#include "screens/tools/muhurta/day_timeline_slot.h"

#include "app/clock/clock.h"
#include "app/format/panchang_labels.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/muhurta/day_timeline.h"
#include "screens/tools/muhurta/muhurta_finder_card.h"
#include "screens/tools/muhurta/slot_tile.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace velari::screens {
namespace {

    constexpr Icon ScheduleIcon { 0xE8B5 };
    constexpr Icon TimelineIcon { 0xE922 };

    SectionCard* sectionCard(const QString& title, std::optional<QString> subtitle, Icon icon,
        const QString& helpKey, Router& router, std::vector<ActionMenuItem> actions = {},
        QWidget* parent = nullptr)
    {
        return new SectionCard({ title, std::move(subtitle), icon, QColor(app::BrandColor::Maroon),
                                   std::move(actions), helpKey, &router },
            parent);
    }

    // The two strip titles are functions because prepare and rebuild both need them, and a card
    // made ahead must carry the same title as one made on demand.
    QString choghadiyaTitle()
    {
        return QStringLiteral("Choghadiya");
    }
    QString horaTitle()
    {
        return QStringLiteral("Hora");
    }

} // namespace

// A day's slots side by side, scrolled sideways, in the colour of their
// quality (one painted row of them).
class SlotStrip : public QScrollArea {
public:
    explicit SlotStrip(QWidget* parent)
        : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(72 + 14);
        // Ignored across: the row of tiles can be far wider than the card, and its width must end
        // in scrolling, not in a wider page.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_row = new SlotTileRow;
        m_row->setObjectName(QStringLiteral("slotStrip"));
        // The scroll area takes ownership of the row here, so m_row is valid for as long as the
        // strip is.
        setWidget(m_row);
    }

    // With classify, a tile's title carries the kind in brackets and its colour follows the
    // quality of the period. Without it both flags passed to slotColour are false, so every tile
    // gets the neutral maroon. Bad wins over good if a period counts as both.
    void setPeriods(
        const std::vector<engine::DayPeriod>& periods, bool classify, const app::PlaceClock& clock)
    {
        std::vector<SlotTileText> entries;
        entries.reserve(periods.size());
        for (const engine::DayPeriod& p : periods) {
            const std::string title = classify ? p.name + " (" + p.kind + ")" : p.name;
            const std::string range = periodRange(p, clock);
            const QString copy = app::toQString(slotCopyText(title, range));
            SlotTileRow* row = m_row;
            entries.push_back({ app::toQString(title), app::toQString(range),
                slotColour(classify && app::isAuspiciousPeriod(p.name, p.kind),
                    classify && app::isInauspiciousPeriod(p.name)),
                { { QStringLiteral("Copy slot"), Icons::copy,
                    [row, copy] { copyToClipboard(row, copy); } } } });
        }
        m_row->setSlots(std::move(entries));
    }

private:
    SlotTileRow* m_row;
};

DayTimelineSlot::DayTimelineSlot(
    const ScreenServices& services, std::shared_ptr<MuhurtaSource> source, QWidget* parent)
    : PanchangDaySlot(parent)
    , m_services(services)
    , m_router(services.router)
    , m_clock(services.clock)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_rightNowHost = new QWidget(this);
    auto* hostColumn = new QVBoxLayout(m_rightNowHost);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_rightNowHost);
    m_cards = new QWidget(this);
    m_cardsColumn = new QVBoxLayout(m_cards);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(16);
    m_column->addWidget(m_cards);
    m_finder = new MuhurtaFinderCard(m_services, std::move(source), this);
    m_column->addWidget(m_finder);

    // Single shot, because the wait differs each time: every timeout measures the distance to the
    // next minute anew, so lateness in one tick does not add up over the day.
    m_minute = new QTimer(this);
    m_minute->setSingleShot(true);
    connect(m_minute, &QTimer::timeout, this, [this] {
        tick();
        scheduleTick();
    });
}

// The one test for being live: no value before the first day or when the day is not today. The
// isToday flag is the one given to the last setDay and is not worked out again here.
std::optional<engine::Instant> DayTimelineSlot::liveNow() const
{
    if (!m_day || !m_day->isToday) return std::nullopt;
    return m_clock.now();
}

// m_day must be stored first, since rebuild and scheduleTick both read it. A day other than today
// also passes through scheduleTick, which then stops a timer left running by the day before it.
void DayTimelineSlot::setDay(const PanchangDayContext& day)
{
    m_day = day;
    m_finder->setPlaceClock(day.clock);
    rebuild();
    scheduleTick();
}

void DayTimelineSlot::placeChanged()
{
    m_finder->clearResults();
}

void DayTimelineSlot::scheduleTick()
{
    if (!m_day || !m_day->isToday) {
        m_minute->stop();
        return;
    }
    const auto ms = engine::millisSinceEpoch(m_clock.now());
    // At 42300 ms into a minute this gives 17700, and the timer waits 17705. The extra 5 ms put
    // the tick just after the change of minute, so the clock already reads the new one. Exactly on
    // a minute it waits a full 60005.
    const auto toNextMinute = 60000 - (ms % 60000);
    m_minute->start(static_cast<int>(toNextMinute) + 5);
}

void DayTimelineSlot::tick()
{
    if (!m_day) return;
    rebuildRightNow();
    if (m_timeline) m_timeline->setNow(liveNow());
}

// Shows the rows that apply now, or hides the whole host when there are none. m_rightNowShown
// follows the same choice, because the card itself stays alive while hidden and its pointer alone
// would not tell whether it shows.
void DayTimelineSlot::rebuildRightNow()
{
    const auto now = liveNow();
    std::vector<TimelineRow> rows;
    if (now && m_day) rows = rightNowRows(m_day->timings, *now, m_day->clock);
    m_rightNowShown = !rows.empty();
    if (rows.empty()) {
        m_rightNowHost->setVisible(false);
        return;
    }
    makeRightNow();
    const auto& place = m_day->clock.place();
    m_rightNow->subtitleLabel()->setText(QStringLiteral("Live slots for ")
        + (place ? app::toQString(place->name) : QStringLiteral("location")));
    // The rows are a pool that grows and is never cut back. With five made and three needed, the
    // first three get new texts and the last two are hidden, so a tick creates widgets only when
    // it needs more rows than ever before.
    while (m_rightNowRows.size() < rows.size())
        m_rightNowRows.push_back(addRow(*m_rightNow));
    for (std::size_t i = 0; i < m_rightNowRows.size(); ++i) {
        const bool shown = i < rows.size();
        if (shown)
            m_rightNowRows[i]->setTexts(
                app::toQString(rows[i].label), app::toQString(rows[i].value));
        m_rightNowRows[i]->setVisible(shown);
    }
    m_rightNowHost->setVisible(true);
}

LabelValueRow* DayTimelineSlot::addRow(SectionCard& card)
{
    // Made alone and then placed, as the rows always were: a row reads the
    // text colour of its parent's theme when made.
    auto* row = new LabelValueRow(QString(), QString());
    card.addChild(row);
    return row;
}

void DayTimelineSlot::makeRightNow()
{
    if (m_rightNow) return;
    m_rightNow = sectionCard(QStringLiteral("Right now"), QStringLiteral("Live slots for location"),
        ScheduleIcon, QString(), m_router, {}, m_rightNowHost);
    m_rightNow->setObjectName(QStringLiteral("rightNowCard"));
    m_rightNowHost->layout()->addWidget(m_rightNow);
}

// Each card is guarded on its own, so this may be called for every day. The fixed places 0 and 1
// keep the timeline first and the periods second, ahead of any strip card, and makeStripCard
// counts on that order.
void DayTimelineSlot::makeDayCards()
{
    if (!m_timelineCard) {
        auto* timelineCard = sectionCard(QStringLiteral("Day timeline"),
            QStringLiteral("Choghadiya bands · live now marker"), TimelineIcon, QString(), m_router,
            {}, m_cards);
        m_timeline = new DayTimeline(timelineCard->card());
        timelineCard->addChild(m_timeline);
        m_timelineCard = timelineCard;
        m_cardsColumn->insertWidget(0, timelineCard);
    }
    if (!m_inauspicious) {
        auto* periods = sectionCard(QStringLiteral("Inauspicious & Abhijit"), std::nullopt,
            Icons::warning, QStringLiteral("rahukaal"), m_router, {}, m_cards);
        for (auto& row : m_periodRows)
            row = addRow(*periods);
        m_inauspicious = periods;
        m_cardsColumn->insertWidget(1, periods);
    }
}

void DayTimelineSlot::rebuild()
{
    rebuildRightNow();
    if (!m_day) {
        dropStripCard(m_choghadiya);
        dropStripCard(m_hora);
        return;
    }
    const auto& timings = m_day->timings;
    const auto& clock = m_day->clock;
    // The cards are made once (ahead, while the first day loads) and filled
    // with each day: a new day changes texts, not widgets.
    makeDayCards();

    const QString summary = app::toQString(timelineSummaryText(timings, clock));
    // The action holds its own copy of the summary, so it has to be set again with each day or it
    // would go on copying the text of an earlier one.
    m_timelineCard->card()->setActions({ { QStringLiteral("Copy timeline summary"), Icons::copy,
        [this, summary] { copyToClipboard(this, summary); } } });
    m_timeline->setDay(m_day->panchang.sunrise, m_day->panchang.sunset,
        { timings.choghadiya, timings.rahukaal, timings.gulika, timings.abhijit, liveNow() },
        clock);

    // The order must match m_periodRows, which is filled by position. The pointers lead into m_day
    // and are used only within this call.
    const std::array<std::pair<QString, const engine::DayPeriod*>, 3> periods { {
        { QStringLiteral("Rahukaal"), &timings.rahukaal },
        { QStringLiteral("Gulika Kaal"), &timings.gulika },
        { QStringLiteral("Abhijit Muhurta"), &timings.abhijit },
    } };
    for (std::size_t i = 0; i < periods.size(); ++i)
        m_periodRows[i]->setTexts(
            periods[i].first, app::toQString(periodRange(*periods[i].second, clock)));

    if (timings.choghadiya.empty())
        dropStripCard(m_choghadiya);
    else
        fillStripCard(m_choghadiya, m_choghadiyaStrip, choghadiyaTitle(),
            QStringLiteral("Scroll to see all slots"), QStringLiteral("choghadiya"),
            timings.choghadiya, true);
    if (timings.hora.empty())
        dropStripCard(m_hora);
    else
        fillStripCard(m_hora, m_horaStrip, horaTitle(),
            QStringLiteral("Planetary hours for the day"), QStringLiteral("hora"), timings.hora,
            false);
}

// Does nothing once a day is set, since it would hide live rows that already show. It makes the
// widgets without texts, so that the first setDay mostly has to fill them.
void DayTimelineSlot::prepare()
{
    if (m_day) return;
    // Every row "Right now" can show: the choghadiya, the hora, the next
    // slot, Rahukaal and Abhijit.
    constexpr std::size_t MostRightNowRows = 5;
    makeDayCards();
    makeRightNow();
    while (m_rightNowRows.size() < MostRightNowRows)
        m_rightNowRows.push_back(addRow(*m_rightNow));
    m_rightNowHost->setVisible(false);
    if (!m_choghadiya)
        makeStripCard(m_choghadiya, m_choghadiyaStrip, choghadiyaTitle(),
            QStringLiteral("Scroll to see all slots"), QStringLiteral("choghadiya"));
    if (!m_hora)
        makeStripCard(m_hora, m_horaStrip, horaTitle(),
            QStringLiteral("Planetary hours for the day"), QStringLiteral("hora"));
}

// Sets both card and strip. The caller must pass the member itself as card, not a copy, because
// its address decides whether this is the choghadiya or the hora.
void DayTimelineSlot::makeStripCard(QPointer<QWidget>& card, SlotStrip*& strip,
    const QString& title, const QString& subtitle, const QString& helpKey)
{
    auto* section = sectionCard(title, subtitle, ScheduleIcon, helpKey, m_router, {}, m_cards);
    strip = new SlotStrip(section->card());
    section->addChild(strip);
    card = section;
    // The choghadiya before the hora, both after the timeline and the periods
    // (which come later, at the front, when the cards were made ahead).
    const bool first = &card == &m_choghadiya;
    const int count = m_cardsColumn->count();
    // With the timeline, the periods and the hora in place, count is 3 and the choghadiya goes in
    // at 2, pushing the hora to 3. The hora itself goes last.
    int at = first ? std::min(2, count) : count;
    if (first && m_hora) at = std::min(at, m_cardsColumn->indexOf(m_hora.data()));
    m_cardsColumn->insertWidget(at, section);
}

void DayTimelineSlot::fillStripCard(QPointer<QWidget>& card, SlotStrip*& strip,
    const QString& title, const QString& subtitle, const QString& helpKey,
    const std::vector<engine::DayPeriod>& periods, bool classify)
{
    // The card is the test for both pointers: after dropStripCard the strip pointer is not
    // cleared, so strip may be used only while card is set.
    if (!card) makeStripCard(card, strip, title, subtitle, helpKey);
    strip->setPeriods(periods, classify, m_day->clock);
}

// The card leaves the layout and the window at once but is deleted from the event loop, so code of
// the card that is still running can finish. Clearing the pointer makes the next day with slots
// build a new card.
void DayTimelineSlot::dropStripCard(QPointer<QWidget>& card)
{
    if (!card) return;
    m_cardsColumn->removeWidget(card);
    card->hide();
    card->setParent(nullptr);
    card->deleteLater();
    card = nullptr;
}

} // namespace velari::screens
