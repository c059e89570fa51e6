#pragma once

// Everything the assistant knows about an intent, declared once in its
// entry: the phrasings that recognise it, the routine that answers it, which
// family that is, whether it needs a kundli or a date, what the reply offers
// next, the question that asks for it and the words by which a follow-up
// names it again. The entries stand in one file per answer family
// (assistant/intents/); the parser's rules, the dispatcher, the offer tables
// and the chat's follow-up topics are look-ups into them.

#include "app/settings/app_enums.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace velari::assistant {

using app::ChatIntentType;
using app::DatePromptKind;
using app::GuruDeepLink;

// Which part of the assistant answers an intent.
enum class AnswerFamily {
    natalChart, // the selected kundli's natal chart (answerFromNatalChart)
    timeAndPlace, // days, years and the sky (answerFromTimeAndPlace)
    term, // the glossary
    guide, // the guides
    followUp, // "tell me more" about the answer before
    capabilities, // the list of what the Guru can do
};

// What "tell me more" after this intent's answer gives.
enum class MoreDetail {
    none, // a hint to ask something specific
    again, // the same answer at the detailed length
    atLength, // the same answer with its expanded parts
    runningDashaAtLength, // the running dasha with its antardashas
    firstDosha, // the first dosha the chart has
    firstYoga, // the first yoga the chart has
    dayInDetail, // the day with its Rahu Kaal and choghadiya
};

// A short fixed list that can live in a constexpr table; more than Capacity
// items does not compile.
template <typename T, std::size_t Capacity> class FixedList {
public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items)
    {
        if (items.size() > Capacity) throw std::length_error("too many items for the table");
        for (const T& item : items)
            m_items[m_size++] = item;
    }
    [[nodiscard]] constexpr const T* begin() const { return m_items.data(); }
    [[nodiscard]] constexpr const T* end() const { return m_items.data() + m_size; }
    [[nodiscard]] constexpr std::size_t size() const { return m_size; }
    [[nodiscard]] constexpr bool empty() const { return m_size == 0; }

private:
    std::array<T, Capacity> m_items {};
    std::size_t m_size = 0;
};

// What a chip asks beyond its words, where its answer depends on it.
enum class ChipSubject {
    question, // a question like any typed one
    chartFollowUp, // more of the selected kundli's own answer
    firstDosha, // more of the first dosha the kundli has
    doshaRemedy, // a remedy, named for each dosha the kundli has
};

// A follow-up chip: the words it sends and what they are about.
struct Chip {
    const char* text = "";
    ChipSubject subject = ChipSubject::question;

    constexpr Chip() = default;
    // Most chips are a plain question, written as its words alone.
    constexpr Chip(const char* words, ChipSubject about = ChipSubject::question) // NOLINT
        : text(words)
        , subject(about)
    {
    }
};

using ChipList = FixedList<Chip, 5>;

struct AnswerResult;
struct GuruRequest;

// The routine that answers an intent: none when it cannot answer the request
// as given (the dispatcher then lists what the Guru can do).
using AnswerRoutine = std::optional<AnswerResult> (*)(const GuruRequest& request);

// The slot tables whose keys also serve as keyword groups.
enum class SlotKeys { none, dosha, planet, lifeArea, yoga };

// One keyword group of a phrasing: a word list of the vocabulary
// (assistant/intents/intent_words.h, or the intent's own), or the keys of a
// slot table.
struct WordGroup {
    constexpr WordGroup() = default;
    // Implicit, so that a phrasing names its lists as they are.
    template <std::size_t Size>
    constexpr WordGroup(const std::string_view (&list)[Size])
        : words(list)
    {
    }
    constexpr explicit WordGroup(SlotKeys slotKeys)
        : keys(slotKeys)
    {
    }

    std::span<const std::string_view> words;
    SlotKeys keys = SlotKeys::none;
};

inline constexpr WordGroup DoshaKeys { SlotKeys::dosha };
inline constexpr WordGroup PlanetKeys { SlotKeys::planet };
inline constexpr WordGroup LifeAreaKeys { SlotKeys::lifeArea };
inline constexpr WordGroup YogaKeys { SlotKeys::yoga };

// One way of asking for an intent: it matches when each group has a keyword
// in the question, and scores its priority plus the length of every keyword
// found. `rank` is its place among the phrasings of all intents: among equal
// scores the lower rank wins, and ranks run from 1 without gaps.
struct Phrasing {
    FixedList<WordGroup, 3> groups;
    int priority = 0;
    int rank = 0;
    const char* slotKey = nullptr; // the one slot the phrasing is about
};

// One intent's entry.
struct IntentRow {
    ChatIntentType intent = ChatIntentType::fallback;
    AnswerFamily family = AnswerFamily::capabilities;
    bool needsKundli = false;
    // The answer reads the selected kundli's chart when there is one, though
    // it also answers without.
    bool readsChartWhenSelected = false;
    // A partner the question names is looked up among the saved kundlis.
    bool takesPartner = false;
    // The picker a question without a date or year gets in place of an answer.
    std::optional<DatePromptKind> datePrompt;
    ChipList chips; // offered after the answer
    ChipList chipsWithoutKundli; // offered without a kundli; empty: the same chips
    FixedList<GuruDeepLink, 2> deepLinks;
    FixedList<const char*, 2> calculatorIds;
    bool calculatorOfDosha = false; // the dosha slot chooses the calculator
    const char* canonicalQuestion = "";
    std::optional<int> analysisTab; // the Analysis page the chartAnalysis link opens
    MoreDetail more = MoreDetail::none;
    FixedList<Phrasing, 5> phrasings;
    // The words by which "tell me more about ..." names this intent's answer
    // among the recent ones (whole words of the normalised question).
    FixedList<const char*, 6> followUpWords;
    AnswerRoutine answer = nullptr;
};

// True when every entry offers chips, has a question that asks for it and
// names its answer routine: each family's table asserts it.
[[nodiscard]] constexpr bool entriesComplete(std::span<const IntentRow> rows)
{
    for (const IntentRow& row : rows)
        if (row.chips.empty() || *row.canonicalQuestion == '\0' || row.answer == nullptr)
            return false;
    return true;
}

// The intent's row.
[[nodiscard]] const IntentRow& intentRow(ChatIntentType intent);
// Every row, in the order of ChatIntentType.
[[nodiscard]] std::span<const IntentRow> intentRows();

// The entries as each answer family declares them.
[[nodiscard]] std::span<const IntentRow> natalChartIntents();
[[nodiscard]] std::span<const IntentRow> timeAndPlaceIntents();
[[nodiscard]] std::span<const IntentRow> knowledgeIntents();

// Questions that the tables offer in more than one place.
namespace offered {
    inline constexpr const char* SummarizeChart = "Summarize my chart";
    inline constexpr const char* DayToday = "How is my day today?";
    inline constexpr const char* TodaysPanchang = "Today's panchang";
    inline constexpr const char* RahuKaal = "Rahu Kaal today";
    inline constexpr const char* Manglik = "What is manglik dosha?";
    inline constexpr const char* ExplainLagna = "Explain lagna";
    inline constexpr const char* ReadKundli = "How to read a kundli?";
    inline constexpr const char* CurrentDasha = "What is my current dasha?";
    inline constexpr const char* DashaChange = "When does my dasha change?";
    inline constexpr const char* ThisYear = "How is this year for me?";
    inline constexpr const char* ThisMonth = "How is this month for me?";
    inline constexpr const char* Week = "How is my week?";
    inline constexpr const char* Transits = "Current transits for me";
    inline constexpr const char* CareerOutlook = "Career outlook for my chart";
    inline constexpr const char* ChartRemedies = "Remedies for my chart";
    inline constexpr const char* AnyDoshas = "Do I have any doshas?";
    inline constexpr const char* MarriageDates = "Marriage muhurta dates";
    inline constexpr const char* MatchPartner = "Match compatibility with partner";
    inline constexpr const char* WeakPlanets = "Weak planets in my chart";
    inline constexpr const char* NavamsaLagna = "My navamsa lagna";
    inline constexpr const char* Yogas = "Yogas in my chart";
    inline constexpr const char* SadeSatiNow = "Am I in Sade Sati?";
    inline constexpr const char* SadeSatiEnd = "When does Sade Sati end?";
    inline constexpr const char* Festivals = "Festivals this month";
    inline constexpr const char* Varshaphal = "My varshaphal year";
    inline constexpr const char* GanaYoni = "My gana and yoni";
    inline constexpr const char* KpSeventh = "KP sub-lord of 7th cusp";
    inline constexpr const char* DashaReminder = "Remind me when dasha changes";
    inline constexpr const char* RemedyDone = "Mark today's remedy done";
    inline constexpr const char* RemedyDaily = "Remind me for remedies daily";
    inline constexpr const char* SaturnAlert = "Alert me when Saturn changes sign";
    inline constexpr const char* EkadashiReminder = "Remind me before Ekadashi";
} // namespace offered

} // namespace velari::assistant
