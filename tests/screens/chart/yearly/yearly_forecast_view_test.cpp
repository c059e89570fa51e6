// The yearly forecast page over a fake forecast source on the engine worker:
// the year shown in the title and header, the spinner of a reload, the
// failure's own words with the year row, the transit calendar's limit, the
// Mudda lengths and the copy label.

#include "screens/chart/yearly/yearly_forecast_body.h"
#include "screens/chart/yearly/yearly_forecast_page.h"
#include "screens/chart/yearly/yearly_forecast_text.h"
#include "screens/chart/yearly/yearly_forecast_view.h"

#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/failure_text.h"
#include "tests/screens/chart/cast_fixture.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/screens/chart/forecast/page_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace velari::screens {
namespace {

    using testing::settle;

    // Builds a forecast with one event a day from 1 January, numbered from 1, so the tests can
    // work out the date of an event from its number. The year also goes into the summary, and the
    // two fixed quarters cover one with an event and one without.
    engine::YearlyForecast forecastWithEvents(int year, int events)
    {
        engine::YearlyForecast forecast;
        forecast.munthaSummary = "Varshaphal " + std::to_string(year) + ": Muntha in Leo.";
        forecast.calendar.year = year;
        for (int i = 0; i < events; ++i) {
            engine::TransitEvent event;
            // addDays carries over month ends: i = 31 gives 1 February, and i = 39, the event
            // named "Event 40", gives 9 February.
            event.date = engine::addDays({ year, 1, 1 }, i);
            event.planet = engine::Planet::mars;
            event.description = "Event " + std::to_string(i + 1);
            forecast.calendar.events.push_back(event);
        }
        forecast.quarters = { { 1, "Q1: Mudda dasha lords — Ketu, Venus", { "Mars enters Aries" } },
            { 2, "Q2: Mudda dasha lords — Sun", {} } };
        return forecast;
    }

    // Records the years asked for; throws for the years in `failing`.
    struct FakeSource {
        // The state sits behind shared pointers because source() copies this struct into its
        // closure. The copy and the test's own object then see the same lists: a year recorded by
        // the closure can be read by the test, and a year added to `failing` later still counts.
        std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
        std::shared_ptr<std::vector<int>> asked = std::make_shared<std::vector<int>>();
        std::shared_ptr<std::vector<int>> failing = std::make_shared<std::vector<int>>();
        // A plain value, unlike the lists: the closure keeps the count it had when source() was
        // called, and later changes don't reach it.
        int events = 3;

        YearlyForecastSource source() const
        {
            // Capturing *this by value keeps the closure valid even if it outlives the FakeSource,
            // since its shared pointers hold the lists alive.
            return [*this](int year) {
                {
                    // The source runs on the engine worker, so the lists are guarded. The inner
                    // block releases the mutex before the forecast is built, which needs no shared
                    // state.
                    const std::lock_guard lock(*mutex);
                    // The year is recorded before the failure check, so a call that throws is
                    // counted too. The retry test relies on this when it expects two requests.
                    asked->push_back(year);
                    for (int bad : *failing)
                        if (bad == year)
                            throw engine::CalculationException(
                                "Year " + std::to_string(year) + " is outside the ephemeris",
                                std::make_exception_ptr(std::runtime_error("swe range")));
                }
                return forecastWithEvents(year, events);
            };
        }
    };

    app::KundliProfile asha(const std::string& name = "Asha Rao")
    {
        app::KundliProfile profile = testing::india();
        profile.name = name;
        return profile;
    }

    // The Analysis tile reads the year in the natal chart's frame: the user's
    // chart preferences, not the engine's Lahiri default. The reference is
    // the engine's own forecast call under those preferences.
    TEST(YearlyForecastTile, TheYearIsCastUnderTheChartPreferences)
    {
        testing::ControllerOnTempStore store;
        // The sidereal mode and the node type are both changed, and the same preferences go to the
        // controller, the natal chart and the cast, so the tile and the reference below start from
        // equal input.
        app::ChartPreferences raman = app::DefaultChartPreferences;
        raman.siderealMode = engine::SiderealMode::raman;
        raman.nodeType = engine::NodeType::trueNode;
        store.controller().setChartPreferences(raman);
        app::JyotishService& service = testing::startedService();
        const app::KundliProfile profile = asha();
        const engine::VedicChart chart
            = service.chartForProfile(velari::test::testPlaceZones(), profile, raman);
        const app::CastKundli cast = test::castOf(profile, chart, raman);
        // Only the flags and the node type vary between the two calls. Profile, place, chart,
        // year, locale and clock stay the same, so a difference in the result comes from the
        // preferences.
        const auto yearUnder = [&](const engine::CalculationFlags& flags, engine::NodeType node) {
            return service.engine().yearlyForecast(profile.birthDateTime,
                app::locationOfProfile(profile), chart, 2025,
                store.controller().interpretationLocale(), cast.offsetClock(), flags, node);
        };
        const engine::YearlyForecast expected
            = yearUnder(app::engineArguments(raman).flags, raman.nodeType);
        // This guards the test itself: if both settings gave the same calendar, a tile that
        // ignored the preferences would pass the comparison below.
        ASSERT_NE(expected.calendar,
            yearUnder(engine::DefaultCalculationFlags, engine::DefaultNodeType).calendar);

        // The tile takes its year from this clock, so it must agree with the 2025 of the
        // reference. Noon on 1 July is far enough from New Year that no time zone moves it to
        // another year.
        const velari::test::TestScreenServices& services = store.servicesFor(service, [] {
            return engine::instantFromCivilUtc({ 2025, 7, 1, 12, 0, 0, 0 });
        });
        // The tile is made without a parent, so the unique_ptr owns it and deletes it when the
        // test ends.
        const std::unique_ptr<QWidget> tile(
            makeYearlyForecastTile(AnalysisPageContext { services, cast }));
        settle();
        // qobject_cast returns null when the tile is of another class, which the next line turns
        // into a clear failure.
        const auto* view = qobject_cast<YearlyForecastView*>(tile.get());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->forecast().has_value());
        EXPECT_EQ(view->forecast()->calendar, expected.calendar);
        EXPECT_EQ(view->forecast()->lifeAreas, expected.lifeAreas);
    }

    TEST(YearlyForecastPage, OpensOnTheCurrentYearAndTheTitleFollowsNextYear)
    {
        // The current year is the services' clock's: 1 July 2027 is in 2027 in every zone.
        const int now = 2027;
        const velari::test::OwnScreenServices services([] {
            return engine::instantFromCivilUtc({ 2027, 7, 1, 12, 0, 0, 0 });
        });
        FakeSource fake;
        // With nullopt for the year the page opens on the clock's year. An empty chart is enough
        // because the fake source looks at the year alone.
        YearlyForecastPage page(
            services, test::castOf(asha(), engine::VedicChart {}), std::nullopt, fake.source());
        page.resize(1000, 800);
        page.show();
        settle();
        const QString current = QStringLiteral("Yearly Forecast %1").arg(now);
        EXPECT_EQ(page.pageAppBar()->title(), current);
        ASSERT_NE(page.view()->body(), nullptr);
        EXPECT_EQ(page.view()->body()->header()->titleLabel()->text(), current);
        EXPECT_EQ(page.view()->body()->header()->subtitleLabel()->text(), "Asha Rao");

        // The checks up to the next settle() look at the page while the reload is still pending.
        // Settling first would let the new forecast arrive and hide the loading state.
        page.view()->body()->yearRow()->nextButton()->click();
        // A reload shows the spinner and not the previous year.
        EXPECT_TRUE(page.view()->isLoading());
        // The search starts from the page on display, so it proves that the spinner is the one the
        // user sees and not just that it exists.
        EXPECT_EQ(
            page.view()->currentPage()->findChild<CircularProgress*>(), page.view()->spinner());
        EXPECT_FALSE(page.view()->forecast().has_value());
        settle();
        const QString next = QStringLiteral("Yearly Forecast %1").arg(now + 1);
        EXPECT_EQ(page.pageAppBar()->title(), next);
        // The body is asked for again after the reload, since the one whose button was clicked
        // belonged to the previous year.
        ASSERT_NE(page.view()->body(), nullptr);
        EXPECT_EQ(page.view()->body()->header()->titleLabel()->text(), next);
        EXPECT_EQ(page.view()->body()->yearRow()->yearLabel()->text(),
            QStringLiteral("Year %1").arg(now + 1));
        // The exact list also rules out duplicates: opening asks once for 2027 and the click once
        // for 2028.
        EXPECT_EQ(*fake.asked, (std::vector<int> { now, now + 1 }));

        page.view()->body()->yearRow()->previousButton()->click();
        settle();
        EXPECT_EQ(page.pageAppBar()->title(), current);
    }

    TEST(YearlyForecastView, AFailureShowsItsOwnWordsWithTheYearRowAndRetry)
    {
        FakeSource fake;
        // This year is set to fail before the view is built, as the view starts loading on its
        // own.
        fake.failing->push_back(12000);
        const velari::test::OwnScreenServices services;
        YearlyForecastView view(
            services, test::castOf(asha(), engine::VedicChart {}), 12000, fake.source());
        view.resize(1000, 800);
        view.show();
        settle();
        ASSERT_TRUE(view.error().has_value());
        // The view shows the message of the exception itself. The nested cause, "swe range", must
        // not appear in it.
        EXPECT_EQ(*view.error(), "Year 12000 is outside the ephemeris");
        EXPECT_EQ(view.currentPage(), view.errorPage());
        EXPECT_EQ(view.errorLabel()->text(), "Year 12000 is outside the ephemeris");
        // The error page has a year row of its own, because without it the user could do no more
        // than retry a year that keeps failing.
        ASSERT_NE(view.errorYearRow(), nullptr);
        EXPECT_EQ(view.errorYearRow()->yearLabel()->text(), "Year 12000");
        EXPECT_EQ(view.retryButton()->text(), "Retry");

        view.retryButton()->click();
        // Retry has to drop the old error at once and go back to loading, so this is checked
        // before the events are settled.
        EXPECT_TRUE(view.isLoading());
        EXPECT_FALSE(view.error().has_value());
        settle();
        // Both requests were for 12000, which is still in the failing list, so the error comes
        // back.
        EXPECT_EQ(fake.asked->size(), 2u);
        ASSERT_TRUE(view.error().has_value());

        // The year row leads out of the failing year.
        view.errorYearRow()->previousButton()->click();
        settle();
        // One step back from 12000 is 11999, which isn't in the failing list, so a body takes the
        // place of the error page.
        EXPECT_EQ(view.year(), 11999);
        EXPECT_FALSE(view.error().has_value());
        EXPECT_NE(view.body(), nullptr);
    }

    TEST(YearlyForecastView, EngineStartFailuresReadAsTheUserMessage)
    {
        // The start failure wraps a second exception, as a missing library would give. Its text
        // goes through the service's user message, while the plain runtime_error further down is
        // shown by its own what().
        const auto start = std::make_exception_ptr(
            engine::EngineStartException("Failed to initialize Jyotish: library missing",
                std::make_exception_ptr(std::runtime_error("libswe.so not found"))));
        const app::JyotishService& service = app::JyotishService::instance();
        EXPECT_EQ(failureText(start, service), app::userMessageForError(start, service));
        EXPECT_EQ(failureText(start, service).rfind("Jyotish init failed: ", 0), 0u);
        EXPECT_EQ(
            failureText(std::make_exception_ptr(std::runtime_error("plain")), service), "plain");
    }

    TEST(YearlyForecastBody, TheTransitCalendarShowsAtMostFortyEvents)
    {
        // `lines` counts the closing "… and 1 more event" line as well, so 41 events give 40 event
        // lines plus that one, again 41. Exactly 40 events fit and need no closing line.
        struct Case {
            int events;
            int lines;
            bool more;
        };
        for (const Case& c :
            { Case { 40, 40, false }, Case { 41, 41, true }, Case { 0, 0, false } }) {
            const engine::YearlyForecast forecast = forecastWithEvents(2026, c.events);
            const app::Clock clock;
            YearlyForecastBody body(clock, {}, {}, forecast, 2026, "Asha", {});
            if (c.events == 0) {
                EXPECT_EQ(body.calendarCard(), nullptr);
                EXPECT_EQ(body.columns(), nullptr); // one column, even on a wide window
                // Without events there is no card and no line, so the checks below, which read the
                // first and last line, must be skipped.
                continue;
            }
            ASSERT_NE(body.calendarCard(), nullptr) << c.events;
            // The title gives the full number of events, 41 in the second case, even though 40 are
            // listed.
            EXPECT_EQ(body.calendarCard()->titleLabel()->text(),
                QStringLiteral("Transit calendar (%1 events)").arg(c.events));
            ASSERT_EQ(body.calendarLines().size(), c.lines) << c.events;
            EXPECT_EQ(body.calendarLines().front(), "01 Jan 2026 · Event 1");
            if (c.more)
                EXPECT_EQ(body.calendarLines().back(), "… and 1 more event");
            else
                EXPECT_EQ(body.calendarLines().back(), "09 Feb 2026 · Event 40");
        }
    }

    TEST(YearlyForecastBody, QuartersWithoutEventsHaveNoSubtitle)
    {
        const app::Clock clock;
        YearlyForecastBody body(clock, {}, {}, forecastWithEvents(2026, 1), 2026, "Asha", {});
        ASSERT_EQ(body.quarterSections().size(), 2u);
        ASSERT_NE(body.quarterSections()[0]->subtitleLabel(), nullptr);
        EXPECT_EQ(body.quarterSections()[0]->subtitleLabel()->text(), "Mars enters Aries");
        // A quarter without events has no subtitle label at all, rather than an empty one that
        // would still take up room.
        EXPECT_EQ(body.quarterSections()[1]->subtitleLabel(), nullptr);
        // The body is the summary, a line break and then the events, so with no events the text
        // ends in the break.
        EXPECT_EQ(body.quarterSections()[1]->bodyLabel()->text(), "Q2: Mudda dasha lords — Sun\n");
    }

    // The forecast names a quarter's events by what happens; the section
    // shows them as the forecast wrote them.
    TEST(YearlyForecastBody, QuarterEventsReadAsTheForecastWritesThem)
    {
        const app::Clock clock;
        engine::YearlyForecast forecast = forecastWithEvents(2026, 1);
        engine::TransitCalendar calendar;
        // Both entries must have the same type to form one list. std::tuple deduces const char*
        // for the texts, so their different lengths don't matter.
        for (const auto& [date, planet, what] : { std::tuple { engine::CivilDate { 2026, 2, 14 },
                                                      engine::Planet::mars, "Mars enters Aries" },
                 std::tuple { engine::CivilDate { 2026, 3, 30 }, engine::Planet::venus,
                     "Venus enters Taurus" } }) {
            engine::TransitEvent event;
            event.date = date;
            event.planet = planet;
            event.description = what;
            calendar.events.push_back(event);
        }
        // One summary line gives one quarter. Both dates, 14 February and 30 March, lie in January
        // to March, so both events belong to it.
        forecast.quarters = engine::forecastQuarters({ "Q1: Mudda dasha lords — Ketu" }, calendar);
        YearlyForecastBody body(clock, {}, {}, forecast, 2026, "Asha", {});
        ASSERT_EQ(body.quarterSections().size(), 1u);
        ExpandableSection* quarter = body.quarterSections()[0];
        ASSERT_NE(quarter->subtitleLabel(), nullptr);
        // The subtitle takes the first event alone, while the body below lists both in calendar
        // order.
        EXPECT_EQ(quarter->subtitleLabel()->text(), "Mars enters Aries");
        EXPECT_EQ(quarter->bodyLabel()->text(),
            "Q1: Mudda dasha lords — Ketu\nMars enters Aries\nVenus enters Taurus");
        // The calendar names each planet once, as its event does.
        EXPECT_EQ(transitCalendarLines(calendar),
            (QStringList {
                "14 Feb 2026 · Mars enters Aries", "30 Mar 2026 · Venus enters Taurus" }));
    }

    TEST(YearlyForecastText, AMuddaPeriodOf365AndAQuarterDaysIsOneYear)
    {
        engine::MuddaPeriod period;
        period.lord = "Ketu";
        period.start = engine::instantFromCivilUtc({ 2026, 1, 1, 0, 0, 0, 0 });
        period.end = engine::instantFromCivilUtc({ 2027, 1, 1, 6, 0, 0, 0 }); // 365.25 days later
        // The length is the time between the two instants divided by 365.25 days: 365 days and 6
        // hours give exactly 1.00.
        EXPECT_EQ(muddaPeriodLine(period, {}), "Ketu: 01 Jan 2026 – 01 Jan 2027 (1.00 yr)");
        period.end = engine::instantFromCivilUtc({ 2026, 2, 6, 12, 0, 0, 0 }); // 36.5 days
        // From 1 January 00:00 to 6 February 12:00 is 36.5 days, and 36.5 / 365.25 = 0.0999,
        // rounded to 0.10.
        EXPECT_TRUE(muddaPeriodLine(period, {}).endsWith("(0.10 yr)"));
    }

    // A period that starts at 20:00 UTC starts the next day in New Delhi and
    // the same day in New York: the dates are the kundli's, as its
    // Varshaphal page gives them.
    TEST(YearlyForecastText, MuddaPeriodsAreDatedOnTheKundlisClock)
    {
        engine::MuddaPeriod period;
        period.lord = "Venus";
        period.start = engine::instantFromCivilUtc({ 2026, 3, 9, 20, 0, 0, 0 });
        period.end = engine::instantFromCivilUtc({ 2026, 5, 9, 20, 0, 0, 0 });
        // The offsets are in minutes: 330 is 5 hours 30 minutes ahead of UTC and -300 is 5 hours
        // behind.
        const app::ZoneClock delhi("Asia/Kolkata", 330);
        const app::ZoneClock newYork("America/New_York", -300);
        // 20:00 UTC plus 5:30 is 01:30 on the next day, so both dates move on by one. The length
        // doesn't depend on the clock: 61 days / 365.25 = 0.167, shown as 0.17 in both zones.
        EXPECT_EQ(muddaPeriodLine(period, delhi), "Venus: 10 Mar 2026 – 10 May 2026 (0.17 yr)");
        EXPECT_EQ(muddaPeriodLine(period, newYork), "Venus: 09 Mar 2026 – 09 May 2026 (0.17 yr)");

        const app::Clock clock = app::Clock::fixedAt(period.start);
        engine::YearlyForecast forecast = forecastWithEvents(2026, 1);
        forecast.varshaphal.muddaPeriods = { period };
        YearlyForecastBody body(clock, {}, delhi, forecast, 2026, "Asha", {});
        // The body must date its lines by the kundli's clock it was given and not by the app
        // clock, which stands at the start of the period.
        EXPECT_EQ(body.muddaLines(), QStringList { muddaPeriodLine(period, delhi) });
        // The copied text writes dates with slashes but uses the same kundli clock, so it also
        // says the 10th and not the 9th.
        EXPECT_TRUE(body.copyText().contains("Venus: 10/03/2026 – 10/05/2026"))
            << body.copyText().toStdString();
    }

    TEST(YearlyForecastText, TheCopyLabelLeavesOutTheDashForAnEmptyName)
    {
        EXPECT_EQ(yearlyForecastCopyLabel(2026, ""), "Yearly forecast 2026");
        // The name is trimmed before it is tested for being empty, so blanks count as no name and
        // leave no dangling dash.
        EXPECT_EQ(yearlyForecastCopyLabel(2026, "   "), "Yearly forecast 2026");
        EXPECT_EQ(yearlyForecastCopyLabel(2026, " Asha "), "Yearly forecast 2026 — Asha");
        const app::Clock clock;
        YearlyForecastBody body(clock, {}, {}, forecastWithEvents(2026, 2), 2026, "", {});
        EXPECT_EQ(body.copyLabel(), "Yearly forecast 2026");
    }

    TEST(YearlyForecastText, TheBarCopiesTheReportTextAtItsStampAndSettings)
    {
        // 14 Nov 2023 22:13:20 UTC, on a kundli clock of UTC+05:30.
        const auto clock = app::Clock::fixedAt(engine::instantFromMillis(1'700'000'000'000));
        // 22:13:20 plus 5:30 passes midnight and gives 03:43:20 on 15 November. The stamp is
        // handed to the body ready made, so the report must show this time and not the UTC time of
        // the clock.
        const engine::CivilDateTime stamp { 2023, 11, 15, 3, 43, 20, 0 };
        app::AppSettings settings;
        // Both settings reach the text: the 24-hour choice must match the `true` passed to
        // formatDateTime below, and the switched-off footer is checked by the absence of its
        // words.
        settings.use24HourTime = true;
        settings.includeExportFooter = false;
        YearlyForecastBody body(clock, stamp, {}, forecastWithEvents(2026, 2), 2026, " Asha ", {},
            nullptr, nullptr, settings);
        // The expected name is "Asha" followed directly by a line break, so the blanks around the
        // name passed in must have been trimmed.
        const QString expectedStart = "VELARI — YEARLY FORECAST 2026\nGenerated: "
            + QString::fromStdString(app::formatDateTime(stamp, true)) + "\nFor: Asha\n";
        EXPECT_TRUE(body.copyText().startsWith(expectedStart)) << body.copyText().toStdString();
        EXPECT_FALSE(body.copyText().contains("Generated with Velari"));
        EXPECT_TRUE(body.copyText().contains("\nTransit calendar (2 events):\n"));
    }

} // namespace
} // namespace velari::screens
