/*
 * Draws the selected day's transits as a chart card, with a smaller card below it when the
 * snapshot yields a line of text. The widget stores no transit data: each changed signal of the
 * TransitDayState makes it drop its cards and build new ones from the state's snapshot, loading
 * flag, error and date. Clicks travel the other way, into showToday, showDay or load, and their
 * effect returns through that same signal. The state is held by reference, so it must outlive the
 * use of this card.
 */
#include "screens/chart/transit_chart_card.h"

#include "app/format/formatting.h"
#include "engine/ephemeris/value_types.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/transit_day_state.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {
    // A box of the chart's height around a placeholder, so the card keeps its
    // size whatever it shows.
    QWidget* chartSizedBox(QWidget* child, double side)
    {
        // The side becomes a minimum height with its fraction dropped, so the box can still grow.
        // It is made without a parent; the card that receives it as its body takes it on.
        auto* box = new QWidget;
        box->setMinimumHeight(static_cast<int>(side));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(child, 0, Qt::AlignCenter);
        return box;
    }
} // namespace

TransitChartCard::TransitChartCard(TransitDayState& state, ChartCardFields common, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_common(std::move(common))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    connect(&m_state, &TransitDayState::changed, this, [this] { rebuild(); });
    // The signal reports later changes only, so the first drawing is started by hand.
    rebuild();
}

void TransitChartCard::rebuild()
{
    // Later, not now: the change may come from a button of the old card.
    for (QWidget* old : { static_cast<QWidget*>(m_card), m_sadeSatiCard }) {
        // Both are null on the first run, and the second is null whenever the last drawing had no
        // line to show.
        if (old == nullptr) continue;
        // deleteLater keeps the widget alive until control is back in the event loop. Without
        // leaving the layout and being hidden first, it would stand beside its successor until
        // then.
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // The accessors hand these pointers out, so a part that the new drawing lacks must read as
    // null and not as a widget awaiting deletion.
    m_card = nullptr;
    m_sadeSatiCard = nullptr;
    m_sadeSati = nullptr;
    m_error = nullptr;
    m_empty = nullptr;

    // This is also null when the held snapshot belongs to another day, so moving to a new day
    // leads to the loading branch instead of the old chart.
    const engine::TransitSnapshot* snapshot = m_state.snapshotOfSelectedDay();
    const bool loading = m_state.isLoading();

    // Work on a copy, so that what is set for this drawing does not leak into the next one.
    ChartCardFields fields = m_common;
    fields.title = "Transit Chart";
    fields.helpKey = "transit-chart";
    fields.cardKey = "core_chart_transit";
    fields.natal.reset(); // the house detail of the natal chart does not apply
    fields.legend = false;

    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_today = nullptr;
    if (!m_state.isToday()) {
        m_today = new QPushButton("Today", controls);
        m_today->setProperty("variant", QStringLiteral("text"));
        m_today->setEnabled(!loading);
        connect(m_today, &QPushButton::clicked, this, [this] { m_state.showToday(); });
        row->addWidget(m_today);
    }
    m_pick = new QToolButton(controls);
    m_pick->setIcon(toQIcon(Icons::calendarToday, appColorsOf(this).textPrimary));
    m_pick->setIconSize(QSize(20, 20));
    m_pick->setAutoRaise(true);
    m_pick->setToolTip("Pick transit date");
    m_pick->setEnabled(!loading);
    connect(m_pick, &QToolButton::clicked, this, [this] { pickDate(); });
    row->addWidget(m_pick);
    fields.trailing = controls;

    // The order of the tests matters: a snapshot of the selected day wins over loading and error,
    // so reloading that day keeps its chart on screen with an updating subtitle.
    if (snapshot != nullptr) {
        fields.layout
            = std::make_shared<const ChartLayout>(chartLayoutFromChart(snapshot->transitChart));
        fields.updating = loading;
        if (loading) {
            fields.subtitle = "Updating transit positions…";
        } else {
            const QDate& day = m_state.date();
            // The chart is cast for 12:00 of the day on the kundli's clock,
            // and says so.
            const std::string date = app::formatDateTime(
                engine::CivilDateTime { day.year(), day.month(), day.day(), 12, 0, 0, 0 },
                m_state.use24HourTime());
            const std::string lagna(engine::SignNames[engine::signIndexOfLongitude(
                snapshot->transitChart.houses.ascendant)]);
            fields.subtitle = QString::fromStdString(
                (m_state.isToday() ? "Today · " : "") + date + " · Lagna " + lagna);
        }
    } else if (loading) {
        fields.subtitle = "Loading transit positions…";
        m_empty = new EmptyState(
            Icons::schedule, "Loading transits", "Calculating positions for the selected date…");
        fields.body = chartSizedBox(m_empty, m_common.chartSize);
    } else if (m_state.error()) {
        fields.subtitle = "Transit chart unavailable";
        // The retry loads the selected day again, not today.
        m_error = new ErrorCard(*m_state.error(), [this] { m_state.load(); });
        fields.body = m_error;
    } else {
        fields.subtitle = "Transit chart";
        // Reached with no snapshot for the day, no load running and no error, as before the first
        // load.
        m_empty = new EmptyState(
            Icons::schedule, "No transit data", "Pick a date or click Retry to load transits.");
        fields.body = chartSizedBox(m_empty, m_common.chartSize);
    }
    m_card = new ChartCard(fields, this);
    if (!fields.layout) m_card->setActions({}); // nothing to copy
    layout()->addWidget(m_card);

    if (snapshot != nullptr) {
        if (const auto line = sadeSatiLine(snapshot->sadeSati)) {
            auto* small = new AppCard(QMargins(12, 8, 12, 8), this);
            m_sadeSati = makeLabel(QString::fromStdString(*line), secondaryTextStyle(13), small);
            m_sadeSati->setWordWrap(true);
            small->body()->addWidget(m_sadeSati);
            // Remembered so that the next rebuild can remove this card too; the label alone would
            // leave its frame behind.
            m_sadeSatiCard = small;
            layout()->addWidget(small);
        }
    }
}

void TransitChartCard::pickDate()
{
    // The guard turns null if the state is destroyed. After the picker returns, only local
    // variables are used and no member, because this card may itself be deleted by then.
    QPointer<TransitDayState> state(&m_state);
    const std::optional<QDate> picked = transitDayPicker()(this, m_state.date());
    // The panel may be rebuilt, or the screen gone, while the picker is
    // open; the pick goes to the state only while it lives.
    if (picked && state) state->showDay(*picked);
}

} // namespace velari::screens

#include "moc_transit_chart_card.cpp"
