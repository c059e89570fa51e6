/*
 * Turns a dosha's name into its stored explanation and serves the glossary. The name is first
 * reduced to a key by doshaKey; both doshaKnowledge overloads then go through knowledgeOf, which
 * finds the table row with that key and resolves its texts for one locale. The overloads differ
 * only in how they decide that a reading was reckoned from the Moon. The glossary is converted
 * from its table once and shared from then on.
 */
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/common/text_util.h"

#include "engine/interpretation/interpretation_tables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace velari::engine {

namespace {

    struct KeyFragment {
        std::string_view fragment;
        std::string_view key;
    };

    // Tested in order; the first fragment the lower-cased name contains wins.
    constexpr std::array<KeyFragment, 10> DoshaFragments { {
        { "manglik", "manglik" },
        { "kuja", "manglik" },
        { "kaal sarp", "kaal_sarp" },
        { "pitra", "pitra" },
        { "grahan", "grahan" },
        { "sade sati", "sade_sati" },
        { "guru chandal", "guru_chandal" },
        { "shrapit", "shrapit" },
        { "gandmool", "gandmool" },
        { "vish", "vish" },
    } };

    bool isKeyChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    // Replaces the first occurrence of `from`, if any.
    std::string replaced(std::string text, std::string_view from, std::string_view to)
    {
        if (const auto at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

} // namespace

std::string doshaKey(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    for (const auto& f : DoshaFragments)
        if (lower.find(f.fragment) != std::string::npos) return std::string(f.key);

    // Fallback for a name without a known fragment. A run at either end also leaves its "_":
    // "(Nadi) Dosha" gives "_nadi_dosha", unlike yogaKey, which trims both ends.
    std::string key;
    bool inRun = false;
    for (char c : lower) {
        if (isKeyChar(c)) {
            key += c;
            inRun = false;
        } else if (!inRun) {
            key += '_';
            inRun = true;
        }
    }
    return key;
}

namespace {

    std::optional<DoshaKnowledge> knowledgeOf(
        std::string_view name, bool fromTheMoon, InterpretationLocale locale)
    {
        const std::string key = doshaKey(name);
        // The match is exact, so every key in DoshaFragments must be spelled as in its table row.
        // A fallback key such as "nadi_dosha" has no row and gives nullopt.
        const auto it = std::find_if(DoshaKnowledgeTable.begin(), DoshaKnowledgeTable.end(),
            [&](const DoshaKnowledgeRow& row) { return row.key == key; });
        if (it == DoshaKnowledgeTable.end()) return std::nullopt;

        BilingualText meaning = it->meaning.text();
        // The table states the classical Lagna reference; the detector also
        // reckons Kuja dosha from the Moon, and that reading must name the Moon.
        if (key == "manglik" && fromTheMoon) {
            // This relies on the wording of the manglik row: "houses from Lagna can affect"
            // becomes "houses from the Moon can affect". If the row is reworded without these
            // phrases, replaced returns it unchanged and the text keeps naming the Lagna.
            meaning.en = replaced(meaning.en, "from Lagna", "from the Moon");
            meaning.hi = replaced(meaning.hi, "लग्न से", "चंद्र से");
        }

        DoshaKnowledge knowledge;
        knowledge.meaning = meaning.resolve(locale);
        knowledge.effects = it->effects.resolve(locale);
        for (const auto& remedy : it->remedies)
            knowledge.remedies.push_back(remedy.resolve(locale));
        knowledge.cancellation = it->cancellation.resolve(locale);
        return knowledge;
    }

} // namespace

std::optional<DoshaKnowledge> doshaKnowledge(std::string_view name, InterpretationLocale locale)
{
    // A name someone typed that asks about the Moon's reckoning.
    return knowledgeOf(name, lowerAscii(name).find("moon") != std::string::npos, locale);
}

std::optional<DoshaKnowledge> doshaKnowledge(const DoshaResult& dosha, InterpretationLocale locale)
{
    // The detector's kind decides here, not the wording of the name.
    return knowledgeOf(dosha.name, dosha.kind == DoshaKind::manglikFromMoon, locale);
}

const std::vector<GlossaryEntry>& glossaryEntries()
{
    // The static local is built on the first call, and the language makes that initialisation
    // thread-safe. Callers may keep the returned reference, since the vector is not changed
    // afterwards.
    static const std::vector<GlossaryEntry> entries = [] {
        std::vector<GlossaryEntry> built;
        built.reserve(GlossaryTable.size());
        for (const auto& row : GlossaryTable) {
            // The values follow the field order of GlossaryEntry. Four neighbouring fields share
            // the type BilingualText, so swapping two of them would still compile. An empty
            // relatedGuide becomes nullopt.
            built.push_back({ std::string(row.id), std::string(row.title), row.definition.text(),
                row.whyItMatters.text(), row.howToRead.text(), row.inPractice.text(),
                row.relatedGuide.empty() ? std::nullopt
                                         : std::optional<std::string>(row.relatedGuide) });
        }
        return built;
    }();
    return entries;
}

} // namespace velari::engine
