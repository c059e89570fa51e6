#include "screens/chart/planets_tab_page.h"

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

    QWidget* positionsTable(const std::vector<PlanetPositionRow>& rows, QWidget* parent)
    {
        auto* table = new QWidget(parent);
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(8);
        const QStringList headings { "Planet", "Sign", "House", "Nakshatra", "Pada" };
        for (int c = 0; c < headings.size(); ++c)
            grid->addWidget(cell(headings[c], true, table), 0, c);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const PlanetPositionRow& row = rows[r];
            grid->addWidget(cell(QString::fromStdString(row.planet), false, table), r + 1, 0);
            grid->addWidget(cell(QString::fromStdString(row.sign), false, table), r + 1, 1);
            grid->addWidget(cell(QString::number(row.house), false, table), r + 1, 2);
            grid->addWidget(cell(QString::fromStdString(row.nakshatra), false, table), r + 1, 3);
            grid->addWidget(cell(QString::number(row.pada), false, table), r + 1, 4);
        }
        grid->setColumnStretch(headings.size(), 1);
        return table;
    }

    // One small card per graha, wrapping as the width allows.
    QWidget* positionsCards(const std::vector<PlanetPositionRow>& rows, QWidget* parent)
    {
        auto* area = new QWidget(parent);
        auto* flow = new FlowLayout(area, 12, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const PlanetPositionRow& row : rows) {
            auto* card = new AppCard(QMargins(14, 12, 14, 12), area);
            card->setFixedWidth(220);
            auto* name = cell(QString::fromStdString(row.planet), true, card);
            name->setFont(app::fontOf(app::headingTextStyle(16), name->font()));
            card->body()->addWidget(name);
            card->body()->addSpacing(4);
            card->body()->addWidget(
                cell(QString::fromStdString(row.sign) + " · House " + QString::number(row.house),
                    false, card));
            card->body()->addWidget(
                cell(QString::fromStdString(row.nakshatra) + " · Pada " + QString::number(row.pada),
                    false, card));
            flow->addWidget(card);
        }
        return area;
    }

} // namespace

PlanetsTabPage::PlanetsTabPage(QWidget* parent)
    : QWidget(parent)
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
    m_subTabs->setExpanding(false);
    m_subTabs->setDrawBase(false);
    layout->addWidget(m_subTabs);

    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(cell("View", false, column));
    m_viewSwitch = new SegmentedButton(
        { { "Cards", std::nullopt, {} }, { "Table", std::nullopt, {} } }, 0, column);
    viewRow->addWidget(m_viewSwitch);
    viewRow->addStretch(1);
    layout->addLayout(viewRow);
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
    layout->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ScrollableBody(new MaxWidthBox(column)));
}

void PlanetsTabPage::setChart(const engine::VedicChart& chart)
{
    m_chart = chart;
    rebuildPositions();
}

void PlanetsTabPage::setCompact(bool compact)
{
    m_compact = compact;
    m_viewSwitch->setSelectedIndex(compact ? 1 : 0);
    rebuildPositions();
}

void PlanetsTabPage::rebuildPositions()
{
    delete m_positions;
    m_positions = nullptr;
    if (!m_chart) return;
    const auto rows = planetPositionRows(*m_chart);
    m_positions
        = m_compact ? positionsTable(rows, m_positionsHost) : positionsCards(rows, m_positionsHost);
    m_positionsHost->layout()->addWidget(m_positions);
}

} // namespace velari::screens
