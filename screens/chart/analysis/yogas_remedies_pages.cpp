/*
 * Builds two pages of the analysis hub, one listing the yogas and doshas of a chart and one
 * listing remedies for its weak planets and active doshas. Both ask the engine directly while the
 * page is being made, copy the answers into expandable sections on cards, and return the finished
 * widget. Nothing here listens for later changes, so the texts stay as they were at creation, in
 * the language and at the moment read then.
 */
#include "app/clock/clock.h"
#include "app/profile/cast_kundli.h"
#include "screens/chart/analysis/analysis_page_body.h"

#include "screens/chart/analysis/analysis_page_rows.h"
#include "screens/chart/analysis/static_analysis_pages.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/brand_colors.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/remedies.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace velari::screens {

namespace {
    // Returns a menu of one entry. The text is copied into the handler, so the engine's results
    // may go away after the page is built; the guarded pointer makes the entry do nothing once the
    // context widget has been deleted.
    std::vector<ActionMenuItem> copyAction(const QString& label, QWidget* context, QString text)
    {
        QPointer<QWidget> self(context);
        return { { label, Icons::copy, [self, text] {
                      if (self) copyToClipboard(self, text);
                  } } };
    }
} // namespace

QWidget* makeYogasDoshasPage(const AnalysisPageContext& context)
{
    // The insights depend on the present moment as well as on the birth data: the clock's "now" is
    // turned into the kundli's own wall clock before it is passed on. They live only as long as
    // this function, so the sections below take copies of their strings.
    const engine::ChartInsights insights
        = context.services.engine.engine().insights(context.cast.profile.birthDateTime,
            context.cast.chart, context.services.controller.interpretationLocale(),
            context.cast.wallClock(context.services.clock.now()));

    QWidget* column = analysisColumn();
    column->setObjectName("yogasDoshasPage");
    // The cast is unchecked, so analysisColumn() has to keep giving its widget a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    layout->addWidget(new SectionHeader({ .title = "Yogas & Doshas",
        .subtitle = QString::fromStdString(
            yogasDoshasSubtitle(insights.yogas.size(), insights.doshas.size())),
        .icon = Icons::autoAwesome,
        .color = brand::Gold,
        .helpKey = "yogas",
        .router = &context.services.router }));
    layout->addSpacing(16);

    auto* yogas = new SectionCard({ .title = "Yogas",
        .subtitle = "Planetary combinations with extended interpretation",
        .icon = Icons::star,
        .color = brand::Gold,
        .helpKey = "yogas",
        .router = &context.services.router });
    yogas->setObjectName("yogasCard");
    // The text to copy is composed now, for each yoga, and not at the click. The column serves as
    // the context of the copy, so the action works for as long as the page's column exists.
    for (const engine::YogaInsight& yoga : insights.yogas) {
        yogas->addChild(new ExpandableSection({ .title = QString::fromStdString(yoga.result.name),
            .subtitle = QString::fromStdString(yoga.condition),
            .body = QString::fromStdString(yoga.effects),
            .accentColor = brand::Gold,
            .highlighted = true,
            .actions
            = copyAction("Copy yoga", column, QString::fromStdString(yogaCopyText(yoga))) }));
    }
    // An empty list keeps its card and shows this sentence in it, so the reader can tell "none
    // found" from a card that is absent.
    if (insights.yogas.empty()) yogas->addChild(mutedText("No major yogas detected."));
    layout->addWidget(yogas);

    auto* doshas = new SectionCard({ .title = "Doshas",
        .subtitle = "Afflictions, remedies, and cancellation notes",
        .icon = Icons::info,
        .color = brand::Maroon,
        .helpKey = "doshas",
        .router = &context.services.router });
    doshas->setObjectName("doshasCard");
    // Follows the pattern of the yogas, but the visible body and the copied text come from
    // separate helpers, so a change in the wording of one does not carry over to the other.
    for (const engine::DoshaInsight& dosha : insights.doshas) {
        doshas->addChild(new ExpandableSection({ .title = QString::fromStdString(dosha.result.name),
            .subtitle = QString::fromStdString(dosha.meaning),
            .body = QString::fromStdString(doshaBody(dosha)),
            .accentColor = brand::Maroon,
            .highlighted = true,
            .actions
            = copyAction("Copy dosha", column, QString::fromStdString(doshaCopyText(dosha))) }));
    }
    if (insights.doshas.empty()) doshas->addChild(mutedText("No active doshas detected."));
    layout->addWidget(doshas);
    return analysisPageBody(column);
}

// Collects both lists of remedies before creating any widget, as the choice between the short
// notice and the full page depends on the two together.
QWidget* makeRemediesPage(const AnalysisPageContext& context)
{
    // Has to come before the engine is asked for its advisor, which is then used by reference
    // within this function only.
    context.services.engine.ensureReady();
    const engine::RemedyAdvisor& advisor = context.services.engine.engine().remedyAdvisor();
    const std::vector<engine::PlanetRemedy> planets
        = advisor.weakPlanetRemedies(context.cast.chart);
    // The advisor's list can hold entries whose dosha is not present, so only those marked present
    // are kept. With three entries and one marked, the page shows one; with none marked, the list
    // counts as empty in the test below.
    std::vector<engine::DoshaRemedy> doshas;
    for (const engine::DoshaRemedy& remedy : advisor.doshaRemedies(context.cast.chart))
        if (remedy.present) doshas.push_back(remedy);

    if (planets.empty() && doshas.empty()) {
        auto* empty = new QWidget;
        // The same object name as on the full page, so a lookup by name finds the page in either
        // form.
        empty->setObjectName("remediesPage");
        auto* layout = new QVBoxLayout(empty);
        layout->setContentsMargins(24, 24, 24, 24);
        auto* text
            = mutedText("No remedies suggested — no weak planets or active doshas detected.");
        text->setObjectName("noRemedies");
        text->setAlignment(Qt::AlignCenter);
        // The equal stretches above and below the text centre it vertically.
        layout->addStretch(1);
        layout->addWidget(text);
        layout->addStretch(1);
        return empty;
    }

    QWidget* column = analysisColumn();
    column->setObjectName("remediesPage");
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    layout->addWidget(new SectionHeader({ .title = "Remedies",
        .subtitle = "Gemstones, mantras, and dosha pacification",
        .icon = Icons::star,
        .color = brand::Green,
        .helpKey = "remedies",
        .router = &context.services.router }));
    layout->addSpacing(16);
    // A card is left out when its list is empty. The early return above ensures that at least one
    // of the two is shown.
    if (!planets.empty()) {
        auto* card = new SectionCard({ .title = "Planet remedies",
            .icon = Icons::star,
            .color = brand::Saffron,
            .helpKey = "gemstones",
            .router = &context.services.router });
        for (const engine::PlanetRemedy& remedy : planets) {
            // The name is passed with its length, so the conversion does not depend on a closing
            // null character. The body puts the gemstone and the mantra on a line each.
            card->addChild(new ExpandableSection(
                { .title = QString::fromUtf8(engine::displayName(remedy.planet).data(),
                      static_cast<int>(engine::displayName(remedy.planet).size())),
                    .subtitle = QString::fromStdString(remedy.reason),
                    .body = QString::fromStdString(
                        "Gemstone: " + remedy.gemstone + "\nMantra: " + remedy.mantra),
                    .accentColor = brand::Saffron }));
        }
        layout->addWidget(card);
    }
    if (!doshas.empty()) {
        auto* card = new SectionCard({ .title = "Dosha remedies",
            .icon = Icons::info,
            .color = brand::Maroon,
            .helpKey = "mantras",
            .router = &context.services.router });
        for (const engine::DoshaRemedy& remedy : doshas) {
            // The remedy itself is the body, and without a subtitle the collapsed section shows
            // just the dosha's name.
            card->addChild(
                new ExpandableSection({ .title = QString::fromStdString(remedy.doshaName),
                    .body = QString::fromStdString(remedy.remedy),
                    .accentColor = brand::Maroon }));
        }
        layout->addWidget(card);
    }
    return analysisPageBody(column);
}

} // namespace velari::screens
