#pragma once

#include "engine/common/enum_support.h"
#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/scan_control.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

VELARI_ENUM(MarriageMuhurtaRating, strong, good, moderate)

// Why the almanacs forbid a wedding day, in the order the ranking tests them.
VELARI_ENUM(WeddingExclusion, kharmasSagittarius, kharmasPisces, chaturmas, combustJupiter,
    combustVenus, nakshatra, vishti)

// "Kharmas (Sun in Sagittarius)", "Chaturmas", "Combust Jupiter", ...
[[nodiscard]] std::string weddingExclusionText(WeddingExclusion reason);

// The days of the search left out for one reason, in date order.
struct ExcludedWeddingDays {
    WeddingExclusion reason = WeddingExclusion::kharmasSagittarius;
    std::vector<CivilDate> dates;
    friend bool operator==(const ExcludedWeddingDays&, const ExcludedWeddingDays&) = default;
};

// A candidate wedding day with its best windows, best first.
struct MarriageMuhurtaDay {
    CivilDate date;
    int score = 0; // may be negative
    MarriageMuhurtaRating rating = MarriageMuhurtaRating::moderate;
    std::vector<MuhurtaWindow> bestWindows; // at most 3
    std::optional<std::string> note; // trimmed, never empty
    friend bool operator==(const MarriageMuhurtaDay&, const MarriageMuhurtaDay&) = default;
};

// One partner of the couple (engine/timing/marriage_partner.h).
struct MarriagePartner;

// The ranked days and what was left out before scoring, one entry per reason
// that took any day (a day with several reasons counts under the first).
struct MarriageDayRanking {
    std::vector<MarriageMuhurtaDay> days;
    std::vector<ExcludedWeddingDays> excluded;
    int searchedDays = 0;
    friend bool operator==(const MarriageDayRanking&, const MarriageDayRanking&) = default;
};

// Whether a day may hold a wedding at all, from the positions at its sunrise
// (sidereal degrees) and the lunar month then: none when it may, else the
// first reason against it. Kharmas: the Sun in Sagittarius or Pisces;
// Chaturmas: from Shukla Ekadashi of (nija) Ashadha to the day before Shukla
// Ekadashi of Kartika, amanta months; combust Jupiter within 11 degrees of
// the Sun, Venus within 10 (8 while retrograde); a nakshatra that is not one
// of Rohini, Mrigashira, Magha, Uttara Phalguni, Hasta, Swati, Anuradha, Mula,
// Uttara Ashadha, Uttara Bhadrapada and Revati.
struct WeddingDaySky {
    double sunDeg = 0;
    double moonDeg = 0;
    double jupiterDeg = 0;
    double venusDeg = 0;
    bool venusRetrograde = false;
    int lunarMonth = 0; // 0 Chaitra .. 11 Phalguna
    bool adhikaMonth = false;
};
[[nodiscard]] std::optional<WeddingExclusion> weddingDayExclusion(const WeddingDaySky& sky);

// moderate below 9, good below 14, strong from 14 (the planner rates a day
// of a Rikta tithi or Amavasya at most good).
[[nodiscard]] MarriageMuhurtaRating marriageMuhurtaRating(int score);

// Highest score first.
[[nodiscard]] bool compareMarriageDaysByScore(
    const MarriageMuhurtaDay& a, const MarriageMuhurtaDay& b);
// Highest slot score first.
[[nodiscard]] bool compareWindowsByScore(const MuhurtaWindow& a, const MuhurtaWindow& b);

// The Tara of a day for a partner, counted from the birth nakshatra to the
// day's (indices 0..26): 1 (Janma) .. 9 (Parama Mitra), repeating.
[[nodiscard]] int taraNumber(int birthNakshatra, int dayNakshatra);
// Sampat, Kshema, Sadhaka, Mitra and Parama Mitra (2, 4, 6, 8, 9) are favourable.
[[nodiscard]] bool isFavourableTara(int birthNakshatra, int dayNakshatra);

// Ranks the coming days as wedding days at a place from the quality of their
// auspicious windows, the tithi at sunrise and the partners' Taras, after
// leaving out the days the almanacs forbid and the windows in Vishti karana.
class MarriageMuhurtaPlanner {
public:
    explicit MarriageMuhurtaPlanner(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
        , m_muhurta(ephemeris)
    {
    }

    // At most 20 days, highest score first (ties in date order). `days` is
    // clamped to 7..90 and the window search to 60 days from `today`; windows
    // ending at or before `now` do not count. `flags` give the sidereal frame
    // of every position read. A failing window search or a failing position
    // ends the ranking: a day that cannot be judged may be a forbidden one.
    [[nodiscard]] MarriageDayRanking rank(const MarriagePartner& partnerA,
        const MarriagePartner& partnerB, int days, const GeographicLocation& location, Instant now,
        const CivilDate& today, const CalculationFlags& flags, std::stop_token stop = {},
        const ScanProgress& progress = {}) const;
    // The ranked days of `rank` alone.
    [[nodiscard]] std::vector<MarriageMuhurtaDay> rankDays(const MarriagePartner& partnerA,
        const MarriagePartner& partnerB, int days, const GeographicLocation& location, Instant now,
        const CivilDate& today, const CalculationFlags& flags, std::stop_token stop = {},
        const ScanProgress& progress = {}) const;

private:
    const EphemerisService& m_ephemeris;
    MuhurtaCalculator m_muhurta;
};

} // namespace velari::engine
