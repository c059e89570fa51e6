#pragma once

#include <string>

namespace velari::engine {

// The Krishnamurti Paddhati description of one sidereal longitude: where it
// stands and its four rulers.
struct KpLords {
    std::string sign; // "Aries" .. "Pisces"
    std::string nakshatra; // "Ashwini" .. "Revati"
    int pada = 1; // 1..4
    std::string signLord;
    std::string starLord;
    std::string subLord;
    std::string subSubLord;

    friend bool operator==(const KpLords&, const KpLords&) = default;
};

// Each nakshatra of 13°20' is shared among the nine Vimshottari lords from
// its own star lord onward in proportion to their years (K. S. Krishnamurti's
// sub table: 243 subs, 249 rows where a sub crosses a sign's end), and each
// sub among the nine from the sub lord onward in the same proportions. A
// longitude on a boundary belongs to the later sub. Longitudes outside
// [0, 360) are taken modulo 360; a non-finite one throws CalculationException.
[[nodiscard]] KpLords kpLords(double longitudeDeg);

} // namespace velari::engine
