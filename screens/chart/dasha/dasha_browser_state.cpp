/*
 * Builds the inputs of one dasha system and walks its tree of periods without widgets. A system
 * index selects the calculator that fills a DashaBrowserInput; DashaBrowserState then keeps two
 * paths over that input, the one drilled into and the chain containing now. Both get their lower
 * levels from subPeriodsOf, so a division made for one is a cache lookup for the other. The
 * running chain is a snapshot: it belongs to the instant last given to recomputeRunning, and
 * callers ask runningIsStale before relying on it later.
 */
#include "screens/chart/dasha/dasha_browser_state.h"

#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/jyotish.h"
#include "screens/chart/dasha/dasha_texts.h"

#include <algorithm>

namespace velari::screens {

using engine::CivilDateTime;
using engine::DashaLevel;
using engine::DashaPeriod;
using engine::DashaSystemType;

namespace {

    // The balance line of a system that has one: a chart without a Moon has
    // no balance, and the line reads "—" in the lord's place.
    engine::DashaBalance shownBalance(const std::optional<engine::DashaBalance>& balance)
    {
        return balance.value_or(engine::DashaBalance { "—" });
    }

} // namespace

bool dashaSystemApplies(
    const engine::Jyotish& engine, int systemIndex, const engine::VedicChart& chart)
{
    // The checked at() throws std::out_of_range for an index past the list, and a negative index
    // becomes a huge std::size_t and throws as well.
    if (dashaSystems().at(static_cast<std::size_t>(systemIndex)).type
        != DashaSystemType::ashtottari)
        return true;
    return engine.ashtottariDashaCalculator().ashtottariApplies(chart);
}

DashaBrowserInput buildDashaBrowserInput(const engine::Jyotish& engine, int systemIndex,
    const engine::VedicChart& chart, const CivilDateTime& birth, const std::string& profileName)
{
    const DashaSystemInfo& info = dashaSystems().at(static_cast<std::size_t>(systemIndex));
    DashaBrowserInput input;
    input.title = info.title;
    input.profileName = profileName;
    input.system = info.type;
    input.birthDateTime = birth;
    // Each case sets only what its system has: the balance stays empty for Char and Kalachakra,
    // and a direction flag keeps its default of true outside its own system. The clock and locale
    // are not set here and keep their defaults too.
    switch (info.type) {
    case DashaSystemType::vimshottari: {
        const auto& calculator = engine.vimshottariDashaCalculator();
        input.mahas = calculator.mahadashaList(chart, birth);
        input.balance = shownBalance(calculator.balanceAtBirth(chart));
        break;
    }
    case DashaSystemType::yogini: {
        const auto& calculator = engine.yoginiDashaCalculator();
        input.mahas = engine::mahadashas(calculator.dashaTimeline(chart, birth, false, false));
        input.balance = shownBalance(calculator.balanceAtBirth(chart));
        break;
    }
    case DashaSystemType::char_: {
        const auto& calculator = engine.charDashaCalculator();
        input.mahas = engine::mahadashas(calculator.dashaTimeline(chart, birth));
        input.charForward = engine::CharDashaCalculator::charDashaForward(chart);
        break;
    }
    case DashaSystemType::ashtottari: {
        const auto& calculator = engine.ashtottariDashaCalculator();
        input.mahas = engine::mahadashas(calculator.dashaTimeline(chart, birth));
        // Without a balance Ashtottari shows the engine's not-applicable one, where Vimshottari
        // and Yogini put a dash in the lord's place.
        input.balance = calculator.balanceAtBirth(chart).value_or(engine::notApplicableBalance());
        break;
    }
    case DashaSystemType::kalachakra: {
        const auto& calculator = engine.kalachakraDashaCalculator();
        input.mahas = engine::mahadashas(calculator.dashaTimeline(chart, birth));
        // The direction every Kalachakra caller takes from one rule; the
        // Moon's pada alone would reverse it for Hasta to Revati.
        input.kalachakraForward = engine::kalachakraForward(chart);
        break;
    }
    }
    return input;
}

DashaBrowserState::DashaBrowserState(DashaBrowserInput input, const CivilDateTime& now)
    : m_input(std::move(input))
{
    recomputeRunning(now);
}

const std::vector<DashaPeriod>& DashaBrowserState::subPeriodsOf(const DashaPeriod& period)
{
    // The key comes from the period alone. That is enough because one state serves one system with
    // fixed direction flags, which the division below also depends on.
    const std::string key = dashaCacheKey(period);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        ++m_computed;
        it = m_cache
                 .emplace(key,
                     m_calculator.subPeriods(
                         period, m_input.system, m_input.charForward, m_input.kalachakraForward))
                 .first;
    }
    // The reference outlives later calls: inserting into a std::map does not move its other
    // entries, and nothing here erases one.
    return it->second;
}

bool DashaBrowserState::drillInto(const DashaPeriod& period)
{
    if (period.level == DashaLevel::praana) return false;
    // Divides before the path grows, so a calculator that throws leaves the path and the list key
    // as they were.
    subPeriodsOf(period);
    m_path.push_back(period);
    ++m_listKey;
    return true;
}

bool DashaBrowserState::backOneLevel()
{
    if (m_path.empty()) return false;
    // The cache keeps the sub-periods of the dropped entry, so drilling into it again computes
    // nothing.
    m_path.pop_back();
    ++m_listKey;
    return true;
}

void DashaBrowserState::jumpToDepth(int n)
{
    const auto keep = static_cast<std::size_t>(std::max(0, n));
    // Only ever shortens the path. With three entries, n = 1 keeps the first, n = -2 counts as 0
    // and clears it, and n = 5 leaves all three.
    if (keep < m_path.size()) m_path.resize(keep);
    ++m_listKey;
}

bool DashaBrowserState::goDeeper(const CivilDateTime& now)
{
    recomputeRunning(now);
    if (m_running.empty()) return false;
    // The last running period stays out of the path so that it appears as a row of the list shown.
    // A chain of maha, antar and pratyantar gives the path maha, antar and lists the pratyantars.
    // A chain of one maha gives an empty path.
    m_path.assign(m_running.begin(), m_running.end() - 1);
    // recomputeRunning has already divided each of these on its way down, so this finds them in
    // the cache.
    for (const DashaPeriod& period : m_path)
        subPeriodsOf(period);
    ++m_listKey;
    return true;
}

void DashaBrowserState::recomputeRunning(const CivilDateTime& now)
{
    // Only periods that contain now, and a level without a containing period
    // ends the chain. A Vimshottari birth long ago reads now in the cycle
    // after the listed one, which joins the list.
    if (m_input.system == DashaSystemType::vimshottari)
        engine::continueVimshottariCycles(m_input.mahas, now);
    m_running.clear();
    const std::vector<DashaPeriod>* level = &m_input.mahas;
    while (level != nullptr) {
        const auto it = std::find_if(level->begin(), level->end(),
            [&](const DashaPeriod& p) { return engine::dashaPeriodContains(p, now); });
        if (it == level->end()) break;
        const DashaPeriod period = *it;
        m_running.push_back(period);
        // Praana is the lowest level, so the walk stops there instead of asking for a division.
        level = period.level == DashaLevel::praana ? nullptr : &subPeriodsOf(period);
    }
}

bool DashaBrowserState::runningIsStale(const CivilDateTime& now) const
{
    if (m_running.empty()) {
        return std::any_of(m_input.mahas.begin(), m_input.mahas.end(),
            [&](const DashaPeriod& p) { return engine::dashaPeriodContains(p, now); });
    }
    // Testing the deepest period is enough while it contains now, as its ancestors span it.
    return !engine::dashaPeriodContains(m_running.back(), now);
}

std::optional<CivilDateTime> DashaBrowserState::nextRunningChange() const
{
    std::optional<CivilDateTime> earliest;
    // Takes the minimum over the whole chain instead of trusting the deepest period to end first.
    // An empty chain gives no value.
    for (const DashaPeriod& period : m_running)
        if (!earliest || period.end < *earliest) earliest = period.end;
    return earliest;
}

reports::DashaCsvInput DashaBrowserState::exportBrowserCsv(const CivilDateTime& now)
{
    recomputeRunning(now);
    // Repeats are expected here: a path of A and its child B gives the mahas, A, A's sub-periods,
    // B, B's sub-periods, then the chain, so A and B both occur twice. uniqueDashaRows reduces
    // them below.
    std::vector<DashaPeriod> rows = m_input.mahas;
    for (const DashaPeriod& period : m_path) {
        rows.push_back(period);
        const std::vector<DashaPeriod>& subs = subPeriodsOf(period);
        rows.insert(rows.end(), subs.begin(), subs.end());
    }
    rows.insert(rows.end(), m_running.begin(), m_running.end());
    return { m_input.balance, reports::uniqueDashaRows(rows), m_input.profileName, m_running,
        m_input.title };
}

DashaLevel DashaBrowserState::shownLevel() const
{
    if (m_path.empty()) return DashaLevel::maha;
    return levelBelow(m_path.back().level).value_or(DashaLevel::praana);
}

const std::vector<DashaPeriod>& DashaBrowserState::shownPeriods()
{
    if (m_path.empty()) return m_input.mahas;
    return subPeriodsOf(m_path.back());
}

std::optional<DashaPeriod> DashaBrowserState::parent() const
{
    if (m_path.empty()) return std::nullopt;
    return m_path.back();
}

std::optional<DashaPeriod> DashaBrowserState::focusPeriod(const CivilDateTime& now)
{
    // Only a period of the list shown: the running period of another parent
    // would name a time outside the range on view.
    const DashaLevel level = shownLevel();
    // shownPeriods may divide a period to answer, which is why this method cannot be const.
    const std::vector<DashaPeriod> shown = shownPeriods();
    for (const DashaPeriod& period : m_running)
        if (period.level == level && std::find(shown.begin(), shown.end(), period) != shown.end())
            return period;
    // Reached when the running chain does not pass through the list shown, or was computed for an
    // earlier instant than now.
    for (const DashaPeriod& period : shown)
        if (engine::dashaPeriodContains(period, now)) return period;
    return std::nullopt;
}

} // namespace velari::screens
