/*
 * Scores the strength of each graha in a chart as nine separate parts and weighs them into one
 * total. The calculator fetches the Vimshopaka scores and the day or night flag once, then fills
 * one entry per graha through the helpers below, most of which look at a single part. Only the
 * temporal and aspectual parts also look up other planets in the chart. The total is not stored:
 * it is computed from an entry on demand, also when two entries are compared.
 */
#include "engine/strength/shadbala.h"

#include "engine/chart/dignity.h"
#include "engine/chart/graha_drishti.h"
#include "engine/common/math_util.h"
#include "engine/yoga/chart_terms.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace velari::engine {

namespace {

    // The own-sign bonus comes on top of the dignity, so ownSign gives 45 + 5 = 50 and an exalted
    // planet in a sign it rules 65.
    double sthanaBala(const ChartPlanet& entry)
    {
        double base = 0;
        switch (entry.dignity) {
        case PlanetaryDignity::exalted:
            base = 60;
            break;
        case PlanetaryDignity::moolaTrikona:
            base = 50;
            break;
        case PlanetaryDignity::ownSign:
            base = 45;
            break;
        case PlanetaryDignity::friendSign:
            base = 37.5;
            break;
        case PlanetaryDignity::neutralSign:
            base = 30;
            break;
        case PlanetaryDignity::enemySign:
            base = 15;
            break;
        case PlanetaryDignity::debilitated:
            base = 10;
            break;
        }
        const bool inOwnSign = signLords[signIndexOfLongitude(entry.longitude())] == entry.planet();
        return base + (inOwnSign ? 5 : 0);
    }

    // The zero house is the one opposite the best: for best house 10, (10 + 5) mod 12 + 1 = 4. The
    // + 1 comes after the modulo to stay within 1..12.
    double digBala(int house, int bestHouse)
    {
        if (house == bestHouse) return 60;
        if (house == posMod(bestHouse + 5, 12) + 1) return 0;
        return 30;
    }

    // A birth is by day while the Sun stands above the horizon, i.e. in houses 7
    // to 12 counted in longitude from the ascendant.
    bool isDayBirth(const VedicChart& chart)
    {
        // Without a Sun entry the birth counts as one by night.
        const ChartPlanet* sun = chart_terms::find(chart, Planet::sun);
        return sun && fposMod(sun->longitude() - chart.houses.ascendant, 360.0) > 180.0;
    }

    double kalaBala(const VedicChart& chart, Planet planet, bool byDay)
    {
        double value = 45; // Mercury is strong by day and by night
        if (planet == Planet::sun || planet == Planet::mars || planet == Planet::jupiter)
            value = byDay ? 60 : 15;
        if (planet == Planet::moon || planet == Planet::venus || planet == Planet::saturn)
            value = byDay ? 15 : 60;
        // An elongation of the Moon from the Sun below 180° is the waxing half. Jupiter by day
        // gets 60 + 10, clamped to 60, or 55 when waning; by night it gets 25 or 10.
        if (planet == Planet::jupiter || planet == Planet::venus) {
            const ChartPlanet* sun = chart_terms::find(chart, Planet::sun);
            const ChartPlanet* moon = chart_terms::find(chart, Planet::moon);
            if (sun && moon)
                value += fposMod(moon->longitude() - sun->longitude(), 360.0) < 180.0 ? 10 : -5;
        }
        return std::clamp(value, 0.0, 60.0);
    }

    // Retrogression outranks the degree test, which gives 45 only in the first and last 3° of a
    // sign; exactly 3° or 27° gives 30.
    double cheshtaBala(const ChartPlanet& entry)
    {
        if (entry.planet() == Planet::sun || entry.planet() == Planet::moon) return 30;
        if (entry.position.isRetrograde) return 60;
        const double degree = degreeInSign(entry.longitude());
        return degree < 3 || degree > 27 ? 45 : 30;
    }

    // Folded distance from the debilitation point: 60 at the exaltation point,
    // 0 at the debilitation point, linear on both sides between them.
    double ucchaBala(double longitudeDeg, double exaltationDeg)
    {
        // Adding 540 puts the exaltation point at 180 before wrapping, so distances across 0°
        // Aries come out short: longitude 7 against 357 gives 190 - 180 = 10, hence 170 / 3 =
        // 56.67.
        const double fromExaltation
            = std::abs(fposMod(longitudeDeg - exaltationDeg + 540.0, 360.0) - 180.0);
        return std::clamp((180.0 - fromExaltation) / 3.0, 0.0, 60.0);
    }

    // Graha drishti, within 15° of the house's middle arc: a graha with
    // special aspects (Mars, Jupiter, Saturn) casts them and its 7th in
    // full; every other graha its 7th at half.
    double aspectStrength(Planet aspecting, double angleDeg)
    {
        const auto near
            = [angleDeg](int house) { return std::abs(angleDeg - (house - 1) * 30.0) <= 15.0; };
        const std::span<const int> houses = grahaDrishtiHouses(aspecting);
        if (houses.size() > 1 && std::ranges::any_of(houses, near)) return 1.0;
        return near(7) ? 0.5 : 0.0;
    }

    // Starts at a neutral 30 and walks the other grahas, measuring the angle from the aspecting
    // one to the target. The relationship is asked in that direction too, as it need not be
    // mutual. A full aspect from an enemy takes off 3, from a friend or neutral adds 5; a half
    // aspect counts half.
    double drikBala(const VedicChart& chart, const ChartPlanet& target)
    {
        double sum = 30;
        for (Planet other : WeekdayPlanets) {
            if (other == target.planet()) continue;
            const ChartPlanet* entry = chart_terms::find(chart, other);
            if (!entry) continue;
            const double angle = fposMod(target.longitude() - entry->longitude(), 360.0);
            const double strength = aspectStrength(other, angle);
            if (strength <= 0) continue;
            sum += naturalRelationship(other, target.planet()) == -1 ? -3 * strength : 5 * strength;
        }
        return std::clamp(sum, 0.0, 60.0);
    }

    double kendradiBala(int house)
    {
        if (chart_terms::isKendra(house)) return 60;
        if (house == 2 || house == 5 || house == 8 || house == 11) return 30;
        return 15;
    }

} // namespace

double shadbalaTotal(const ShadbalaEntry& e)
{
    return e.sthana + e.dig + e.kala + e.cheshta + e.naisargika + e.drik + 0.15 * e.uccha
        + 0.2 * e.saptavargaja + 0.1 * e.kendradi;
}

bool compareByShadbalaTotal(
    const std::pair<Planet, ShadbalaEntry>& a, const std::pair<Planet, ShadbalaEntry>& b)
{
    // The strict comparison is what sorting requires: with >= equal totals would each precede the
    // other.
    return shadbalaTotal(a.second) > shadbalaTotal(b.second);
}

PlanetMap<ShadbalaEntry> ShadbalaCalculator::calculateShadbala(const VedicChart& chart) const
{
    const auto vimshopaka = m_vimshopaka.vimshopakaScores(chart);
    const bool byDay = isDayBirth(chart);
    PlanetMap<ShadbalaEntry> result;
    for (const auto& constants : ShadbalaConstantsTable) {
        const ChartPlanet* entry = chart_terms::find(chart, constants.planet);
        if (!entry) continue;
        ShadbalaEntry e;
        e.sthana = sthanaBala(*entry);
        e.dig = digBala(entry->house, constants.digBestHouse);
        e.kala = kalaBala(chart, constants.planet, byDay);
        e.cheshta = cheshtaBala(*entry);
        e.naisargika = constants.naisargika;
        e.uccha = ucchaBala(entry->longitude(), constants.exaltationDeg);
        e.drik = drikBala(chart, *entry);
        const VimshopakaScore* score = vimshopaka.find(constants.planet);
        // The score runs to 20, so times 3 fills 0..60; 30 is the middle value when no score
        // exists.
        e.saptavargaja = score ? std::clamp(score->saptavarga * 3.0, 0.0, 60.0) : 30.0;
        e.kendradi = kendradiBala(entry->house);
        // Needs uccha and cheshta set above. With 50 and 45 the mean 47.5 rounds to 48, leaving
        // kashta 12.
        e.ishta = static_cast<int>(std::clamp(std::round((e.uccha + e.cheshta) / 2.0), 0.0, 60.0));
        e.kashta = 60 - e.ishta;
        result.entries.emplace_back(constants.planet, e);
    }
    return result;
}

} // namespace velari::engine
