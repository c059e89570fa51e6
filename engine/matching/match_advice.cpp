#include "engine/matching/match_advice.h"
#include "engine/common/text_util.h"

#include "engine/common/number_format.h"
#include "engine/matching/match_tables.h"

namespace velari::engine {

namespace {

    const KootaScore* kootaNamed(const std::vector<KootaScore>& kootas, std::string_view name)
    {
        for (const KootaScore& k : kootas)
            if (k.name == name) return &k;
        return nullptr;
    }

    bool flagged(const std::vector<KootaScore>& kootas, std::string_view name)
    {
        const KootaScore* k = kootaNamed(kootas, name);
        return k && k->isDosha;
    }

    bool anyFlagged(const std::vector<KootaScore>& kootas)
    {
        for (const KootaScore& k : kootas)
            if (k.isDosha) return true;
        return false;
    }

    bool friendlyOrSame(const std::string& relation)
    {
        return relation.find("friendly") != std::string::npos
            || relation.find("same") != std::string::npos;
    }

} // namespace

std::vector<std::string> kootaDoshaLines(const std::vector<KootaScore>& kootas)
{
    std::vector<std::string> lines;
    for (const KootaScore& k : kootas)
        if (k.isDosha) lines.push_back(k.name + " dosha — " + k.explanation);
    return lines;
}

std::vector<std::string> kootaCancellationLines(const std::vector<KootaScore>& kootas)
{
    std::vector<std::string> lines;
    for (const KootaScore& k : kootas)
        if (k.isCancelled) lines.push_back(k.name + " dosha cancelled: " + k.cancellation);
    return lines;
}

std::string matchVerdictText(double totalScore, bool manglikA, bool manglikB,
    const std::vector<std::string>& kootaDoshaLines, bool hasRajjuDosha,
    const std::vector<std::string>& cancellationLines)
{
    std::string text;
    if (totalScore >= 28)
        text = "Highly compatible pairing with strong long-term potential across Gun Milan.";
    else if (totalScore >= 24)
        text = "Very good compatibility — minor kootas may need conscious nurturing.";
    else if (totalScore >= 18)
        text = "Good compatibility; mutual understanding strengthens over time with effort.";
    else if (totalScore >= 12)
        text = "Average match; classical score suggests deliberate work on weak kootas.";
    else
        text = "Challenging Gun Milan score — consult an experienced astrologer for full chart "
               "review.";

    if (!kootaDoshaLines.empty()) {
        std::string names;
        for (const std::string& line : kootaDoshaLines) {
            if (!names.empty()) names += ", ";
            names += line.substr(0, line.find(" —"));
        }
        text += " "
            + countedNoun(
                static_cast<long long>(kootaDoshaLines.size()), "koota dosha", "koota doshas")
            + " flagged: " + names + ".";
    }
    for (const std::string& line : cancellationLines)
        text += " " + line + ".";
    if (manglikA || manglikB)
        text += " Review Manglik status alongside Navamsha (D9) and 7th house.";
    if (hasRajjuDosha) text += " Rajju dosha present — check nakshatra remedies.";
    return text;
}

std::vector<std::string> matchAdvice(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
    double totalScore)
{
    std::vector<std::string> advice;
    if (totalScore < 18)
        advice.emplace_back("Gun Milan alone is not decisive — review full charts, dasha timing, "
                            "and 7th house strength.");
    if (flagged(kootas, "Nadi"))
        advice.emplace_back(
            "Nadi dosha: consider Nadi Nivarana puja or consult a pandit for classical remedies.");
    if (const KootaScore* nadi = kootaNamed(kootas, "Nadi"); nadi && nadi->isCancelled)
        advice.push_back("Nadi dosha cancelled (" + nadi->cancellation
            + "): the padas rest on the birth times — confirm both before relying on the "
              "exception.");
    if (flagged(kootas, "Bhakoot"))
        advice.emplace_back("Bhakoot dosha: check Moon sign lords' friendship and D9 Moon/Lagna "
                            "before finalizing.");
    if (const KootaScore* bhakoot = kootaNamed(kootas, "Bhakoot"); bhakoot && bhakoot->isCancelled)
        advice.push_back("Bhakoot dosha cancelled (" + bhakoot->cancellation
            + "): the exception rests on one sign lord — check D9 Moon/Lagna before finalizing.");
    if (manglikA != manglikB)
        advice.emplace_back("Manglik mismatch: verify Mars house from Moon and Venus; mutual "
                            "Manglik or specific exceptions may apply.");
    if (!navamsha.moonMatch)
        advice.emplace_back("Compare D9 Moon signs with running dasha lords for marriage timing.");
    if (hasRajjuDosha)
        advice.emplace_back("Rajju dosha: review Moon nakshatra remedies and consider matching "
                            "muhurta with an astrologer.");
    if (runningDashas)
        advice.push_back("Current dasha lords " + runningDashas->mahaA + "/" + runningDashas->mahaB
            + " — plan marriage during supportive antar periods.");
    if (totalScore >= 24 && !anyFlagged(kootas))
        advice.emplace_back("Favorable overall match — proceed with muhurta selection and family "
                            "consultation.");
    if (advice.empty())
        advice.emplace_back("Review individual charts for 7th house, Venus, and Jupiter before "
                            "marriage decisions.");
    return advice;
}

std::vector<MatchInsight> matchInsightList(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas, const KarakaComparison& karakas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB,
    const PartnerProfile& profileA, const PartnerProfile& profileB, bool hasRajjuDosha,
    const SeventhLordComparison& seventhLords, double totalScore)
{
    using enum MatchInsightType;
    std::vector<MatchInsight> list;
    const std::string total = formatDouble(totalScore);
    if (totalScore >= 28)
        list.push_back({ strength, "Strong Gun Milan",
            "Score of " + total
                + "/36 indicates excellent traditional compatibility across most kootas." });
    else if (totalScore < 18)
        list.push_back({ caution, "Below-average Gun Milan",
            "Score of " + total
                + "/36 suggests gaps in classical compatibility — other chart factors matter "
                  "more." });

    if (const KootaScore* nadi = kootaNamed(kootas, "Nadi")) {
        if (nadi->isDosha)
            list.push_back({ caution, "Nadi Dosha", nadi->explanation });
        else if (nadi->isCancelled)
            list.push_back({ neutral, "Nadi dosha cancelled", nadi->explanation });
        else if (nadi->points == nadi->maxPoints)
            list.push_back({ strength, "Healthy Nadi match",
                "Different nadis support vitality and progeny — a key positive in Gun Milan." });
    }
    if (const KootaScore* bhakoot = kootaNamed(kootas, "Bhakoot")) {
        if (bhakoot->isDosha)
            list.push_back({ caution, "Bhakoot Dosha", bhakoot->explanation });
        else if (bhakoot->isCancelled)
            list.push_back({ neutral, "Bhakoot dosha cancelled", bhakoot->explanation });
    }
    if (const KootaScore* gana = kootaNamed(kootas, "Gana")) {
        // A groom of Deva gana scores the full six with a Manushya bride too;
        // the strength below speaks of one shared gana, so it needs that.
        const bool sameGana = ganaOf(profileA.moonNakshatra) == ganaOf(profileB.moonNakshatra);
        if (gana->points == 0)
            list.push_back({ caution, "Gana mismatch", gana->explanation });
        else if (gana->points == gana->maxPoints && sameGana)
            list.push_back({ strength, "Matching temperament (Gana)",
                "Same gana supports day-to-day harmony and shared values." });
    }
    if (manglikA && manglikB)
        list.push_back({ neutral, "Mutual Manglik",
            "Both partners carry Kuja dosha — traditionally this can cancel mutual affliction." });
    else if (manglikA || manglikB)
        list.push_back({ caution, "One-sided Manglik",
            manglikA ? profileA.manglikText : profileB.manglikText });
    if (navamsha.moonMatch && navamsha.lagnaMatch)
        list.push_back({ strength, "Strong Navamsha support",
            "Both D9 Moon and Lagna align — marriage significators reinforce Gun Milan." });
    if (profileA.venusSign == profileB.venusSign)
        list.push_back({ strength, "Venus resonance (D1)",
            "Both have Venus in " + profileA.venusSign
                + " — shared approach to love and aesthetics." });
    if (seventhLords.lordA == seventhLords.lordB)
        list.push_back({ neutral, "7th lord connection",
            "Both 7th lords are " + seventhLords.lordA + " — marriage karaka themes may echo." });
    if (friendlyOrSame(seventhLords.relation))
        list.push_back({ strength, "7th lord harmony", seventhLords.summary });
    if (friendlyOrSame(karakas.venusRelation))
        list.push_back({ strength, "Venus karaka support",
            "Venus sign lords are compatible — love and partnership significators align." });
    if (hasRajjuDosha)
        list.push_back({ caution, "Rajju dosha",
            "Moon nakshatras share the same Rajju limb — classical concern for longevity and "
            "separation." });
    if (runningDashas
        && (runningDashas->mahaA == "Venus" || runningDashas->mahaA == "Jupiter"
            || runningDashas->mahaB == "Venus" || runningDashas->mahaB == "Jupiter"))
        list.push_back({ neutral, "Marriage dasha period", runningDashas->summary });
    return list;
}

} // namespace velari::engine
