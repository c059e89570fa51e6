#pragma once

#include "reports/kundli/report_body.h"
#include "reports/pdf/element.h"

#include <vector>

// The body's sections after the chart group: dashas, other systems, KP,
// Varshaphal and Gochar; life areas, yogas and doshas; Ashtakavarga,
// strengths, further systems and remedies.
namespace velari::reports {

// Computes the context's values that only these sections read.
void extendReportBodyContext(ReportBodyContext& context);

[[nodiscard]] std::vector<pdf::ElementPtr> dashaToGocharSections(const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> lifeAreaToDoshaSections(
    const ReportBodyContext& context);
[[nodiscard]] std::vector<pdf::ElementPtr> strengthToRemedySections(
    const ReportBodyContext& context);

} // namespace velari::reports
