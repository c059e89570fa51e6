#include "engine/timing/marriage_muhurta.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/timing/panchang.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace velari::engine {

namespace {

    constexpr int MaxRankedDays = 20;
    constexpr int MaxBestWindows = 3;
    constexpr int MaxWindowBonus = 6;

    // Rikta ("empty") tithis 4, 9 and 14 are avoided for beginnings; the good
    // tithis are those the Muhurta Chintamani names for marriage.
    constexpr std::array RiktaTithis { 4, 9, 14 };
    constexpr std::array GoodTithis { 2, 3, 5, 7, 10, 11, 12, 13 };

    bool isAmong(const auto& set, int value)
    {
        return std::ranges::find(set, value) != set.end();
    }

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
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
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
            auto [it, added] = indexOf.try_emplace(w.date, groups.size());
            if (added) groups.push_back({ w.date, {} });
            groups[it->second].windows.push_back(w);
        }
        return groups;
    }

} // namespace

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

int taraNumber(int birthNakshatra, int dayNakshatra)
{
    return posMod(dayNakshatra - birthNakshatra, 27) + 1;
}

bool isFavourableTara(int birthNakshatra, int dayNakshatra)
{
    return taraNumber(birthNakshatra, dayNakshatra) % 9 % 2 == 0;
}

std::vector<MarriageMuhurtaDay> MarriageMuhurtaPlanner::rankDays(const MarriagePartner& partnerA,
    const MarriagePartner& partnerB, int days, const GeographicLocation& location, Instant now,
    const CivilDate& today, const CalculationFlags& flags, std::stop_token stop,
    const ScanProgress& progress) const
{
    const int searchDays = std::min(std::clamp(days, 7, 90), MuhurtaCalculator::MaxSearchDays);
    const ScanProgress scanProgress = [&](double fraction, std::string_view label) {
        reportProgress(progress, 0.8 * fraction, label);
    };
    const auto scanned = m_muhurta.scanDays(today, searchDays, location, stop, scanProgress);
    std::vector<MuhurtaWindow> windows;
    std::map<CivilDate, Instant> sunriseOf;
    for (const ScannedDay& day : scanned) {
        sunriseOf.emplace(day.date, day.sunrise);
        const auto ofDay = MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, now);
        windows.insert(windows.end(), ofDay.begin(), ofDay.end());
    }
    std::ranges::stable_sort(windows, {}, [](const MuhurtaWindow& w) { return w.period.start; });

    const bool judgeDay = partnerA.profileName.has_value() || partnerB.profileName.has_value();
    const std::optional<int> nakshatraA = birthNakshatra(partnerA);
    const std::optional<int> nakshatraB = birthNakshatra(partnerB);

    const auto groups = groupByDate(windows);
    // The day judgements read the Sun and Moon at sunrise through one scan;
    // none is opened when no day is judged.
    std::optional<EphemerisScan> scan;
    if (judgeDay && !groups.empty()) scan.emplace(m_ephemeris, flags);
    std::vector<MarriageMuhurtaDay> ranked;
    ranked.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        throwIfStopRequested(stop);
        const DayGroup& group = groups[g];
        reportProgress(progress, 0.8 + 0.2 * double(g) / groups.size(), isoDateText(group.date));
        int score = std::min(int(group.windows.size()), MaxWindowBonus);
        for (const MuhurtaWindow& w : group.windows)
            score += slotScore(w.period);

        std::string note;
        if (judgeDay) {
            // The tithi and nakshatra prevailing at the day's sunrise. A failure
            // here costs this day its judgement, not the whole ranking.
            try {
                const Instant sunrise = sunriseOf.at(group.date);
                const auto [sun, moon] = scan->sunMoon(sunrise);
                const Tithi tithi = tithiFromLongitudes(sun, moon);
                const int dayNakshatra = nakshatraIndexOfLongitude(moon);
                int dayScore = score;
                std::string dayNote;
                if (isAmong(RiktaTithis, tithi.number)) {
                    dayScore -= 6;
                    dayNote = "Rikta tithi (" + tithi.name + ") — traditionally avoided.";
                } else if (tithi.number == 15 && !tithi.isShukla) {
                    dayScore -= 6;
                    dayNote = "Amavasya — traditionally avoided.";
                } else if (isAmong(GoodTithis, tithi.number)) {
                    dayScore += 2;
                }
                const auto tara = [&](const std::optional<int>& birth,
                                      const std::optional<std::string>& name,
                                      const char* fallback) {
                    if (!birth || !isFavourableTara(*birth, dayNakshatra)) return;
                    dayScore += 2;
                    dayNote
                        += " Favourable Tara for " + name.value_or(fallback) + " moon nakshatra.";
                };
                tara(nakshatraA, partnerA.profileName, "partner A");
                tara(nakshatraB, partnerB.profileName, "partner B");
                score = dayScore;
                note = std::move(dayNote);
            } catch (const JyotishException&) {
                // Deliberately kept to this day: it is ranked on its windows alone.
            }
        }

        MarriageMuhurtaDay day;
        day.date = group.date;
        day.score = score;
        day.rating = marriageMuhurtaRating(score);
        std::vector<MuhurtaWindow> best = group.windows;
        std::ranges::stable_sort(best, compareWindowsByScore);
        if (best.size() > MaxBestWindows) best.resize(MaxBestWindows);
        day.bestWindows = std::move(best);
        if (std::string t = trimmedOfSpaces(note); !t.empty()) day.note = std::move(t);
        ranked.push_back(std::move(day));
    }
    reportProgress(progress, 1.0, isoDateText(today));

    std::ranges::stable_sort(ranked, compareMarriageDaysByScore);
    if (ranked.size() > MaxRankedDays) ranked.resize(MaxRankedDays);
    return ranked;
}

} // namespace velari::engine
