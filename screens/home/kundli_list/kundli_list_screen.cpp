#include "screens/home/kundli_list/kundli_list_screen.h"

#include "app/controller/app_controller.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_view.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace velari::screens {

namespace {

    constexpr Icon SearchIcon { 0xE8B6 };
    constexpr Icon SearchOffIcon { 0xEA76 };
    constexpr int SpaceBelowRows = 88;
    constexpr int FabMargin = 20;
    // Rows a reset makes on the window's thread within a few milliseconds;
    // a longer list's are made on the file lane.
    constexpr std::size_t RowsMadeOnTheWindowsThread = 5'000;

    QString loweredText(const std::string& text)
    {
        return QString::fromStdString(text).toLower();
    }

    QPushButton* makeCreateButton(const QString& text, QWidget* parent)
    {
        auto* button = new QPushButton(toQIcon(Icons::add, Qt::white), text, parent);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

} // namespace

QString savedChartsText(std::size_t count, std::optional<std::size_t> shown)
{
    // Counts are grouped by thousands, as English writes them: "10,001".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString total = english.toString(static_cast<qulonglong>(count))
        + QStringLiteral(" saved chart") + (count == 1 ? QString() : QStringLiteral("s"));
    if (!shown) return total;
    return english.toString(static_cast<qulonglong>(*shown)) + QStringLiteral(" of ") + total;
}

QString searchQueryOf(const QString& text)
{
    return text.trimmed().toLower();
}

bool profileMatchesQuery(const app::KundliProfile& profile, const QString& query)
{
    if (query.isEmpty()) return true;
    return loweredText(profile.name).contains(query)
        || loweredText(profile.placeLabel).contains(query)
        || loweredText(profile.notes).contains(query);
}

KundliListScreen::KundliListScreen(const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_controller(services.controller)
    , m_router(services.router)
{
    buildUi();
    // The list follows the controller's finer notices; changed() only says
    // whether the order or the clock setting moved.
    connect(&m_controller, &app::AppController::profileStored, this,
        [this](const app::KundliProfile& profile) {
            m_model->store(profile);
            showRowsOrEmpty();
        });
    connect(
        &m_controller, &app::AppController::profileRemoved, this, [this](const std::string& id) {
            m_model->remove(id);
            showRowsOrEmpty();
        });
    connect(&m_controller, &app::AppController::profilesReplaced, this,
        [this] { resetRows(RowsOffThread::whenLong); });
    connect(m_model, &KundliListModel::preparedRowsArrived, this, [this] {
        showRowsOrEmpty();
        if (std::exchange(m_topOnArrival, false)) m_list->scrollToTop();
    });
    connect(m_model, &KundliListModel::preparationFailed, this, [this] { resetRows(); });
    // Until the saved kundlis arrive the card shows their loading state (or
    // their failed read with "Retry"), then the rows.
    for (auto signal :
        { &app::AppController::profilesLoadFailed, &app::AppController::profilesLoadStarted })
        connect(&m_controller, signal, this, [this] { showRowsOrEmpty(); });
    connect(&m_controller, &app::AppController::changed, this, &KundliListScreen::followController);
    new WindowWidthWatcher(this, [this] { relayout(); });
    resetRows();
    relayout();
}

void KundliListScreen::buildUi()
{
    auto* page = new QVBoxLayout(this);
    page->setSpacing(12);

    // Each block is placed in its parent while still empty, and what goes in
    // it is made inside it: moving a filled block to another parent would
    // restyle everything in it once more.
    auto* top = new QWidget;
    page->addWidget(new MaxWidthBox(top, std::nullopt, this));
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(12);
    // Below 900 pixels the menu button leads, as on every tab: the drawer's
    // quick action and tools are reached from it.
    m_header = new SectionHeader({ QStringLiteral("My Kundlis"), savedChartsText(0), Icons::person,
                                     QColor(app::BrandColor::Saffron), nullptr, QString(), true },
        top);
    topColumn->addWidget(m_header);

    m_search = new QLineEdit;
    auto* searchCard = new AppCard(m_search, QMargins(10, 4, 10, 4), top);
    m_searchCard = searchCard;
    topColumn->addWidget(searchCard);
    m_search->setPlaceholderText(QStringLiteral("Search name, place, or notes"));
    m_search->setAccessibleName(QStringLiteral("Search saved kundlis"));
    m_search->addAction(
        toQIcon(SearchIcon, appColorsOf(this).textSecondary), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 4px 2px; }"
                       "QLineEdit:focus { border: none; }"));

    m_stack = new QStackedWidget;
    m_gate = new SavedKundlisGate(m_controller, m_stack);
    m_content = new ActionCard(
        { { QStringLiteral("Create kundli"), Icons::add, [this] { openNewKundli(); } } }, m_gate,
        this);
    m_content->setObjectName(QStringLiteral("kundliListContent"));
    page->addWidget(m_content, 1);

    m_model = new KundliListModel(this);
    m_list = new KundliListView(m_stack);
    m_stack->addWidget(m_list);
    m_list->setModel(m_model);
    m_list->setSpaceBelowRows(SpaceBelowRows);
    connect(m_list, &KundliListView::openRequested, this, &KundliListScreen::openRow);
    connect(m_list, &KundliListView::overflowRequested, this, [this](int row, const QRect& mark) {
        showActionMenuFor(this, mark, overflowActions(row));
    });
    connect(m_list, &KundliListView::menuRequested, this,
        [this](int row, const QPoint& at) { showActionMenu(this, at, rowActions(row)); });

    m_fab = makeCreateButton(QStringLiteral("Create Kundli"), this);
    m_fab->setObjectName(QStringLiteral("createKundliFab"));
    m_fab->setMinimumHeight(48);
    m_fab->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 18px; }"));
    connect(m_fab, &QPushButton::clicked, this, &KundliListScreen::openNewKundli);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setQuery(searchQueryOf(text));
        showRowsOrEmpty();
        // New results start at their first row, never below an old scroll.
        m_list->scrollToTop();
    });
}

bool KundliListScreen::isSearchShown() const
{
    return !m_searchCard->isHidden();
}

QWidget* KundliListScreen::loadingState() const
{
    return m_gate->state() == ViewState::content ? nullptr : m_gate->currentWidget();
}

QWidget* KundliListScreen::emptyState() const
{
    if (m_gate->state() != ViewState::content) return nullptr;
    QWidget* page = m_stack->currentWidget();
    if (page == m_list) return nullptr;
    return page == m_noKundlisPage ? static_cast<QWidget*>(m_noKundlis) : m_noMatches;
}

QWidget* KundliListScreen::emptyPage(bool anySaved)
{
    // Each is made the first time it shows: a list of saved kundlis need not
    // wait for them.
    if (anySaved) {
        if (m_noMatchesPage == nullptr) {
            m_noMatches = new EmptyState(SearchOffIcon, QStringLiteral("No matches"),
                QStringLiteral("Try a different search term."), nullptr);
            m_noMatchesPage = new ScrollableBody(new MaxWidthBox(m_noMatches));
            m_stack->addWidget(m_noMatchesPage);
        }
        return m_noMatchesPage;
    }
    if (m_noKundlisPage == nullptr) {
        QPushButton* create = makeCreateButton(QStringLiteral("Create Kundli"), nullptr);
        connect(create, &QPushButton::clicked, this, &KundliListScreen::openNewKundli);
        m_noKundlis = new EmptyState(Icons::person, QStringLiteral("No saved kundlis"),
            QStringLiteral("Create a birth chart to save and view it anytime."), create);
        m_noKundlisPage = new ScrollableBody(new MaxWidthBox(m_noKundlis));
        m_stack->addWidget(m_noKundlisPage);
    }
    return m_noKundlisPage;
}

void KundliListScreen::followController()
{
    const app::AppSettings& settings = m_controller.settings();
    const bool resorted = settings.profileSort != m_model->order();
    if (resorted || settings.use24HourTime != m_model->uses24HourTime())
        resetRows(RowsOffThread::whenLong);
    // A new order starts at its first row (once its rows came, for a long
    // list); a save keeps the place in the list.
    if (resorted) {
        m_list->scrollToTop();
        m_topOnArrival = m_model->preparing();
    }
}

void KundliListScreen::resetRows(RowsOffThread offThread)
{
    const app::AppSettings& settings = m_controller.settings();
    // A long list's rows are made on the file lane, the rows shown until
    // then staying: the window never waits for them.
    if (offThread == RowsOffThread::whenLong
        && m_controller.profiles().size() > RowsMadeOnTheWindowsThread) {
        m_model->resetOn(m_services.fileLane, m_controller.sharedProfiles(), settings.profileSort,
            settings.use24HourTime);
        showRowsOrEmpty();
        return;
    }
    m_model->reset(m_controller.profiles(), settings.profileSort, settings.use24HourTime);
    // Made while the list first shows, the keys are there for the first search.
    m_model->prepareSearchKeys(m_services.fileLane);
    showRowsOrEmpty();
}

void KundliListScreen::showRowsOrEmpty()
{
    m_gate->follow();
    if (!m_controller.profilesLoaded()) {
        m_header->subtitleLabel()->setText(savedChartsPendingText(m_controller));
        m_searchCard->setVisible(false);
        return;
    }
    // While new rows are on their way the list stays, under the new count.
    const bool preparing = m_model->preparing();
    const std::size_t total = preparing ? m_controller.profiles().size() : m_model->totalCount();
    // A filtered list says how many of the saved charts it shows.
    const bool filtered = !m_model->query().isEmpty() && !preparing;
    m_header->subtitleLabel()->setText(savedChartsText(total,
        filtered ? std::optional<std::size_t>(static_cast<std::size_t>(m_model->rowCount()))
                 : std::nullopt));
    m_searchCard->setVisible(total > 0);
    m_stack->setCurrentWidget(
        m_model->rowCount() > 0 || (preparing && total > 0) ? m_list : emptyPage(total > 0));
}

void KundliListScreen::relayout()
{
    const double windowWidth = windowWidthOf(this);
    layout()->setContentsMargins(pagePadding(windowWidth));
    m_columns = isWideWidth(windowWidth) ? 2 : 1;
    m_list->setColumns(m_columns);
    // The rows keep to the content width of the page, centred, while the
    // scroll bar stays at the page's edge.
    const int side = qMax(0, (m_content->width() - contentMaxWidth(windowWidth)) / 2);
    m_list->setSideMargins(side);
    placeFloatingButton();
}

void KundliListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void KundliListScreen::placeFloatingButton()
{
    const bool shown = !isMediumWidth(windowWidthOf(this));
    m_fab->setVisible(shown);
    if (!shown) return;
    m_fab->adjustSize();
    m_fab->move(width() - m_fab->width() - FabMargin, height() - m_fab->height() - FabMargin);
    m_fab->raise();
}

std::vector<ActionMenuItem> KundliListScreen::rowActions(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return {};
    // Each entry works on a copy: the row may change before it is chosen.
    const app::KundliProfile profile = m_model->profileAt(row);
    const bool use24h = m_model->uses24HourTime();
    std::vector<ActionMenuItem> items;
    items.push_back({ QStringLiteral("Open chart"), Icons::openInNew,
        [this, profile] { openChartScreen(m_router, profile); } });
    items.push_back({ QStringLiteral("Match"), Icons::favorite,
        [this, profile] { openMatchFlow(m_router, profile); } });
    items.push_back({ QStringLiteral("Copy birth details"), Icons::copy,
        [this, profile, use24h] { copyToClipboard(this, birthDetailsText(profile, use24h)); } });
    items.push_back({ QStringLiteral("Export JSON"), Icons::fileDownload,
        [this, profile] { exportProfileFlow(this, m_services, profile); } });
    items.push_back(ActionMenuItem::separator());
    for (ActionMenuItem& item : overflowActions(row))
        items.push_back(std::move(item));
    return items;
}

std::vector<ActionMenuItem> KundliListScreen::overflowActions(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return {};
    const app::KundliProfile profile = m_model->profileAt(row);
    return { { QStringLiteral("Edit"), Icons::edit,
                 [this, profile] {
                     kundliRowMenuAction(this, m_services, profile, QStringLiteral("edit"));
                 } },
        { QStringLiteral("Delete"), Icons::deleteOutline,
            [this, profile] {
                kundliRowMenuAction(this, m_services, profile, QStringLiteral("delete"));
            },
            true, true } };
}

void KundliListScreen::openRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    openChartScreen(m_router, m_model->profileAt(row));
}

void KundliListScreen::openNewKundli()
{
    m_router.openWizard();
}

} // namespace velari::screens

#include "moc_kundli_list_screen.cpp"
