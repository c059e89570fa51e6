/*
 * Reads a kundli's chart into insights, turns them into a flat list of blocks, and draws these as
 * headers and cards. The natal readings are computed directly and shown at once, while today's
 * transits load on the engine lane; when they arrive, the insights are computed again with them
 * and the tab is rebuilt. computeInsights() only updates the stored result or error, so rebuild()
 * has to follow it for the change to be seen. A change of language repeats both steps without
 * loading the transits again.
 */
#include "screens/chart/insights/insights_page.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/jyotish.h"
#include "engine/text/hindi_names.h"
#include "screens/chart/forecast/page_title_bar.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/stored_write.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace velari::screens {

namespace {

    // Upper limits on the cards of a section; rows beyond them are dropped in the order the engine
    // lists them.
    constexpr std::size_t TransitCap = 7;
    constexpr std::size_t YogaCap = 8;
    // The marker of the thin progress bar under the transit header.
    constexpr const char* ProgressMarker = "\x01progress";
    // Markers travel as block titles and begin with a control character, so they do not collide
    // with a readable title. The letter after \x01 must not be a hex digit (0-9, a-f), or it would
    // be read as part of the escape.
    constexpr const char* EmptyTransitsMarker = "\x01no-transits";

    ForecastBlock sectionHeader(std::string title, std::string subtitle, std::string help, int gap)
    {
        return { true, std::move(title), std::move(subtitle), {}, app::BrandColor::Saffron,
            std::move(help), gap };
    }

    ForecastBlock card(std::string title, std::string subtitle, std::string body, QRgb color,
        std::string help, int gap = 0)
    {
        return { false, std::move(title), std::move(subtitle), std::move(body), color,
            std::move(help), gap };
    }

} // namespace

// Puts the theme first, then a blank line and one "area: text" line per life area. Without area
// effects the body is the theme alone. Only the area names are chosen by locale here; the texts
// come as the insight holds them.
std::string dashaCardBody(const engine::DashaInsight& dasha, engine::InterpretationLocale locale)
{
    std::string body = dasha.theme;
    if (!dasha.areaEffects.empty()) {
        body += "\n\n";
        for (const auto& [area, text] : dasha.areaEffects)
            body += (locale == engine::InterpretationLocale::hi
                            ? std::string(engine::hindiLifeAreaName(area))
                            : app::lifeAreaLabel(area))
                + ": " + text + "\n";
    }
    return body;
}

// Joins meaning, effects, cancellation and remedies in that order, and an empty meaning,
// cancellation or remedy list takes its heading or blank line with it. The locale picks the
// headings only.
std::string doshaCardBody(const engine::DoshaInsight& dosha, engine::InterpretationLocale locale)
{
    const bool hindi = locale == engine::InterpretationLocale::hi;
    std::string body
        = dosha.meaning.empty() ? dosha.effects : dosha.meaning + "\n\n" + dosha.effects;
    if (!dosha.cancellation.empty())
        body += (hindi ? "\n\nभंग: " : "\n\nCancellation: ") + dosha.cancellation + "\n";
    if (!dosha.remedies.empty()) {
        body += hindi ? "\n\nउपाय:\n" : "\n\nRemedies:\n";
        for (const std::string& remedy : dosha.remedies)
            body += "• " + remedy + "\n";
    }
    return body;
}

// Builds the page's blocks without widgets. The dasha and dosha sections appear only when they
// have content, while Graha Phal, Life Areas and Top Yogas keep their header even with no rows.
// The transit section follows the load state passed in, not the rows found in insights.
std::vector<ForecastBlock> insightsBlocks(const engine::ChartInsights& insights,
    const std::vector<engine::VargaSummary>& vargas, InsightsTransitState transits,
    const QString& transitError, engine::InterpretationLocale locale)
{
    std::vector<ForecastBlock> blocks;
    blocks.push_back(
        sectionHeader("Your Insights", "Personalized readings from your chart", "insights", 0));
    if (!insights.dashaSummary.empty()) {
        blocks.push_back(card("Running Dasha", "Current Vimshottari period", insights.dashaSummary,
            app::BrandColor::Maroon, "vimshottari", 12));
    }
    if (!insights.dashaRows.empty()) {
        blocks.push_back(sectionHeader(
            "Dasha Detail", "Themes for running maha and antar periods", "antardasha", 12));
        for (const engine::DashaInsight& row : insights.dashaRows) {
            blocks.push_back(card(row.lord + " · " + row.levelLabel,
                app::formatDisplayDate(row.start) + " – " + app::formatDisplayDate(row.end),
                dashaCardBody(row, locale), app::BrandColor::Maroon, "vimshottari"));
        }
    }

    switch (transits) {
    case InsightsTransitState::loading:
        blocks.push_back(
            sectionHeader("Today's Gochar", "Loading transit effects...", "gochar-phal", 12));
        // Not a real card: rebuild() recognises the title and draws a progress bar in its place.
        blocks.push_back(card(ProgressMarker, {}, {}, app::BrandColor::Saffron, {}));
        break;
    case InsightsTransitState::failed:
        blocks.push_back(
            sectionHeader("Today's Gochar", "Transit data unavailable", "gochar-phal", 12));
        blocks.push_back(
            card("Transits", {}, transitError.toStdString(), app::BrandColor::Umber, "transits"));
        break;
    case InsightsTransitState::loaded:
        blocks.push_back(sectionHeader(
            "Today's Gochar", "Personalized transit phal for today", "gochar-phal", 12));
        // A load that succeeded without rows gets a line of its own, so it can be told apart from
        // one that failed.
        if (insights.transitRows.empty())
            blocks.push_back(card(EmptyTransitsMarker, {}, {}, app::BrandColor::Saffron, {}));
        // Houses are counted twice, from the Lagna in the title and from the Moon in the subtitle:
        // a planet in house 3 from one and 7 from the other reads "H3 from Lagna" over "H7 from
        // Moon".
        for (std::size_t i = 0; i < insights.transitRows.size() && i < TransitCap; ++i) {
            const engine::TransitInsight& row = insights.transitRows[i];
            const std::string planet(engine::grahaName(row.planet));
            blocks.push_back(
                card(planet + " · H" + std::to_string(row.houseFromLagna) + " from Lagna",
                    row.sign + " · H" + std::to_string(row.houseFromMoon) + " from Moon",
                    row.title + "\n\n" + row.detail, app::BrandColor::Saffron, "transits"));
        }
        break;
    }

    blocks.push_back(
        sectionHeader("Graha Phal", "Natal planet placements and house effects", "graha-phal", 12));
    for (const engine::PlacementInsight& row : insights.placements) {
        blocks.push_back(card(std::string(engine::grahaName(row.planet)),
            row.signName + " · House " + std::to_string(row.house), row.heading + "\n\n" + row.text,
            app::BrandColor::Saffron, "graha-phal"));
    }
    // Each varga gets its own header, then one card per line; these cards share the same title and
    // differ only in their body.
    for (const engine::VargaSummary& summary : vargas) {
        blocks.push_back(
            sectionHeader(summary.title, "Divisional chart highlights", "divisional-charts", 12));
        const std::string name(engine::vargaInfo(summary.varga).name);
        for (const std::string& line : summary.lines)
            blocks.push_back(
                card(name, summary.title, line, app::BrandColor::Gold, "divisional-charts"));
    }
    blocks.push_back(sectionHeader(
        "Life Areas", "Career, marriage, health, finance, and more", "life-areas", 8));
    for (const engine::LifeAreaInsight& area : insights.lifeAreas)
        blocks.push_back(
            card(area.title, area.basis, area.text, app::BrandColor::Gold, "life-areas"));
    blocks.push_back(sectionHeader("Top Yogas", "Extended effects", "yogas", 8));
    for (std::size_t i = 0; i < insights.yogas.size() && i < YogaCap; ++i) {
        const engine::YogaInsight& yoga = insights.yogas[i];
        blocks.push_back(card(yoga.result.name, yoga.result.category + " yoga",
            yoga.condition + "\n\n" + yoga.effects, app::BrandColor::Green, "yogas"));
    }
    if (!insights.doshas.empty()) {
        blocks.push_back(
            sectionHeader("Doshas", "Afflictions, remedies, and cancellation", "doshas", 8));
        for (const engine::DoshaInsight& dosha : insights.doshas) {
            blocks.push_back(card(dosha.result.name, dosha.result.severity,
                doshaCardBody(dosha, locale), app::BrandColor::Umber, "doshas"));
        }
    }
    return blocks;
}

// Shows the natal insights before asking for transits, so the tab has content while the engine may
// still be starting. The layout must exist before the first rebuild(), which adds the body to it.
InsightsTab::InsightsTab(const ScreenServices& services, app::CastKundli cast, QWidget* parent)
    : KundliReadingPage(services, std::move(cast), parent)
    , m_transits(services.engineLane, services.engine)
    , m_locale(services.controller.interpretationLocale())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // After a failed load the stored insights stay as they are, but the rebuild still runs so the
    // transit section can show the error.
    connect(&m_transits, &LoadableState::finished, this, [this] {
        if (!m_transits.error()) computeInsights();
        rebuild();
    });
    // Depends only on the chart and the language, so it is kept apart from computeInsights(),
    // which runs again when the transits arrive.
    m_vargas = engine::vargaSummaries(m_chart, m_locale);
    computeInsights();
    rebuild();
    // The controller signals other changes too, and these return early so that open cards are not
    // rebuilt for nothing. The transits are loaded without a locale, so a new language needs only
    // the texts computed again.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        if (m_controller.interpretationLocale() == m_locale) return;
        m_locale = m_controller.interpretationLocale();
        m_vargas = engine::vargaSummaries(m_chart, m_locale);
        computeInsights();
        rebuild();
    });
    loadInsights();
    showInsightsHint();
}

// Reads the clock on each call, so a later pass may find another running period than the first.
// Until transits are loaded it passes an empty list. Afterwards either m_insights or
// m_insightsError is set, never both.
void InsightsTab::computeInsights()
{
    const engine::CivilDateTime now = m_cast.wallClock(m_services.clock.now());
    try {
        // The insights need no ephemeris: they are read while the engine
        // still starts, and the transits join them once loaded.
        m_insights = m_insightsEngine.analyse(m_profile.birthDateTime, m_chart, m_locale, now,
            m_transits.value().value_or(std::vector<engine::InsightTransit> {}));
        // Clears the error of an earlier failed pass, so a successful retry leaves nothing of it
        // behind.
        m_insightsError.reset();
        // Counts successful passes only, as an exception skips this line.
        ++m_builds;
    } catch (...) {
        // Called from the tab's slots: nothing may escape into Qt's event loop.
        m_insights.reset();
        m_insightsError
            = QString::fromStdString(app::userMessageForError(std::current_exception(), m_service));
    }
}

void InsightsTab::loadInsights()
{
    // The load works on the service and a shared copy of the cast, not on the tab, so it reads no
    // widget or member from the worker.
    app::JyotishService* service = &m_service;
    const auto cast = std::make_shared<const app::CastKundli>(m_cast);
    // Today's transits at the moment the load is asked for, in the natal
    // chart's frame: the preferences it was cast with.
    const engine::Instant now = m_services.clock.now();
    m_transits.run(
        [service, cast, now] {
            // The transits do need the ephemeris, so the engine is started before they are
            // computed.
            service->ensureInitialized();
            return engine::insightTransitsOf(
                app::currentTransits(*service, cast->profile, cast->chart, now, cast->preferences));
        },
        LoadInputs::same);
}

// Loading is tested first, so a retry shows progress and not the error before it. Whatever is
// neither loading nor failed counts as loaded, whether or not a value is stored.
InsightsTransitState InsightsTab::transitState() const
{
    if (m_transits.isLoading()) return InsightsTransitState::loading;
    return m_transits.error() ? InsightsTransitState::failed : InsightsTransitState::loaded;
}

// Waits 400 ms, then puts the tip above the cards and stores that it was seen. The setting is
// checked here, before the delay, and not again when the timer fires.
void InsightsTab::showInsightsHint()
{
    if (m_controller.settings().seenInsightsTapHint) return;
    // A named child, so a test can tell whether a tip is on its way without
    // waiting out the delay.
    auto* delay = new QTimer(this);
    delay->setObjectName(QStringLiteral("insightsHintDelay"));
    delay->setSingleShot(true);
    // The closures below can be called later, so they hold the tab through a pointer that turns
    // null when it is destroyed.
    QPointer<InsightsTab> self(this);
    connect(delay, &QTimer::timeout, this, [self, delay] {
        // The timer is still sending its signal here, so it is deleted later and not on the spot.
        delay->deleteLater();
        if (!self) return;
        // A line above the cards, which it never covers; shown once.
        self->m_hint = new QFrame(self);
        self->m_hint->setObjectName(QStringLiteral("insightsHint"));
        auto* row = new QHBoxLayout(self->m_hint);
        row->setContentsMargins(16, 8, 8, 8);
        auto* text = makeLabel(QStringLiteral("Click any card to read more · ? for tutorials"),
            secondaryTextStyle(13), self->m_hint);
        text->setObjectName(QStringLiteral("insightsHintText"));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* gotIt = new QPushButton(QStringLiteral("Got it"), self->m_hint);
        gotIt->setObjectName(QStringLiteral("insightsHintGotIt"));
        gotIt->setProperty("variant", QStringLiteral("text"));
        row->addWidget(gotIt);
        QObject::connect(gotIt, &QPushButton::clicked, self, [self] {
            // The button lives on until the event loop deletes the frame, so a second click can
            // still arrive and finds m_hint already null.
            if (!self || !self->m_hint) return;
            // The clicked button is a child of this frame, so deleting the frame at once would
            // destroy the button during its own signal.
            self->m_hint->deleteLater();
            self->m_hint = nullptr;
        });
        // Index 0 puts the tip above the body. rebuild() appends its new body at the end, so the
        // tip keeps its place.
        static_cast<QVBoxLayout*>(self->layout())->insertWidget(0, self->m_hint);
        // Stored when the tip is shown, not when "Got it" is clicked, so a tip the reader ignores
        // also counts as seen.
        runStoredWrite(self, self->m_service, [self] {
            self->m_controller.setDisplaySettings(
                self->m_controller.settings().copyWith({ .seenInsightsTapHint = true }));
        });
    });
    delay->start(400);
}

// Replaces the whole body with either the error card or the cards of the current insights. Widgets
// from the previous body are gone afterwards, and cards the reader opened are closed again.
void InsightsTab::rebuild()
{
    delete m_body;
    m_body = nullptr;
    // The card was a child of the deleted body, so its pointer must not outlive it.
    m_errorCard = nullptr;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    if (!m_insights) {
        m_blocks.clear();
        m_errorCard = new ErrorCard(m_insightsError.value_or(QString()), [this] {
            // Rebuilding deletes the card that made this call, so the retry waits until the card's
            // handler has returned. It computes the insights again but does not reload the
            // transits.
            QTimer::singleShot(0, this, [this] {
                computeInsights();
                rebuild();
            });
        });
        column->addWidget(m_errorCard);
    } else {
        m_blocks = insightsBlocks(*m_insights, m_vargas, transitState(),
            m_transits.error().value_or(QString()), m_locale);
        for (const ForecastBlock& block : m_blocks) {
            if (block.gapAbove > 0) column->addSpacing(block.gapAbove);
            // Markers are caught before forecastBlockWidget(), which would otherwise draw them as
            // cards with the raw marker for a title.
            if (block.title == ProgressMarker) {
                column->addSpacing(8);
                auto* bar = new LinearProgress;
                bar->setFixedHeight(2);
                column->addWidget(bar);
                column->addSpacing(8);
                continue;
            }
            if (block.title == EmptyTransitsMarker) {
                column->addWidget(
                    makeLabel("No transit readings available.", secondaryTextStyle(13)));
                column->addSpacing(8);
                continue;
            }
            column->addWidget(forecastBlockWidget(block, m_router));
            // Life Areas cards get 10 below them and other blocks 8. The section's header has the
            // same help key, so the header flag is tested as well to keep it at 8.
            column->addSpacing(!block.header && block.helpKey == "life-areas" ? 10 : 8);
        }
    }
    column->addStretch(1);
    m_body = new ScrollableBody(content);
    // Relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body);
}

// The tab is created without a parent, so the caller has to take ownership of it.
QWidget* makeInsightsAnalysisPage(const AnalysisPageContext& context)
{
    return new InsightsTab(context.services, context.cast);
}

// The bar is set once the page exists, as its callback pops this page, and the shortcuts come last
// because they read that bar. The router is held by reference and must outlive the page.
InsightsPage::InsightsPage(const ScreenServices& services, app::CastKundli cast, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_tab(new InsightsTab(services, std::move(cast)))
{
    setAppBar(
        makePageTitleBar("Insights", [this, &router = services.router] { router.popPage(this); }));
    setBody(m_tab);
    addBackShortcutsFromAppBar(this, appBar());
}

} // namespace velari::screens

#include "moc_insights_page.cpp"
