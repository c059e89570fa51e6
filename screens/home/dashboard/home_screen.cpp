/*
 * Builds the dashboard page and keeps it in step with the saved kundlis, the settings, the default
 * city and the day. The sections are made once by the constructor; relayout() then moves them
 * between one and two columns as the window's width changes, and rebuild() hands them new data. A
 * controller change, a search, the end of a city read and a new day all lead to rebuild(), which
 * refreshes the shared members (the recent kundlis, the active one, the day) before the cards and
 * rows read them. Both functions use the widgets without null checks, so buildUi() must run first.
 */
#include "screens/home/dashboard/home_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/reminders/reminder_actions.h"
#include "app/theme/app_colors.h"
#include "engine/chart/vedic_chart.h"
#include "screens/home/dashboard/dashboard_tiles.h"
#include "screens/home/dashboard/day_cards.h"
#include "screens/home/dashboard/forecast_cards.h"
#include "screens/home/dashboard/guru_tip_card.h"
#include "screens/home/dashboard/home_card.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/home/dashboard/recent_kundlis.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/entrance.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/kit/theme/apply_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // The shell's tabs this page selects.
    constexpr int HomeGuruTab = 1;
    constexpr int HomeKundliTab = 2;
    constexpr int HomePanchangTab = 3;
    constexpr int HomeMatchTab = 4;
    // The panchang screen's list of vratas.
    constexpr int HomeVrataListTab = 1;
    // The limit given for the recent list. The first kundli of that list is also the one the
    // greeting and the forecast cards follow.
    constexpr std::size_t HomeRecentCount = 5;
    constexpr Icon HomeSearchIcon { 0xE8B6 };

    // Empties a column without deleting its widgets.
    void takeSections(QVBoxLayout* column)
    {
        // takeAt() gives up ownership of the layout item, so it is deleted here. The widget behind
        // it belongs to its parent and lives on, ready to be placed again; spacings and stretches
        // are items too and go for good.
        while (QLayoutItem* item = column->takeAt(0))
            delete item;
    }

    void placeSection(QVBoxLayout* column, QWidget* section, int gapBefore)
    {
        // The first section of a column gets no gap: when the header is hidden, the create card
        // stands at the very top in spite of the 24 asked for it.
        if (gapBefore > 0 && column->count() > 0) column->addSpacing(gapBefore);
        column->addWidget(section);
    }

} // namespace

HomeScreen::HomeScreen(const ScreenServices& services, QWidget* parent)
    : HomeScreen(services, engineHomeSources(services.engine, services.zones), parent)
{
}

HomeScreen::HomeScreen(const ScreenServices& services, HomeSources sources, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_sources(std::move(sources))
    , m_opener(*this, services.engineLane)
    , m_day(app::PlaceClock().today(services.clock.now()))
{
    // m_day already holds a day read without a city, because the teaser tile built in here needs a
    // year. rebuild() replaces it with the day at the default city.
    buildUi();
    connect(&m_services.controller, &app::AppController::changed, this, &HomeScreen::rebuild);
    // A page left open notices midnight within about a minute.
    m_dayTimer.setInterval(60 * 1000);
    connect(&m_dayTimer, &QTimer::timeout, this, &HomeScreen::checkDay);
    m_dayTimer.start();
    new WindowWidthWatcher(this, [this] { relayout(); });
    relayout();
    rebuild();
    // Comes last, as its callbacks call rebuild() on the finished page. Until the list arrives the
    // cards have been given no city and no error.
    loadCities();
}

// Makes every section as a child of m_content and places none of them: relayout() does that, so a
// change of columns creates and deletes no section.
void HomeScreen::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new WidthLending<QWidget>;
    m_columns = new QHBoxLayout(m_content);
    m_columns->setSpacing(24);
    // The columns are layouts, not widgets: a section moved from one to the
    // other keeps its parent, so the move does not polish it again.
    m_left = new QVBoxLayout;
    m_right = new QVBoxLayout;
    for (QVBoxLayout* column : { m_left, m_right }) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The stretches share the width 3 to 2: of 1000 pixels left after margins and spacing, the
        // left column gets 600 and the right 400. relayout() sets the right one's to 0 when it is
        // empty.
        m_columns->addLayout(column, column == m_left ? 3 : 2);
    }
    outer->addWidget(new ScrollableBody(new MaxWidthBox(m_content), this));

    // The lambdas below capture this local by reference, which is sound after the function returns
    // because it names the router object itself. That object has to outlive the page's widgets.
    Router& router = m_services.router;
    m_headerRow = new WidthLending<QWidget>(m_content);
    auto* headerLayout = new QHBoxLayout(m_headerRow);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);
    headerLayout->addWidget(new DrawerMenuButton(m_headerRow), 0, Qt::AlignTop);
    m_header = new HomeHeader(m_headerRow);
    headerLayout->addWidget(m_header, 1);
    playEntrance(m_header, 0, EntranceSlide::fromLeft);

    m_createCard = makeCreateKundliCard([&router] { router.openWizard(); },
        [&router] { router.selectTab(HomeKundliTab); }, m_content);
    playEntrance(m_createCard, 100, EntranceSlide::fromBelow);

    // loadCities() ignores a call while a read is running, so pressing retry repeatedly starts
    // only one.
    auto retryCities = [this] { loadCities(); };
    m_panchang = new TodayPanchangCard(
        m_services, m_sources.panchang, [&router] { router.selectTab(HomePanchangTab); },
        retryCities, m_content);
    playEntrance(m_panchang, 150);
    m_calendar = new FestivalCalendarCard(
        m_services, m_sources.calendar,
        [this, &router] {
            // The wanted list is left with the controller before the tab is switched, so that it
            // is already there when the panchang screen comes up.
            m_services.controller.setPendingPanchangTab(HomeVrataListTab);
            router.selectTab(HomePanchangTab);
        },
        m_content);
    playEntrance(m_calendar, 160);

    buildForecastTiles();

    m_tip = new GuruTipCard(
        m_services, m_sources.tip,
        [&router](const std::optional<QString>& question) {
            // A question made of blanks is treated like none: the Guru tab opens and nothing is
            // asked.
            if (question && !question->trimmed().isEmpty())
                router.askGuru(*question);
            else
                router.selectTab(HomeGuruTab);
        },
        m_content);
    playEntrance(m_tip, 170);

    m_quickHeading = makeLabel(QStringLiteral("Quick actions"),
        app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::Medium), m_content);
    // Two kinds of action stand here. Those that go through openForActive() take along the kundli
    // that is active at the moment of the click; the others call the router with no kundli.
    std::vector<QuickAction> actions {
        { Icons::add, QStringLiteral("New Kundli"), QStringLiteral("Birth chart"),
            QColor::fromRgba(app::BrandColor::Saffron), [&router] { router.openWizard(); } },
        { Icons::wbSunny, QStringLiteral("Panchang"), QStringLiteral("Today & muhurta"),
            QColor::fromRgba(app::BrandColor::Gold),
            [&router] { router.selectTab(HomePanchangTab); } },
        { Icons::favorite, QStringLiteral("Match"), QStringLiteral("Gun Milan"),
            QColor::fromRgba(app::BrandColor::ErrorRed),
            [&router] { router.selectTab(HomeMatchTab); } },
        { Icons::helpOutline, QStringLiteral("Prashna"), QStringLiteral("Horary chart"),
            QColor::fromRgba(app::BrandColor::Maroon),
            [&router] { router.openTool(QString::fromLatin1(tool_id::prashna)); } },
        { Icons::book, QStringLiteral("Guides"), QStringLiteral("Learn Velari"),
            QColor::fromRgba(app::BrandColor::Umber),
            [&router] { router.openTool(QString::fromLatin1(tool_id::helpGuides)); } },
        { Icon { 0xEB8D }, QStringLiteral("Numerology"), QStringLiteral("Name & DOB"),
            QColor::fromRgba(app::BrandColor::Green),
            [this] { openForActive(tool_id::numerology); } },
        { Icon { 0xEA5F }, QStringLiteral("Calculators"), QStringLiteral("14 quick tools"),
            QColor::fromRgba(app::BrandColor::Orange),
            [this] { openForActive(tool_id::calculators); } },
        { Icon { 0xEA65 }, QStringLiteral("Wedding dates"), QStringLiteral("Marriage muhurta"),
            QColor::fromRgba(app::BrandColor::Saffron),
            [&router] { router.openTool(QString::fromLatin1(tool_id::marriageMuhurta)); } },
    };
    m_quick = new QuickActionGrid(std::move(actions), m_content);
    playEntrance(m_quick, 200);

    buildRecentSection();
}

// Builds both faces of this block: the teaser, forecast and transits of an active kundli, and the
// prompts to create one. All stay in the column for good, and updateForecastTiles() chooses
// between them by visibility.
void HomeScreen::buildForecastTiles()
{
    m_forecastTiles = new WidthLending<QWidget>(m_content);
    m_forecastColumn = new QVBoxLayout(m_forecastTiles);
    m_forecastColumn->setContentsMargins(0, 0, 0, 0);
    m_forecastColumn->setSpacing(16);
    // The name is left blank at first; updateForecastTiles() fills it in once there is an active
    // kundli, and renews the year with it.
    m_teaser = makeForecastTeaserTile(
        m_day.year, QString(),
        [this] {
            // m_active is read when the tile is clicked, not when it is built, so the click opens
            // the kundli shown at that time. The same holds for the two cards below.
            if (m_active) openYearlyForecast(*m_active);
        },
        m_forecastTiles);
    m_forecastColumn->addWidget(m_teaser);
    m_forecast = new PersonalForecastCard(
        m_services, m_sources.forecast,
        [this] {
            if (m_active) openDailyForecast(*m_active);
        },
        m_forecastTiles);
    m_forecastColumn->addWidget(m_forecast);
    Router& router = m_services.router;
    m_transits = new TodayTransitsCard(
        m_services, m_sources.transits,
        [this, &router] {
            if (m_active)
                openChartScreen(
                    router, *m_active, app::DefaultChartTab::analysis, analysis_tile::transits);
        },
        m_forecastTiles);
    m_forecastColumn->addWidget(m_transits);
    auto create = [&router] { router.openWizard(); };
    m_prompts.push_back(makeCreateKundliPromptTile(Icons::autoAwesome,
        QStringLiteral("Personal Forecast"),
        QStringLiteral("Create a kundli for daily & weekly forecasts"), create, m_forecastTiles));
    m_prompts.push_back(makeCreateKundliPromptTile(Icons::wbSunny,
        QStringLiteral("Today's Transits"),
        QStringLiteral("Save a birth chart to see personalized gochar"), create, m_forecastTiles));
    for (AppCard* prompt : m_prompts)
        m_forecastColumn->addWidget(prompt);
    playEntrance(m_teaser, 170);
    playEntrance(m_forecast, 172);
    playEntrance(m_transits, 175);
    // The prompts take the place of the teaser and the forecast and get the same numbers as those.
    // The fixed indexes rely on the two push_back() calls above.
    playEntrance(m_prompts[0], 170);
    playEntrance(m_prompts[1], 172);
}

// Lays out the search field, the heading row and an empty column for the rows. rebuildRows() fills
// that column with rows, a loading state or an empty state.
void HomeScreen::buildRecentSection()
{
    m_recentSection = new WidthLending<QWidget>(m_content);
    auto* column = new QVBoxLayout(m_recentSection);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_search = new QLineEdit;
    m_searchCard = new AppCard(m_search, QMargins(10, 4, 10, 4), m_recentSection);
    m_search->setPlaceholderText(QStringLiteral("Search kundlis"));
    m_search->setAccessibleName(QStringLiteral("Search kundlis"));
    m_search->addAction(
        toQIcon(HomeSearchIcon, appColorsOf(this).textSecondary), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 4px 2px; }"
                       "QLineEdit:focus { border: none; }"));
    // Typing refreshes the whole page and not just the rows, since the active kundli is picked
    // from the matches.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = searchQueryOf(text);
        rebuild();
    });
    column->addWidget(m_searchCard);

    auto* headingRow = new QHBoxLayout;
    m_recentHeading = makeLabel(QString(),
        app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::Medium), m_recentSection);
    headingRow->addWidget(m_recentHeading, 1);
    m_manageAll = new QPushButton(QStringLiteral("Manage all"), m_recentSection);
    m_manageAll->setProperty("variant", QStringLiteral("text"));
    m_manageAll->setCursor(Qt::PointingHandCursor);
    connect(m_manageAll, &QPushButton::clicked, this,
        [this] { m_services.router.selectTab(HomeKundliTab); });
    headingRow->addWidget(m_manageAll);
    column->addLayout(headingRow);

    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(10);
    column->addLayout(m_rowsColumn);

    // The page's bottom padding is a section of its own, placed last; relayout() sets its height
    // and leaves the bottom margin of the columns at 0.
    m_bottomSpace = new QWidget(m_content);
    m_bottomSpace->setFixedHeight(0);
}

// Margins, bottom space and the number of quick action columns follow the width on every call. The
// sections are taken out and placed again only when the number of columns or the header's
// visibility changes, so dragging the window's edge mostly costs little.
void HomeScreen::relayout()
{
    const double width = windowWidthOf(this);
    const bool wide = isWideWidth(width);
    // The header is hidden only at a medium width that is not also wide.
    const bool showHeader = wide || !isMediumWidth(width);
    QMargins padding = pagePadding(width);
    if (isMediumWidth(width)) padding.setTop(8);
    m_columns->setContentsMargins(padding.left(), padding.top(), padding.right(), 0);
    m_bottomSpace->setFixedHeight(padding.bottom());
    m_quick->setColumns(wide ? 4 : 2);
    // On the first call m_twoColumns and m_showHeader describe no layout yet, so m_layoutKnown
    // forces the placing even if they happen to match.
    if (m_layoutKnown && wide == m_twoColumns && showHeader == m_showHeader) return;
    m_layoutKnown = true;
    m_twoColumns = wide;
    m_showHeader = showHeader;

    QVBoxLayout* left = m_left;
    QVBoxLayout* right = m_right;
    // Both columns are emptied first. This also drops the old gaps and the closing stretch, which
    // would otherwise pile up with each change of layout.
    takeSections(left);
    takeSections(right);
    // A header that is not placed is still a child of m_content, so it has to be hidden or it
    // would stay on the page outside any layout.
    setShown(m_headerRow, showHeader);
    if (wide) {
        placeSection(left, m_headerRow, 0);
        placeSection(left, m_createCard, 24);
        placeSection(left, m_calendar, 16);
        placeSection(left, m_tip, 16);
        placeSection(left, m_quickHeading, 16);
        placeSection(left, m_quick, 12);
        placeSection(right, m_panchang, 0);
        placeSection(right, m_forecastTiles, 16);
        placeSection(right, m_recentSection, 24);
        placeSection(right, m_bottomSpace, 0);
        // Index 1 is the right column. Its share is restored here, as the single column layout
        // sets it to 0.
        m_columns->setStretch(1, 2);
    } else {
        if (showHeader) placeSection(left, m_headerRow, 0);
        placeSection(left, m_createCard, 24);
        placeSection(left, m_panchang, 16);
        placeSection(left, m_calendar, 16);
        placeSection(left, m_forecastTiles, 16);
        placeSection(left, m_tip, 0);
        placeSection(left, m_quickHeading, 16);
        placeSection(left, m_quick, 12);
        placeSection(left, m_recentSection, 28);
        placeSection(left, m_bottomSpace, 0);
        // The empty right column takes no share of the width.
        m_columns->setStretch(1, 0);
    }
    // Each column at its sections' heights, from the top.
    left->addStretch(1);
    // In the single column layout the right column stays without any item, even a stretch.
    if (wide) right->addStretch(1);
}

// Reads the controller afresh and passes the result to every section, whatever the cause of the
// call. The steps depend on their order: the recent kundlis give the active one, the time format
// and the city give the clock, the clock gives the day, and the cards, tiles and rows then use all
// of these.
void HomeScreen::rebuild()
{
    const app::AppController& controller = m_services.controller;
    // Until the saved kundlis arrive, the parts that show them show their
    // loading state: nothing is read from a partial list.
    m_profilesLoaded = controller.profilesLoaded();
    // The head of the order alone: a rebuild neither orders nor copies the
    // thousands that the page does not show.
    const std::vector<app::KundliProfile>& all = controller.profiles();
    // The head holds indexes into the controller's list, not kundlis. They are used within this
    // call only, and what has to last is copied into m_recent and m_active.
    const DisplayOrderHead head = displayOrderHead(all, controller.settings().profileSort,
        HomeRecentCount, [this](const app::KundliProfile& profile) {
            return profileMatchesQuery(profile, m_query);
        });
    m_recent.clear();
    for (const std::size_t i : head.matching)
        m_recent.push_back(all[i]);
    // The active kundli is the first of the matches, so a search changes the greeting, the teaser,
    // the forecast and the transits too. With no match there is none.
    m_active = m_recent.empty() ? std::nullopt : std::optional(m_recent.front());
    // Has to be set before dayClock() is called, which builds its clock with it.
    m_use24HourTime = controller.settings().use24HourTime;

    // The day and the greeting are the default city's, as its cards are.
    const app::PlaceClock clock = dayClock();
    const engine::Instant instant = m_services.clock.now();
    m_day = clock.today(instant);
    // With no city there is no zone to read the hour in, so the greeting goes by the UTC hour. At
    // 13:00 UTC it is "Good afternoon" wherever the user is.
    const int hour
        = clock.place() ? clock.toPlaceTime(instant).hour : engine::civilUtcOf(instant).hour;
    QStringList chips { app::toQString(app::formatDisplayDate(m_day)) };
    if (controller.defaultCity()) chips << app::toQString(*controller.defaultCity());
    chips << (m_profilesLoaded ? kundliCountText(all.size()) : savedKundlisLoadingShort());
    m_header->setTexts(
        homeGreeting(hour, m_active ? std::optional(app::toQString(m_active->name)) : std::nullopt),
        chips);

    const app::ChartPreferences& preferences = controller.chartPreferences();
    const engine::InterpretationLocale locale = controller.interpretationLocale();
    // The day is part of the inputs: that is how a rebuild after midnight brings the new date to
    // both city cards.
    CityCardInputs city { clock.place(), m_cityError, preferences, m_day };
    m_panchang->setUse24HourTime(m_use24HourTime);
    m_panchang->setInputs(city);
    m_calendar->setInputs(city);
    // The tip goes by head.first, not by m_active as the forecast cards do.
    const std::optional<app::KundliProfile> first
        = head.first ? std::optional(all[*head.first]) : std::nullopt;
    // A kundli's tip reads its forecast, not the city; it waits for the
    // saved kundlis to know whether there is one.
    if (m_profilesLoaded)
        m_tip->setInputs({ first, first ? std::nullopt : city.city, first ? QString() : m_cityError,
            preferences, locale, m_day });
    else
        m_tip->setInputs({ std::nullopt, std::nullopt, QString(), preferences, locale, m_day });
    // Without an active kundli both cards keep their last inputs, and updateForecastTiles() hides
    // them.
    if (m_active) {
        const KundliCardInputs inputs { *m_active, preferences, locale, m_day };
        m_forecast->setInputs(inputs);
        m_transits->setInputs(inputs);
    }
    updateForecastTiles();

    // Goes by all saved kundlis, not by the matches: the field must stay when a search finds
    // nothing, or the user could not clear it.
    setShown(m_searchCard, m_profilesLoaded && !all.empty());
    // While the list is loading the total is passed as 0, which gives the heading without counts.
    m_recentHeading->setText(
        recentKundlisHeading(m_recent.size(), m_profilesLoaded ? all.size() : 0));
    setShown(m_manageAll, m_profilesLoaded && !all.empty());
    rebuildRows();
}

// Has three outcomes: with an active kundli the three tiles show, with the list loaded and no
// active one the prompts do, and while the list is loading neither set does.
void HomeScreen::updateForecastTiles()
{
    const bool active = m_active.has_value();
    // The teaser names the kundli and the current year.
    if (active) setForecastTeaserTexts(m_teaser, m_day.year, app::toQString(m_active->name));
    setShown(m_teaser, active);
    setShown(m_forecast, active);
    setShown(m_transits, active);
    // The prompts to create a first kundli wait until it is known none is saved.
    for (AppCard* prompt : m_prompts)
        setShown(prompt, !active && m_profilesLoaded);
}

QWidget* HomeScreen::recentLoadingState() const
{
    // m_pending exists only while a loading state stands in the rows column, so the result is null
    // at other times.
    return m_pending != nullptr ? m_pending->shown() : nullptr;
}

void HomeScreen::rebuildRows()
{
    const bool use24 = m_use24HourTime;
    // Equal kundlis keep their rows, so a rebuild for another reason, such as the cities arriving,
    // leaves them standing. An empty list never returns here, because the message to show depends
    // on the search as well.
    if (m_profilesLoaded && m_pending == nullptr && m_recent == m_shownRows
        && !m_rows.empty() == !m_recent.empty() && m_empty == nullptr && !m_recent.empty())
        return;
    // The loading state follows the read itself (its spinner runs on, or it
    // turns into the failed read with "Retry") until the list arrives.
    if (!m_profilesLoaded && m_pending) return;
    // Remembered for the comparison above at the next rebuild.
    m_shownRows = m_recent;
    if (m_pending) {
        m_rowsColumn->removeWidget(m_pending);
        m_pending->hide();
        m_pending->deleteLater();
        m_pending = nullptr;
    }
    for (KundliListRow* row : m_rows) {
        m_rowsColumn->removeWidget(row);
        // removeWidget() only takes the row out of the layout and leaves it a visible child, so it
        // is hidden at once. It is deleted later because this code may be running inside a click
        // on that very row, for instance when a menu action changes the saved list.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    if (m_empty) {
        m_rowsColumn->removeWidget(m_empty);
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    for (const app::KundliProfile& profile : m_recent) {
        Router& router = m_services.router;
        // The callbacks hold their own copy of the profile. A reference into m_recent would dangle
        // after the next rebuild, which clears and refills that list.
        auto* row = new KundliListRow(
            m_services, profile, use24,
            [this, &router, profile] { openChartScreen(router, profile); },
            [this, profile](
                const QString& menuId) { kundliRowMenuAction(this, m_services, profile, menuId); },
            [this, &router, profile] {
                // The partner is stored before the tab is switched, as with the pending panchang
                // tab, so that the match screen can find it.
                m_services.controller.setPendingMatchPartner(profile);
                router.selectTab(HomeMatchTab);
            },
            m_recentSection);
        m_rowsColumn->addWidget(row);
        m_rows.push_back(row);
    }
    // From here on the column holds a single widget in place of rows: the loading state, "No
    // matches" or the offer to create a first kundli.
    if (!m_recent.empty()) return;
    if (!m_profilesLoaded) {
        m_pending = new SavedKundlisPending(m_services.controller, m_recentSection);
        m_rowsColumn->addWidget(m_pending);
        return;
    }
    // The list is loaded and nothing is left to show: with a search text the search is named as
    // the reason, without one no kundli is saved.
    if (!m_query.isEmpty()) {
        m_empty = new EmptyState(Icon { 0xE8B6 }, QStringLiteral("No matches"),
            QStringLiteral("Try a different search term."), nullptr, m_recentSection);
    } else {
        auto* create = new QPushButton(QStringLiteral("Create Kundli"));
        create->setCursor(Qt::PointingHandCursor);
        connect(create, &QPushButton::clicked, this, [this] { m_services.router.openWizard(); });
        m_empty = new EmptyState(Icons::person, QStringLiteral("No saved kundlis yet"),
            QStringLiteral("Create your first birth chart to see it here."), create,
            m_recentSection);
    }
    m_rowsColumn->addWidget(m_empty);
}

void HomeScreen::loadCities()
{
    // Allows one read at a time. Both callbacks below must clear the flag, or no later retry would
    // get past this line.
    if (m_citiesLoading) return;
    m_citiesLoading = true;
    if (!m_cityError.isEmpty()) {
        // A retry: the cards wait for the list again.
        m_cityError.clear();
        rebuild();
    }
    const app::JyotishService& engine = m_services.engine;
    // The read itself captures nothing of the page; members are touched only in the two callbacks.
    m_services.fileLane.run(
        this, [] { return app::loadCities(); },
        [this](const std::vector<app::Place>& cities) {
            m_citiesLoading = false;
            // m_cityError needs no reset here, since it was already emptied before the read began.
            m_cities = cities;
            rebuild();
        },
        [this, &engine](const std::exception_ptr& error) {
            m_citiesLoading = false;
            // The text is kept as a member because each later rebuild() passes it to the cards
            // again, until a retry clears it.
            m_cityError = app::toQString(app::userMessageForError(error, engine));
            rebuild();
        });
}

void HomeScreen::checkDay()
{
    // Most ticks end here. If one tick falls at 23:59:30 and the next at 00:00:30 in the city, the
    // second rebuilds, and as rebuild() stores the new m_day the following ticks return again.
    if (dayClock().today(m_services.clock.now()) == m_day) return;
    rebuild();
}

app::PlaceClock HomeScreen::dayClock() const
{
    std::optional<app::Place> city;
    // The city is looked up on each call, so a changed default city counts from the next rebuild.
    // Before the list is read, or after it failed, the clock is built without a city.
    if (m_cities) city = app::reminderPlace(*m_cities, m_services.controller.defaultCity());
    return app::PlaceClock(m_services.zones, city, m_use24HourTime);
}

void HomeScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event arrives both when the window gains and when it loses activation, hence the second
    // test. A user who comes back on a new day sees it at once instead of at the next tick.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) checkDay();
}

void HomeScreen::openForActive(const char* toolId)
{
    // m_active may be empty here and is passed on as it is, so the router also has to accept a
    // tool without a kundli.
    m_services.router.openToolFor(QString::fromLatin1(toolId), m_active);
}

void HomeScreen::openDailyForecast(const app::KundliProfile& profile)
{
    openKundliPageAfterChart(Router::KundliPage::dailyForecast, profile, std::nullopt);
}

void HomeScreen::openYearlyForecast(const app::KundliProfile& profile)
{
    // The teaser names the current year.
    openKundliPageAfterChart(Router::KundliPage::yearlyForecast, profile, m_day.year);
}

// Casts the kundli's chart first and opens the page only with the finished result, so a failure
// leaves the user on the dashboard with a message.
void HomeScreen::openKundliPageAfterChart(
    Router::KundliPage page, const app::KundliProfile& profile, std::optional<int> year)
{
    app::JyotishService* engine = &m_services.engine;
    // A copy taken at the click: preferences changed while the chart is being cast do not affect
    // it.
    const app::ChartPreferences preferences = m_services.controller.chartPreferences();
    m_opener.run(
        [engine, zones = m_services.zones, profile, preferences] {
            // The work runs through m_opener, which was set up with the engine's lane. It
            // therefore holds the engine pointer and copies of its data, and does not touch the
            // page. The engine is initialized before the cast, as this may be its first use.
            engine->ensureInitialized();
            return engine->castKundli(zones, profile, preferences);
        },
        [this, page, year](
            const app::CastKundli& cast) { m_services.router.openKundliPage(page, cast, year); },
        [this](const std::exception_ptr& error) {
            showSnackbar(this, app::toQString(app::userMessageForError(error, m_services.engine)),
                SnackbarDurationMs);
        });
}

} // namespace velari::screens

#include "moc_home_screen.cpp"
