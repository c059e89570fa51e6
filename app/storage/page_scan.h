#pragma once

#include "app/storage/box_store.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velari::app {

// What the pages of a store file hold, read from its bytes without SQLite:
// for a file whose header is overwritten (SQLite refuses it as "not a
// database") or that lost its end (pages past the cut cannot be reached
// through the tree above them).
struct ScannedStore {
    // The (key, value) rows of each box, as its leaf pages hold them.
    std::map<std::string, std::vector<BoxEntry>> boxes;
    // The keys each box's key index still names, recovered or not.
    std::map<std::string, std::set<std::string>> indexedKeys;
    // Leaf pages no tree reached (their parents were lost) whose rows read as
    // (key, value) pairs; the caller decides which box each row belongs to.
    std::vector<BoxEntry> orphanRows;
    // Pages the header says the file had and that are no longer there (a
    // file cut short); 0 when the header cannot tell.
    std::size_t pagesLost = 0;
    // Pages the file still has.
    std::size_t pagesPresent = 0;
};

// Reads the file's b-tree pages: the schema on page 1 names each box's root
// page, the trees are walked from there, and when a walk cannot reach every
// page, the leaf pages it did not reach (other than free pages) are read on
// their own. The page size comes from the header, or where the header is
// damaged, from the size whose pages read best. A page that does not parse is
// skipped; nothing here throws for damaged bytes.
[[nodiscard]] ScannedStore scanStorePages(const std::filesystem::path& file);

} // namespace velari::app
