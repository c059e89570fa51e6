#include "engine/upagraha/upagraha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/common/time.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace velari::engine {

namespace {

    // The Sun-based aprakasha grahas of Brihat Parashara Hora Shastra (chapter 3):
    // Dhooma is the Sun plus 4 signs 13°20', given to six decimals.
    constexpr double DhoomaOffsetDeg = 133.333333;
    constexpr double UpaketuOffsetDeg = 16.666667;

    void requireFiniteInput(double value, std::string_view what)
    {
        if (!std::isfinite(value))
            throw std::invalid_argument(
                std::string(what) + " must be a finite number, got " + formatDouble(value));
    }

    UpagrahaPosition positionOf(double longitudeDeg, int ascendantSign)
    {
        const double l = fposMod(longitudeDeg, 360.0);
        const int sign = signIndexOfLongitude(l);
        return { l, std::string(SignNames[sign]), posMod(sign - ascendantSign, 12) + 1 };
    }

    // 0 on Tuesday, 1 Wednesday .. 5 Sunday, 6 Monday: with weekday numbers
    // Monday = 1 .. Sunday = 7 this is (w + 5) mod 7.
    int gulikaIndex(const VedicChart& chart)
    {
        // The weekday is that of the birth's own wall clock; reading UTC instead
        // would shift Gulika and Mandi by a sign for births near midnight.
        if (!chart.utcOffsetMinutes)
            throw CalculationException("Gulika and Mandi need the birth's local date: the chart "
                                       "was computed without its UTC offset");
        const CivilDate localDate = civilAtOffset(chart.dateTime, *chart.utcOffsetMinutes).date();
        const int mondayBased = weekdayIndex(localDate) + 1; // Monday 1 .. Sunday 7
        return (mondayBased + 5) % 7;
    }

} // namespace

UpagrahaMap calculateUpagrahas(const VedicChart& chart)
{
    const ChartPlanet* sun = chart.planetEntry(Planet::sun);
    if (sun == nullptr || chart.planetEntry(Planet::moon) == nullptr) return {};
    requireFiniteInput(sun->longitude(), "Sun longitude");
    requireFiniteInput(chart.houses.ascendant, "Ascendant longitude");

    const double s = sun->longitude();
    const double a = chart.houses.ascendant;
    const int ascendantSign = signIndexOfLongitude(fposMod(a, 360.0));

    const double dhooma = fposMod(s + DhoomaOffsetDeg, 360.0);
    const double vyatipata = fposMod(360.0 - dhooma, 360.0);
    const double parivesha = fposMod(vyatipata + 180.0, 360.0);
    const double indrachapa = fposMod(360.0 - parivesha, 360.0);
    const double upaketu = fposMod(indrachapa + UpaketuOffsetDeg, 360.0);
    const int k = gulikaIndex(chart);
    const double gulika = a + 30.0 * k;
    const double mandi = a + 30.0 * ((k + 1) % 7);

    return {
        { "Dhooma", positionOf(dhooma, ascendantSign) },
        { "Vyatipata", positionOf(vyatipata, ascendantSign) },
        { "Parivesha", positionOf(parivesha, ascendantSign) },
        { "Indrachapa", positionOf(indrachapa, ascendantSign) },
        { "Upaketu", positionOf(upaketu, ascendantSign) },
        { "Gulika", positionOf(gulika, ascendantSign) },
        { "Mandi", positionOf(mandi, ascendantSign) },
    };
}

} // namespace velari::engine
