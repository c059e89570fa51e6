/*
 * Builds one fixed match result for the tests of the match views. insights() fills it in, calling
 * koota() for the eight scores and partner() for both profiles, and shownTexts() reads back what a
 * widget displays. Apart from the few texts koota() makes from its name and maximum, no field is
 * worked out from another. A test may therefore change one field of the returned value and know
 * that the rest stay as written.
 */
#pragma once

#include "engine/matching/match_insights_engine.h"

#include "tests/support/qstring_printing.h"

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

// A hand-made match result whose every text is known, so the views can be
// read against it without computing charts.
namespace velari::screens::testing {

// The remaining texts follow from the arguments: koota("Yoni", 4, 2) gets "Yoni verdict", "Yoni
// explanation" and "Weight 4". The details have defaults, so a score without them needs empty
// strings passed in.
inline engine::KootaScore koota(const std::string& name, int maxPoints, double points,
    bool isDosha = false, std::string detailA = "A detail", std::string detailB = "B detail")
{
    engine::KootaScore k;
    k.name = name;
    k.maxPoints = maxPoints;
    k.points = points;
    k.verdict = name + " verdict";
    k.detailA = std::move(detailA);
    k.detailB = std::move(detailB);
    k.explanation = name + " explanation";
    k.isDosha = isDosha;
    k.weightLabel = "Weight " + std::to_string(maxPoints);
    return k;
}

// Serves as both sides of the match, so a text from here can turn up twice in a view that shows
// the two profiles.
inline engine::PartnerProfile partner()
{
    engine::PartnerProfile p;
    p.lagnaSign = "Leo";
    p.lagnaLord = "Sun";
    p.lagnaElement = "Fire";
    p.moonSign = "Taurus";
    p.moonNakshatra = "Rohini";
    p.moonPada = 2;
    p.moonElement = "Earth";
    p.marsHouse = 7;
    p.venusSign = "Libra";
    p.venusHouse = 3;
    p.venusDignity = "Own sign";
    p.jupiterSign = "Cancer";
    p.jupiterHouse = 12;
    p.jupiterDignity = "Exalted";
    p.seventhSign = "Aquarius";
    p.seventhLord = "Saturn";
    p.seventhLordHouse = 5;
    p.seventhOccupants = { "Mars", "Rahu" };
    p.mahaLord = "Venus";
    p.antarLord = "Moon";
    return p;
}

inline engine::MatchInsights insights(double total = 24.5)
{
    engine::MatchInsights m;
    // The argument goes nowhere else: the verdict text and the koota points stay the same for any
    // total.
    m.totalScore = total;
    // The maxima run from 1 to 8 and add up to 36. Tests reach these entries by index, so their
    // order matters; Bhakoot, at index 6, is the one flagged.
    m.kootas = { koota("Varna", 1, 1), koota("Vashya", 2, 1.5), koota("Tara", 3, 1.5),
        koota("Yoni", 4, 2), koota("Graha Maitri", 5, 4), koota("Gana", 6, 6),
        koota("Bhakoot", 7, 0, true), koota("Nadi", 8, 8) };
    m.verdict = "A workable match.";
    m.profileA = partner();
    m.profileB = partner();
    m.manglikSummary = "Manglik summary.";
    m.moonRows = { { "Moon sign", "Taurus", "Scorpio", "Opposite signs" },
        { "Element", "Earth", "Water", "" } };
    m.seventhLords
        = { "Aquarius", "Leo", "Saturn", "Sun", 5, 11, { "Mars" }, {}, "Enemies", "7th summary." };
    m.karakas
        = { "Venus", "Mars", "Friends", "Moon", "Saturn", "Neutral", "Enemies", "Karaka summary." };
    m.saptamsha = { "Leo", "Leo", true, "Aries", "Virgo", false, "Mars", "Mars", true, "Gemini",
        "Cancer", "D7 summary." };
    m.navamsha = { "Pisces", "Pisces", true, "Aries", "Libra", false, "Virgo", "Leo", "Cancer",
        "Taurus", "Venus", "Mars", "Libra", "Scorpio", "D9 summary." };
    m.insights = { { engine::MatchInsightType::strength, "Strong Nadi", "Nadi is clear." },
        { engine::MatchInsightType::caution, "Bhakoot", "Bhakoot is flagged." },
        { engine::MatchInsightType::neutral, "Tara", "Tara is average." } };
    m.advice = { "Review the D9.", "Consult an astrologer." };
    m.kootaDoshaLines = { "Bhakoot dosha — signs 6/8 apart." };
    m.manglikChecksA = { { "From Lagna", true, 7, "Mars in 7th." },
        { "From Moon", false, 3, "Mars in 3rd from Moon." } };
    m.manglikChecksB = { { "From Venus", false, 2, "Mars in 2nd from Venus." } };
    m.doshaFlagsA = { { "Kaal Sarp", true, "All planets hemmed." } };
    m.doshaFlagsB = { { "Pitra", false, "Clear." } };
    m.runningDashas
        = engine::RunningDashaComparison { "Venus", "Saturn", "Moon", "—", "Dasha summary." };
    m.hasRajjuDosha = true;
    m.rajjuText = "Both in Kati rajju.";
    return m;
}

// The texts of every label under root that is not hidden, in creation order.
inline QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    // isVisibleTo(root) asks whether the label would show if root were shown, so root itself may
    // still be hidden, while a label inside a collapsed box below root is left out.
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(root)) texts << label->text();
    return texts;
}

} // namespace velari::screens::testing
