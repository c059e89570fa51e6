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
    , m_date(today())
{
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
    return m_snapshot && m_snapshotDate == m_date ? &*m_snapshot : nullptr;
}

void TransitDayState::load()
{
    m_loading = true;
    m_error.reset();
    emit changed();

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
    m_loader.run([source, profile, natal, moment] { return source(profile, natal, moment); },
        [this, day](const engine::TransitSnapshot& snapshot) {
            m_snapshot = snapshot;
            m_snapshotDate = day;
            m_loading = false;
            emit changed();
        },
        [this](const std::exception_ptr& failure) {
            m_error = QString::fromStdString(app::userMessageForError(failure, m_service));
            m_loading = false;
            emit changed();
        });
}

void TransitDayState::stayIdle()
{
    m_loader.cancel();
    m_loading = false;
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
