/*
 * Words the Mudda periods, the transit calendar and the copy label. Period bounds are instants and
 * are read on the kundli's clock first; calendar events already carry a civil date.
 */
#include "screens/chart/yearly/yearly_forecast_text.h"

#include "app/format/date_format.h"
#include "app/format/qt_text.h"
#include "engine/common/number_format.h"
#include "engine/common/text_util.h"
#include "engine/common/time.h"

#include <chrono>

namespace velari::screens {

namespace {

    QString displayDate(const engine::CivilDate& date)
    {
        return app::toQString(app::formatDatePattern(date, "dd MMM yyyy"));
    }

} // namespace

QString muddaPeriodLine(const engine::MuddaPeriod& period, const app::ZoneClock& kundliClock)
{
    using namespace std::chrono;
    // Elapsed time in days of 86400 seconds, fractions kept, so a change of clock offset within
    // the period does not alter its length. Below, 73 days / 365.25 is printed as "0.20 yr".
    const double days = duration<double, std::ratio<86400>>(period.end - period.start).count();
    const auto dateOf = [&kundliClock](engine::Instant at) {
        return app::toQString(app::formatDatePattern(kundliClock.wallClock(at), "dd MMM yyyy"));
    };
    return app::toQString(period.lord) + QStringLiteral(": ") + dateOf(period.start)
        + QStringLiteral(" – ") + dateOf(period.end) + QStringLiteral(" (")
        + app::toQString(engine::formatFixed(days / 365.25, 2)) + QStringLiteral(" yr)");
}

QStringList transitCalendarLines(const engine::TransitCalendar& calendar)
{
    QStringList lines;
    const auto& events = calendar.events;
    // 43 events give 40 lines and a last one for the other 3; exactly 40 give no last line, and an
    // empty calendar gives an empty list.
    const std::size_t shown
        = std::min(events.size(), static_cast<std::size_t>(YearlyCalendarLineLimit));
    for (std::size_t i = 0; i < shown; ++i) {
        const engine::TransitEvent& event = events[i];
        // Every event's description names its planet ("Venus enters Pisces").
        lines << displayDate(event.date) + QStringLiteral(" · ")
                + app::toQString(event.description);
    }
    if (events.size() > shown)
        lines << app::toQString("… and "
            + engine::countedNoun(
                static_cast<long long>(events.size() - shown), "more event", "more events"));
    return lines;
}

QString yearlyForecastCopyLabel(int year, const QString& name)
{
    // Trimming first makes a name of spaces count as blank, so no dash is left hanging.
    const QString trimmed = name.trimmed();
    QString label = QStringLiteral("Yearly forecast %1").arg(year);
    if (!trimmed.isEmpty()) label += QStringLiteral(" — ") + trimmed;
    return label;
}

} // namespace velari::screens
