/*
 * Copies the results of the compared pair to the clipboard as a text report, framed by the present
 * time and the export settings.
 */
#include "screens/tools/match/match_screen.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "reports/text/result_texts.h"
#include "screens/kit/actions/clipboard.h"

#include <optional>

namespace velari::screens {

void MatchScreen::copyMatchResults()
{
    // These three are dereferenced below; if one is absent, nothing is copied and no message is
    // given.
    if (!matchInsights() || !m_comparedA || !m_comparedB) return;
    // A null chart becomes nullopt and does not stop the copy.
    const auto chartOf = [](const engine::VedicChart* chart) {
        return chart ? std::optional<engine::VedicChart>(*chart) : std::nullopt;
    };
    const app::AppSettings& settings = m_controller.settings();
    const reports::TextFrame frame { m_services.clock.wallClockAt(std::nullopt),
        settings.use24HourTime, settings.includeExportFooter };
    copyToClipboard(this,
        QString::fromStdString(reports::matchReportText(chartOf(chartA()), chartOf(chartB()),
            *m_comparedA, *m_comparedB, *matchInsights(), frame)),
        QStringLiteral("Match results copied to clipboard"));
}

} // namespace velari::screens
