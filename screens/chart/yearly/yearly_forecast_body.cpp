/*
 * Builds the widgets for one forecast that has already been computed, in a single pass through the
 * constructor. The copy text and its bar come first, because the header takes the bar as its
 * trailing widget; the cards follow from top to bottom, and the last step picks one column or two.
 * A different year means a new body: the year row passes the wanted year to the callback and
 * changes nothing itself. The Mudda and calendar cards and the columns widget are made only when
 * the forecast has data for them, so their pointers may stay null.
 */
#include "screens/chart/yearly/yearly_forecast_body.h"

#include "app/clock/clock.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "engine/common/text_util.h"
#include "reports/text/result_texts.h"
#include "screens/chart/yearly/yearly_forecast_text.h"
#include "screens/drawing/small_caption.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace velari::screens {

namespace {

    constexpr Icon DateRange { 0xE916 };
    constexpr Icon Timeline { 0xE922 };
    constexpr Icon Public { 0xE80B };

    // Gathers the fields that the summary, quarter and life area sections have in common. The
    // anchor is read as Latin-1, so it must stay a plain key. The section is made without naming a
    // parent; the caller adds it to a layout straight away, and that gives it an owner.
    ExpandableSection* section(const QString& title, std::optional<QString> subtitle,
        const QString& body, const QColor& colour, const char* anchor, Router* router)
    {
        ExpandableSectionFields fields;
        fields.title = title;
        fields.subtitle = std::move(subtitle);
        fields.body = body;
        fields.accentColor = colour;
        fields.helpTopic = QString::fromLatin1(anchor);
        fields.router = router;
        return new ExpandableSection(fields);
    }

} // namespace

YearlyForecastYearRow::YearlyForecastYearRow(
    int year, std::function<void(int)> onYearChanged, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Equal stretches at both ends keep the two buttons and the label together in the middle,
    // whatever the width.
    row->addStretch(1);
    m_previous = new QPushButton(
        toQIcon(Icons::chevronLeft, brand::Saffron), QStringLiteral("Previous year"), this);
    m_previous->setProperty("variant", "text");
    row->addWidget(m_previous);
    m_year = makeLabel(QStringLiteral("Year %1").arg(year), app::bodyTextStyle({}, 15, 600), this);
    row->addWidget(m_year);
    m_next = new QPushButton(QStringLiteral("Next year"), this);
    m_next->setIcon(toQIcon(Icons::chevronRight, brand::Saffron));
    m_next->setLayoutDirection(Qt::RightToLeft); // the chevron after the label
    m_next->setProperty("variant", "text");
    row->addWidget(m_next);
    row->addStretch(1);
    // One shared holder serves both buttons, so the callback is moved in once and not copied for
    // each click handler.
    auto step = std::make_shared<std::function<void(int)>>(std::move(onYearChanged));
    // The year is fixed when the row is built: a row for 2026 asks for 2025 here and 2027 below,
    // however often it is clicked. The row for the new year has to come from whoever handles the
    // callback. An empty callback turns the click into a no-op.
    connect(m_previous, &QPushButton::clicked, this, [step, year] {
        if (*step) (*step)(year - 1);
    });
    connect(m_next, &QPushButton::clicked, this, [step, year] {
        if (*step) (*step)(year + 1);
    });
}

YearlyForecastBody::YearlyForecastBody(const app::Clock& clock,
    const engine::CivilDateTime& generatedAt, const app::ZoneClock& kundliClock,
    const engine::YearlyForecast& forecast, int year, const QString& profileName,
    std::function<void(int)> onYearChanged, Router* router, QWidget* parent,
    const app::AppSettings& settings)
    : QWidget(parent)
{
    // Holds all but the calendar. It has no parent yet; it gets one at the end, from the outer
    // layout or from the columns.
    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_copyLabel = yearlyForecastCopyLabel(year, profileName);
    // The text is composed once, here, with the settings as they are now. A later change of the
    // clock style or footer reaches it only through a new body.
    m_copyText = QString::fromStdString(
        reports::yearlyForecastText(forecast, year, profileName.toStdString(),
            { generatedAt, settings.use24HourTime, settings.includeExportFooter, kundliClock }));
    m_copyBar = new CopyShareBar(clock, m_copyText, m_copyLabel, QStringLiteral("yearly_forecast"));
    // The file takes the date its text says it was generated on.
    m_copyBar->setFileDay(QDate(generatedAt.year, generatedAt.month, generatedAt.day));
    SectionHeaderFields header;
    header.title = QStringLiteral("Yearly Forecast %1").arg(year);
    header.subtitle = profileName;
    header.icon = DateRange;
    header.color = brand::Orange;
    header.helpKey = QStringLiteral("yearly-forecast");
    header.router = router;
    header.trailing = m_copyBar;
    m_header = new SectionHeader(header);
    column->addWidget(m_header);

    // The callback is moved away here, so nothing further down may use it.
    m_yearRow = new YearlyForecastYearRow(year, std::move(onYearChanged));
    column->addWidget(m_yearRow);

    column->addWidget(section(QStringLiteral("Varshaphal Summary"),
        QStringLiteral("Solar return themes for %1").arg(year),
        app::toQString(forecast.munthaSummary), brand::Orange, "varshaphal", router));

    // Without key events the whole card is left out, so no title stands over an empty card.
    if (!forecast.keyTransitEvents.empty()) {
        auto* card = new SectionCard({ QStringLiteral("Key transit dates"), std::nullopt, Timeline,
            brand::Saffron, {}, QStringLiteral("transits"), router });
        // Lines are worded in the locale stored in the forecast, not one looked up now, so they
        // match the language it was computed for.
        for (const engine::TransitEvent& event : forecast.keyTransitEvents)
            card->addChild(smallCaption(QStringLiteral("• ")
                + app::toQString(app::formatEventLine(event, forecast.locale))));
        column->addWidget(card);
    }

    for (const engine::ForecastQuarter& quarter : forecast.quarters) {
        std::optional<QString> subtitle;
        // The first event doubles as the subtitle and still appears in the body. With events A and
        // B the subtitle is A, and the body is the Mudda text, A and B on three lines. With no
        // events the subtitle stays unset.
        if (!quarter.eventLines.empty()) subtitle = app::toQString(quarter.eventLines.front());
        QStringList events;
        for (const std::string& line : quarter.eventLines)
            events << app::toQString(line);
        ExpandableSection* made = section(QStringLiteral("Quarter %1").arg(quarter.quarter),
            subtitle, app::toQString(quarter.muddaText) + QChar('\n') + events.join(QChar('\n')),
            brand::Saffron, "yearly-forecast", router);
        // Kept in the forecast's order for quarterSections(); the pointers do not own the
        // sections, the widget tree does.
        m_quarters.push_back(made);
        column->addWidget(made);
    }

    if (!forecast.varshaphal.muddaPeriods.empty()) {
        m_mudda = new SectionCard({ QStringLiteral("Mudda Dasha (annual)"), std::nullopt,
            Icons::schedule, brand::Saffron, {}, QStringLiteral("mudda-dasha"), router });
        for (const engine::MuddaPeriod& period : forecast.varshaphal.muddaPeriods) {
            // Each line is stored and then shown from the store, so muddaLines() gives exactly
            // what the card displays.
            m_muddaLines << muddaPeriodLine(period, kundliClock);
            m_mudda->addChild(smallCaption(m_muddaLines.back()));
        }
        column->addWidget(m_mudda);
    }

    SectionHeaderFields areas;
    areas.title = QStringLiteral("Life Areas");
    areas.subtitle = QStringLiteral("Yearly outlook by theme");
    areas.icon = Icons::autoAwesome;
    areas.color = brand::Maroon;
    areas.helpKey = QStringLiteral("life-areas");
    areas.router = router;
    column->addWidget(new SectionHeader(areas));
    for (const engine::LifeAreaInsight& area : forecast.lifeAreas)
        column->addWidget(section(app::toQString(area.title), std::nullopt,
            app::toQString(area.text), brand::Maroon, "life-areas", router));

    if (!forecast.sahamLines.empty()) {
        column->addWidget(makeLabel(QStringLiteral("Tajika Sahams"), app::headingTextStyle(16)));
        for (const std::string& line : forecast.sahamLines)
            column->addWidget(smallCaption(app::toQString(line)));
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // With no events the main column fills the body alone, and the early return leaves the
    // calendar card and the columns null, as their accessors promise.
    if (forecast.calendar.events.empty()) {
        outer->addWidget(main);
        return;
    }
    // The title counts all events, while the lines below stop at the limit. For 55 events the
    // title says 55, and the card holds 40 lines plus one that counts the other 15.
    m_calendar = new SectionCard(
        { QStringLiteral("Transit calendar (%1)")
                .arg(app::toQString(engine::countedNoun(
                    static_cast<long long>(forecast.calendar.events.size()), "event", "events"))),
            std::nullopt, Public, brand::Saffron, {}, QStringLiteral("gochar-phal"), router });
    m_calendarLines = transitCalendarLines(forecast.calendar);
    for (const QString& line : m_calendarLines)
        m_calendar->addChild(smallCaption(line));
    // Both parts go into the columns widget, and only that widget goes into the outer layout; main
    // must not be added to both.
    m_columns = new ResponsiveColumns(main, m_calendar, 3, 2);
    outer->addWidget(m_columns);
}

} // namespace velari::screens

#include "moc_yearly_forecast_body.cpp"
