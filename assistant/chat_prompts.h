#pragma once

#include "app/settings/app_enums.h"

#include <string>
#include <vector>

namespace velari::assistant {

// A titled group of questions the chat offers before anything is asked.
struct StarterPromptGroup {
    std::string title;
    std::vector<std::string> questions;
};

// The starter groups for a chat with or without a selected kundli, with
// Hindi titles when the interpretation language is Hindi or bilingual. The
// questions are English in every set.
[[nodiscard]] const std::vector<StarterPromptGroup>& starterPromptSet(
    bool kundliSelected, bool hindi);

// Every starter set, for the routing checks.
[[nodiscard]] std::vector<const std::vector<StarterPromptGroup>*> allStarterPromptSets();

// The question a date picked under a prompt sends, written so that the slot
// extraction reads back its day, month and year: "Forecast for 5 Mar 2026 for
// me", "Panchang for 5 Mar 2026", "Festivals in Mar 2026", "Varshaphal 2026".
[[nodiscard]] std::string pickedDateQuestion(
    app::DatePromptKind kind, int year, int month, int day);

} // namespace velari::assistant
