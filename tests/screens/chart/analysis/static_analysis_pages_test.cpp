// The Yogas & Doshas, Remedies, Jaimini and Ashtakvarga pages: their texts,
// bands and measures, the pages over the real engine, and the pages when the
// engine cannot answer.

#include "screens/chart/analysis/analysis_page_rows.h"
#include "screens/chart/analysis/sav_heatmap.h"
#include "screens/chart/analysis/static_analysis_pages.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_hub.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/blocks/value_bar.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/fake_router.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QLabel>
#include <QTemporaryDir>

#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace velari::screens {
namespace {

    using testing::india;
    using testing::settle;

    // The counts choose singular or plural separately: only 1 drops the "s", so zero reads "0
    // yogas". The copied yoga text joins name, condition and effects, one to a line.
    TEST(AnalysisPageRows, YogaAndDoshaTexts)
    {
        EXPECT_EQ(yogasDoshasSubtitle(0, 0), "0 yogas · 0 active doshas");
        EXPECT_EQ(yogasDoshasSubtitle(1, 1), "1 yoga · 1 active dosha");
        EXPECT_EQ(yogasDoshasSubtitle(3, 2), "3 yogas · 2 active doshas");
        engine::YogaInsight yoga;
        yoga.result.name = "Gajakesari Yoga";
        yoga.condition = "Jupiter in a kendra from the Moon";
        yoga.effects = "Wisdom and renown.";
        EXPECT_EQ(yogaCopyText(yoga),
            "Gajakesari Yoga\nJupiter in a kendra from the Moon\nWisdom and renown.");

        engine::DoshaInsight dosha;
        dosha.result.name = "Mangal Dosha";
        dosha.effects = "Friction in partnership.";
        EXPECT_EQ(doshaBody(dosha), "Friction in partnership.");
        // Up to here cancellation and remedies were empty and the body was the effects alone, with
        // no headings. Filling both brings in the two sections.
        dosha.cancellation = "Mars in its own sign";
        dosha.remedies = { "Hanuman Chalisa", "Red coral" };
        // The spacing is part of the expected text: two blank lines stand between the cancellation
        // and "Remedies:", and each remedy ends its own line, the last one too.
        EXPECT_EQ(doshaBody(dosha),
            "Friction in partnership.\n\nCancellation: Mars in its own sign\n\n\nRemedies:\n"
            "• Hanuman Chalisa\n• Red coral\n");
        // The copy is the name above the same body the page shows, so a change to doshaBody
        // changes both.
        EXPECT_EQ(doshaCopyText(dosha), "Mangal Dosha\n" + doshaBody(dosha));
    }

    TEST(AnalysisPageRows, JaiminiRoleLabelsAndCharMahaLines)
    {
        EXPECT_EQ(karakaRoleLabel(engine::KarakaRole::atmakaraka), "Atmakaraka (AK)");
        EXPECT_EQ(karakaRoleLabel(engine::KarakaRole::amatyakaraka), "Amatyakaraka (AmK)");
        EXPECT_EQ(karakaRoleLabel(engine::KarakaRole::darakaraka), "Darakaraka (DK)");
        engine::DashaPeriod period;
        // The lord of these periods is a sign, held as a three-letter code and written out in the
        // line as "Aries". Days are padded to two digits: 5 March gives "05 Mar".
        period.lord = "ARI";
        period.start = { 1990, 3, 5, 0, 0, 0, 0 };
        period.end = { 1999, 3, 4, 0, 0, 0, 0 };
        EXPECT_EQ(charMahaLine(period), "Aries: 05 Mar 1990 – 04 Mar 1999");
    }

    // Colours are ARGB with the alpha byte first. A fainter band keeps that byte at FF and carries
    // its fading in the separate opacity, as the band for 1 bindu does with 0.25.
    TEST(AnalysisPageRows, BinduAndSavBandsAndBarHeights)
    {
        EXPECT_EQ(binduBand(5).color, 0xFFE65100u);
        EXPECT_EQ(binduBand(5).numberColor, 0xFFFFFFFFu);
        EXPECT_EQ(binduBand(3).color, 0xFFF57C00u);
        EXPECT_EQ(binduBand(3).numberColor, 0xFF1A1A2Eu);
        EXPECT_EQ(binduBand(1).color, 0xFFC62828u);
        EXPECT_DOUBLE_EQ(binduBand(1).opacity, 0.25);
        EXPECT_EQ(binduBand(6).color, 0xFF2E7D32u);
        // 25 and 24 are neighbours on the two sides of a band edge, so moving that edge by one
        // fails here.
        EXPECT_EQ(savBandColor(28), 0xFF2E7D32u);
        EXPECT_EQ(savBandColor(25), 0xFFE65100u);
        EXPECT_EQ(savBandColor(24), 0xFFF57C00u);
        // Heights grow by 1.2 for each bindu: 30 gives 36 and 40 gives 48.
        EXPECT_DOUBLE_EQ(savBarHeight(30), 36);
        // The floor of 8 holds through 6, since 6 × 1.2 = 7.2 is still below it. At the other end
        // 45 would give 54 but stays at the 48 reached by 40.
        for (int sav = 0; sav <= 6; ++sav)
            EXPECT_DOUBLE_EQ(savBarHeight(sav), 8) << sav;
        EXPECT_DOUBLE_EQ(savBarHeight(40), 48);
        EXPECT_DOUBLE_EQ(savBarHeight(45), 48);
    }

    // Two planets only, so tests can also see how missing rows are handled. The counter runs on
    // from one planet to the next: the Sun gets 0 to 8 then 0, 1, 2 (total 39), and the Moon
    // starts at 12 % 9 = 3 (total 48). The sign sums therefore add up to 87, and the first is 0 +
    // 3 = 3.
    engine::AshtakavargaResult sampleResult()
    {
        engine::AshtakavargaResult result;
        int n = 0;
        for (engine::Planet planet : { engine::Planet::sun, engine::Planet::moon }) {
            engine::BinduCounts counts {};
            for (int& c : counts)
                c = (n++) % 9;
            result.bav.entries.push_back({ planet, counts });
        }
        for (std::size_t s = 0; s < 12; ++s)
            result.sav[s] = result.bav.entries[0].second[s] + result.bav.entries[1].second[s];
        return result;
    }

    TEST(AnalysisPageRows, BavTotalsAndTheSavCopy)
    {
        const engine::AshtakavargaResult result = sampleResult();
        const std::vector<BavRow> rows = bavRows(result);
        // The rows do not depend on which planets have entries: seven planets in a fixed order,
        // then the SAV row. The ASSERT stops the test before the indexing below could run past the
        // end.
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[0].label, "Su");
        EXPECT_EQ(rows[0].total, 0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 0 + 1 + 2);
        EXPECT_EQ(rows[2].label, "Ma");
        EXPECT_EQ(rows[2].total, 0) << "a planet without a row counts zeros";
        EXPECT_EQ(rows[7].label, "SAV");
        EXPECT_EQ(rows[7].total, rows[0].total + rows[1].total);
        EXPECT_EQ(rows[7].total, savTotal(result));

        const std::string copy = savCopyText(result);
        std::istringstream lines(copy);
        std::vector<std::string> read;
        for (std::string line; std::getline(lines, line);)
            read.push_back(line);
        // One heading and twelve signs. getline yields no extra item for a newline at the very
        // end, so the count is 13 with or without one.
        ASSERT_EQ(read.size(), 13u);
        EXPECT_EQ(read[0], "SAV by sign");
        EXPECT_EQ(read[1], "Aries: " + std::to_string(result.sav[0]));
        // rfind from position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(read[12].rfind("Pisces: ", 0), 0u);
    }

    TEST(SavHeatmap, CellsCarryTheirToolTipsAndBarsTheirHeights)
    {
        engine::AshtakavargaResult result = sampleResult();
        // One value on the slope and one under the floor: 30 × 1.2 = 36, while 3 × 1.2 = 3.6 is
        // raised to 8. The tooltips come from the planets' own counts, so this change leaves them
        // as they were.
        result.sav[0] = 30;
        result.sav[1] = 3;
        SavHeatmap heat(result);
        // The widget is never shown or put in a layout, so it needs a size by hand before its
        // rectangles are asked for.
        heat.resize(44 + 12 * 40, heat.sizeHint().height());
        EXPECT_EQ(heat.cellToolTip(0, 4), "Sun in Leo: 4 bindus");
        // Mercury has no entry in the sample, yet its row exists and reads as zero.
        EXPECT_EQ(heat.cellToolTip(3, 0), "Mercury in Aries: 0 bindus");
        EXPECT_DOUBLE_EQ(heat.barRect(0).height(), 36);
        EXPECT_DOUBLE_EQ(heat.barRect(1).height(), 8);
        // cellAt must undo cellRect: the centre of row 2, sign 7 has to lead back to the same
        // pair.
        const auto cell = heat.cellAt(heat.cellRect(2, 7).center());
        ASSERT_TRUE(cell);
        EXPECT_EQ(*cell, std::make_pair(2, 7));
    }

    // Holds what a page needs to live: a controller over a temporary folder, a router and the
    // services built from them. Pages are locals of the test body, so they are gone before
    // TearDown runs and before these members are destroyed.
    class StaticAnalysisPagesTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            // The last opened tile is kept outside the fixture and would carry over from one test
            // to the next, so it is cleared both before and after.
            setLastAnalysisTile(std::nullopt);
        }
        void TearDown() override
        {
            setLastAnalysisTile(std::nullopt);
            settle();
        }

        static app::JyotishService& ready() { return velari::test::sharedTestAssetsService(); }

        // The chart is cast by ready() whichever service the page itself receives. The page has no
        // parent, so the returned pointer is its sole owner.
        std::unique_ptr<QWidget> build(
            QWidget* (*factory)(const AnalysisPageContext&), app::JyotishService& service)
        {
            const app::KundliProfile profile = india();
            const engine::VedicChart chart = ready().chartForProfile(
                velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
            return std::unique_ptr<QWidget>(
                factory({ servicesWith(service), test::castOf(profile, chart) }));
        }

        // The services of each page the test builds, kept while the pages live.
        const screens::ScreenServices& servicesWith(app::JyotishService& service)
        {
            // Each entry sits behind a unique_ptr because the vector may move its elements as it
            // grows. The objects themselves stay in place, so references handed out earlier remain
            // valid.
            return m_services
                .emplace_back(std::make_unique<velari::test::TestScreenServices>(
                    *m_controller, service, m_router))
                ->services();
        }

        // The order matters: members are destroyed from last to first, so the services go before
        // the router and controller they were given, and the folder goes last.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        testing::FakeRouter m_router;
        std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
    };

    TEST_F(StaticAnalysisPagesTest, ThePagesBuildForARealChart)
    {
        auto ashtakavarga = build(makeAshtakavargaPage, ready());
        const auto headers = ashtakavarga->findChildren<SectionHeader*>();
        ASSERT_FALSE(headers.empty());
        // The classical tables give every chart 337 bindus in all.
        EXPECT_EQ(headers.front()->subtitleLabel()->text(),
            "Click cells for bindu detail · SAV total 337 bindus");
        EXPECT_EQ(ashtakavarga->findChildren<ValueBar*>().size(), 12u);

        auto jaimini = build(makeJaiminiPage, ready());
        const auto mahas = jaimini->findChildren<QLabel*>("charMaha");
        EXPECT_EQ(mahas.size(), 6u);
        EXPECT_EQ(jaimini->findChildren<QWidget*>("karakaCard").size(), 7u);
        // Each card names its role once: the line under it is the meaning.
        for (const QWidget* card : jaimini->findChildren<QWidget*>("karakaCard")) {
            int labels = 0;
            for (const QLabel* label : card->findChildren<QLabel*>())
                labels += label->text().contains("Atmakaraka (AK)") ? 1 : 0;
            // At most one, not exactly one, because the loop also visits the cards of the other
            // roles, which count zero.
            EXPECT_LE(labels, 1);
        }

        auto yogas = build(makeYogasDoshasPage, ready());
        EXPECT_NE(yogas->findChild<QWidget*>("yogasCard"), nullptr);
        EXPECT_NE(yogas->findChild<QWidget*>("doshasCard"), nullptr);

        auto remedies = build(makeRemediesPage, ready());
        // findChild looks at descendants and never at the widget it is called on, so a page that
        // carries the name itself needs the second check.
        EXPECT_TRUE(remedies->findChild<QWidget*>("remediesPage") != nullptr
            || remedies->objectName() == "remediesPage");
    }

    TEST_F(StaticAnalysisPagesTest, AChartWithoutYogasSaysSo)
    {
        // A lone Moon: no combination forms (the Moon alone is Kemadruma).
        const engine::VedicChart bare
            = test::chartWith(10.0, { { engine::Planet::moon, 100.0 } }, 60.0);
        const app::KundliProfile profile = india();
        // The page is made directly since build() would cast the profile's real chart in place of
        // the bare one.
        std::unique_ptr<QWidget> page(
            makeYogasDoshasPage({ servicesWith(ready()), test::castOf(profile, bare) }));
        const auto headers = page->findChildren<SectionHeader*>();
        ASSERT_FALSE(headers.empty());
        // Only the yoga count is pinned, because the lone Moon can still bring a dosha into the
        // second half.
        EXPECT_TRUE(headers.front()->subtitleLabel()->text().startsWith("0 yogas · "));
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains("No major yogas detected.")) << texts.join("|").toStdString();
    }

    TEST_F(StaticAnalysisPagesTest, AnEngineThatCannotAnswerShowsItsErrorInTheHubWithARetry)
    {
        // This service is never initialised, which is the state the error message describes.
        app::JyotishService starting(std::make_unique<engine::Jyotish>(), app::EphemerisFolders {});
        const app::KundliProfile profile = india();
        // The cast comes from the working service, so the hub has a complete chart and only the
        // questions its pages ask the engine can fail.
        AnalysisHub hub(servicesWith(starting),
            test::castOf(profile,
                ready().chartForProfile(
                    velari::test::testPlaceZones(), profile, app::DefaultChartPreferences)),
            0);
        for (int tile : { analysis_tile::yogas, analysis_tile::ashtakavarga,
                 analysis_tile::remedies, analysis_tile::jaimini }) {
            hub.openTile(tile);
            ASSERT_EQ(hub.selectedTile(), tile);
            auto* error = hub.cachedPage(tile)->findChild<ErrorCard*>();
            ASSERT_NE(error, nullptr) << tile;
            EXPECT_EQ(error->message(),
                "The astrology engine is still starting. Please wait a moment and try again.")
                << tile;
            EXPECT_NE(error->retryButton(), nullptr);
            // Going back to the grid makes each tile open from the same place as the first.
            hub.backToGrid();
        }
    }

} // namespace
} // namespace velari::screens
