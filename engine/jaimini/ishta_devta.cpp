/*
 * Finds the deity of devotion for a chart in one pass that keeps no state. The Jaimini result
 * gives the atmakaraka, the D9 chart gives that planet's sign, and the lord of the twelfth sign
 * from there picks a row of a fixed table. An exception from the Jaimini calculation, such as the
 * one for a non-finite longitude, passes through to the caller.
 */
#include "engine/jaimini/ishta_devta.h"

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/jaimini/jaimini.h"
#include "engine/varga/varga_chart.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    struct IshtaDeity {
        Planet lord;
        std::string_view deity;
        std::string_view explanation;
    };

    // The 12th from the karakamsha shows the deity of devotion (Jaimini Sutras,
    // first chapter); the deity of each lord follows the common Jaimini teaching.
    constexpr std::array<IshtaDeity, 7> IshtaDeities { {
        { Planet::sun, "Lord Shiva / Surya Narayana",
            "Solar Ishta — Shiva/Surya worship, dharma through leadership and self-discipline." },
        { Planet::moon, "Goddess Parvati / Chandra",
            "Lunar Ishta — Divine Mother, emotional devotion, and nurturing seva." },
        { Planet::mars, "Lord Hanuman / Kartikeya",
            "Martian Ishta — Hanuman/Kartikeya, courage through righteous action." },
        { Planet::mercury, "Lord Vishnu",
            "Mercurial Ishta — Vishnu as preserver, learning and skillful speech." },
        { Planet::jupiter, "Lord Brihaspati / Dakshinamurthy",
            "Jupiterian Ishta — Guru/Brihaspati, wisdom, teachers, and sacred study." },
        { Planet::venus, "Goddess Lakshmi",
            "Venusian Ishta — Lakshmi, arts, harmony, and graceful relationships." },
        { Planet::saturn, "Lord Hanuman / Shani Dev",
            "Saturnine Ishta — Shani/Hanuman, patience, service, and ethical labour." },
    } };

} // namespace

IshtaDevtaResult ishtaDevta(const VedicChart& chart)
{
    const JaiminiResult jaimini = calculateJaimini(chart);
    const auto ak = jaimini.karakas.find(KarakaRole::atmakaraka);
    // The role is unassigned when the chart holds none of the seven candidate planets.
    const Planet atmakaraka = ak == jaimini.karakas.end() ? Planet::sun : ak->second;

    // The Jaimini result keeps the karakamsha as a name and a house, while the count below needs
    // the sign's index, so the placement is looked up again.
    const VargaChart d9 = vargaChart(chart, VargaType::d9);
    const VargaPlacement* placement = d9.placementOf(displayName(atmakaraka));
    if (placement == nullptr) placement = &d9.placements.front();

    IshtaDevtaResult result;
    result.karakamshaSign = placement->signName;
    // Counted inclusively, the twelfth sign lies eleven steps on: index 5 gives 16, which wraps to
    // 4, the sign just before.
    const int twelfth = posMod(placement->signIndex + 11, 12);
    result.twelfthSign = std::string(SignNames[twelfth]);
    result.lord = signLords[twelfth];
    // The match is dereferenced without an end check, so signLords must name only planets that
    // have a row in IshtaDeities.
    const auto deity = std::find_if(IshtaDeities.begin(), IshtaDeities.end(),
        [&](const IshtaDeity& d) { return d.lord == result.lord; });
    result.deity = std::string(deity->deity);
    result.explanation = std::string(deity->explanation);
    return result;
}

} // namespace velari::engine
