#include "screens/chart/transit_day_state.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/kit/inputs/date_time_pickers.h"

namespace velari::screens {

TransitDayState::TransitDayState(const ScreenServices& services, app::KundliProfile profile,
    engine::VedicChart natal, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_service(services.engine)
    , m_profile(std::move(profile))
    , m_natal(std::move(natal))
    , m_snapshot(services.engineLane, services.engine)
    , m_date(today())
{
    connect(&m_snapshot, &LoadableState::changed, this, &TransitDayState::changed);
}

QDate TransitDayState::today() const
{
    return m_services.clock.localDate();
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
        source = [service, preferences = m_controller.chartPreferences()](
                     const app::KundliProfile& profile, const engine::VedicChart& natal,
                     engine::Instant moment) {
            return app::currentTransits(*service, profile, natal, moment, preferences);
        };
    }
    const app::KundliProfile profile = m_profile;
    const engine::VedicChart natal = m_natal;
    const QDate day = m_date;
    const engine::Instant moment
        = selectedDateNoonUtc({ day.year(), day.month(), day.day() }, m_profile);
    const bool sameDay = snapshotOfSelectedDay() != nullptr;
    m_snapshot.run(
        [source, profile, natal, moment, day] {
            return DaySnapshot { day, source(profile, natal, moment) };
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
    static DayPicker picker = pickDay;
    return picker;
}

} // namespace velari::screens
