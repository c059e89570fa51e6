// The Summary tab over the real engine (Swiss Ephemeris with the shipped
// data files), alone and inside the chart result screen.

#include "screens/chart/summary/summary_tab.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/states.h"
#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velari::screens {
namespace {

    using testing::india;
    using testing::settle;
    using testing::waitUntil;
    namespace fs = std::filesystem;

    // Builds the engine service on the first call and hands the same one to later callers, so the
    // ephemeris is set up once for the whole test program. The object is held by a raw pointer and
    // not deleted, so it outlives the fixtures that refer to it.
    app::JyotishService& assetsOnlyService()
    {
        static app::JyotishService* instance = [] {
            app::EphemerisFolders folders;
            folders.executableDir = velari::test::programDir();
            // Throws instead of returning a path, so a lookup of the documents folder raises an
            // error here rather than quietly finding data files in it.
            folders.documentsDir
                = []() -> fs::path { throw std::runtime_error("documents must not be needed"); };
            auto* s = new app::JyotishService(std::make_unique<engine::Jyotish>(), folders);
            s->ensureInitialized();
            return s;
        }();
        return *instance;
    }

    // Keeps the order of the rows, so comparing the result with a list checks the order on screen
    // as well as the labels.
    std::vector<std::string> labelsOf(const std::vector<HighlightRow>& rows)
    {
        std::vector<std::string> result;
        for (const HighlightRow& row : rows)
            result.push_back(row.label);
        return result;
    }

    using testing::showsLabel;

    // A chart with Cancer rising, no planet exalted, debilitated, combust or
    // retrograde, Rahu direct, and the Moon where asked.
    engine::VedicChart plainChart(bool withMoon)
    {
        // The ascendant of 100.0 lies in Cancer, which runs from 90 to 120 degrees.
        engine::VedicChart chart;
        chart.houses.ascendant = 100.0;
        for (engine::Planet planet : engine::ClassicalPlanets) {
            if (planet == engine::Planet::moon && !withMoon) continue;
            engine::ChartPlanet entry;
            entry.position.planet = planet;
            // The size is read before the entry is pushed: the first planet stands at 100, the
            // second at 120, the third at 140. Leaving out the Moon moves the planets after it
            // back by 20 degrees, so longitudes differ between the two forms of the chart.
            entry.position.longitude = 100.0 + 20.0 * static_cast<double>(chart.planets.size());
            // A positive speed means direct motion, which keeps these planets out of the
            // Retrograde group.
            entry.position.longitudeSpeed = 0.5;
            chart.planets.push_back(entry);
        }
        // Rahu is kept outside the planets list and appears twice in the chart, so the same
        // position is copied into nodes to keep the two in agreement.
        chart.rahu.position.planet = engine::Planet::meanNode;
        chart.rahu.position.longitude = 10.0;
        chart.nodes.rahu = chart.rahu.position;
        return chart;
    }

    // Returns a source that gives fixed facts in place of the engine's reading. The lists are
    // captured by value because the source is called long after this function has returned. The
    // profile and the time are ignored, and running is left empty, so tests about running periods
    // need another source.
    SummaryFactsSource plainFacts(
        std::vector<std::string> yogas = {}, std::vector<std::string> doshas = {})
    {
        return [yogas, doshas](const app::KundliProfile&, const engine::VedicChart& chart,
                   const engine::CivilDateTime&) {
            SummaryFacts facts;
            facts.openingLines = "Cancer rising.";
            facts.yogaNames = yogas;
            facts.doshaNames = doshas;
            // The Moon's facts follow the chart: with plainChart(false) they stay unset, and the
            // rows drawn from them must then be missing from the tab.
            if (chart.planetEntry(engine::Planet::moon) != nullptr)
                facts.moon = MoonHighlights { "Ket 7 Y", "Man 1 Y", "Leo" };
            return facts;
        };
    }

    // Gives each test a fresh controller in its own temporary folder, while the slow engine
    // service is shared. Tests get a filled tab from open, either with canned facts or, when no
    // source is passed, with the tab's own reading of the chart.
    class SummaryTabTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            m_services = std::make_unique<velari::test::TestScreenServices>(
                *m_controller, assetsOnlyService(), m_router);
        }
        // Runs when the test's local widgets are already gone but the fixture's members still
        // exist, so work finished by settle can still use the controller and the services.
        void TearDown() override { settle(); }

        // Returns a tab that already holds its data but isn't shown; setData reads the facts even
        // while the tab is hidden. The default width of 1000 is below the 1400 at which the tab
        // splits.
        std::unique_ptr<SummaryTab> open(const app::KundliProfile& profile,
            const engine::VedicChart& chart, int width = 1000, SummaryFactsSource source = {})
        {
            auto tab = std::make_unique<SummaryTab>(*m_services);
            tab->resize(width, 900);
            // Set before setData, because that call reads the facts at once. An empty source
            // leaves the tab's own one in place.
            if (source) tab->setSource(std::move(source));
            tab->setData({ test::sharedCastOf(profile, chart), std::nullopt, false });
            return tab;
        }

        // Computes the real chart of the profile with the default preferences, for tests that
        // compare against known positions.
        static engine::VedicChart chartOf(const app::KundliProfile& profile)
        {
            return assetsOnlyService().chartForProfile(
                velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        }

        // Members are destroyed in reverse order: the services go first, then the router and the
        // controller they refer to, and the folder with the controller's files goes last.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        velari::screens::testing::FakeRouter m_router;
        std::unique_ptr<velari::test::TestScreenServices> m_services;
    };

    TEST_F(SummaryTabTest, WithAMoonTheHighlightsShowTheMoonNakshatraBalancesAndNavamsha)
    {
        // No source is passed, so both the chart and the facts come from the engine.
        auto tab = open(india(), chartOf(india()));
        ASSERT_EQ(tab->errorCard(), nullptr);
        const auto& rows = tab->highlights();
        // An ASSERT, because the checks below index up to rows[7] and would read past the end of a
        // shorter list.
        ASSERT_EQ(labelsOf(rows),
            (std::vector<std::string> { "Lagna", "Moon", "Nakshatra", "Vimshottari", "Yogini",
                "Navamsha Lagna", "Rahu", "Ketu" }));
        // Raman's chart of India: Taurus rising, the Moon in Pushya in Cancer,
        // Rahu in Taurus and Ketu in Scorpio.
        EXPECT_EQ(rows[0].value.rfind("Taurus ", 0), 0u) << rows[0].value; // with its degree
        EXPECT_EQ(rows[1].value, "Cancer");
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // "begins with". Pushya runs from 93°20′ to 106°40′, inside Cancer's 90° to 120°, so this
        // row and the Moon row must agree.
        EXPECT_EQ(rows[2].value.rfind("Pushya P", 0), 0u) << rows[2].value;
        EXPECT_EQ(rows[3].value.rfind("Sat ", 0), 0u) << rows[3].value; // Pushya's lord
        EXPECT_EQ(rows[6].value, "Taurus");
        // Ketu stands opposite Rahu, six signs on: Taurus is the second sign and Scorpio the
        // eighth.
        EXPECT_EQ(rows[7].value, "Scorpio");
        EXPECT_TRUE(showsLabel(tab.get(), "Navamsha Lagna"));
    }

    TEST_F(SummaryTabTest, WithoutAMoonTheHighlightsAreLagnaRahuAndKetu)
    {
        // The two dashas, the Nakshatra and the Navamsha Lagna rows depend on the Moon's facts and
        // leave together with the Moon row.
        auto tab = open(india(), plainChart(false), 1000, plainFacts());
        EXPECT_EQ(
            labelsOf(tab->highlights()), (std::vector<std::string> { "Lagna", "Rahu", "Ketu" }));
        // The list above is the tab's data; these two checks look at the labels really built in
        // the widget.
        EXPECT_FALSE(showsLabel(tab.get(), "Nakshatra"));
        EXPECT_TRUE(showsLabel(tab.get(), "Rahu"));
    }

    TEST_F(SummaryTabTest, NothingNotableLeavesOnlyTheRetrogradeCardWithKetu)
    {
        auto tab = open(india(), plainChart(true), 1000, plainFacts());
        // The yoga and dosha lists are empty, and an empty group must get no card at all rather
        // than a card without chips.
        ASSERT_EQ(tab->groupCards().size(), 1u);
        EXPECT_EQ(tab->groupCards()[0]->titleLabel()->text(), "Retrograde");
        const auto chips = tab->groupChips("Retrograde");
        ASSERT_EQ(chips.size(), 1u);
        // Rahu is direct in this chart, so Ketu stands alone here.
        EXPECT_EQ(chips[0]->text(), "Ketu");
        EXPECT_EQ(tab->doshasCard(), nullptr);
    }

    TEST_F(SummaryTabTest, ActiveDoshasAndYogasGetTheirCards)
    {
        // The chart is the same as in the test before, so the Retrograde card with Ketu is still
        // expected in front of the two new ones.
        auto tab = open(india(), plainChart(true), 1000,
            plainFacts({ "Gajakesari Yoga", "Budhaditya Yoga" }, { "Manglik Dosha" }));
        ASSERT_NE(tab->doshasCard(), nullptr);
        std::vector<QString> titles;
        for (SectionCard* card : tab->groupCards())
            titles.push_back(card->titleLabel()->text());
        EXPECT_EQ(titles, (std::vector<QString> { "Retrograde", "Yogas", "Doshas" }));
        // One chip for each of the two yoga names passed in.
        EXPECT_EQ(tab->groupChips("Yogas").size(), 2u);
    }

    TEST_F(SummaryTabTest, BlankNotesShowNoNotesCardAndOthersShowTrimmed)
    {
        app::KundliProfile blank = india();
        blank.notes = "  \n\t  ";
        // The temporary tab lives until the comparison is finished, and just the pointer is
        // compared, so nothing refers to the tab afterwards.
        EXPECT_EQ(open(blank, plainChart(true), 1000, plainFacts())->notesCard(), nullptr);

        app::KundliProfile noted = india();
        noted.notes = "  Born at dawn.\n";
        // The leading spaces and the final line break must be gone from the label, while the words
        // between them stay as typed.
        auto tab = open(noted, plainChart(true), 1000, plainFacts());
        ASSERT_NE(tab->notesCard(), nullptr);
        EXPECT_TRUE(showsLabel(tab->notesCard(), "Born at dawn."));
    }

    TEST_F(SummaryTabTest, ABirthIn1850ReadsItsRunningPeriodInTheSecondCycle)
    {
        app::KundliProfile old = india();
        old.id = "old-1850";
        // Only the id and the birth time differ from the India profile; the place is kept. A full
        // cycle from 1850 is over by 1970, so today's period can't be found among the first nine
        // mahas.
        old.birthDateTime = { 1850, 3, 1, 6, 0, 0, 0 };
        auto tab = open(old, chartOf(old));
        ASSERT_EQ(tab->errorCard(), nullptr);
        // The first nine mahas, 120 years at most, ended long before today;
        // the cycle goes on, and its running maha starts the chain.
        EXPECT_NE(tab->runningText().find(" Maha › "), std::string::npos) << tab->runningText();
        // A dash in the running card stands for "no running period", so its absence shows that the
        // second cycle was found.
        ASSERT_NE(tab->runningCard(), nullptr);
        EXPECT_FALSE(showsLabel(tab->runningCard(), "—"));
    }

    TEST_F(SummaryTabTest, ARunningMahaStartsTheChainForABirthOfThisCentury)
    {
        app::KundliProfile recent = india();
        recent.id = "recent";
        // The counterpart to the 1850 birth: 120 years from 2010 are far from over, so the running
        // maha is found in the first cycle. The separator after "Maha" proves that a further level
        // follows it.
        recent.birthDateTime = { 2010, 6, 1, 12, 0, 0, 0 };
        auto tab = open(recent, chartOf(recent));
        EXPECT_NE(tab->runningText().find(" Maha › "), std::string::npos) << tab->runningText();
    }

    TEST_F(SummaryTabTest, AnEngineFailureShowsTheFriendlyTextWithARetry)
    {
        // The chart itself is valid; the failure comes from the reading of the facts, which is the
        // step that the retry has to repeat.
        auto tab = open(india(), plainChart(true), 1000,
            [](const app::KundliProfile&, const engine::VedicChart&, const engine::CivilDateTime&)
                -> SummaryFacts { throw engine::CalculationException("insights failed"); });
        ASSERT_NE(tab->errorCard(), nullptr);
        // The expected text is built from an equal exception through the shared message function,
        // so this test doesn't depend on the exact wording.
        EXPECT_EQ(tab->errorCard()->message().toStdString(),
            app::userMessageForError(
                std::make_exception_ptr(engine::CalculationException("insights failed")),
                assetsOnlyService()));
        // The name of the exception class mustn't reach the reader.
        EXPECT_EQ(tab->errorCard()->message().indexOf("JyotishException"), -1);
        EXPECT_EQ(tab->runningCard(), nullptr);
        ASSERT_NE(tab->errorCard()->retryButton(), nullptr);

        // Swapped before the click, since the retry calls the source that is set at that moment.
        tab->setSource(plainFacts());
        // No settle follows: the new reading and the change of cards are complete when click
        // returns. errorCard is asked again below instead of keeping the old pointer, because the
        // card is gone by then.
        tab->errorCard()->retryButton()->click();
        EXPECT_EQ(tab->errorCard(), nullptr);
        EXPECT_NE(tab->runningCard(), nullptr);
    }

    TEST_F(SummaryTabTest, TheD1ChartStandsAtTheLeftFrom1400Only)
    {
        // Exactly the limit: 1400 must split, and 1399 further down must not.
        auto tab = open(india(), plainChart(true), 1400, plainFacts());
        EXPECT_TRUE(tab->isSplit());
        ASSERT_NE(tab->lagnaPanel(), nullptr);
        EXPECT_NE(tab->lagnaPanel()->lagnaCard(), nullptr);
        // The panel is used here with the D1 chart alone, without its navamsha card.
        EXPECT_EQ(tab->lagnaPanel()->navamshaCard(), nullptr);
        EXPECT_NE(tab->houseViewChip("Bhava Chalit"), nullptr);

        // Qt holds back resize events while a widget is hidden, so the tab has to be visible for
        // the new width to reach it.
        tab->show();
        tab->resize(1399, 900);
        QCoreApplication::processEvents();
        EXPECT_FALSE(tab->isSplit());
        // In the narrow layout the panel is removed and not merely hidden, and the house view
        // chips go with it.
        EXPECT_EQ(tab->lagnaPanel(), nullptr);
        EXPECT_EQ(tab->houseViewChip("Bhava Chalit"), nullptr);
    }

    TEST_F(SummaryTabTest, AnEndedRunningPeriodIsReadAgainWhenTheTabIsShown)
    {
        // India's kundli keeps +05:30: the services' clock is read back on it.
        engine::CivilDateTime clock { 2026, 12, 16, 9, 0, 0, 0 };
        const engine::VedicChart chart = plainChart(true);
        // The clock is captured by reference, so assigning to it later moves the services' time.
        // 330 is the offset in minutes, 5 h 30 min: 09:00 on 16 December 2026 becomes 03:30 UTC.
        m_services->follow([&clock] { return engine::instantFromCivilAtOffset(clock, 330); });
        int reads = 0;
        auto tab = std::make_unique<SummaryTab>(*m_services);
        tab->setSource([&reads](const app::KundliProfile&, const engine::VedicChart&,
                           const engine::CivilDateTime& now) {
            ++reads;
            SummaryFacts facts;
            engine::DashaPeriod maha;
            maha.lord = now.year < 2030 ? "Mars" : "Rahu";
            maha.start = { 2025, 1, 1, 0, 0, 0, 0 };
            maha.end = { 2030, 1, 1, 0, 0, 0, 0 };
            // From 2030 on running stays empty, which the tab writes as a dash.
            if (now.year < 2030) facts.running = { maha };
            return facts;
        });
        // Counts as the first reading, although the tab hasn't been shown yet.
        tab->setData({ test::sharedCastOf(india(), chart), std::nullopt, false });
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(tab->runningText(), "Mars Maha");
        tab->show();
        tab->hide();
        // The clock stands in 2026 and the maha ends in 2030, so showing the tab must not cost
        // another reading.
        EXPECT_EQ(reads, 1); // still running: nothing to read

        // One year past the end of the maha. Moving the clock changes nothing by itself; the next
        // show compares the time with the stored end and reads again.
        clock = { 2031, 1, 1, 0, 0, 0, 0 };
        tab->show();
        EXPECT_EQ(reads, 2);
        EXPECT_EQ(tab->runningText(), "—");
    }

    // Adds the whole result screen to the fixture, to check what the tab's links and chips do to
    // the screen around it.
    class SummaryInScreenTest : public SummaryTabTest {
    protected:
        std::unique_ptr<ChartResultScreen> openScreen(int width = 1000)
        {
            auto screen
                = std::make_unique<ChartResultScreen>(*m_services, india(), std::nullopt, 5);
            screen->resize(width, 900);
            // The screen casts its chart with the real engine first. The canned facts are set
            // after that, and reload makes the tab read from them whatever it held before.
            settle();
            // A single yoga, so the Yogas group has one chip for the tests to click.
            screen->summaryTab()->setSource(plainFacts({ "Gajakesari Yoga" }));
            screen->summaryTab()->reload();
            return screen;
        }
    };

    TEST_F(SummaryInScreenTest, OpensOnTabFiveAndLinksToDashaPlanetsAndTheAnalysisTiles)
    {
        auto screen = openScreen();
        ASSERT_EQ(screen->currentTab(), ChartResultTab::summary);
        SummaryTab* tab = screen->summaryTab();
        ASSERT_NE(tab->dashaButton(), nullptr);

        // Each link moves the screen away from the Summary, which is why the tab is selected again
        // before the next one is tried.
        tab->dashaButton()->click();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);

        screen->selectTab(ChartResultTab::summary);
        // The chart is the real one of India, so its retrograde planets aren't fixed by this test:
        // it asks for at least one chip and clicks the last.
        ASSERT_FALSE(tab->groupChips("Retrograde").empty());
        tab->groupChips("Retrograde").back()->click();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::planets);

        screen->selectTab(ChartResultTab::summary);
        tab->transitsButton()->click();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::analysis);
        // The transits and the yogas both lead to the Analysis tab, so the tab alone can't tell
        // the links apart; the remembered tile does.
        EXPECT_EQ(lastAnalysisTile(), analysis_tile::transits);

        screen->selectTab(ChartResultTab::summary);
        ASSERT_EQ(tab->groupChips("Yogas").size(), 1u);
        tab->groupChips("Yogas")[0]->click();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::analysis);
        EXPECT_EQ(lastAnalysisTile(), analysis_tile::yogas);
        // Lets the tabs opened by the clicks finish their work while the screen still exists.
        settle();
    }

    TEST_F(SummaryInScreenTest, OpeningTheChartOnAnotherTabReadsNothingUntilTheSummaryIsShown)
    {
        int reads = 0;
        auto screen = std::make_unique<ChartResultScreen>(*m_services, india(), std::nullopt, 0);
        // Set before the event loop runs, so that even a reading made too early would be counted.
        screen->summaryTab()->setSource(
            [&reads](const app::KundliProfile& profile, const engine::VedicChart& chart,
                const engine::CivilDateTime& now) {
                ++reads;
                return plainFacts()(profile, chart, now);
            });
        screen->resize(1000, 900);
        screen->show();
        settle();
        // Proves that the chart is ready. Without this check, zero readings could just mean that
        // the cast hadn't finished.
        ASSERT_TRUE(screen->chart());
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(screen->summaryTab()->runningCard(), nullptr);

        screen->selectTab(ChartResultTab::summary);
        // The tab is given the chart once the frame with its loading state is painted.
        ASSERT_TRUE(waitUntil([&] { return reads == 1; }));
        EXPECT_EQ(reads, 1);
        EXPECT_NE(screen->summaryTab()->runningCard(), nullptr);
    }

    TEST_F(SummaryInScreenTest, TheTabMenuGoesToTheDashaTabAndTheTransits)
    {
        auto screen = openScreen();
        // The list is held by value, so the last entry can still be called after the first link
        // has left the Summary tab.
        const auto actions = screen->tabActions(ChartResultTab::summary);
        ASSERT_EQ(actions.size(), 4u);
        EXPECT_EQ(actions[0].label, "Copy all calculations");
        EXPECT_TRUE(actions[1].divider);
        EXPECT_EQ(actions[2].label, "Go to Dasha tab");
        EXPECT_EQ(actions[3].label, "Go to Transits");
        actions[2].onSelected();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::dasha);
        actions[3].onSelected();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::analysis);
        EXPECT_EQ(lastAnalysisTile(), analysis_tile::transits);
        settle();
    }

    TEST_F(SummaryInScreenTest, ChoosingBhavaChalitBesideTheSummaryChangesTheScreensHouseView)
    {
        // The chips for the house view belong to the D1 panel, which needs the width of 1400.
        auto screen = openScreen(1400);
        SummaryTab* tab = screen->summaryTab();
        ASSERT_TRUE(tab->isSplit());
        ASSERT_NE(tab->houseViewChip("Bhava Chalit"), nullptr);
        tab->houseViewChip("Bhava Chalit")->click();
        settle();
        EXPECT_TRUE(screen->showChalit());
        // The chip is looked up again after the change rather than kept from before the click, so
        // the checks don't depend on the old widget surviving.
        ASSERT_NE(tab->houseViewChip("Bhava Chalit"), nullptr);
        EXPECT_TRUE(tab->houseViewChip("Bhava Chalit")->isChecked());
        EXPECT_FALSE(tab->houseViewChip("D1 Whole Sign")->isChecked());
    }

} // namespace
} // namespace velari::screens
