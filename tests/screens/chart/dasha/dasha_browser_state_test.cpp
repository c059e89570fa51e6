/*
 * Checks how a reader moves through nested dasha periods and what is exported from there. An input
 * with the top-level periods comes either from the helper below or from buildDashaBrowserInput,
 * which takes a system by number. The state built on it keeps two things apart: the path the
 * reader has opened and the chain of periods running at a given moment. Drilling, going back and
 * jumping change the path, while the chain changes only when it is recomputed, which an export
 * does for its own moment. The caller passes that moment in, so the tests do not depend on the
 * machine's clock.
 */
#include "screens/chart/dasha/dasha_browser_state.h"

#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "screens/chart/dasha/dasha_texts.h"

#include "tests/screens/chart/dasha/dasha_test_support.h"

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;
    using engine::DashaSystemType;
    using testing::chartWithMoon;
    using testing::startedService;

    // Handed to the state as the present moment. The births of 1850, 1990 and 2100 are chosen
    // around it: past one cycle, within the first, and still to come.
    const CivilDateTime Now { 2026, 6, 1, 12, 0 };

    // Leaves the profile name and the balance unset. The tests of the CSV rely on this: one fills
    // both in, another expects no balance in its export.
    DashaBrowserInput vimshottariInput(const CivilDateTime& birth, double moonDeg = 200.0)
    {
        DashaBrowserInput input;
        input.title = "Vimshottari";
        input.system = DashaSystemType::vimshottari;
        input.birthDateTime = birth;
        input.mahas
            = engine::VimshottariDashaCalculator {}.mahadashaList(chartWithMoon(moonDeg), birth);
        return input;
    }

    // The first nine mahas of an 1850 birth ended by 1970: the list goes on
    // with the next cycle, whole, and now runs in it.
    TEST(DashaBrowserState, ABirthIn1850RunsInTheSecondCycle)
    {
        DashaBrowserState state(vimshottariInput({ 1850, 3, 1, 6, 0 }), Now);
        const auto& mahas = state.input().mahas;
        // Two cycles of nine. The list grows only when needed: the 1990 birth keeps its nine.
        ASSERT_EQ(mahas.size(), 18u);
        // The second cycle begins exactly where the first ends and with the same lord, so the
        // joined list has neither a gap nor a break in the order.
        EXPECT_EQ(mahas[9].start, mahas[8].end);
        EXPECT_EQ(mahas[9].lord, mahas[0].lord);
        ASSERT_EQ(state.running().size(), 5u);
        for (const DashaPeriod& period : state.running())
            EXPECT_TRUE(engine::dashaPeriodContains(period, Now)) << period.lord;
        EXPECT_LT(mahas[8].end, state.running().front().start);
    }

    // A birth still to come has no running period: nothing to go deeper into.
    TEST(DashaBrowserState, ABirthAfterNowHasNoRunningPathAndGoDeeperChangesNothing)
    {
        DashaBrowserState state(vimshottariInput({ 2100, 3, 1, 6, 0 }), Now);
        ASSERT_FALSE(state.input().mahas.empty());
        EXPECT_TRUE(state.running().empty());
        // The key tells the list to replay. A step that changes nothing must leave it alone, or
        // the same rows would be played again.
        const int key = state.listKey();
        EXPECT_FALSE(state.goDeeper(Now));
        EXPECT_TRUE(state.path().empty());
        EXPECT_EQ(state.listKey(), key);
        EXPECT_FALSE(state.focusPeriod(Now).has_value());
    }

    TEST(DashaBrowserState, ABirthIn1990RunsFiveLevelsAndGoDeeperShowsPraana)
    {
        DashaBrowserState state(vimshottariInput({ 1990, 8, 15, 14, 20 }), Now);
        ASSERT_EQ(state.running().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            // The cast relies on the levels being numbered from 0, for maha, to 4, for praana, in
            // order of depth. The running chain holds one period for each.
            EXPECT_EQ(state.running()[i].level, static_cast<DashaLevel>(i));
            EXPECT_TRUE(engine::dashaPeriodContains(state.running()[i], Now));
        }
        EXPECT_TRUE(state.goDeeper(Now));
        // The path takes the first four running periods, maha to sookshma in depth. The fifth is
        // not opened but is found among the rows shown, since praana has no level below it.
        ASSERT_EQ(state.path().size(), 4u);
        EXPECT_EQ(state.shownLevel(), DashaLevel::praana);
        EXPECT_EQ(state.focusPeriod(Now), state.running().back());
        const auto& shown = state.shownPeriods();
        EXPECT_NE(std::find(shown.begin(), shown.end(), state.running().back()), shown.end());
    }

    TEST(DashaBrowserState, DrillingFillsTheCacheOnceAndIgnoresPraana)
    {
        DashaBrowserState state(vimshottariInput({ 1990, 8, 15, 14, 20 }), Now);
        const int computedAtStart = state.computedCount(); // the running chain's four divisions
        const DashaPeriod maha = state.input().mahas.front();
        EXPECT_TRUE(state.drillInto(maha));
        EXPECT_EQ(state.shownLevel(), DashaLevel::antar);
        EXPECT_EQ(state.shownPeriods().size(), 9u);
        EXPECT_EQ(state.parent(), maha);
        const int afterFirst = state.computedCount();
        // At most one more division, because opening a maha divides that maha only. None would be
        // needed if the running chain had already divided it.
        EXPECT_LE(afterFirst, computedAtStart + 1);

        state.backOneLevel();
        state.drillInto(maha);
        // Going back keeps the result, so the same maha opens again without another division.
        EXPECT_EQ(state.computedCount(), afterFirst); // from the cache

        const DashaPeriod praana = state.running().back();
        const std::size_t depth = state.path().size();
        const int key = state.listKey();
        // Praana is the deepest level, so the call is refused and both the path and the list's key
        // stay as they were.
        EXPECT_FALSE(state.drillInto(praana));
        EXPECT_EQ(state.path().size(), depth);
        EXPECT_EQ(state.listKey(), key);
    }

    TEST(DashaBrowserState, CrumbsKeepThePathToTheirDepthAndAlwaysReplay)
    {
        DashaBrowserState state(vimshottariInput({ 1990, 8, 15, 14, 20 }), Now);
        ASSERT_TRUE(state.goDeeper(Now));
        // Read after goDeeper, so the checks below count only the jumps.
        int key = state.listKey();
        state.jumpToDepth(4); // the last crumb: the same path, the list replays
        EXPECT_EQ(state.path().size(), 4u);
        EXPECT_EQ(state.listKey(), ++key);
        // A depth is the number of periods kept in the path. Two leaves maha and antar open, so
        // the rows shown are pratyantars; zero leaves nothing open and shows the mahas.
        state.jumpToDepth(2);
        EXPECT_EQ(state.path().size(), 2u);
        EXPECT_EQ(state.shownLevel(), DashaLevel::pratyantar);
        state.jumpToDepth(0);
        EXPECT_TRUE(state.path().empty());
        EXPECT_EQ(state.shownLevel(), DashaLevel::maha);
        // At the top there is nothing to go back from, and the result says so.
        EXPECT_FALSE(state.backOneLevel());
    }

    TEST(DashaBrowserState, TheRunningChainGoesStalePastItsDeepestEnd)
    {
        DashaBrowserState state(vimshottariInput({ 1990, 8, 15, 14, 20 }), Now);
        const DashaPeriod praana = state.running().back();
        // The deepest period is the shortest and lies within the other four, so it is the first to
        // end.
        EXPECT_EQ(state.nextRunningChange(), praana.end);
        EXPECT_FALSE(state.runningIsStale(Now));
        // An end does not belong to its period. At that very moment the chain is already stale,
        // and the next praana starts there, as the last line checks.
        EXPECT_TRUE(state.runningIsStale(praana.end));
        state.recomputeRunning(praana.end);
        EXPECT_EQ(state.running().back().start, praana.end);
    }

    TEST(DashaBrowserState, TheMahaRunningAtBirthStartsBeforeBirth)
    {
        const CivilDateTime birth { 1990, 8, 15, 14, 20 };
        DashaBrowserState state(vimshottariInput(birth), Now);
        const DashaPeriod first = state.input().mahas.front();
        // Birth falls partway through the first maha, so its start is worked out backwards. Code
        // that takes the first start for the birth date would be wrong.
        EXPECT_LT(first.start, birth);
        EXPECT_TRUE(engine::dashaPeriodContains(first, birth));
        // This maha is over by Now, so the tag comes from the birth moment, not from the present
        // one.
        EXPECT_EQ(dashaRowTag(first, Now, birth), "Birth");
    }

    TEST(DashaBrowserInput, KalachakraTakesTheEngineDirectionNotThePada)
    {
        // Hasta pada 1 (160°..163°20'): the pada alone would say forward; the
        // savya/apasavya table runs Hasta's first padas backward.
        const engine::VedicChart chart = chartWithMoon(161.0);
        const DashaBrowserInput input = buildDashaBrowserInput(
            startedService().engine(), 4, chart, { 1990, 8, 15, 14, 20 }, "Test");
        EXPECT_EQ(input.system, DashaSystemType::kalachakra);
        EXPECT_EQ(input.kalachakraForward, engine::kalachakraForward(chart));
        // Stated outright as well, because the comparison above would also pass if the engine and
        // the input agreed on the wrong direction.
        EXPECT_FALSE(input.kalachakraForward);
        // The flag for Char keeps its forward default for another system, so the two directions
        // must not be read in place of each other.
        EXPECT_TRUE(input.charForward);
        EXPECT_FALSE(input.balance.has_value());
        EXPECT_FALSE(input.mahas.empty());
    }

    // Without a Moon there is no balance: the balance line reads a dash, and
    // Ashtottari, which does not apply then, reads "N/A".
    TEST(DashaBrowserInput, AChartWithoutAMoonShowsADashForItsBalance)
    {
        const CivilDateTime birth { 1990, 8, 15, 14, 20 };
        const auto& engine = startedService().engine();
        const engine::VedicChart noMoon = velari::test::chartWith(125.0, {});
        for (const int system : { 0, 1 }) { // Vimshottari, Yogini
            SCOPED_TRACE(system);
            const auto input = buildDashaBrowserInput(engine, system, noMoon, birth, "A");
            ASSERT_TRUE(input.balance.has_value());
            // The balance is there but has no lord to name, so callers must not take a filled
            // optional to mean that a Moon was found.
            EXPECT_EQ(engine::balanceText(*input.balance), "— ");
        }
        const auto ashtottari = buildDashaBrowserInput(engine, 3, noMoon, birth, "A");
        ASSERT_TRUE(ashtottari.balance.has_value());
        EXPECT_EQ(engine::balanceText(*ashtottari.balance), "N/A ");
    }

    TEST(DashaBrowserInput, EachSystemBringsItsMahasBalanceAndDirection)
    {
        // Leo lagna (even index): Char runs forward; a Virgo lagna runs back.
        const CivilDateTime birth { 1990, 8, 15, 14, 20 };
        const auto& engine = startedService().engine();
        const auto vimshottari
            = buildDashaBrowserInput(engine, 0, chartWithMoon(200.0), birth, "A");
        EXPECT_EQ(vimshottari.mahas.size(), 9u);
        ASSERT_TRUE(vimshottari.balance.has_value());
        // The balance is what remains of the maha running at birth, so its lord has to be that of
        // the first maha in the list.
        EXPECT_EQ(vimshottari.balance->lord, vimshottari.mahas.front().lord);
        const auto yogini = buildDashaBrowserInput(engine, 1, chartWithMoon(200.0), birth, "A");
        EXPECT_TRUE(yogini.balance.has_value());
        EXPECT_TRUE(std::all_of(yogini.mahas.begin(), yogini.mahas.end(),
            [](const DashaPeriod& p) { return p.level == DashaLevel::maha; }));
        // The second angle is the lagna: 125° / 30 gives index 4, Leo, and 155° / 30 gives index
        // 5, Virgo. Even runs forward and odd runs back.
        EXPECT_TRUE(
            buildDashaBrowserInput(engine, 2, chartWithMoon(200.0, 125.0), birth, "A").charForward);
        EXPECT_FALSE(
            buildDashaBrowserInput(engine, 2, chartWithMoon(200.0, 155.0), birth, "A").charForward);
        EXPECT_FALSE(buildDashaBrowserInput(engine, 2, chartWithMoon(200.0), birth, "A").balance);
    }

    // Whether two periods are the same row of the CSV: level, lord and start.
    bool sameRow(const DashaPeriod& a, const DashaPeriod& b)
    {
        return a.level == b.level && a.lord == b.lord && a.start == b.start;
    }

    TEST(DashaBrowserCsv, MahasThenThePathWithItsSubPeriodsThenTheRunningPathEachOnce)
    {
        DashaBrowserInput input = vimshottariInput({ 1990, 8, 15, 14, 20 });
        input.profileName = "Asha";
        // The amounts are made up. Only the lord is compared below, which is enough to show that
        // the balance is passed on.
        input.balance = engine::DashaBalance { input.mahas.front().lord, 3, 2, 1 };
        DashaBrowserState state(input, Now);
        // A maha that is not running keeps the opened path and the running chain apart below the
        // top level. Were it the running one, some of the chain could already be among the rows
        // and the count below would change.
        const DashaPeriod maha = state.input().mahas.front(); // not the running maha
        ASSERT_FALSE(engine::dashaPeriodContains(maha, Now));
        state.drillInto(maha);
        // Copied, because the next drill replaces the periods shown while these are still needed
        // for the comparison.
        const std::vector<DashaPeriod> antars = state.shownPeriods();
        state.drillInto(antars.front());
        const std::vector<DashaPeriod> pratyantars = state.shownPeriods();

        const reports::DashaCsvInput csv = state.exportBrowserCsv(Now);
        EXPECT_EQ(csv.kundliName, "Asha");
        EXPECT_EQ(csv.systemTitle, "Vimshottari");
        ASSERT_TRUE(csv.balance.has_value());
        EXPECT_EQ(csv.balance->lord, maha.lord);
        ASSERT_EQ(csv.runningPath.size(), 5u);
        EXPECT_EQ(csv.runningPath, state.running());

        // 9 mahas, the path's two periods are already rows, 9 antars, 9
        // pratyantars, then the running antar .. praana (the running maha is a row).
        ASSERT_EQ(csv.rows.size(), 9u + 9u + 9u + 4u);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_TRUE(sameRow(csv.rows[i], state.input().mahas[i])) << i;
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_TRUE(sameRow(csv.rows[9 + i], antars[i])) << i;
            EXPECT_TRUE(sameRow(csv.rows[18 + i], pratyantars[i])) << i;
        }
        // Starts at 1 because the running maha is already among the first nine. The running antar
        // is then row 26 + 1 = 27 and the praana row 30.
        for (std::size_t i = 1; i < 5; ++i)
            EXPECT_TRUE(sameRow(csv.rows[26 + i], csv.runningPath[i])) << i;
        // Compares every pair once, so a period that belongs to more than one group would be
        // caught wherever its second row stood.
        for (std::size_t i = 0; i < csv.rows.size(); ++i)
            for (std::size_t j = i + 1; j < csv.rows.size(); ++j)
                EXPECT_FALSE(sameRow(csv.rows[i], csv.rows[j])) << i << " " << j;
    }

    TEST(DashaBrowserCsv, NoRunningPeriodGivesNoRunningPathAndOnlyTheMahas)
    {
        DashaBrowserState state(vimshottariInput({ 2100, 3, 1, 6, 0 }), Now);
        const reports::DashaCsvInput csv = state.exportBrowserCsv(Now);
        EXPECT_TRUE(csv.runningPath.empty());
        EXPECT_EQ(csv.rows.size(), state.input().mahas.size());
        EXPECT_FALSE(csv.balance.has_value());
        // The written text leaves the section out as well, with no heading over an empty list.
        EXPECT_EQ(reports::dashaCsvText(csv).find("Running path,"), std::string::npos);
    }

    TEST(DashaBrowserCsv, TheRunningPathIsRecomputedForTheExportsNow)
    {
        DashaBrowserState state(vimshottariInput({ 1990, 8, 15, 14, 20 }), Now);
        const DashaPeriod praana = state.running().back();
        // Exported at the moment the praana ends, when the chain kept by the state is already
        // stale.
        const reports::DashaCsvInput csv = state.exportBrowserCsv(praana.end);
        ASSERT_FALSE(csv.runningPath.empty());
        EXPECT_EQ(csv.runningPath.back().start, praana.end);
        // An export is not read-only: the recomputed chain stays in the state, so the rows on
        // screen and the CSV agree afterwards.
        EXPECT_EQ(state.running(), csv.runningPath);
    }

    TEST(DashaBrowserInput, AnEngineNotStartedRefuses)
    {
        // The refusal is an exception and not an input with an empty list, which could be mistaken
        // for a chart without periods.
        EXPECT_THROW((void)buildDashaBrowserInput(testing::idleService().engine(), 0,
                         chartWithMoon(200.0), { 1990, 1, 1 }, "A"),
            engine::JyotishException);
    }

} // namespace
} // namespace velari::screens
