#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/enum_support.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

class EphemerisService;

// The three verdicts of a horary chart.
VELARI_ENUM(PrashnaOutcome, favourable, mixed, unfavourable)

// The judgement of a horary question from the chart of the moment it is asked.
struct PrashnaResult {
    VedicChart chart;
    std::string lagnaSign; // "Aries" .. "Pisces"
    std::string moonSign; // "—" when the chart has no Moon
    int moonHouse = 0; // 1..12, 0 when the chart has no Moon
    std::string verdict; // the outcome's sentence
    std::vector<std::string> notes; // in a fixed order, possibly empty
    PrashnaOutcome outcome = PrashnaOutcome::mixed;
};

// The lord of the ascendant's sign.
[[nodiscard]] Planet signLordOf(const VedicChart& chart);

// One of three verdicts from a count of the Moon's house and retrogression
// and the natural benefics Jupiter, Venus and Mercury in kendras, and the
// sentence that states it.
[[nodiscard]] PrashnaOutcome prashnaOutcome(const VedicChart& chart);
[[nodiscard]] std::string prashnaVerdictText(PrashnaOutcome outcome);
[[nodiscard]] std::string prashnaVerdict(const VedicChart& chart);

// The facts the verdict was counted from, one line each in the order counted:
// the Moon's house, its retrogression, each natural benefic in a kendra (or
// that none is). A chart without a Moon has no Moon line.
[[nodiscard]] std::vector<std::string> prashnaVerdictFactors(const VedicChart& chart);

// The notes, verdict and names of an already cast chart. Missing bodies only
// leave their notes and points out.
[[nodiscard]] PrashnaResult judgePrashnaChart(VedicChart chart);

// Casts the chart of the question (mean node, no outer planets, whole-sign
// houses) and judges it. The chart records the offset the place's clock
// shows at the question (minutes east), so that Gulika and Mandi follow the
// weekday of the place's date.
// The flags are the caller's chart preferences. Chart failures propagate.
class PrashnaCalculator {
public:
    explicit PrashnaCalculator(const EphemerisService& ephemeris);

    [[nodiscard]] PrashnaResult judge(const GeographicLocation& location, Instant dateTime,
        const OffsetClock& clock, const CalculationFlags& flags) const;

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
