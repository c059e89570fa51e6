#pragma once

#include <QDateTime>

#include <optional>
#include <string>

namespace velari::app {

class StorageRepository;

// One kundli's daily remedy: when it was last marked done and the number of
// calendar days in a row it has been.
struct RemedyLog {
    std::string profileId;
    std::string label = "Daily remedy";
    QDateTime lastDone;
    int streak = 0;
    friend bool operator==(const RemedyLog&, const RemedyLog&) = default;
};

// The log of a kundli from the settings box's "guruRemedyLogs", or none. A
// log that cannot be read counts as none and is named in the boot log, so a
// damaged entry never blocks marking today's remedy.
[[nodiscard]] std::optional<RemedyLog> readRemedyLog(
    const StorageRepository& storage, const std::string& profileId);
void saveRemedyLog(StorageRepository& storage, const RemedyLog& log);

// The log after marking the remedy done at now: the same calendar day keeps
// the streak, the next calendar day adds one, anything else starts at 1.
// Days are compared as dates of the zone's wall clock, so a daylight-saving
// change (a 23- or 25-hour day) never breaks a streak.
[[nodiscard]] RemedyLog markRemedyDone(
    const RemedyLog& log, const QDateTime& now, const QTimeZone& zone);

// The log a kundli starts from before its first remedy.
[[nodiscard]] RemedyLog firstRemedyLog(const std::string& profileId);

} // namespace velari::app
