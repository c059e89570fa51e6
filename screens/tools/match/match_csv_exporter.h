#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/matching/match_insights_engine.h"

class QWidget;

namespace velari::app {
class Clock;
}

namespace velari::screens {

class ShareDialog;

// Writes the comparison of a match as "match_<epoch ms>.csv" to the temporary
// directory and offers it in the share dialog. No state: one per export.
class MatchCsvExporter {
public:
    explicit MatchCsvExporter(const app::Clock& clock)
        : m_clock(clock)
    {
    }
    // Throws FileWriteError when the file cannot be written.
    ShareDialog* exportMatchCsv(const app::KundliProfile& a, const app::KundliProfile& b,
        const engine::MatchInsights& insights, QWidget* context) const;

private:
    const app::Clock& m_clock;
};

} // namespace velari::screens
