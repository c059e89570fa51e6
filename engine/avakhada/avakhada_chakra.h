#pragma once

#include <string>

namespace velari::engine {

struct VedicChart;

// The birth attributes read from the Moon's sign, nakshatra and pada.
struct AvakhadaChakra {
    std::string varna = "—";
    std::string vashya = "—";
    std::string yoni = "—";
    std::string gana = "—";
    std::string nadi = "—";
    std::string paya = "—"; // a metal
    std::string month = "—"; // the Ghatak month, by the Moon's sign
    std::string weekday = "—"; // the Ghatak day, by the Moon's sign
    std::string colour = "—";
    int luckyNumber = 0;
    std::string stone = "—";
    std::string deity = "—";
    std::string moonSign = "—";
    std::string moonNakshatra = "—";
    int moonPada = 0; // 1..4
    friend bool operator==(const AvakhadaChakra&, const AvakhadaChakra&) = default;
};

// The chakra of a Moon at this sidereal longitude in degrees. Throws
// std::invalid_argument for a non-finite longitude.
[[nodiscard]] AvakhadaChakra avakhadaChakraOfLongitude(double moonLongitudeDeg);

// The chakra of the chart's Moon; the empty chakra ("—", 0) without a Moon.
[[nodiscard]] AvakhadaChakra avakhadaChakra(const VedicChart& chart);

// Stateless; made by the consumers that need it.
class AvakhadaCalculator {
public:
    [[nodiscard]] AvakhadaChakra avakhadaChakra(const VedicChart& chart) const
    {
        return velari::engine::avakhadaChakra(chart);
    }
};

} // namespace velari::engine
