#include "reports/kundli/report_later_sections.h"

namespace velari::reports {

void extendReportBodyContext(ReportBodyContext&) { }

std::vector<pdf::ElementPtr> dashaToGocharSections(const ReportBodyContext&)
{
    return {};
}

std::vector<pdf::ElementPtr> lifeAreaToDoshaSections(const ReportBodyContext&)
{
    return {};
}

std::vector<pdf::ElementPtr> strengthToRemedySections(const ReportBodyContext&)
{
    return {};
}

} // namespace velari::reports
