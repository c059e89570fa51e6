#pragma once

// The explanations of the nine doshas the dosha detector reports, and the
// glossary of Jyotish terms and of the application's own readings.

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"
#include "engine/yoga/dosha_detector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// One dosha's knowledge, resolved for a locale.
struct DoshaKnowledge {
    std::string meaning;
    std::string effects;
    std::vector<std::string> remedies; // always three
    std::string cancellation;
    friend bool operator==(const DoshaKnowledge&, const DoshaKnowledge&) = default;
};

// The knowledge key of a dosha name ("Manglik (Kuja Dosha) — Moon" and
// "Kuja" give "manglik"; "Vish Yoga" gives "vish"). A name without a known
// fragment gives its lower-case letters and digits with every other run of
// characters as one "_" ("Nadi Dosha" gives "nadi_dosha").
[[nodiscard]] std::string doshaKey(std::string_view name);

// None when no dosha has that key. A Manglik result reckoned from the Moon
// (its name mentions the Moon) reads "from the Moon" where the classical
// Lagna reference would stand, so the text names the reference that fired.
[[nodiscard]] std::optional<DoshaKnowledge> doshaKnowledge(
    std::string_view name, InterpretationLocale locale);
// The knowledge of a detected dosha: a Manglik result reckoned from the Moon
// reads "from the Moon", by the check that found it.
[[nodiscard]] std::optional<DoshaKnowledge> doshaKnowledge(
    const DoshaResult& dosha, InterpretationLocale locale);

struct GlossaryEntry {
    std::string id; // lower case with hyphens, unique
    std::string title;
    BilingualText definition;
    BilingualText whyItMatters;
    BilingualText howToRead; // where and how to read it in the application
    BilingualText inPractice;
    std::optional<std::string> relatedGuide; // the learn-screen guide's id
    friend bool operator==(const GlossaryEntry&, const GlossaryEntry&) = default;
};

// The 56 articles in their fixed order; built on first use, then shared.
[[nodiscard]] const std::vector<GlossaryEntry>& glossaryEntries();

} // namespace velari::engine
