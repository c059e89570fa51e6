#include "engine/varga/varga_chart.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/value_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace velari::engine {

namespace {

    // The rows of every divisional chart, before Rahu and Ketu.
    constexpr std::array<Planet, 7> VargaRowOrder { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    constexpr int Aries = 0;
    constexpr int Cancer = 3;
    constexpr int Leo = 4;
    constexpr int Libra = 6;
    constexpr int Sagittarius = 8;

    struct SignAndDegree {
        int sign; // 0..11
        double degree; // [0, 30)
    };

    // Sign and degree in sign taken from one subtraction, so that a longitude just
    // below a sign boundary cannot get the next sign with the old sign's degree.
    SignAndDegree signAndDegree(double longitudeDeg)
    {
        const double l = fposMod(longitudeDeg, 360.0);
        int sign = std::clamp(static_cast<int>(std::floor(l / 30.0)), 0, 11);
        double degree = l - 30.0 * sign;
        if (degree < 0) {
            sign = posMod(sign - 1, 12);
            degree += 30.0;
        }
        return { sign, degree };
    }

    // The part 0..n-1 of a sign divided into n equal spans. Multiplying first keeps
    // exact boundaries exact (15° is the first degree of the second hora); the clamp
    // keeps the last part when rounding reaches the sign's upper edge.
    int partOf(double degree, int n)
    {
        return std::clamp(static_cast<int>(std::floor(degree * n / 30.0)), 0, n - 1);
    }

    bool isOddSign(int sign)
    {
        return sign % 2 == 0;
    } // Aries, Gemini, Leo, ...

    // Movable (chara), fixed (sthira) or dual (dvisvabhava).
    int modality(int sign)
    {
        return sign % 3;
    }

    // The start of the count for the modality of the sign: movable, fixed, dual.
    int startByModality(int sign, int movable, int fixed, int dual)
    {
        const int starts[] = { movable, fixed, dual };
        return starts[modality(sign)];
    }

    // Trimshamsha after Brihat Parashara Hora Shastra: in odd signs Mars 5°,
    // Saturn 5°, Jupiter 8°, Mercury 7°, Venus 5°; in even signs the reverse order,
    // each lord giving its own sign of the sign's gender.
    int trimshamsha(int sign, double degree)
    {
        if (isOddSign(sign)) {
            if (degree < 5) return 0; // Aries
            if (degree < 10) return 10; // Aquarius
            if (degree < 18) return 8; // Sagittarius
            if (degree < 25) return 2; // Gemini
            return 6; // Libra
        }
        if (degree < 5) return 1; // Taurus
        if (degree < 12) return 5; // Virgo
        if (degree < 20) return 11; // Pisces
        if (degree < 25) return 9; // Capricorn
        return 7; // Scorpio
    }

    int houseOfSignFrom(int sign, int lagnaSign)
    {
        return posMod(sign - lagnaSign, 12) + 1;
    }

    VargaPlacement placement(std::string_view body, int sign, int house, bool retrograde)
    {
        return { std::string(body), std::string(SignNames[sign]), sign, house, retrograde };
    }

} // namespace

const VargaPlacement* VargaChart::placementOf(std::string_view bodyName) const
{
    const auto it = std::find_if(placements.begin(), placements.end(),
        [bodyName](const VargaPlacement& p) { return p.bodyName == bodyName; });
    return it == placements.end() ? nullptr : &*it;
}

// The rules of Brihat Parashara Hora Shastra (chapter on the sixteen vargas).
int vargaSign(VargaType type, double longitudeDeg)
{
    if (!std::isfinite(longitudeDeg))
        throw std::invalid_argument(
            "Longitude must be a finite number, got " + formatDouble(longitudeDeg));
    const auto [s, d] = signAndDegree(longitudeDeg);
    const bool odd = isOddSign(s);
    const int n = vargaInfo(type).divisions;
    const int p = partOf(d, n);

    int sign = s;
    switch (type) {
    case VargaType::d1:
        sign = s;
        break;
    // The Sun's hora (Leo) opens odd signs and closes even ones.
    case VargaType::d2:
        sign = (d < 15) == odd ? Leo : Cancer;
        break;
    case VargaType::d3:
        sign = s + 4 * p;
        break;
    case VargaType::d4:
        sign = s + 3 * p;
        break;
    case VargaType::d7:
        sign = (odd ? s : s + 6) + p;
        break;
    case VargaType::d9:
        sign = startByModality(s, s, s + 8, s + 4) + p;
        break;
    case VargaType::d10:
        sign = (odd ? s : s + 8) + p;
        break;
    case VargaType::d12:
        sign = s + p;
        break;
    case VargaType::d16:
        sign = startByModality(s, Aries, Leo, Sagittarius) + p;
        break;
    case VargaType::d20:
        sign = startByModality(s, Aries, Sagittarius, Leo) + p;
        break;
    case VargaType::d24:
        sign = (odd ? Leo : Cancer) + p;
        break;
    // 27 parts of 1°6'40" run on through the zodiac from Aries, so each sign
    // starts where the previous one ended (Aries, Cancer, Libra, Capricorn...).
    case VargaType::d27:
        sign = s * 27 + p;
        break;
    case VargaType::d30:
        sign = trimshamsha(s, d);
        break;
    case VargaType::d40:
        sign = (odd ? Aries : Libra) + p;
        break;
    case VargaType::d45:
        sign = startByModality(s, Aries, Leo, Sagittarius) + p;
        break;
    case VargaType::d60:
        sign = s + p;
        break;
    }
    return posMod(sign, 12);
}

VargaChart vargaChart(const VedicChart& chart, VargaType type)
{
    if (type == VargaType::d1) return d1Chart(chart);

    VargaChart result;
    result.lagnaSignIndex = vargaSign(type, chart.houses.ascendant);
    result.lagnaSign = std::string(SignNames[result.lagnaSignIndex]);
    const auto add = [&](std::string_view body, double longitude, bool retrograde) {
        const int sign = vargaSign(type, longitude);
        result.placements.push_back(
            placement(body, sign, houseOfSignFrom(sign, result.lagnaSignIndex), retrograde));
    };
    for (Planet planet : VargaRowOrder)
        if (const ChartPlanet* entry = chart.planetEntry(planet))
            add(displayName(planet), entry->longitude(), entry->position.isRetrograde);
    add("Rahu", chart.nodes.rahu.longitude, chart.nodes.rahu.isRetrograde);
    add("Ketu", chart.nodes.ketuLongitude(), true);
    return result;
}

VargaChart d1Chart(const VedicChart& chart)
{
    VargaChart result;
    result.lagnaSignIndex = vargaSign(VargaType::d1, chart.houses.ascendant);
    result.lagnaSign = std::string(SignNames[result.lagnaSignIndex]);
    for (Planet planet : VargaRowOrder) {
        if (const ChartPlanet* entry = chart.planetEntry(planet)) {
            result.placements.push_back(
                placement(displayName(planet), vargaSign(VargaType::d1, entry->longitude()),
                    entry->house, entry->position.isRetrograde));
        }
    }
    result.placements.push_back(placement("Rahu", vargaSign(VargaType::d1, chart.rahu.longitude()),
        chart.rahu.house, chart.nodes.rahu.isRetrograde));
    const int ketuSign = vargaSign(VargaType::d1, chart.nodes.ketuLongitude());
    result.placements.push_back(
        placement("Ketu", ketuSign, houseOfSignFrom(ketuSign, result.lagnaSignIndex), true));
    return result;
}

} // namespace velari::engine
