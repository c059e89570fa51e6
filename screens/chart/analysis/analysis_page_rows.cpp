/*
 * Turns engine results into the texts, colours and sizes that the analysis pages show. The
 * functions keep no state and depend on their arguments alone. Some build on others: a dosha's
 * copy text is its name followed by the body text, and the SAV row of the BAV table takes its
 * total from savTotal, so the two figures agree.
 */
#include "screens/chart/analysis/analysis_page_rows.h"

#include "app/format/formatting.h"
#include "app/theme/app_colors.h"
#include "engine/common/text_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/strength/planet_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velari::screens {

namespace {
    std::string signOfCode(const std::string& lord)
    {
        // The Char dasha names its lords by three-letter codes ("ARI").
        for (std::string_view name : engine::SignNames) {
            // The code is the upper-cased first three letters, so "Aries" gives "ARI" and matches
            // that lord.
            std::string code(name.substr(0, 3));
            std::transform(code.begin(), code.end(), code.begin(), ::toupper);
            if (code == lord) return std::string(name);
        }
        // A lord that matches no sign code is shown as it came.
        return lord;
    }

} // namespace

std::string yogasDoshasSubtitle(std::size_t yogas, std::size_t doshas)
{
    return engine::countedNoun(static_cast<long long>(yogas), "yoga", "yogas") + " · "
        + engine::countedNoun(static_cast<long long>(doshas), "active dosha", "active doshas");
}

std::string yogaCopyText(const engine::YogaInsight& yoga)
{
    return yoga.result.name + "\n" + yoga.condition + "\n" + yoga.effects;
}

std::string doshaBody(const engine::DoshaInsight& dosha)
{
    std::string body = dosha.effects;
    if (!dosha.cancellation.empty()) body += "\n\nCancellation: " + dosha.cancellation + "\n";
    if (!dosha.remedies.empty()) {
        body += "\n\nRemedies:\n";
        for (const std::string& remedy : dosha.remedies)
            body += "• " + remedy + "\n";
    }
    return body;
}

std::string doshaCopyText(const engine::DoshaInsight& dosha)
{
    return dosha.result.name + "\n" + doshaBody(dosha);
}

std::string karakaRoleLabel(engine::KarakaRole role)
{
    switch (role) {
    case engine::KarakaRole::atmakaraka:
        return "Atmakaraka (AK)";
    case engine::KarakaRole::amatyakaraka:
        return "Amatyakaraka (AmK)";
    case engine::KarakaRole::bhratrukaraka:
        return "Bhratrukaraka (BK)";
    case engine::KarakaRole::matrukaraka:
        return "Matrukaraka (MK)";
    case engine::KarakaRole::putrakaraka:
        return "Putrakaraka (PK)";
    case engine::KarakaRole::gnatikaraka:
        return "Gnatikaraka (GK)";
    case engine::KarakaRole::darakaraka:
        return "Darakaraka (DK)";
    }
    // The switch has no default, so a compiler can warn about a role without a case; such a role
    // falls through to its value name here.
    return std::string(engine::enumName(role));
}

std::string charMahaLine(const engine::DashaPeriod& period)
{
    return signOfCode(period.lord) + ": " + app::formatDisplayDate(period.start) + " – "
        + app::formatDisplayDate(period.end);
}

BinduBand binduBand(int bindus)
{
    // The bands are tested from the top down and the first match wins: 5 fails the test for 6 and
    // takes the band from 4. The two lower bands are faint, at 0.55 and 0.25 opacity, so their
    // numbers are in ink instead of white.
    constexpr QRgb White = 0xFFFFFFFF;
    if (bindus >= 6) return { 0xFF2E7D32, 0.90, White };
    if (bindus >= 4) return { 0xFFE65100, 0.75, White };
    if (bindus >= 2) return { 0xFFF57C00, 0.55, app::BrandColor::Ink };
    return { 0xFFC62828, 0.25, app::BrandColor::Ink };
}

QRgb savBandColor(int sav)
{
    // For example 28 takes the first colour, 27 the second and 24 the last.
    if (sav >= 28) return 0xFF2E7D32;
    if (sav >= 25) return 0xFFE65100;
    return 0xFFF57C00;
}

double savBarHeight(int sav)
{
    // A SAV of 30 gives 30 / 40 * 48 = 36 pixels; 5 would give 6 and is raised to 8, and 45 would
    // give 54 and is cut to 48.
    return std::clamp(sav / 40.0 * 48.0, 8.0, 48.0);
}

int savTotal(const engine::AshtakavargaResult& result)
{
    return std::accumulate(result.sav.begin(), result.sav.end(), 0);
}

std::string savCopyText(const engine::AshtakavargaResult& result)
{
    std::string text = "SAV by sign";
    for (std::size_t sign = 0; sign < 12; ++sign)
        text += "\n" + std::string(engine::SignNames[sign]) + ": "
            + std::to_string(result.sav[sign]);
    return text;
}

std::vector<BavRow> bavRows(const engine::AshtakavargaResult& result)
{
    std::vector<BavRow> rows;
    for (engine::Planet planet : engine::WeekdayPlanets) {
        BavRow row;
        row.label = std::string(engine::displayName(planet)).substr(0, 2);
        if (const engine::BinduCounts* counts = result.bav.find(planet)) row.counts = *counts;
        row.total = std::accumulate(row.counts.begin(), row.counts.end(), 0);
        rows.push_back(row);
    }
    // The SAV row must stay last: bavTable recognises it by its position and sets it in bold.
    BavRow sav { "SAV", result.sav, savTotal(result) };
    rows.push_back(sav);
    return rows;
}

} // namespace velari::screens
