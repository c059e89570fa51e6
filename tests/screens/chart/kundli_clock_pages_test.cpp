// The pages that show a kundli's dates read them on the kundli's own clock:
// for a birth at New Delhi with no offset stored, Indian Standard Time
// (UTC+05:30), whatever the machine's zone and whether or not the chart
// records its offset.

#include "app/format/formatting.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "screens/chart/dasha/dasha_browser_parts.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/summary/summary_tab.h"
#include "tests/screens/chart/forecast/page_test_support.h"
#include "tests/support/test_place_zones.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace velari::screens {
namespace {

    using namespace std::chrono;
    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;

    // 330 minutes. India keeps this offset all year, so one constant is enough for the dates used
    // here.
    constexpr minutes Ist { 5 * 60 + 30 };

    // Born 2 November 1985 at 16:10 UTC in New Delhi: 21:40 on the Indian
    // clock, which is what the kundli stores, with no offset given.
    app::KundliProfile delhiBirthWithoutOffset()
    {
        app::KundliProfile profile;
        profile.id = "delhi-1985";
        profile.name = "Meera";
        profile.birthDateTime = { 1985, 11, 2, 21, 40, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.placeLabel = "New Delhi";
        // Left empty so that the offset has to be found from the place. A stored 330 would hand
        // the pages the answer.
        profile.utcOffsetMinutes = std::nullopt;
        return profile;
    }

    // Splits an instant into calendar fields without applying a zone. Flooring to the day, instead
    // of truncating, keeps the time part from going negative before 1970. For 2 November 1985 at
    // 16:10 UTC, midnight is that day's and the remainder is 16 h 10 min.
    CivilDateTime wallClock(sys_time<milliseconds> at)
    {
        const sys_days midnight = floor<days>(at);
        const year_month_day date(midnight);
        const hh_mm_ss time(at - midnight);
        // The chrono month and day convert to unsigned only when asked, hence the double casts.
        return { static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count()) };
    }

    // The Indian wall clock of a UTC instant, and back.
    CivilDateTime onIndianClock(engine::Instant utc)
    {
        // Shifting the instant by the offset makes its UTC fields read as Indian time: 16:10
        // becomes 21:40.
        return wallClock(utc + Ist);
    }
    engine::Instant fromIndianClock(const CivilDateTime& ist)
    {
        const sys_days midnight
            = year_month_day(year(ist.year), month(unsigned(ist.month)), day(unsigned(ist.day)));
        // Works the other way, to the second: 21:40 less 5 h 30 min gives 16:10 UTC.
        return midnight + hours(ist.hour) + minutes(ist.minute) + seconds(ist.second) - Ist;
    }

    // The day of a date-time as the pages write it (the app's date form).
    std::string dmy(const CivilDateTime& date)
    {
        // Uses the app's own formatter, so the expected texts follow its date form.
        return app::formatDisplayDate(date);
    }

    // The machine's zone for one scope (TZ and tzset), restored after.
    class MachineZone {
    public:
        // A null zone changes nothing and makes the destructor do nothing. Whether TZ existed is
        // kept apart from its old value, because an unset TZ and an empty one mean different
        // things to the C library.
        explicit MachineZone(const char* zone)
            : m_had(qEnvironmentVariableIsSet("TZ"))
            , m_old(qgetenv("TZ"))
        {
            if (zone == nullptr) return;
            m_set = true;
            qputenv("TZ", zone);
            // Makes the C library read the new TZ; setting the variable alone may leave the
            // earlier zone in use.
            tzset();
        }
        ~MachineZone()
        {
            if (!m_set) return;
            if (m_had)
                qputenv("TZ", m_old);
            else
                qunsetenv("TZ");
            // Read again after the restore, so code after the scope gets the former zone back.
            tzset();
        }
        // A copy would restore the environment a second time, possibly in the middle of another
        // scope.
        MachineZone(const MachineZone&) = delete;
        MachineZone& operator=(const MachineZone&) = delete;

    private:
        bool m_had;
        QByteArray m_old;
        bool m_set = false;
    };

    // Start belongs to the period and end does not, so the moment two periods meet falls in the
    // later one alone. The time must be on the same clock as the timeline. The result points into
    // timeline and is null when no period of that level fits.
    const DashaPeriod* containing(
        const std::vector<DashaPeriod>& timeline, DashaLevel level, const CivilDateTime& at)
    {
        for (const DashaPeriod& period : timeline)
            if (period.level == level && period.start <= at && at < period.end) return &period;
        return nullptr;
    }

    // Found by type, so the tests do not depend on the order in which the systems are listed.
    int vimshottariIndex()
    {
        for (int i = 0; i < DashaSystemCount; ++i)
            if (dashaSystems()[static_cast<std::size_t>(i)].type
                == engine::DashaSystemType::vimshottari)
                return i;
        return 0;
    }

    using testing::showsLabel;

    class KundliClockPagesTest : public ::testing::Test {
    protected:
        app::JyotishService& service() { return testing::startedService(); }

        // What each page shows at now, checked against the Indian clock.
        void expectIndianClockOnEveryPage(const engine::VedicChart& chart, engine::Instant now)
        {
            const app::KundliProfile profile = delhiBirthWithoutOffset();
            const CivilDateTime ist = onIndianClock(now);
            // The timeline is counted from the birth time on the kundli's clock, so its dates are
            // Indian too and are searched with ist, not with the UTC instant.
            const auto timeline
                = engine::VimshottariDashaCalculator {}.dashaTimeline(chart, profile.birthDateTime);
            const DashaPeriod* maha = containing(timeline, DashaLevel::maha, ist);
            const DashaPeriod* antar = containing(timeline, DashaLevel::antar, ist);
            ASSERT_NE(maha, nullptr);
            ASSERT_NE(antar, nullptr);
            // For lords Jupiter and Saturn this reads "Jupiter Maha › Saturn Antar".
            const std::string chain = maha->lord + " Maha › " + antar->lord + " Antar";

            // Every page reads now on the services' clock.
            const velari::test::TestScreenServices& services
                = m_store.servicesFor(service(), [now] { return now; });
            // Built round the given chart instead of casting a new one, so a chart without a
            // recorded offset reaches the pages in that state.
            const auto cast = std::make_shared<const app::CastKundli>(app::castKundliOf(
                velari::test::testPlaceZones(), profile, chart, app::DefaultChartPreferences));
            DashaTab dasha(services);
            dasha.setKundli(cast);
            dasha.chooseSystem(vimshottariIndex());
            ASSERT_NE(dasha.browser(), nullptr);
            const QStringList chips = dasha.browser()->runningCard()->chipTexts();
            // At least two chips are needed for the maha and antar lords; deeper levels may
            // follow.
            ASSERT_GE(chips.size(), 2);
            EXPECT_EQ(chips[0].toStdString(), maha->lord);
            EXPECT_EQ(chips[1].toStdString(), antar->lord);

            SummaryTab summary(services);
            summary.setData({ cast, std::nullopt, false });
            // A starts-with check, since the text may go on after the antardasha.
            EXPECT_EQ(summary.runningText().rfind(chain, 0), 0u) << summary.runningText();

            InsightsTab insights(services, *cast);
            testing::settle();
            ASSERT_FALSE(insights.isLoading());
            // The level is part of the title, so the two cards stay apart even when the same lord
            // rules both.
            const std::string mahaTitle = maha->lord + " · Maha";
            const std::string antarTitle = antar->lord + " · Antar";
            int matched = 0;
            for (const ForecastBlock& block : insights.blocks()) {
                if (block.title == mahaTitle) {
                    EXPECT_EQ(block.subtitle, dmy(maha->start) + " – " + dmy(maha->end));
                    ++matched;
                } else if (block.title == antarTitle) {
                    EXPECT_EQ(block.subtitle, dmy(antar->start) + " – " + dmy(antar->end));
                    ++matched;
                }
            }
            // Without this count, a page with no dasha cards would pass the loop with nothing
            // compared.
            EXPECT_EQ(matched, 2);

            DailyForecastView forecast(services, *cast);
            testing::settle();
            ASSERT_TRUE(forecast.daily().has_value());
            // Compares the full date and time, so a page that has only the day right still fails.
            EXPECT_EQ(forecast.date(), ist);
            ASSERT_NE(forecast.contentPage(), nullptr);
            EXPECT_TRUE(showsLabel(
                forecast.contentPage(), QString::fromStdString(app::formatDisplayDate(ist))));
            const std::string running
                = "Running dasha: " + maha->lord + " Maha / " + antar->lord + " Antar.";
            EXPECT_EQ(forecast.daily()->dashaSummary.rfind(running, 0), 0u)
                << forecast.daily()->dashaSummary;
        }

        testing::ControllerOnTempStore m_store;
    };

    TEST_F(KundliClockPagesTest, EveryPageShowsTheKundlisOwnClock)
    {
        const app::KundliProfile profile = delhiBirthWithoutOffset();
        const engine::VedicChart recorded = service().chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        // A copy with only the offset removed: both charts hold the same positions, and any
        // difference between cases comes from how the offset is found.
        engine::VedicChart unrecorded = recorded;
        unrecorded.utcOffsetMinutes.reset();

        // An antardasha that begins after the birth, and two moments on the
        // Indian clock: an hour into it, when UTC and New York still stand in
        // the one before, and half past midnight the day after it begins,
        // when their calendars still show the day before.
        const auto timeline
            = engine::VimshottariDashaCalculator {}.dashaTimeline(recorded, profile.birthDateTime);
        // The antardasha running at birth is left out because it starts no later than the birth
        // itself.
        std::vector<DashaPeriod> antars;
        for (const DashaPeriod& period : timeline)
            if (period.level == DashaLevel::antar && period.start > profile.birthDateTime)
                antars.push_back(period);
        ASSERT_GE(antars.size(), 2u);
        const CivilDateTime begins = antars[1].start;
        const engine::Instant hourIn = fromIndianClock(begins) + hours(1);
        // The day is added to the instant, not to the day field, so a period that begins on the
        // last of a month moves correctly into the next one.
        const engine::Instant afterMidnight
            = fromIndianClock({ begins.year, begins.month, begins.day, 0, 30, 0, 0 }) + days(1);
        // Checks the premise of the first moment: an hour in, UTC is 5 h 30 min behind and so
        // still 4 h 30 min short of the start.
        EXPECT_LT(wallClock(hourIn), begins); // the clock of UTC
        EXPECT_LT(wallClock(hourIn - hours(5)), begins); // of New York
        // At 00:30 in India it is 19:00 UTC, and 14:00 at five hours behind UTC, both on the
        // previous day.
        EXPECT_NE(wallClock(afterMidnight).day, onIndianClock(afterMidnight).day);
        EXPECT_NE(wallClock(afterMidnight - hours(5)).day, onIndianClock(afterMidnight).day);

        struct Case {
            const char* machineZone;
            const engine::VedicChart* chart;
            const char* what;
        };
        const Case cases[] = {
            { nullptr, &recorded, "the chart's offset, the machine's zone" },
            { nullptr, &unrecorded, "no offset on the chart, the machine's zone" },
            { "America/New_York", &recorded, "the chart's offset, New York" },
            { "America/New_York", &unrecorded, "no offset on the chart, New York" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Lives for one pass of the loop, so the next case starts again from the machine's own
            // zone.
            const MachineZone zone(c.machineZone);
            if (c.machineZone != nullptr) {
                // New York stands at -300 or -240 minutes. A system that does not know the zone
                // name would typically fall back to UTC, and the case would then prove little;
                // this stops it.
                ASSERT_LT(engine::localUtcOffsetMinutesAt(hourIn), -3 * 60); // the zone took
            }
            for (engine::Instant now : { hourIn, afterMidnight }) {
                SCOPED_TRACE(app::formatDisplayDate(onIndianClock(now)));
                // A failed ASSERT inside the helper leaves only the helper, so the remaining
                // moments and cases still run. The traces say which one failed.
                expectIndianClockOnEveryPage(*c.chart, now);
            }
        }
    }

} // namespace
} // namespace velari::screens
