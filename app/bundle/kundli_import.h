#pragma once

#include "app/app_enums.h"
#include "app/bundle/import_result.h"
#include "app/profile/kundli_profile.h"

#include <functional>
#include <string>
#include <vector>

namespace velari::app {

class StorageRepository;

// Shown when a chosen file holds no kundli at all.
inline constexpr const char* NoValidKundlisText = "No valid kundlis found in file";

// A new profile id: a UUID v4 without braces.
[[nodiscard]] std::string newProfileId();

// Stores the incoming profiles one by one. A profile whose id is already
// saved (or came earlier in this import) is skipped, written over the stored
// one in a single write (replace), or stored under a new id (importAsNew).
// Each profile is checked first; a bad one or a failed write is counted as
// failed with "<name>: <reason>" and costs nothing already stored.
[[nodiscard]] ImportResult importProfilesInto(StorageRepository& storage,
    const std::vector<KundliProfile>& existing, const std::vector<KundliProfile>& incoming,
    ImportConflictPolicy policy, const std::function<std::string()>& newId = newProfileId);

// How many incoming profiles have an id that is already saved.
[[nodiscard]] int countExistingProfiles(
    const std::vector<KundliProfile>& incoming, const std::vector<KundliProfile>& existing);

// Adds the items a file reader could not read to a result as failures.
void addUnreadableItems(ImportResult& result, const std::vector<std::string>& itemErrors);

// "2 added, 1 replaced, 3 skipped, 1 failed", only the counters above 0;
// "No kundlis imported" when all are 0.
[[nodiscard]] std::string importSummaryText(const ImportResult& result);

} // namespace velari::app
