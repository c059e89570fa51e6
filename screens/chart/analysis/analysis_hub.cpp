/*
 * Runs a page with two views in a stack: a grid of analysis tiles, and a header with a back button
 * above the page of the opened tile. Tile pages are built on first need, kept in a cache by tile
 * index and shown from an inner stack. Opening, going back and start-up all end in showTile, which
 * sets the selection, switches the views and announces the change. A page has to be in the cache
 * before showTile is asked for it, so pageFor comes first. A language change rebuilds just the
 * cached pages that follow the language.
 */
#include "screens/chart/analysis/analysis_hub.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/theme/text_styles.h"
#include "screens/chart/analysis/analysis_tile_grid.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace velari::screens {

namespace {
    constexpr Icon AnalysisIcon { 0xE65F }; // auto_awesome
}

AnalysisHub::AnalysisHub(
    const ScreenServices& services, app::CastKundli cast, int initialTile, QWidget* parent)
    : KundliReadingPage(services, std::move(cast), parent)
    , m_locale(services.controller.interpretationLocale())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget(this);
    // The order matters: showTile picks the views by position, grid 0 and tile view 1. Both must
    // exist before the first showTile, which also writes to the header labels.
    m_views->addWidget(buildGridView());
    m_views->addWidget(buildTileView());
    column->addWidget(m_views);

    connect(&m_controller, &app::AppController::changed, this, [this] { followLanguage(); });
    const AnalysisHubStart start = analysisHubStart(initialTile, lastAnalysisTile());
    // The start index may name no existing tile; the lookup then sends the hub to the grid instead
    // of into showTile with an unknown index.
    if (start.selected && analysisTile(*start.selected) != nullptr) {
        pageFor(*start.selected);
        showTile(start.selected);
    } else {
        // The page most likely wanted next is ready before it is asked for.
        if (analysisTile(start.prebuilt) != nullptr) pageFor(start.prebuilt);
        showTile(std::nullopt);
    }
}

QWidget* AnalysisHub::buildGridView()
{
    m_gridContent = new QWidget;
    auto* column = new QVBoxLayout(m_gridContent);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({ .title = "Analysis",
        .subtitle = "Deep-dive into yogas, strength, transits, and more",
        .icon = AnalysisIcon,
        .color = QColor(0xE6, 0x51, 0x00),
        .router = m_router }));
    column->addSpacing(16);
    m_grid = new AnalysisTileGrid;
    for (const AnalysisTile& tile : analysisTiles()) {
        const int index = tile.index;
        m_grid->addTile(new AnalysisHubTile({ .title = tile.title,
            .subtitle = tile.subtitle,
            .icon = tile.icon,
            .color = QColor::fromRgb(tile.color),
            .onTap = [this, index] { openTile(index); } }));
    }
    column->addWidget(m_grid);
    column->addStretch(1);

    // The side padding depends on the hub's width class, so it is set once now and the same
    // function is handed to the watcher for later changes.
    auto updatePadding = [this] { m_gridContent->layout()->setContentsMargins(pagePadding(this)); };
    updatePadding();
    new WindowWidthWatcher(m_gridContent, updatePadding);
    return new ScrollableBody(m_gridContent);
}

QWidget* AnalysisHub::buildTileView()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(view);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(12);
    m_back = new QPushButton("Back to chart hub", header);
    m_back->setProperty("variant", QStringLiteral("text"));
    m_back->setIcon(toQIcon(Icons::arrowBack, appColorsOf(this).textPrimary));
    connect(m_back, &QPushButton::clicked, this, [this] { backToGrid(); });
    // Back from an open page returns to the hub's grid first.
    addBackStep(this, [this] {
        // On the grid there is nothing to step back from, so the step answers false and leaves the
        // request unhandled.
        if (!m_selected) return false;
        backToGrid();
        return true;
    });
    row->addWidget(m_back);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_tileTitle = makeLabel(
        QString(), app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::Medium), header);
    m_tileSubtitle = makeLabel(QString(), secondaryTextStyle(13), header);
    texts->addWidget(m_tileTitle);
    texts->addWidget(m_tileSubtitle);
    row->addLayout(texts, 1);
    m_tileIcon = new QLabel(header);
    m_tileIcon->setFixedSize(22, 22);
    row->addWidget(m_tileIcon);
    column->addWidget(header);

    m_pages = new QStackedWidget(view);
    column->addWidget(m_pages, 1);
    return view;
}

// An unknown index falls back to the grid and leaves the remembered tile as it was. A known one is
// remembered, so a later hub can start from it.
void AnalysisHub::openTile(int index)
{
    if (analysisTile(index) == nullptr) {
        showTile(std::nullopt);
        return;
    }
    // Must be read before the views switch: hiding the view that holds the focus makes Qt move it
    // elsewhere, and the answer would be lost.
    const bool keys = holdsFocus();
    setLastAnalysisTile(index);
    pageFor(index);
    showTile(index);
    // The keyboard goes on from the page's first control, its way back.
    if (keys) m_back->setFocus(Qt::OtherFocusReason);
}

void AnalysisHub::backToGrid()
{
    const bool keys = holdsFocus();
    // Copied first because showTile clears m_selected, and the tile to focus is looked up from it
    // afterwards.
    const std::optional<int> left = m_selected;
    setLastAnalysisTile(std::nullopt);
    showTile(std::nullopt);
    // The keyboard goes on from the tile of the page just left.
    if (keys && left)
        if (AnalysisHubTile* tile = tileWidget(*left)) tile->card()->setFocus(Qt::OtherFocusReason);
}

// Lets openTile and backToGrid move the focus only if it was already inside the hub, so a change
// of page does not pull it from another part of the window.
bool AnalysisHub::holdsFocus() const
{
    // The window's focus widget: the keys' target whenever the window is active.
    const QWidget* focus = window()->focusWidget();
    // The hub itself is tested separately, since isAncestorOf does not count a widget as its own
    // ancestor.
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

QWidget* AnalysisHub::cachedPage(int index) const
{
    const auto found = m_pageCache.find(index);
    return found == m_pageCache.end() ? nullptr : found->second;
}

int AnalysisHub::columns() const
{
    return m_grid->columns();
}

// Pairs the two lists by position: widget i belongs to entry i because buildGridView adds the
// tiles in that order. Adding, skipping or sorting tiles there alone would return the wrong
// widget, and the cast relies on the grid holding nothing but AnalysisHubTile.
AnalysisHubTile* AnalysisHub::tileWidget(int index) const
{
    const auto& tiles = analysisTiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].index == index) return static_cast<AnalysisHubTile*>(m_grid->tiles()[i]);
    return nullptr;
}

// Returns the same widget for an index until its cache entry is erased. That includes the error
// holder of a failed page, so opening the tile again does not repeat the attempt; only the retry
// or, for pages that follow it, a language change does.
QWidget* AnalysisHub::pageFor(int index)
{
    if (QWidget* page = cachedPage(index)) return page;
    QWidget* page = buildPage(index);
    m_pageCache[index] = page;
    // The stack becomes the parent and owner of the page; the cache holds plain pointers, so
    // whoever removes a page must erase its entry too.
    m_pages->addWidget(page);
    return page;
}

QWidget* AnalysisHub::buildPage(int index)
{
    const AnalysisTile* tile = analysisTile(index);
    // A page that fails while it is built (the engine not started, say)
    // shows why, with a retry that builds it again; the hub stays usable.
    try {
        return tile->makePage({ m_services, m_cast });
    } catch (...) {
        // Built from the hub's slots: nothing may escape into Qt's event loop.
        const QString message
            = QString::fromStdString(app::userMessageForError(std::current_exception(), m_service));
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(new ErrorCard(message, [this, index, holder] {
            // The entry has to go first, or pageFor would hand back this same holder. The holder
            // is deleted later, not at once, because this code runs from a control inside it. A
            // second failure simply builds a new holder with a new retry.
            m_pageCache.erase(index);
            m_pages->removeWidget(holder);
            holder->deleteLater();
            QWidget* page = pageFor(index);
            // The new page is brought forward only while its tile is the selected one.
            if (m_selected == index) m_pages->setCurrentWidget(page);
        }));
        column->addStretch(1);
        return holder;
    }
}

void AnalysisHub::followLanguage()
{
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    // The controller's signal is not limited to the language, so an unchanged locale ends here and
    // no page loses its state.
    if (locale == m_locale) return;
    m_locale = locale;
    // Pages built in the former language are built again; the others keep
    // their state.
    std::vector<int> stale;
    // The indexes are collected first, because the loop below erases from and inserts into the
    // same map, which would upset an iteration over it.
    for (const auto& [index, page] : m_pageCache)
        if (const AnalysisTile* tile = analysisTile(index); tile && tile->followsLanguage)
            stale.push_back(index);
    for (int index : stale) {
        QWidget* old = m_pageCache[index];
        m_pageCache.erase(index);
        m_pages->removeWidget(old);
        old->deleteLater();
        // Built at once even if hidden, so the cache again holds a page for each index it had.
        QWidget* page = pageFor(index);
        if (m_selected == index) m_pages->setCurrentWidget(page);
    }
}

// For a tile, the index must be known and its page already cached: the entry is dereferenced and
// the cached widget shown without a test. An empty value returns to the grid and leaves the header
// texts and the inner stack as they were.
void AnalysisHub::showTile(std::optional<int> tile)
{
    m_selected = tile;
    if (tile) {
        const AnalysisTile* info = analysisTile(*tile);
        m_tileTitle->setText(info->title);
        m_tileSubtitle->setText(info->subtitle);
        m_tileIcon->setPixmap(toQIcon(info->icon, QColor::fromRgb(info->color)).pixmap(22, 22));
        m_pages->setCurrentWidget(cachedPage(*tile));
        m_views->setCurrentIndex(1);
    } else {
        m_views->setCurrentIndex(0);
    }
    // Sent on each call, even when the selection stays the same, so listeners should read the
    // state rather than count signals.
    emit selectionChanged();
}

} // namespace velari::screens

#include "moc_analysis_hub.cpp"
