/*
 * Compares two birth charts and gathers everything a match report shows into one MatchInsights
 * value. Control runs in three stages: the Moons give the eight kootas and their total, the charts
 * give profiles and comparisons, and these feed the English verdict, advice and insights. For a
 * locale other than English, a last pass replaces the texts in place, using Hindi halves kept
 * beside them or rebuilt from the same results. That pass must come last, because the text
 * builders read the English strings.
 */
#include "engine/matching/match_insights_engine.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/matching/match_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <string>
#include <tuple>

namespace velari::engine {

namespace {

    // Returns a reference into the chart, so the chart must outlive it. The partner label serves
    // only the error message, "A" or "B", and a missing Moon stops the match before any score is
    // computed.
    const ChartPlanet& moonOf(const VedicChart& chart, const char* partner)
    {
        const ChartPlanet* moon = chart.planetEntry(Planet::moon);
        if (!moon)
            throw CalculationException(
                std::string("Cannot match: the chart of partner ") + partner + " has no Moon");
        return *moon;
    }

    // The reader's texts of an English result, from their Hindi halves.
    // The Manglik checks and the partners' dosha flags keep both halves; the
    // views compose their lines in the reader's language.
    void inLocale(MatchInsights& m, InterpretationLocale locale, const ChartPlanet& moonA,
        const ChartPlanet& moonB)
    {
        // The Hindi verdict is built afresh from the same total, flags and kootas as the English
        // one, so both fall into the same band.
        m.verdict = bilingual(m.verdict,
            matchVerdictTextHi(m.totalScore, m.isManglikA, m.isManglikB, m.kootas, m.hasRajjuDosha),
            locale);
        // The flagged kootas' lines, in the order of the kootas.
        std::size_t line = 0;
        for (const KootaScore& k : m.kootas)
            if (k.isDosha && line < m.kootaDoshaLines.size()) {
                m.kootaDoshaLines[line] = bilingual(m.kootaDoshaLines[line],
                    str(hindiKootaName(k.name)) + " दोष — " + k.explanationHi, locale);
                ++line;
            }
        // The name stays English on purpose of lookup: matchAdviceHi below still searches for
        // "Nadi" and "Bhakoot". The cancellation and cancellationHi fields are also left as they
        // are.
        for (KootaScore& k : m.kootas) {
            k.verdict = bilingual(k.verdict, k.verdictHi, locale);
            k.explanation = bilingual(k.explanation, k.explanationHi, locale);
            k.detailA = bilingual(k.detailA, k.detailAHi, locale);
            k.detailB = bilingual(k.detailB, k.detailBHi, locale);
            k.weightLabel = bilingual(k.weightLabel, k.weightLabelHi, locale);
        }
        // Called with the same inputs as the English advice, so the two lists correspond by index.
        const std::vector<std::string> adviceHi = matchAdviceHi(m.navamsha, m.runningDashas,
            m.kootas, m.isManglikA, m.isManglikB, m.hasRajjuDosha, m.totalScore);
        for (std::size_t i = 0; i < m.advice.size() && i < adviceHi.size(); ++i)
            m.advice[i] = bilingual(m.advice[i], adviceHi[i], locale);
        m.manglikSummary = bilingual(m.manglikSummary,
            manglikPairTextHi(m.isManglikA, m.isManglikB, m.profileA, m.profileB), locale);
        m.rajjuText = bilingual(m.rajjuText, rajjuTextHi(moonA, moonB), locale);
        const auto hi = [](const std::string& name) { return hindiName(name); };
        // The sign names in the navamsha result are still English here, which hindiName takes as
        // its input. The match flag picks the same form of sentence as in the English line.
        m.navamshaMoonLine = bilingual(m.navamshaMoonLine,
            m.navamsha.moonMatch
                ? "नवांश में दोनों के चंद्र एक ही राशि (" + hi(m.navamsha.moonA) + ") में हैं"
                : "नवांश चंद्र: " + hi(m.navamsha.moonA) + " / " + hi(m.navamsha.moonB),
            locale);
        m.navamshaLagnaLine = bilingual(m.navamshaLagnaLine,
            m.navamsha.lagnaMatch
                ? "दोनों का नवांश लग्न एक ही (" + hi(m.navamsha.lagnaA) + ")"
                : "नवांश लग्न: " + hi(m.navamsha.lagnaA) + " / " + hi(m.navamsha.lagnaB),
            locale);
        for (MoonComparisonRow& row : m.moonRows)
            row.note = bilingual(row.note, row.noteHi, locale);
        m.navamsha.summary = bilingual(m.navamsha.summary, m.navamsha.summaryHi, locale);
        m.saptamsha.summary = bilingual(m.saptamsha.summary, m.saptamsha.summaryHi, locale);
        m.seventhLords.summary
            = bilingual(m.seventhLords.summary, m.seventhLords.summaryHi, locale);
        m.karakas.summary = bilingual(m.karakas.summary, m.karakas.summaryHi, locale);
        if (m.runningDashas)
            m.runningDashas->summary = bilingual(
                m.runningDashas->summary, runningDashaSummaryHi(*m.runningDashas), locale);
        // Each insight carries its own Hindi, so nothing is recomputed; the type is
        // language-neutral and stays.
        for (MatchInsight& insight : m.insights) {
            insight.title = bilingual(insight.title, insight.titleHi, locale);
            insight.text = bilingual(insight.text, insight.textHi, locale);
        }
    }

} // namespace

// The first chart is read as the bride and the second as the groom, so swapping them can change
// the result. The instant is passed on to the profiles and the running periods.
MatchInsights MatchInsightsEngine::analyse(const VedicChart& chartA, const VedicChart& chartB,
    const CivilDateTime& birthA, const CivilDateTime& birthB, Instant now,
    InterpretationLocale locale) const
{
    const ChartPlanet& moonA = moonOf(chartA, "A");
    const ChartPlanet& moonB = moonOf(chartB, "B");

    MatchInsights m;
    // The order here sets the order of the dosha lines and of the names in the verdict. A Moon
    // longitude that is not finite throws here, before the other comparisons run.
    m.kootas = { varnaKoota(moonA, moonB), vashyaKoota(moonA, moonB), taraKoota(moonA, moonB),
        yoniKoota(moonA, moonB), grahaMaitriKoota(moonA, moonB), ganaKoota(moonA, moonB),
        bhakootKoota(moonA, moonB), nadiKoota(moonA, moonB) };
    for (const KootaScore& k : m.kootas)
        m.totalScore += k.points;

    // The flags come first because partnerProfile takes them as input, and the verdict, advice and
    // insights reuse the same two values.
    m.isManglikA = isManglik(m_doshas, chartA);
    m.isManglikB = isManglik(m_doshas, chartB);
    m.profileA = partnerProfile(m_doshas, chartA, m.isManglikA, birthA, now, m_vimshottari);
    m.profileB = partnerProfile(m_doshas, chartB, m.isManglikB, birthB, now, m_vimshottari);
    m.navamsha = navamshaComparison(chartA, chartB);
    m.saptamsha = saptamshaJupiterComparison(chartA, chartB);
    m.seventhLords = seventhLordComparison(chartA, chartB);
    m.karakas = karakaComparison(chartA, chartB);
    m.moonRows = moonComparison(moonA, moonB);
    m.manglikChecksA = manglikChecks(chartA);
    m.manglikChecksB = manglikChecks(chartB);
    m.doshaFlagsA = partnerDoshaFlags(m_doshas, chartA);
    m.doshaFlagsB = partnerDoshaFlags(m_doshas, chartB);
    m.runningDashas = runningDashaComparison(chartA, chartB, birthA, birthB, now, m_vimshottari);
    std::tie(m.hasRajjuDosha, m.rajjuText) = rajjuCheck(moonA, moonB);

    // From here on only results already stored are turned into text, so the total, profiles and
    // comparisons must be complete by now.
    m.kootaDoshaLines = kootaDoshaLines(m.kootas);
    m.insights = matchInsightList(m.navamsha, m.runningDashas, m.karakas, m.kootas, m.isManglikA,
        m.isManglikB, m.profileA, m.profileB, m.hasRajjuDosha, m.seventhLords, m.totalScore);
    m.advice = matchAdvice(m.navamsha, m.runningDashas, m.kootas, m.isManglikA, m.isManglikB,
        m.hasRajjuDosha, m.totalScore);
    m.verdict = matchVerdictText(m.totalScore, m.isManglikA, m.isManglikB, m.kootas,
        m.hasRajjuDosha, kootaCancellationLines(m.kootas));
    m.manglikSummary = manglikPairText(m.isManglikA, m.isManglikB, m.profileA, m.profileB);
    m.navamshaMoonLine = m.navamsha.moonMatch
        ? "Navamsha Moon signs match (" + m.navamsha.moonA + ")"
        : "Navamsha Moon: " + m.navamsha.moonA + " / " + m.navamsha.moonB;
    m.navamshaLagnaLine = m.navamsha.lagnaMatch
        ? "Navamsha Lagna match (" + m.navamsha.lagnaA + ")"
        : "Navamsha Lagna: " + m.navamsha.lagnaA + " / " + m.navamsha.lagnaB;
    // English needs no pass, as every text above was written in it.
    if (locale != InterpretationLocale::en) inLocale(m, locale, moonA, moonB);
    return m;
}

} // namespace velari::engine
