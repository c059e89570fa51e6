/*
 * Keeps a chart in a shared, constant object; assigning a chart makes a new object, so earlier
 * copies of the CoupleChart go on reading the old one.
 */
#include "screens/kit/navigation/couple_route.h"

#include "engine/chart/vedic_chart.h"

#include <utility>

namespace velari::screens {

CoupleChart::CoupleChart(engine::VedicChart chart)
    : m_chart(std::make_shared<const engine::VedicChart>(std::move(chart)))
{
}

CoupleChart& CoupleChart::operator=(engine::VedicChart chart)
{
    m_chart = std::make_shared<const engine::VedicChart>(std::move(chart));
    return *this;
}

CoupleChart::operator std::optional<engine::VedicChart>() const
{
    if (!m_chart) return std::nullopt;
    return *m_chart;
}

} // namespace velari::screens
