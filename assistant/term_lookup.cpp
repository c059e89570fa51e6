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

namespace {

    // The term as asked, without an article before it.
    std::string bareTerm(std::string_view term)
    {
        std::string out = lowered(term);
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        for (const std::string_view article : { "a ", "an ", "the " })
            if (out.rfind(article, 0) == 0) out.erase(0, article.size());
        return out;
    }

    struct Alias {
        std::string_view term;
        std::string_view id;
    };

    // clang-format off
    constexpr Alias Aliases[] {
        { "dasha", "vimshottari" }, { "dashas", "vimshottari" }, { "dasa", "vimshottari" },
        { "mahadasha", "vimshottari" }, { "maha dasha", "vimshottari" },
        { "mahadasa", "vimshottari" }, { "दशा", "vimshottari" }, { "महादशा", "vimshottari" },
        { "antar dasha", "antardasha" }, { "अंतरदशा", "antardasha" },
        { "navamsa", "navamsha" }, { "navamsa chart", "navamsha" },
        { "नवांश", "navamsha" },
        { "yoga", "yogas" }, { "योग", "yogas" }, { "dosha", "doshas" }, { "दोष", "doshas" },
        { "नक्षत्र", "nakshatra" }, { "nakshatras", "nakshatra" }, { "तिथि", "tithi" },
        { "tithis", "tithi" }, { "लग्न", "lagna" }, { "ascendant", "lagna" },
        { "rahu kaal", "rahukaal" }, { "rahu kal", "rahukaal" }, { "राहुकाल", "rahukaal" },
        { "राहु काल", "rahukaal" }, { "चौघड़िया", "choghadiya" }, { "gochar", "transits" },
        { "गोचर", "transits" }, { "साढ़े साती", "sade-sati" }, { "sadesati", "sade-sati" },
        { "प्रश्न", "prashna" }, { "मांगलिक", "manglik" },
    };
    // clang-format on

    constexpr TermNote Karana { "Karana",
        "Karana is half of a tithi: the time the Moon takes to gain 6° on the Sun. There are "
        "eleven karanas — four fixed and seven movable ones that repeat — so a lunar month has "
        "sixty. Vishti (Bhadra) karana is avoided for new beginnings; the Panchang shows the "
        "karana of each day.",
        "करण तिथि का आधा भाग है: वह समय जिसमें चंद्रमा सूर्य से 6° आगे बढ़ता है। करण ग्यारह हैं — चार "
        "स्थिर और सात चर, जो बार-बार आते हैं — इसलिए एक चंद्र मास में साठ करण होते हैं। विष्टि (भद्रा) करण "
        "में नए कार्य आरंभ नहीं किए जाते; पंचांग में हर दिन का करण दिखता है।" };

} // namespace

const engine::GlossaryEntry* aliasedGlossaryEntry(std::string_view term)
{
    const std::string bare = bareTerm(term);
    for (const Alias& alias : Aliases) {
        if (bare != alias.term) continue;
        for (const auto& entry : engine::glossaryEntries())
            if (entry.id == alias.id) return &entry;
    }
    return nullptr;
}

const TermNote* termNote(std::string_view term)
{
    const std::string bare = bareTerm(term);
    if (bare == "karana" || bare == "karan" || bare == "करण" || bare == "karanas") return &Karana;
    return nullptr;
}

bool explainsTerm(std::string_view term)
{
    return aliasedGlossaryEntry(term) != nullptr || termNote(term) != nullptr
        || bestGlossaryEntry(term).has_value();
}

bool hasDoshaKnowledge(std::string_view dosha)
{
    return engine::doshaKnowledge(dosha, engine::InterpretationLocale::en).has_value();
}

} // namespace velari::assistant
