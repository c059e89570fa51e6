#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/interpretation/bilingual_text.h"
#include "engine/lal_kitab/lal_kitab_tables.h"

namespace velari::engine {

namespace {

    std::string_view sevaText(std::string_view planet)
    {
        for (const auto& row : LalKitabPlanetSeva)
            if (row.planet == planet) return row.seva.en;
        return "Consult Lal Kitab pandit for personalised upaya.";
    }

    std::string_view houseSuffix(int house)
    {
        for (const auto& row : LalKitabHouseSuffixes)
            if (row.house == house) return row.suffix.en;
        return {};
    }

    const LalKitabPlacementNoteRow* placementNote(std::string_view planet, int house)
    {
        for (const auto& row : LalKitabPlacementNotes)
            if (row.planet == planet && row.house == house) return &row;
        return nullptr;
    }

} // namespace

std::vector<LalKitabRemedy> LalKitabRemedies::sevaRemedies(
    const std::vector<LalKitabPlacement>& placements) const
{
    std::vector<LalKitabRemedy> remedies;
    remedies.reserve(placements.size());
    for (const auto& placement : placements) {
        const std::string where = placement.planet + " in house " + std::to_string(placement.house);
        const LalKitabPlacementNoteRow* note = placementNote(placement.planet, placement.house);
        remedies.push_back({ where,
            std::string(sevaText(placement.planet)) + std::string(houseSuffix(placement.house)),
            note ? std::string(note->note.en)
                 : "Lal Kitab recommends planet-specific seva for " + where + "." });
    }
    return remedies;
}

std::vector<LalKitabRemedy> LalKitabRemedies::debtRemedies(
    const std::vector<LalKitabDebt>& debts) const
{
    std::vector<LalKitabRemedy> remedies;
    for (const auto& debt : debts) {
        if (!debt.isActive) continue;
        const LalKitabDebtTextRow* row = lalKitabDebtText(debt.name);
        remedies.push_back({ debt.name,
            row ? std::string(row->remedy.en) : "Perform charity and seva with sincere intent.",
            debt.reason + ParagraphSeparator + debt.detail });
    }
    return remedies;
}

} // namespace velari::engine
