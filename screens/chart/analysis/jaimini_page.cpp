/*
 * Builds the Jaimini page in one pass: it asks the engine for the karakas and the Char Dasha, then
 * lays out three lines of key signs, a card per karaka and the first maha periods. The calculation
 * is finished, on the calling thread, before the first widget is made, so the widgets receive
 * ready text and nothing reloads later. Another chart needs another call.
 */
#include "app/format/qt_text.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "engine/dasha/char_dasha.h"
#include "engine/jaimini/jaimini.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_page_body.h"
#include "screens/chart/analysis/analysis_page_rows.h"
#include "screens/chart/analysis/static_analysis_pages.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/brand_colors.h"

#include "app/jyotish_service.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/info_line.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

namespace {
    const QColor UpapadaAmber(0xFF, 0xA0, 0x00);
    // An upper limit: four maha periods give four lines, twelve give the first six.
    constexpr int CharMahasShown = 6;
} // namespace

// The chart is only read during the call, but the section header receives the router's address, so
// the router must outlive the page. The page is returned without a parent; the caller has to place
// it or delete it.
QWidget* makeJaiminiPage(const AnalysisPageContext& context)
{
    const engine::Jyotish& engine = context.services.engine.engine();
    const engine::JaiminiResult jaimini = engine.jaimini(context.cast.chart);
    // Keeps the maha periods in the order the engine lists them, so the lines at the page's end
    // are the first ones met here.
    std::vector<engine::DashaPeriod> mahas;
    for (const engine::DashaPeriod& period : engine.charDashaCalculator().dashaTimeline(
             context.cast.chart, context.cast.profile.birthDateTime))
        if (period.level == engine::DashaLevel::maha) mahas.push_back(period);

    auto* column = new QWidget;
    column->setObjectName("jaiminiPage");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    layout->addWidget(new SectionHeader({ .title = "Jaimini Karakas",
        .subtitle = "Chara karaka chain and karakamsha",
        .icon = Icons::star,
        .color = brand::Maroon,
        .helpKey = "jaimini",
        .router = &context.services.router }));
    layout->addSpacing(12);
    layout->addWidget(new InfoLine("Karakamsha",
        QString::fromStdString(
            jaimini.karakamshaSign + " (house " + std::to_string(jaimini.karakamshaHouse) + ")"),
        Icons::place, brand::Saffron));
    layout->addSpacing(8);
    layout->addWidget(new InfoLine("Swamsa (D9 Lagna)", QString::fromStdString(jaimini.d9LagnaSign),
        Icons::place, brand::Gold));
    layout->addSpacing(8);
    layout->addWidget(new InfoLine("Upapada Lagna",
        QString::fromStdString(
            jaimini.upapadaSign + " · house " + std::to_string(jaimini.upapadaHouse)),
        Icons::place, UpapadaAmber));
    layout->addSpacing(16);
    layout->addWidget(analysisHeading("Chara Karakas"));
    layout->addSpacing(8);

    // The cards follow the order of the engine's list; nothing is sorted here.
    for (const auto& [role, planet] : jaimini.karakas) {
        auto* card = new AppCard(QMargins(14, 10, 14, 10));
        card->setObjectName("karakaCard");
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(makeLabel(QString::fromStdString(karakaRoleLabel(role)),
            app::bodyTextStyle(std::nullopt, 14, QFont::Medium), card));
        // The role's label heads the card and its planet stands at the right:
        // the line between them says what the role signifies.
        auto* subtitle = mutedText(app::toQString(engine::meaning(role)));
        texts->addWidget(subtitle);
        // Only the text column stretches, which pushes the planet's name to the right edge.
        row->addLayout(texts, 1);
        row->addWidget(makeLabel(app::toQString(engine::displayName(planet)),
            app::bodyTextStyle(brand::Saffron, 16, QFont::Medium), card));
        // The row has no parent until this call; without it the labels, already children of the
        // card, would stay unplaced.
        card->body()->addLayout(row);
        layout->addWidget(card);
        layout->addSpacing(8);
    }

    // Without a maha period the heading is left out too. After a karaka card the gap is 24 pixels:
    // the card's own 8 plus these 16.
    if (!mahas.empty()) {
        layout->addSpacing(16);
        layout->addWidget(analysisHeading("Char Dasha (Jaimini)"));
        layout->addSpacing(4);
        layout->addWidget(
            mutedText("Sign-based Jaimini dasha — see Dasha tab for full tree. Maha periods:"));
        layout->addSpacing(8);
        for (std::size_t i = 0; i < mahas.size() && i < CharMahasShown; ++i) {
            auto* line = mutedText(QString::fromStdString(charMahaLine(mahas[i])));
            line->setObjectName("charMaha");
            layout->addWidget(line);
            layout->addSpacing(6);
        }
    }
    // Takes the spare height, so a short page stays packed at the top.
    layout->addStretch(1);
    return new ScrollableBody(column);
}

} // namespace velari::screens
