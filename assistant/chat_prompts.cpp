/*
 * Supplies the chat's fixed starter questions and turns a picked date into question text. Four
 * builder functions each hold one set, for a selected kundli or none and for English or Hindi
 * titles, and starterPromptSet picks between them by two flags. Callers get references or pointers
 * to these shared sets, not copies. pickedDateQuestion uses none of them: it joins its arguments
 * into an English sentence.
 */
#include "assistant/chat_prompts.h"

#include <array>

namespace velari::assistant {

namespace {

    using Groups = std::vector<StarterPromptGroup>;

    const Groups& kundliEnglish()
    {
        // Built on the first call and kept until the program ends, so the references and pointers
        // handed out stay valid.
        static const Groups groups {
            { "My chart",
                { "Summarize my chart", "What is my current dasha?", "Do I have any doshas?",
                    "Yogas in my chart", "Current transits for me" } },
            { "Forecast",
                { "How is my day today?", "How is tomorrow for me?", "How is my week?",
                    "How is this month for me?", "How is this year for me?" } },
            { "Deep chart",
                { "Am I in Sade Sati?", "My navamsa lagna", "D10 for career",
                    "Which gemstone for me?", "My varshaphal year", "Yogini dasha", "My atmakaraka",
                    "My gana and yoni", "Weak planets in my chart" } },
            { "Timing & match",
                { "Rahu Kaal today", "Today's panchang", "Festivals this month",
                    "Marriage muhurta dates", "Match compatibility with partner",
                    "My numerology" } },
            { "Remedies", { "Remedies for my chart", "Remedy for manglik dosha" } },
        };
        return groups;
    }

    const Groups& kundliHindi()
    {
        static const Groups groups {
            { "मेरी कुंडली",
                { "Summarize my chart", "What is my current dasha?", "Do I have any doshas?",
                    "Am I in Sade Sati?", "Current transits for me" } },
            { "फल",
                { "How is my day today?", "How is tomorrow for me?", "How is this month for me?",
                    "How is this year for me?" } },
            { "गहन विश्लेषण",
                { "My varshaphal year", "Yogini dasha", "My atmakaraka", "My gana and yoni" } },
            { "समय",
                { "Rahu Kaal today", "Today's panchang", "Festivals this month",
                    "Marriage muhurta dates" } },
            { "उपाय",
                { "Remedies for my chart", "Which gemstone for me?", "Remedy for manglik dosha" } },
        };
        return groups;
    }

    const Groups& generalEnglish()
    {
        static const Groups groups {
            { "Learn",
                { "What is manglik dosha?", "Explain lagna", "What is nakshatra?",
                    "How to read a kundli?" } },
            { "Reference",
                { "What is Vimshottari dasha?", "What is Shadbala?", "What is ayanamsa?",
                    "Remedy for kaal sarp dosha", "Should I travel tomorrow?" } },
        };
        return groups;
    }

    // Its second group offers questions about a decision and the day, where the English set mostly
    // explains terms.
    const Groups& generalHindi()
    {
        static const Groups groups {
            { "ज्ञान",
                { "What is manglik dosha?", "Explain lagna", "What is nakshatra?",
                    "How to read a kundli?" } },
            { "प्रश्न",
                { "Should I accept this offer?", "Rahu Kaal today", "Today's panchang",
                    "Remedy for kaal sarp dosha" } },
        };
        return groups;
    }

    // Indexed by month minus one. The names stay English because the questions built from them are
    // English in both languages.
    constexpr std::array<const char*, 12> MonthAbbreviations { "Jan", "Feb", "Mar", "Apr", "May",
        "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

} // namespace

const std::vector<StarterPromptGroup>& starterPromptSet(bool kundliSelected, bool hindi)
{
    if (kundliSelected) return hindi ? kundliHindi() : kundliEnglish();
    return hindi ? generalHindi() : generalEnglish();
}

std::vector<const std::vector<StarterPromptGroup>*> allStarterPromptSets()
{
    // The pointers lead to the static sets, so the caller must not delete them. A new set has to
    // be added here as well, or it is left out of what callers walk through.
    return { &kundliEnglish(), &kundliHindi(), &generalEnglish(), &generalHindi() };
}

std::string pickedDateQuestion(app::DatePromptKind kind, int year, int month, int day)
{
    // The range check comes before the subtraction: month 0 would otherwise wrap to a huge index
    // and at() would throw. Month 3 reads index 2, "Mar"; a month outside 1 to 12 gives empty
    // text.
    const std::string monthText = month >= 1 && month <= 12
        ? MonthAbbreviations.at(static_cast<std::size_t>(month - 1))
        : "";
    const std::string yearText = std::to_string(year);
    const std::string dayText = std::to_string(day) + " " + monthText + " " + yearText;
    // A festival question drops the day and a varshaphal question keeps only the year, so those
    // arguments have no effect there.
    switch (kind) {
    case app::DatePromptKind::forecast:
        return "Forecast for " + dayText + " for me";
    case app::DatePromptKind::panchang:
        return "Panchang for " + dayText;
    case app::DatePromptKind::festival:
        return "Festivals in " + monthText + " " + yearText;
    case app::DatePromptKind::varshaphalYear:
        return "Varshaphal " + yearText;
    }
    // Reached only by a kind without a case above; the question is then empty.
    return {};
}

} // namespace velari::assistant
