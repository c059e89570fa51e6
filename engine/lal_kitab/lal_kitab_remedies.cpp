/*
 * Turns placements and debts into remedy texts for a requested locale. A placement's remedy is put
 * together from three table lookups: the seva by planet, a suffix by house, and a note by the pair
 * of both, with a fallback where a table has no row. A debt yields a remedy only while it is
 * active. Texts stay English and Hindi pairs until the last step, where the locale picks or joins
 * them, and results keep the order of the input.
 */
#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/lal_kitab/lal_kitab_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

namespace velari::engine {

namespace {

    BilingualText sevaText(std::string_view planet)
    {
        for (const auto& row : LalKitabPlanetSeva)
            if (row.planet == planet) return row.seva.text();
        return { "Consult Lal Kitab pandit for personalised upaya.",
            "अपने लिए उपाय जानने हेतु लाल किताब के जानकार पंडित से परामर्श करें।" };
    }

    BilingualText houseSuffix(int house)
    {
        for (const auto& row : LalKitabHouseSuffixes)
            if (row.house == house) return row.suffix.text();
        // An empty pair adds nothing when it is appended, so the seva of a house without a row
        // stands unchanged.
        return {};
    }

    const LalKitabPlacementNoteRow* placementNote(std::string_view planet, int house)
    {
        for (const auto& row : LalKitabPlacementNotes)
            if (row.planet == planet && row.house == house) return &row;
        // Null tells the caller to build the generic note; a row that is found lives in the static
        // table, so the pointer stays valid.
        return nullptr;
    }

    // The pair as a locale shows it: both halves outside the bilingual
    // locale hold that locale's text.
    BilingualText lalKitabShownPair(const BilingualText& pair, InterpretationLocale locale)
    {
        if (locale == InterpretationLocale::bilingual) return pair;
        const std::string text = pair.resolve(locale);
        return { text, text };
    }

} // namespace

std::vector<LalKitabRemedy> LalKitabRemedies::sevaRemedies(
    const std::vector<LalKitabPlacement>& placements, InterpretationLocale locale) const
{
    std::vector<LalKitabRemedy> remedies;
    remedies.reserve(placements.size());
    for (const auto& placement : placements) {
        const std::string house = std::to_string(placement.house);
        const BilingualText where { placement.planet + " in house " + house,
            hindiName(placement.planet) + " भाव " + house + " में" };
        const LalKitabPlacementNoteRow* note = placementNote(placement.planet, placement.house);
        const BilingualText seva = sevaText(placement.planet);
        const BilingualText suffix = houseSuffix(placement.house);
        const BilingualText notePair = note
            ? note->note.text()
            : BilingualText { "Lal Kitab recommends planet-specific seva for " + where.en + ".",
                  where.hi + " होने पर लाल किताब इस ग्रह की विशेष सेवा बताती है।" };
        // The suffix joins the seva within each language before the two are combined. Appended
        // afterwards, it would land behind the Hindi half of a bilingual text.
        remedies.push_back(
            { where.resolve(locale), bilingual(seva.en + suffix.en, seva.hi + suffix.hi, locale),
                notePair.resolve(locale), lalKitabShownPair(notePair, locale) });
    }
    return remedies;
}

std::vector<LalKitabRemedy> LalKitabRemedies::debtRemedies(
    const std::vector<LalKitabDebt>& debts, InterpretationLocale locale) const
{
    std::vector<LalKitabRemedy> remedies;
    for (const auto& debt : debts) {
        if (!debt.isActive) continue;
        const LalKitabDebtTextRow* row = lalKitabDebtText(debt.name);
        // The debt's name is the key of the text table, so it is translated only for the title.
        // Reason and detail are copied as the debt carries them, so `locale` should be the one the
        // debts were made with.
        remedies.push_back({ localizedName(debt.name, locale),
            row ? row->remedy.resolve(locale)
                : bilingual("Perform charity and seva with sincere intent.",
                    "सच्चे मन से दान और सेवा करें।", locale),
            debt.reason + ParagraphSeparator + debt.detail, {} });
        remedies.back().notePair = { remedies.back().note, remedies.back().note };
    }
    return remedies;
}

} // namespace velari::engine
