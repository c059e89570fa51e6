/*
 * Builds the results column anew from the last finished comparison. A rebuild first empties the
 * column, hides it when there is no result, and otherwise adds the sections from top to bottom.
 * The D1/D9 switch and the label size picker change a stored setting and then rebuild, so no
 * section is updated in place. Names, charts and texts come from the pair that was compared, which
 * may differ from what the inputs hold.
 */
#include "app/errors/user_message.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/bidi_text.h"
#include "screens/tools/match/match_result_sections.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/match/match_verdict_card.h"

#include "engine/varga/varga_chart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The frame of the match results: the save and wedding-date buttons, the
// verdict with the koota breakdown under it, the side-by-side charts and the
// sections in their fixed order.
namespace velari::screens {

namespace {

    constexpr Icon PeopleIcon { 0xE7FB };

    // The two charts of the comparison card; the side follows the card's width.
    class ChartPair : public QWidget {
    public:
        // Each pair becomes a column of its own, with the name above the framed wheel. The views
        // are also kept in a list so that a resize can reach them.
        ChartPair(std::vector<std::pair<QString, ChartView*>> charts)
        {
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(12);
            for (auto& [name, view] : charts) {
                auto* column = new QVBoxLayout;
                column->setSpacing(6);
                auto* label
                    = makeLabel(name, app::bodyTextStyle(std::nullopt, 13, QFont::DemiBold));
                // A name wider than 190 pixels ends in an ellipsis. The width is measured with the
                // label's own metrics, so the style has to be set before this line.
                label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, 190));
                column->addWidget(label);
                auto* frame = new QFrame;
                frame->setObjectName(QStringLiteral("chartBox"));
                frame->setStyleSheet(QStringLiteral("#chartBox { background: #FFFBF5; border: "
                                                    "1px solid #E8D5C4; border-radius: 12px; }"));
                auto* box = new QVBoxLayout(frame);
                box->setContentsMargins(8, 8, 8, 8);
                // The layout makes the frame the parent of the view, so the pointers kept in
                // m_views do not own anything.
                box->addWidget(view, 0, Qt::AlignCenter);
                column->addWidget(frame);
                column->addStretch(1);
                // Equal stretch splits the width evenly between the two partners.
                row->addLayout(column, 1);
                m_views.push_back(view);
            }
        }

    protected:
        void resizeEvent(QResizeEvent* event) override
        {
            QWidget::resizeEvent(event);
            // One side is worked out from the width of the whole pair, so both wheels stay the
            // same size.
            const double side = matchChartSide(width());
            for (ChartView* view : m_views)
                view->setSide(side);
        }

    private:
        std::vector<ChartView*> m_views;
    };

} // namespace

// Finds the buttons by object name in the live widget tree. This relies on rebuildResults taking
// old rows out of the tree at once; otherwise buttons waiting for deletion would be listed too.
std::vector<QPushButton*> MatchScreen::saveButtons() const
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* b : m_results->findChildren<QPushButton*>(QStringLiteral("saveQuick")))
        buttons.push_back(b);
    return buttons;
}

// Both charts and both compared profiles must be present, as they are dereferenced without a
// check. rebuildResults tests for them before it calls this.
QWidget* MatchScreen::buildChartComparison()
{
    const QString d = m_showNavamsha ? QStringLiteral("D9") : QStringLiteral("D1");
    auto* card = new SectionCard({ QStringLiteral("Chart comparison"),
        QStringLiteral("Side-by-side ") + d + QStringLiteral(" wheels"), Icons::gridOn,
        QColor::fromRgb(MatchColor::DeepOrange),
        { { QStringLiteral("Copy lagna comparison"), std::nullopt,
            [this] { copyLagnaComparison(); } } },
        QString(), nullptr });
    card->setObjectName(QStringLiteral("chartComparison"));
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The card is new after each rebuild, so the switch starts from the stored choice: index 0 is
    // D1 and index 1 is D9, the same mapping the handler uses on the way back.
    auto* wheels = new SegmentedButton(
        { Segment { QStringLiteral("D1") }, Segment { QStringLiteral("D9") } },
        m_showNavamsha ? 1 : 0);
    connect(wheels, &SegmentedButton::selectionChanged, this,
        [this](int index) { setShowNavamshaWheels(index == 1); });
    row->addWidget(wheels);
    // The picker reads the settings through the first callback and hands back a changed copy
    // through the second.
    row->addWidget(new ChartLabelSizePicker(
        true, [this] { return m_controller.settings(); },
        [this](const app::AppSettings& settings) {
            try {
                m_controller.setDisplaySettings(settings);
            } catch (...) {
                // A picker's callback: nothing may escape into Qt's event loop.
                showSnackbar(this,
                    QString::fromStdString(
                        app::userMessageForError(std::current_exception(), m_services.engine)));
            }
            // Runs after a failed change as well, so the wheels are drawn again from whatever
            // settings the controller now holds.
            rebuildResults();
        }));
    row->addStretch(1);
    card->addChild(controls);

    // The D9 layout is computed from the full chart each time the card is built, while D1 uses the
    // chart directly. Nothing has to be calculated anew in the comparison when the switch moves.
    const auto layoutOf = [this](const engine::VedicChart& chart) {
        return std::make_shared<const ChartLayout>(m_showNavamsha
                ? chartLayoutFromVarga(engine::vargaChart(chart, engine::VargaType::d9))
                : chartLayoutFromChart(chart));
    };
    // The side of 200 holds only until the pair's first resize. A D9 view gets no chart besides
    // its layout, since the full chart describes D1.
    const auto viewOf = [&](const engine::VedicChart& chart, const app::KundliProfile& profile) {
        ChartView* view = makeChartView(m_controller.chartStyle(), layoutOf(chart), 200,
            m_showNavamsha ? std::nullopt : std::optional(chart), profile.birthDateTime);
        view->setLabelSize(m_controller.settings().chartFontSize);
        return view;
    };
    card->addChild(
        new ChartPair({ { app::toQString(m_comparedA->name), viewOf(*chartA(), *m_comparedA) },
            { app::toQString(m_comparedB->name), viewOf(*chartB(), *m_comparedB) } }));
    return card;
}

// Throws away the column's content and fills it again from the current state. Call it after a
// change to the result, the compared pair, the mode or the wheel choice, as the sections do not
// follow such changes themselves.
void MatchScreen::rebuildResults()
{
    // takeAt hands over only the layout item, which is deleted at the end of each pass. Its widget
    // belongs to the parent widget and has to be removed separately.
    while (QLayoutItem* item = m_resultsColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once: a rebuild may follow before the loop runs.
            w->hide();
            w->setParent(nullptr);
            // Deletion waits because the call may come from a control inside this very row, such
            // as a save button or the D1/D9 switch, whose signal is still being delivered.
            w->deleteLater();
        }
        delete item;
    }
    const bool shown = matchInsights() && m_comparedA && m_comparedB;
    // Visibility is set before refreshLayout, which reads it to choose between one and two
    // columns.
    m_results->setVisible(shown);
    refreshLayout();
    if (!shown) return;
    const engine::MatchInsights& m = *matchInsights();
    // The results belong to the pair that was compared, whatever the inputs
    // show now.
    const app::KundliProfile& a = *m_comparedA;
    const app::KundliProfile& b = *m_comparedB;
    const QString nameA = app::toQString(a.name);
    const QString nameB = app::toQString(b.name);
    Router* router = &m_router;
    // The locale was stored with the result, so the labels match the language the engine's texts
    // were made in, even if the setting has changed since.
    const engine::InterpretationLocale locale = m_compare.value()->locale;

    // Saving is offered only for typed-in people, and each one who is already among the saved
    // profiles is skipped.
    if (m_mode == MatchInputMode::quick) {
        auto* saves = new QWidget;
        auto* row = new QHBoxLayout(saves);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const app::KundliProfile* p : { &a, &b }) {
            if (isSavedProfile(*p, m_controller.profiles())) continue;
            // The name is isolated so that a right-to-left name does not reorder the words around
            // it.
            auto* save
                = new QPushButton(QStringLiteral("Save ") + bidiIsolated(app::toQString(p->name)));
            save->setObjectName(QStringLiteral("saveQuick"));
            save->setProperty("variant", QStringLiteral("outlined"));
            // The handler keeps its own copy, so a click saves the person who was compared even if
            // the inputs are edited later.
            const app::KundliProfile profile = *p;
            connect(save, &QPushButton::clicked, this,
                [this, profile] { saveQuickMatchProfile(profile); });
            row->addWidget(save);
        }
        row->addStretch(1);
        m_resultsColumn->addWidget(saves);
    }
    // The button appears only where the router can open the tool; openWeddingDates asks again when
    // it is clicked.
    if (m_router.canOpenTool(tool_id::marriageMuhurta)) {
        auto* dates = new QPushButton(QStringLiteral("Find auspicious dates"));
        dates->setObjectName(QStringLiteral("weddingDates"));
        dates->setMinimumHeight(44);
        dates->setToolTip(weddingDatesHint(m.navamsha));
        connect(dates, &QPushButton::clicked, this, [this] { openWeddingDates(); });
        m_resultsColumn->addWidget(dates);
    }
    m_resultsColumn->addWidget(buildVerdictRow(m));
    // Why it scored, right under the score: the eight kootas, then the
    // doshas they raise.
    m_resultsColumn->addWidget(new AshtakootaBreakdown(m.kootas, router));
    // With no dosha lines the card is left out, so the breakdown is followed directly by the
    // charts.
    if (!m.kootaDoshaLines.empty())
        m_resultsColumn->addWidget(new KootaDoshasCard(m.kootaDoshaLines));
    if (chartA() && chartB()) m_resultsColumn->addWidget(buildChartComparison());

    auto* partners = new SectionCard(
        { QStringLiteral("Partner profiles"), QStringLiteral("Marriage karakas from D1"),
            PeopleIcon, QColor::fromRgb(MatchColor::DeepOrange), {}, QString(), nullptr });
    auto* pair = new QWidget;
    auto* pairRow = new QHBoxLayout(pair);
    pairRow->setContentsMargins(0, 0, 0, 0);
    pairRow->setSpacing(12);
    // Partner A is shown as the bride in deep orange and partner B as the groom in maroon, the
    // same roles and colours as on the input cards.
    pairRow->addWidget(new PartnerProfileCard(
                           nameA, BrideRole, m.profileA, QColor::fromRgb(MatchColor::DeepOrange)),
        1);
    pairRow->addWidget(
        new PartnerProfileCard(nameB, GroomRole, m.profileB, QColor::fromRgb(MatchColor::Maroon)),
        1);
    partners->addChild(pair);
    m_resultsColumn->addWidget(partners);

    m_resultsColumn->addWidget(new MoonMatrixSection(m.moonRows, router));
    m_resultsColumn->addWidget(new SeventhHouseSection(m.seventhLords, router, locale));
    m_resultsColumn->addWidget(new MarriageKarakasSection(m.karakas, router, locale));
    m_resultsColumn->addWidget(new KeyInsightsSection(m.insights, router));
    m_resultsColumn->addWidget(new ManglikAnalysisSection(
        nameA, nameB, m.manglikChecksA, m.manglikChecksB, m.manglikSummary, router, locale));
    // This section reads the charts themselves, not just the insights, hence the check for both.
    if (chartA() && chartB())
        m_resultsColumn->addWidget(
            new KujaCancellationSection(kujaPartnerOf(nameA, m.profileA, *chartA()),
                kujaPartnerOf(nameB, m.profileB, *chartB()), router, locale));
    m_resultsColumn->addWidget(
        new OtherDoshasSection(nameA, nameB, m.doshaFlagsA, m.doshaFlagsB, router, locale));
    m_resultsColumn->addWidget(new RajjuSection(m.hasRajjuDosha, m.rajjuText, router));
    m_resultsColumn->addWidget(new SaptamshaSection(m.saptamsha, router));
    m_resultsColumn->addWidget(new NavamshaSection(m.navamsha, router));
    // The running dashas are optional in the insights, and the section is added only when they are
    // there.
    if (m.runningDashas)
        m_resultsColumn->addWidget(
            new DashaCompatibilitySection(*m.runningDashas, nameA, nameB, router));
    m_resultsColumn->addWidget(new ScoreInterpretationSection(m.totalScore, router, locale));
    m_resultsColumn->addWidget(new RecommendationsSection(m.advice, router));
}

} // namespace velari::screens
