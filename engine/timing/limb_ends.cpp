#include "engine/timing/limb_ends.h"

#include "engine/common/math_util.h"
#include "engine/timing/change_search.h"
#include "engine/timing/panchang.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    // As findNextChange probes: every half hour up to 48 hours, the bracket
    // halved to a second.
    constexpr int LimbLastProbe = 96;
    constexpr auto LimbProbeStep = 30min;
    constexpr double ProbesPerDay = 48.0;
    constexpr std::chrono::milliseconds LimbEndPrecision = 1s;
    // A guess lands within a probe or two of the change and each reading
    // sharpens the next: more rounds than this mean the arc is not moving
    // as a limb's does, and the probes are stepped instead.
    constexpr int MaxRounds = 12;

    int nakshatraOfMoon(double, double moonDeg)
    {
        return nakshatraIndexOfLongitude(moonDeg);
    }

    double arcOf(const LimbArc& arc, const SunMoonLongitudes& x)
    {
        return fposMod(arc.sunWeight * x.sun + arc.moonWeight * x.moon, 360.0);
    }

    // The running limb: its index at the start, and how far its arc has to
    // go from there to the next limb's boundary.
    struct LimbStart {
        Instant start;
        int index;
        double arcDeg;
        double toBoundaryDeg;
    };

    // The probes on either side of the change: `lo` (0 for the start) still
    // reads the running limb, `hi` = lo + 1 no longer; with the arc gained
    // by each since the start.
    struct ProbeBracket {
        int lo = 0;
        double loGainDeg = 0;
        int hi = 0;
        double hiGainDeg = 0;
    };

    enum class BracketFound { found, noChange, unsure };

    class LimbSearch {
    public:
        LimbSearch(const LimbArc& arc, const LimbStart& limb, SunMoonSamples& samples)
            : m_arc(arc)
            , m_limb(limb)
            , m_samples(samples)
        {
        }

        bool changedAt(Instant t)
        {
            const SunMoonLongitudes x = m_samples.at(t);
            return m_arc.index(x.sun, x.moon) != m_limb.index;
        }

        double gainAt(const SunMoonLongitudes& x) const
        {
            return fposMod(arcOf(m_arc, x) - m_limb.arcDeg, 360.0);
        }

        [[nodiscard]] Instant probe(int k) const { return m_limb.start + k * LimbProbeStep; }

        // The probe the change is expected at, from what is known so far.
        [[nodiscard]] int guess(const ProbeBracket& b, double degPerProbe) const
        {
            const double toGo = m_limb.toBoundaryDeg - b.loGainDeg;
            if (b.hi == 0) {
                const double k = b.lo + toGo / degPerProbe;
                return std::isfinite(k) ? std::clamp(
                           static_cast<int>(std::ceil(std::min(k, 1e6))), b.lo + 1, LimbLastProbe)
                                        : LimbLastProbe;
            }
            const double width = b.hiGainDeg - b.loGainDeg;
            const double k = width > 0 ? b.lo + toGo / width * (b.hi - b.lo) : (b.lo + b.hi) / 2.0;
            const int at = std::isfinite(k) ? static_cast<int>(std::ceil(std::clamp(k, 0.0, 1e6)))
                                            : (b.lo + b.hi) / 2;
            return std::clamp(at, b.lo + 1, b.hi - 1);
        }

        BracketFound bracket(ProbeBracket& b, double degPerProbe)
        {
            for (int round = 0; round < MaxRounds; ++round) {
                if (b.hi == b.lo + 1) return BracketFound::found;
                const int k = guess(b, degPerProbe);
                const SunMoonLongitudes x = m_samples.at(probe(k));
                const double gain = gainAt(x);
                if (m_arc.index(x.sun, x.moon) != m_limb.index) {
                    b.hi = k;
                    b.hiGainDeg = gain;
                    continue;
                }
                // The arc moves forward: a last probe at the running limb
                // means no probe before it left it either.
                if (k == LimbLastProbe) return BracketFound::noChange;
                if (gain > b.loGainDeg) degPerProbe = (gain - b.loGainDeg) / (k - b.lo);
                b.lo = k;
                b.loGainDeg = gain;
            }
            return b.hi == b.lo + 1 ? BracketFound::found : BracketFound::unsure;
        }

        Instant endInside(const ProbeBracket& b)
        {
            const Instant lo = probe(b.lo);
            const Instant hi = probe(b.hi);
            const double boundary = m_limb.toBoundaryDeg;
            // The secant's readings near the change also tell the limb there.
            std::vector<ChangeReading> readings;
            const Instant estimate
                = secantCrossing(lo, b.loGainDeg - boundary, hi, b.hiGainDeg - boundary,
                    [&](Instant t) {
                        readings.push_back({ t, changedAt(t) });
                        return gainAt(m_samples.at(t)) - boundary;
                    },
                    { lo, hi, LimbEndPrecision, 3 });
            return bisectChangeNear(
                lo, hi, LimbEndPrecision, estimate, [&](Instant t) { return changedAt(t); },
                readings);
        }

    private:
        const LimbArc& m_arc;
        LimbStart m_limb;
        SunMoonSamples& m_samples;
    };

} // namespace

SunMoonLongitudes SunMoonSamples::at(Instant t)
{
    if (auto it = m_samples.find(t); it != m_samples.end()) return it->second;
    const SunMoonLongitudes x = m_scan.sunMoon(t);
    remember(t, x);
    return x;
}

const LimbArc& tithiArc()
{
    static constexpr LimbArc arc { &tithiIndex, -1.0, 1.0, 12.0 };
    return arc;
}

const LimbArc& nakshatraArc()
{
    static constexpr LimbArc arc { &nakshatraOfMoon, 0.0, 1.0, 360.0 / 27.0 };
    return arc;
}

const LimbArc& yogaArc()
{
    static constexpr LimbArc arc { &yogaIndex, 1.0, 1.0, 360.0 / 27.0 };
    return arc;
}

const LimbArc& karanaArc()
{
    static constexpr LimbArc arc { &karanaIndex, -1.0, 1.0, 6.0 };
    return arc;
}

double arcDegPerDay(const LimbArc& arc, double sunDegPerDay, double moonDegPerDay)
{
    return arc.sunWeight * sunDegPerDay + arc.moonWeight * moonDegPerDay;
}

std::optional<Instant> limbEnd(
    Instant start, const LimbArc& arc, double arcPerDay, SunMoonSamples& samples)
{
    const SunMoonLongitudes x = samples.at(start);
    const double arcDeg = arcOf(arc, x);
    const LimbStart limb { start, arc.index(x.sun, x.moon), arcDeg,
        arc.spanDeg * (std::floor(arcDeg / arc.spanDeg) + 1) - arcDeg };
    const auto stepped = [&] {
        return findNextChange(start, [&](Instant t) {
            const SunMoonLongitudes at = samples.at(t);
            return arc.index(at.sun, at.moon);
        });
    };
    if (!(arcPerDay > 0) || !std::isfinite(arcPerDay) || !std::isfinite(limb.toBoundaryDeg))
        return stepped();

    LimbSearch search(arc, limb, samples);
    ProbeBracket bracket;
    switch (search.bracket(bracket, arcPerDay / ProbesPerDay)) {
    case BracketFound::noChange:
        return std::nullopt;
    case BracketFound::unsure:
        return stepped();
    case BracketFound::found:
        break;
    }
    return search.endInside(bracket);
}

} // namespace velari::engine
