/*
 * Turns a kundli and a chosen day into daily, weekly and monthly forecasts, flattens these into
 * plain blocks, and draws the blocks as two columns of headers and cards. A load copies its
 * inputs, hands them to the Loadable and reports back through the changed and finished signals:
 * refresh() picks the stack page for the current state, and rebuildContent() replaces the cards.
 * Both the load and the day header read m_date, so it has to be set before either runs. The block
 * builders create no widgets and can be called alone.
 */
#include "screens/chart/forecast/daily_forecast_page.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/date_format.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/profile/kundli_forecast.h"
#include "app/theme/app_colors.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/forecast/page_title_bar.h"
#include "screens/chart/transit_day_state.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cstdint>
#include <memory>

namespace velari::screens {

namespace {

    ForecastBlock header(
        std::string title, std::string subtitle, QRgb color, std::string help = {}, int gap = 0)
    {
        // The values follow the member order of ForecastBlock, so a member added or moved there
        // must be matched here and in text(). The body is empty, and expanded, left out at the
        // end, keeps its default of false.
        return { true, std::move(title), std::move(subtitle), {}, color, std::move(help), gap };
    }

    // Takes help before subtitle, the reverse of their order in the block, so that subtitle can be
    // left out. Both are strings, so a call with the two swapped would still compile.
    ForecastBlock text(std::string title, std::string body, QRgb color, std::string help,
        std::string subtitle = {}, int gap = 0)
    {
        return { false, std::move(title), std::move(subtitle), std::move(body), color,
            std::move(help), gap };
    }

    // Works from one cast, so the three forecasts agree on chart, clock and calculation settings.
    // The daily forecast gets the date with its time of day, the weekly one the calendar day
    // alone, and the monthly one just the month and year.
    ForecastSet computeForecasts(app::JyotishService& service, const app::CastKundli& cast,
        const engine::CivilDateTime& date, engine::InterpretationLocale locale)
    {
        // Must come before the engine is used below, since a load can be the first work to reach
        // it.
        service.ensureInitialized();
        const engine::Jyotish& engine = service.engine();
        const app::KundliProfile& profile = cast.profile;
        const engine::VedicChart& chart = cast.chart;
        const engine::GeographicLocation location = cast.location();
        // The days on the kundli's clock, each at the offset it shows then.
        const engine::OffsetClock clock = cast.offsetClock();
        const app::EngineArguments arguments = cast.arguments();
        const engine::CalculationFlags& flags = arguments.flags;
        const engine::NodeType node = arguments.nodeType;
        ForecastSet set;
        set.daily = app::kundliDailyForecast(engine, cast, date, locale);
        set.monthly = engine.monthlyForecast(profile.birthDateTime, location, date.month, chart,
            date.year, locale, clock, flags, node);
        set.weekly = engine.weeklyForecast(
            profile.birthDateTime, location, chart, date.date(), locale, clock, flags, node);
        return set;
    }

} // namespace

// Only a header block places trailing; a text block ignores it, so pass a widget here together
// with a header. The caller owns the returned widget until a layout takes it.
QWidget* forecastBlockWidget(const ForecastBlock& block, Router* router, QWidget* trailing)
{
    if (block.header) {
        return new SectionHeader(
            { QString::fromStdString(block.title), QString::fromStdString(block.subtitle),
                Icons::autoAwesome, QColor::fromRgba(block.color), trailing,
                QString::fromStdString(block.helpKey), false, router });
    }
    ExpandableSectionFields fields;
    fields.title = QString::fromStdString(block.title);
    if (!block.subtitle.empty()) fields.subtitle = QString::fromStdString(block.subtitle);
    fields.body = QString::fromStdString(block.body);
    fields.accentColor = QColor::fromRgba(block.color);
    fields.helpTopic = QString::fromStdString(block.helpKey);
    fields.router = router;
    auto* section = new ExpandableSection(fields);
    // The fields carry no open state, so a block that starts open is toggled once, straight after
    // it is built.
    if (block.expanded) section->toggle();
    return section;
}

// Both ends belong to the week, hence six days are added, not seven. QDate carries the month and
// year: 29 Dec 2025 plus 6 days is 4 Jan 2026.
std::string weekSubtitle(const engine::CivilDateTime& weekStart)
{
    const QDate first(weekStart.year, weekStart.month, weekStart.day);
    const QDate last = first.addDays(6);
    return app::formatDisplayDate(weekStart) + " – "
        + app::formatDisplayDate(engine::CivilDate { last.year(), last.month(), last.day() });
}

// A month outside 1 to 12 gives the year alone, which also keeps the array index below in range.
std::string monthSubtitle(int year, int month)
{
    // The month by its name, as a reader says it ("January 2026").
    if (month < 1 || month > 12) return std::to_string(year);
    // The names are indexed from 0, so month 3 reads index 2 and gives "March 2026" for the year
    // 2026.
    return std::string(app::EnglishMonthNames[static_cast<std::size_t>(month - 1)]) + " "
        + std::to_string(year);
}

// The date in the header comes from the caller, not from the forecast, so the view can name a
// newly picked day before its forecast has arrived. The header is pushed first because
// rebuildContent() gives the first block of the column the "Pick date" button.
std::vector<ForecastBlock> dayColumnBlocks(
    const engine::DailyForecast& daily, const engine::CivilDateTime& date)
{
    std::vector<ForecastBlock> blocks;
    blocks.push_back(header("Daily Forecast", app::formatDisplayDate(date),
        app::BrandColor::Saffron, "daily-forecast"));
    blocks.push_back(text("Summary", daily.headline, app::BrandColor::Saffron, "daily-forecast",
        "Today's overall outlook"));
    blocks.back().expanded = true; // the day's card is read without a click
    // An empty line adds no block at all, so neither a bare title nor the gap of 10 that goes with
    // it is left behind.
    auto optional = [&](const char* title, const std::string& body, QRgb color, const char* help) {
        if (!body.empty()) blocks.push_back(text(title, body, color, help, {}, 10));
    };
    optional("Running Dasha", daily.dashaSummary, app::BrandColor::Maroon, "vimshottari");
    optional("Yogini Dasha", daily.yoginiLine, app::BrandColor::Gold, "vimshottari");
    optional("Life area focus", daily.focusLine, app::BrandColor::Green, "life-areas");
    optional("Caution", daily.watchLine, app::BrandColor::Orange, "behavior");
    optional("What to do today", daily.adviceLine, app::BrandColor::Saffron, "behavior");
    return blocks;
}

// Lists today's transits first, then the week, then the month; a forecast that is not given leaves
// out its header along with its cards. Lines and planets are matched by index. If there are fewer
// planets than lines, the rest get numbered titles: with two planets, the third line is titled
// "Gochar 3".
std::vector<ForecastBlock> outlookColumnBlocks(const engine::DailyForecast& daily,
    const std::optional<engine::WeeklyForecast>& weekly,
    const std::optional<engine::MonthlyForecast>& monthly)
{
    std::vector<ForecastBlock> blocks;
    blocks.push_back(header(
        "Today's Gochar", "Personalized transit phal", app::BrandColor::Saffron, "gochar-phal"));
    // Each card is titled by its planet, as Insights names them.
    for (std::size_t i = 0; i < daily.transitLines.size(); ++i)
        blocks.push_back(text(i < daily.transitPlanets.size() ? daily.transitPlanets[i]
                                                              : "Gochar " + std::to_string(i + 1),
            daily.transitLines[i], app::BrandColor::Saffron, "transits"));
    if (weekly) {
        blocks.push_back(
            header("This Week", weekSubtitle(weekly->weekStart), app::BrandColor::Saffron, {}, 12));
        if (!weekly->antarLine.empty())
            blocks.push_back(text(
                "Antar dasha theme", weekly->antarLine, app::BrandColor::Maroon, "antardasha"));
        // A week can have no events, and front() on an empty vector is undefined, so the headline
        // then gets an empty date.
        const std::string firstDate = weekly->events.empty()
            ? std::string()
            : app::formatDisplayDate(weekly->events.front().date);
        // The headline is resolved in the locale stored with the weekly forecast, so it stays in
        // the language the forecast was computed in even if the setting has changed since.
        blocks.push_back(text("Week summary",
            engine::weekHeadlinePair(*weekly, firstDate).resolve(weekly->locale),
            app::BrandColor::Saffron, "daily-forecast"));
        // Each day of the week in the app's date form, its weekday named.
        const engine::CivilDate first = weekly->weekStart.date();
        // The date comes from the index, so days must run in order from weekStart without gaps:
        // with a week starting on 29 Dec, index 3 is labelled 1 Jan.
        for (std::size_t i = 0; i < weekly->days.size(); ++i)
            blocks.push_back(
                text(app::formatWeekdayDate(engine::addDays(first, static_cast<std::int64_t>(i))),
                    weekly->days[i].text, app::BrandColor::Saffron, "gochar-phal"));
        for (const engine::TransitEvent& event : weekly->events)
            blocks.push_back(text("Key transit", app::formatEventLine(event, weekly->locale),
                app::BrandColor::Umber, "transits"));
    }
    if (monthly) {
        blocks.push_back(header("This Month", monthSubtitle(monthly->year, monthly->month),
            app::BrandColor::Maroon, {}, 12));
        if (!monthly->muddaLine.empty())
            blocks.push_back(
                text("Mudda dasha", monthly->muddaLine, app::BrandColor::Gold, "mudda-dasha"));
        if (!monthly->numerologyLine.empty())
            blocks.push_back(text(
                "Personal month", monthly->numerologyLine, app::BrandColor::Maroon, "numerology"));
        blocks.push_back(
            text("Monthly outlook", monthly->headline, app::BrandColor::Maroon, "daily-forecast"));
        for (const engine::TransitEvent& event : monthly->events)
            blocks.push_back(text("Key date", app::formatEventLine(event, monthly->locale),
                app::BrandColor::Umber, "transits"));
    }
    return blocks;
}

// One picker is shared by all views and returned by reference, so assigning to it changes what the
// next click opens everywhere. It is built on the first call.
DailyForecastView::DayPicker& DailyForecastView::dayPicker()
{
    static DayPicker picker
        = [](QWidget* parent, const QDate& initial) { return pickDay(parent, initial); };
    return picker;
}

// The base class is built before the members, so m_date can already use m_cast; the cast parameter
// has been moved from by then and must not be read. The pages and connections are set up before
// the first refresh() and the first load, which rely on them.
DailyForecastView::DailyForecastView(
    const ScreenServices& services, app::CastKundli cast, QWidget* parent)
    : KundliReadingPage(services, std::move(cast), parent)
    , m_forecast(services.engineLane, services.engine)
    , m_date(m_cast.wallClock(services.clock.now()))
    , m_stack(new QStackedWidget(this))
{
    app::JyotishService* engine = &m_service;
    // Captures the service and not the view, because the source runs on the engine worker and must
    // not touch widgets. The service therefore has to outlive a running load.
    m_source = [engine](const app::CastKundli& cast, const engine::CivilDateTime& date,
                   engine::InterpretationLocale locale) {
        return computeForecasts(*engine, cast, date, locale);
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);

    m_progressPage = new QWidget;
    auto* progress = new QVBoxLayout(m_progressPage);
    progress->addStretch(1);
    progress->addWidget(new CircularProgress(36), 0, Qt::AlignHCenter);
    progress->addStretch(1);
    m_stack->addWidget(m_progressPage);

    m_errorPage = new QWidget;
    auto* errorColumn = new QVBoxLayout(m_errorPage);
    errorColumn->setContentsMargins(pagePadding(1000));
    errorColumn->addStretch(1);
    // A retry loads m_date as it stands, so it asks again for the day that failed.
    m_errorCard = new ErrorCard(
        QString(), [this] { loadDailyForecast(); }, m_errorPage);
    errorColumn->addWidget(m_errorCard);
    errorColumn->addStretch(1);
    m_stack->addWidget(m_errorPage);

    m_empty = new EmptyState(
        Icons::today, "No forecast", "Could not load forecast for this date.", nullptr);
    m_stack->addWidget(m_empty);

    m_contentHolder = new QWidget;
    auto* holder = new QVBoxLayout(m_contentHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->setSpacing(0);
    m_reloadBar = new LinearProgress(m_contentHolder);
    m_reloadBar->setFixedHeight(2);
    holder->addWidget(m_reloadBar);
    m_stack->addWidget(m_contentHolder);

    connect(&m_forecast, &LoadableState::changed, this, [this] { refresh(); });
    // An error leaves the cards alone, since there is no new forecast to draw. Otherwise they are
    // rebuilt first, so that refresh() shows a holder that already has its new content.
    connect(&m_forecast, &LoadableState::finished, this, [this] {
        if (error()) return;
        rebuildContent();
        refresh();
    });
    refresh();
    // The first load starts once the view is set up (and its source chosen).
    QTimer::singleShot(0, this, [this] { loadDailyForecast(); });
}

// Copies everything the load needs before it starts, so the worker never reads members that the
// user interface may change meanwhile. The cast is held by a shared pointer, so copies of the
// closure share one kundli.
void DailyForecastView::loadDailyForecast()
{
    const ForecastSource source = m_source;
    const auto cast = std::make_shared<const app::CastKundli>(m_cast);
    const engine::CivilDateTime date = m_date;
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    // The natal chart's frame: the transits and calendars are cast under the
    // preferences the kundli was cast with, which the cast carries.
    m_forecast.run([source, cast, date, locale] { return source(*cast, date, locale); });
}

// Returns a copy, or nothing while no forecast is stored. During a reload this can still be the
// forecast of the day shown before.
std::optional<engine::DailyForecast> DailyForecastView::daily() const
{
    if (!m_forecast.value()) return std::nullopt;
    return m_forecast.value()->daily;
}

void DailyForecastView::pickForecastDate()
{
    const QDate initial(m_date.year, m_date.month, m_date.day);
    // A cancelled picker returns no date, and then neither the day nor the forecast changes.
    if (const std::optional<QDate> picked = dayPicker()(this, initial)) showDate(*picked);
}

void DailyForecastView::showDate(const QDate& date)
{
    // Only the day changes and the time of day is kept: a view opened at 14:05 asks for the picked
    // day at 14:05 too. This comes first because the rebuild and the load below both read m_date.
    m_date
        = { date.year(), date.month(), date.day(), m_date.hour, m_date.minute, m_date.second, 0 };
    if (m_forecast.value()) rebuildContent(); // the header names the new day at once
    loadDailyForecast();
}

QWidget* DailyForecastView::currentPage() const
{
    return m_stack->currentWidget();
}

// The order of the tests decides the page: a stored forecast wins over a running load, which then
// shows only as the thin bar, and a load wins over an error. The empty page is what remains when
// none of the three holds.
void DailyForecastView::refresh()
{
    if (m_forecast.value()) {
        m_stack->setCurrentWidget(m_contentHolder);
        m_reloadBar->setVisible(isLoading());
    } else if (isLoading()) {
        m_stack->setCurrentWidget(m_progressPage);
    } else if (error()) {
        m_errorCard->setMessage(*error());
        m_stack->setCurrentWidget(m_errorPage);
    } else {
        m_stack->setCurrentWidget(m_empty);
    }
}

// Throws away the whole scroll page and builds a new one from the stored set. Pointers from
// contentPage() and pickDateButton() are therefore good only until the next rebuild, and cards the
// reader opened return to their starting state.
void DailyForecastView::rebuildContent()
{
    delete m_content;
    m_content = nullptr;
    if (!m_forecast.value()) return;
    const ForecastSet& set = *m_forecast.value();
    m_pick = new QPushButton(
        toQIcon(Icons::calendarToday, QColor::fromRgba(app::BrandColor::Saffron)), "Pick date");
    m_pick->setProperty("variant", QStringLiteral("text"));
    m_pick->setToolTip("Pick date");
    connect(m_pick, &QPushButton::clicked, this, [this] { pickForecastDate(); });

    // Trailing goes to the first block alone, which both builders make a header, the kind of block
    // that can place it.
    auto columnOf = [this](const std::vector<ForecastBlock>& blocks, QWidget* trailing) {
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2); // the cards keep room for their shadows
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].gapAbove > 0) column->addSpacing(blocks[i].gapAbove);
            column->addWidget(
                forecastBlockWidget(blocks[i], m_router, i == 0 ? trailing : nullptr));
        }
        // Takes up the spare height, so the cards of the shorter column stay at the top beside a
        // longer one.
        column->addStretch(1);
        return widget;
    };
    auto* columns = new ResponsiveColumns(columnOf(dayColumnBlocks(set.daily, m_date), m_pick),
        columnOf(outlookColumnBlocks(set.daily, set.weekly, set.monthly), nullptr), 3, 2, 24);
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(pageBodyPadding(this));
    column->addWidget(new MaxWidthBox(columns));
    column->addStretch(1);
    m_content = new ScrollableBody(padded);
    // The cast relies on the constructor giving the holder a QVBoxLayout. The stretch lets the
    // content fill the height below the reload bar.
    static_cast<QVBoxLayout*>(m_contentHolder->layout())->addWidget(m_content, 1);
}

// The scaffold starts without an app bar, because the back callback needs this page. The shortcuts
// are added last, since they read the bar set just before. The callback holds the router by
// reference, so the router must outlive the page.
DailyForecastPage::DailyForecastPage(
    const ScreenServices& services, app::CastKundli cast, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_view(new DailyForecastView(services, std::move(cast)))
{
    setAppBar(makePageTitleBar(
        "Daily Forecast", [this, &router = services.router] { router.popPage(this); }));
    setBody(m_view);
    addBackShortcutsFromAppBar(this, appBar());
}

} // namespace velari::screens

#include "moc_daily_forecast_page.cpp"
