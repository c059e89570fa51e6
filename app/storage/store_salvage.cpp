// Reading what is left of a damaged store file. SQLite finds a row through
// the b-tree pages above it, so a damaged page hides only the rows below it:
// a forward scan reads up to the first damaged page, a backward scan from the
// end up to the last one, and the rows in between are asked for one by one,
// each a fresh descent that steps around the pages that cannot be read.
#include "app/storage/box_store.h"

#include "app/profile/kundli_profile.h"
#include "app/storage/page_scan.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace velari::app {

namespace {

    // Far above any real collection; bounds the row-by-row search should a
    // damaged page claim absurd row ids.
    constexpr std::int64_t MaxProbedRows = 2'000'000;

    class ReadOnlyFile {
    public:
        explicit ReadOnlyFile(const std::filesystem::path& file)
        {
            if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close_v2(m_db);
                m_db = nullptr;
            }
        }
        ~ReadOnlyFile() { sqlite3_close_v2(m_db); }
        ReadOnlyFile(const ReadOnlyFile&) = delete;
        ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
        [[nodiscard]] sqlite3* db() const { return m_db; }

    private:
        sqlite3* m_db = nullptr;
    };

    struct Row {
        std::int64_t rowid;
        BoxEntry entry;
    };

    std::string columnText(sqlite3_stmt* st, int column)
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return data != nullptr
            ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
            : std::string();
    }

    // Runs a query of (rowid, key, value) rows, collecting them until the end
    // or the first failure. True when it reached the end.
    bool collect(sqlite3* db, const std::string& sql, std::int64_t bound, std::vector<Row>& out)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        sqlite3_bind_int64(st, 1, bound);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.push_back(
                { sqlite3_column_int64(st, 0), { columnText(st, 1), columnText(st, 2) } });
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    std::vector<std::string> tableNames(sqlite3* db)
    {
        std::vector<Row> rows;
        collect(db,
            "SELECT rowid, name, '' FROM sqlite_master WHERE type = 'table' AND rowid > ?1 "
            "AND name NOT LIKE 'sqlite_%'",
            0, rows);
        std::vector<std::string> names;
        for (const Row& row : rows)
            names.push_back(row.entry.key);
        return names;
    }

    bool isBoxName(const std::string& name)
    {
        if (name.empty() || name.size() > 64) return false;
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                    || c == '_'))
                return false;
        return true;
    }

    // The rows of one table that can be read. damaged receives how many row
    // ids between the two readable ends led into a damaged page: the rows that
    // were there (a deleted row's id in such a page counts too).
    std::vector<BoxEntry> salvageTable(sqlite3* db, const std::string& name, std::size_t& damaged)
    {
        damaged = 0;
        const std::string table = "\"" + name + "\"";
        std::vector<Row> forward;
        if (collect(db,
                "SELECT rowid, key, value FROM " + table + " WHERE rowid > ?1 ORDER BY rowid",
                INT64_MIN, forward)) {
            std::vector<BoxEntry> rows;
            for (Row& row : forward)
                rows.push_back(std::move(row.entry));
            return rows;
        }
        std::vector<Row> backward;
        collect(db,
            "SELECT rowid, key, value FROM " + table + " WHERE rowid < ?1 ORDER BY rowid DESC",
            INT64_MAX, backward);
        const std::int64_t from = forward.empty() ? 1 : forward.back().rowid + 1;
        std::int64_t to = backward.empty() ? from + MaxProbedRows : backward.back().rowid - 1;
        to = std::min(to, from + MaxProbedRows);

        std::vector<Row> middle;
        sqlite3_stmt* st = nullptr;
        if (from <= to
            && sqlite3_prepare_v2(db,
                   ("SELECT rowid, key, value FROM " + table + " WHERE rowid = ?1").c_str(), -1,
                   &st, nullptr)
                == SQLITE_OK) {
            std::int64_t misses = 0;
            for (std::int64_t id = from; id <= to; ++id) {
                sqlite3_reset(st);
                sqlite3_bind_int64(st, 1, id);
                const int rc = sqlite3_step(st);
                if (rc == SQLITE_ROW) {
                    middle.push_back({ id, { columnText(st, 1), columnText(st, 2) } });
                    misses = 0;
                } else if (backward.empty()) {
                    // No known end: ids past the last row would count as damage.
                    if (++misses > 100'000) break; // past the end: no row for a long stretch
                } else if (rc != SQLITE_DONE) {
                    ++damaged;
                }
            }
        }
        sqlite3_finalize(st);

        std::vector<BoxEntry> rows;
        std::set<std::string> keys;
        const auto add = [&](Row& row) {
            if (keys.insert(row.entry.key).second) rows.push_back(std::move(row.entry));
        };
        for (Row& row : forward)
            add(row);
        for (Row& row : middle)
            add(row);
        for (auto it = backward.rbegin(); it != backward.rend(); ++it)
            add(*it);
        return rows;
    }

    bool isJson(const std::string& text)
    {
        return nlohmann::json::accept(text);
    }

    // The box of the kundlis, whose rows salvage checks as an import does.
    constexpr const char* SalvagedProfilesBox = "profiles";

    bool readsAsKundli(const BoxEntry& entry)
    {
        try {
            const auto map = nlohmann::ordered_json::parse(entry.valueJson);
            const KundliProfile profile = KundliProfile::fromJson(map);
            return profile.id == entry.key && !profileFieldProblem(profile);
        } catch (const std::exception&) {
            return false;
        }
    }

    // The keys of a box as its key index holds them. The index is a tree of
    // its own, so rows whose table pages are damaged are usually still named
    // here: read from both ends, up to the damage on each side.
    std::set<std::string> indexedKeys(sqlite3* db, const std::string& name)
    {
        std::set<std::string> keys;
        const std::string index = "\"sqlite_autoindex_" + name + "_1\"";
        for (const char* order : { "ASC", "DESC" }) {
            sqlite3_stmt* st = nullptr;
            const std::string sql
                = "SELECT key FROM \"" + name + "\" INDEXED BY " + index + " ORDER BY key " + order;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    keys.insert(columnText(st, 0));
            }
            sqlite3_finalize(st);
        }
        return keys;
    }

} // namespace

std::map<std::string, std::vector<BoxEntry>> salvageBoxes(const std::filesystem::path& file,
    std::map<std::string, std::size_t>* lost, std::size_t* pagesLost)
{
    std::map<std::string, std::vector<BoxEntry>> boxes;
    std::map<std::string, std::set<std::string>> known;
    std::map<std::string, std::size_t> unreadable;
    std::map<std::string, std::set<std::string>> taken;
    ReadOnlyFile source(file);
    if (source.db() != nullptr) {
        for (const std::string& name : tableNames(source.db())) {
            if (!isBoxName(name)) continue;
            std::vector<BoxEntry> rows;
            known[name] = indexedKeys(source.db(), name);
            std::size_t broken = 0;
            std::size_t damaged = 0;
            // A damaged page may still hand back bytes: only values that are
            // whole JSON texts are copied.
            for (BoxEntry& entry : salvageTable(source.db(), name, damaged)) {
                if (isJson(entry.valueJson)) {
                    taken[name].insert(entry.key);
                    rows.push_back(std::move(entry));
                } else {
                    ++broken;
                }
            }
            unreadable[name] = broken + damaged;
            boxes[name] = std::move(rows);
        }
    }

    // What SQLite cannot reach (a file it does not take for a database, or
    // pages past a cut that no tree leads to any more), the pages still hold.
    ScannedStore scanned = scanStorePages(file);
    const auto add = [&](const std::string& name, BoxEntry& entry) {
        if (!isBoxName(name) || taken[name].contains(entry.key)) return;
        if (!isJson(entry.valueJson) || (name == SalvagedProfilesBox && !readsAsKundli(entry))) {
            ++unreadable[name];
            return;
        }
        taken[name].insert(entry.key);
        boxes[name].push_back(std::move(entry));
    };
    for (auto& [name, rows] : scanned.boxes)
        for (BoxEntry& entry : rows)
            add(name, entry);
    for (auto& [name, keys] : scanned.indexedKeys)
        known[name].insert(keys.begin(), keys.end());
    // A row of a page whose parent was lost is a kundli when it reads as one
    // (as an import reads it); no other box can be told from its rows.
    for (BoxEntry& entry : scanned.orphanRows)
        if (readsAsKundli(entry)) add(SalvagedProfilesBox, entry);

    if (lost != nullptr) {
        for (const auto& [name, rows] : boxes) {
            std::size_t missing = 0;
            for (const std::string& key : known[name])
                if (!taken[name].contains(key)) ++missing;
            // Pages cut off the end took their rows along, and the key
            // index with them: those rows are counted by the share of the
            // pages the box's rows still read fill.
            std::size_t cutOff = 0;
            if (scanned.pagesLost > 0 && scanned.pagesPresent > 0)
                cutOff = static_cast<std::size_t>(std::llround(static_cast<double>(rows.size())
                    * static_cast<double>(scanned.pagesLost)
                    / static_cast<double>(scanned.pagesPresent)));
            // The key index, the unreadable rows and the lost pages each see
            // some of the rows lost: the largest count is the nearest one.
            (*lost)[name] = std::max({ missing, unreadable[name], cutOff });
        }
    }
    if (pagesLost != nullptr) *pagesLost = scanned.pagesLost;
    return boxes;
}

} // namespace velari::app
