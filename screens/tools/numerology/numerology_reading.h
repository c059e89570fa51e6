#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/numerology/numerology_engine.h"

#include <QString>

#include <optional>

namespace velari::screens {

// A report together with the inputs it was computed from, so the reading,
// its copy label and its text never follow the fields edited afterwards.
struct NumerologyReading {
    engine::NumerologyReport report;
    QString name; // trimmed
    engine::CivilDate birthDate;
    engine::NumerologySystem system = engine::NumerologySystem::chaldean;

    // The name number of the reading's system; none without Latin letters.
    [[nodiscard]] std::optional<int> nameNumber() const
    {
        return system == engine::NumerologySystem::chaldean ? report.chaldeanNumber
                                                            : report.pythagoreanNumber;
    }
};

[[nodiscard]] QString systemLabel(engine::NumerologySystem system);
// "—" for a missing number.
[[nodiscard]] QString numberOrDash(const std::optional<int>& number);
// " (Master)" for a master number, else "".
[[nodiscard]] QString masterSuffix(bool isMaster);
// "Jan" .. "Dec" for a month 1 .. 12.
[[nodiscard]] QString monthAbbreviation(int month);
// "Numerology — " + name, or "Numerology reading" for an empty name.
[[nodiscard]] QString numerologyCopyLabel(const QString& name);

} // namespace velari::screens
