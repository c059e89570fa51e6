/*
 * Checks the Lal Kitab text helpers and the tab that shows their results, mostly on one small
 * chart with an Aries Lagna and the Sun and Mercury in Leo. The tab is built either from a bare
 * chart and a clock, which gives the natal part alone, or from a cast with a profile, which adds a
 * yearly reading. That reading loads through the event loop: processEvents lets the load begin and
 * settle lets it end, so the place of a check between the two decides what it sees. Each test
 * makes its own screen services, with a fixed present time where a date is checked.
 */
#include "screens/chart/lal_kitab/lal_kitab_page.h"

#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/snackbar.h"

#include "tests/engine/strength/chart_fixture.h"
#include "tests/screens/chart/forecast/page_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/event_loop.h"
#include "tests/support/temp_path.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::Planet;
    using testing::settle;
    namespace fixture = engine::testing;

    // 330 is the offset in minutes, 5 × 60 + 30, beside the zone's name.
    const app::ZoneClock IndiaClock("Asia/Kolkata", 330);

    // Leo is the fifth sign from Aries, so with this Lagna the Sun and Mercury both fall in house
    // 5 and the Moon, in Virgo, in house 6. The tests below rely on those houses.
    engine::VedicChart sunAndMercuryInLeo()
    {
        return fixture::ChartBuilder(15.0) // Aries lagna
            .inSign(Planet::sun, fixture::leo)
            .inSign(Planet::mercury, fixture::leo)
            .inSign(Planet::moon, fixture::virgo)
            .rahu(100.0)
            .build();
    }

    TEST(LalKitabHouseLabels, JoinThePlanetsOfAHouseInPlacementOrder)
    {
        // House 13 lies outside 1 to 12, so its planet must be left out rather than written past
        // the twelve labels. The Moon stands between the Sun and Mercury to show that planets of
        // one house are joined even when they are not neighbours in the list.
        const std::vector<engine::LalKitabPlacement> placements { { "Sun", 5, "Leo", {} },
            { "Moon", 6, "Virgo", {} }, { "Mercury", 5, "Leo", {} }, { "Bad", 13, "", {} } };
        const auto labels = lalKitabHouseLabels(placements);
        // Labels count from 0, so house 5 is at index 4. A house without planets, such as house 1,
        // keeps an empty label.
        EXPECT_EQ(labels[4], "Sun, Mercury");
        EXPECT_EQ(labels[5], "Moon");
        EXPECT_EQ(labels[0], "");
    }

    TEST(LalKitabPlacementTitle, NamesTheHouseItsLalKitabSignAndThePlanetsOwnSign)
    {
        // The two signs differ on purpose. Aquarius is the eleventh sign from Aries and so belongs
        // to house 11 in Lal Kitab, while the Sun's own sign is Scorpio, which is the eleventh
        // house from a Capricorn Lagna. Mixing up the two fields would change the title.
        engine::LalKitabPlacement sun { "Sun", 11, "Aquarius", {}, "Scorpio" };
        EXPECT_EQ(
            lalKitabPlacementTitle(sun), "Sun · House 11 (Aquarius in Lal Kitab) · in Scorpio");
        // Counted from the Lagna, not from Aries: the text says so.
        EXPECT_EQ(lalKitabExplanation().find("independent"), std::string::npos);
        EXPECT_NE(lalKitabExplanation().find("counted from your Lagna"), std::string::npos);
        // An Aries Lagna's Sun in Leo: house 5, Leo in Lal Kitab, in Leo.
        const auto placements = engine::lalKitabPlacements(sunAndMercuryInLeo());
        // front() is the Sun because the placements begin with it. With an Aries Lagna the house's
        // sign and the planet's own sign agree, so Leo appears twice.
        EXPECT_EQ(lalKitabPlacementTitle(placements.front()),
            "Sun · House 5 (Leo in Lal Kitab) · in Leo");
    }

    // The grid's height at width 418 works out like this: three gaps of 6 leave 400, so each of
    // the four cells is 100 wide and 100 / 1.1 = 90.9 high. Three rows and two gaps make 272.7 +
    // 12 = 284.7, cut to 284.
    TEST(LalKitabTab, TheGridShowsSunAndMercuryInHouseFive)
    {
        const velari::test::OwnScreenServices services({}, &testing::startedService());
        LalKitabTab tab(services, sunAndMercuryInLeo(), IndiaClock);
        ASSERT_NE(tab.houseGrid(), nullptr);
        const std::string& h5 = tab.houseGrid()->labels()[4];
        EXPECT_NE(h5.find("Sun"), std::string::npos);
        EXPECT_NE(h5.find("Mercury"), std::string::npos);
        // Twelve cells, four to a row at 1.1, 6 apart.
        EXPECT_EQ(tab.houseGrid()->heightForWidth(418), static_cast<int>(3 * (100 / 1.1) + 12));
    }

    TEST(LalKitabTab, WithoutAProfileThereIsNoAnnualPartAndNoLoad)
    {
        const velari::test::OwnScreenServices services({}, &testing::startedService());
        LalKitabTab tab(services, sunAndMercuryInLeo(), IndiaClock);
        // The load of the yearly part begins from the event loop, so the loop is run first.
        // Checked straight after construction, the tab would look idle even if a load were
        // waiting.
        QCoreApplication::processEvents();
        settle();
        EXPECT_EQ(tab.annualCard(), nullptr);
        EXPECT_FALSE(tab.isLoading());
        EXPECT_FALSE(tab.reading().has_value());
    }

    TEST(LalKitabTab, ADebtFreeChartSaysSoAndListsAllSevenAsNotProminent)
    {
        const velari::test::OwnScreenServices services({}, &testing::startedService());
        LalKitabTab tab(services, fixture::quietChart().build(), IndiaClock);
        SectionCard* debts = tab.debtsCard();
        ASSERT_NE(debts, nullptr);
        EXPECT_EQ(debts->titleLabel()->text(), "Debts (Rin) · 0 active");
        const auto labels = debts->findChildren<QLabel*>();
        // findChildren also reaches nested labels, so the sentence may stand anywhere in the card.
        // It is matched by its beginning, which leaves the rest of the text free to change.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->text().startsWith("No major Lal Kitab debts detected in this chart.");
        }));
        const auto sections = debts->findChildren<ExpandableSection*>();
        // The title counts the active debts while the list keeps all seven, so a count of 0 must
        // not shorten the list.
        ASSERT_EQ(sections.size(), 7);
        for (ExpandableSection* section : sections)
            EXPECT_EQ(section->subtitleLabel()->text(), "Not prominent");
    }

    // A planet remedy's note heads its section in what the reading language
    // asks: in both languages the Hindi note stands under the English one.
    TEST(LalKitabTab, APlanetRemedysNoteReadsInEachLanguageTheSettingsAsk)
    {
        const auto placements = engine::lalKitabPlacements(sunAndMercuryInLeo());
        const engine::LalKitabRemedies remedies;
        // The expected notes come from the engine for the same chart, not from text written here,
        // so a reworded remedy does not break the test.
        const std::string english
            = remedies.sevaRemedies(placements, engine::InterpretationLocale::en).front().note;
        const std::string hindi
            = remedies.sevaRemedies(placements, engine::InterpretationLocale::hi).front().note;
        // If both languages gave the same note, the first two cases could not tell which one was
        // shown.
        ASSERT_NE(english, hindi);
        struct Case {
            app::InterpretationLanguage language;
            std::string shown;
        };
        const Case cases[] = {
            { app::InterpretationLanguage::en, english },
            { app::InterpretationLanguage::hi, hindi },
            { app::InterpretationLanguage::bilingual, english + "\n\n" + hindi },
        };
        for (const Case& c : cases) {
            const velari::test::OwnScreenServices services({}, &testing::startedService());
            // The language is set before the tab is built, on services made afresh for each case,
            // so one case's setting does not reach the next.
            app::AppSettings settings = services.controller().settings();
            settings.interpretationLanguage = c.language;
            services.controller().setDisplaySettings(settings);
            LalKitabTab tab(services, sunAndMercuryInLeo(), IndiaClock);
            ASSERT_NE(tab.sevaRemediesCard(), nullptr);
            const auto sections = tab.sevaRemediesCard()->findChildren<ExpandableSection*>();
            ASSERT_FALSE(sections.empty());
            ASSERT_NE(sections.front()->subtitleLabel(), nullptr);
            EXPECT_EQ(sections.front()->subtitleLabel()->text().toStdString(), c.shown);
        }
    }

    TEST(LalKitabTab, TheYearButtonsWaitForTheLoadThenStepTheYear)
    {
        // The year shown first is the clock's: mid-June 2031 is 2031 in every zone.
        const velari::test::OwnScreenServices services(
            [] {
                return engine::instantFromCivilUtc({ 2031, 6, 15, 12, 0, 0, 0 });
            },
            &testing::startedService());
        // The cast carries a profile, so this tab has a yearly part, unlike the tabs built from a
        // chart and a clock.
        LalKitabTab tab(services, test::castOf(testing::india(), sunAndMercuryInLeo()));
        const int year = 2031;
        EXPECT_FALSE(tab.isLoading()); // the load starts after the first frame
        QCoreApplication::processEvents();
        ASSERT_TRUE(tab.isLoading());
        EXPECT_FALSE(tab.nextButton()->isEnabled());
        EXPECT_FALSE(tab.previousButton()->isEnabled());
        // Called directly, because a click on the disabled button would not reach the method. The
        // method itself has to refuse the step while a load runs.
        tab.nextYear(); // ignored while loading
        EXPECT_EQ(tab.year(), year);
        settle();
        ASSERT_FALSE(tab.isLoading());
        ASSERT_TRUE(tab.reading().has_value()) << tab.error().value_or("").toStdString();
        EXPECT_TRUE(tab.nextButton()->isEnabled());
        tab.nextButton()->click();
        EXPECT_EQ(tab.year(), year + 1);
        // The title takes the new year as soon as the button is clicked, before the event loop
        // runs again.
        EXPECT_EQ(tab.annualCard()->titleLabel()->text(),
            "Annual prediction (LK) · " + QString::number(year + 1));
        settle();
        EXPECT_FALSE(tab.isLoading());
    }

    TEST(LalKitabTab, AFailedAnnualLoadShowsTheFriendlyTextBesideTheNatalReading)
    {
        // The services get a plain pointer, so the holder is declared first and is destroyed after
        // both the services and the tab.
        auto service = testing::failingService();
        const velari::test::OwnScreenServices services({}, service.get());
        LalKitabTab tab(services, test::castOf(testing::india(), sunAndMercuryInLeo()));
        // The natal reading does not wait for the yearly one: the grid is there before the load
        // has even begun.
        EXPECT_EQ(tab.errorCard(), nullptr);
        ASSERT_NE(tab.houseGrid(), nullptr);
        QCoreApplication::processEvents();
        settle();
        ASSERT_TRUE(tab.error().has_value());
        EXPECT_TRUE(tab.error()->startsWith("Jyotish init failed: ")) << tab.error()->toStdString();
        ASSERT_NE(tab.annualErrorLabel(), nullptr);
        EXPECT_EQ(tab.annualErrorLabel()->text(), *tab.error());
        // A failed load must release the year buttons too, or the reader would be stuck on the
        // year that failed.
        EXPECT_TRUE(tab.nextButton()->isEnabled());
    }

    // A chart alone records its birth's offset (+05:30 here); its text is
    // written on the clock it was given, whose date at 02:00 UTC on 1 June
    // 2026 is still 31 May in New York (summer time, UTC-4).
    TEST(LalKitabTab, AChartAloneIsWrittenOnTheClockItWasGiven)
    {
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 6, 1, 2, 0, 0, 0 });
        const velari::test::OwnScreenServices services(
            [now] { return now; }, &testing::startedService());
        engine::VedicChart chart = sunAndMercuryInLeo();
        // This makes the two clocks disagree. At +05:30 the moment is 07:30 on 1 June, so a text
        // written on the birth's offset would carry the wrong date for New York.
        chart.utcOffsetMinutes = 330;
        for (const char* zone : { "America/New_York", "Asia/Kolkata" }) {
            SCOPED_TRACE(zone);
            LalKitabTab tab(services, chart, app::ZoneClock(zone, 0));
            ASSERT_NE(tab.copyShareBar(), nullptr);
            tab.copyShareBar()->copyButton()->click();
            // Qt works out the expected date from the zone's name, independently of the clock
            // under test. The C locale keeps the month's name in English whatever the machine's
            // language.
            const QDateTime there = QDateTime::fromMSecsSinceEpoch(
                now.time_since_epoch().count(), QTimeZone(QByteArray(zone)));
            const QString day = QLocale::c().toString(there.date(), QStringLiteral("dd MMM yyyy"));
            EXPECT_TRUE(QApplication::clipboard()->text().contains("Generated: " + day))
                << QApplication::clipboard()->text().left(80).toStdString();
        }
    }

    TEST(LalKitabTab, TheBarCopiesTheReadingAsText)
    {
        const velari::test::OwnScreenServices services({}, &testing::startedService());
        LalKitabTab tab(services, sunAndMercuryInLeo(), IndiaClock);
        ASSERT_NE(tab.copyShareBar(), nullptr);
        ASSERT_FALSE(tab.copyShareBar()->isEmptyBar());
        tab.copyShareBar()->copyButton()->click();
        const QString text = QApplication::clipboard()->text();
        EXPECT_TRUE(text.startsWith("VELARI — LAL KITAB\nGenerated: ")) << text.toStdString();
        // One string spans several lines, so it also fixes their order: the Lagna, a blank line,
        // the heading, then the Sun as first planet.
        EXPECT_TRUE(
            text.contains("\nLagna (D1): Aries\n\nPlanet placements:\n• Sun · House 5 · Leo\n"));
        EXPECT_TRUE(text.contains("\nDebts (Rin):\n"));
        EXPECT_TRUE(text.endsWith("\n\nGenerated with Velari\n"));
        // The message may come after the click returns, so it is waited for. The comparison below
        // repeats the check because, unlike a wait that ran out, it prints the message that was
        // found.
        EXPECT_TRUE(velari::test::waitUntil([&] {
            return SnackbarHost::of(&tab)->message() == QString("Copied Lal Kitab analysis");
        }));
        EXPECT_EQ(SnackbarHost::of(&tab)->message(), QString("Copied Lal Kitab analysis"));
    }

    // 19:50 UTC on 15 June is 01:20 on 16 June in New Delhi (+05:30): the
    // shared file and its "Generated" line both take the kundli's date.
    TEST(LalKitabTab, TheSharedFileIsNamedOnTheDateItsTextWasGenerated)
    {
        // Stands before the share so that the file is written into this folder. The list of files
        // below can then be compared whole, which also proves that one share writes one file.
        velari::test::TemporaryTempPath temp;
        const velari::test::OwnScreenServices services(
            [] {
                return engine::instantFromCivilUtc({ 2031, 6, 15, 19, 50, 0, 0 });
            },
            &testing::startedService());
        LalKitabTab tab(services, test::castOf(testing::india(), sunAndMercuryInLeo()));
        tab.show();
        ASSERT_NE(tab.copyShareBar(), nullptr);
        tab.copyShareBar()->shareButton()->click();
        const QString name = QStringLiteral("Lal Kitab analysis - 2031-06-16.txt");
        ASSERT_EQ(temp.files(), QStringList { name });
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("\nGenerated: 16 Jun 2031, ")))
            << text.left(80).toStdString();
        // Sharing can leave a window open that belongs to the tab. Child widgets that are part of
        // the tab's own layout are not windows and are left alone.
        for (auto* dialog : tab.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dialog->isWindow()) dialog->close();
    }

} // namespace
} // namespace velari::screens
