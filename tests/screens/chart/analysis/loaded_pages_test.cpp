// The KP and Varshaphal pages of the Analysis hub over stand-in sources:
// their states, the cusp table and copy texts, the year steps and the
// annual chart's cards.

#include "screens/chart/analysis/birth_details_page.h"
#include "screens/chart/analysis/kp_system_page.h"
#include "screens/chart/analysis/varshaphal_page.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_result_rows.h"
#include "screens/chart/summary/summary_rows.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/state/loaded_page_frame.h"
#include "screens/kit/state/view_state_stack.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/library_ascendant.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace velari::screens {
namespace {

    using engine::Planet;
    using testing::india;
    using testing::settle;
    namespace fs = std::filesystem;

    // The sign, the pada and the sign and star lords are fixed; tests vary the nakshatra and the
    // sub lord. The last value, the sub-sub lord, is left empty so that tests can see how a
    // missing name is shown.
    engine::KpLords lords(std::string nakshatra, std::string sub)
    {
        return { "Leo", std::move(nakshatra), 2, "Sun", "Venus", std::move(sub), "" };
    }

    // Gives the first cusp names of its own, so a test can tell row 1 of the table from the eleven
    // alike rows below it. The planets follow KpPlanetOrder, which yields the seven cards expected
    // later.
    engine::KpChart kpChart()
    {
        engine::KpChart kp;
        kp.chart = test::chartWith(130.0, { { Planet::sun, 140.0 } });
        kp.cusps.assign(12, lords("Ashwini", "Moon"));
        kp.cusps[0] = lords("Purva Phalguni", "Mercury");
        for (Planet planet : engine::KpPlanetOrder)
            kp.planets.push_back({ planet, lords("Magha", "Sun") });
        return kp;
    }

    // Lasts from one UTC midnight to the next. The end is written as day + 1 within the same
    // month, so callers pass a day that is not the month's last. The year is 2026 whatever annual
    // year the period is put into.
    engine::MuddaPeriod period(int month, int day)
    {
        return { "Venus", engine::instantFromCivilUtc({ 2026, month, day, 0, 0, 0, 0 }),
            engine::instantFromCivilUtc({ 2026, month, day + 1, 0, 0, 0, 0 }) };
    }

    // Builds a year whose cards all have something to show, apart from the yogas, which stay empty
    // so that the page must leave their card out. The number of sub-periods is chosen by the
    // caller to reach or pass the display limit.
    engine::VarshaphalYear annualYear(int year, int subPeriods)
    {
        engine::VarshaphalYear result;
        result.year = year;
        // 02:42 UTC is 08:12 on a clock 330 minutes ahead, the time the solar return tests look
        // for.
        result.solarReturn = engine::instantFromCivilUtc({ year, 4, 14, 2, 42, 0, 0 });
        result.annualChart = test::chartWith(130.0, { { Planet::sun, 0.5 } });
        result.munthaHouse = 5;
        result.munthaSign = "Leo";
        result.munthaLord = "Sun";
        result.lagnaLord = "Mars";
        result.sahams = { { "Punya", "Leo", 5, "" } };
        result.muddaPeriods = { period(4, 14) };
        for (int i = 0; i < subPeriods; ++i)
            result.subPeriods.push_back(period(5, 1));
        return result;
    }

    // Collects the labels at any depth below root, but not root itself if it is a label. The order
    // of the list matters to the upagraha test, which compares positions in it.
    std::vector<QString> labelTexts(const QWidget* root)
    {
        std::vector<QString> texts;
        for (const QLabel* label : root->findChildren<QLabel*>())
            texts.push_back(label->text());
        return texts;
    }

    // Compares whole label texts, not parts of them, so a caller has to give the full line with
    // its punctuation.
    bool hasText(const QWidget* root, const QString& text)
    {
        const auto texts = labelTexts(root);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    class LoadedPagesTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            m_services = std::make_unique<velari::test::TestScreenServices>(
                *m_controller, m_service, m_router);
        }
        // The sources set on the pages capture the fixture, so settle() runs while its members
        // still exist.
        void TearDown() override { settle(); }

        // Returns with the load started but not settled, so a test can look at the loading state
        // first and then call settle(). The source ignores the moment and the place and reads
        // m_fail at each call, so a later load can end differently.
        std::unique_ptr<KpSystemPage> kpPage()
        {
            auto page = std::make_unique<KpSystemPage>(*m_services, india());
            page->state().setSource([this](engine::Instant, const engine::GeographicLocation&) {
                if (m_fail) throw engine::CalculationException("no cusps");
                return kpChart();
            });
            page->state().load();
            page->resize(900, 1400);
            return page;
        }

        std::unique_ptr<VarshaphalPage> varshaphalPage()
        {
            auto page = std::make_unique<VarshaphalPage>(*m_services,
                test::castOf(india(), test::chartWith(40.0, { { Planet::moon, 100.0 } })));
            page->state().setSource(
                [this](const engine::GeographicLocation&, const engine::VedicChart&, int year) {
                    if (m_fail) throw engine::CalculationException("no return");
                    return annualYear(year, m_subPeriods);
                });
            page->state().showYear(2026);
            page->resize(900, 1400);
            return page;
        }

        // The services refer to the controller, the service and the router and are therefore
        // declared after them, to be destroyed first.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        app::JyotishService m_service { std::make_unique<engine::Jyotish>(),
            app::EphemerisFolders {} };
        velari::screens::testing::FakeRouter m_router;
        std::unique_ptr<velari::test::TestScreenServices> m_services;
        // Atomic, as is the count below, so that a source may read them on another thread while
        // the test changes them.
        std::atomic<bool> m_fail { false };
        // Six more than the 24 sub-periods the page lists, so the line counting the rest appears.
        std::atomic<int> m_subPeriods { 30 };
    };

    // Cutting applies only to names longer than three letters: "Sun" comes back whole. An empty
    // name gives the dash, so a cell is not left blank.
    TEST(KpSystemRows, TableCellsCutNamesToThreeLettersAndShowADashForNone)
    {
        EXPECT_EQ(kpTableCell("Purva Phalguni"), "Pur");
        EXPECT_EQ(kpTableCell("Mercury"), "Mer");
        EXPECT_EQ(kpTableCell("Sun"), "Sun");
        EXPECT_EQ(kpTableCell(""), "—");
    }

    TEST(KpSystemRows, CopyTextsUseTheFullNames)
    {
        const QString table = kpCuspTableCopyText({ lords("Purva Phalguni", "Mercury") });
        // The copy text differs from the table in two ways: names are not cut, and an empty
        // sub-sub lord leaves nothing after "SSL ", so the trailing space is part of the expected
        // text.
        EXPECT_EQ(
            table, "KP house cusps\nH1: Leo Purva Phalguni P2 SL Sun STL Venus Sub Mercury SSL ");
        EXPECT_EQ(kpSubLordCopyText("Sun", lords("Magha", "Sun")),
            "Sun: Leo · Magha P2\nSL Sun · STL Venus · Sub Sun · SSL ");
    }

    TEST_F(LoadedPagesTest, TheKpPageShowsItsStatesAndTheThirteenRowTable)
    {
        // The first load fails, so the error is seen while the page has no earlier data to fall
        // back on.
        m_fail = true;
        auto page = kpPage();
        // Must be read before settle(), as the loading state is over once the load has finished.
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::loading);
        settle();
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::error)
            << "an error with no data shows the error card alone";
        EXPECT_EQ(page->cuspTable(), nullptr);

        m_fail = false;
        page->state().load();
        settle();
        ASSERT_EQ(page->frame()->stateStack()->state(), ViewState::content);
        ASSERT_NE(page->cuspTable(), nullptr);
        // One heading row and twelve cusps, so row 1 is the first cusp and the headings are at row
        // 0.
        EXPECT_EQ(page->cuspTable()->rowCount(), 13);
        const auto text = [&](int row, int column) {
            return qobject_cast<QLabel*>(page->cuspTable()->itemAtPosition(row, column)->widget())
                ->text();
        };
        EXPECT_EQ(text(0, 2), "Nak");
        EXPECT_EQ(text(1, 2), "Pur");
        EXPECT_EQ(text(1, 6), "Mer");
        EXPECT_EQ(text(1, 7), "—");
        EXPECT_EQ(text(2, 1), "Leo");
        EXPECT_EQ(page->planetCard()->findChildren<ActionCard*>().size(), 7u);
        EXPECT_TRUE(hasText(page.get(), "Krishnamurti"));
        EXPECT_TRUE(hasText(page.get(), "Placidus"));

        // The same failure as at the start, but now over loaded data: the bar shows while loading,
        // then the tables remain and the page stays in its content state.
        m_fail = true;
        page->state().load();
        EXPECT_NE(page->frame()->progressBar(), nullptr) << "the tables stay under the bar";
        settle();
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::content);
        EXPECT_NE(page->cuspTable(), nullptr);
        EXPECT_EQ(page->frame()->progressBar(), nullptr);
    }

    // Over the real engine, the planet card lists Rahu and Ketu after the
    // seven, with the lords of the kundli's node type. With
    // VELARI_SCREENSHOT_DIR set, the page is saved there as kp-page.png.
    TEST_F(LoadedPagesTest, TheKpPageListsRahuAndKetuOfTheKundlisNode)
    {
        app::JyotishService& real = velari::test::sharedTestAssetsService();
        velari::test::TestScreenServices services(*m_controller, real, m_router);
        // No source is set and no load is asked for here: the page loads by itself when it is
        // made, from the services it was given. That is why it gets the shared service and not the
        // fixture's unstarted engine.
        KpSystemPage page(services, india(), engine::NodeType::trueNode);
        page.resize(900, 1900);
        settle();
        ASSERT_EQ(page.frame()->stateStack()->state(), ViewState::content);
        ASSERT_NE(page.planetCard(), nullptr);
        EXPECT_EQ(page.planetCard()->findChildren<ActionCard*>().size(), 9u);
        // The same calculation is made directly, with the same moment, place and node type, to get
        // the lords the page should show.
        const engine::KpChart kp = real.engine().kpCalculator().calculateKp(
            app::birthMomentUtc(velari::test::testPlaceZones(), india()),
            app::locationOfProfile(india()), engine::NodeType::trueNode);
        for (const char* node : { "Rahu", "Ketu" }) {
            SCOPED_TRACE(node);
            EXPECT_TRUE(hasText(&page, QString::fromLatin1(node)));
            const engine::KpPlanetLords* row = kp.row(node);
            ASSERT_NE(row, nullptr);
            // The line is compared whole, so a single lord taken from another node type would make
            // it differ.
            EXPECT_TRUE(hasText(&page,
                "SL " + QString::fromStdString(row->lords.signLord) + " · STL "
                    + QString::fromStdString(row->lords.starLord) + " · Sub "
                    + QString::fromStdString(row->lords.subLord) + " · SSL "
                    + QString::fromStdString(row->lords.subSubLord)));
        }
        // Without the variable the page is not shown or saved, and the checks above do not depend
        // on it.
        if (const QString dir = qEnvironmentVariable("VELARI_SCREENSHOT_DIR"); !dir.isEmpty()) {
            page.show();
            settle();
            page.grab().save(dir + "/kp-page.png");
        }
    }

    TEST_F(LoadedPagesTest, TheCuspTableSpansItsCardAndKeepsEveryCellWhole)
    {
        auto page = kpPage();
        settle();
        ASSERT_NE(page->cuspTable(), nullptr);
        // One width with room to spare and one that is tight, since stretching the columns and
        // keeping the cells whole can fail separately.
        for (int width : { 1300, 700 }) {
            SCOPED_TRACE(width);
            page->resize(width, 900);
            page->show();
            QCoreApplication::processEvents();
            // As wide as the card's body: the free space on its right is the
            // card's inset, the same as on its left (shadows aside).
            QWidget* table = page->cuspTable()->parentWidget();
            QWidget* card = page->cuspCard();
            const int left = table->mapTo(card, QPoint(0, 0)).x();
            // What is left of the card beyond the table. With a card 660 wide and a table 620 wide
            // starting at 20, the right side is 660 - 20 - 620 = 20, equal to the left.
            const int right = card->width() - left - table->width();
            EXPECT_NEAR(right, left, 12);
            for (int r = 0; r < page->cuspTable()->rowCount(); ++r) {
                for (int c = 0; c < page->cuspTable()->columnCount(); ++c) {
                    QWidget* cell = page->cuspTable()->itemAtPosition(r, c)->widget();
                    // A cell narrower than its size hint would have its text cut off.
                    EXPECT_GE(cell->width(), cell->sizeHint().width()) << r << "," << c;
                }
            }
            // The widest column (the sign names) gets more of the width than "H".
            EXPECT_GT(page->cuspTable()->cellRect(0, 1).width(),
                page->cuspTable()->cellRect(0, 0).width());
        }
    }

    TEST(VarshaphalRows, SubPeriodsStopAtTheLimitAndCountTheRest)
    {
        std::vector<engine::MuddaPeriod> periods(30, period(5, 1));
        // With 30 periods and a limit of 24, the result is 24 period lines and one line for the
        // other 6, so 25 in all. The 330 is the offset from UTC in minutes.
        const QStringList lines = muddaPeriodLines(periods, 330, 24);
        ASSERT_EQ(lines.size(), 25);
        EXPECT_EQ(lines.back(), "… 6 more antar periods");
        // Exactly at the limit nothing is left over, so no counting line is added.
        periods.resize(24);
        EXPECT_EQ(muddaPeriodLines(periods, 330, 24).size(), 24);
    }

    TEST(VarshaphalRows, AnEmptySahamMeaningReadsTheFallbackSentence)
    {
        EXPECT_EQ(varshaphalSahamBody({ "Punya", "Leo", 5, "" }),
            "Tajika sahama in Leo, house 5 of varsha chart.");
        // A meaning that is present is shown as it is, without the sign and house of the fallback.
        EXPECT_EQ(varshaphalSahamBody({ "Punya", "Leo", 5, "Merit." }), "Merit.");
    }

    // At an offset of 330 minutes, 02:42 UTC reads 08:12 on 14 April. New York's clock would show
    // 22:42 on 13 April, so both the hour and the day give away a text made with the machine's
    // zone.
    TEST(VarshaphalRows, TheSolarReturnReadsOnTheBirthPlacesClockWhateverTheMachineZone)
    {
        const engine::Instant moment = engine::instantFromCivilUtc({ 2026, 4, 14, 2, 42, 0, 0 });
        // Kept so that the process gets its former zone back; other tests run in the same process.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        // The C library takes up the changed TZ only when told to, here and again after the old
        // value is restored.
        tzset();
        const QString at24 = solarReturnText(moment, 330, true);
        const QString at12 = solarReturnText(moment, 330, false);
        // A null value means that TZ was not set at all, which is not the same as set but empty,
        // so it is removed and not written back as an empty string.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        EXPECT_TRUE(at24.contains("08:12")) << at24.toStdString();
        EXPECT_TRUE(at24.contains("14")) << at24.toStdString();
        EXPECT_TRUE(at12.contains("8:12")) << at12.toStdString();
        // "8:12" is also found inside "08:12", so it is the AM that proves the twelve-hour form.
        EXPECT_TRUE(at12.contains("AM")) << at12.toStdString();
    }

    TEST_F(LoadedPagesTest, TheVarshaphalPageStepsYearsAndHidesAnotherYearsCardsAfterAFailure)
    {
        auto page = varshaphalPage();
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::loading);
        settle();
        ASSERT_EQ(page->frame()->stateStack()->state(), ViewState::content);
        EXPECT_EQ(page->header()->titleLabel()->text(), "Varshaphal 2026");
        EXPECT_TRUE(hasText(page.get(), "… 6 more antar periods"));
        EXPECT_TRUE(hasText(page.get(), "Tajika sahama in Leo, house 5 of varsha chart."));
        EXPECT_TRUE(hasText(
            page.get(), "Varshaphal 2026: Muntha in Leo (house 5), lord Sun, Varshesh Mars."));
        EXPECT_FALSE(hasText(page.get(), "Tajika Yogas")) << "a year without yogas";
        const auto* antar = page->findChild<SectionCard*>("muddaAntarCard");
        ASSERT_NE(antar, nullptr);

        // The state moves to 2027 at once, while the cards of 2026 stay until the new year has
        // arrived. Until then both buttons are disabled.
        page->nextButton()->click();
        EXPECT_EQ(page->state().year(), 2027);
        ASSERT_NE(page->nextButton(), nullptr) << "the earlier year stays while loading";
        EXPECT_FALSE(page->nextButton()->isEnabled());
        EXPECT_FALSE(page->previousButton()->isEnabled());
        EXPECT_NE(page->frame()->progressBar(), nullptr);
        // Calls the state directly, past the disabled buttons, to show that the state itself
        // refuses a step during a load.
        page->state().stepYear(1);
        EXPECT_EQ(page->state().year(), 2027) << "steps do nothing while loading";
        settle();
        EXPECT_EQ(page->header()->titleLabel()->text(), "Varshaphal 2027");

        // The step back to 2026 fails while the loaded data is for 2027. As the years differ, the
        // page must drop the cards and show the error alone.
        m_fail = true;
        page->previousButton()->click();
        settle();
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::error)
            << "2027's cards are not shown under 2026";
        m_fail = false;
        // The retry asks for the year that failed, so the title comes to 2026 and does not return
        // to 2027.
        page->frame()->stateStack()->errorCard()->findChild<QPushButton*>()->click();
        settle();
        EXPECT_EQ(page->header()->titleLabel()->text(), "Varshaphal 2026");
    }

    // The counterpart of the failed step above: the data on hand is for the very year asked for,
    // so it stays in view along with the error. Either the error's own text or an error card is
    // accepted.
    TEST_F(LoadedPagesTest, ASameYearFailureKeepsTheYearUnderTheErrorCard)
    {
        auto page = varshaphalPage();
        settle();
        m_fail = true;
        page->state().load();
        settle();
        EXPECT_EQ(page->frame()->stateStack()->state(), ViewState::content);
        EXPECT_TRUE(
            hasText(page.get(), "no return") || page->findChildren<ErrorCard*>().size() > 0);
    }

    // A nakshatra spans 13°20' and a pada 3°20'. 20° is exactly 6 padas: one nakshatra of 4 and 2
    // more, so the third pada of the second, Bharani. 40° is exactly 12, the first pada of the
    // fourth, Rohini, while 39.9999° is still in the twelfth pada. A quotient rounded to just
    // under 6 or 12 would fall one pada too low.
    TEST(NakshatraOfLongitude, ExactTenDegreeMultiplesFallInTheRightPada)
    {
        EXPECT_EQ(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(20.0)], "Bharani");
        EXPECT_EQ(engine::padaOfLongitude(20.0), 3);
        EXPECT_EQ(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(40.0)], "Rohini");
        EXPECT_EQ(engine::padaOfLongitude(40.0), 1);
        EXPECT_EQ(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(39.9999)], "Krittika");
        EXPECT_EQ(engine::padaOfLongitude(39.9999), 4);
    }

    TEST_F(LoadedPagesTest, TheSolarReturnRowFollowsTheTwentyFourHourSetting)
    {
        // Looks for "8:12", which both clock forms contain, and gives back the whole text so that
        // the caller can check the form. Without such a label it returns an empty string, and the
        // checks on it fail.
        const auto solarReturnRow = [](const QWidget* root) {
            for (const QString& text : labelTexts(root))
                if (text.contains("8:12")) return text;
            return QString();
        };
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .use24HourTime = false }));
        auto page = varshaphalPage();
        settle();
        EXPECT_TRUE(solarReturnRow(page.get()).contains("AM"))
            << solarReturnRow(page.get()).toStdString();
        // The setting changes while the page is open, so the row must follow without a new page
        // being made.
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .use24HourTime = true }));
        settle();
        EXPECT_TRUE(solarReturnRow(page.get()).contains("08:12"))
            << solarReturnRow(page.get()).toStdString();
    }

    TEST(BirthDetailsRows, AnUpagrahaReadsItsSignHouseAndDegreesInTheSign)
    {
        // Leo starts at 120°, so 123.5° is 3.5° into the sign, written as 3° 30'.
        EXPECT_EQ(upagrahaRowValue({ 123.5, "Leo", 5 }), "Leo · H5 · 3° 30'");
    }

    TEST_F(LoadedPagesTest, BirthDetailsWithoutAMoonAndTheUpagrahaRowsInEngineOrder)
    {
        // Declared before the page, so it outlives the page whose source counts into it by
        // reference.
        std::atomic<int> calls { 0 };
        BirthDetailsPage page(*m_services, india(), test::chartWith(40.0, {}));
        // Set only after the constructor has already started a load, so the count starts with the
        // loadUpagrahas() call further down.
        page.setSource([&](const engine::VedicChart&) {
            ++calls;
            if (m_fail) throw engine::CalculationException("no upagrahas");
            return engine::UpagrahaMap { { "Dhooma", { 123.5, "Leo", 5 } },
                { "Vyatipata", { 10.0, "Aries", 1 } } };
        });
        settle(); // the first load ran against the real, unstarted engine
        EXPECT_FALSE(page.upagrahaCard()->findChildren<ErrorCard*>().empty())
            << "a failed computation shows the friendly text and a retry";
        // The chart has no Moon: the nakshatra reads as a dash and the pada as 0, and the page is
        // still built.
        EXPECT_TRUE(hasText(page.body(), "— · Pada 0"));
        EXPECT_TRUE(hasText(page.body(), "0"));

        page.loadUpagrahas();
        EXPECT_TRUE(page.isLoading());
        settle();
        const auto texts = labelTexts(page.upagrahaCard());
        const auto dhooma = std::find(texts.begin(), texts.end(), "Dhooma");
        const auto vyatipata = std::find(texts.begin(), texts.end(), "Vyatipata");
        ASSERT_NE(dhooma, texts.end());
        ASSERT_NE(vyatipata, texts.end());
        // Both iterators point into the same list of label texts, so the smaller one belongs to
        // the row that comes first.
        EXPECT_LT(dhooma, vyatipata);
        EXPECT_TRUE(hasText(page.upagrahaCard(), "Leo · H5 · 3° 30'"));

        const int before = calls;
        // The chart is a new object with the same content and the same profile, so the page has to
        // compare what they hold to see that nothing changed.
        page.showChart(india(), test::chartWith(40.0, {}));
        settle();
        EXPECT_EQ(calls, before) << "the same chart is not loaded again";
        app::KundliProfile other = india();
        other.id = "other";
        // Profile and chart both differ now, which calls for exactly one more load. The Moon at
        // 20° gives Bharani, pada 3, as worked out in the longitude test above.
        page.showChart(other, test::chartWith(100.0, { { Planet::moon, 20.0 } }));
        settle();
        EXPECT_EQ(calls, before + 1);
        EXPECT_TRUE(hasText(page.body(), "Bharani · Pada 3"));
    }

    // The rows that show the Lagna's sign show its degree in it too: the
    // Summary, the profile header, Birth details and the KP setup, against
    // the library's ascendant for India's 1947 chart (14 August, 18:30 UTC,
    // New Delhi), Lahiri for the chart and Krishnamurti for KP.
    TEST_F(LoadedPagesTest, TheLagnaRowsShowTheLibrarysDegree)
    {
        const engine::CivilDateTime utc { 1947, 8, 14, 18, 30 };
        // The expected texts come from the library's ascendant, not from the app's own chart code,
        // so an error there cannot hide on both sides of the comparison. The two ayanamsas give
        // the chart and KP each their own text.
        const std::string natal
            = test::almanacSignDegree(test::libraryAscendant(utc, 28.6139, 77.209, SE_SIDM_LAHIRI));
        const std::string kp = test::almanacSignDegree(
            test::libraryAscendant(utc, 28.6139, 77.209, SE_SIDM_KRISHNAMURTI));
        app::JyotishService& real = test::sharedTestAssetsService();
        const app::CastKundli cast = real.castKundli(
            velari::test::testPlaceZones(), india(), app::DefaultChartPreferences);

        // The Lagna has to be the first highlight row and the first header chip, since only the
        // front of each list is read.
        const auto rows = highlightRows(cast.chart, std::nullopt);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().label, "Lagna");
        EXPECT_EQ(rows.front().value, natal);
        const auto chips = profileHeaderChips(cast.chart);
        ASSERT_FALSE(chips.empty());
        EXPECT_EQ(chips.front().value, natal);

        BirthDetailsPage details(*m_services, india(), cast.chart);
        // An empty map is enough, because only the Lagna row in the page's body is checked here.
        details.setSource([](const engine::VedicChart&) { return engine::UpagrahaMap {}; });
        details.loadUpagrahas();
        settle();
        EXPECT_TRUE(hasText(details.body(), QString::fromStdString(natal))) << natal;

        KpSystemPage page(*m_services, india());
        // The fixture's own engine is not started, so the calculation is sent to the shared
        // service's engine. It outlives the page, which makes the captured reference valid for the
        // whole load.
        page.state().setSource(
            [&real](engine::Instant birth, const engine::GeographicLocation& at) {
                return real.engine().kpCalculator().calculateKp(birth, at);
            });
        page.state().load();
        settle();
        EXPECT_TRUE(hasText(&page, QString::fromStdString(kp))) << kp;
    }

    // An empty map is a successful result, not a failure: the card says that there is no data and
    // offers no error card.
    TEST_F(LoadedPagesTest, AnEmptyUpagrahaMapReadsNoUpagrahaData)
    {
        BirthDetailsPage page(*m_services, india(), test::chartWith(40.0, {}));
        page.setSource([](const engine::VedicChart&) { return engine::UpagrahaMap {}; });
        page.loadUpagrahas();
        settle();
        EXPECT_TRUE(hasText(page.upagrahaCard(), "No upagraha data"));
        EXPECT_TRUE(page.upagrahaCard()->findChildren<ErrorCard*>().empty());
    }

} // namespace
} // namespace velari::screens
