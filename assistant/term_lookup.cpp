#include "assistant/term_lookup.h"

#include "assistant/query_text.h"

#include <QString>

#include <string>
#include <vector>

namespace velari::assistant {

namespace {

    std::string lowered(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
            .toLower()
            .toStdString();
    }

    struct LoweredEntry {
        std::string title;
        std::string id;
        int titleLength = 0;
        int idLength = 0;
    };

    const std::vector<LoweredEntry>& loweredEntries()
    {
        static const std::vector<LoweredEntry> entries = [] {
            std::vector<LoweredEntry> out;
            for (const auto& entry : engine::glossaryEntries()) {
                LoweredEntry row { lowered(entry.title), lowered(entry.id), 0, 0 };
                row.titleLength = static_cast<int>(utf16Length(row.title));
                row.idLength = static_cast<int>(utf16Length(row.id));
                out.push_back(std::move(row));
            }
            return out;
        }();
        return entries;
    }

    bool contains(std::string_view text, std::string_view part)
    {
        return text.find(part) != std::string_view::npos;
    }

    int score(const LoweredEntry& entry, std::string_view query)
    {
        const int queryLength = static_cast<int>(utf16Length(query));
        int total = 0;
        if (contains(query, entry.title)) total += entry.titleLength + 10;
        if (queryLength > 2 && contains(entry.title, query)) total += queryLength;
        if (contains(query, entry.id)) total += entry.idLength + 5;
        return total;
    }

} // namespace

int glossaryScore(const engine::GlossaryEntry& entry, std::string_view loweredQuery)
{
    LoweredEntry row { lowered(entry.title), lowered(entry.id), 0, 0 };
    row.titleLength = static_cast<int>(utf16Length(row.title));
    row.idLength = static_cast<int>(utf16Length(row.id));
    return score(row, loweredQuery);
}

std::optional<GlossaryMatch> bestGlossaryEntry(std::string_view query)
{
    const std::string q = lowered(query);
    const auto& entries = engine::glossaryEntries();
    const auto& rows = loweredEntries();
    std::optional<GlossaryMatch> best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int s = score(rows[i], q);
        if (s >= 1 && (!best || s > best->score)) best = GlossaryMatch { &entries[i], s };
    }
    return best;
}

bool hasDoshaKnowledge(std::string_view dosha)
{
    return engine::doshaKnowledge(dosha, engine::InterpretationLocale::en).has_value();
}

} // namespace velari::assistant
