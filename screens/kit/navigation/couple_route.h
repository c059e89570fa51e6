#pragma once

#include "engine/chart/vedic_chart.h"

#include <QString>

#include <optional>
#include <string>

namespace velari::screens {

// The couple a wedding-date ranking is for; every member may be absent.
struct MarriageCouple {
    std::string partnerNameA;
    std::string partnerNameB;
    std::optional<std::string> kundliNameA;
    std::optional<std::string> kundliNameB;
    std::optional<engine::VedicChart> chartA;
    std::optional<engine::VedicChart> chartB;
};

// The route to the wedding dates of a compared couple, with the note the
// match hands on (the two Navamsha Moon signs).
struct CoupleRoute {
    MarriageCouple couple;
    QString note;
};

} // namespace velari::screens
