// The chart analyses that run on every chart screen: strengths, yogas and doshas.
#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <benchmark/benchmark.h>

using namespace velari::engine;

namespace {

// A fixed chart with every graha in a different sign, Lagna in Leo.
VedicChart sampleChart()
{
    VedicChart chart;
    // 128.4 / 30 is 4.28, so the ascendant falls in sign index 4, counted from zero. The house
    // formula below has that 4 written in and Rahu's house is set by hand, so moving the ascendant
    // to another sign means changing both.
    chart.houses.ascendant = 128.4;
    const std::pair<Planet, double> positions[] = { { Planet::sun, 30.7 }, { Planet::moon, 245.2 },
        { Planet::mars, 333.9 }, { Planet::mercury, 51.3 }, { Planet::jupiter, 72.6 },
        { Planet::venus, 4.1 }, { Planet::saturn, 292.8 } };
    for (auto [planet, longitude] : positions) {
        ChartPlanet entry;
        entry.position.planet = planet;
        entry.position.longitude = longitude;
        // Houses count whole signs from the ascendant's. Adding 12 keeps the left side of % from
        // going negative: Venus at 4.1 has sign index 0, so 0 - 4 + 12 = 8 gives house 9, and the
        // Moon at 245.2 has index 8, so 16 % 12 = 4 gives house 5.
        entry.house = (signIndexOfLongitude(longitude) - 4 + 12) % 12 + 1;
        entry.dignity = planetaryDignity(planet, longitude);
        chart.planets.push_back(entry);
    }
    chart.rahu.position.planet = Planet::meanNode;
    chart.rahu.position.longitude = 289.0;
    // The loop's formula worked by hand: 289.0 lies in sign index 9, and (9 - 4 + 12) % 12 + 1 =
    // 6.
    chart.rahu.house = 6;
    return chart;
}

void shadbala(benchmark::State& state)
{
    // The chart and the calculator are made before the loop, so their cost stays out of the time.
    const auto chart = sampleChart();
    const ShadbalaCalculator calculator;
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.calculateShadbala(chart));
}

void ashtakavarga(benchmark::State& state)
{
    const auto chart = sampleChart();
    const AshtakavargaCalculator calculator;
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.calculateAshtakavarga(chart));
}

void yogas(benchmark::State& state)
{
    const auto chart = sampleChart();
    const YogaDetector detector;
    for (auto _ : state)
        benchmark::DoNotOptimize(detector.detectYogas(chart));
}

void doshas(benchmark::State& state)
{
    const auto chart = sampleChart();
    const DoshaDetector detector;
    for (auto _ : state)
        benchmark::DoNotOptimize(detector.detectDoshas(chart));
}

} // namespace

BENCHMARK(shadbala);
BENCHMARK(ashtakavarga);
BENCHMARK(yogas);
BENCHMARK(doshas);
