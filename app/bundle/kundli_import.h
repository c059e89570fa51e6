#pragma once

#include "app/bundle/import_result.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace velari::app {

class StorageRepository;

// Shown when a chosen file holds no kundli at all.
inline constexpr const char* NoValidKundlisText = "No valid kundlis found in file";

// A new profile id: a UUID v4 without braces.
[[nodiscard]] std::string newProfileId();

// What an import will write, decided before the store is touched: the counts
// and the profiles to store, under the ids they will have.
struct ImportPlan {
    ImportResult result;
    std::vector<KundliProfile> toStore;
};

// Checks every incoming profile against the ids saved already and places it
// as the policy says (see importProfilesInto); writes nothing.
[[nodiscard]] ImportPlan planImport(std::unordered_set<std::string> savedIds,
    std::vector<KundliProfile> incoming, ImportConflictPolicy policy,
    const std::function<std::string()>& newId = newProfileId);

// Checks every incoming profile, then stores all that pass in one
// transaction. A profile whose id is already saved (or came earlier in this
// import) is skipped, written over the stored one (replace), or stored under a
// new id (importAsNew). A profile that fails its check is counted as failed
// with "<name>: <reason>". A failed write fails the whole import (the
// StorageError is thrown) and nothing is stored; the counts are returned only
// after the commit. written, when given, receives the profiles stored.
// incoming is taken over: its profiles are moved into those stored.
[[nodiscard]] ImportResult importProfilesInto(StorageRepository& storage,
    const std::vector<KundliProfile>& existing, std::vector<KundliProfile> incoming,
    ImportConflictPolicy policy, const std::function<std::string()>& newId = newProfileId,
    std::vector<KundliProfile>* written = nullptr);

// A list of saved profiles with an import's written profiles taken in, as
// memory holds it after the commit: newest first, a replaced profile in its
// place, a new one after those of its time. writtenAt: where the written
// profiles ended up, in the order they were written.
struct MergedProfiles {
    std::vector<KundliProfile> profiles;
    std::vector<std::size_t> writtenAt;
};
[[nodiscard]] MergedProfiles mergeImported(
    const std::vector<KundliProfile>& saved, std::vector<KundliProfile> written);

// How many incoming profiles have an id that is already saved.
[[nodiscard]] int countExistingProfiles(
    const std::vector<KundliProfile>& incoming, const std::vector<KundliProfile>& existing);

// Adds the items a file reader could not read to a result as failures.
void addUnreadableItems(ImportResult& result, const std::vector<std::string>& itemErrors);

// "2 added, 1 replaced, 3 skipped, 1 failed", only the counters above 0;
// "No kundlis imported" when all are 0.
[[nodiscard]] std::string importSummaryText(const ImportResult& result);

// What the user is shown after an import: the summary line and one line per
// item that failed, naming it and its reason ("Item 2: ...", "Ravi: ...").
struct ImportSummary {
    std::string text;
    std::vector<std::string> details;
};
[[nodiscard]] ImportSummary importSummary(const ImportResult& result);

} // namespace velari::app
