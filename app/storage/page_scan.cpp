// A reader of SQLite's file format, enough to take the rows of the box tables
// out of a file SQLite itself will not open. The layout is SQLite's published
// "Database File Format": pages of one size, page 1 beginning with a 100-byte
// header, b-tree pages with an 8- or 12-byte page header, a cell pointer
// array, and cells whose payload is a record (a header of serial types, then
// the values). Every read is checked against the bytes there are.
#include "app/storage/page_scan.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace velari::app {

namespace {

    constexpr std::string_view Magic { "SQLite format 3\0", 16 };
    constexpr unsigned char TableInterior = 0x05;
    constexpr unsigned char TableLeaf = 0x0D;
    constexpr unsigned char IndexInterior = 0x02;
    constexpr unsigned char IndexLeaf = 0x0A;
    // No schema of ours nests deeper; bounds a walk through looping pages.
    constexpr int MaxTreeDepth = 32;

    class Pages {
    public:
        Pages(std::string_view bytes, std::size_t pageSize, std::size_t usable)
            : m_bytes(bytes)
            , m_pageSize(pageSize)
            , m_usable(usable)
        {
        }
        [[nodiscard]] std::size_t count() const { return m_bytes.size() / m_pageSize; }
        [[nodiscard]] std::size_t usable() const { return m_usable; }
        // Page n (1-based) as bytes, empty when the file does not hold it whole.
        [[nodiscard]] std::string_view page(std::uint32_t n) const
        {
            if (n == 0 || n > count()) return {};
            return m_bytes.substr((n - 1) * m_pageSize, m_pageSize);
        }

    private:
        std::string_view m_bytes;
        std::size_t m_pageSize;
        std::size_t m_usable;
    };

    std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width)
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    }

    // SQLite's variable-length integer: up to nine bytes, big-endian, seven
    // bits a byte and all eight in the ninth.
    std::optional<std::uint64_t> varint(std::string_view bytes, std::size_t& at)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= bytes.size()) return std::nullopt;
            const auto b = static_cast<unsigned char>(bytes[at++]);
            if (i == 8) return (value << 8) | b;
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return value;
        }
        return value;
    }

    // A record's values, texts and integers only (what the schema and the
    // boxes hold); none for anything else or for bytes that do not add up.
    struct Value {
        bool isText = false;
        std::string text;
        std::int64_t integer = 0;
    };

    std::optional<std::vector<Value>> readRecord(std::string_view payload)
    {
        std::size_t at = 0;
        const auto headerSize = varint(payload, at);
        if (!headerSize || *headerSize < at || *headerSize > payload.size()) return std::nullopt;
        std::vector<std::uint64_t> types;
        while (at < *headerSize) {
            const auto type = varint(payload, at);
            if (!type) return std::nullopt;
            types.push_back(*type);
        }
        if (at != *headerSize) return std::nullopt;
        std::vector<Value> values;
        for (const std::uint64_t type : types) {
            Value v;
            std::size_t width = 0;
            if (type >= 13 && type % 2 == 1) {
                width = static_cast<std::size_t>((type - 13) / 2);
                if (width > payload.size() - at) return std::nullopt;
                v.isText = true;
                v.text = std::string(payload.substr(at, width));
            } else if (type >= 1 && type <= 6) {
                constexpr std::size_t Widths[] = { 0, 1, 2, 3, 4, 6, 8 };
                width = Widths[type];
                if (width > payload.size() - at) return std::nullopt;
                std::uint64_t raw = 0;
                for (std::size_t i = 0; i < width; ++i)
                    raw = (raw << 8) | static_cast<unsigned char>(payload[at + i]);
                const unsigned shift = static_cast<unsigned>(64 - 8 * width);
                v.integer = static_cast<std::int64_t>(raw << shift) >> shift;
            } else if (type == 8 || type == 9) {
                v.integer = type == 9 ? 1 : 0;
            } else if (type == 0) {
                // NULL
            } else {
                return std::nullopt; // floats and blobs: no box column holds one
            }
            at += width;
            values.push_back(std::move(v));
        }
        return values;
    }

    struct Cell {
        std::string payload;
        std::uint32_t leftChild = 0;
    };

    // The bytes a cell keeps on its page before the rest overflows, for a
    // payload of p bytes (SQLite's formula; tables and indexes differ in x).
    std::size_t localPayload(std::size_t p, std::size_t u, bool table)
    {
        const std::size_t x = table ? u - 35 : ((u - 12) * 64 / 255) - 23;
        if (p <= x) return p;
        const std::size_t m = ((u - 12) * 32 / 255) - 23;
        const std::size_t k = m + ((p - m) % (u - 4));
        return k <= x ? k : m;
    }

    // The cells of a b-tree page with their whole payloads (overflow pages
    // followed); a cell that does not read is left out, and broken is set.
    struct ReadPage {
        unsigned char type = 0;
        std::uint32_t rightChild = 0;
        std::vector<Cell> cells;
        bool broken = false;
    };

    ReadPage readPage(const Pages& pages, std::uint32_t number)
    {
        ReadPage out;
        const std::string_view page = pages.page(number);
        const std::size_t start = number == 1 ? 100 : 0;
        if (page.size() < start + 12) {
            out.broken = true;
            return out;
        }
        out.type = static_cast<unsigned char>(page[start]);
        const bool interior = out.type == TableInterior || out.type == IndexInterior;
        const bool table = out.type == TableInterior || out.type == TableLeaf;
        if (!interior && out.type != TableLeaf && out.type != IndexLeaf) {
            out.broken = true;
            return out;
        }
        const std::size_t cellCount = bigEndian(page, start + 3, 2);
        const std::size_t pointers = start + (interior ? 12 : 8);
        if (interior) out.rightChild = bigEndian(page, start + 8, 4);
        const std::size_t usable = std::min(pages.usable(), page.size());
        if (pointers + 2 * cellCount > usable) {
            out.broken = true;
            return out;
        }
        for (std::size_t i = 0; i < cellCount; ++i) {
            std::size_t at = bigEndian(page, pointers + 2 * i, 2);
            if (at < pointers + 2 * cellCount || at >= usable) {
                out.broken = true;
                continue;
            }
            const std::string_view body = page.substr(0, usable);
            Cell cell;
            if (interior) {
                if (at + 4 > usable) {
                    out.broken = true;
                    continue;
                }
                cell.leftChild = bigEndian(page, at, 4);
                at += 4;
                if (out.type == TableInterior) { // a rowid only, no payload
                    out.cells.push_back(std::move(cell));
                    continue;
                }
            }
            const auto size = varint(body, at);
            if (!size || *size > (1u << 30)) {
                out.broken = true;
                continue;
            }
            if (table && !varint(body, at)) { // the rowid
                out.broken = true;
                continue;
            }
            const std::size_t total = static_cast<std::size_t>(*size);
            const std::size_t local = localPayload(total, pages.usable(), table);
            if (at + local > usable) {
                out.broken = true;
                continue;
            }
            cell.payload.assign(body.substr(at, local));
            if (local < total) {
                if (at + local + 4 > usable) {
                    out.broken = true;
                    continue;
                }
                std::uint32_t next = bigEndian(page, at + local, 4);
                std::unordered_set<std::uint32_t> seen;
                while (cell.payload.size() < total && next != 0 && seen.insert(next).second) {
                    const std::string_view overflow = pages.page(next);
                    if (overflow.size() < pages.usable()) break;
                    const std::size_t take
                        = std::min(total - cell.payload.size(), pages.usable() - 4);
                    cell.payload.append(overflow.substr(4, take));
                    next = bigEndian(overflow, 0, 4);
                }
                if (cell.payload.size() < total) {
                    out.broken = true;
                    continue;
                }
            }
            out.cells.push_back(std::move(cell));
        }
        return out;
    }

    // A box row: a record of two texts, the key and the value.
    std::optional<BoxEntry> boxRow(const Cell& cell)
    {
        const auto values = readRecord(cell.payload);
        if (!values || values->size() != 2 || !(*values)[0].isText || !(*values)[1].isText)
            return std::nullopt;
        return BoxEntry { (*values)[0].text, (*values)[1].text };
    }

    // Visits the pages of the tree at root; visitLeaf receives each leaf
    // page read. False when some page of it could not be read.
    template <typename Leaf>
    bool walkTree(const Pages& pages, std::uint32_t root,
        std::unordered_set<std::uint32_t>& visited, const Leaf& visitLeaf)
    {
        bool whole = true;
        std::vector<std::pair<std::uint32_t, int>> pending { { root, 0 } };
        while (!pending.empty()) {
            const auto [number, depth] = pending.back();
            pending.pop_back();
            if (depth > MaxTreeDepth || !visited.insert(number).second) {
                whole = false;
                continue;
            }
            const ReadPage page = readPage(pages, number);
            if (page.broken) whole = false;
            if (page.type == TableLeaf || page.type == IndexLeaf) {
                visitLeaf(page);
            } else if (page.type == TableInterior || page.type == IndexInterior) {
                if (page.type == IndexInterior) visitLeaf(page); // interior index cells hold keys
                for (const Cell& cell : page.cells)
                    pending.push_back({ cell.leftChild, depth + 1 });
                pending.push_back({ page.rightChild, depth + 1 });
            }
        }
        return whole;
    }

    // The page size the header gives, or where it is damaged, the size at
    // which the most pages read whole as b-tree pages (at twice the true size
    // only every other page starts where one is looked for; at half of it the
    // cells point past the page).
    std::size_t pageSizeOf(std::string_view bytes)
    {
        if (bytes.size() >= 100 && bytes.substr(0, 16) == Magic) {
            const std::size_t size = bigEndian(bytes, 16, 2);
            if (size == 1) return 65536;
            if (size >= 512 && size <= 32768 && (size & (size - 1)) == 0) return size;
        }
        std::size_t best = 4096; // SQLite's default
        std::size_t bestScore = 0;
        for (std::size_t size = 512; size <= 65536; size *= 2) {
            const Pages pages(bytes, size, size);
            std::size_t score = 0;
            for (std::uint32_t n = 2; n <= pages.count(); ++n) {
                const ReadPage page = readPage(pages, n);
                if (!page.broken && !page.cells.empty()) ++score;
            }
            if (score > bestScore) {
                bestScore = score;
                best = size;
            }
        }
        return best;
    }

    // The free pages the header's free list names; empty when the header is gone.
    std::unordered_set<std::uint32_t> freePages(const Pages& pages, std::string_view header)
    {
        std::unordered_set<std::uint32_t> free;
        if (header.size() < 100 || header.substr(0, 16) != Magic) return free;
        std::uint32_t trunk = bigEndian(header, 32, 4);
        while (trunk != 0 && free.insert(trunk).second) {
            const std::string_view page = pages.page(trunk);
            if (page.size() < 8) break;
            const std::size_t leaves = bigEndian(page, 4, 4);
            for (std::size_t i = 0; i < leaves && 8 + 4 * i + 4 <= page.size(); ++i)
                free.insert(bigEndian(page, 8 + 4 * i, 4));
            trunk = bigEndian(page, 0, 4);
        }
        return free;
    }

    bool isBoxTableName(const std::string& name)
    {
        return !name.empty() && name.size() <= 64 && !name.starts_with("sqlite_")
            && std::all_of(name.begin(), name.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                       || c == '_';
               });
    }

} // namespace

ScannedStore scanStorePages(const std::filesystem::path& file)
{
    ScannedStore result;
    std::ifstream in(file, std::ios::binary);
    if (!in) return result;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = bytes.substr(0, std::min<std::size_t>(bytes.size(), 100));
    const std::size_t pageSize = pageSizeOf(bytes);
    std::size_t reserved = 0;
    if (header.size() == 100 && std::string_view(header).substr(0, 16) == Magic)
        reserved = static_cast<unsigned char>(header[20]);
    const Pages pages(bytes, pageSize, pageSize - reserved);
    if (pages.count() == 0) return result;
    result.pagesPresent = pages.count();
    // The header's page count holds only while its "valid for" counter
    // (offset 92) matches the change counter (offset 24).
    if (header.size() == 100 && std::string_view(header).substr(0, 16) == Magic
        && bigEndian(header, 92, 4) == bigEndian(header, 24, 4)) {
        const std::size_t held = bigEndian(header, 28, 4);
        if (held > pages.count()) result.pagesLost = held - pages.count();
    }

    // The schema: (type, name, tbl_name, rootpage, sql) rows on page 1.
    std::unordered_set<std::uint32_t> visited;
    struct Tree {
        std::string box;
        bool index;
        std::uint32_t root;
    };
    std::vector<Tree> trees;
    walkTree(pages, 1, visited, [&](const ReadPage& page) {
        for (const Cell& cell : page.cells) {
            const auto values = readRecord(cell.payload);
            if (!values || values->size() < 4 || !(*values)[0].isText || !(*values)[2].isText)
                continue;
            const std::string& type = (*values)[0].text;
            const std::string& table = (*values)[2].text;
            const auto root = static_cast<std::uint32_t>((*values)[3].integer);
            if (!isBoxTableName(table) || root == 0) continue;
            if (type == "table") trees.push_back({ table, false, root });
            if (type == "index") trees.push_back({ table, true, root });
        }
    });

    bool whole = !trees.empty();
    for (const Tree& tree : trees) {
        auto& rows = result.boxes[tree.box];
        auto& keys = result.indexedKeys[tree.box];
        whole &= walkTree(pages, tree.root, visited, [&](const ReadPage& page) {
            for (const Cell& cell : page.cells) {
                if (!tree.index) {
                    if (auto row = boxRow(cell)) rows.push_back(std::move(*row));
                    continue;
                }
                // An index record: the key, then the row id.
                const auto values = readRecord(cell.payload);
                if (values && !values->empty() && (*values)[0].isText)
                    keys.insert((*values)[0].text);
            }
        });
    }

    // Parts of some tree could not be reached: the leaf pages nobody visited
    // (free pages aside, which hold deleted rows) are read on their own.
    if (whole) return result;
    const auto free = freePages(pages, header);
    for (std::uint32_t n = 2; n <= pages.count(); ++n) {
        if (visited.contains(n) || free.contains(n)) continue;
        const std::string_view page = pages.page(n);
        if (page.empty() || static_cast<unsigned char>(page[0]) != TableLeaf) continue;
        for (const Cell& cell : readPage(pages, n).cells)
            if (auto row = boxRow(cell)) result.orphanRows.push_back(std::move(*row));
    }
    return result;
}

} // namespace velari::app
