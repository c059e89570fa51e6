/*
 * Writes the report's narrative parts: an executive summary of paragraphs, placement lines and
 * rated life areas, and a short line-by-line chart reading. Both entry points find the running
 * dasha chain first and then build each text through `perLanguage`, which calls a lambda with the
 * language to write. The executive summary draws on a full insights analysis, made once per
 * language when the locale is bilingual, because many insight texts are already resolved strings.
 * The chart reading needs only names, so it asks the yoga and dosha detectors directly. Optional
 * parts leave no gap when they are absent, since each adds its own leading blank or line.
 */
#include "engine/interpretation/narrative_report.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/enum_support.h"
#include "engine/interpretation/narrative.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <array>

namespace velari::engine {

namespace {

    // The level words of the insight rows, in DashaLevel order.
    constexpr std::array<std::string_view, 5> DashaLevelWords { "Maha", "Antar", "Pratyantar",
        "Sookshma", "Praana" };

    // Meant for the single language handed to a lambda; the bilingual locale itself answers false
    // here and would read as English.
    bool isHindi(InterpretationLocale locale)
    {
        return locale == InterpretationLocale::hi;
    }

    std::string nameIn(const std::string& english, InterpretationLocale locale)
    {
        return isHindi(locale) ? hindiName(english) : english;
    }

    // Follows the chain's own order, so Jupiter, Saturn, Mercury gives "Jupiter -> Saturn ->
    // Mercury". An empty chain gives an empty text, and callers test for that before they open
    // their brackets.
    std::string joinedLords(const std::vector<DashaPeriod>& chain, InterpretationLocale locale)
    {
        std::string out;
        for (const DashaPeriod& period : chain) {
            if (!out.empty()) out += " -> ";
            out += nameIn(period.lord, locale);
        }
        return out;
    }

    // Takes a reference, so callers must first check that the chart has a Moon.
    std::string moonRashi(const ChartPlanet& moon)
    {
        return rashiWithSanskrit(signOfLongitude(moon.longitude()));
    }

    std::string moonPada(const ChartPlanet& moon)
    {
        return std::to_string(padaOfLongitudeDeg(moon.longitude()));
    }

    // The text without the full stop or danda it ends with, for a sentence
    // set inside another, whose own punctuation follows.
    std::string withoutSentenceEnd(std::string text)
    {
        while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
            text.pop_back();
        static constexpr std::string_view Danda = "।";
        // The danda takes more than one byte in UTF-8, so it is matched and erased as a whole,
        // while blanks and full stops can go one char at a time. Blanks standing before a removed
        // danda go as well.
        while (text.ends_with(Danda)) {
            text.erase(text.size() - Danda.size());
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
        }
        return text;
    }

    // The first sentence, English or Hindi, without its full stop.
    std::string firstSentence(const std::string& text)
    {
        // A mark that does not occur gives npos, the largest value, so min picks the one that
        // does. With neither present both are npos and substr returns the whole text.
        const auto stop = std::min(text.find('.'), text.find("।"));
        return text.substr(0, stop);
    }

    // Starts with a blank because the row is appended straight after the summary or the previous
    // row. The level label and area names are translated here, while theme and effects are used as
    // they stand, so the row must come from a reading in language `l`.
    std::string dashaRowText(const DashaInsight& row, InterpretationLocale l)
    {
        const bool hindi = isHindi(l);
        const auto& levels = DashaLevelWords;
        std::string level = row.levelLabel;
        // The position in DashaLevelWords doubles as the DashaLevel value. A label not found in
        // the list stays as it was.
        if (hindi)
            for (std::size_t i = 0; i < levels.size(); ++i)
                if (levels[i] == row.levelLabel)
                    level = std::string(hindiDashaLevelName(static_cast<DashaLevel>(i)));
        std::string out = " " + nameIn(row.lord, l) + " " + level + ": " + row.theme;
        if (row.areaEffects.empty()) return out;
        std::string effects;
        int taken = 0;
        for (const auto& [area, text] : row.areaEffects) {
            // The counter is compared before it grows, so entries 0 and 1 are written and the
            // third ends the loop.
            if (taken++ == 2) break;
            if (!effects.empty()) effects += "; ";
            // An effect inside the brackets ends without its full stop or
            // danda: the "; " between effects stops it.
            std::string effect = withoutSentenceEnd(text);
            effects += (hindi ? std::string(hindiLifeAreaName(area)) : std::string(enumName(area)))
                + ": " + effect;
        }
        return out + " (" + effects + ")";
    }

    // Gives the first remedy of at most three doshas, as "name: remedy" joined by "; ". The result
    // is empty when no dosha has a remedy, and the caller then drops the whole sentence.
    std::string doshaRemedies(const std::vector<DoshaInsight>& doshas, InterpretationLocale l)
    {
        std::string out;
        int taken = 0;
        for (const DoshaInsight& dosha : doshas) {
            // Skipped before the counter moves, so a dosha without remedies does not use up one of
            // the three places.
            if (dosha.remedies.empty()) continue;
            if (taken++ == 3) break;
            if (!out.empty()) out += "; ";
            out += nameIn(dosha.result.name, l) + ": " + withoutSentenceEnd(dosha.remedies.front());
        }
        return out;
    }

} // namespace

// The steps are uneven and 3 is never given. An area scoring 1 is moderate and rates 2; one more
// point makes it strong and rates 4.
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
    // Removes every occurrence, searching afresh after each erase: "Manglik — Lagna" becomes
    // "Manglik". Each pass shortens the text, so the loop ends.
    for (auto at = out.find(LagnaSuffix); at != std::string::npos; at = out.find(LagnaSuffix))
        out.erase(at, LagnaSuffix.size());
    return trimmed(out);
}

// The chain is searched within the Vimshottari mahadashas counted from `birth`. It can be empty,
// and the users of the result test for that.
std::vector<DashaPeriod> ReportNarrator::runningChain(
    const CivilDateTime& birth, const VedicChart& chart, const CivilDateTime& now) const
{
    return m_multiLevel.runningDashaChain(
        now, mahadashas(m_vimshottari.dashaTimeline(chart, birth)), DashaSystemType::vimshottari);
}

ReportNarrator::InsightsByLanguage ReportNarrator::insightsFor(const CivilDateTime& birth,
    const VedicChart& chart, const CivilDateTime& now, InterpretationLocale locale) const
{
    // A single-language locale needs one analysis and leaves the second slot empty. No transits
    // are passed, so these insights carry no transit rows; the summary's transit sentence comes
    // from the caller's `keyTransits`.
    if (locale != InterpretationLocale::bilingual)
        return { m_insights.analyse(birth, chart, locale, now), std::nullopt };
    // Two full readings are needed because strings such as a dasha row's theme or a placement's
    // text hold one language only and cannot be translated afterwards.
    return { m_insights.analyse(birth, chart, InterpretationLocale::en, now),
        m_insights.analyse(birth, chart, InterpretationLocale::hi, now) };
}

ExecutiveSummary ReportNarrator::executiveSummary(const CivilDateTime& birth,
    const VedicChart& chart, const CivilDateTime& now, InterpretationLocale locale,
    const std::optional<BilingualText>& extraSentence,
    const std::vector<BilingualText>& keyTransits) const
{
    const InsightsByLanguage insights = insightsFor(birth, chart, now, locale);
    const std::vector<DashaPeriod> chain = runningChain(birth, chart, now);

    ExecutiveSummary out;
    // The parts are joined by single blanks, so a chart without a Moon leaves
    // no double space behind.
    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    // The Lagna sentence is always there; the Moon and dasha sentences each bring their own
    // leading blank and are added only when the chart has a Moon and a period is running.
    out.opening = perLanguage(locale, [&](InterpretationLocale l) {
        if (isHindi(l)) {
            std::string text = "नमस्ते। आपका लग्न (उदय राशि) " + hindiName(chart.ascendantSign())
                + " है, जो आपकी ऊर्जा और जीवन की दिशा तय करता है।";
            if (moon)
                text += " चंद्र " + hindiName(signOfLongitude(moon->longitude())) + " राशि में ("
                    + hindiName(nakshatraOfLongitude(moon->longitude())) + " नक्षत्र, पद "
                    + moonPada(*moon) + ") है, जो भावनाओं और सहज प्रवृत्तियों को आकार देता है।";
            if (!chain.empty())
                text += " विंशोत्तरी दशा का चल रहा क्रम (" + joinedLords(chain, l)
                    + ") जीवन के वर्तमान अध्याय का स्वर तय करता है।";
            return trimmed(text);
        }
        std::string text = "Namaste. Your Lagna (ascendant Rashi) is "
            + rashiWithSanskrit(chart.ascendantSign()) + ", defining vitality and life direction.";
        if (moon)
            text += " Chandra in " + moonRashi(*moon) + " ("
                + nakshatraOfLongitude(moon->longitude()) + ", Pada " + moonPada(*moon)
                + ") shapes emotions and instincts.";
        if (!chain.empty())
            text += " The running Vimshottari dasha sequence (" + joinedLords(chain, l)
                + ") colours the current life chapter.";
        return trimmed(text);
    });

    out.summary = perLanguage(locale, [&](InterpretationLocale l) {
        const bool hindi = isHindi(l);
        const ChartInsights& read = insights.in(l);
        // Starts from the resolved summary and appends in a fixed order: dasha rows, the caller's
        // extra sentence, the key transit, the dosha remedies. Each addition begins with a blank,
        // so any of them can be missing without upsetting the rest.
        std::string text = read.dashaSummary;
        for (const DashaInsight& row : read.dashaRows)
            text += dashaRowText(row, l);
        if (extraSentence) {
            // Only the half for this language is looked at, so a sentence given in English alone
            // leaves the Hindi paragraph without it.
            const std::string& sentence = hindi ? extraSentence->hi : extraSentence->en;
            if (!sentence.empty()) text += " " + sentence;
        }
        // Only the first transit is used. Its own closing mark is stripped and one is added back,
        // so the sentence ends in a single full stop or danda.
        if (!keyTransits.empty())
            text += hindi ? " मुख्य गोचर: " + withoutSentenceEnd(keyTransits.front().hi) + "।"
                          : " Key transit: " + withoutSentenceEnd(keyTransits.front().en) + ".";
        if (const std::string remedies = doshaRemedies(read.doshas, l); !remedies.empty())
            text
                += (hindi ? " दोष के उपाय: " : " Dosha remedies: ") + remedies + (hindi ? "।" : ".");
        return text;
    });

    // Counts over the first reading and indexes both. The two readings come from the same chart,
    // so row i is the same placement in each; `at` throws std::out_of_range should the lengths
    // ever differ.
    for (std::size_t i = 0; i < insights.first.placements.size(); ++i)
        out.placementLines.push_back(perLanguage(locale, [&](InterpretationLocale l) {
            const PlacementInsight& row = insights.in(l).placements.at(i);
            const std::string& heading = row.heading;
            const std::string& text = row.text;
            // The house theme is cut to its first sentence without the stop because it stands in
            // the middle of a clause here.
            if (isHindi(l))
                return std::string(hindiPlanetName(row.planet)) + ": " + heading + "। "
                    + hindiName(row.signName) + " राशि इसकी अभिव्यक्ति का ढंग तय करती है; "
                    + hindiHouseOrdinal(row.house) + " भाव में बैठकर यह "
                    + firstSentence(houseTheme(row.house, l)) + " के विषयों को जगाता है। " + text;
            return std::string(displayName(row.planet)) + ": " + heading + ". Rashi " + row.signName
                + " colours expression; Bhava " + std::to_string(row.house) + " activates "
                + firstSentence(houseTheme(row.house, l)) + ". " + text;
        }));

    for (std::size_t i = 0; i < insights.first.lifeAreas.size(); ++i) {
        const auto half = [&](InterpretationLocale l) -> const LifeAreaInsight& {
            return insights.in(l).lifeAreas.at(i);
        };
        LifeAreaRating row;
        row.title = perLanguage(locale, [&](InterpretationLocale l) { return half(l).title; });
        row.text = perLanguage(locale, [&](InterpretationLocale l) { return half(l).text; });
        // The tone is the chart's, the same in either language.
        row.rating = lifeAreaRating(half(InterpretationLocale::en).tone);
        // The facts are English in every reading, so they are copied once and not written per
        // language.
        row.facts = half(InterpretationLocale::en).facts;
        out.lifeAreaRows.push_back(std::move(row));
    }
    return out;
}

std::vector<BilingualText> ReportNarrator::chartReading(const CivilDateTime& birth,
    const VedicChart& chart, const CivilDateTime& now, bool sadeSatiActive,
    const std::optional<std::string>& sadeSatiPhase, InterpretationLocale locale,
    const std::optional<std::string>& sadeSatiPhaseText) const
{
    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    const auto chain = runningChain(birth, chart, now);
    // Taken from the detector instead of the insight rows, since the yoga line uses only the name
    // of the first result.
    const auto yogas = m_yogas.detectYogas(chart);
    std::optional<std::string> dosha;
    // The detector's list can hold doshas that are not present, so the first entry flagged present
    // is taken. The name stays unset when there is none, and the dosha line then says so.
    for (const DoshaResult& result : m_doshas.detectDoshas(chart))
        if (result.present) {
            dosha = doshaNameForReading(result.name);
            break;
        }

    std::vector<BilingualText> lines;
    // `make` receives one language and returns the line in it. Lines appear in the order of the
    // calls below.
    const auto add = [&](auto make) { lines.push_back(perLanguage(locale, make)); };
    add([&](InterpretationLocale l) {
        // The sign's name and the degree within it, as every Lagna row shows it.
        const std::string english = signDegreeText(chart.houses.ascendant);
        const std::string degree = english.substr(english.find(' ') + 1);
        return isHindi(l) ? "लग्न (राशि): " + hindiName(chart.ascendantSign()) + " " + degree
                + " — आपका मूल स्वभाव और जीवन की दिशा।"
                          : "Lagna (Rashi): " + rashiDegreeWithSanskrit(chart.houses.ascendant)
                + " - your core temperament and life direction.";
    });
    if (moon)
        add([&](InterpretationLocale l) {
            return isHindi(l)
                ? "चंद्र: " + hindiName(signOfLongitude(moon->longitude())) + " | "
                    + hindiName(nakshatraOfLongitude(moon->longitude())) + " (पद " + moonPada(*moon)
                    + ") — मन और भावनाओं का स्वभाव।"
                : "Chandra: " + moonRashi(*moon) + " | " + nakshatraOfLongitude(moon->longitude())
                    + " (Pada " + moonPada(*moon) + ") - mind and emotional patterns.";
        });
    if (!chain.empty())
        add([&](InterpretationLocale l) {
            return isHindi(l) ? "दशा (इस समय): " + joinedLords(chain, l)
                    + " — अभी की घटनाओं पर प्रभाव डालने वाली ग्रह अवधि।"
                              : "Dasha (Is Samay): " + joinedLords(chain, l)
                    + " - active planetary period influencing events now.";
        });
    if (!yogas.empty())
        add([&](InterpretationLocale l) {
            return isHindi(l)
                ? "योग: " + hindiName(yogas.front().name) + " — उन्नति में सहायक विशेष ग्रह संयोग।"
                : "Yoga: " + yogas.front().name
                    + " - special planetary combination supporting growth.";
        });
    // This line is written for every chart, with or without a dosha, unlike the Moon, dasha and
    // yoga lines.
    add([&](InterpretationLocale l) {
        if (isHindi(l))
            return dosha ? "दोष: " + hindiName(*dosha) + " — रिपोर्ट में दिए उपाय देखें।"
                         : std::string("दोष: कोई बड़ा सक्रिय दोष नहीं — कुंडली अपेक्षाकृत निर्मल है।");
        return dosha
            ? "Dosha: " + *dosha + " - note remedies in the report."
            : std::string("Dosha: No major active afflictions - chart is relatively clear.");
    });
    // The phase decides whether the line appears at all; `sadeSatiActive` only chooses its
    // wording. An active flag without a phase adds nothing.
    if (sadeSatiPhase)
        add([&](InterpretationLocale l) {
            if (isHindi(l)) {
                // The separate phase text serves the Hindi line and falls back to `sadeSatiPhase`
                // when not given. The English line uses `sadeSatiPhase` in either case.
                const std::string phase = sadeSatiPhaseText.value_or(*sadeSatiPhase);
                return sadeSatiActive
                    ? "साढ़े साती: सक्रिय, " + phase + " — चंद्र राशि के आसपास शनि का गोचर।"
                    : std::string("साढ़े साती: इस समय सक्रिय नहीं।");
            }
            return sadeSatiActive
                ? "Sade Sati: Active (" + *sadeSatiPhase + ") - Saturn transit over Moon sign."
                : "Sade Sati: Not active (" + *sadeSatiPhase + " phase).";
        });
    if (lines.size() > 6) lines.resize(6);
    return lines;
}

} // namespace velari::engine
