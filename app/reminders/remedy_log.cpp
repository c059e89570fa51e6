/*
 * Keeps one remedy log per profile in a single settings value, a JSON map keyed by profile id.
 * Marking a remedy runs in three steps: readRemedyLog fetches the entry, or firstRemedyLog
 * supplies a start when there is none, markRemedyDone works out the new streak without touching
 * storage, and saveRemedyLog writes the result back.
 */
#include "app/reminders/remedy_log.h"

#include "app/bootlog/boot_log.h"
#include "app/storage/storage_repository.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velari::app {

namespace {

    constexpr const char* RemedyLogsKey = "guruRemedyLogs";
    using Json = nlohmann::ordered_json;

    RemedyLog remedyLogFromJson(const Json& map)
    {
        // A missing profileId or lastDone throws from at(), while a missing or null label or
        // streak keeps the struct's default.
        RemedyLog log;
        log.profileId = map.at("profileId").get<std::string>();
        if (map.contains("label") && !map.at("label").is_null())
            log.label = map.at("label").get<std::string>();
        log.lastDone = QDateTime::fromString(
            QString::fromStdString(map.at("lastDone").get<std::string>()), Qt::ISODateWithMs);
        // fromString reports bad text as an invalid time rather than by throwing, so it is turned
        // into an exception here for readRemedyLog to catch.
        if (!log.lastDone.isValid())
            throw std::invalid_argument("lastDone is not an ISO 8601 time");
        if (map.contains("streak") && !map.at("streak").is_null())
            log.streak = map.at("streak").get<int>();
        return log;
    }

} // namespace

std::optional<RemedyLog> readRemedyLog(
    const StorageRepository& storage, const std::string& profileId)
{
    const std::optional<Json> logs = storage.readSettingsValue(RemedyLogsKey);
    if (!logs || !logs->is_object() || !logs->contains(profileId)) return std::nullopt;
    const Json& entry = logs->at(profileId);
    try {
        if (!entry.is_object()) throw std::invalid_argument("the entry is not a map");
        return remedyLogFromJson(entry);
    } catch (const std::exception& e) {
        BootLog::write("reminders: the remedy log of \"" + profileId
            + "\" cannot be read and starts afresh (" + e.what() + ")");
        return std::nullopt;
    }
}

void saveRemedyLog(StorageRepository& storage, const RemedyLog& log)
{
    std::optional<Json> logs = storage.readSettingsValue(RemedyLogsKey);
    // The whole map is read, changed in one entry and written back, so the other profiles' logs
    // survive. A stored value that is not an object gives way to an empty map.
    Json map = logs && logs->is_object() ? *logs : Json::object();
    map[log.profileId] = Json { { "profileId", log.profileId }, { "label", log.label },
        { "lastDone", log.lastDone.toString(Qt::ISODateWithMs).toStdString() },
        { "streak", log.streak } };
    storage.saveSettingsValue(RemedyLogsKey, map);
}

RemedyLog markRemedyDone(const RemedyLog& log, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    const QDate last = log.lastDone.toTimeZone(zone).date();
    // A gap of two or more days, or a last day later than today, leaves the 1. With a streak of 4
    // last marked on 9 May, marking on 9 May gives 4, on 10 May 5, on 11 May 1.
    int streak = 1;
    if (last == today)
        streak = log.streak;
    else if (last == today.addDays(-1))
        streak = log.streak + 1;
    return { log.profileId, log.label, now.toTimeZone(zone), streak };
}

RemedyLog firstRemedyLog(const std::string& profileId)
{
    // The year 2000 lies far from today, so the first marking falls into the "anything else" case
    // and gives a streak of 1.
    return { profileId, "Daily remedy", QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 0 };
}

} // namespace velari::app
