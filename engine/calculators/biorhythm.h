#pragma once

#include "engine/common/time.h"

#include <vector>

namespace velari::engine {

// The three cycles on one day, each from -100 to 100.
struct BiorhythmPoint {
    CivilDate date;
    double physical = 0; // 23-day cycle
    double emotional = 0; // 28-day cycle
    double intellectual = 0; // 33-day cycle
    friend bool operator==(const BiorhythmPoint&, const BiorhythmPoint&) = default;
};

struct BiorhythmReading {
    CivilDate date; // today
    double physical = 0;
    double emotional = 0;
    double intellectual = 0;
    // Thirty days: 15 before today, today (the 16th point) and 14 after.
    std::vector<BiorhythmPoint> series;
    friend bool operator==(const BiorhythmReading&, const BiorhythmReading&) = default;
};

// The classical biorhythm of Fliess and Swoboda: sin(2 pi d / period) for the
// whole calendar days d from the birth date, so a clock change between the
// two dates moves nothing. Stateless.
class BiorhythmCalculator {
public:
    // Throws std::invalid_argument for a date off the calendar.
    [[nodiscard]] BiorhythmReading compute(
        const CivilDate& birthDate, const CivilDate& today) const;
    [[nodiscard]] BiorhythmPoint pointOn(const CivilDate& birthDate, const CivilDate& date) const;
};

} // namespace velari::engine
