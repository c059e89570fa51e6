#include "engine/interpretation/narrative_report.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/enum_support.h"
#include "engine/interpretation/narrative.h"
#include "engine/interpretation/theme_tables.h"

namespace velari::engine {

namespace {

    std::string joinedLords(const std::vector<DashaPeriod>& chain)
    {
        std::string out;
        for (const DashaPeriod& period : chain) {
            if (!out.empty()) out += " -> ";
            out += period.lord;
        }
        return out;
    }

    std::string moonRashi(const ChartPlanet& moon)
    {
        return rashiWithSanskrit(signOfLongitude(moon.longitude()));
    }

    std::string moonPada(const ChartPlanet& moon)
    {
        return std::to_string(padaOfLongitudeDeg(moon.longitude()));
    }

    std::string firstSentence(const std::string& text)
    {
        return text.substr(0, text.find('.'));
    }

    std::string dashaRowText(const DashaInsight& row)
    {
        std::string out = " " + row.lord + " " + row.levelLabel + ": " + row.theme;
        if (row.areaEffects.empty()) return out;
        std::string effects;
        int taken = 0;
        for (const auto& [area, text] : row.areaEffects) {
            if (taken++ == 2) break;
            if (!effects.empty()) effects += "; ";
            effects += std::string(enumName(area)) + ": " + text;
        }
        return out + " (" + effects + ")";
    }

    std::string doshaRemedies(const std::vector<DoshaInsight>& doshas)
    {
        std::string out;
        int taken = 0;
        for (const DoshaInsight& dosha : doshas) {
            if (dosha.remedies.empty()) continue;
            if (taken++ == 3) break;
            if (!out.empty()) out += "; ";
            out += dosha.result.name + ": " + dosha.remedies.front();
        }
        return out;
    }

} // namespace

int lifeAreaRating(LifeAreaTone tone)
{
    switch (tone) {
    case LifeAreaTone::strong:
        return 4;
    case LifeAreaTone::moderate:
        return 2;
    case LifeAreaTone::weak:
        break;
    }
    return 1;
}

std::string doshaNameForReading(const std::string& name)
{
    static constexpr std::string_view LagnaSuffix = " — Lagna";
    std::string out = name;
    for (auto at = out.find(LagnaSuffix); at != std::string::npos; at = out.find(LagnaSuffix))
        out.erase(at, LagnaSuffix.size());
    return trimmed(out);
}

std::vector<DashaPeriod> ReportNarrator::runningChain(
    const CivilDateTime& birth, const VedicChart& chart, const CivilDateTime& now) const
{
    return m_multiLevel.runningDashaChain(
        now, mahadashas(m_vimshottari.dashaTimeline(chart, birth)), DashaSystemType::vimshottari);
}

ExecutiveSummary ReportNarrator::executiveSummary(const CivilDateTime& birth,
    const VedicChart& chart, const CivilDateTime& now, InterpretationLocale locale,
    const std::optional<std::string>& extraSentence,
    const std::vector<std::string>& keyTransits) const
{
    const ChartInsights insights = m_insights.analyse(birth, chart, locale, now);
    const std::vector<DashaPeriod> chain = runningChain(birth, chart, now);

    ExecutiveSummary out;
    // The parts are joined by single blanks, so a chart without a Moon leaves
    // no double space behind.
    out.opening = "Namaste. Your Lagna (ascendant Rashi) is "
        + rashiWithSanskrit(chart.ascendantSign()) + ", defining vitality and life direction.";
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon))
        out.opening += " Chandra in " + moonRashi(*moon) + " ("
            + nakshatraOfLongitude(moon->longitude()) + ", Pada " + moonPada(*moon)
            + ") shapes emotions and instincts.";
    if (!chain.empty())
        out.opening += " The running Vimshottari dasha sequence (" + joinedLords(chain)
            + ") colours the current life chapter.";
    out.opening = trimmed(out.opening);

    out.summary = insights.dashaSummary;
    for (const DashaInsight& row : insights.dashaRows)
        out.summary += dashaRowText(row);
    if (extraSentence && !extraSentence->empty()) out.summary += " " + *extraSentence;
    if (!keyTransits.empty()) out.summary += " Key transit: " + keyTransits.front() + ".";
    if (const std::string remedies = doshaRemedies(insights.doshas); !remedies.empty())
        out.summary += " Dosha remedies: " + remedies + ".";

    for (const PlacementInsight& row : insights.placements)
        out.placementLines.push_back(std::string(displayName(row.planet)) + ": " + row.heading
            + ". Rashi " + row.signName + " colours expression; Bhava " + std::to_string(row.house)
            + " activates " + firstSentence(houseTheme(row.house, InterpretationLocale::en)) + ". "
            + row.text);

    for (const LifeAreaInsight& area : insights.lifeAreas)
        out.lifeAreaRows.push_back(
            { area.title, area.text, lifeAreaRating(area.tone), area.facts });
    return out;
}

std::vector<std::string> ReportNarrator::chartReading(const CivilDateTime& birth,
    const VedicChart& chart, const CivilDateTime& now, bool sadeSatiActive,
    const std::optional<std::string>& sadeSatiPhase) const
{
    std::vector<std::string> lines;
    lines.push_back("Lagna (Rashi): " + rashiDegreeWithSanskrit(chart.houses.ascendant)
        + " - your core temperament and life direction.");
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon))
        lines.push_back("Chandra: " + moonRashi(*moon) + " | "
            + nakshatraOfLongitude(moon->longitude()) + " (Pada " + moonPada(*moon)
            + ") - mind and emotional patterns.");
    if (const auto chain = runningChain(birth, chart, now); !chain.empty())
        lines.push_back("Dasha (Is Samay): " + joinedLords(chain)
            + " - active planetary period influencing events now.");
    if (const auto yogas = m_yogas.detectYogas(chart); !yogas.empty())
        lines.push_back(
            "Yoga: " + yogas.front().name + " - special planetary combination supporting growth.");

    std::optional<std::string> dosha;
    for (const DoshaResult& result : m_doshas.detectDoshas(chart))
        if (result.present) {
            dosha = doshaNameForReading(result.name);
            break;
        }
    lines.push_back(dosha ? "Dosha: " + *dosha + " - note remedies in the report."
                          : "Dosha: No major active afflictions - chart is relatively clear.");

    if (sadeSatiPhase)
        lines.push_back(sadeSatiActive
                ? "Sade Sati: Active (" + *sadeSatiPhase + ") - Saturn transit over Moon sign."
                : "Sade Sati: Not active (" + *sadeSatiPhase + " phase).");
    if (lines.size() > 6) lines.resize(6);
    return lines;
}

} // namespace velari::engine
