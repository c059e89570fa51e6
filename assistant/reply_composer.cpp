/*
 * Builds the text of a reply from its parts. The section, bullet and intro functions make strings
 * in the wanted language, and composeReply joins an intro, a limited number of items and a hint
 * with blank lines between them. The header table serves both sectionHeader, which writes a
 * header, and sectionHeaderLabels, which hands the same rows to readers of replies. The planet
 * lookups stand apart and turn a word into the engine's value.
 */
#include "assistant/reply_composer.h"

#include "engine/common/text_util.h"
#include "engine/text/bilingual_text.h"

#include <array>

namespace velari::assistant {

namespace {

    // The key is matched exactly, including case, so it is part of the contract with callers. The
    // labels are what sectionHeaderLabels gives out for recognising headers in a reply.
    constexpr std::array<SectionHeaderLabel, 13> SectionHeaders { {
        { "Chart fact", "Chart fact:", "कुंडली तथ्य:" },
        { "Meaning", "Meaning:", "अर्थ:" },
        { "Guidance", "Guidance:", "मार्गदर्शन:" },
        { "Remedies", "Remedies:", "उपाय:" },
        { "Cancellation", "Cancellation:", "निवृत्ति:" },
        { "How to read", "How to read:", "कैसे पढ़ें:" },
        { "Transits", "Transits:", "गोचर:" },
        { "Outlook", "Outlook:", "फल:" },
        { "Avakhada", "Avakhada:", "अवखंड:" },
        { "Varshaphal", "Varshaphal:", "वर्षफल:" },
        { "Jaimini", "Jaimini:", "जैमिनी:" },
        { "Yogini", "Yogini:", "योगिनी:" },
        { "Timing", "Timing:", "समय:" },
    } };

    // Blanks in the sense of a reply: spaces, tabs and line breaks.
    constexpr const char* Blanks = " \t\r\n\f\v";

    std::string trimBlanks(std::string_view text)
    {
        const auto first = text.find_first_not_of(Blanks);
        // A text of blanks alone has no first or last character to cut between, so it gives an
        // empty string.
        if (first == std::string_view::npos) return {};
        const auto last = text.find_last_not_of(Blanks);
        return std::string(text.substr(first, last - first + 1));
    }

    bool isBlank(std::string_view text)
    {
        return text.find_first_not_of(Blanks) == std::string_view::npos;
    }

} // namespace

int bodyItemLimit(app::GuruReplyDetail detail)
{
    switch (detail) {
    case app::GuruReplyDetail::concise:
        return 2;
    case app::GuruReplyDetail::balanced:
        return 5;
    case app::GuruReplyDetail::detailed:
        return 12;
    }
    // Reached only by a value outside the three named ones, which is treated like balanced.
    return 5;
}

std::string composeReply(std::string_view intro, const std::vector<std::string>& items,
    const std::optional<std::string>& hint, app::GuruReplyDetail detail)
{
    const int limit = bodyItemLimit(detail);
    std::string out;
    if (!intro.empty()) {
        out.append(intro);
        out.push_back('\n');
    }
    // Counts the items written, not those looked at: at concise, "A", a blank item, "B" and "C"
    // give "A" and "B".
    int kept = 0;
    for (const auto& item : items) {
        if (kept >= limit) break;
        if (isBlank(item)) continue;
        // What is already written ends in a line break, so this second one makes the blank line
        // between the parts.
        if (!out.empty()) out.push_back('\n');
        out += trimBlanks(item);
        out.push_back('\n');
        ++kept;
    }
    if (hint && !hint->empty() && detail != app::GuruReplyDetail::concise) {
        if (!out.empty()) out.push_back('\n');
        out += *hint;
        out.push_back('\n');
    }
    // Takes off the last line break, and any blanks the intro or hint brought at the outer ends.
    return trimBlanks(out);
}

std::string sectionHeader(std::string_view key, engine::InterpretationLocale locale)
{
    for (const auto& header : SectionHeaders)
        if (key == header.key) return engine::bilingual(header.en, header.hi, locale);
    // An unknown key still gives a usable header: "Summary" becomes "Summary:", the same in every
    // locale.
    return std::string(key) + ":";
}

std::string section(
    std::string_view key, std::string_view body, engine::InterpretationLocale locale)
{
    // A section without a body gets no header either. composeReply skips the resulting empty
    // string without counting it towards the limit.
    if (isBlank(body)) return {};
    std::string out = sectionHeader(key, locale);
    out.push_back('\n');
    out.append(body);
    return out;
}

std::string bullet(std::string_view text)
{
    return "• " + std::string(text);
}

std::string chartIntro(std::string_view name, engine::InterpretationLocale locale)
{
    const std::string who(name);
    return engine::bilingual("Namaste, " + who + " — here is what your chart shows:",
        "नमस्ते, " + who + " — आपकी कुंडली से यह दिखता है:", locale);
}

std::string classicalIntro(engine::InterpretationLocale locale)
{
    return engine::bilingual(
        "Here is what classical Jyotish texts say:", "शास्त्रीय ज्योतिष ग्रंथों के अनुसार:", locale);
}

std::optional<engine::Planet> planetFromWord(const std::optional<std::string>& word)
{
    // The missing word is tested first, as the comparisons read its value. The nodes are turned
    // away before any lookup.
    if (!word || *word == "rahu" || *word == "ketu") return std::nullopt;
    std::string name = *word;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return planetByName(name);
}

std::optional<engine::Planet> planetByName(std::string_view word)
{
    // Both sides are lowered, so "SATURN" and "saturn" find the same planet.
    const std::string wanted = engine::lowerAscii(word);
    for (const auto planet : engine::enumValues<engine::Planet>())
        if (engine::lowerAscii(engine::displayName(planet)) == wanted) return planet;
    return std::nullopt;
}

std::span<const SectionHeaderLabel> sectionHeaderLabels()
{
    // The span views a constant table that lives as long as the program.
    return SectionHeaders;
}

} // namespace velari::assistant
