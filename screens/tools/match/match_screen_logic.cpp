/*
 * Answers the match tab's questions purely from the values passed in and keeps no state, so its
 * functions can be called in any order. Profiles are told apart by id and searched by name or
 * place. A chart is reduced to one Lagna sign, and the comparison text is built from two of those.
 */
#include "screens/tools/match/match_screen_logic.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/varga/varga_chart.h"

#include <algorithm>
#include <cmath>

namespace velari::screens {

std::optional<QString> matchPairProblem(
    const std::optional<app::KundliProfile>& a, const std::optional<app::KundliProfile>& b)
{
    // Both optionals must be known to hold a profile before the ids below are read through them.
    if (!a || !b) return QStringLiteral("Enter birth details for both people.");
    // Identity goes by id, so two people with equal names or birth data still pass.
    if (a->id == b->id) return QStringLiteral("Please use two different people.");
    return std::nullopt;
}

bool matchesKundliQuery(const app::KundliProfile& profile, const QString& query)
{
    const QString q = query.trimmed();
    if (q.isEmpty()) return true;
    return QString::fromStdString(profile.name).contains(q, Qt::CaseInsensitive)
        || QString::fromStdString(profile.placeLabel).contains(q, Qt::CaseInsensitive);
}

std::vector<app::KundliProfile> filterKundlis(
    const std::vector<app::KundliProfile>& profiles, const QString& query)
{
    std::vector<app::KundliProfile> shown;
    std::copy_if(profiles.begin(), profiles.end(), std::back_inserter(shown),
        [&](const app::KundliProfile& p) { return matchesKundliQuery(p, query); });
    return shown;
}

double matchChartSide(double cardWidth)
{
    // A card 300 wide gives (300 − 12) / 2 = 144; below 252 the side stays at 120, above 412 at
    // 200.
    return std::clamp((cardWidth - 12.0) / 2.0, 120.0, 200.0);
}

std::string lagnaSignOf(const engine::VedicChart& chart, bool navamsha)
{
    if (navamsha) return engine::vargaChart(chart, engine::VargaType::d9).lagnaSign;
    const int sign
        = engine::posMod(static_cast<int>(std::floor(chart.houses.ascendant / 30.0)), 12);
    // Each sign spans 30 degrees: an ascendant of 45 gives floor(1.5) = 1, the second name. An
    // ascendant of exactly 360 gives 12, which posMod folds back to 0 and so keeps the index
    // inside the table.
    return std::string(engine::SignNames[static_cast<std::size_t>(sign)]);
}

QString lagnaComparisonText(bool navamsha, const QString& nameA, const engine::VedicChart& chartA,
    const QString& nameB, const engine::VedicChart& chartB)
{
    return QString(navamsha ? "D9" : "D1") + QStringLiteral(" lagna comparison\n") + nameA
        + QStringLiteral(": ") + QString::fromStdString(lagnaSignOf(chartA, navamsha))
        + QStringLiteral("\n") + nameB + QStringLiteral(": ")
        + QString::fromStdString(lagnaSignOf(chartB, navamsha));
}

QString weddingDatesHint(const engine::NavamshaComparison& navamsha)
{
    return QStringLiteral("Navamsha Moon signs: ") + QString::fromStdString(navamsha.moonA)
        + QStringLiteral(" & ") + QString::fromStdString(navamsha.moonB)
        + QStringLiteral(". Use Panchang windows as a starting shortlist.");
}

bool isSavedProfile(const app::KundliProfile& profile, const std::vector<app::KundliProfile>& saved)
{
    return std::any_of(saved.begin(), saved.end(),
        [&](const app::KundliProfile& p) { return p.id == profile.id; });
}

} // namespace velari::screens
