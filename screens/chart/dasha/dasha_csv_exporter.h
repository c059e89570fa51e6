#pragma once

#include "reports/csv/csv_exports.h"

class QWidget;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class ShareDialog;

// Writes the periods of one dasha system to the temporary directory, named on
// `day` (the kundli's own date of the moment: its place's, not UTC's), and
// offers it in the share dialog. No state: one per export.
class DashaCsvExporter {
public:
    explicit DashaCsvExporter(const app::Clock& clock)
        : m_clock(clock)
    {
    }
    // Throws FileWriteError when the file cannot be written.
    ShareDialog* exportDashaCsv(
        const reports::DashaCsvInput& input, const engine::CivilDate& day, QWidget* context) const;

private:
    const app::Clock& m_clock;
};

} // namespace velari::screens
