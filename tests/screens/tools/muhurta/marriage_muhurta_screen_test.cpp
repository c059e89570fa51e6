/*
 * Drives the marriage muhurta screen through its three steps, place, span and ranked days, with a
 * fake source, a fixed clock and a two-city list in place of the real ones. A test first sets what
 * the source and controller will answer, then opens the screen, starts a scan and calls settle()
 * before it reads the result. Until then the screen reports that it is scanning. The finished
 * ranking feeds the day model, the labels and the shared texts, and it keeps the city and span it
 * was made with. Plain tests beside these check the exclusion lines and the merging of partial
 * rankings without a screen.
 */
#include "screens/tools/muhurta/marriage_muhurta_screen.h"

#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/states.h"
#include "screens/tools/muhurta/marriage_day_list.h"
#include "screens/tools/muhurta/marriage_muhurta_text.h"
#include "screens/tools/muhurta/muhurta_source.h"
#include "tests/screens/tools/muhurta/muhurta_test_support.h"
#include "tests/support/fake_router.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;
using engine::CivilDate;

namespace {

// Both windows are fixed in UTC, so the expected texts depend only on the clock a test uses. At
// UTC+5:30 they read 09:00 to 10:30 and 13:30 to 15:00.
engine::MarriageMuhurtaDay rankedDay(const CivilDate& date, engine::MarriageMuhurtaRating rating)
{
    engine::MarriageMuhurtaDay day;
    day.date = date;
    day.rating = rating;
    // 03:30 UTC is 09:00 at a city on UTC+5:30.
    day.bestWindows = { window(date, "Amrit", utc(date.year, date.month, date.day, 3, 30),
                            utc(date.year, date.month, date.day, 5, 0)),
        window(date, "Labh", utc(date.year, date.month, date.day, 8, 0),
            utc(date.year, date.month, date.day, 9, 30)) };
    return day;
}

class MarriageMuhurtaTest : public ::testing::Test {
protected:
    // This runs after the test body's own variables are gone, the screen among them, but while the
    // source and controller still exist, so work left over from a scan can finish against live
    // objects.
    void TearDown() override { settle(); }

    // The default city, the chart preferences and failCities must be set before this call, because
    // the screen is settled by the time it returns. Its callbacks point into the fixture, so the
    // screen must not outlive the test.
    std::unique_ptr<MarriageMuhurtaScreen> open(MarriageCouple couple = {})
    {
        MarriageMuhurtaDeps deps;
        deps.source = source;
        // The flag is read at each call, not when the screen is built, so a test can clear it and
        // have a retry succeed.
        deps.cities = [this] {
            if (failCities) throw app::PlaceDataError("fixture: no cities");
            return std::vector<app::Place> { delhi(), pune() };
        };
        // 04:00 UTC is 09:30 at UTC+5:30, so today is 10 March 2026 both in UTC and in the two
        // cities.
        deps.clock = [] { return utc(2026, 3, 10, 4, 0); };
        auto screen = std::make_unique<MarriageMuhurtaScreen>(
            fixture.servicesFor(router), std::move(couple), QString(), deps);
        settle();
        return screen;
    }

    ControllerFixture fixture;
    FakeRouter router;
    std::shared_ptr<FakeMuhurtaSource> source = std::make_shared<FakeMuhurtaSource>();
    bool failCities = false;
};

} // namespace

TEST_F(MarriageMuhurtaTest, WalksTheThreeSteps)
{
    fixture.controller->setDefaultCity(pune().name);
    app::ChartPreferences raman = app::DefaultChartPreferences;
    raman.siderealMode = engine::SiderealMode::raman;
    fixture.controller->setChartPreferences(raman);
    // The better day has the later date, so finding 20 March in row 0 further down shows that the
    // rows keep the source's order and are not sorted by date.
    source->ranked = { rankedDay({ 2026, 3, 20 }, engine::MarriageMuhurtaRating::strong),
        rankedDay({ 2026, 3, 12 }, engine::MarriageMuhurtaRating::good) };
    auto screen = open();
    EXPECT_EQ(screen->step(), 0);
    EXPECT_EQ(screen->subtitleLabel()->text(), "Panchang-based timing windows");
    ASSERT_TRUE(screen->place());
    EXPECT_EQ(screen->place()->name, pune().name);
    // Widgets are looked up through stepCard() again after each change of step, so the test does
    // not lean on a pointer from an earlier step.
    auto* next = screen->stepCard()->findChild<QPushButton*>("nextButton");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(screen->step(), 1);
    for (const char* span : { "span30", "span60", "span90", "span180", "chosenRange" })
        EXPECT_NE(screen->stepCard()->findChild<QWidget*>(span), nullptr) << span;
    screen->setSpanDays(60);
    screen->stepCard()->findChild<QPushButton*>("findDatesButton")->click();
    // The last step is shown as soon as the scan starts, before there is a ranking. settle() then
    // lets the scan end.
    EXPECT_EQ(screen->step(), 2);
    EXPECT_TRUE(screen->isScanning());
    settle();
    EXPECT_FALSE(screen->isScanning());
    EXPECT_EQ(source->lastDays, 60);
    EXPECT_EQ(source->lastPreferences, raman); // the days are read in the user's frame
    ASSERT_TRUE(screen->ranking());
    auto* list = screen->stepCard()->findChild<MarriageDayListView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->model(), nullptr);
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(screen->dayModel()->rowAt(0).date, "20 Mar 2026");
    EXPECT_EQ(screen->dayModel()->rowAt(0).rating, "Strong");
    EXPECT_TRUE(screen->shareAllButton()->isVisibleTo(screen.get()));
    auto* best = screen->stepCard()->findChild<QWidget*>("bestDatesCard");
    ASSERT_NE(best, nullptr);
    // The subtitle is looked for by its text among the labels of the card, so the test does not
    // depend on where the label stands.
    bool subtitleFound = false;
    for (auto* label : best->findChildren<QLabel*>())
        subtitleFound |= label->text() == QString::fromStdString("2 ranked days in " + pune().name);
    EXPECT_TRUE(subtitleFound);
    screen->stepCard()->findChild<QPushButton*>("changeRangeButton")->click();
    EXPECT_EQ(screen->step(), 1);
    EXPECT_TRUE(screen->ranking()); // the ranking stays on the way back
}

TEST_F(MarriageMuhurtaTest, ACityListFailureShowsItsErrorWithRetry)
{
    // Set before open(), so the very first load of the city list fails.
    failCities = true;
    auto screen = open();
    ASSERT_TRUE(screen->cityError());
    auto* error = screen->stepCard()->findChild<ErrorCard*>();
    ASSERT_NE(error, nullptr);
    // Without a city there is no place to search, so the way to the next step is closed until a
    // retry succeeds.
    EXPECT_FALSE(screen->stepCard()->findChild<QPushButton*>("nextButton")->isEnabled());
    failCities = false;
    // Retry asks for the cities again; the flag was cleared first, so this time a place is chosen
    // and the error card goes away.
    error->retryButton()->click();
    settle();
    EXPECT_FALSE(screen->cityError());
    EXPECT_TRUE(screen->place());
    EXPECT_EQ(screen->stepCard()->findChild<ErrorCard*>(), nullptr);
}

TEST_F(MarriageMuhurtaTest, AnEmptyRankingShowsNoWindowsFound)
{
    auto screen = open();
    // The scan can be started from the first step without walking through the buttons. The test
    // gives the source no days and no exclusions, which leads to this general text; with
    // exclusions the screen names the reasons instead.
    screen->scanMarriageDays();
    settle();
    auto* empty = screen->stepCard()->findChild<EmptyState*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No windows found");
    EXPECT_EQ(empty->messageLabel()->text(), "Try a longer range or a different city.");
    EXPECT_FALSE(screen->shareAllButton()->isVisibleTo(screen.get()));
}

TEST_F(MarriageMuhurtaTest, DayCardsExpandAndCollapseOnTheCitysClock)
{
    source->ranked = { rankedDay({ 2026, 3, 20 }, engine::MarriageMuhurtaRating::strong) };
    fixture.controller->setDefaultCity(pune().name);
    auto screen = open();
    screen->scanMarriageDays();
    settle();
    auto* list = screen->stepCard()->findChild<MarriageDayListView*>();
    ASSERT_NE(list, nullptr);
    // A reference to the screen's own model, so each later check reads the rows as they are at
    // that moment.
    const MarriageDayModel& days = *screen->dayModel();
    ASSERT_EQ(days.rowCount(), 1);
    EXPECT_FALSE(days.rowAt(0).expanded);
    EXPECT_EQ(days.rowAt(0).topLine, "Top: Amrit · 09:00 AM");
    // Kept to show that closing the day brings back exactly this height, not just a smaller one.
    const int collapsedHeight = list->height();
    screen->toggleDay(0);
    // The same list, its one row now open.
    EXPECT_EQ(screen->stepCard()->findChild<MarriageDayListView*>(), list);
    ASSERT_TRUE(days.rowAt(0).expanded);
    ASSERT_EQ(days.rowAt(0).windows.size(), 2U);
    EXPECT_EQ(days.rowAt(0).windows[0].name, "Amrit (Day Choghadiya)");
    EXPECT_EQ(days.rowAt(0).windows[0].range, "09:00 AM – 10:30 AM");
    EXPECT_EQ(days.rowAt(0).windows[1].range, "01:30 PM – 03:00 PM");
    EXPECT_GT(list->height(), collapsedHeight);
    screen->toggleDay(0);
    EXPECT_FALSE(days.rowAt(0).expanded);
    EXPECT_EQ(list->height(), collapsedHeight);
    // A new search clears the expanded cards.
    screen->toggleDay(0);
    screen->scanMarriageDays();
    // Checked before settle(): the open days are cleared when the search starts, not when its
    // result arrives. Positions kept from the old ranking could otherwise open other days in the
    // new one.
    EXPECT_TRUE(screen->expandedDays().empty());
    settle();
}

TEST_F(MarriageMuhurtaTest, DayAndAllDatesTextsWithAndWithoutACouple)
{
    const auto day = rankedDay({ 2026, 3, 20 }, engine::MarriageMuhurtaRating::good);
    // The last argument is true here, which gives 24-hour times: 08:00 UTC plus 330 minutes is
    // 13:30, with no AM or PM.
    const app::PlaceClock clock(pune(), 330, true);
    EXPECT_EQ(marriageDayText(day, clock),
        "20 Mar 2026 · Good\n"
        "  Amrit (Day Choghadiya): 09:00 – 10:30\n"
        "  Labh (Day Choghadiya): 13:30 – 15:00\n");
    EXPECT_EQ(marriageDayShareText(day, clock),
        "Marriage muhurta — " + pune().name + "\n" + marriageDayText(day, clock));
    // Two empty names make an empty couple text, and the Couple line is then left out altogether,
    // so Scan follows the heading directly.
    const auto alone = marriageDatesText({ day }, clock, coupleText("", ""), 30);
    EXPECT_EQ(alone,
        "Marriage muhurta — " + pune().name + "\nScan: next 30 days\n\n"
            + marriageDayText(day, clock) + "\n");
    const auto couple = marriageDatesText({ day }, clock, coupleText("Asha", "Ravi"), 60);
    // The leading and trailing line breaks in the searched text pin the order: the couple comes
    // right before the scan line, and an empty line follows before the days.
    EXPECT_NE(couple.find("\nCouple: Asha & Ravi\nScan: next 60 days\n\n"), std::string::npos);
    EXPECT_EQ(ratingLabel(engine::MarriageMuhurtaRating::strong), "Strong");
    EXPECT_EQ(ratingLabel(engine::MarriageMuhurtaRating::moderate), "Moderate");
}

TEST_F(MarriageMuhurtaTest, TheRankingKeepsItsCityAndSpanAfterAChange)
{
    source->ranked = { rankedDay({ 2026, 3, 20 }, engine::MarriageMuhurtaRating::strong) };
    fixture.controller->setDefaultCity(pune().name);
    MarriageCouple couple;
    couple.partnerNameA = "Asha";
    couple.partnerNameB = "Ravi";
    auto screen = open(couple);
    EXPECT_EQ(screen->subtitleLabel()->text(), "For Asha & Ravi");
    screen->scanMarriageDays();
    settle();
    // City and span are both changed after the scan and no new scan is run, so the texts below
    // must come from what the ranking stored and not from the current choices.
    screen->setStep(0);
    screen->setPlace(delhi());
    screen->setStep(1);
    screen->setSpanDays(60);
    screen->setStep(2);
    const auto text = screen->allDatesText();
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with the old city's heading.
    EXPECT_EQ(text.rfind("Marriage muhurta — " + pune().name + "\n", 0), 0U);
    // The first scan ran with the span the screen opens with, 30 days. The 60 chosen later must
    // not appear as the span of a ranking it did not make.
    EXPECT_NE(text.find("Scan: next 30 days"), std::string::npos);
    EXPECT_NE(screen->dayText(0).find(pune().name), std::string::npos);
    bool subtitleFound = false;
    for (auto* label : screen->stepCard()->findChildren<QLabel*>())
        subtitleFound |= label->text() == QString::fromStdString("1 ranked day in " + pune().name);
    EXPECT_TRUE(subtitleFound);
}

TEST_F(MarriageMuhurtaTest, AFailedRankingShowsTheFriendlyTextAndRetryRanksAgain)
{
    source->ranked = { rankedDay({ 2026, 3, 20 }, engine::MarriageMuhurtaRating::strong) };
    source->failRanking = true;
    auto screen = open();
    screen->setStep(1);
    screen->scanMarriageDays();
    settle();
    EXPECT_FALSE(screen->isScanning());
    EXPECT_FALSE(screen->ranking());
    ASSERT_TRUE(screen->errorText());
    // The screen shows its own wording for a failed calculation, and the error card repeats the
    // same text.
    EXPECT_EQ(*screen->errorText(),
        "Could not complete the calculation. Please check the details and retry.");
    auto* error = screen->stepCard()->findChild<ErrorCard*>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), *screen->errorText());
    ASSERT_NE(error->retryButton(), nullptr);

    {
        // The flag is changed under the source's mutex, and the block ends the lock before the
        // click starts another scan.
        std::lock_guard lock(source->mutex);
        source->failRanking = false;
    }
    error->retryButton()->click();
    EXPECT_TRUE(screen->isScanning());
    settle();
    // The count includes the failed run, so two means that Retry asked the source exactly once
    // more.
    EXPECT_EQ(source->rankings, 2);
    EXPECT_FALSE(screen->errorText());
    ASSERT_TRUE(screen->ranking());
    EXPECT_EQ(screen->ranking()->days.size(), 1U);
    EXPECT_EQ(screen->stepCard()->findChild<ErrorCard*>(), nullptr);
    EXPECT_NE(screen->stepCard()->findChild<QWidget*>("bestDatesCard"), nullptr);
}

// One line per reason days were left out: a run from the first date searched
// reads "until", others their dates.
TEST(MarriageExclusionLines, OneLinePerReason)
{
    using engine::WeddingExclusion;
    const engine::CivilDate first { 2026, 12, 16 };
    std::vector<engine::CivilDate> kharmas;
    // The loop includes both ends and crosses the new year: 16 days of December and 14 of January
    // make 30 dates.
    for (engine::CivilDate d = first; d <= engine::CivilDate { 2027, 1, 14 };
         d = engine::addDays(d, 1))
        kharmas.push_back(d);
    // Each entry takes a different form. The run from the first date searched reads "until", two
    // neighbouring dates read "from" and "to", a single date reads "on", and dates with gaps give
    // their number with the first and last date.
    const std::vector<engine::ExcludedWeddingDays> excluded {
        { WeddingExclusion::kharmasSagittarius, kharmas },
        { WeddingExclusion::combustVenus, { { 2027, 1, 20 }, { 2027, 1, 21 } } },
        { WeddingExclusion::vishti, { { 2027, 1, 25 } } },
        { WeddingExclusion::nakshatra, { { 2027, 1, 16 }, { 2027, 1, 19 }, { 2027, 1, 30 } } },
    };
    EXPECT_EQ(exclusionLines(excluded, first),
        (std::vector<std::string> { "Kharmas (Sun in Sagittarius) until 14 Jan 2027",
            "Combust Venus from 20 Jan 2027 to 21 Jan 2027",
            "Vishti (Bhadra) karana on 25 Jan 2027",
            "Nakshatra at sunrise not one for weddings on 3 days from 16 Jan 2027 to 30 Jan "
            "2027" }));
    EXPECT_EQ(noWeddingDatesTitle(60), "No wedding dates in the next 60 days");
}

// Days left out are named under the ranked days, and with none left the
// screen says so with the same lines.
TEST_F(MarriageMuhurtaTest, DaysLeftOutAreNamedAndAnEmptyRankingSaysWhy)
{
    fixture.controller->setDefaultCity(pune().name);
    source->excluded = { { engine::WeddingExclusion::kharmasSagittarius,
        { { 2026, 12, 16 }, { 2026, 12, 17 } } } };
    source->ranked = { rankedDay({ 2027, 1, 20 }, engine::MarriageMuhurtaRating::strong) };
    auto screen = open();
    screen->setSpanDays(60);
    screen->scanMarriageDays();
    settle();
    ASSERT_TRUE(screen->ranking());
    auto* note = screen->stepCard()->findChild<QLabel*>("exclusionNote");
    ASSERT_NE(note, nullptr);
    // Only the start of the line is checked, because its ending depends on the first date
    // searched.
    EXPECT_TRUE(note->text().startsWith("Kharmas (Sun in Sagittarius) "));

    // The exclusions stay in the source, so the second scan has reasons to give but no days. That
    // selects the named empty state with the span in its title, not the general one.
    source->ranked.clear();
    screen->setStep(1);
    screen->scanMarriageDays();
    settle();
    auto* empty = screen->stepCard()->findChild<EmptyState*>("noWeddingDates");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No wedding dates in the next 60 days");
    EXPECT_TRUE(empty->messageLabel()->text().startsWith("Kharmas (Sun in Sagittarius) "));
}

// Longer spans and a chosen range: the source is asked for the whole span
// from its first day, and the ranking keeps the range it was cast for.
// The five span choices fit the card at every width, wrapping on a narrow
// window, and the Back and Find buttons stand clear below them.
TEST_F(MarriageMuhurtaTest, TheSpanChoicesWrapInsideTheCardAboveItsButtons)
{
    fixture.controller->setDefaultCity(pune().name);
    auto screen = open();
    screen->setStep(1);
    // A narrow, a middle and a wide window, so the choices are measured both where they have to
    // wrap and where there is room to spare.
    for (const int width : { 360, 800, 1400 }) {
        SCOPED_TRACE(width);
        screen->resize(width, 900);
        screen->show();
        settle();
        QWidget* card = screen->stepCard();
        // Card, chips and button are all mapped to the screen's coordinates; their own positions
        // are relative to different parents and could not be compared.
        const QRect cardBox(card->mapTo(screen.get(), QPoint(0, 0)), card->size());
        int chipsBottom = 0;
        for (const char* span : { "span30", "span60", "span90", "span180", "chosenRange" }) {
            auto* chip = card->findChild<QWidget*>(span);
            ASSERT_NE(chip, nullptr) << span;
            const QRect box(chip->mapTo(screen.get(), QPoint(0, 0)), chip->size());
            EXPECT_TRUE(cardBox.contains(box)) << span;
            EXPECT_LE(box.right(), screen->width()) << span; // in sight, no sideways scroll
            // The lowest edge over all chips, however many lines they wrap to. The Back button
            // must start at least 8 pixels below it.
            chipsBottom = std::max(chipsBottom, box.bottom());
        }
        auto* back = card->findChild<QPushButton*>("backButton");
        ASSERT_NE(back, nullptr);
        EXPECT_GE(back->mapTo(screen.get(), QPoint(0, 0)).y(), chipsBottom + 8);
    }
}

TEST_F(MarriageMuhurtaTest, TheSpanIsThirtySixtyNinetyOrHundredEightyDaysOrAChosenRange)
{
    fixture.controller->setDefaultCity(pune().name);
    auto screen = open();
    screen->setStep(1);
    screen->setSpanDays(180);
    screen->scanMarriageDays();
    settle();
    EXPECT_EQ(source->lastDays, 180);
    ASSERT_TRUE(screen->ranking());
    EXPECT_FALSE(screen->ranking()->chosenRange);

    screen->setChosenRange({ 2026, 4, 1 }, { 2026, 5, 15 });
    // Both ends count: 1 to 30 April is 30 days and 1 to 15 May is 15, which makes 45.
    EXPECT_EQ(screen->spanDays(), 45);
    ASSERT_TRUE(screen->chosenRangeStart());
    screen->scanMarriageDays();
    settle();
    EXPECT_EQ(source->lastDays, 45);
    ASSERT_TRUE(screen->ranking());
    EXPECT_TRUE(screen->ranking()->chosenRange);
    EXPECT_EQ(screen->ranking()->firstDay, (engine::CivilDate { 2026, 4, 1 }));
    // A span chip goes back to counting from today.
    screen->setSpanDays(90);
    // Choosing a span drops the chosen start date; if it stayed, the next scan could still count
    // from April.
    EXPECT_FALSE(screen->chosenRangeStart());
    EXPECT_EQ(noWeddingDatesTitle({ 2026, 12, 17 }, { 2027, 1, 15 }),
        "No wedding dates from 17 Dec 2026 to 15 Jan 2027");
}

// Pieces of one long span merge into one ranking: the best days first, at
// most twenty, and the days left out by reason.
TEST(MarriageRankingPieces, MergeBestFirstAndByReason)
{
    // Days with only a date and a score, the two things the order of the merged ranking is checked
    // on.
    const auto day = [](int month, int d, int score) {
        engine::MarriageMuhurtaDay out;
        out.date = { 2026, month, d };
        out.score = score;
        return out;
    };
    engine::MarriageDayRanking first;
    first.days = { day(1, 10, 5), day(1, 20, 9) };
    first.excluded = { { engine::WeddingExclusion::vishti, { { 2026, 1, 3 } } } };
    first.searchedDays = 60;
    engine::MarriageDayRanking second;
    second.days = { day(3, 5, 9), day(3, 6, 1) };
    second.excluded = { { engine::WeddingExclusion::chaturmas, { { 2026, 3, 9 } } },
        { engine::WeddingExclusion::vishti, { { 2026, 3, 2 } } } };
    second.searchedDays = 30;
    const auto merged = mergedMarriageRankings({ first, second });
    // The order is 20 January (9), 5 March (9), 10 January (5), 6 March (1). The two nines tie,
    // and the earlier date goes first.
    ASSERT_EQ(merged.days.size(), 4U);
    EXPECT_EQ(merged.days[0].date, (engine::CivilDate { 2026, 1, 20 })); // 9, the earlier
    EXPECT_EQ(merged.days[1].date, (engine::CivilDate { 2026, 3, 5 }));
    EXPECT_EQ(merged.days[3].score, 1);
    // The pieces cover separate stretches of the span, so their searched days add up: 60 + 30.
    EXPECT_EQ(merged.searchedDays, 90);
    // Three entries become two, because vishti occurs in both pieces and its dates, 3 January and
    // 2 March, join under one reason. Chaturmas comes first although vishti was met first, so the
    // order of reasons is not the order of arrival.
    ASSERT_EQ(merged.excluded.size(), 2U);
    EXPECT_EQ(merged.excluded[0].reason, engine::WeddingExclusion::chaturmas);
    EXPECT_EQ(merged.excluded[1].dates.size(), 2U);

    // One piece alone with 25 days, to show that the limit of twenty holds even when there is
    // nothing to merge.
    engine::MarriageDayRanking many;
    for (int i = 1; i <= 25; ++i)
        many.days.push_back(day(5, i, i));
    EXPECT_EQ(mergedMarriageRankings({ many }).days.size(), 20U);
}
