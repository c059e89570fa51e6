#include "screens/home/kundli_list/kundli_list_screen.h"

#include "app/controller/app_controller.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr Icon SearchIcon { 0xE8B6 };
    constexpr Icon PersonIcon { 0xE7FD };
    constexpr Icon SearchOffIcon { 0xEA76 };
    constexpr int RowGap = 8;
    constexpr int SpaceBelowRows = 88;
    constexpr double WideCellAspect = 2.8; // width : height of a grid cell
    constexpr int FabMargin = 20;

    QString lower(const std::string& text)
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

QString savedChartsText(std::size_t count)
{
    return QString::number(count) + QStringLiteral(" saved chart")
        + (count == 1 ? QString() : QStringLiteral("s"));
}

QString searchQueryOf(const QString& text)
{
    return text.trimmed().toLower();
}

bool profileMatchesQuery(const app::KundliProfile& profile, const QString& query)
{
    if (query.isEmpty()) return true;
    return lower(profile.name).contains(query) || lower(profile.placeLabel).contains(query)
        || lower(profile.notes).contains(query);
}

KundliListScreen::KundliListScreen(app::AppController& controller, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_router(router)
{
    buildUi();
    connect(&m_controller, &app::AppController::changed, this, &KundliListScreen::scheduleRefresh);
    new WindowWidthWatcher(this, [this] { relayoutRows(); });
    refresh();
}

void KundliListScreen::buildUi()
{
    auto* page = new QVBoxLayout(this);
    page->setSpacing(12);

    auto* top = new QWidget(this);
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(12);
    m_header = new SectionHeader({ QStringLiteral("My Kundlis"), savedChartsText(0), PersonIcon,
                                     QColor(app::BrandColor::Saffron), nullptr, QString(), false },
        top);
    topColumn->addWidget(m_header);
    // Start-up found the store damaged: say what was saved from it and where
    // the damaged file is.
    if (const auto& recovery = m_controller.storeRecovery()) {
        auto* banner = new ErrorCard(
            QString::fromStdString(app::storeRecoveryBannerText(*recovery)), {}, top);
        banner->setObjectName(QStringLiteral("storeRecoveryBanner"));
        m_recoveryBanner = banner;
        topColumn->addWidget(banner);
    }

    m_search = new QLineEdit(top);
    m_search->setPlaceholderText(QStringLiteral("Search name, place, or notes"));
    m_search->addAction(
        toQIcon(SearchIcon, appColorsOf(this).textSecondary), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 4px 2px; }"
                       "QLineEdit:focus { border: none; }"));
    auto* searchCard = new AppCard(m_search, QMargins(10, 4, 10, 4), top);
    m_searchCard = searchCard;
    topColumn->addWidget(searchCard);
    page->addWidget(new MaxWidthBox(top, std::nullopt, this));

    m_rowsHost = new QWidget;
    m_rowsHost->installEventFilter(this);
    m_grid = new QGridLayout(m_rowsHost);
    m_grid->setContentsMargins(0, 0, 0, SpaceBelowRows);
    m_grid->setHorizontalSpacing(RowGap);
    m_grid->setVerticalSpacing(RowGap);
    m_grid->setAlignment(Qt::AlignTop);
    m_content = new ActionCard(
        { { QStringLiteral("Create kundli"), Icons::add, [this] { openNewKundli(); } } },
        m_rowsHost);
    page->addWidget(new ScrollableBody(new MaxWidthBox(m_content), this), 1);

    m_fab = makeCreateButton(QStringLiteral("Create Kundli"), this);
    m_fab->setObjectName(QStringLiteral("createKundliFab"));
    m_fab->setMinimumHeight(48);
    m_fab->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 18px; }"));
    connect(m_fab, &QPushButton::clicked, this, &KundliListScreen::openNewKundli);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString query = searchQueryOf(text);
        if (query == m_query) return;
        m_query = query;
        refresh();
    });
}

bool KundliListScreen::isSearchShown() const
{
    return !m_searchCard->isHidden();
}

std::vector<KundliListRow*> KundliListScreen::rows() const
{
    return m_rows;
}

void KundliListScreen::scheduleRefresh()
{
    // The change may come from inside a row's own menu action: the rows are
    // replaced once that action has returned.
    if (m_refreshPending) return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void KundliListScreen::refresh()
{
    const std::vector<app::KundliProfile> profiles = m_controller.sortedProfiles();
    m_header->subtitleLabel()->setText(savedChartsText(profiles.size()));
    m_searchCard->setVisible(!profiles.empty());

    for (KundliListRow* row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    if (m_empty != nullptr) {
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }

    for (const app::KundliProfile& profile : profiles) {
        if (!profileMatchesQuery(profile, m_query)) continue;
        auto* row = new KundliListRow(
            profile, m_controller.settings().use24HourTime,
            [this, profile] { openChartScreen(this, m_router, profile); },
            [this, profile](const QString& id) {
                kundliRowMenuAction(this, m_controller, m_router, profile, id);
            },
            [this, profile] { openMatchFlow(this, m_router, profile); }, m_rowsHost);
        m_rows.push_back(row);
    }

    if (m_rows.empty()) {
        if (profiles.empty()) {
            QPushButton* create = makeCreateButton(QStringLiteral("Create Kundli"), nullptr);
            connect(create, &QPushButton::clicked, this, &KundliListScreen::openNewKundli);
            m_empty = new EmptyState(PersonIcon, QStringLiteral("No saved kundlis"),
                QStringLiteral("Create a birth chart to save and view it anytime."), create,
                m_rowsHost);
        } else {
            m_empty = new EmptyState(SearchOffIcon, QStringLiteral("No matches"),
                QStringLiteral("Try a different search term."), nullptr, m_rowsHost);
        }
    }
    relayoutRows();
}

void KundliListScreen::relayoutRows()
{
    const double windowWidth = windowWidthOf(this);
    layout()->setContentsMargins(pagePadding(windowWidth));
    m_columns = isWideWidth(windowWidth) ? 2 : 1;

    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
    if (m_empty != nullptr) {
        m_grid->addWidget(m_empty, 0, 0, 1, m_columns);
        m_empty->show();
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int index = static_cast<int>(i);
        m_grid->addWidget(m_rows[i], index / m_columns, index % m_columns);
        m_rows[i]->show();
    }
    updateRowHeights();
    placeFloatingButton();
}

void KundliListScreen::updateRowHeights()
{
    // Grid cells keep their width-to-height ratio; a single column lets each
    // row be as tall as its texts.
    const int cellWidth = (m_rowsHost->width() - (m_columns - 1) * RowGap) / m_columns;
    for (KundliListRow* row : m_rows) {
        if (m_columns > 1 && cellWidth > 0) {
            row->setFixedHeight(qMax(
                row->minimumSizeHint().height(), static_cast<int>(cellWidth / WideCellAspect)));
        } else {
            row->setMinimumHeight(0);
            row->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
}

bool KundliListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rowsHost && event->type() == QEvent::Resize) updateRowHeights();
    return QWidget::eventFilter(watched, event);
}

void KundliListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayoutRows();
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

void KundliListScreen::openNewKundli()
{
    m_router.openWizard();
}

} // namespace velari::screens
