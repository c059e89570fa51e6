/*
 * Answers questions from read-only tables by substring scoring. Both answers take the slot the
 * intent match found, fall back to the whole question, swap Hindi terms for English ones,
 * lowercase the result and walk a list of entries, keeping the one with the highest score. In the
 * term answer a known dosha or a term note returns before any scoring, and a glossary alias enters
 * it with a large head start. The chosen texts go to composeReply; nothing is kept between calls.
 */
#include "assistant/knowledge_answers.h"

#include "app/guides/guide_catalogue.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "assistant/term_lookup.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/text/bilingual_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace velari::assistant {

namespace {

    std::string lowerAscii(std::string text)
    {
        // The text is UTF-8: where char is signed, bytes past 0x7F are negative, and tolower is
        // undefined for those without the cast.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    bool contains(const std::string& haystack, const std::string& needle)
    {
        return haystack.find(needle) != std::string::npos;
    }

    // Hindi names of the terms the glossary keeps under English titles, so a
    // question typed in Devanagari finds its article.
    constexpr std::array<std::pair<const char*, const char*>, 14> HindiTerms { {
        { "मांगलिक", "manglik" },
        { "मंगल दोष", "manglik" },
        { "लग्न", "lagna" },
        { "नक्षत्र", "nakshatra" },
        { "अयनांश", "ayanamsa" },
        { "अंतर्दशा", "antardasha" },
        { "दशा", "dasha" },
        { "साढ़े साती", "sade sati" },
        { "गोचर", "transits" },
        { "तिथि", "tithi" },
        { "राहुकाल", "rahukaal" },
        { "चौघड़िया", "choghadiya" },
        { "वर्षफल", "varshaphal" },
        { "नवांश", "navamsha" },
    } };

    // The text as the English tables are searched: each Hindi term is
    // replaced by its English word, the rest is left as typed.
    std::string englishTerms(std::string text)
    {
        // The table is walked in order, so "अंतर्दशा" must stand before "दशा", which it ends with:
        // the other way round the shorter term would be replaced first and leave "अंतर्dasha".
        for (const auto& [hindi, english] : HindiTerms) {
            const std::string from(hindi);
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
                text.replace(at, from.size(), english);
        }
        return text;
    }

} // namespace

std::string answerExplainTerm(const IntentMatch& match, const std::string& question,
    engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    if (const auto dosha = match.slot("dosha")) {
        if (const auto knowledge = engine::doshaKnowledge(*dosha, locale)) {
            std::string remedies;
            for (const std::string& remedy : knowledge->remedies) {
                if (!remedies.empty()) remedies += "\n";
                remedies += bullet(remedy);
            }
            return composeReply(classicalIntro(locale),
                { section("Meaning", knowledge->meaning + "\n\n" + knowledge->effects, locale),
                    section("Remedies", remedies, locale) });
        }
    }

    // Also reached when the slot names a dosha the tables don't know, so such a question still
    // gets a try at the term tables.
    const std::string term = match.slot("term").value_or(question);
    if (const TermNote* note = termNote(term)) {
        return composeReply(classicalIntro(locale),
            { section("Chart fact", std::string(note->title), locale),
                section("Meaning",
                    engine::bilingual(std::string(note->en), std::string(note->hi), locale),
                    locale) });
    }
    const std::string query = lowerAscii(englishTerms(term));
    // Counted in UTF-16 units, so a Devanagari letter left in the query weighs one, as a Latin
    // letter does, and not its three bytes.
    const int queryLength = static_cast<int>(utf16Length(query));
    const engine::GlossaryEntry* best = aliasedGlossaryEntry(term);
    // The loop adds only text lengths and at most 15 more, so an alias at 1000 keeps its place
    // unless the query and names are hundreds of characters long.
    int bestScore = best != nullptr ? 1'000 : 0;
    for (const engine::GlossaryEntry& entry : engine::glossaryEntries()) {
        const std::string title = lowerAscii(entry.title);
        const std::string id = lowerAscii(entry.id);
        int score = 0;
        // For the query "what is lagna", an entry with "lagna" as title and id scores 5 + 10 here
        // and 5 + 5 for the id, 25 in all; the query "lagna" alone gets 5 more from the next line.
        if (contains(query, title)) score += static_cast<int>(utf16Length(title)) + 10;
        // One or two letters turn up inside many titles, so they don't count; the limit also stops
        // an empty query, which find reports in every title.
        if (contains(title, query) && queryLength > 2) score += queryLength;
        if (contains(query, id)) score += static_cast<int>(utf16Length(id)) + 5;
        if (score > bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    if (best == nullptr) {
        return engine::bilingual(
            "I could not find a glossary entry for that. Try \"What is lagna?\" or \"Explain "
            "dasha.\"",
            "उस शब्द की परिभाषा नहीं मिली। \"What is lagna?\" या \"Explain dasha.\" पूछें।", locale);
    }

    std::vector<std::string> items {
        section("Chart fact", best->title, locale),
        section("Meaning", best->definition.resolve(locale), locale),
        section("Guidance", best->whyItMatters.resolve(locale), locale),
    };
    if (detail != GuruReplyDetail::concise) {
        items.push_back(section("How to read", best->howToRead.resolve(locale), locale));
        items.push_back(section("Outlook", best->inPractice.resolve(locale), locale));
    }
    // Five items at most: the default detail keeps them all, a concise reply
    // its three.
    return composeReply(classicalIntro(locale), items);
}

std::string answerGuideTopic(
    const IntentMatch& match, const std::string& question, engine::InterpretationLocale locale)
{
    const std::string query = lowerAscii(englishTerms(match.slot("topic").value_or(question)));
    const int queryLength = static_cast<int>(utf16Length(query));
    const app::GuideEntry* best = nullptr;
    int bestScore = 0;
    for (const app::GuideEntry& guide : app::guideCatalogue()) {
        const std::string title = lowerAscii(guide.title.toStdString());
        const std::string subtitle = lowerAscii(guide.subtitle.toStdString());
        int score = 0;
        // An empty query would be found in every title and give each guide at least 5 points,
        // enough to pass the threshold below.
        if (!query.empty()) {
            // "how to read dasha" against a title of the same words gets 17 + 5 here, then 3 + 4 +
            // 5 from "how", "read" and "dasha": 34. "to" is too short to count.
            if (contains(title, query)) score += queryLength + 5;
            if (contains(subtitle, query)) score += queryLength;
            std::size_t start = 0;
            while (start <= query.size()) {
                std::size_t end = query.find(' ', start);
                if (end == std::string::npos) end = query.size();
                const std::string part = query.substr(start, end - start);
                const int length = static_cast<int>(utf16Length(part));
                if (length >= 3) {
                    if (contains(title, part)) score += length;
                    if (contains(subtitle, part)) score += length / 2;
                }
                start = end + 1;
            }
        }
        if (score > bestScore) {
            best = &guide;
            bestScore = score;
        }
    }
    // A word found only in a subtitle counts half, rounded down, so alone it needs six letters to
    // reach 3 (5 / 2 is 2); in a title three letters are enough.
    if (best == nullptr || bestScore < 3) {
        return engine::bilingual("Try a guide question like \"How to read dasha?\" or \"What is "
                                 "ayanamsa?\"",
            "\"How to read dasha?\" या \"What is ayanamsa?\" जैसे प्रश्न पूछें।", locale);
    }

    std::string text = best->title.toStdString() + "\n" + best->subtitle.toStdString();
    const std::size_t shown = std::min<std::size_t>(3, best->sections.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const app::GuideSection& part = best->sections[i];
        // Ends the subtitle's line before the first section; after a section that closed its own
        // last line it makes an empty line.
        text += "\n";
        // A section without a title starts with its first paragraph.
        if (part.title && !part.title->isEmpty()) text += part.title->toStdString() + "\n";
        for (const QString& paragraph : part.paragraphs)
            text += paragraph.toStdString() + "\n";
        for (const QString& item : part.bullets)
            text += "• " + item.toStdString() + "\n";
    }
    return composeReply(classicalIntro(locale),
        { text,
            engine::bilingual("Open Help & Guides for the full article.",
                "पूरा लेख Help & Guides में देखें।", locale) });
}

} // namespace velari::assistant
