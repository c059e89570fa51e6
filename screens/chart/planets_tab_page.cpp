/*
 * Builds one scrolling page with two sub-tabs that share a stored chart: its positions and its
 * strengths. Each view is a widget that is deleted and created anew inside a host that lives as
 * long as the page, so the layout keeps its places. A new chart rebuilds the positions at once,
 * while the costlier strength panel is dropped and built only when its sub-tab is in front.
 * Changes made by the user and by code meet in the same state, and the order of assignments keeps
 * the one from being reported as the other.
 */
#include "screens/chart/planets_tab_page.h"

#include "app/jyotish_service.h"
#include "screens/chart/strength_panel.h"
#include "screens/drawing/planets_table.h"
#include "screens/kit/blocks/states.h"

#include <QSignalBlocker>
#include <QTimer>

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/chart/chart_result_rows.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/theme/apply_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    QLabel* cell(const QString& text, bool heading, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        // Stops QLabel from detecting rich text, so any markup in the text is shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setFont(app::fontOf(
            app::bodyTextStyle(std::nullopt, 13, heading ? QFont::DemiBold : QFont::Normal),
            label->font()));
        if (heading) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, QColor(app::BrandColor::Maroon));
            label->setPalette(p);
        }
        return label;
    }

} // namespace

PlanetsTabPage::PlanetsTabPage(app::JyotishService* service, Router* router, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_router(router)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(pagePadding(800.0));
    layout->setSpacing(12);

    SectionHeaderFields heading;
    heading.title = "Planets";
    heading.subtitle = "Graha positions, dignity, and Shadbala";
    heading.icon = Icons::wbSunny;
    heading.color = QColor(app::BrandColor::Saffron);
    heading.helpKey = "graha-positions";
    layout->addWidget(new SectionHeader(heading, column));

    m_subTabs = new QTabBar(column);
    m_subTabs->addTab("Positions");
    // Without a service nothing can compute strengths, so the page then has the positions tab
    // alone.
    if (m_service != nullptr) m_subTabs->addTab("Strength");
    // Connected only after the tabs are added: the first addTab() makes that tab current and emits
    // currentChanged, and showSubTab() would then touch hosts that do not exist yet.
    connect(m_subTabs, &QTabBar::currentChanged, this, [this](int index) { showSubTab(index); });
    m_subTabs->setExpanding(false);
    m_subTabs->setDrawBase(false);
    layout->addWidget(m_subTabs);

    m_viewRow = new QWidget(column);
    auto* viewRow = new QHBoxLayout(m_viewRow);
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->addWidget(cell("View", false, column));
    m_viewSwitch = new SegmentedButton(
        { { "Cards", std::nullopt, {} }, { "Table", std::nullopt, {} } }, 0, column);
    viewRow->addWidget(m_viewSwitch);
    viewRow->addStretch(1);
    layout->addWidget(m_viewRow);
    // Segment 1 is the table. The new state is stored and shown before the signal goes out, so a
    // listener that asks isCompact() already gets the new value.
    connect(m_viewSwitch, &SegmentedButton::selectionChanged, this, [this](int index) {
        const bool compact = index == 1;
        if (compact == m_compact) return;
        m_compact = compact;
        rebuildPositions();
        emit compactChosen(compact);
    });

    m_positionsHost = new QWidget(column);
    auto* hostLayout = new QVBoxLayout(m_positionsHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_positionsHost);
    m_strengthHost = new QWidget(column);
    auto* strengthLayout = new QVBoxLayout(m_strengthHost);
    strengthLayout->setContentsMargins(0, 0, 0, 0);
    m_strengthHost->hide();
    layout->addWidget(m_strengthHost);
    layout->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ScrollableBody(new MaxWidthBox(column)));
}

void PlanetsTabPage::setChart(
    const engine::VedicChart& chart, std::optional<engine::CivilDateTime> birthDateTime)
{
    // Charts count as the same when houses, birth time and number of planets agree; the widgets
    // already built then stay as they are.
    if (m_chart && m_chart->houses == chart.houses && m_birthDateTime == birthDateTime
        && m_chart->planets.size() == chart.planets.size())
        return; // the same chart again
    m_chart = chart;
    m_birthDateTime = birthDateTime;
    rebuildPositions();
    delete m_strength; // built again when next shown
    m_strength = nullptr;
    // With the strength tab already in front no tab change will follow to trigger the build, so it
    // happens here.
    if (m_subTabs->currentIndex() == 1) rebuildStrength();
}

void PlanetsTabPage::showSubTab(int index)
{
    const bool strength = index == 1;
    {
        // Moving the tab bar emits currentChanged, which is connected to this very method; the
        // block prevents the second run. After a click the index is already set and the call
        // changes nothing.
        const QSignalBlocker block(m_subTabs);
        m_subTabs->setCurrentIndex(index);
    }
    m_viewRow->setVisible(!strength);
    m_positionsHost->setVisible(!strength);
    m_strengthHost->setVisible(strength);
    // An existing panel is shown again without new computation. Without a chart the pointer stays
    // null, so the next showing tries again.
    if (strength && m_strength == nullptr) rebuildStrength();
}

// Leaves m_strength null when there is no chart or service, else pointing to the panel or an error
// card. The card's retry waits for a zero timer because rebuilding deletes that card, which must
// not happen while its own handler is still running.
void PlanetsTabPage::rebuildStrength()
{
    delete m_strength;
    m_strength = nullptr;
    if (!m_chart || m_service == nullptr) return;
    // A failure of the engine shows why, with a retry; the tab stays usable.
    try {
        m_strength = makeStrengthPanel(*m_service, *m_chart, m_router);
    } catch (...) {
        // Built from the tab's slots: nothing may escape into Qt's event loop.
        m_strength = new ErrorCard(
            QString::fromStdString(app::userMessageForError(std::current_exception(), *m_service)),
            [this] { QTimer::singleShot(0, this, [this] { rebuildStrength(); }); });
    }
    m_strengthHost->layout()->addWidget(m_strength);
}

void PlanetsTabPage::setCompact(bool compact)
{
    // Set before the switch moves: if the switch reports the change, its handler finds nothing new
    // and returns, so compactChosen is not emitted for a change made by code.
    m_compact = compact;
    m_viewSwitch->setSelectedIndex(compact ? 1 : 0);
    rebuildPositions();
}

void PlanetsTabPage::rebuildPositions()
{
    // Deleting the widget also takes it out of the host's layout; the null keeps positionsView()
    // from returning a dead pointer when there is no chart.
    delete m_positions;
    m_positions = nullptr;
    if (!m_chart) return;
    m_positions = new PlanetsTable(*m_chart, m_compact, m_birthDateTime, m_positionsHost);
    m_positionsHost->layout()->addWidget(m_positions);
}

} // namespace velari::screens

#include "moc_planets_tab_page.cpp"
