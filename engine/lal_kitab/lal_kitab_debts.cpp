/*
 * Reads seven karmic debts, the "Rin", off a chart and words each one in English and Hindi.
 * `detect` reduces the chart to a few facts per graha, hands them to one rule function per debt,
 * and passes each `Finding` to `makeLalKitabDebt`, which joins the finding's reason with the text
 * table and settles the language. The rules are independent of one another and share no state.
 * Only the Kaal Sarp rule goes back to the chart itself, because it needs every graha's longitude
 * rather than a house.
 */
#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/lal_kitab/lal_kitab_tables.h"
#include "engine/text/hindi_names.h"

#include <optional>

namespace velari::engine {

namespace {

    // The Lal Kitab facts of one graha that the debt rules read.
    struct Graha {
        // Real houses run from 1 to 12, so 0 matches none of the house tests below, and a missing
        // planet leaves its debt inactive without a separate check.
        int house = 0; // Lal Kitab house; 0 when the chart lacks the planet
        double longitude = 0;
        bool retrograde = false;
        bool debilitated = false;
        [[nodiscard]] bool present() const { return house != 0; }
    };

    // Flattens a chart entry for the rules. A planet without an entry gives a default `Graha`, so
    // the callers never handle a null pointer.
    Graha grahaOf(const VedicChart& chart, Planet planet)
    {
        const ChartPlanet* entry = chart.planetEntry(planet);
        if (!entry) return {};
        return { lalKitabHouse(entry->longitude(), chart.houses.ascendant), entry->longitude(),
            entry->position.isRetrograde, entry->dignity == PlanetaryDignity::debilitated };
    }

    std::string houseText(int house)
    {
        return std::to_string(house);
    }

    // A rule's finding: its reason in both languages.
    struct Finding {
        BilingualText reason;
        // A view onto a string literal in the rules here, so it outlives the `Finding`. It is also
        // the key that finds the debt's row in the text table, so its spelling must match there.
        std::string_view name;
        bool active = false;
    };

    // Active for a Sun in house 9 or 12, or in Rahu's sign whatever the house. With the Sun in
    // house 5 and Rahu in the same sign the debt holds through the sign alone, which is why the
    // reason names both grounds with "or".
    Finding pitraRin(const Graha& sun, int sunSign, int rahuSign)
    {
        // `present()` comes first because the sign comparison, unlike the house tests, does not
        // depend on the house being set.
        const bool active
            = sun.present() && (sun.house == 9 || sun.house == 12 || sunSign == rahuSign);
        if (!active)
            return { { "Sun placement does not strongly indicate Pitra Rin.",
                         "सूर्य की स्थिति पितृ ऋण का प्रबल संकेत नहीं देती।" },
                "Pitra Rin", false };
        return { { "Sun in house " + houseText(sun.house)
                         + " or linked with Rahu sign — ancestral obligations need attention.",
                     "सूर्य भाव " + houseText(sun.house)
                         + " में है या राहु की राशि से जुड़ा है — पूर्वजों के प्रति दायित्वों पर ध्यान दें।" },
            "Pitra Rin", true };
    }

    // House 4 counts only with a debilitated Moon, while house 8 counts in any dignity. The
    // "(debilitated)" note can therefore appear for either house.
    Finding matriRin(const Graha& moon)
    {
        const bool active = (moon.house == 4 && moon.debilitated) || moon.house == 8;
        if (!active)
            return { { "Moon placement does not strongly indicate Matri Rin.",
                         "चंद्र की स्थिति मातृ ऋण का प्रबल संकेत नहीं देती।" },
                "Matri Rin", false };
        return { { "Moon in house " + houseText(moon.house)
                         + (moon.debilitated ? " (debilitated)" : "")
                         + " — mother/home karma active.",
                     "चंद्र भाव " + houseText(moon.house) + " में" + (moon.debilitated ? " (नीच)" : "")
                         + " — माता और घर से जुड़े कर्म सक्रिय हैं।" },
            "Matri Rin", true };
    }

    Finding streeRin(const Graha& venus)
    {
        // Either house is enough on its own; dignity and retrograde motion play no part here.
        const bool active = venus.house == 6 || venus.house == 8;
        if (!active)
            return { { "Venus placement does not strongly indicate Stree Rin.",
                         "शुक्र की स्थिति स्त्री ऋण का प्रबल संकेत नहीं देती।" },
                "Stree Rin", false };
        return { { "Venus in house " + houseText(venus.house)
                         + " — Stree Rin themes in marriage and conduct toward women.",
                     "शुक्र भाव " + houseText(venus.house)
                         + " में — विवाह और स्त्रियों के प्रति आचरण में स्त्री ऋण के विषय।" },
            "Stree Rin", true };
    }

    // House 12 is the sole trigger, so the wording can name it outright instead of building it
    // from the number.
    Finding devaRin(const Graha& jupiter)
    {
        if (jupiter.house != 12)
            return { { "Jupiter placement does not strongly indicate Deva Rin.",
                         "गुरु की स्थिति देव ऋण का प्रबल संकेत नहीं देती।" },
                "Deva Rin", false };
        return { { "Jupiter in 12th house — spiritual and guru-related obligations prominent.",
                     "गुरु बारहवें भाव में — आध्यात्मिक और गुरु से जुड़े दायित्व प्रमुख हैं।" },
            "Deva Rin", true };
    }

    // On the arc running forward (increasing longitude) from `from` to `to`, both
    // ends included.
    bool onArc(double longitude, double from, double to)
    {
        // When `from` is greater than `to` the arc passes through 0°, so a point need satisfy only
        // one bound. With Rahu at 300° and Ketu at 120°, the arc from Rahu holds 350° and 40° but
        // not 200°.
        return from <= to ? (from <= longitude && longitude <= to)
                          : (longitude >= from || longitude <= to);
    }

    // Kaal Sarp holds when every graha the chart has lies on one side of the
    // nodal axis, either side: Rahu to Ketu, or Ketu to Rahu.
    Finding kaalSarpRin(const VedicChart& chart)
    {
        // `onArc` compares raw numbers, so both nodes and each graha are first brought into 0 to
        // 360. Ketu is derived from Rahu: 250° gives 430°, which wraps to 70°.
        const double rahu = fposMod(chart.rahu.position.longitude, 360.0);
        const double ketu = fposMod(rahu + 180.0, 360.0);
        // Both sides are tested in one pass. Each flag starts true and can only fall, so a single
        // graha off an arc rules that side out for good.
        bool rahuToKetu = true;
        bool ketuToRahu = true;
        std::vector<Planet> hemmed;
        for (Planet planet : { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
                 Planet::jupiter, Planet::venus, Planet::saturn }) {
            const ChartPlanet* entry = chart.planetEntry(planet);
            // An absent graha neither breaks the pattern nor appears in the list of hemmed
            // planets.
            if (!entry) continue;
            const double l = fposMod(entry->longitude(), 360.0);
            rahuToKetu = rahuToKetu && onArc(l, rahu, ketu);
            ketuToRahu = ketuToRahu && onArc(l, ketu, rahu);
            hemmed.push_back(planet);
        }
        // A chart without any graha hems nothing.
        const bool active = !hemmed.empty() && (rahuToKetu || ketuToRahu);
        if (!active)
            return { { "Planets not all confined to Rahu-Ketu axis.",
                         "सभी ग्रह राहु-केतु अक्ष के बीच सीमित नहीं हैं।" },
                "Kaal Sarp Rin", false };

        std::string list;
        std::string hindiList;
        for (std::size_t i = 0; i < hemmed.size(); ++i) {
            list += (i == 0 ? "" : ", ") + std::string(displayName(hemmed[i]));
            hindiList += (i == 0 ? "" : ", ") + std::string(hindiPlanetName(hemmed[i]));
        }
        const std::string_view rahuSign = SignNames[signIndexOfLongitude(rahu)];
        const std::string_view ketuSign = SignNames[signIndexOfLongitude(ketu)];
        const std::string rahuPart = "Rahu (" + std::string(rahuSign) + ")";
        const std::string ketuPart = "Ketu (" + std::string(ketuSign) + ")";
        const std::string hindiRahu = "राहु (" + std::string(hindiSignName(rahuSign)) + ")";
        const std::string hindiKetu = "केतु (" + std::string(hindiSignName(ketuSign)) + ")";
        // The text names first the node where the arc begins. Should both arcs hold, which takes
        // every graha exactly on a node, the Rahu to Ketu wording is used.
        const std::string between
            = rahuToKetu ? rahuPart + " and " + ketuPart : ketuPart + " and " + rahuPart;
        const std::string hindiBetween
            = rahuToKetu ? hindiRahu + " और " + hindiKetu : hindiKetu + " और " + hindiRahu;
        return { { "All planets present (" + list + ") hemmed between " + between + ".",
                     "सभी ग्रह (" + hindiList + ") " + hindiBetween + " के बीच घिरे हैं।" },
            "Kaal Sarp Rin", true };
    }

    Finding putraRin(const Graha& jupiter)
    {
        // Both conditions are required: a direct Jupiter in house 5 or 6 leaves the debt inactive,
        // as does a retrograde one elsewhere.
        const bool active = (jupiter.house == 5 || jupiter.house == 6) && jupiter.retrograde;
        if (!active)
            return { { "Jupiter placement does not strongly indicate Putra Rin.",
                         "गुरु की स्थिति पुत्र ऋण का प्रबल संकेत नहीं देती।" },
                "Putra Rin", false };
        return { { "Jupiter retrograde in house " + houseText(jupiter.house)
                         + " — progeny and teaching karma highlighted.",
                     "वक्री गुरु भाव " + houseText(jupiter.house)
                         + " में — संतान और शिक्षा से जुड़े कर्म प्रमुख हैं।" },
            "Putra Rin", true };
    }

    // Two separate patterns lead to the same debt and Rahu is tested first. If Rahu is in house 3
    // while a retrograde Mars is in house 11, only Rahu's reason is reported.
    Finding bandhuRin(int rahuHouse, const Graha& mars)
    {
        if (rahuHouse == 3)
            return { { "Rahu in 3rd house — sibling and neighbour karma active.",
                         "राहु तीसरे भाव में — भाई-बहन और पड़ोसियों से जुड़े कर्म सक्रिय हैं।" },
                "Bandhu Rin", true };
        if (mars.house == 11 && mars.retrograde)
            return { { "Mars retrograde in 11th — gains through siblings need ethical handling.",
                         "वक्री मंगल ग्यारहवें भाव में — भाई-बहनों से मिलने वाले लाभ में नैतिकता रखें।" },
                "Bandhu Rin", true };
        return { { "No strong Bandhu Rin pattern detected.", "बंधु ऋण का कोई प्रबल योग नहीं मिला।" },
            "Bandhu Rin", false };
    }

} // namespace

// Turns a rule's outcome into the record callers receive. An active debt leads with its short
// description and reason and gets the long explanation as detail; an inactive one gets a stock
// summary and only the short description. The reason is kept in both cases.
LalKitabDebt makeLalKitabDebt(
    const BilingualText& reason, std::string_view name, bool active, InterpretationLocale locale)
{
    const LalKitabDebtTextRow* row = lalKitabDebtText(name);
    const std::string english(name);
    const std::string hindi = hindiName(english);
    LalKitabDebt debt;
    debt.name = english;
    debt.isActive = active;
    // A name without a table row falls back to the name itself in both languages, and the detail
    // then stays empty. This is a local copy, so the trimming below does not touch the table.
    BilingualText shortText = row ? row->shortDescription.text() : BilingualText { english, hindi };
    // The short description leads the summary before a colon, without its danda.
    static constexpr std::string_view Danda = "।";
    // The danda takes several bytes in UTF-8, so its whole size is removed rather than one
    // character.
    if (shortText.hi.ends_with(Danda)) shortText.hi.erase(shortText.hi.size() - Danda.size());
    if (active) {
        debt.summary
            = bilingual(shortText.en + ": " + reason.en, shortText.hi + ": " + reason.hi, locale);
        debt.detail = row ? row->explanation.resolve(locale) : std::string();
    } else {
        debt.summary = bilingual("No strong " + english + " indication in this chart.",
            "इस कुंडली में " + hindi + " का कोई प्रबल संकेत नहीं है।", locale);
        debt.detail = row ? row->shortDescription.resolve(locale) : std::string();
    }
    debt.reason = reason.resolve(locale);
    return debt;
}

// For a reason that exists in English only: the same text fills both halves and the locale is
// fixed to English.
LalKitabDebt makeLalKitabDebt(std::string reason, std::string_view name, bool active)
{
    return makeLalKitabDebt(
        BilingualText { reason, reason }, name, active, InterpretationLocale::en);
}

// Returns one entry per rule, in the fixed order of the list below, with inactive debts included.
// Callers must read `isActive` rather than take an entry's presence as a finding.
std::vector<LalKitabDebt> LalKitabDebtDetector::detect(
    const VedicChart& chart, InterpretationLocale locale) const
{
    // Every graha's house is read once first, so a longitude that is not a
    // number stops here rather than slipping into the node test.
    static_cast<void>(lalKitabPlacements(chart));
    const Graha sun = grahaOf(chart, Planet::sun);
    const Graha moon = grahaOf(chart, Planet::moon);
    const Graha mars = grahaOf(chart, Planet::mars);
    const Graha jupiter = grahaOf(chart, Planet::jupiter);
    const Graha venus = grahaOf(chart, Planet::venus);
    const double rahu = chart.rahu.position.longitude;
    const int rahuHouse = lalKitabHouse(rahu, chart.houses.ascendant);
    // -1 stands for a missing Sun and can equal no sign index, so it never passes for Rahu's sign.
    const int sunSign = sun.present() ? signIndexOfLongitude(sun.longitude) : -1;
    std::vector<LalKitabDebt> debts;
    for (const Finding& finding :
        { pitraRin(sun, sunSign, signIndexOfLongitude(rahu)), matriRin(moon), streeRin(venus),
            devaRin(jupiter), kaalSarpRin(chart), putraRin(jupiter), bandhuRin(rahuHouse, mars) })
        debts.push_back(makeLalKitabDebt(finding.reason, finding.name, finding.active, locale));
    return debts;
}

} // namespace velari::engine
