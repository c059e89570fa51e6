/*
 * Tests the daily forecast page on two levels: the functions that turn a forecast into titled
 * blocks, and the view that loads a forecast for a date and shows it. The view starts a load when
 * it is constructed and delivers the result later, so a test acts, checks the interim state, calls
 * settle and then checks the outcome. Most view tests swap in a source with predictable headlines;
 * the preference and Hindi tests use the real engine. The fixture's store owns the controller and
 * the services, so it must outlive the views made on it.
 */
#include "screens/chart/forecast/daily_forecast_page.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"

#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/forecast/page_test_support.h"
#include "tests/screens/kit/devanagari_labels.h"
#include "tests/support/test_place_zones.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using testing::settle;

    // Comparing the titles as one list checks presence, order and absence together.
    std::vector<std::string> titles(const std::vector<ForecastBlock>& blocks)
    {
        std::vector<std::string> out;
        for (const ForecastBlock& block : blocks)
            out.push_back(block.title);
        return out;
    }

    // The week ends six days after its start, so 29 December 2025 runs to 4 January 2026, and both
    // ends carry their own year. Month subtitles spell the month out, unlike the short names in
    // dates.
    TEST(DailyForecastTexts, WeekAndMonthSubtitlesCrossTheYear)
    {
        EXPECT_EQ(weekSubtitle({ 2025, 12, 29 }), "29 Dec 2025 – 04 Jan 2026");
        EXPECT_EQ(monthSubtitle(2026, 3), "March 2026");
        EXPECT_EQ(monthSubtitle(2026, 11), "November 2026");
    }

    // An optional line that is empty leaves out its whole block, title included. The 09:30 in the
    // date is not shown.
    TEST(DailyForecastTexts, ADayWithoutOptionalLinesHoldsItsHeaderAndSummary)
    {
        engine::DailyForecast daily;
        daily.headline = "Steady day.";
        const auto blocks = dayColumnBlocks(daily, { 2026, 3, 5, 9, 30 });
        EXPECT_EQ(titles(blocks), (std::vector<std::string> { "Daily Forecast", "Summary" }));
        EXPECT_EQ(blocks[0].subtitle, "05 Mar 2026");
        EXPECT_EQ(blocks[1].subtitle, "Today's overall outlook");
        // The day's own card opens expanded; nothing else does.
        EXPECT_TRUE(blocks[1].expanded);
        EXPECT_FALSE(blocks[0].expanded);
        // Built without a parent, the widget belongs to the test, which deletes it below.
        auto* summary = qobject_cast<ExpandableSection*>(forecastBlockWidget(blocks[1], nullptr));
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->isExpanded());
        EXPECT_EQ(summary->bodyLabel()->text(), "Steady day.");
        delete summary;

        // One letter in a field is enough to bring its block back, and the blocks come in a fixed
        // order after the summary.
        daily.dashaSummary = "d";
        daily.yoginiLine = "y";
        daily.focusLine = "f";
        daily.watchLine = "w";
        daily.adviceLine = "a";
        EXPECT_EQ(titles(dayColumnBlocks(daily, { 2026, 3, 5 })),
            (std::vector<std::string> { "Daily Forecast", "Summary", "Running Dasha",
                "Yogini Dasha", "Life area focus", "Caution", "What to do today" }));
    }

    // Without a week and a month only the Gochar header remains. With them, the transit lines take
    // their titles from transitPlanets at the same index, then come the week's header, summary,
    // days and events, and the month's in turn. The checks below use positions in that list: 4 is
    // the week summary, 7 the key transit, 8 the month's header.
    TEST(DailyForecastTexts, TheOutlookNumbersGocharAndAddsWeekAndMonth)
    {
        engine::DailyForecast daily;
        EXPECT_EQ(titles(outlookColumnBlocks(daily, std::nullopt, std::nullopt)),
            std::vector<std::string> { "Today's Gochar" });
        daily.transitLines = { "one", "two" };
        daily.transitPlanets = { "Jupiter", "Rahu" };
        engine::WeeklyForecast week;
        week.weekStart = { 2025, 12, 29 };
        // The week's summary ends on its first event, as the engine joins it.
        week.antarPair = { "Antar Venus: Relationships.", "Antar Venus: Relationships." };
        // The engine's day labels have no year. The titles expected below do, so "Mon 29/12" has
        // to be completed from the week's start to read "Mon, 29 Dec 2025".
        week.days = { { "Mon 29/12", "t" }, { "Tue 30/12", "u" } };
        engine::TransitEvent mars;
        mars.date = { 2026, 1, 2 };
        mars.planet = engine::Planet::mars;
        mars.sign = "Capricorn";
        mars.description = "Mars enters Capricorn";
        week.events = { mars };
        engine::MonthlyForecast month;
        month.year = 2026;
        month.month = 1;
        month.headline = "m";
        // The week's event is a copy made above, so changing the description here affects only the
        // month's event.
        mars.description = "k";
        month.events = { mars };
        const auto blocks = outlookColumnBlocks(daily, week, month);
        EXPECT_EQ(titles(blocks),
            (std::vector<std::string> { "Today's Gochar", "Jupiter", "Rahu", "This Week",
                "Week summary", "Mon, 29 Dec 2025", "Tue, 30 Dec 2025", "Key transit", "This Month",
                "Monthly outlook", "Key date" }));
        EXPECT_EQ(blocks[3].subtitle, "29 Dec 2025 – 04 Jan 2026");
        // What a reader sees: the app's dates, no dates as files keep them.
        EXPECT_EQ(blocks[7].body, "02 Jan 2026: Mars enters Capricorn");
        // The sentence held twice in antarPair appears once in the body, followed by the first
        // event with its date written out.
        EXPECT_EQ(blocks[4].body, "Antar Venus: Relationships. 02 Jan 2026: Mars enters Capricorn");
        EXPECT_EQ(blocks[8].subtitle, "January 2026");
    }

    class DailyForecastViewTest : public ::testing::Test {
    protected:
        // This runs after the test's own views are gone but before m_store is destroyed, so work
        // still pending can finish while the controller and services exist.
        void TearDown() override { settle(); }

        // The constructor has already begun a load with the real engine before the source is
        // replaced here. Tests must therefore call loadDailyForecast, or ask for a date, to get
        // the predictable headlines.
        std::unique_ptr<DailyForecastView> open()
        {
            auto view = std::make_unique<DailyForecastView>(
                m_store.servicesFor(testing::startedService()),
                test::castOf(testing::india(), testing::chartWithMoon(201.0)));
            // Any day works but the 13th, which fails.
            view->setForecastSource([](const app::CastKundli&, const engine::CivilDateTime& date,
                                        engine::InterpretationLocale) {
                // Tying the failure to the day lets a test move between success and failure just
                // by choosing a date, on one and the same view.
                if (date.day == 13) throw engine::CalculationException("no forecast on the 13th");
                ForecastSet set;
                set.daily.headline = "Headline of " + std::to_string(date.day);
                // The week starts on the requested date itself, whatever weekday that is. It only
                // feeds the subtitles, which makes the date easy to follow.
                set.weekly.weekStart = { date.year, date.month, date.day };
                set.monthly.year = date.year;
                set.monthly.month = date.month;
                return set;
            });
            view->resize(1000, 800);
            return view;
        }

        // Joins title and subtitle with a bar, so that one contains() check ties a date to the
        // header it stands under.
        static QStringList headerTitles(QWidget* root)
        {
            QStringList texts;
            for (SectionHeader* header : root->findChildren<SectionHeader*>())
                texts << header->titleLabel()->text() + "|" + header->subtitleLabel()->text();
            return texts;
        }

        // GoogleTest builds a new fixture for each test, so settings changed in one do not reach
        // the next.
        testing::ControllerOnTempStore m_store;
    };

    // The forecast stands in the natal chart's frame: the user's chart
    // preferences, not the engine's Lahiri default. On this day the Sun stands
    // in Aquarius by Lahiri and in Pisces by Raman. The reference is the
    // engine's own forecast call under those preferences.
    TEST_F(DailyForecastViewTest, TheForecastIsCastUnderTheChartPreferences)
    {
        app::ChartPreferences raman = app::DefaultChartPreferences;
        raman.siderealMode = engine::SiderealMode::raman;
        raman.nodeType = engine::NodeType::trueNode;
        // The preferences are stored before the view is built, because the load begun by its
        // constructor already has to use them.
        m_store.controller().setChartPreferences(raman);
        app::JyotishService& service = testing::startedService();
        const app::KundliProfile profile = testing::india();
        const engine::VedicChart chart
            = service.chartForProfile(velari::test::testPlaceZones(), profile, raman);
        // A fixed clock keeps the view on the day when the two ayanamsas put the Sun in different
        // signs. With the system's clock the forecasts could agree on some days and the comparison
        // would prove nothing.
        const engine::Instant now = engine::instantFromCivilUtc({ 2025, 3, 14, 3, 30, 0, 0 });

        DailyForecastView view(m_store.servicesFor(service, [now] { return now; }),
            test::castOf(profile, chart, raman));
        settle();
        ASSERT_TRUE(view.daily().has_value());
        // Only the flags and the node type vary between calls. Date, offset, locale and chart are
        // taken from the view's own state, so a difference can come only from the preferences.
        const auto dailyUnder = [&](const engine::CalculationFlags& flags, engine::NodeType node) {
            return service.engine().dailyForecast(profile.birthDateTime,
                app::locationOfProfile(profile), chart, m_store.controller().interpretationLocale(),
                view.date(), view.cast().offsetClock(), flags, node);
        };
        const engine::DailyForecast expected
            = dailyUnder(app::engineArguments(raman).flags, raman.nodeType);
        // Guards the check below: if both sets of preferences gave the same forecast, the view
        // could ignore them and still pass.
        ASSERT_NE(expected, dailyUnder(engine::DefaultCalculationFlags, engine::DefaultNodeType));
        EXPECT_EQ(*view.daily(), expected);
    }

    // The language is set before the view is built, and the texts come from the real engine, so
    // long readings are measured as well as fixed titles.
    TEST_F(DailyForecastViewTest, AHindiReaderGetsEveryReadingAtElevenPixelsOrMore)
    {
        app::AppSettings settings = m_store.controller().settings();
        settings.interpretationLanguage = app::InterpretationLanguage::hi;
        m_store.controller().setDisplaySettings(settings);
        app::JyotishService& service = testing::startedService();
        const app::KundliProfile profile = testing::india();
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        DailyForecastView view(m_store.servicesFor(service),
            test::castOf(profile, chart, app::DefaultChartPreferences));
        view.resize(1000, 800);
        view.show();
        settle();
        ASSERT_TRUE(view.daily().has_value());
        // An empty list of small labels would also result from a page with no Hindi on it, so a
        // fair number of Hindi labels is required first.
        EXPECT_GT(testing::devanagariLabels(view).size(), 10);
        EXPECT_EQ(testing::smallDevanagariLabels(view), QStringList());
    }

    // Without an earlier forecast the progress page takes the whole view; with one, the content
    // stays and only the thin bar appears. The checks before settle see the state while the load
    // is still running.
    TEST_F(DailyForecastViewTest, LoadsShowsAndReloadsUnderAThinBar)
    {
        auto view = open();
        view->loadDailyForecast(); // the one with the test source
        EXPECT_EQ(view->currentPage(), view->progressPage());
        settle();
        ASSERT_TRUE(view->daily().has_value());
        // The stacked page is the widget around the content, not the content itself, hence the
        // parent.
        EXPECT_EQ(view->currentPage(), view->contentPage()->parentWidget());
        EXPECT_TRUE(view->reloadBar()->isHidden());

        view->showDate(QDate(2026, 3, 5));
        // The earlier forecast stays, marked by the bar, under the new date.
        EXPECT_TRUE(view->isLoading());
        EXPECT_FALSE(view->reloadBar()->isHidden());
        // The header follows the requested date at once, before the new forecast has arrived.
        EXPECT_TRUE(headerTitles(view->contentPage()).contains("Daily Forecast|05 Mar 2026"));
        settle();
        EXPECT_EQ(view->daily()->headline, "Headline of 5");
        EXPECT_TRUE(view->reloadBar()->isHidden());
        EXPECT_TRUE(headerTitles(view->contentPage()).contains("This Month|March 2026"));
    }

    // A failed load clears the stored forecast, so the old day's text cannot stand under the new
    // date. The reader gets a general message and not the exception's own words.
    TEST_F(DailyForecastViewTest, AFailedDateShowsTheErrorInPlaceOfTheEarlierForecast)
    {
        auto view = open();
        view->loadDailyForecast();
        settle();
        ASSERT_TRUE(view->daily().has_value());
        view->showDate(QDate(2026, 3, 13));
        settle();
        EXPECT_FALSE(view->daily().has_value());
        EXPECT_EQ(view->currentPage()->findChild<ErrorCard*>(), view->errorCard());
        EXPECT_EQ(view->errorCard()->message(),
            "Could not complete the calculation. Please check the details and retry.");

        // The error does not stick: the next date that works brings the forecast back.
        view->showDate(QDate(2026, 3, 14));
        settle();
        ASSERT_TRUE(view->daily().has_value());
        EXPECT_EQ(view->daily()->headline, "Headline of 14");
    }

    // The picker is a replaceable function shared by the views, so the test can answer for the
    // dialog without opening it. An empty optional stands for a cancel, which must change neither
    // the date nor start a load.
    TEST_F(DailyForecastViewTest, ThePickerLoadsThePickedDayAndACancelChangesNothing)
    {
        auto view = open();
        view->loadDailyForecast();
        settle();
        auto& picker = DailyForecastView::dayPicker();
        // The copy keeps the real picker, while picker itself is a reference, so assigning to it
        // changes what the views call.
        const auto saved = picker;
        picker = [](QWidget*, const QDate&) { return std::optional<QDate>(); };
        const engine::CivilDateTime before = view->date();
        view->pickForecastDate();
        EXPECT_EQ(view->date(), before);
        EXPECT_FALSE(view->isLoading());
        picker = [](QWidget*, const QDate&) { return std::optional<QDate>(QDate(2025, 12, 31)); };
        view->pickForecastDate();
        settle();
        EXPECT_EQ(view->date().year, 2025);
        EXPECT_EQ(view->daily()->headline, "Headline of 31");
        // Put back for later tests in this process. The checks above are EXPECTs, so a failed one
        // does not return before this line.
        picker = saved;
    }

    // The start fails inside the view's first load, with no forecast to fall back on. Only the
    // beginning of the message is compared, as the rest depends on the cause. The service is
    // declared before the view, so it is destroyed after it.
    TEST_F(DailyForecastViewTest, AFailureBeforeAnyForecastShowsTheErrorWithRetry)
    {
        auto service = testing::failingService();
        DailyForecastView view(m_store.servicesFor(*service),
            test::castOf(testing::india(), testing::chartWithMoon(201.0)));
        settle();
        EXPECT_EQ(view.currentPage()->findChild<ErrorCard*>(), view.errorCard());
        EXPECT_TRUE(view.errorCard()->message().startsWith("Jyotish init failed: "));
        ASSERT_NE(view.errorCard()->retryButton(), nullptr);
        view.errorCard()->retryButton()->click();
        EXPECT_EQ(view.currentPage(), view.progressPage());
        // Retry has begun a second load that fails too. It is finished here, while the view and
        // the service still exist.
        settle();
    }

    TEST_F(DailyForecastViewTest, TheColumnsStandSideBySideOnlyOnWideWindows)
    {
        auto view = open();
        view->loadDailyForecast();
        settle();
        // Qt holds back resize events for a hidden widget, so the view is shown before its width
        // is changed.
        view->show();
        auto* columns = view->contentPage()->findChild<ResponsiveColumns*>();
        ASSERT_NE(columns, nullptr);
        view->resize(1000, 800);
        // Lets the new size reach the nested columns before they are asked how they stand: stacked
        // at 1000, side by side at 1500.
        QCoreApplication::processEvents();
        EXPECT_FALSE(columns->isSideBySide());
        view->resize(1500, 800);
        QCoreApplication::processEvents();
        EXPECT_TRUE(columns->isSideBySide());
    }

} // namespace
} // namespace velari::screens
