/*
 * Casts one birth profile's chart through the engine lane and shows the result in tabs, with a
 * report flow, text sharing and menus around them. Data takes one path: startLoad() runs the job,
 * applyLoad() or applyFailure() stores its outcome in m_cast and m_chalitHouses, and refresh()
 * brings the widgets in line with that state. Tabs are filled lazily: refresh() raises
 * m_dataVersion and feeds the tab on view, while another tab is fed once it is chosen and its
 * loading state has been painted. A separate counter, m_analysisKey, decides when the Analysis hub
 * is replaced. buildUi() has to run before the first startLoad(), because refresh() writes to the
 * widgets it creates.
 */
#include "screens/chart/chart_result_screen.h"

#include "screens/kit/controls/elided_label.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_hub.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_text_share.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/chart/kundli_pdf_flow.h"
#include "screens/chart/planets_tab_page.h"
#include "screens/chart/report_options_sheet.h"
#include "screens/chart/shadbala_summary.h"
#include "screens/chart/summary/summary_tab.h"
#include "screens/chart/vargas/vargas_rows.h"
#include "screens/chart/vargas/vargas_tab_page.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/controls/tab_strip.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/dasha_views.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/after_next_paint.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <utility>

namespace velari::screens {

namespace {

    // The tool a menu entry opens.
    const char* toolIdOfMenuEntry(const std::string& id)
    {
        if (id == "calculators") return tool_id::calculators;
        if (id == "prashna") return tool_id::prashna;
        // Every id not matched above ends here. overflowMenuItems() asks just for calculators,
        // prashna and numerology, so a further tool entry needs its own line or its availability
        // would be checked as that of numerology.
        return tool_id::numerology;
    }

    // From this window width the report and image actions stand in the app bar.
    constexpr double ToolbarActionsFrom = 600;

    // Gives the icon used for a tab on the rail, on its stage page and on its own loading state,
    // so the three agree.
    Icon tabIcon(ChartResultTab tab)
    {
        switch (tab) {
        case ChartResultTab::charts:
            return Icon { 0xE871 }; // dashboard
        case ChartResultTab::planets:
            return Icon { 0xE80B }; // public: the globe of grahas
        case ChartResultTab::dasha:
            return Icons::schedule;
        case ChartResultTab::vargas:
            return Icon { 0xE3EC }; // grid_on
        case ChartResultTab::analysis:
            return Icons::autoAwesome;
        case ChartResultTab::summary:
            return Icons::info;
        }
        // Reached just for a value outside the enumerators. The switch has no default, which lets
        // a compiler that warns about unhandled enumerators point at a new tab without an icon.
        return Icons::info;
    }

    // The rounded saffron-tinted banner of the term-help tip.
    class TintedBanner : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            // At 8 percent opacity the colour of the surface behind shows through, so the banner
            // is a tint of it and not a solid block.
            painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.08));
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
    };

    // The position must be a valid index into the available tabs, since at() throws otherwise. The
    // constructor needs the answer because it decides what its initialAnalysisTab argument means.
    bool opensOnDashaTab(int position)
    {
        return availableChartResultTabs().at(static_cast<std::size_t>(position)).tab
            == ChartResultTab::dasha;
    }

} // namespace

// initialAnalysisTab has two meanings: when the screen opens on the Dasha tab it names a dasha
// view, and the Analysis tile falls back to 0; otherwise it is a tile, clamped, so -3 becomes 0
// and a too large number the last tile. That choice reads m_tabPosition, and members are
// initialised in the order of their declaration, so m_tabPosition must stay declared before
// m_initialAnalysisTab.
ChartResultScreen::ChartResultScreen(const ScreenServices& services, app::KundliProfile profile,
    std::optional<engine::VedicChart> chart, int initialTab, QWidget* parent,
    int initialAnalysisTab)
    : AppPageScaffold(nullptr, parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
    , m_service(services.engine)
    , m_load(services.engineLane, services.engine)
    , m_profile(std::move(profile))
    , m_tabPosition(initialTabPosition(initialTab))
    , m_initialAnalysisTab(opensOnDashaTab(m_tabPosition)
              ? 0
              : std::clamp(initialAnalysisTab, 0, AnalysisTileCount - 1))
{
    // A link to an Analysis tile lands on it, whatever tile was remembered.
    if (m_initialAnalysisTab != 0) setLastAnalysisTile(m_initialAnalysisTab);

    // Taken once: later changes of these settings leave an open screen as it is.
    const app::AppSettings& settings = m_controller.settings();
    m_compactTable = settings.compactPlanetTable;
    // A ready-made chart was computed under the preferences of now.
    m_requestedPreferences = m_controller.chartPreferences();
    // The D1 card opens on the houses the chart is cast in: under Bhava Chalit
    // the Planets tab, the Summary and the reports count Chalit houses, and a
    // whole-sign card beside them would place planets one house off.
    m_showChalit = settings.defaultHouseView == app::DefaultHouseView::chalit
        || m_requestedPreferences.houseMode == engine::VedicHouseMode::chalit;
    // The given chart is wrapped with the profile and preferences it belongs to, so later code
    // handles it like a loaded one. m_profile is read here, because the profile parameter has
    // already been moved from.
    if (chart)
        m_cast = std::make_shared<const app::CastKundli>(app::castKundliOf(
            services.zones, m_profile, std::move(*chart), m_requestedPreferences));

    // Has to come before the report flow, which takes m_exportProgress, and before startLoad(),
    // whose refresh() touches the title, cards and stacks.
    buildUi();
    // On the Dasha tab the route's page names the view it opens on.
    if (opensOnDashaTab(m_tabPosition) && initialAnalysisTab == dasha_view::runningVimshottari
        && m_dashaTab != nullptr)
        m_dashaTab->openRunningPeriod();
    m_reportFlow
        = new KundliPdfFlow(this, m_services, m_exportProgress, platformKundliPdfHooks(m_service));
    // The busy flag is baked into the export entries of the menus and into the app bar button, so
    // they are worked out again whenever it changes.
    connect(m_reportFlow, &KundliPdfFlow::busyChanged, this, [this] { refresh(); });
    // The value is dereferenced just when there is no error. A failure of the Bhava Chalit houses
    // alone is not an error here: it travels inside the value.
    connect(&m_load, &LoadableState::finished, this, [this] {
        if (m_load.error())
            applyFailure();
        else
            applyLoad(*m_load.value());
    });
    // One signal serves two purposes: a dismissed tip disappears, and a change of the chart
    // preferences starts a new cast.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        m_tip->setVisible(termHelpTipWanted());
        followPreferences();
    });
    new WindowWidthWatcher(this, [this] { updateNavigation(); });

    // A ready-made chart (straight from the wizard) still lacks its Bhava
    // Chalit houses; without them the Chalit view would be whole-sign houses.
    startLoad(m_cast == nullptr);
}

ChartResultScreen::~ChartResultScreen()
{
    // The job itself holds the service pointer and copies of its input, not this screen, so it has
    // no members of the screen to touch after this point.
    m_load.cancel();
}

// Null unless a load is running with no chart to show; refresh() creates and deletes the card.
LoadingCard* ChartResultScreen::loadingOverlay() const
{
    return m_loadingCard.data();
}

// Returns a copy of the chart, so the caller's value stays unchanged when a reload replaces
// m_cast; empty while there is no chart.
std::optional<engine::VedicChart> ChartResultScreen::chart() const
{
    return m_cast ? std::optional(m_cast->chart) : std::nullopt;
}

void ChartResultScreen::setFlows(ChartResultFlows flows)
{
    m_flows = std::move(flows);
    refresh();
}

ChartResultTab ChartResultScreen::currentTab() const
{
    // Indexes without a check: m_tabPosition is kept in range by initialTabPosition() at the start
    // and by the clamp in setCurrentTabPosition() afterwards.
    return availableChartResultTabs()[m_tabPosition].tab;
}

// The one place that changes the tab after construction: the strip, the rail and selectTab() all
// come through here. The position is clamped, so with six tabs 9 becomes 5 and -1 becomes 0.
void ChartResultScreen::setCurrentTabPosition(int position)
{
    const int count = static_cast<int>(availableChartResultTabs().size());
    m_tabPosition = std::clamp(position, 0, count - 1);
    {
        // The strip and the rail are both connected to this method. Without the blockers, moving
        // them to the new position could signal back and enter it again.
        const QSignalBlocker blockBar(m_tabBar);
        const QSignalBlocker blockRail(m_rail);
        m_tabBar->setCurrentIndex(m_tabPosition);
        m_rail->setSelectedIndex(m_tabPosition);
    }
    // Both stacks are moved, whichever of them is on view, so a load that ends or starts later
    // finds the same tab on the other one.
    m_stagePages->setCurrentIndex(m_tabPosition);
    m_contentPages->setCurrentIndex(m_tabPosition);
    showTab(static_cast<std::size_t>(m_tabPosition));
}

void ChartResultScreen::showTab(std::size_t position)
{
    TabHolder& holder = m_tabHolders[position];
    // A tab that holds the present data shows its card at once. Without a chart there is nothing
    // to feed, and the state stack around these pages shows its loading or error page instead.
    if (!m_cast || holder.fedVersion == m_dataVersion) {
        holder.pages->setCurrentWidget(holder.card);
        return;
    }
    // A tab not yet given this chart answers in the next frame with its
    // loading state; giving it the chart, which holds the UI thread while its
    // widgets are built, waits until that frame is painted.
    holder.pages->setCurrentWidget(holder.loading);
    // One waiting callback per tab is enough. If refresh() raises m_dataVersion in the meantime,
    // say from 4 to 5, the callback compares with 5 when it runs and so feeds the newest data.
    if (holder.feedQueued) return;
    holder.feedQueued = true;
    runAfterNextPaint(*holder.loading, [this, position] {
        TabHolder& queued = m_tabHolders[position];
        // Cleared before the early return below; otherwise a tab that was left too soon could not
        // be queued again and would stay on its loading state.
        queued.feedQueued = false;
        // Chosen and left before its frame: it is given the chart when chosen again.
        if (!m_cast || static_cast<std::size_t>(m_tabPosition) != position) return;
        // The tab may have been fed while the callback waited, by refresh() or selectTabNow().
        // Then just the page is switched, and its widgets are not built a second time.
        if (queued.fedVersion != m_dataVersion) feedTab(position);
        queued.pages->setCurrentWidget(queued.card);
    });
}

// Gives the loading widget of the tab whether or not it is on view, and null for a tab this build
// does not offer.
QWidget* ChartResultScreen::tabLoadingState(ChartResultTab tab) const
{
    const auto& tabs = availableChartResultTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].tab == tab) return m_tabHolders[i].loading;
    return nullptr;
}

// Hands the current data to one tab. Needs m_cast to be set, as the cases dereference it or pass
// it on; showTab(), refresh() and selectTabNow() test it first.
void ChartResultScreen::feedTab(std::size_t position)
{
    // Marked before the data is given, so a showTab() for this tab that happens during the feeding
    // finds it up to date and queues nothing.
    m_tabHolders[position].fedVersion = m_dataVersion;
    switch (availableChartResultTabs()[position].tab) {
    case ChartResultTab::charts:
        // The third value tells that the Bhava Chalit houses are still on their way. It is true
        // just while a load runs and none are held: a reload that still has the former houses
        // passes false, and so does a load that ended without any.
        m_chartsTab->setData({ m_cast, m_chalitHouses, isLoading() && !m_chalitHouses, m_showChalit,
            [this] { copyFullCalculations(); } });
        break;
    case ChartResultTab::planets:
        m_planetsTab->setChart(m_cast->chart, m_cast->profile.birthDateTime);
        break;
    case ChartResultTab::dasha:
        if (m_dashaTab) m_dashaTab->setKundli(m_cast);
        break;
    case ChartResultTab::vargas:
        if (m_vargasTab) m_vargasTab->setChart(m_cast->chart);
        break;
    case ChartResultTab::analysis:
        // The hub takes its chart when it is created, so there is no setter to call; a hub built
        // for the present m_analysisKey is kept.
        ensureAnalysisHub();
        break;
    case ChartResultTab::summary:
        if (m_summaryTab) m_summaryTab->setData({ m_cast, m_chalitHouses, m_showChalit });
        break;
    }
}

// Creates the widgets and connects them, but puts no chart into them. The strip, the rail, both
// stacks, m_tabCards and m_tabHolders are filled by walking availableChartResultTabs() in the same
// order, which is what lets m_tabPosition index them all.
void ChartResultScreen::buildUi()
{
    setAppBar(buildAppBar());

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    std::vector<NavigationDestination> destinations;
    for (const ChartResultTabInfo& info : availableChartResultTabs()) {
        destinations.push_back(
            { tabIcon(info.tab), tabIcon(info.tab), QString::fromStdString(info.label) });
    }
    m_rail = new NavigationRail(destinations, false, body);
    row->addWidget(m_rail);
    m_railDivider = new QWidget(body);
    m_railDivider->setFixedWidth(1);
    m_railDivider->setAutoFillBackground(true);
    QPalette dividerPalette = m_railDivider->palette();
    dividerPalette.setColor(QPalette::Window, appColorsOf(this).border);
    m_railDivider->setPalette(dividerPalette);
    row->addWidget(m_railDivider);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);

    // Each tab is a keyboard stop of its own, as on the rail of wider windows.
    QStringList tabLabels;
    for (const ChartResultTabInfo& info : availableChartResultTabs())
        tabLabels << QString::fromStdString(info.label);
    m_tabBar = new TabStrip(tabLabels, body);
    m_tabBar->setContentsMargins(8, 0, 8, 0); // under the app bar's back arrow
    column->addWidget(m_tabBar);

    // Two separate bars: this one runs while a chart on view is being reloaded, the one below
    // belongs to the report flow, and both can be needed at the same time.
    m_progress = new LinearProgress(body);
    m_progress->setFixedHeight(3);
    column->addWidget(m_progress);
    m_exportProgress = new WorkProgressBar(body);
    column->addWidget(m_exportProgress);

    auto* notices = new QVBoxLayout;
    notices->setContentsMargins(16, 8, 16, 0);
    notices->setSpacing(8);
    // Retry casts the whole chart again, even when the chart is on view and just its Bhava Chalit
    // houses failed.
    m_errorCard = new ErrorCard(
        QString(), [this] { loadChart(); }, body);
    notices->addWidget(m_errorCard);
    m_tip = buildTermHelpTip(body);
    notices->addWidget(m_tip);
    column->addLayout(notices);

    m_stateStack = new ViewStateStack(body);
    column->addWidget(m_stateStack, 1);

    // Shown while the first chart is computed: one page per tab, so choosing another tab during
    // the load changes the text on view too.
    m_stagePages = new QStackedWidget(m_stateStack);
    for (const ChartResultTabInfo& info : availableChartResultTabs()) {
        auto* spinner = new CircularProgress(24);
        m_stagePages->addWidget(new EmptyState(tabIcon(info.tab),
            QString::fromStdString(info.label), QString::fromStdString(info.stageText), spinner));
    }
    m_stateStack->setLoadingPage(m_stagePages);

    auto* editButton = new QPushButton("Edit profile");
    connect(editButton, &QPushButton::clicked, this, [this] { editProfile(); });
    m_unavailable = new EmptyState(Icons::errorOutline, "Chart unavailable",
        "Click Retry above or edit birth details.", editButton);
    // The failure's message and "Retry" stay in the card above the stack,
    // which also reports a Bhava Chalit failure beside a chart.
    m_stateStack->setErrorPage(m_unavailable);

    m_contentPages = new QStackedWidget(m_stateStack);
    for (const ChartResultTabInfo& info : availableChartResultTabs()) {
        QWidget* page = nullptr;
        switch (info.tab) {
        case ChartResultTab::charts:
            m_chartsTab = new ChartsTabPage(m_services);
            connect(m_chartsTab, &ChartsTabPage::houseViewChosen, this,
                [this](bool chalit) { chooseHouseView(chalit); });
            connect(m_chartsTab, &ChartsTabPage::shareImageRequested, this,
                [this] { shareChartImage(); });
            page = m_chartsTab;
            break;
        case ChartResultTab::planets:
            m_planetsTab = new PlanetsTabPage(&m_service, &m_router);
            m_planetsTab->setCompact(m_compactTable);
            connect(m_planetsTab, &PlanetsTabPage::compactChosen, this,
                [this](bool compact) { chooseCompactTable(compact); });
            page = m_planetsTab;
            break;
        case ChartResultTab::vargas:
            m_vargasTab = new VargasTabPage(m_controller, m_service, &m_router);
            page = m_vargasTab;
            break;
        case ChartResultTab::analysis: {
            // Starts as an empty holder. ensureAnalysisHub() puts the hub into this layout and can
            // replace it there without disturbing the tab's card.
            m_analysisHolder = new QWidget;
            auto* holderLayout = new QVBoxLayout(m_analysisHolder);
            holderLayout->setContentsMargins(0, 0, 0, 0);
            page = m_analysisHolder;
            break;
        }
        case ChartResultTab::dasha:
            m_dashaTab = new DashaTab(m_services);
            page = m_dashaTab;
            break;
        case ChartResultTab::summary:
            m_summaryTab = new SummaryTab(m_services);
            connect(m_summaryTab, &SummaryTab::tabRequested, this,
                [this](ChartResultTab tab) { selectTab(tab); });
            connect(m_summaryTab, &SummaryTab::analysisTileRequested, this,
                [this](int tile) { openAnalysisTile(tile); });
            connect(m_summaryTab, &SummaryTab::houseViewChosen, this,
                [this](bool chalit) { chooseHouseView(chalit); });
            connect(m_summaryTab, &SummaryTab::copyAllRequested, this,
                [this] { copyFullCalculations(); });
            page = m_summaryTab;
            break;
        // An offered tab without a case of its own still gets a blank page, so no position is
        // skipped and the lists stay aligned with the available tabs.
        default:
            page = new QWidget;
            break;
        }
        // Created without menu items; updateTextActions() fills them in, as they depend on the
        // chart and on work in progress.
        auto* card = new ActionCard({}, page);
        m_tabCards.push_back(card);
        TabHolder holder;
        holder.pages = new QStackedWidget(m_contentPages);
        holder.loading = new EmptyState(tabIcon(info.tab), QString::fromStdString(info.label),
            QString::fromStdString(info.stageText), new CircularProgress(24));
        holder.pages->addWidget(holder.loading);
        holder.card = card;
        holder.pages->addWidget(card);
        m_tabHolders.push_back(holder);
        m_contentPages->addWidget(holder.pages);
    }
    m_stateStack->setContentPage(m_contentPages);
    setBody(body);
    // Must exist before the first refresh(), because updateTextActions() asks it whether a text is
    // being prepared.
    m_textShare = new ChartTextShare(m_services, this, m_stateStack);
    connect(m_textShare, &ChartTextShare::preparingChanged, this, [this] { updateTextActions(); });

    connect(m_tabBar, &TabStrip::currentChanged, this,
        [this](int index) { setCurrentTabPosition(index); });
    connect(m_rail, &NavigationRail::destinationSelected, this,
        [this](int index) { setCurrentTabPosition(index); });
    // Comes last, as it reaches the strip, the rail, both stacks and the tab holders. It brings
    // them all to the tab the screen was opened on.
    setCurrentTabPosition(m_tabPosition);
}

// Builds the title and the actions. Which actions are visible depends on the window width and is
// set in updateNavigation(); whether copying is enabled is set in updateTextActions().
QWidget* ChartResultScreen::buildAppBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    const QColor iconColor(app::BrandColor::Maroon);

    auto* back = new QToolButton(bar);
    back->setIcon(toQIcon(Icons::arrowBack, iconColor));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setToolTip("Back");
    connect(back, &QToolButton::clicked, this, [this] { m_router.popPage(this); });
    addBackShortcuts(this, back);
    row->addWidget(back);

    // One line with an ellipsis, so a long name never pushes the actions out.
    m_title = new ElidedLabel(QString(), bar);
    m_title->setFont(app::fontOf(app::headingTextStyle(20), m_title->font()));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, iconColor);
    m_title->setPalette(titlePalette);
    row->addWidget(m_title, 1);

    // Adds a button to the end of the row, so the order of the calls below is the order on screen.
    // The button is returned because its visibility and enabled state change later.
    const auto addAction = [&](Icon icon, const QString& tip, auto onClicked) {
        auto* button = new QToolButton(bar);
        button->setIcon(toQIcon(icon, iconColor));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        connect(button, &QToolButton::clicked, this, onClicked);
        row->addWidget(button);
        return button;
    };
    m_copyAll = addAction(Icons::copy, QString::fromLatin1(CopyAllCalculationsLabel),
        [this] { copyFullCalculations(); });
    m_exportButton = addAction(ReportIcon, "Export report…", [this] { exportKundliReport(); });
    m_shareImageButton
        = addAction(Icons::share, "Share chart image", [this] { shareChartImage(); });

    m_overflow = new QToolButton(bar);
    m_overflow->setIcon(toQIcon(Icons::moreVert, iconColor));
    m_overflow->setIconSize(QSize(24, 24));
    m_overflow->setAutoRaise(true);
    m_overflow->setToolTip("More");
    // The menu is put together at each click, so its entries reflect the chart, the window width
    // and the running work of that moment.
    connect(m_overflow, &QToolButton::clicked, this,
        [this] { showActionMenuFor(m_overflow, overflowMenuItems()); });
    row->addWidget(m_overflow);
    return bar;
}

bool ChartResultScreen::termHelpTipWanted() const
{
    // The tip points to the "?" beside headings: without them it would send
    // the user looking for buttons that are not there.
    return m_cast && m_router.offersTermHelp() && !m_controller.settings().seenContextualTermHelp;
}

QWidget* ChartResultScreen::buildTermHelpTip(QWidget* parent)
{
    auto* banner = new TintedBanner(parent);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(makeIconLabel(Icons::info, 20, QColor(app::BrandColor::Saffron), banner));
    auto* text = new QLabel("Click the ? beside any heading to learn what it means.", banner);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* dismiss = new QPushButton("Dismiss", banner);
    dismiss->setProperty("variant", QStringLiteral("text"));
    // The banner is not hidden here. The setting is written, and the handler of the controller's
    // changed signal asks termHelpTipWanted() again, so a setting that could not be stored leaves
    // the tip on view.
    connect(dismiss, &QPushButton::clicked, this, [this] {
        runStoredWrite(this, m_service, [this] {
            m_controller.setDisplaySettings(
                m_controller.settings().copyWith({ .seenContextualTermHelp = true }));
        });
    });
    row->addWidget(dismiss);
    return banner;
}

// Casts the chart itself and its Bhava Chalit houses. Retry, an edited profile and changed
// preferences come this way, while the constructor asks for the houses alone when it was handed a
// chart.
void ChartResultScreen::loadChart()
{
    startLoad(true);
}

// The preferences the chart on view was cast under. While a reload runs these can differ from
// m_requestedPreferences, which already name the coming chart.
app::ChartPreferences ChartResultScreen::shownPreferences() const
{
    return m_cast ? m_cast->preferences : m_requestedPreferences;
}

// Compares with the preferences last requested, not with those of the chart on view. So a second
// signal during a reload does not start the same cast again, and a failed cast is not repeated by
// the next unrelated settings change.
void ChartResultScreen::followPreferences()
{
    // Only a change of what the engine computes casts again; the display
    // settings that share the signal leave the chart as it is.
    if (m_controller.chartPreferences() == m_requestedPreferences) return;
    loadChart();
}

// Starts the work on the engine lane and returns at once; the result arrives through the finished
// signal connected in the constructor. With computeChart false and a cast at hand, just the Bhava
// Chalit houses are computed.
void ChartResultScreen::startLoad(bool computeChart)
{
    m_chalitError.reset();
    app::JyotishService* service = &m_service;
    // The job gets copies of the profile and preferences, so an edit made on the UI thread while
    // it runs cannot change its input halfway.
    const app::KundliProfile profile = m_profile;
    const app::ChartPreferences preferences = m_controller.chartPreferences();
    // Recorded before the job starts, so followPreferences() already measures against this request
    // while it is running.
    m_requestedPreferences = preferences;
    // A chart on view (one handed in) only lacks its Bhava Chalit houses.
    std::shared_ptr<const app::CastKundli> given = computeChart ? nullptr : m_cast;
    m_load.run([service, zones = m_services.zones, profile, preferences, given] {
        LoadResult result;
        // A given cast is passed through as the same object. castKundli() stands outside the try
        // block on purpose of the split: without a chart the whole load fails, while a failure of
        // the houses below still delivers the chart.
        result.cast = given ? given
                            : std::make_shared<const app::CastKundli>(
                                service->castKundli(zones, profile, preferences));
        try {
            result.chalitHouses = service->bhavaChalitHouses(result.cast->chart, profile);
        } catch (...) {
            // Kept whatever its type: the screen tells it through the one error mapping.
            result.chalitError = std::current_exception();
        }
        return result;
    });
    // Follows run(), so the screen shows the state of the request just started and no longer the
    // error of the one before.
    refresh();
}

// Takes over a finished load. A load that just added the houses brings back the same profile and
// preferences, so m_analysisKey stays and a hub the user is already working in is kept.
void ChartResultScreen::applyLoad(const LoadResult& result)
{
    // Another kundli or other preferences: the Analysis pages are built
    // afresh on the new cast, nothing of the former chart stays in them.
    if (m_cast
        && (!(m_cast->profile == result.cast->profile)
            || m_cast->preferences != result.cast->preferences))
        ++m_analysisKey;
    m_cast = result.cast;
    // Empty when the houses could not be computed; the chart is shown all the same, with the
    // message of m_chalitError in the card above it.
    m_chalitHouses = result.chalitHouses;
    if (result.chalitError)
        m_chalitError
            = QString::fromStdString(app::userMessageForError(result.chalitError, m_service));
    refresh();
}

// Reached when the cast itself failed. A failure of the houses alone goes through applyLoad() and
// keeps the chart on view.
void ChartResultScreen::applyFailure()
{
    // The chart on view belonged to the previous request; keeping it would
    // show old data under the new error.
    m_cast.reset();
    m_chalitHouses.reset();
    refresh();
}

void ChartResultScreen::editProfile()
{
    // The wizard keeps the callback and may call it after this screen is gone. The guarded pointer
    // turns null then, and the edit is ignored here.
    QPointer<ChartResultScreen> self(this);
    WizardRoute route;
    route.editing = m_profile;
    route.onEdited = [self](const app::KundliProfile& edited) {
        if (!self) return;
        self->m_profile = edited;
        ++self->m_analysisKey; // nothing of the former birth details stays
        // Dropped before the reload, so refresh() shows the loading page instead of the old chart
        // under a progress bar. With no former cast left, applyLoad() has nothing to compare,
        // which is why the Analysis key is raised here by hand.
        self->m_cast.reset();
        self->m_chalitHouses.reset();
        self->loadChart();
    };
    m_router.openWizard(std::move(route));
}

void ChartResultScreen::deleteFromChartScreen()
{
    // Without this flow the delete entry is disabled in the overflow menu as well; this check
    // covers a direct call.
    if (!m_flows.deleteKundli) return;
    QPointer<ChartResultScreen> self(this);
    m_flows.deleteKundli(this, m_profile, [self](bool deleted) {
        // The flow may answer late, so the screen is checked again. A cancelled or failed deletion
        // reports false and leaves the page open.
        if (deleted && self) self->m_router.popPage(self);
    });
}

// Runs the entry with the given id; the ids must match those of chartMenuEntries(). An unknown id
// does nothing, and neither does a page that reads the chart, such as yearly, while there is none:
// its condition fails and no later branch matches.
void ChartResultScreen::chartMenuAction(const std::string& id)
{
    if (id == "guides")
        m_router.openTool(QString::fromLatin1(tool_id::helpGuides));
    else if (id == "calculators")
        m_router.openToolFor(QString::fromLatin1(tool_id::calculators), m_profile);
    else if (id == "prashna")
        m_router.openTool(QString::fromLatin1(tool_id::prashna));
    else if (id == "numerology")
        m_router.openToolFor(QString::fromLatin1(tool_id::numerology), m_profile);
    else if (id == "yearly" && m_cast)
        m_router.openKundliPage(Router::KundliPage::yearlyForecast, *m_cast);
    else if (id == "daily" && m_cast)
        m_router.openKundliPage(Router::KundliPage::dailyForecast, *m_cast);
    else if (id == "lal_kitab" && m_cast)
        m_router.openKundliPage(Router::KundliPage::lalKitab, *m_cast);
    else if (id == "copy")
        copyFullCalculations();
    else if (id == "pdf")
        exportKundliReport();
    else if (id == "share_image")
        shareChartImage();
    else if (id == "share_text")
        shareFullCalculations();
    else if (id == "edit")
        editProfile();
    else if (id == "delete")
        deleteFromChartScreen();
}

void ChartResultScreen::copyFullCalculations()
{
    if (m_cast) m_textShare->copyFullCalculations(*m_cast);
}

void ChartResultScreen::shareFullCalculations()
{
    if (m_cast) m_textShare->shareFullCalculations(*m_cast);
}

bool ChartResultScreen::preparingCalculations() const
{
    return m_textShare->preparing();
}

std::vector<ActionMenuItem> ChartResultScreen::overflowMenuItems()
{
    std::vector<ActionMenuItem> items;
    const bool narrow = isNarrowWidth(windowWidthOf(this));
    for (const ChartMenuEntry& entry : chartMenuEntries()) {
        // From 600 pixels the app bar's own buttons stand for these.
        if (entry.narrowOnly && !narrow) continue;
        // The starting value is meant for edit, which is always offered, and for delete, which
        // needs its flow. The other ids overwrite it below, so a new entry without a rule of its
        // own would be enabled or disabled together with delete.
        bool offered = entry.id == "edit" || static_cast<bool>(m_flows.deleteKundli);
        if (entry.id == "copy" || entry.id == "share_text")
            offered = (m_cast != nullptr) && !preparingCalculations();
        if (entry.id == "pdf") offered = (m_cast != nullptr) && !exportBusy();
        if (entry.id == "share_image") offered = (m_cast != nullptr);
        if (entry.id == "guides")
            offered = m_router.canOpenTool(QString::fromLatin1(tool_id::helpGuides));
        if (entry.id == "calculators" || entry.id == "prashna" || entry.id == "numerology")
            offered = m_router.canOpenTool(QString::fromLatin1(toolIdOfMenuEntry(entry.id)));
        // The forecast and Lal Kitab pages read the chart.
        if (entry.id == "daily" || entry.id == "yearly" || entry.id == "lal_kitab")
            offered = (m_cast != nullptr);
        // An entry with no icon of its own gets the delete icon if it is destructive and the edit
        // icon otherwise.
        const Icon icon = entry.id == "copy" ? Icons::copy
            : entry.id == "pdf"              ? ReportIcon
            : entry.id == "share_image"      ? Icons::share
            : entry.id == "share_text"       ? iconForCode(0xE873) // description
            : entry.id == "guides"           ? Icons::helpOutline
            : entry.id == "calculators"      ? iconForCode(0xEF10)
            : entry.id == "prashna"          ? iconForCode(0xF2D2)
            : entry.id == "numerology"       ? iconForCode(0xF0542)
            : entry.id == "daily"            ? Icons::today
            : entry.id == "yearly"           ? Icons::calendarToday
            : entry.id == "lal_kitab"        ? Icons::book
            : entry.destructive              ? Icons::deleteOutline
                                             : Icons::edit;
        // The action keeps its own copy of the id, because the entries belong to a temporary list
        // that is gone once this loop ends.
        items.push_back({ QString::fromStdString(entry.label), icon,
            [this, id = entry.id] { chartMenuAction(id); }, offered, entry.destructive });
    }
    return items;
}

// Puts the shared copy action together with the tab's own ones. It stands last on Vargas, first
// with a separator on Summary, and first elsewhere: Charts gives copy all, share image, export, a
// separator and the two chart styles. Without a chart the menu is empty.
std::vector<ActionMenuItem> ChartResultScreen::tabActions(ChartResultTab tab)
{
    if (!m_cast) return {};
    const ActionMenuItem copyAll { QString::fromLatin1(CopyAllCalculationsLabel), Icons::copy,
        [this] { copyFullCalculations(); }, !preparingCalculations() };
    std::vector<ActionMenuItem> items = tabOwnActions(tab);
    switch (tab) {
    case ChartResultTab::vargas:
        items.push_back(copyAll);
        break;
    case ChartResultTab::summary:
        items.insert(items.begin(), { copyAll, ActionMenuItem::separator() });
        break;
    default:
        items.insert(items.begin(), copyAll);
        break;
    }
    return items;
}

std::vector<ActionMenuItem> ChartResultScreen::tabOwnActions(ChartResultTab tab)
{
    switch (tab) {
    case ChartResultTab::charts: {
        // Makes one callback per style. Each passes its fixed style, so choosing the same entry
        // twice asks for the same style again and does not switch to the other.
        auto setStyle = [this](app::ChartStyle style) {
            return [this, style] {
                runStoredWrite(
                    this, m_service, [this, style] { m_controller.setChartStyle(style); });
            };
        };
        // The busy state is read when the list is built. That is enough because busyChanged leads
        // to refresh(), which has updateTextActions() build the lists anew.
        return { { "Share chart image", Icons::share, [this] { shareChartImage(); } },
            { "Export report…", ReportIcon, [this] { exportKundliReport(); }, !exportBusy() },
            ActionMenuItem::separator(),
            { "Toggle North Indian chart", std::nullopt, setStyle(app::ChartStyle::northIndian) },
            { "Toggle South Indian chart", std::nullopt, setStyle(app::ChartStyle::southIndian) } };
    }
    case ChartResultTab::planets: {
        std::vector<ActionMenuItem> items { { "Copy planet positions", Icons::copy,
            [this] {
                // Tested when the entry is chosen, not when the list was built, as m_cast can be
                // reset by a failed load or an edited profile in between.
                if (m_cast)
                    copyToClipboard(
                        this, QString::fromStdString(planetPositionsCopyText(m_cast->chart)));
            } } };
        // The engine's Shadbala: a few table look-ups over the chart.
        items.push_back(
            { "Copy Shadbala summary", Icons::copy, [this] {
                 if (!m_cast) return;
                 try {
                     // Calculated on the UI thread at the moment the entry is chosen, so building
                     // the menu, which happens at each refresh, costs no calculation.
                     const auto shadbala
                         = m_service.engine().shadbalaCalculator().calculateShadbala(m_cast->chart);
                     copyToClipboard(this, QString::fromStdString(shadbalaSummaryText(shadbala)));
                 } catch (...) {
                     // A menu action's boundary: nothing may escape into Qt's event loop.
                     showSnackbar(this,
                         QString::fromStdString(
                             app::userMessageForError(std::current_exception(), m_service)));
                 }
             } });
        return items;
    }
    case ChartResultTab::vargas:
        return { { "Copy Shodashvarga lagna signs", Icons::copy, [this] {
                      if (m_cast)
                          copyToClipboard(this,
                              QString::fromStdString(shodashvargaLagnaCopyText(m_cast->chart)));
                  } } };
    case ChartResultTab::summary:
        return { { "Go to Dasha tab", Icons::schedule,
                     [this] { selectTab(ChartResultTab::dasha); } },
            { "Go to Transits", Icons::autoAwesome,
                [this] { openAnalysisTile(analysis_tile::transits); } } };
    default:
        // Dasha and Analysis have no actions of their own; tabActions() still gives them the
        // shared copy action.
        return {};
    }
}

void ChartResultScreen::chooseHouseView(bool chalit)
{
    // A failed write leaves the view the stored choice shows.
    const bool written = runStoredWrite(this, m_service, [this, chalit] {
        m_controller.setDisplaySettings(m_controller.settings().copyWith({ .defaultHouseView
            = chalit ? app::DefaultHouseView::chalit : app::DefaultHouseView::wholeSign }));
    });
    m_showChalit = written
        ? chalit
        : m_controller.settings().defaultHouseView == app::DefaultHouseView::chalit;
    // Charts and Summary both receive m_showChalit. Raising the data version makes the one that is
    // not on view take the new choice when it is next opened.
    refresh();
}

void ChartResultScreen::chooseCompactTable(bool compact)
{
    const bool written = runStoredWrite(this, m_service, [this, compact] {
        m_controller.setDisplaySettings(
            m_controller.settings().copyWith({ .compactPlanetTable = compact }));
    });
    m_compactTable = written ? compact : m_controller.settings().compactPlanetTable;
    // The page that reported the choice already shows it, so it is told just when the stored value
    // has to win. No refresh() is needed, which spares the tabs from being fed again.
    if (!written && m_planetsTab != nullptr) m_planetsTab->setCompact(m_compactTable);
}

// Brings the whole screen in line with m_cast, the load and the errors. It shows one of three
// states: content if there is a chart, even during a reload; the loading page if there is none
// yet; the error page otherwise.
void ChartResultScreen::refresh()
{
    m_title->setFullText(QString::fromStdString(m_profile.name));
    const std::optional<QString> failure = error();
    const bool loading = isLoading();
    m_errorCard->setVisible(failure.has_value());
    if (failure) m_errorCard->setMessage(*failure);
    m_progress->setVisible(loading && m_cast);
    m_tip->setVisible(termHelpTipWanted());

    if (m_cast) {
        // A reload keeps the chart on view, under the progress bar. Only the
        // tab on view takes the chart now; each other one when it is chosen.
        m_stateStack->showContent();
        // Each refresh with a chart counts as new data, whatever caused it, so tabs fed earlier
        // are out of date from here. With the version going from 4 to 5, the tab on view is fed
        // and marked 5, and showTab() then shows its card at once, without the loading state.
        ++m_dataVersion;
        const auto position = static_cast<std::size_t>(m_tabPosition);
        feedTab(position);
        showTab(position);
    } else if (loading) {
        m_stateStack->showLoading();
    } else {
        m_stateStack->showError(failure.value_or(QString()));
    }
    updateTextActions();

    // The overlay stands just for a load with nothing to show. A reload over an existing chart has
    // the thin progress bar instead.
    const bool overlay = loading && !m_cast;
    if (overlay && !m_loadingCard) {
        m_loadingCard = new LoadingCard("Calculating chart...", m_stateStack);
    } else if (!overlay && m_loadingCard) {
        // The pointer is not reset by hand: m_loadingCard has to clear itself when its widget is
        // deleted, or the next refresh would test a dangling pointer.
        delete m_loadingCard;
    }
    ensureAnalysisHub();
    updateNavigation();
    // Emitted last, so a listener that queries the screen sees every part already updated.
    emit stateChanged();
}

// Renews what depends on whether the calculations can be copied now. It is also called directly
// when text preparation starts or ends; as it leaves m_dataVersion alone, that does not make the
// tabs take the chart again.
void ChartResultScreen::updateTextActions()
{
    const auto& tabs = availableChartResultTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        m_tabCards[i]->setItems(tabActions(tabs[i].tab));
    const bool ready = (m_cast != nullptr) && !preparingCalculations();
    m_copyAll->setEnabled(ready);
    if (m_summaryTab) m_summaryTab->setCopyAllEnabled(ready);
    // The cards are looked up at each call, since the Charts page owns them and no list is kept
    // here. The page is used without a null check, so the charts tab has to be among the offered
    // ones.
    for (ChartCard* card : m_chartsTab->findChildren<ChartCard*>())
        card->setCopyAllEnabled(ready);
}

bool ChartResultScreen::exportBusy() const
{
    // False until the constructor has created the flow, so it can be asked while the screen is
    // still being built.
    return m_reportFlow != nullptr && m_reportFlow->isBusy();
}

void ChartResultScreen::exportKundliReport()
{
    m_reportFlow->exportKundliReport();
}

void ChartResultScreen::shareChartImage()
{
    m_reportFlow->shareChartImage();
}

// A tab that is not offered matches nothing and leaves the current tab in place.
void ChartResultScreen::selectTab(ChartResultTab tab)
{
    const auto& tabs = availableChartResultTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].tab == tab) setCurrentTabPosition(static_cast<int>(i));
}

// Like selectTab(), but the tab is filled before the call returns instead of after its loading
// state is painted. A callback that selectTab() has queued finds the version up to date later and
// feeds nothing.
void ChartResultScreen::selectTabNow(ChartResultTab tab)
{
    selectTab(tab);
    // The second test covers a tab that is not offered: the selection has not moved then, and the
    // tab on view must not be fed in its place.
    if (!m_cast || currentTab() != tab) return;
    const auto position = static_cast<std::size_t>(m_tabPosition);
    TabHolder& holder = m_tabHolders[position];
    if (holder.fedVersion != m_dataVersion) feedTab(position);
    holder.pages->setCurrentWidget(holder.card);
}

void ChartResultScreen::openAnalysisTile(int tile)
{
    // Remembered before the hub is rebuilt, so the new hub can open on this tile. The clamp keeps
    // a number from a link within the existing tiles.
    setLastAnalysisTile(std::clamp(tile, 0, AnalysisTileCount - 1));
    // Makes a present hub count as outdated even if the Analysis tab is already on view: with a
    // hub built for key 2 the key becomes 3, and ensureAnalysisHub() replaces it.
    ++m_analysisKey;
    selectTab(ChartResultTab::analysis);
    // Needed because selectTab() feeds nothing if the tab already has the present data. Without a
    // chart this call returns at once, and the refresh() after the load builds the hub.
    ensureAnalysisHub();
}

void ChartResultScreen::ensureAnalysisHub()
{
    // Built when first shown, so opening a chart starts no analysis work.
    if (m_analysisHolder == nullptr || !m_cast || currentTab() != ChartResultTab::analysis) return;
    // Equal keys mean the hub still fits the current cast and tile link, so the frequent calls
    // from refresh() keep it, with whatever page the user has open.
    if (m_analysisHub != nullptr && m_analysisBuiltKey == m_analysisKey) return;
    if (m_analysisHub != nullptr) {
        // A link from inside the hub may be running in one of its pages.
        m_analysisHub->hide();
        m_analysisHub->deleteLater();
    }
    m_analysisHub = new AnalysisHub(m_services, *m_cast, m_initialAnalysisTab);
    m_analysisHolder->layout()->addWidget(m_analysisHub);
    // Noted after the build, so the next call compares with the key this hub was made for.
    m_analysisBuiltKey = m_analysisKey;
}

// Fits the navigation and the app bar to the window width and to the state. It runs on width
// changes and at the end of refresh(). The rail and the strip exclude each other: a medium or
// wider window gets the rail, a smaller one the strip.
void ChartResultScreen::updateNavigation()
{
    // Without a chart and without a load there are no tabs to choose.
    const bool tabs = m_cast || isLoading();
    const bool wide = isMediumWidth(windowWidthOf(this));
    // The limit itself counts as wide enough: at 600 pixels the two buttons are shown, at 599 they
    // are hidden.
    const bool toolbarActions = windowWidthOf(this) >= ToolbarActionsFrom;
    m_exportButton->setVisible(toolbarActions);
    m_shareImageButton->setVisible(toolbarActions);
    m_exportButton->setEnabled((m_cast != nullptr) && !exportBusy());
    m_shareImageButton->setEnabled((m_cast != nullptr));
    m_rail->setVisible(tabs && wide);
    m_railDivider->setVisible(tabs && wide);
    m_tabBar->setVisible(tabs && !wide);
    // The copy button has its own test, the one overflowMenuItems() uses to leave out narrow-only
    // entries, so the button and its menu entry change places at the same width.
    m_copyAll->setVisible(!isNarrowWidth(windowWidthOf(this)));
}

} // namespace velari::screens

#include "moc_chart_result_screen.cpp"
