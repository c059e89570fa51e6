/*
 * Sends a balance request to the calculator of the chosen system and turns the answer into text.
 * An empty optional means that no balance applies.
 */
#include "engine/dasha/dasha_balance.h"

#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"

namespace velari::engine {

DashaBalance notApplicableBalance()
{
    return { std::string(NotApplicableBalanceText), 0, 0, 0, 0.0 };
}

std::optional<DashaBalance> balanceAtBirth(DashaSystemType system, const VedicChart& chart)
{
    switch (system) {
    case DashaSystemType::vimshottari:
        return VimshottariDashaCalculator {}.balanceAtBirth(chart);
    case DashaSystemType::yogini:
        return YoginiDashaCalculator {}.balanceAtBirth(chart);
    case DashaSystemType::ashtottari:
        return AshtottariDashaCalculator {}.balanceAtBirth(chart);
    // Without a default label, a compiler's switch warning can point out an enumerator added
    // later.
    case DashaSystemType::char_:
    case DashaSystemType::kalachakra:
        break;
    }
    return std::nullopt;
}

std::string balanceAtBirthText(DashaSystemType system, const VedicChart& chart)
{
    const std::optional<DashaBalance> balance = balanceAtBirth(system, chart);
    // The placeholder bypasses balanceText, which would leave a trailing blank after it when all
    // parts are zero.
    return balance ? balanceText(*balance) : std::string(NotApplicableBalanceText);
}

} // namespace velari::engine
