#pragma once

// The fixed bilingual tables of the readings, each defined once in its own
// data file. Lookups that resolve them for a locale live beside the code that
// gives them meaning (theme_tables.h, insight_rows.h, dosha_knowledge.h).

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace velari::engine {

// One text of a table in English and Hindi (Hindi may be empty).
struct TextPair {
    std::string_view en;
    std::string_view hi;

    [[nodiscard]] BilingualText text() const { return { std::string(en), std::string(hi) }; }
    [[nodiscard]] std::string resolve(InterpretationLocale locale) const
    {
        return text().resolve(locale);
    }
};

// ---- placements and dasha lords -------------------------------------------

struct HouseThemeRow {
    int house; // 1..12
    TextPair theme;
};
extern const std::array<HouseThemeRow, 12> HouseThemes;

// The 27 nakshatras as the engine spells them, and "Moola" beside "Mula".
struct NakshatraThemeRow {
    std::string_view nakshatra;
    TextPair theme;
};
extern const std::array<NakshatraThemeRow, 28> NakshatraThemes;

// Nature and life advice of the seven classical planets, and the sentence
// template ("{sign}" marks the sign) from which the planet-in-sign texts grow.
struct PlanetTextRow {
    Planet planet;
    TextPair signTemplate;
    TextPair nature;
    TextPair lifeAdvice;
};
extern const std::array<PlanetTextRow, 7> PlanetTexts;

// What a sign adds to any planet placed in it, Aries first.
struct SignPhraseRow {
    std::string_view sign;
    TextPair phrase;
};
extern const std::array<SignPhraseRow, 12> SignPhrases;

struct DashaLordThemeRow {
    std::string_view lord;
    TextPair theme;
};
extern const std::array<DashaLordThemeRow, 9> DashaLordThemes;

// Four rows per lord: career, marriage, health, finance.
struct DashaLordEffectRow {
    std::string_view lord;
    LifeArea area;
    TextPair effect;
};
extern const std::array<DashaLordEffectRow, 36> DashaLordEffects;

// ---- yogas and life areas -------------------------------------------------

struct YogaTableRow {
    std::string_view key;
    std::array<LifeArea, 2> areas;
    std::size_t areaCount; // 1 or 2
    TextPair condition;
    TextPair effects;
};
extern const std::array<YogaTableRow, 25> YogaTable;

struct LifeAreaTextRow {
    LifeArea area;
    TextPair title;
    TextPair basis;
    TextPair strong;
    TextPair moderate;
    TextPair weak;
    TextPair guidance;
};
extern const std::array<LifeAreaTextRow, 8> LifeAreaTexts;

// ---- doshas and the glossary ----------------------------------------------

struct DoshaKnowledgeRow {
    std::string_view key;
    TextPair meaning;
    TextPair effects;
    std::array<TextPair, 3> remedies;
    TextPair cancellation;
};
extern const std::array<DoshaKnowledgeRow, 9> DoshaKnowledgeTable;

struct GlossaryRow {
    std::string_view id;
    std::string_view title;
    TextPair definition;
    TextPair whyItMatters;
    TextPair howToRead;
    TextPair inPractice;
    std::string_view relatedGuide; // empty where no guide covers the term
};
extern const std::array<GlossaryRow, 56> GlossaryTable;

} // namespace velari::engine
