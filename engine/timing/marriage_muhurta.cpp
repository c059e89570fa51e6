/*
 * Ranks the days of a search as wedding days in three passes. The first takes each day's sunrise
 * and timings from the muhurta calculator; the second drops days whose sky at sunrise fails
 * weddingDayExclusion, then the windows that touch Vishti; the third scores what is left, grouped
 * by date, from the windows and, when a partner has a profile, from the tithi and the Taras. The
 * last two passes share one ephemeris scan, and the sunrises kept by date in the second are read
 * back in the third.
 */
#include "engine/timing/marriage_muhurta.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/marriage_partner.h"
#include "engine/timing/panchang.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace velari::engine {

namespace {

    constexpr int MaxRankedDays = 20;
    constexpr int MaxBestWindows = 3;
    constexpr int MaxWindowBonus = 6;

    // Rikta ("empty") tithis 4, 9 and 14 are avoided for beginnings; the good
    // tithis are those the Muhurta Chintamani names for marriage.
    constexpr std::array RiktaTithis { 4, 9, 14 };
    // Numbered within the fortnight. Tithis 1, 6 and 8 and the full moon are in neither list and
    // leave the score unchanged.
    constexpr std::array GoodTithis { 2, 3, 5, 7, 10, 11, 12, 13 };

    bool isAmong(const auto& set, int value)
    {
        return std::ranges::find(set, value) != set.end();
    }

    // Without a chart or a Moon entry there is no birth nakshatra, and the Tara of that partner
    // then adds nothing.
    std::optional<int> birthNakshatra(const MarriagePartner& partner)
    {
        if (!partner.chart) return std::nullopt;
        const ChartPlanet* moon = partner.chart->planetEntry(Planet::moon);
        if (!moon) return std::nullopt;
        return nakshatraIndexOfLongitude(moon->position.longitude);
    }

    std::string trimmedOfSpaces(const std::string& text)
    {
        const auto first = text.find_first_not_of(' ');
        // Text that is empty or all spaces ends here, since substr throws when it starts at npos.
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    // The nakshatras the Muhurta Chintamani allows for a wedding (indices
    // from Ashwini 0): Rohini, Mrigashira, Magha, Uttara Phalguni, Hasta,
    // Swati, Anuradha, Mula, Uttara Ashadha, Uttara Bhadrapada, Revati.
    constexpr std::array WeddingNakshatras { 3, 4, 9, 11, 12, 14, 16, 18, 20, 25, 26 };
    constexpr int SagittariusSign = 8, PiscesSign = 11;
    constexpr int Ashadha = 3, Kartika = 7;
    // Shukla Ekadashi, the 0-based tithi of the month that opens and closes Chaturmas.
    constexpr int ChaturmasBoundaryTithi = 10;
    constexpr double JupiterCombustDeg = 11.0, VenusCombustDeg = 10.0;
    constexpr double VenusRetrogradeCombustDeg = 8.0;

    // The shorter arc between the two, 0 to 180 degrees. For 350 and a Sun at 5, 345 + 540 is 885,
    // which leaves 165 modulo 360 and so an arc of 15 across 0 Aries.
    double distanceFromSun(double deg, double sunDeg)
    {
        return std::fabs(fposMod(deg - sunDeg + 540.0, 360.0) - 180.0);
    }

    bool isVishti(EphemerisScan& scan, Instant t)
    {
        const auto [sun, moon] = scan.sunMoon(t);
        return karanaName(sun, moon) == "Vishti";
    }

    struct DayGroup {
        CivilDate date;
        std::vector<MuhurtaWindow> windows;
    };

    // Windows grouped by their date, in the order the dates first appear.
    std::vector<DayGroup> groupByDate(const std::vector<MuhurtaWindow>& windows)
    {
        std::vector<DayGroup> groups;
        std::map<CivilDate, std::size_t> indexOf;
        for (const MuhurtaWindow& w : windows) {
            // A new date is stored with the position its group is about to take. Positions stay
            // valid when the vector grows, where pointers to groups would not.
            auto [it, added] = indexOf.try_emplace(w.date, groups.size());
            if (added) groups.push_back({ w.date, {} });
            groups[it->second].windows.push_back(w);
        }
        return groups;
    }

} // namespace

std::string weddingExclusionText(WeddingExclusion reason)
{
    switch (reason) {
    case WeddingExclusion::kharmasSagittarius:
        return "Kharmas (Sun in Sagittarius)";
    case WeddingExclusion::kharmasPisces:
        return "Kharmas (Sun in Pisces)";
    case WeddingExclusion::chaturmas:
        return "Chaturmas";
    case WeddingExclusion::combustJupiter:
        return "Combust Jupiter";
    case WeddingExclusion::combustVenus:
        return "Combust Venus";
    case WeddingExclusion::nakshatra:
        return "Nakshatra at sunrise not one for weddings";
    case WeddingExclusion::vishti:
        return "Vishti (Bhadra) karana";
    }
    return {};
}

// The first matching test decides the reason, so a day in Chaturmas with Venus combust is reported
// as Chaturmas. Vishti is never returned here, because rank judges it window by window.
std::optional<WeddingExclusion> weddingDayExclusion(const WeddingDaySky& sky)
{
    const int sunSign = signIndexOfLongitude(sky.sunDeg);
    if (sunSign == SagittariusSign) return WeddingExclusion::kharmasSagittarius;
    if (sunSign == PiscesSign) return WeddingExclusion::kharmasPisces;
    const int tithi = tithiIndex(sky.sunDeg, sky.moonDeg);
    const int month = sky.lunarMonth;
    // With tithis counted from 0 at the new moon, Ashadha is free up to tithi 9 and barred from
    // 10, months 4 to 6 are barred whole, and Kartika is barred up to tithi 9. An adhika Ashadha
    // stays free, because Chaturmas opens in the nija month that follows it.
    const bool chaturmas = (month == Ashadha && !sky.adhikaMonth && tithi >= ChaturmasBoundaryTithi)
        || (month > Ashadha && month < Kartika)
        || (month == Kartika && tithi < ChaturmasBoundaryTithi);
    if (chaturmas) return WeddingExclusion::chaturmas;
    if (distanceFromSun(sky.jupiterDeg, sky.sunDeg) < JupiterCombustDeg)
        return WeddingExclusion::combustJupiter;
    // At 9 degrees from the Sun, Venus is combust in direct motion but not while retrograde. A
    // planet exactly at its limit passes.
    const double venusOrb = sky.venusRetrograde ? VenusRetrogradeCombustDeg : VenusCombustDeg;
    if (distanceFromSun(sky.venusDeg, sky.sunDeg) < venusOrb) return WeddingExclusion::combustVenus;
    if (!isAmong(WeddingNakshatras, nakshatraIndexOfLongitude(sky.moonDeg)))
        return WeddingExclusion::nakshatra;
    return std::nullopt;
}

// Negative scores fall under moderate: one window of slot score 2 on a Rikta day comes to 1 + 2 -
// 6 = -3.
MarriageMuhurtaRating marriageMuhurtaRating(int score)
{
    if (score < 9) return MarriageMuhurtaRating::moderate;
    if (score < 14) return MarriageMuhurtaRating::good;
    return MarriageMuhurtaRating::strong;
}

bool compareMarriageDaysByScore(const MarriageMuhurtaDay& a, const MarriageMuhurtaDay& b)
{
    return a.score > b.score;
}

bool compareWindowsByScore(const MuhurtaWindow& a, const MuhurtaWindow& b)
{
    return slotScore(a.period) > slotScore(b.period);
}

// Counts the birth nakshatra itself as 1 and runs to 27; isFavourableTara folds it into nines.
// From 25 to 2 the difference of -23 wraps to 4, so the count is 5.
int taraNumber(int birthNakshatra, int dayNakshatra)
{
    return posMod(dayNakshatra - birthNakshatra, 27) + 1;
}

// The ninth Tara leaves 0 modulo 9 and so passes as even with 2, 4, 6 and 8. A count of 11 leaves
// 2 and is favourable, a count of 10 leaves 1 and is not.
bool isFavourableTara(int birthNakshatra, int dayNakshatra)
{
    return taraNumber(birthNakshatra, dayNakshatra) % 9 % 2 == 0;
}

std::vector<MarriageMuhurtaDay> MarriageMuhurtaPlanner::rankDays(const MarriagePartner& partnerA,
    const MarriagePartner& partnerB, int days, const GeographicLocation& location, Instant now,
    const CivilDate& today, const CalculationFlags& flags, std::stop_token stop,
    const ScanProgress& progress) const
{
    return rank(partnerA, partnerB, days, location, now, today, flags, std::move(stop), progress)
        .days;
}

MarriageDayRanking MarriageMuhurtaPlanner::rank(const MarriagePartner& partnerA,
    const MarriagePartner& partnerB, int days, const GeographicLocation& location, Instant now,
    const CivilDate& today, const CalculationFlags& flags, std::stop_token stop,
    const ScanProgress& progress) const
{
    // The two limits together give 7 to 60 days: 3 becomes 7 and 75 becomes 60.
    const int searchDays = std::min(std::clamp(days, 7, 90), MuhurtaCalculator::MaxSearchDays);
    const ScanProgress scanProgress = [&](double fraction, std::string_view label) {
        reportProgress(progress, 0.7 * fraction, label);
    };
    const auto scanned = m_muhurta.scanDays(today, searchDays, location, stop, scanProgress);
    MarriageDayRanking result;
    result.searchedDays = searchDays;
    // Reasons are listed in the order they first occur, and dates within a reason follow the scan.
    const auto leaveOut = [&](WeddingExclusion reason, const CivilDate& date) {
        auto it = std::ranges::find(result.excluded, reason, &ExcludedWeddingDays::reason);
        if (it == result.excluded.end())
            it = result.excluded.insert(result.excluded.end(), { reason, {} });
        it->dates.push_back(date);
    };
    const auto months = scanned.empty()
        ? std::vector<LunarMonth> {}
        : lunarMonths(m_ephemeris, flags, scanned.front().sunrise, scanned.back().sunrise);

    // Before any scoring: the days the almanacs forbid, from the sky at their
    // sunrise, and then the windows that touch Vishti. A karana lasts over
    // five hours and a window under two, so a window touches Vishti exactly
    // when its first or its last instant is in it.
    // One scan for the rest, after the months' own (a scan holds the service).
    EphemerisScan scan(m_ephemeris, flags);
    std::vector<MuhurtaWindow> windows;
    std::map<CivilDate, Instant> sunriseOf;
    for (std::size_t d = 0; d < scanned.size(); ++d) {
        throwIfStopRequested(stop);
        const ScannedDay& day = scanned[d];
        reportProgress(progress, 0.7 + 0.1 * double(d) / scanned.size(), isoDateText(day.date));
        const auto [sun, moon] = scan.sunMoon(day.sunrise);
        const double jupiter = scan.longitude(day.sunrise, Planet::jupiter);
        const LongitudeAndDirection venus = scan.longitudeAndDirection(day.sunrise, Planet::venus);
        const LunarMonth* month = monthAt(months, day.sunrise);
        if (!month) throw CalculationException("No lunar month found for " + isoDateText(day.date));
        const auto exclusion = weddingDayExclusion({ sun, moon, jupiter, venus.longitude,
            venus.isRetrograde, month->monthIndex, month->isAdhika });
        if (exclusion) {
            leaveOut(*exclusion, day.date);
            continue;
        }
        const auto ofDay = MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, now);
        bool kept = false;
        for (const MuhurtaWindow& w : ofDay) {
            // A period's end belongs to the next one, so the last instant tested is a millisecond
            // earlier; a window that ends just as Vishti begins is kept.
            if (isVishti(scan, w.period.start)
                || isVishti(scan, w.period.end - std::chrono::milliseconds(1)))
                continue;
            windows.push_back(w);
            kept = true;
        }
        // A day whose windows were already gone, past or overlapping Rahukaal or Gulika, is not
        // blamed on Vishti and appears in neither list.
        if (!ofDay.empty() && !kept) leaveOut(WeddingExclusion::vishti, day.date);
        // Kept for every day that passes, so the lookup in the scoring loop finds each date that
        // has windows.
        sunriseOf.emplace(day.date, day.sunrise);
    }
    // Choghadiyas and horas arrive one list after the other; once in order of start, windows of
    // equal slot score later rank earliest first.
    std::ranges::stable_sort(windows, {}, [](const MuhurtaWindow& w) { return w.period.start; });

    // One profile is enough to judge the tithi and both Taras, so a partner with only a chart
    // counts too; with no profile the score rests on the windows alone.
    const bool judgeDay = partnerA.profileName.has_value() || partnerB.profileName.has_value();
    const std::optional<int> nakshatraA = birthNakshatra(partnerA);
    const std::optional<int> nakshatraB = birthNakshatra(partnerB);

    const auto groups = groupByDate(windows);
    std::vector<MarriageMuhurtaDay> ranked;
    ranked.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        throwIfStopRequested(stop);
        const DayGroup& group = groups[g];
        reportProgress(progress, 0.8 + 0.2 * double(g) / groups.size(), isoDateText(group.date));
        // Three windows of slot scores 5, 4 and 2 give 3 + 11 = 14, a strong day. Only the count
        // is capped, so eight windows add 6 plus all their slot scores.
        int score = std::min(int(group.windows.size()), MaxWindowBonus);
        for (const MuhurtaWindow& w : group.windows)
            score += slotScore(w.period);

        std::string note;
        bool avoidedTithi = false;
        if (judgeDay) {
            // The tithi and nakshatra prevailing at the day's sunrise.
            {
                const Instant sunrise = sunriseOf.at(group.date);
                const auto [sun, moon] = scan.sunMoon(sunrise);
                const Tithi tithi = tithiFromLongitudes(sun, moon);
                const int dayNakshatra = nakshatraIndexOfLongitude(moon);
                int dayScore = score;
                std::string dayNote;
                if (isAmong(RiktaTithis, tithi.number)) {
                    dayScore -= 6;
                    dayNote = "Rikta tithi (" + tithi.name + ") — traditionally avoided.";
                    avoidedTithi = true;
                } else if (tithi.number == 15 && !tithi.isShukla) {
                    dayScore -= 6;
                    dayNote = "Amavasya — traditionally avoided.";
                    avoidedTithi = true;
                } else if (isAmong(GoodTithis, tithi.number)) {
                    dayScore += 2;
                }
                const auto tara = [&](const std::optional<int>& birth,
                                      const std::optional<std::string>& name,
                                      const char* fallback) {
                    if (!birth || !isFavourableTara(*birth, dayNakshatra)) return;
                    dayScore += 2;
                    // The sentence starts with a space to follow a tithi remark; where there is
                    // none, trimmedOfSpaces removes it.
                    dayNote
                        += " Favourable Tara for " + name.value_or(fallback) + " moon nakshatra.";
                };
                tara(nakshatraA, partnerA.profileName, "partner A");
                tara(nakshatraB, partnerB.profileName, "partner B");
                score = dayScore;
                note = std::move(dayNote);
            }
        }

        MarriageMuhurtaDay day;
        day.date = group.date;
        day.score = score;
        // Windows worth 20 on a Rikta day leave 14, which would rate strong. The cap below lowers
        // the rating alone, so such a day keeps its place by score.
        day.rating = marriageMuhurtaRating(score);
        // A day whose tithi the almanacs avoid is never the strongest, however
        // good its windows: the rating would contradict its own note.
        if (avoidedTithi && day.rating == MarriageMuhurtaRating::strong)
            day.rating = MarriageMuhurtaRating::good;
        std::vector<MuhurtaWindow> best = group.windows;
        std::ranges::stable_sort(best, compareWindowsByScore);
        if (best.size() > MaxBestWindows) best.resize(MaxBestWindows);
        day.bestWindows = std::move(best);
        if (std::string t = trimmedOfSpaces(note); !t.empty()) day.note = std::move(t);
        ranked.push_back(std::move(day));
    }
    reportProgress(progress, 1.0, isoDateText(today));

    // Sorting comes before the cut, so the days dropped are the lowest scored and, among equals,
    // the latest.
    std::ranges::stable_sort(ranked, compareMarriageDaysByScore);
    if (ranked.size() > MaxRankedDays) ranked.resize(MaxRankedDays);
    result.days = std::move(ranked);
    return result;
}

} // namespace velari::engine
