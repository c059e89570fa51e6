#pragma once

#include "assistant/chat_prompts.h"
#include "assistant/guru_engine.h"
#include "assistant/knowledge_answers.h"
#include "assistant/suggestions.h"

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every question the assistant's own tables and texts offer, read from the
// tables themselves, so that a new entry is walked by the tests at once.
namespace velari::assistant::test {

struct OfferedText {
    std::string source;
    std::string text;
};

// The quoted questions of a reply text ("like \"Explain lagna.\"").
inline std::vector<std::string> quotedQuestions(const std::string& text)
{
    static const std::regex Quoted("\"([^\"]+)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Quoted);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

inline std::vector<OfferedText> offeredTexts()
{
    std::vector<OfferedText> texts;
    std::set<std::string> seen;
    const auto add = [&](const std::string& source, const std::string& text) {
        if (seen.insert(text).second) texts.push_back({ source, text });
    };
    for (ChatIntentType intent : allChatIntents()) {
        for (bool kundli : { false, true })
            for (const std::string& chip : followUpChipsFor(intent, kundli))
                add("chip", chip);
        add("canonical", canonicalQuestionFor(intent));
    }
    for (bool kundli : { false, true })
        for (const std::string& question : didYouMeanSuggestions({}, kundli))
            add("did-you-mean", question);
    // The four starter sets of the chat: with and without a kundli, in
    // English and under Hindi titles.
    for (bool kundli : { false, true })
        for (bool hindi : { false, true })
            for (const StarterPromptGroup& group : starterPromptSet(kundli, hindi))
                for (const std::string& question : group.questions)
                    add("starter", question);
    for (const char* greeting : { "What is manglik dosha?", "Today's panchang",
             "Should I travel tomorrow?", "Summarize my chart", "How is my day today?" })
        add("greeting", greeting);
    for (auto locale : { engine::InterpretationLocale::en, engine::InterpretationLocale::hi }) {
        IntentMatch unknown;
        unknown.slotMap = { { "term", "xyzzy" }, { "topic", "xyzzy" } };
        for (const std::string& text : { chartRequiredPrompt(locale),
                 answerExplainTerm(unknown, "xyzzy", locale, GuruReplyDetail::balanced),
                 answerGuideTopic(unknown, "xyzzy", locale) })
            for (const std::string& question : quotedQuestions(text))
                add("example", question);
    }
    return texts;
}

} // namespace velari::assistant::test
