/*
 * Turns the results of the yoga, dosha and dasha engines and the planets of a chart into display
 * rows. Each builder starts from an engine result, looks up its texts by key, lord, sign or house,
 * and resolves them for the requested locale. Yoga and dosha rows begin with the detector's own
 * description, which table texts replace when a row is found. Dasha rows and the dasha summary
 * both cut down the chain of periods running at a given moment. The builders keep no results
 * between calls, so their methods can be called in any order.
 */
#include "engine/interpretation/insight_rows.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/interpretation/interpretation_tables.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velari::engine {

namespace {

    // The fragment is compared with a lower-cased name, so it must be lower case itself. It keeps
    // the blanks and hyphens of the name, while the key uses "_" as the yoga table does.
    struct YogaFragment {
        std::string_view fragment;
        std::string_view key;
    };

    // Tested in order; the first fragment the lower-cased name contains wins.
    // Names that contain another yoga's name come before it: "Neecha Bhanga Raj
    // Yoga" and "Viparita Raj Yoga" are yogas of their own, not the Raj Yoga of
    // kendra and trikona lords.
    constexpr std::array<YogaFragment, 25> YogaFragments { {
        { "gajakesari", "gajakesari" },
        { "budha-aditya", "budha_aditya" },
        { "chandra-mangal", "chandra_mangal" },
        { "sunapha", "sunapha" },
        { "anapha", "anapha" },
        { "duradhara", "duradhara" },
        { "kemadruma", "kemadruma" },
        { "adhi", "adhi" },
        { "vasumati", "vasumati" },
        { "neecha bhanga", "neecha_bhanga" },
        { "viparita", "viparita_raj" },
        { "raj yoga", "raj_yoga" },
        { "dhana", "dhana_yoga" },
        { "mahapurusha", "mahapurusha" },
        { "amala", "amala" },
        { "parvata", "parvata" },
        { "kahala", "kahala" },
        { "chamara", "chamara" },
        { "sankha", "sankha" },
        { "bheri", "bheri" },
        { "mrigi", "mrigi" },
        { "shubha kartari", "shubha_kartari" },
        { "papa kartari", "papa_kartari" },
        { "guru-mangal", "guru_mangal" },
        { "lakshmi", "lakshmi" },
    } };

    // The planets of the placement rows, in reading order.
    constexpr std::array<Planet, 7> PlacementOrder { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // Indexed by the position of the DashaLevel value, so the words must stay in the order of that
    // enum.
    constexpr std::array<std::string_view, 5> LevelWords { "Maha", "Antar", "Pratyantar",
        "Sookshma", "Praana" };

    // Gives a pointer into the table rather than a copy, or null when no row has the key.
    const YogaTableRow* yogaRow(std::string_view key)
    {
        const auto it = std::find_if(YogaTable.begin(), YogaTable.end(),
            [&](const YogaTableRow& row) { return row.key == key; });
        return it == YogaTable.end() ? nullptr : &*it;
    }

    std::string levelWord(DashaLevel level)
    {
        return std::string(LevelWords[enumIndex(level)]);
    }

} // namespace

std::string yogaKey(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    for (const auto& f : YogaFragments)
        if (lower.find(f.fragment) != std::string::npos) return std::string(f.key);

    // Each run of other characters becomes a single "_", so at most one can stand at either end:
    // "(Ithasala) Yoga!" first gives "_ithasala_yoga_" and, once trimmed, "ithasala_yoga".
    std::string key;
    bool inRun = false;
    for (char c : lower) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
            inRun = false;
        } else if (!inRun) {
            key += '_';
            inRun = true;
        }
    }
    if (!key.empty() && key.front() == '_') key.erase(key.begin());
    // Emptiness is tested again because a name made only of symbols is just "_" and was emptied by
    // the line above; pop_back on an empty string is undefined.
    if (!key.empty() && key.back() == '_') key.pop_back();
    return key;
}

std::string dashaLevelLabel(const DashaPeriod& period)
{
    return period.lord + " " + levelWord(period.level);
}

std::string hindiDashaLevelLabel(const DashaPeriod& period)
{
    return hindiName(period.lord) + " " + std::string(hindiDashaLevelName(period.level));
}

std::vector<YogaInsight> YogaInsightBuilder::rows(
    const std::vector<YogaResult>& yogas, InterpretationLocale locale) const
{
    std::vector<YogaInsight> out;
    out.reserve(yogas.size());
    for (const auto& yoga : yogas) {
        // The detector's own description is English only.
        YogaInsight row { yoga, yoga.description, yoga.description, {}, { yoga.description, {} } };
        // Without a table row the description stays as condition and effects, and the pair holds
        // it as English with an empty Hindi half. With one, the condition, its pair and the
        // effects are all replaced together, so the display string and the pair keep the same
        // source.
        if (const auto* table = yogaRow(yogaKey(yoga.name))) {
            row.condition = table->condition.resolve(locale);
            row.conditionPair = table->condition.text();
            row.effects = table->effects.resolve(locale);
            // Only the first areaCount entries of the row's areas belong to the yoga; copying the
            // whole array would add its unused slots as life areas.
            row.lifeAreas.assign(table->areas.begin(), table->areas.begin() + table->areaCount);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<DoshaInsight> DoshaInsightBuilder::rows(
    const std::vector<DoshaResult>& doshas, InterpretationLocale locale) const
{
    std::vector<DoshaInsight> out;
    for (const auto& dosha : doshas) {
        // Absent doshas are dropped, so a row's index need not match the index of its result in
        // the input.
        if (!dosha.present) continue;
        DoshaInsight row { dosha, dosha.description, dosha.description, {}, {} };
        // Passing the whole result, not its name, lets the kind select the Moon wording for
        // Manglik. When nothing is found, meaning and effects keep the description, and remedies
        // and cancellation stay empty.
        if (auto knowledge = doshaKnowledge(dosha, locale)) {
            row.meaning = std::move(knowledge->meaning);
            row.effects = std::move(knowledge->effects);
            row.remedies = std::move(knowledge->remedies);
            row.cancellation = std::move(knowledge->cancellation);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<DashaInsight> DashaInsightBuilder::dashaRows(const CivilDateTime& now,
    InterpretationLocale locale, const std::vector<DashaPeriod>& mahadashas) const
{
    auto chain = m_multiLevel.runningDashaChain(now, mahadashas, DashaSystemType::vimshottari);
    // The size check matters: resize on a shorter chain would pad it with default periods, which
    // would then appear as rows.
    if (chain.size() > 3) chain.resize(3);
    std::vector<DashaInsight> out;
    out.reserve(chain.size());
    for (const auto& period : chain) {
        // The theme is stored twice, resolved for the locale and as a pair, for callers that write
        // both languages.
        out.push_back({ period.lord, levelWord(period.level), period.start, period.end,
            dashaLordTheme(period.lord, locale), dashaLordAreaEffects(period.lord, locale),
            dashaLordThemePair(period.lord) });
    }
    return out;
}

BilingualText DashaInsightBuilder::runningDashaSummaryPair(
    const std::vector<DashaPeriod>& timeline, const CivilDateTime& now) const
{
    // This method takes the whole timeline and reduces it to its mahadashas itself, whereas
    // dashaRows expects the caller to pass only those.
    auto chain
        = m_multiLevel.runningDashaChain(now, mahadashas(timeline), DashaSystemType::vimshottari);
    // This return must come before the theme is read below, because front() on an empty chain is
    // undefined.
    if (chain.empty()) return { "Dasha information unavailable.", "दशा की जानकारी उपलब्ध नहीं है।" };
    if (chain.size() > 2) chain.resize(2);

    // Both lists grow in one pass from the outer period inwards. For a Saturn mahadasha with a
    // Mercury antardasha the English reads "Saturn Maha / Mercury Antar".
    std::string names;
    std::string hindiNames;
    for (const auto& period : chain) {
        if (!names.empty()) names += " / ";
        // Hindi nests the sub-period in its mahadasha: "शनि महादशा में बुध अंतर्दशा".
        if (!hindiNames.empty()) hindiNames += " में ";
        names += dashaLevelLabel(period);
        hindiNames += hindiDashaLevelLabel(period);
    }
    // Each half reads the theme in its own language.
    const BilingualText theme = dashaLordThemePair(chain.front().lord);
    // The theme is that of the first period's lord, the mahadasha; the sub-period's lord appears
    // only among the names.
    return { "Running dasha: " + names + ". Theme: " + theme.en,
        "चल रही दशा: " + hindiNames + "। विषय: " + theme.resolve(InterpretationLocale::hi) };
}

std::string DashaInsightBuilder::runningDashaSummary(const std::vector<DashaPeriod>& timeline,
    const CivilDateTime& now, InterpretationLocale locale) const
{
    return runningDashaSummaryPair(timeline, now).resolve(locale);
}

std::vector<PlacementInsight> PlacementInsightBuilder::rows(
    const VedicChart& chart, InterpretationLocale locale) const
{
    std::vector<PlacementInsight> out;
    for (Planet planet : PlacementOrder) {
        const ChartPlanet* entry = chart.planetEntry(planet);
        if (!entry) continue;
        const int house = entry->house;
        // Sign and nakshatra are worked out from the longitude, while the house is taken as the
        // chart stored it.
        const std::string sign(SignNames[signIndexOfLongitude(entry->longitude())]);
        const std::string nakshatra(NakshatraNames[nakshatraIndexOfLongitude(entry->longitude())]);
        const std::string name(grahaName(planet));
        const std::string houseNumber = std::to_string(house);

        const std::string signText = planetInSignText(planet, sign, locale);
        const std::string houseText = houseTheme(house, locale);
        const std::string nakshatraText = nakshatraTheme(nakshatra, locale);
        const std::string dignity(label(entry->dignity));
        const std::string dignityText
            = bilingual(dignity, std::string(hindiDignityName(entry->dignity)), locale);

        // The pieces are already in the requested locale, and only the joining words differ
        // between the two arguments. Both strings are built before one is chosen, so the one for
        // the other language mixes languages and must not be kept or shown.
        std::string text = bilingual(signText + " " + houseText + " Nakshatra: " + nakshatraText
                + " Dignity: " + dignityText + ".",
            signText + " भाव के विषय: " + houseText + " नक्षत्र: " + nakshatraText
                + " गरिमा: " + dignityText + "।",
            locale);
        // An empty paragraph is skipped together with its separator, so a planet without such a
        // text leaves no blank paragraph.
        for (const std::string& paragraph :
            { planetNature(planet, locale), planetLifeAdvice(planet, locale) }) {
            if (!paragraph.empty()) text.append(ParagraphSeparator).append(paragraph);
        }

        // The sign field stays English in either locale; only the heading and text are translated.
        // An English heading reads, for instance, "Mars in Aries, house 1".
        out.push_back({ planet, sign, house,
            bilingual(name + " in " + sign + ", house " + houseNumber,
                std::string(hindiPlanetName(planet)) + " " + std::string(hindiSignName(sign))
                    + " राशि में, " + hindiHouseOrdinal(house) + " भाव में",
                locale),
            std::move(text) });
    }
    return out;
}

} // namespace velari::engine
