/*
 * Checks the Insights page at two levels: the plain functions that turn chart insights into a list
 * of titled blocks, and the tab that builds its blocks from a cast and an engine service. The
 * block tests pass hand-built insights and look the results up by title, so they need no engine.
 * The tab tests open a page over a temporary store with a service that is unstarted, started or
 * failing, settle the event loop so that pending work lands, and then read the page's state,
 * blocks and labels. Anything a tab takes from the settings has to be stored before that tab is
 * built.
 */
#include "screens/chart/insights/insights_page.h"

#include "screens/kit/controls/snackbar.h"

#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/forecast/page_test_support.h"
#include "tests/screens/kit/devanagari_labels.h"
#include "tests/support/test_place_zones.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using testing::settle;

    // Counts cards and skips headers. Searching backwards from position 0 can match only at the
    // start of the title, so this is a starts-with test: "Yoga " counts "Yoga 3" but not "Raja
    // Yoga 3".
    std::size_t countTitled(const std::vector<ForecastBlock>& blocks, const std::string& prefix)
    {
        return static_cast<std::size_t>(std::count_if(blocks.begin(), blocks.end(),
            [&](const ForecastBlock& b) { return !b.header && b.title.rfind(prefix, 0) == 0; }));
    }

    // The result points into blocks, so the vector must outlive it. Passing a temporary list is
    // fine only while the pointer is used within the same statement. Null means no header has
    // exactly this title.
    const ForecastBlock* headerNamed(
        const std::vector<ForecastBlock>& blocks, const std::string& title)
    {
        for (const ForecastBlock& block : blocks)
            if (block.header && block.title == title) return &block;
        return nullptr;
    }

    // Nine transits and ten yogas are more than the page keeps, while doshas and dasha rows stay
    // empty, so one value serves both the caps and the missing sections.
    engine::ChartInsights manyRows()
    {
        engine::ChartInsights insights;
        for (int i = 0; i < 9; ++i) {
            engine::TransitInsight row;
            row.planet = engine::Planet::saturn;
            row.sign = "Pisces";
            insights.transitRows.push_back(row);
        }
        for (int i = 0; i < 10; ++i) {
            engine::YogaInsight yoga;
            yoga.result.name = "Yoga " + std::to_string(i);
            insights.yogas.push_back(yoga);
        }
        return insights;
    }

    TEST(InsightsBlocks, TransitsAndYogasAreCappedAndDoshasOnlyWhenPresent)
    {
        const auto blocks = insightsBlocks(manyRows(), {}, InsightsTransitState::loaded, QString());
        // All nine rows are Saturn's, so the prefix counts each one that was kept: 9 go in and 7
        // come out. The prefix stops before the house number, which the rows leave unset.
        EXPECT_EQ(countTitled(blocks, "Saturn · H"), 7u);
        EXPECT_EQ(countTitled(blocks, "Yoga "), 8u);
        // Empty lists must leave out the whole section, header included.
        EXPECT_EQ(headerNamed(blocks, "Doshas"), nullptr);
        EXPECT_EQ(headerNamed(blocks, "Dasha Detail"), nullptr);
        EXPECT_EQ(countTitled(blocks, "Running Dasha"), 0u);
        ASSERT_NE(headerNamed(blocks, "Today's Gochar"), nullptr);
        EXPECT_EQ(
            headerNamed(blocks, "Today's Gochar")->subtitle, "Personalized transit phal for today");

        // A single dosha is enough to bring the header back; the rest of these insights stays
        // empty.
        engine::ChartInsights withDosha;
        withDosha.doshas.push_back({});
        withDosha.doshas.back().result.name = "Manglik Dosha";
        EXPECT_NE(
            headerNamed(insightsBlocks(withDosha, {}, InsightsTransitState::loaded, {}), "Doshas"),
            nullptr);
    }

    TEST(InsightsBlocks, DashaCardsReadTheirDatesInTheAppsDateForm)
    {
        engine::ChartInsights insights;
        engine::DashaInsight maha;
        maha.lord = "Jupiter";
        maha.levelLabel = "Maha";
        // Year, month, day, hour, minute. The six o'clock start must not show up in the subtitle.
        maha.start = { 2017, 3, 19, 6, 0 };
        maha.end = { 2033, 3, 19, 6, 0 };
        insights.dashaRows.push_back(maha);
        const auto blocks = insightsBlocks(insights, {}, InsightsTransitState::loaded, {});
        const auto card = std::find_if(blocks.begin(), blocks.end(),
            [](const ForecastBlock& b) { return b.title == "Jupiter · Maha"; });
        // Stops here when the card is missing, since the end iterator must not be dereferenced
        // below.
        ASSERT_NE(card, blocks.end());
        EXPECT_EQ(card->subtitle, "19 Mar 2017 – 19 Mar 2033");
    }

    TEST(InsightsBlocks, TheTransitSectionFollowsItsState)
    {
        // The same empty insights go through both states, so any difference in the section comes
        // from the state alone.
        const engine::ChartInsights insights;
        const auto loading = insightsBlocks(insights, {}, InsightsTransitState::loading, {});
        EXPECT_EQ(headerNamed(loading, "Today's Gochar")->subtitle, "Loading transit effects...");
        const auto failed = insightsBlocks(
            insights, {}, InsightsTransitState::failed, "Jyotish init failed: no files");
        EXPECT_EQ(headerNamed(failed, "Today's Gochar")->subtitle, "Transit data unavailable");
        const auto card = std::find_if(failed.begin(), failed.end(),
            [](const ForecastBlock& b) { return !b.header && b.title == "Transits"; });
        ASSERT_NE(card, failed.end());
        // The error text reaches the reader as the body of a card, unchanged, while the header
        // keeps its own fixed wording.
        EXPECT_EQ(card->body, "Jyotish init failed: no files");
    }

    TEST(InsightsBlocks, ADoshaBodyCarriesItsCancellationAndRemedies)
    {
        engine::DoshaInsight dosha;
        dosha.effects = "Delays in marriage.";
        dosha.cancellation = "Jupiter aspects the 7th.";
        dosha.remedies = { "Mangal mantra", "Hanuman puja" };
        // The spacing is part of the check: one blank line before the cancellation, two before the
        // remedies, and a line break after each remedy, the last one too.
        EXPECT_EQ(doshaCardBody(dosha),
            "Delays in marriage.\n\nCancellation: Jupiter aspects the 7th.\n\n\nRemedies:\n"
            "• Mangal mantra\n• Hanuman puja\n");
    }

    class InsightsTabTest : public ::testing::Test {
    protected:
        // Runs before the fixture's members are destroyed, so work still queued by a test's tab
        // finishes while the store exists.
        void TearDown() override { settle(); }
        testing::ControllerOnTempStore m_store;
    };

    TEST_F(InsightsTabTest, OpenedWhileTheEngineStartsItShowsTransitRowsOnceReady)
    {
        // The event loop has not run between building the tab and the first checks, so they see
        // the state the constructor leaves.
        auto service = testing::unstartedService();
        InsightsTab tab(m_store.servicesFor(*service),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        EXPECT_TRUE(tab.isLoading());
        ASSERT_TRUE(tab.insights().has_value()); // readable before the engine is up
        EXPECT_EQ(
            headerNamed(tab.blocks(), "Today's Gochar")->subtitle, "Loading transit effects...");
        // Taken after the first build and before settling, so the difference is what the engine's
        // start costs.
        const int builds = tab.buildCount();
        settle();
        EXPECT_FALSE(tab.isLoading());
        EXPECT_EQ(headerNamed(tab.blocks(), "Today's Gochar")->subtitle,
            "Personalized transit phal for today");
        EXPECT_FALSE(tab.insights()->transitRows.empty());
        EXPECT_GT(countTitled(tab.blocks(), "Sun · H"), 0u);
        EXPECT_EQ(tab.buildCount(), builds + 1); // once more for the transits, not per repaint
        // repaint() paints before it returns, so a build triggered by painting would already be
        // counted on the next line.
        tab.repaint();
        EXPECT_EQ(tab.buildCount(), builds + 1);
    }

    // Today's transits stand in the natal chart's frame: the user's chart
    // preferences, not the engine's Lahiri default. The reference is the
    // engine's own transit call with those flags.
    TEST_F(InsightsTabTest, TodaysTransitsAreCastUnderTheChartPreferences)
    {
        // Both settings differ from the defaults, so a page that passes on only one of them fails
        // the comparison at the end.
        app::ChartPreferences cochrane = app::DefaultChartPreferences;
        cochrane.siderealMode = engine::SiderealMode::galcentCochrane;
        cochrane.nodeType = engine::NodeType::trueNode;
        // The same preferences go to the controller here and to the cast below, so the page meets
        // them whichever of the two it reads.
        m_store.controller().setChartPreferences(cochrane);
        app::JyotishService& service = testing::startedService();
        const app::KundliProfile profile = testing::india();
        const engine::VedicChart chart
            = service.chartForProfile(velari::test::testPlaceZones(), profile, cochrane);
        // One fixed moment, 1 March 2026 at 06:00 UTC, serves the reference and the page's clock.
        // Two readings of the real clock could give different positions.
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 3, 1, 6, 0, 0, 0 });
        // Place, chart and moment are fixed here; only the flags and the node type vary between
        // calls.
        const auto transitsUnder
            = [&](const engine::CalculationFlags& flags, engine::NodeType node) {
                  return engine::insightTransitsOf(service.engine().currentTransits(
                      app::locationOfProfile(profile), chart, now, flags, node));
              };
        const auto expected
            = transitsUnder(app::engineArguments(cochrane).flags, cochrane.nodeType);
        // Guards the test itself: if the defaults gave the same rows, the final comparison would
        // pass even for a page that ignores the preferences.
        ASSERT_NE(
            expected, transitsUnder(engine::DefaultCalculationFlags, engine::DefaultNodeType));

        InsightsTab tab(m_store.servicesFor(service, [now] { return now; }),
            test::castOf(profile, chart, cochrane));
        settle();
        ASSERT_FALSE(tab.isLoading());
        // Reduces the page's rows to the four fields the reference holds. Comparing the vectors
        // checks their order and number as well.
        std::vector<engine::InsightTransit> shown;
        for (const engine::TransitInsight& row : tab.insights()->transitRows)
            shown.push_back({ row.planet, row.sign, row.houseFromLagna, row.houseFromMoon });
        EXPECT_EQ(shown, expected);
    }

    TEST_F(InsightsTabTest, AHindiReaderGetsEveryCardAtElevenPixelsOrMore)
    {
        // The settings are copied, changed and stored before the tab is built, so it opens in
        // Hindi from the start.
        app::AppSettings settings = m_store.controller().settings();
        settings.interpretationLanguage = app::InterpretationLanguage::hi;
        m_store.controller().setDisplaySettings(settings);
        InsightsTab tab(m_store.servicesFor(testing::startedService()),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        tab.resize(1000, 900);
        tab.show();
        settle();
        ASSERT_FALSE(tab.isLoading());
        // Needed before the next check: a page without Devanagari text would also have no small
        // Devanagari labels and would pass for the wrong reason.
        EXPECT_GT(testing::devanagariLabels(tab).size(), 10);
        EXPECT_EQ(testing::smallDevanagariLabels(tab), QStringList());
    }

    TEST_F(InsightsTabTest, AFailedStartShowsTransitDataUnavailable)
    {
        auto service = testing::failingService();
        InsightsTab tab(m_store.servicesFor(*service),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        settle();
        ASSERT_TRUE(tab.error().has_value());
        // Only the prefix is compared, as the rest depends on how the start failed.
        EXPECT_TRUE(tab.error()->startsWith("Jyotish init failed: "));
        EXPECT_EQ(
            headerNamed(tab.blocks(), "Today's Gochar")->subtitle, "Transit data unavailable");
        EXPECT_EQ(countTitled(tab.blocks(), "Transits"), 1u);
    }

    TEST_F(InsightsTabTest, TheTipIsALineAboveTheCardsShownOnce400MsAfterTheFirstOpening)
    {
        // The store is new for each test, so this is the first opening as far as the settings
        // know.
        auto first = std::make_unique<InsightsTab>(m_store.servicesFor(testing::startedService()),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        first->show();
        // Showing the page only starts the delay; the line must not be there yet.
        EXPECT_EQ(first->hintLine(), nullptr);
        const auto* delay = first->findChild<QTimer*>(QStringLiteral("insightsHintDelay"));
        ASSERT_NE(delay, nullptr);
        EXPECT_TRUE(delay->isActive());
        EXPECT_EQ(delay->interval(), 400);
        // Waits for the line itself instead of sleeping 400 ms, so a slow machine has up to 20
        // seconds before the test fails.
        ASSERT_TRUE(QTest::qWaitFor([&first] { return first->hintLine() != nullptr; }, 20000));
        // A line in the page, not a snackbar over the cards.
        EXPECT_FALSE(SnackbarHost::of(first.get())->isShowing());
        const auto* text
            = first->hintLine()->findChild<QLabel*>(QStringLiteral("insightsHintText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Click any card to read more · ? for tutorials");
        // The tip counts as seen once it is shown, before the button is pressed, so a reader who
        // ignores it is not shown it again.
        EXPECT_TRUE(m_store.controller().settings().seenInsightsTapHint);
        auto* gotIt
            = first->hintLine()->findChild<QPushButton*>(QStringLiteral("insightsHintGotIt"));
        ASSERT_NE(gotIt, nullptr);
        EXPECT_EQ(gotIt->text(), "Got it");
        gotIt->click();
        // Checked without settling: the page must let go of the line within the click.
        EXPECT_EQ(first->hintLine(), nullptr);
        settle();

        InsightsTab second(m_store.servicesFor(testing::startedService()),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        second.show();
        settle();
        // With the flag stored, the second page does not even create the timer, so the tip cannot
        // appear later.
        EXPECT_EQ(second.findChild<QTimer*>(QStringLiteral("insightsHintDelay")), nullptr);
        EXPECT_EQ(second.hintLine(), nullptr);
    }

} // namespace
} // namespace velari::screens
