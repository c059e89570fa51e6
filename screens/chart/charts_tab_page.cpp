#include "screens/chart/charts_tab_page.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/chart/chart_frame.h"
#include "screens/chart/chart_layout.h"
#include "screens/chart/chart_profile_header.h"
#include "screens/chart/chart_selectors.h"
#include "screens/chart/chart_view.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

namespace velari::screens {

namespace {

    // The content width of the tab: 1200 on wide windows, 960 from 900, else 720.
    int tabMaxWidth(double windowWidth)
    {
        if (windowWidth >= WideFrom) return 1200;
        if (windowWidth >= MediumFrom) return 960;
        return 720;
    }

    QLabel* caption(const QString& text, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setFont(app::fontOf(app::headingTextStyle(15), label->font()));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(app::BrandColor::Maroon));
        label->setPalette(p);
        return label;
    }

    // Whether two charts draw the same: same houses and the same bodies at the
    // same longitudes.
    bool sameDrawing(const engine::VedicChart& a, const engine::VedicChart& b)
    {
        if (!(a.houses == b.houses) || a.planets.size() != b.planets.size()
            || a.rahu.longitude() != b.rahu.longitude())
            return false;
        for (std::size_t i = 0; i < a.planets.size(); ++i) {
            if (a.planets[i].planet() != b.planets[i].planet()
                || a.planets[i].longitude() != b.planets[i].longitude()
                || a.planets[i].house != b.planets[i].house)
                return false;
        }
        return true;
    }

    QFrame* verticalDivider(QWidget* parent)
    {
        auto* line = new QFrame(parent);
        line->setFixedWidth(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, appColorsOf(parent).border);
        line->setPalette(p);
        return line;
    }

} // namespace

ChartsTabPage::ChartsTabPage(app::AppController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The style and the label size redraw the chart; other settings leave it.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        if (m_data) QTimer::singleShot(0, this, [this] { rebuild(); });
    });
    new WindowWidthWatcher(this, [this] {
        if (m_data && windowWidthOf(this) != m_builtWidth) rebuild();
    });
}

void ChartsTabPage::setData(const ChartsTabData& data)
{
    // A reload that brings the same chart keeps the tab (and its scroll
    // position) as it is.
    if (m_data && m_data->profile == data.profile && sameDrawing(m_data->chart, data.chart)
        && m_data->chalitHouses == data.chalitHouses && m_data->chalitPending == data.chalitPending
        && m_data->showChalit == data.showChalit)
        return;
    m_data = data;
    rebuild();
}

QAbstractButton* ChartsTabPage::chipButton(const QString& text) const
{
    for (QAbstractButton* chip : m_chips)
        if (chip->text() == text) return chip;
    return nullptr;
}

QWidget* ChartsTabPage::buildChips(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* flow = new FlowLayout(area, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    auto addChoice = [&](const QString& text, bool selected, auto onChosen) {
        auto* chip = new Chip(text, ChipKind::choice, area);
        chip->setChecked(selected);
        connect(chip, &QAbstractButton::clicked, this, onChosen);
        flow->addWidget(chip);
        m_chips.push_back(chip);
        return chip;
    };
    const bool chalit = m_data->showChalit;
    // Queued: the choice rebuilds this tab, and with it the chip being clicked.
    auto choose = [this](bool chalitView) {
        QMetaObject::invokeMethod(
            this, [this, chalitView] { emit houseViewChosen(chalitView); }, Qt::QueuedConnection);
    };
    addChoice("D1 Whole Sign", !chalit, [choose] { choose(false); });
    addChoice("Bhava Chalit", chalit, [choose] { choose(true); });

    m_styleToggle = new ChartStyleToggle(
        m_controller.chartStyle(), [this](app::ChartStyle style) { chooseStyle(style); }, true,
        area);
    flow->addWidget(m_styleToggle);
    m_sizePicker = new ChartLabelSizePicker(
        true, [this] { return m_controller.settings(); },
        [this](const app::AppSettings& settings) { storeDisplaySettings(settings); }, area);
    flow->addWidget(m_sizePicker);
    return area;
}

QWidget* ChartsTabPage::buildChartCard(QWidget* parent, double availableWidth)
{
    const ChartsTabData& data = *m_data;
    auto* card = new QWidget(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        caption(data.showChalit ? "Bhava Chalit" : "D1 Whole Sign", card), 0, Qt::AlignHCenter);

    const double side = chartWheelSize(availableWidth);
    QWidget* drawing = nullptr;
    if (data.showChalit && !data.chalitHouses) {
        // Never draw whole-sign houses under the Chalit name.
        auto* pending = new QWidget(card);
        pending->setFixedSize(static_cast<int>(side), static_cast<int>(side));
        auto* centre = new QVBoxLayout(pending);
        if (data.chalitPending) {
            centre->addWidget(new CircularProgress(36, pending), 0, Qt::AlignCenter);
        } else {
            auto* note = new QLabel("Bhava Chalit houses unavailable", pending);
            note->setAlignment(Qt::AlignCenter);
            QPalette p = note->palette();
            p.setColor(QPalette::WindowText, appColorsOf(this).textSecondary);
            note->setPalette(p);
            centre->addWidget(note, 0, Qt::AlignCenter);
        }
        drawing = pending;
        m_chartView = nullptr;
    } else {
        auto layout = std::make_shared<const ChartLayout>(data.showChalit
                ? bhavaChalitLayout(data.chart, *data.chalitHouses)
                : chartLayoutFromChart(data.chart));
        m_chartView = makeChartView(
            m_controller.chartStyle(), layout, side, data.chart, data.profile.birthDateTime, card);
        m_chartView->setLabelSize(m_controller.settings().chartFontSize);
        drawing = m_chartView;
    }
    // Full width: the frame centres the chart itself, and its legend must be
    // measured at the width it is laid out in.
    auto* frame = new ChartFrame(drawing, true);
    frame->setLabelSize(m_controller.settings().chartFontSize);
    column->addWidget(frame);
    return card;
}

void ChartsTabPage::rebuild()
{
    if (!m_data) return;
    delete m_content;
    m_chips.clear();
    m_styleToggle = nullptr;
    m_sizePicker = nullptr;
    m_chartView = nullptr;
    m_header = nullptr;

    const double w = windowWidthOf(this);
    m_builtWidth = w;
    const QMargins padding = pagePadding(w);
    const int h = padding.left() + padding.right();
    const int maxWidth = tabMaxWidth(w);
    const double panelWidth = std::clamp(w - h, 280.0, static_cast<double>(maxWidth));
    m_split = isWideWidth(w);

    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* contentLayout = new QHBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    auto padded = [&](QWidget* inner) {
        auto* holder = new QWidget(m_content);
        auto* box = new QVBoxLayout(holder);
        box->setContentsMargins(padding);
        box->addWidget(inner);
        box->addStretch(1);
        return holder;
    };
    m_header = new ChartProfileHeader(m_data->profile, m_data->chart,
        app::effectiveUtcOffsetMinutes(m_data->profile), m_controller.settings().use24HourTime);

    if (m_split) {
        auto* left = new QWidget;
        auto* leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        leftColumn->setSpacing(12);
        leftColumn->addWidget(buildChips(left));
        leftColumn->addWidget(buildChartCard(left, 0.38 * w - h));

        auto* right = new QWidget;
        auto* rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(0, 0, 0, 0);
        rightColumn->addWidget(m_header);
        contentLayout->addWidget(new ScrollableBody(padded(left)), 38);
        contentLayout->addWidget(verticalDivider(m_content));
        contentLayout->addWidget(new ScrollableBody(padded(new MaxWidthBox(right, maxWidth))), 62);
    } else {
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(0);
        columnLayout->addWidget(buildChips(column));
        columnLayout->addSpacing(12);
        columnLayout->addWidget(buildChartCard(column, panelWidth));
        columnLayout->addSpacing(24);
        columnLayout->addWidget(m_header);
        contentLayout->addWidget(new ScrollableBody(padded(new MaxWidthBox(column, maxWidth))));
    }
}

void ChartsTabPage::chooseStyle(app::ChartStyle style)
{
    if (style == m_controller.chartStyle()) return;
    try {
        m_controller.setChartStyle(style);
    } catch (...) {
        showSnackbar(
            this, QString::fromStdString(app::userMessageForError(std::current_exception())));
        QTimer::singleShot(0, this, [this] { rebuild(); }); // back to the stored choice
    }
}

void ChartsTabPage::storeDisplaySettings(const app::AppSettings& settings)
{
    try {
        m_controller.setDisplaySettings(settings);
    } catch (...) {
        showSnackbar(
            this, QString::fromStdString(app::userMessageForError(std::current_exception())));
        QTimer::singleShot(0, this, [this] { rebuild(); }); // back to the stored choice
    }
}

} // namespace velari::screens
