/*
 * Holds the selected day and loads its transits in the background for the views that listen to
 * changed. Selecting a day sets m_date and calls load, which hands a self-contained job to
 * m_snapshot; the loadable's own signal is passed on as changed. Each result carries the day it
 * was computed for, and readers get it only while that day is still selected.
 */
#include "screens/chart/transit_day_state.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/kit/inputs/date_time_pickers.h"

namespace velari::screens {

// today() already runs while the members are being initialised. That works because m_services and
// m_cast are declared before m_date, an order that must stay.
TransitDayState::TransitDayState(
    const ScreenServices& services, std::shared_ptr<const app::CastKundli> cast, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_service(services.engine)
    , m_cast(std::move(cast))
    , m_snapshot(services.engineLane, services.engine)
    , m_date(today())
{
    connect(&m_snapshot, &LoadableState::changed, this, &TransitDayState::changed);
}

// The clock is read on each call, so isToday can change at midnight while m_date stays the same.
QDate TransitDayState::today() const
{
    const engine::CivilDate day = m_cast->today(m_services.clock.now());
    return { day.year, day.month, day.day };
}

bool TransitDayState::isToday() const
{
    return m_date == today();
}

const engine::TransitSnapshot* TransitDayState::snapshotOfSelectedDay() const
{
    const auto& held = m_snapshot.value();
    return held && held->day == m_date ? &held->snapshot : nullptr;
}

void TransitDayState::load()
{
    TransitSource source = m_source;
    if (!source) {
        app::JyotishService* service = &m_service;
        source = [service](const app::CastKundli& cast, engine::Instant moment) {
            return app::currentTransits(
                *service, cast.profile, cast.chart, moment, cast.preferences);
        };
    }
    // The job gets its own copies of the source, the shared cast, the moment and the day, so a
    // later showDay cannot alter a load already under way.
    std::shared_ptr<const app::CastKundli> cast = m_cast;
    const QDate day = m_date;
    const engine::Instant moment
        = selectedDateNoonUtc({ day.year(), day.month(), day.day() }, *m_cast);
    // With 3 May held and 4 May selected this is false and the inputs count as changed; loading 4
    // May again once it is held counts as the same.
    const bool sameDay = snapshotOfSelectedDay() != nullptr;
    m_snapshot.run(
        [source, cast, moment, day] {
            return DaySnapshot { day, source(*cast, moment) };
        },
        sameDay ? LoadInputs::same : LoadInputs::changed);
}

bool TransitDayState::use24HourTime() const
{
    return m_controller.settings().use24HourTime;
}

void TransitDayState::stayIdle()
{
    m_snapshot.cancel();
    emit changed();
}

void TransitDayState::showDay(const QDate& date)
{
    // The date must be set first, since load reads it for both the moment and the same-day test.
    m_date = date;
    load();
}

void TransitDayState::showToday()
{
    showDay(today());
}

void TransitDayState::stepDays(int days)
{
    // Calendar days, so a night whose clock changes is still one day.
    showDay(m_date.addDays(days));
}

std::optional<QDate> pickDay(QWidget* parent, const QDate& initial)
{
    AppDatePickerOptions options;
    options.initial = initial;
    options.windowTitle = QStringLiteral("Pick transit date");
    options.heading.clear();
    return showAppDatePicker(parent, options);
}

DayPicker& transitDayPicker()
{
    // One picker is shared by all callers and returned by reference, so assigning to the result
    // replaces it for later calls.
    static DayPicker picker = pickDay;
    return picker;
}

} // namespace velari::screens

#include "moc_transit_day_state.cpp"
