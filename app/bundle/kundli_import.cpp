#include "app/bundle/kundli_import.h"

#include "app/bundle/kundli_bundle.h"
#include "app/storage/storage_repository.h"

#include <QUuid>

#include <unordered_set>

namespace velari::app {

std::string newProfileId()
{
    // QUuid::createUuid draws version 4 (random) ids.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

ImportResult importProfilesInto(StorageRepository& storage,
    const std::vector<KundliProfile>& existing, const std::vector<KundliProfile>& incoming,
    ImportConflictPolicy policy, const std::function<std::string()>& newId)
{
    ImportResult result;
    std::unordered_set<std::string> ids;
    for (const KundliProfile& profile : existing)
        ids.insert(profile.id);

    for (const KundliProfile& profile : incoming) {
        try {
            checkIncomingProfile(profile);
            const bool exists = ids.contains(profile.id);
            if (exists && policy == ImportConflictPolicy::skip) {
                ++result.skipped;
                continue;
            }
            KundliProfile toStore = profile;
            if (exists && policy == ImportConflictPolicy::importAsNew) {
                do
                    toStore.id = newId();
                while (ids.contains(toStore.id));
            }
            // Replace writes the new map over the old one in one write, so a
            // failed write leaves the stored profile as it was.
            storage.putProfile(toStore);
            ids.insert(toStore.id);
            if (exists && policy == ImportConflictPolicy::replace)
                ++result.replaced;
            else
                ++result.imported;
        } catch (const std::exception& e) {
            ++result.failed;
            result.errors.push_back(profile.name + ": " + e.what());
        }
    }
    return result;
}

int countExistingProfiles(
    const std::vector<KundliProfile>& incoming, const std::vector<KundliProfile>& existing)
{
    std::unordered_set<std::string> ids;
    for (const KundliProfile& profile : existing)
        ids.insert(profile.id);
    int count = 0;
    for (const KundliProfile& profile : incoming)
        if (ids.contains(profile.id)) ++count;
    return count;
}

void addUnreadableItems(ImportResult& result, const std::vector<std::string>& itemErrors)
{
    result.failed += static_cast<int>(itemErrors.size());
    result.errors.insert(result.errors.end(), itemErrors.begin(), itemErrors.end());
}

std::string importSummaryText(const ImportResult& result)
{
    std::string text;
    const auto add = [&text](int count, const char* what) {
        if (count <= 0) return;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + what;
    };
    add(result.imported, " added");
    add(result.replaced, " replaced");
    add(result.skipped, " skipped");
    add(result.failed, " failed");
    return text.empty() ? "No kundlis imported" : text;
}

} // namespace velari::app
