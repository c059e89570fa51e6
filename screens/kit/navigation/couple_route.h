#pragma once

#include "engine/chart/vedic_chart_fwd.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace velari::screens {

// A partner's chart as a route carries it: given or absent, read like a
// std::optional. The chart is shared, not copied, as the route and the pages
// it opens only read it, and a route's readers need not know the chart's type.
class CoupleChart {
public:
    CoupleChart() = default;
    CoupleChart(engine::VedicChart chart);
    CoupleChart& operator=(engine::VedicChart chart);

    [[nodiscard]] bool has_value() const { return m_chart != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The chart; only when there is one.
    [[nodiscard]] const engine::VedicChart& operator*() const { return *m_chart; }
    [[nodiscard]] const engine::VedicChart* operator->() const { return m_chart.get(); }
    // A copy of the chart, or none.
    operator std::optional<engine::VedicChart>() const;

private:
    std::shared_ptr<const engine::VedicChart> m_chart;
};

// The couple a wedding-date ranking is for; every member may be absent.
struct MarriageCouple {
    std::string partnerNameA;
    std::string partnerNameB;
    std::optional<std::string> kundliNameA;
    std::optional<std::string> kundliNameB;
    CoupleChart chartA;
    CoupleChart chartB;
};

// The route to the wedding dates of a compared couple, with the note the
// match hands on (the two Navamsha Moon signs).
struct CoupleRoute {
    MarriageCouple couple;
    QString note;
};

} // namespace velari::screens
