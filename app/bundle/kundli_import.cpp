#include "app/bundle/kundli_import.h"

#include "app/bundle/kundli_bundle.h"
#include "app/format/formatting.h"
#include "app/storage/storage_repository.h"

#include <QUuid>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace velari::app {

std::string newProfileId()
{
    // QUuid::createUuid draws version 4 (random) ids.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

ImportPlan planImport(std::unordered_set<std::string> ids, std::vector<KundliProfile> incoming,
    ImportConflictPolicy policy, const std::function<std::string()>& newId)
{
    ImportPlan plan;
    ImportResult& result = plan.result;
    // The profiles to store are gathered at the front of incoming, in their
    // order: a profile moves only when one before it was left out, and no
    // second list is made.
    std::size_t kept = 0;

    // Where an id already planned in this import sits among the kept
    // profiles: a later profile of that id replaces the planned one rather
    // than writing twice. An id is taken when it is saved (ids) or planned.
    // The keys view the kept profiles' own ids, which stay where they are.
    std::unordered_map<std::string_view, std::size_t> planned;
    planned.reserve(incoming.size());
    const auto taken
        = [&](const std::string& id) { return planned.contains(id) || ids.contains(id); };
    for (KundliProfile& profile : incoming) {
        try {
            checkIncomingProfile(profile);
        } catch (const std::exception& e) {
            ++result.failed;
            const std::string label = isBlankProfileName(profile.name)
                ? std::string("(no name)")
                : cleanProfileName(profile.name);
            result.errors.push_back(label + ": " + e.what());
            continue;
        }
        auto at = planned.find(profile.id);
        const bool exists = at != planned.end() || ids.contains(profile.id);
        if (exists && policy == ImportConflictPolicy::skip) {
            ++result.skipped;
            continue;
        }
        if (exists && policy == ImportConflictPolicy::importAsNew) {
            do
                profile.id = newId();
            while (taken(profile.id));
            at = planned.end();
        }
        if (exists && policy == ImportConflictPolicy::replace)
            ++result.replaced;
        else
            ++result.imported;
        if (at != planned.end()) {
            // The planned id's text stays where its key views it.
            KundliProfile& replaced = incoming[at->second];
            std::string id = std::move(replaced.id);
            replaced = std::move(profile);
            replaced.id = std::move(id);
            continue;
        }
        KundliProfile& placed = incoming[kept];
        if (&placed != &profile) placed = std::move(profile);
        planned.emplace(placed.id, kept++);
    }
    planned.clear(); // its keys view what the resize lets go of
    incoming.resize(kept);
    plan.toStore = std::move(incoming);
    return plan;
}

ImportResult importProfilesInto(StorageRepository& storage,
    const std::vector<KundliProfile>& existing, std::vector<KundliProfile> incoming,
    ImportConflictPolicy policy, const std::function<std::string()>& newId,
    std::vector<KundliProfile>* written)
{
    // Every profile is checked and placed first; the store sees them only
    // afterwards, all in one transaction.
    std::unordered_set<std::string> ids;
    for (const KundliProfile& profile : existing)
        ids.insert(profile.id);
    ImportPlan plan = planImport(std::move(ids), std::move(incoming), policy, newId);
    // Replace writes each new map over the old one inside the transaction, so
    // a failed commit leaves every stored profile as it was. A failure here
    // fails the whole import: nothing was written.
    if (!plan.toStore.empty()) storage.putProfiles(plan.toStore);
    if (written != nullptr) *written = std::move(plan.toStore);
    return plan.result;
}

MergedProfiles mergeImported(
    const std::vector<KundliProfile>& saved, std::vector<KundliProfile> written)
{
    // The saved list first, the written profiles over or after it, then a
    // stable sort by creation time: equal times keep that order.
    std::vector<KundliProfile> all = saved;
    // Where each written profile goes, found before anything moves: the
    // look-up's keys are views of the saved ids.
    std::vector<std::size_t> writtenIndex(written.size());
    std::size_t next = all.size();
    {
        std::unordered_map<std::string_view, std::size_t> at;
        at.reserve(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            at.emplace(all[i].id, i);
        for (std::size_t w = 0; w < written.size(); ++w) {
            const auto found = at.find(written[w].id);
            writtenIndex[w] = found != at.end() ? found->second : next++;
        }
    }
    all.resize(next);
    for (std::size_t w = 0; w < written.size(); ++w)
        all[writtenIndex[w]] = std::move(written[w]);
    // Sorted as indices, so each profile moves once.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&all](std::size_t a, std::size_t b) { return all[a].createdAt > all[b].createdAt; });
    MergedProfiles merged;
    merged.profiles.reserve(all.size());
    std::vector<std::size_t> placedAt(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        placedAt[order[i]] = i;
        merged.profiles.push_back(std::move(all[order[i]]));
    }
    merged.writtenAt.reserve(writtenIndex.size());
    for (const std::size_t index : writtenIndex)
        merged.writtenAt.push_back(placedAt[index]);
    return merged;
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
        text += groupedCount(static_cast<std::size_t>(count)) + what;
    };
    add(result.imported, " added");
    add(result.replaced, " replaced");
    add(result.skipped, " skipped");
    add(result.failed, " failed");
    return text.empty() ? "No kundlis imported" : text;
}

ImportSummary importSummary(const ImportResult& result)
{
    std::vector<std::string> details = result.errors;
    details.insert(details.end(), result.notices.begin(), result.notices.end());
    return { importSummaryText(result), std::move(details) };
}

} // namespace velari::app
