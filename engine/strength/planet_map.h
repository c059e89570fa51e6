#pragma once

#include "engine/ephemeris/enums.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velari::engine {

// The seven grahas in weekday order, the order in which the strength tables
// (Shadbala, Vimshopaka, Ashtakavarga) list them.
inline constexpr std::array<Planet, 7> WeekdayPlanets { Planet::sun, Planet::moon, Planet::mars,
    Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

// A map from planet to value that keeps its insertion order, so results list
// the planets in the order of their tables rather than by enumeration value.
template <class T> struct PlanetMap {
    std::vector<std::pair<Planet, T>> entries;

    // None when the planet has no entry.
    [[nodiscard]] const T* find(Planet planet) const
    {
        for (const auto& [p, value] : entries)
            if (p == planet) return &value;
        return nullptr;
    }
    // Throws std::out_of_range when the planet has no entry.
    [[nodiscard]] const T& at(Planet planet) const
    {
        if (const T* value = find(planet)) return *value;
        throw std::out_of_range("No entry for " + std::string(enumName(planet)));
    }
    [[nodiscard]] bool contains(Planet planet) const { return find(planet) != nullptr; }
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    [[nodiscard]] auto begin() const { return entries.begin(); }
    [[nodiscard]] auto end() const { return entries.end(); }

    friend bool operator==(const PlanetMap&, const PlanetMap&) = default;
};

} // namespace velari::engine
