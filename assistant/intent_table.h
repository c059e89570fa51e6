#pragma once

// Everything the assistant knows about an intent apart from its phrasings
// and its answer routine: which family answers it, whether it needs a kundli
// or a date, what the reply offers next and the question that asks for it.
// One row per intent, in the order of ChatIntentType; the switches of the
// dispatcher and the offer tables are look-ups into it.

#include "app/settings/app_enums.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>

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

using ChipList = FixedList<const char*, 5>;

// One intent's facts.
struct IntentRow {
    ChatIntentType intent = ChatIntentType::fallback;
    AnswerFamily family = AnswerFamily::capabilities;
    bool needsKundli = false;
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
};

// The intent's row.
[[nodiscard]] const IntentRow& intentRow(ChatIntentType intent);
// Every row, in the order of ChatIntentType.
[[nodiscard]] std::span<const IntentRow> intentRows();

// Questions that the tables offer in more than one place.
namespace offered {
    inline constexpr const char* SummarizeChart = "Summarize my chart";
    inline constexpr const char* DayToday = "How is my day today?";
    inline constexpr const char* TodaysPanchang = "Today's panchang";
    inline constexpr const char* RahuKaal = "Rahu Kaal today";
    inline constexpr const char* Manglik = "What is manglik dosha?";
    inline constexpr const char* ExplainLagna = "Explain lagna";
    inline constexpr const char* ReadKundli = "How to read a kundli?";
} // namespace offered

} // namespace velari::assistant
