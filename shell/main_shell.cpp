#include "shell/main_shell.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "assistant/guru_chat_controller.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/shell_page_header.h"
#include "screens/kit/controls/keep_alive_page.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/after_next_paint.h"
#include "screens/kit/theme/apply_theme.h"
#include "shell/first_frame_hold.h"
#include "shell/navigation_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velari::shell {

namespace {

    std::vector<screens::NavigationDestination> navigationDestinations()
    {
        std::vector<screens::NavigationDestination> list;
        for (const ShellDestination& d : ShellDestinations)
            list.push_back({ screens::iconForCode(d.icon), screens::iconForCode(d.selectedIcon),
                QString::fromUtf8(d.label) });
        return list;
    }

    QWidget* centredLoading(const QString& text)
    {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        column->addWidget(new screens::CircularProgress(36, box), 0, Qt::AlignHCenter);
        if (!text.isEmpty()) {
            column->addSpacing(12);
            column->addWidget(screens::makeLabel(text, screens::secondaryTextStyle(14), box), 0,
                Qt::AlignHCenter);
        }
        column->addStretch(1);
        return box;
    }

    QPushButton* newKundliButton(QWidget* parent)
    {
        auto* button = new QPushButton(QStringLiteral("New Kundli"), parent);
        button->setIcon(screens::toQIcon(screens::Icons::add, Qt::white));
        button->setIconSize(QSize(18, 18));
        button->setStyleSheet(QStringLiteral("padding: 10px 18px; font-size: 14px;"));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

} // namespace

MainShell::MainShell(const screens::ScreenServices& services, assistant::GuruChatController& chat,
    const ShellPagesBuilder& pages, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_chat(chat)
{
    if (pages) m_pages = pages(*this);
    buildUi();
    connect(&m_services.controller, &AppController::changed, this, &MainShell::followHandOffs);

    // A shell that is not shown by the time its maker is done (a test's)
    // starts its pages all the same.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) startPages();
    });
}

void MainShell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startPages();
}

void MainShell::startPages()
{
    if (m_pagesStarted) return;
    m_pagesStarted = true;
    // First frame: the rail and a progress indicator; next: the brand's and
    // the header's texts, the pages with a home placeholder; the frame after
    // that: the home page itself. Each step waits for the frame before it to
    // be painted, so the first frame never waits for a page. The first frame
    // draws three font faces (the icons, the rail's labels and its chosen
    // label): the first glyphs of each face cost milliseconds to rasterise,
    // and the held texts and the header's button use six more.
    screens::runAfterNextPaint(*this, [this] {
        m_firstFrameHold->release();
        m_pagesReady = true;
        showPages();
        screens::runAfterNextPaint(*m_tabs, [this] {
            m_homeReady = true;
            if (m_built[HomeTab] == nullptr && m_homeLoading != nullptr) {
                delete m_homeLoading;
                m_homeLoading = nullptr;
            }
            ensurePage(HomeTab);
            // Hand-offs already pending when the shell appears are followed too.
            followHandOffs();
        });
    });
}

MainShell::~MainShell() = default;

void MainShell::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_firstFrameHold = new FirstFrameHold(this);
    m_scaffold = new screens::AppPageScaffold(nullptr, this);
    outer->addWidget(m_scaffold);

    auto* body = new QWidget(m_scaffold);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_rail = new screens::NavigationRail(navigationDestinations(), true, body);
    auto* brand = new screens::BrandHeader(36, true, false);
    for (QLabel* text : brand->findChildren<QLabel*>())
        m_firstFrameHold->hold(*text);
    m_rail->setHeader(brand);
    auto* add = new QToolButton;
    add->setIcon(screens::toQIcon(screens::Icons::add, Qt::white));
    add->setIconSize(QSize(24, 24));
    add->setFixedSize(56, 56);
    add->setToolTip(QStringLiteral("New Kundli (Ctrl+N)"));
    add->setAccessibleName(QStringLiteral("New Kundli"));
    add->setCursor(Qt::PointingHandCursor);
    // On the saffron fill the focus ring is ink, as on filled buttons.
    add->setStyleSheet(QStringLiteral("QToolButton { background: #E65100; border-radius: 16px; }"
                                      "QToolButton:hover { background: #EF6C00; }"
                                      "QToolButton:focus { border: 2px solid #1A1A2E; }"));
    connect(add, &QToolButton::clicked, this, &MainShell::openNewKundli);
    m_rail->setFooter(add);
    m_rail->setSelectedIndex(m_selected);
    connect(m_rail, &screens::NavigationRail::destinationSelected, this, &MainShell::selectTab);
    row->addWidget(m_rail);
    m_railDivider = screens::makeDivider(Qt::Vertical, body);
    row->addWidget(m_railDivider);

    m_rightColumn = new QVBoxLayout;
    m_rightColumn->setContentsMargins(0, 0, 0, 0);
    m_rightColumn->setSpacing(0);
    m_area = new QStackedWidget(body);
    m_area->addWidget(centredLoading(QString()));
    m_tabs = new QStackedWidget(m_area);
    for (int i = 0; i < ShellTabCount; ++i) {
        // An empty box until the tab is first visited.
        auto* slot = new QWidget(m_tabs);
        auto* slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        m_slots[static_cast<std::size_t>(i)] = slot;
        m_tabs->addWidget(slot);
    }
    m_area->addWidget(m_tabs);
    m_rightColumn->addWidget(m_area, 1);
    row->addLayout(m_rightColumn, 1);
    m_scaffold->setBody(body);
    refreshHeader();

    auto addShortcut = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        // Only while the shell is the page shown, not under a pushed page.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { openNewKundli(); });
    for (int i = 0; i < ShellTabCount; ++i)
        addShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)),
            [this, i] { selectTab(i); });

    new screens::WindowWidthWatcher(this, [this] { updateLayout(); });
    updateLayout();
}

void MainShell::showPages()
{
    m_tabs->setCurrentIndex(m_selected);
    m_area->setCurrentWidget(m_tabs);
    for (int index : m_visited)
        ensurePage(index);
}

void MainShell::ensurePage(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (!m_pagesReady || m_built[i] != nullptr) return;
    QWidget* slot = m_slots[i];
    if (index == HomeTab && !m_homeReady) {
        if (m_homeLoading == nullptr) {
            m_homeLoading = centredLoading(QStringLiteral("Loading dashboard..."));
            slot->layout()->addWidget(m_homeLoading);
        }
        return;
    }
    if (index == HomeTab) {
        buildPage(index);
        return;
    }
    if (m_tabLoading[i] != nullptr) return; // built once its loading state is painted
    // The tab answers in the frame after it is chosen with its loading state;
    // its page, whose building holds the UI thread, comes after that frame.
    m_tabLoading[i] = centredLoading(QString());
    slot->layout()->addWidget(m_tabLoading[i]);
    m_tabLoading[i]->show(); // now, not on a later turn: it is the next frame's
    // A tab left before its frame is built with the next one that is painted.
    screens::runAfterNextPaint(*m_tabLoading[i], [this] {
        for (int tab = 0; tab < ShellTabCount; ++tab)
            if (m_tabLoading[static_cast<std::size_t>(tab)] != nullptr) buildPage(tab);
    });
}

void MainShell::buildPage(int index)
{
    const auto i = static_cast<std::size_t>(index);
    if (m_built[i] != nullptr) return;
    QWidget* slot = m_slots[i];
    const PageFactory& factory = m_pages.tabs[i];
    auto* kept = new screens::KeepAlivePage(
        [&factory](QWidget* parent) {
            QWidget* page = factory ? factory(parent) : nullptr;
            return page != nullptr ? page : new QWidget(parent);
        },
        slot);
    slot->layout()->addWidget(kept);
    m_built[i] = kept;
    if (QWidget* loading = std::exchange(m_tabLoading[i], nullptr)) {
        // Its own paint may be what built the page: it goes once that is over.
        loading->hide();
        loading->deleteLater();
    }
}

QWidget* MainShell::tabLoadingState(int index) const
{
    if (index < 0 || index >= ShellTabCount) return nullptr;
    return m_tabLoading[static_cast<std::size_t>(index)];
}

QWidget* MainShell::tabPage(int index) const
{
    if (index < 0 || index >= ShellTabCount) return nullptr;
    return m_built[static_cast<std::size_t>(index)];
}

void MainShell::selectTab(int index)
{
    index = std::clamp(index, 0, ShellTabCount - 1);
    m_selected = index;
    m_visited.insert(index);
    // The slot is on view before its page or loading state goes in.
    if (m_pagesReady) m_tabs->setCurrentIndex(index);
    ensurePage(index);
    m_rail->setSelectedIndex(index);
    if (m_bottomBar) m_bottomBar->setSelectedIndex(index);
    if (NavigationMenu* menu = navigationMenu()) menu->setSelectedTab(index);
    refreshHeader();
    emit tabSelected(index);
    if (index == GuruTab) {
        // After the tab has been shown.
        QTimer::singleShot(0, this, [this] { m_chat.sendPendingQuestion(m_services.controller); });
    }
}

void MainShell::refreshHeader()
{
    if (m_header) {
        m_rightColumn->removeWidget(m_header);
        delete m_header;
    }
    const ShellDestination& d = ShellDestinations[static_cast<std::size_t>(m_selected)];
    std::vector<QWidget*> actions;
    if (m_selected == HomeTab || m_selected == KundliTab) {
        QPushButton* button = newKundliButton(nullptr);
        connect(button, &QPushButton::clicked, this, &MainShell::openNewKundli);
        actions.push_back(button);
    }
    m_header = new screens::ShellPageHeader(
        QString::fromUtf8(d.label), QString::fromUtf8(d.subtitle), actions, this);
    m_firstFrameHold->hold(*m_header); // nothing once the first frame is painted
    m_rightColumn->insertWidget(0, m_header);
    m_header->setVisible(m_wide);
    // Placed now, not on a later turn: the next frame shows the new header
    // where it belongs, never a stray one at the shell's corner.
    if (QWidget* body = m_rightColumn->parentWidget(); body != nullptr && body->layout() != nullptr)
        body->layout()->activate();
}

NavigationMenu* MainShell::navigationMenu() const
{
    return qobject_cast<NavigationMenu*>(m_scaffold->drawer());
}

void MainShell::updateLayout()
{
    const bool wide = screens::isMediumWidth(screens::windowWidthOf(this));
    if (m_layoutKnown && wide == m_wide) return;
    m_layoutKnown = true;
    m_wide = wide;
    m_rail->setVisible(wide);
    m_railDivider->setVisible(wide);
    if (m_header) m_header->setVisible(wide);
    if (wide) {
        m_scaffold->closeDrawer();
        m_scaffold->setDrawer(nullptr);
        m_scaffold->setBottomBar(nullptr);
        return;
    }
    auto* menu = new NavigationMenu(m_selected);
    connect(menu, &NavigationMenu::newKundliRequested, this, [this] {
        m_scaffold->closeDrawer();
        openNewKundli();
    });
    connect(menu, &NavigationMenu::tabRequested, this, [this](int index) {
        m_scaffold->closeDrawer();
        selectTab(index);
    });
    connect(menu, &NavigationMenu::toolRequested, this, [this](ShellTool tool) {
        m_scaffold->closeDrawer();
        switch (tool) {
        case ShellTool::helpGuides:
            openTool(screens::tool_id::helpGuides);
            break;
        case ShellTool::calculators:
            openTool(screens::tool_id::calculators);
            break;
        case ShellTool::prashna:
            openTool(screens::tool_id::prashna);
            break;
        case ShellTool::numerology:
            openTool(screens::tool_id::numerology);
            break;
        case ShellTool::marriageMuhurta:
            openTool(screens::tool_id::marriageMuhurta);
            break;
        case ShellTool::lalKitab:
            openLalKitab();
            break;
        }
    });
    m_scaffold->setDrawer(menu);
    auto* bar = new screens::NavigationBar(navigationDestinations());
    bar->setSelectedIndex(m_selected);
    connect(bar, &screens::NavigationBar::destinationSelected, this, &MainShell::selectTab);
    m_scaffold->setBottomBar(bar);
    m_bottomBar = bar;
}

void MainShell::openTool(const char* toolId)
{
    m_services.router.openTool(QString::fromLatin1(toolId));
}

void MainShell::openNewKundli()
{
    m_services.router.openWizard();
}

std::optional<KundliProfile> MainShell::firstProfileForTools() const
{
    const auto sorted = m_services.controller.sortedProfiles();
    if (sorted.empty()) return std::nullopt;
    return sorted.front();
}

void MainShell::openLalKitab()
{
    // The Lal Kitab screen reads the first saved kundli: of the whole list.
    if (!m_services.controller.profilesLoaded()) {
        screens::showSnackbar(this, QString::fromStdString(app::profilesStillLoadingText()));
        return;
    }
    if (!firstProfileForTools()) {
        screens::showSnackbar(this, QStringLiteral("Create a kundli first for Lal Kitab"));
        return;
    }
    openTool(screens::tool_id::lalKitab);
}

void MainShell::followHandOffs()
{
    if (!m_homeReady) return; // taken up once the pages are shown
    const auto& guru = m_services.controller.pendingGuruQuestion();
    const auto& panchang = m_services.controller.pendingPanchangTab();
    const bool match = m_services.controller.pendingMatchPartnerA()
        || m_services.controller.pendingMatchPartnerB();
    const auto& prashna = m_services.controller.pendingPrashnaQuestion();
    const bool newGuru = guru && guru != m_seenGuru;
    const bool newPanchang = panchang && panchang != m_seenPanchangTab;
    const bool newMatch = match && !m_seenMatch;
    const bool newPrashna = prashna && prashna != m_seenPrashna;
    m_seenGuru = guru;
    m_seenPanchangTab = panchang;
    m_seenMatch = match;
    m_seenPrashna = prashna;
    if (newGuru) selectTab(GuruTab);
    if (newPanchang) selectTab(PanchangTab);
    if (newMatch) selectTab(MatchTab);
    if (newPrashna) openTool(screens::tool_id::prashna);
}

} // namespace velari::shell

#include "moc_main_shell.cpp"
