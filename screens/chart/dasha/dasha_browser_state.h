#pragma once

// What the dasha period browser shows and remembers, without widgets: the
// system's maha periods, the path drilled into, the chain running now and
// the cache of sub-periods computed so far.

#include "engine/dasha/dasha_period.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/ephemeris/enums.h"
#include "reports/csv/csv_exports.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {
struct VedicChart;
class Jyotish;
}

namespace velari::screens {

// The fixed inputs of one browser: one system of one chart.
struct DashaBrowserInput {
    std::string title; // "Vimshottari" .. "Kalachakra"
    std::string profileName;
    std::vector<engine::DashaPeriod> mahas; // in time order
    engine::DashaSystemType system = engine::DashaSystemType::vimshottari;
    engine::CivilDateTime birthDateTime;
    std::optional<engine::DashaBalance> balance; // none for Char and Kalachakra
    bool charForward = true;
    bool kalachakraForward = true;
    bool use24HourTime = false; // the clock of the levels of hours
    // The interpretation language: Char and Kalachakra signs are named in it.
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
};

// True when the system applies to the chart: all but Ashtottari always do.
[[nodiscard]] bool dashaSystemApplies(
    const engine::Jyotish& engine, int systemIndex, const engine::VedicChart& chart);

// The maha periods, balance and direction flags of the system (index 0..4 of
// dashaSystems()) for the chart, through the facade's calculators; throws
// what they throw (the engine not started, a bad chart).
[[nodiscard]] DashaBrowserInput buildDashaBrowserInput(const engine::Jyotish& engine,
    int systemIndex, const engine::VedicChart& chart, const engine::CivilDateTime& birth,
    const std::string& profileName);

class DashaBrowserState {
public:
    // Computes the running path at now.
    DashaBrowserState(DashaBrowserInput input, const engine::CivilDateTime& now);

    [[nodiscard]] const DashaBrowserInput& input() const { return m_input; }
    [[nodiscard]] const std::vector<engine::DashaPeriod>& path() const { return m_path; }
    // Maha downward, only periods that contain the instant of the last
    // computation; empty when no maha does.
    [[nodiscard]] const std::vector<engine::DashaPeriod>& running() const { return m_running; }
    [[nodiscard]] int listKey() const { return m_listKey; }

    // Appends a maha .. sookshma period to the path (false for a praana).
    bool drillInto(const engine::DashaPeriod& period);
    // Drops the last path entry; false with an empty path.
    bool backOneLevel();
    // Keeps the first n entries (0: the maha list); always replays the list.
    void jumpToDepth(int n);
    // Recomputes the running path at now; with one, the path becomes all of
    // it but its last entry. False (nothing else changed) without one.
    bool goDeeper(const engine::CivilDateTime& now);

    void recomputeRunning(const engine::CivilDateTime& now);
    // True when now lies outside the deepest running period, or a maha now
    // runs where none did: the chain must be computed again.
    [[nodiscard]] bool runningIsStale(const engine::CivilDateTime& now) const;
    // The earliest end among the running periods: when the chain changes next.
    [[nodiscard]] std::optional<engine::CivilDateTime> nextRunningChange() const;

    [[nodiscard]] engine::DashaLevel shownLevel() const;
    [[nodiscard]] const std::vector<engine::DashaPeriod>& shownPeriods();
    [[nodiscard]] std::optional<engine::DashaPeriod> parent() const;
    // The running period of the shown level, else the first shown period
    // that contains now, else none.
    [[nodiscard]] std::optional<engine::DashaPeriod> focusPeriod(const engine::CivilDateTime& now);

    // The sub-periods of a period, computed once and then read from the cache.
    const std::vector<engine::DashaPeriod>& subPeriodsOf(const engine::DashaPeriod& period);
    [[nodiscard]] int computedCount() const { return m_computed; }

    // What the dasha CSV holds: the running path recomputed at now, then each
    // period once, in this order: every maha, each period of the path with
    // its sub-periods (outermost first), the running path.
    [[nodiscard]] reports::DashaCsvInput exportBrowserCsv(const engine::CivilDateTime& now);
    [[nodiscard]] std::size_t cacheSize() const { return m_cache.size(); }

private:
    DashaBrowserInput m_input;
    engine::MultiLevelDashaCalculator m_calculator;
    std::map<std::string, std::vector<engine::DashaPeriod>> m_cache;
    std::vector<engine::DashaPeriod> m_path;
    std::vector<engine::DashaPeriod> m_running;
    int m_listKey = 0;
    int m_computed = 0;
};

} // namespace velari::screens
