#include "engine/jaimini/arudha.h"

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/varga/varga_chart.h"

#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    constexpr std::array<std::string_view, 12> ArudhaLabels { "A1 (Arudha Lagna)",
        "A2 (Dhana Pada)", "A3 (Vikrama Pada)", "A4 (Sukha Pada)", "A5 (Putra Pada)",
        "A6 (Roga Pada)", "A7 (Darapada)", "A8 (Mrityu Pada)", "A9 (Bhagya Pada)",
        "A10 (Karma Pada)", "A11 (Labha Pada)", "A12 (Vyaya Pada)" };

} // namespace

// Brihat Parashara Hora Shastra, chapter on the padas: count from the house to
// its lord, then as many signs again from the lord. A pada that falls in the
// house itself moves to the 10th from it; one that falls in the 7th from the
// house moves to the 10th from there, the 4th from the house.
std::vector<ArudhaPada> arudhaPadas(const VedicChart& chart)
{
    const int ascendantSign = vargaSign(VargaType::d1, chart.houses.ascendant);
    std::vector<ArudhaPada> padas;
    padas.reserve(12);
    for (int i = 1; i <= 12; ++i) {
        const int houseSign = posMod(ascendantSign + i - 1, 12);
        const Planet lord = signLords[houseSign];
        const ChartPlanet* entry = chart.planetEntry(lord);
        const int lordSign
            = entry == nullptr ? houseSign : vargaSign(VargaType::d1, entry->longitude());
        const int distance = posMod(lordSign - houseSign, 12);
        int pada = posMod(lordSign + distance, 12);
        const int fromHouse = posMod(pada - houseSign, 12);
        if (fromHouse == 0 || fromHouse == 6) pada = posMod(pada + 9, 12);
        padas.push_back({ std::string(ArudhaLabels[i - 1]), std::string(SignNames[pada]),
            posMod(pada - ascendantSign, 12) + 1 });
    }
    return padas;
}

} // namespace velari::engine
