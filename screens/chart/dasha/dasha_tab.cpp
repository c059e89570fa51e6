/*
 * Shows either the tiles of the dasha systems or the page of one system with its period browser.
 * m_selected decides which, and each change to it ends in rebuild(), which builds a whole new
 * page, puts it in the stack, drops the old one and then places the keyboard. The choice is
 * mirrored in lastDashaSystem(), which outlives the tab, so a tab created later starts on it.
 * Nothing is built before setKundli() brings a kundli: choices made earlier are only remembered
 * and take effect then.
 */
#include "screens/chart/dasha/dasha_tab.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/settings/app_settings.h"
#include "app/theme/text_styles.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "screens/chart/analysis/analysis_tile_grid.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace velari::screens {

namespace {

    // Positions in dashaSystems(): reordering that table means changing these two and the icon
    // list below with it.
    constexpr int VimshottariIndex = 0;
    constexpr int AshtottariIndex = 3;

    // The icons of the five systems: the Moon of the nakshatra cycle, the
    // circle of the yoginis, the sign grid, the cycle of 108 and the wheel.
    Icon systemIcon(int index)
    {
        static constexpr std::array<Icon, DashaSystemCount> icons { Icon { 0xE3A8 },
            Icon { 0xE3A2 }, Icon { 0xE3EC }, Icon { 0xE422 }, Icon { 0xE863 } };
        return icons.at(static_cast<std::size_t>(index));
    }

    const DashaSystemInfo& systemInfo(int index)
    {
        return dashaSystems().at(static_cast<std::size_t>(index));
    }

    // The same chart as far as dashas go: the lagna and every body's place.
    bool sameChart(const engine::VedicChart& a, const engine::VedicChart& b)
    {
        // Longitudes are compared exactly and the bodies pairwise in their stored order, so the
        // smallest difference counts as another chart. The price of a false difference is only a
        // rebuild.
        if (a.houses.ascendant != b.houses.ascendant || a.planets.size() != b.planets.size())
            return false;
        for (std::size_t i = 0; i < a.planets.size(); ++i) {
            if (a.planets[i].position.planet != b.planets[i].position.planet
                || a.planets[i].position.longitude != b.planets[i].position.longitude)
                return false;
        }
        return true;
    }

    bool validIndex(int index)
    {
        return index >= 0 && index < DashaSystemCount;
    }

} // namespace

std::optional<int>& lastDashaSystem()
{
    // One value for the whole process, handed out by reference: callers read, set and reset it in
    // place.
    static std::optional<int> system;
    return system;
}

// The shared choice is copied here once. A system chosen later on another tab does not move this
// one. The stack stays empty until a kundli comes.
DashaTab::DashaTab(const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_service(services.engine)
    , m_controller(services.controller)
    , m_router(&services.router)
    , m_clock(services.clock)
    , m_selected(lastDashaSystem())
    , m_stack(new QStackedWidget(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);
}

void DashaTab::setKundli(std::shared_ptr<const app::CastKundli> cast)
{
    // An equal kundli in a new object is ignored and the old object stays in use, so that the open
    // browser keeps its place. The chart alone is not enough to compare: the page also uses the
    // profile's name and birth time.
    if (m_cast
        && (m_cast == cast
            || (sameChart(m_cast->chart, cast->chart) && m_cast->profile == cast->profile
                && m_cast->preferences == cast->preferences)))
        return;
    m_cast = std::move(cast);
    rebuild();
}

bool DashaTab::systemApplies(int index) const
{
    // Without a kundli every system counts as applicable, so an early choice is not refused.
    // buildSystemBody() asks again once the chart is there.
    if (!m_cast || index != AshtottariIndex) return true;
    // A plain rule of the Moon's nakshatra: the stateless calculator answers
    // it even while the engine starts.
    return engine::AshtottariDashaCalculator {}.ashtottariApplies(m_cast->chart);
}

void DashaTab::chooseSystem(int index)
{
    // The range is checked first because systemApplies() says yes to every index other than
    // Ashtottari's and so does not catch a bad one.
    if (!validIndex(index) || !systemApplies(index)) return;
    m_selected = index;
    lastDashaSystem() = index;
    rebuild();
}

void DashaTab::openRunningPeriod()
{
    m_selected = VimshottariIndex;
    lastDashaSystem() = VimshottariIndex;
    // Set before rebuild(), which reads it. If there is no kundli yet, rebuild() returns at once
    // and the flag waits for the one that setKundli() brings.
    m_runningWanted = true;
    rebuild();
}

void DashaTab::showTiles()
{
    // Focus and system are read before rebuild(), since the page holding the focus is replaced
    // there and m_selected is reset. Focus elsewhere in the window is left where it is.
    const QWidget* focus = window()->focusWidget();
    const bool keys = focus != nullptr && isAncestorOf(focus);
    const std::optional<int> left = m_selected;
    m_selected.reset();
    lastDashaSystem().reset();
    rebuild();
    // The keyboard goes on from the tile of the system just left.
    if (keys && left && *left < static_cast<int>(m_tiles.size()))
        m_tiles[static_cast<std::size_t>(*left)]->card()->setFocus(Qt::OtherFocusReason);
}

std::vector<ActionMenuItem> DashaTab::tileActions(int index)
{
    if (!systemApplies(index)) return {};
    return { { "Open " + QString(systemInfo(index).title), systemIcon(index),
                 [this, index] { chooseSystem(index); } },
        { "Copy maha dasha summary", Icons::copy, [this, index] { copyMahaSummary(index); } } };
}

void DashaTab::copyMahaSummary(int index)
{
    // Asked again here although tileActions() offers no action for an inapplicable system, because
    // the method is public and can be called directly.
    if (!m_cast || !systemApplies(index)) return;
    try {
        // The mahas are computed anew instead of taken from m_browser, which is null while the
        // tiles show.
        const DashaBrowserInput input = buildDashaBrowserInput(m_service.engine(), index,
            m_cast->chart, m_cast->profile.birthDateTime, m_cast->profile.name);
        copyToClipboard(
            this, QString::fromStdString(mahaSummaryCopyText(input.title, input.mahas)));
    } catch (...) {
        // A menu action's boundary: nothing may escape into Qt's event loop.
        showSnackbar(this,
            QString::fromStdString(app::userMessageForError(std::current_exception(), m_service)));
    }
}

void DashaTab::rebuild()
{
    if (!m_cast) return;
    // An index outside the table falls back to the tiles.
    QWidget* next
        = m_selected && validIndex(*m_selected) ? buildSystemPage(*m_selected) : buildTilePage();
    // The new page is shown before the old one is taken out, so the stack is not left without a
    // page in between.
    m_stack->addWidget(next);
    m_stack->setCurrentWidget(next);
    if (m_page) {
        m_stack->removeWidget(m_page);
        // Deletion is deferred because rebuild() often runs inside a click on the old page, such
        // as its back button, a tile or the error card's retry. Deleting at once would destroy the
        // sender while its handler is still running.
        m_page->deleteLater();
    }
    m_page = next;
    // Must come before placeKeys(): with no running maha the wish is dropped and the keys go to
    // the first row. A page that failed to build has no browser, so the wish survives until a
    // retry works.
    if (m_browser && m_runningWanted && !m_browser->openRunningMaha()) m_runningWanted = false;
    // A hidden tab does not take the keyboard; showEvent() picks up a wish still open.
    if (m_browser && isVisible()) placeKeys();
}

void DashaTab::placeKeys()
{
    if (m_runningWanted) return focusRunningWhenLaidOut();
    // The rows take the keyboard on from the tile that opened them.
    m_browser->focusFirstRow();
}

void DashaTab::focusRunningWhenLaidOut()
{
    // The page just built or shown is laid out by its posted layout
    // requests: the running row is scrolled to where it will stand.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Everything is checked again because the page may have changed or been hidden since
            // the call was posted. Both rebuild() and showEvent() can post one: the first to run
            // clears the flag and the second does nothing. While the tab is hidden the flag stays
            // set for the next showEvent().
            if (!m_runningWanted || m_browser == nullptr || !isVisible()) return;
            m_runningWanted = false;
            m_browser->focusRunningRow();
        },
        Qt::QueuedConnection);
}

void DashaTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Serves a page that was built while the tab was hidden, when rebuild() skipped placeKeys().
    if (m_browser && m_runningWanted) focusRunningWhenLaidOut();
}

QWidget* DashaTab::buildTilePage()
{
    // These point into the page that rebuild() is about to delete, so they are cleared before the
    // new page is built.
    m_tiles.clear();
    m_systemPage = nullptr;
    m_systemTitle = nullptr;
    m_browser = nullptr;
    m_error = nullptr;
    m_notApplicable = nullptr;

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(pagePadding(this));
    column->setSpacing(16);
    column->addWidget(new SectionHeader({ "Dasha Periods", "Drill from Maha down to Praana",
        Icons::schedule, QColor(0xFFE65100), nullptr, "vimshottari", false, m_router }));

    m_grid = new AnalysisTileGrid(content);
    for (int i = 0; i < DashaSystemCount; ++i) {
        const DashaSystemInfo& info = systemInfo(i);
        const bool applies = systemApplies(i);
        AnalysisHubTileFields fields { info.title,
            applies ? QString(info.subtitle) : QString("Not applicable for this chart"),
            systemIcon(i), QColor::fromRgba(info.color), {}, {} };
        // An inapplicable system keeps its tile, dimmed and with another subtitle, but gets
        // neither a tap handler nor actions.
        if (applies) {
            fields.onTap = [this, i] { chooseSystem(i); };
            fields.actions = tileActions(i);
        }
        auto* tile = new AnalysisHubTile(fields);
        if (!applies) {
            auto* dim = new QGraphicsOpacityEffect(tile);
            dim->setOpacity(0.45);
            tile->setGraphicsEffect(dim);
        }
        m_grid->addTile(tile);
        // Added for every system, applicable or not, so that a tile's position equals its system
        // index. showTiles() relies on this.
        m_tiles.push_back(tile);
    }
    column->addWidget(m_grid);
    column->addStretch(1);
    return new ScrollableBody(content);
}

QWidget* DashaTab::buildSystemPage(int index)
{
    // Clears what belonged to the old page. m_systemPage and m_systemTitle need no reset, as both
    // are set anew below.
    m_grid = nullptr;
    m_tiles.clear();
    m_browser = nullptr;
    m_error = nullptr;
    m_notApplicable = nullptr;
    const DashaSystemInfo& info = systemInfo(index);
    const QColor color = QColor::fromRgba(info.color);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(pagePadding(this));
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* back = new QToolButton(page);
    back->setIcon(toQIcon(Icons::arrowBack, QColor(0xFF7B1E1E)));
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip("Back");
    connect(back, &QToolButton::clicked, this, [this] { showTiles(); });
    // Back from a system's top level returns to the system tiles.
    addBackStep(page, [this] {
        showTiles();
        return true;
    });
    titleRow->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_systemTitle = makeLabel(
        info.title, app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::Medium), page);
    titles->addWidget(m_systemTitle);
    titles->addWidget(makeLabel(info.subtitle, secondaryTextStyle(13), page));
    titleRow->addLayout(titles, 1);
    // Only Kalachakra and Vimshottari have a help topic here; the other systems get no button.
    const char* helpTopic = info.type == engine::DashaSystemType::kalachakra ? "kalachakra"
        : info.type == engine::DashaSystemType::vimshottari                  ? "antardasha"
                                                                             : nullptr;
    if (helpTopic != nullptr) {
        if (QWidget* help = createHelpButton(m_router, helpTopic, page)) titleRow->addWidget(help);
    }
    titleRow->addWidget(makeIconLabel(systemIcon(index), 22, color, page));
    column->addLayout(titleRow);
    column->addWidget(buildSystemBody(index, page), 1);
    m_systemPage = page;
    // The title, the browser's header and every row scroll as one page.
    return new ScrollableBody(page);
}

QWidget* DashaTab::buildSystemBody(int index, QWidget* parent)
{
    // Reached when the index was remembered from another chart or chosen before the kundli came,
    // since chooseSystem() refuses it otherwise.
    if (!systemApplies(index)) {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        // One part of the free height goes above and two parts below (the last stretch), so the
        // message stands a little above the middle.
        column->addStretch(1);
        column->addWidget(
            makeIconLabel(Icons::info, 48, QColor(0xFF5C5C6F), box), 0, Qt::AlignHCenter);
        auto* text = makeLabel(
            "Ashtottari dasha does not apply to this Moon nakshatra.", secondaryTextStyle(14), box);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
        column->addStretch(2);
        m_notApplicable = box;
        return box;
    }
    try {
        DashaBrowserInput input = buildDashaBrowserInput(m_service.engine(), index, m_cast->chart,
            m_cast->profile.birthDateTime, m_cast->profile.name);
        input.use24HourTime = m_controller.settings().use24HourTime;
        input.locale = app::interpretationLocaleOf(m_controller.settings().interpretationLanguage);
        m_browser = new DashaPeriodBrowser(
            std::move(input), m_clock,
            [cast = m_cast](engine::Instant instant) { return cast->wallClock(instant); }, parent,
            &m_service);
        return m_browser;
    } catch (...) {
        // Built from the tab's slots: nothing may escape into Qt's event loop.
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        // m_browser is still null here, which tells rebuild() to leave the keys alone. Retry
        // builds the whole page again, title row included.
        m_error = new ErrorCard(
            QString::fromStdString(app::userMessageForError(std::current_exception(), m_service)),
            [this] { rebuild(); }, box);
        column->addWidget(m_error);
        column->addStretch(1);
        return box;
    }
}

} // namespace velari::screens

#include "moc_dasha_tab.cpp"
