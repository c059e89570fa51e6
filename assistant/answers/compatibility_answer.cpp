/*
 * Finds which saved kundli the user wants to be matched with, scores the two charts and composes
 * the complete reply. Resolution comes first and can end early: several fitting names or none lead
 * to a question back to the user, and no chart is computed. With one partner, that chart is
 * obtained and analysed together with the selected one, and the scores feed both the text lines
 * and the cards. The partner pointers refer into the caller's profile list, which must stay
 * unchanged during the call.
 */
#include "assistant/answers/compatibility_answer.h"

#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "assistant/suggestions.h"
#include "engine/matching/match_insights_engine.h"

#include <cmath>

namespace velari::assistant {

namespace {

    using answer_text::pair;
    using I = ChatIntentType;

    // Result of the search, in one of three states: found is set for a single partner, several is
    // filled when the hint is ambiguous, and both are empty when nothing fits.
    struct Partner {
        const app::KundliProfile* found = nullptr;
        std::vector<const app::KundliProfile*> several;
    };

    // The partner a "partner" slot names, else the one other kundli whose
    // name is the hint; failing that, the one whose name contains it. Names
    // are compared as the parser reads them, so "Priya" finds Priya beside
    // Priya Sharma and "Dr. Amit" finds "Dr Amit".
    Partner resolvePartner(const app::KundliProfile& kundli, const IntentMatch& match,
        const std::vector<app::KundliProfile>& profiles)
    {
        // An id is more exact than a name, so it takes precedence. An id that no profile has ends
        // the search without trying the hint, which leads to the question for a partner.
        if (const auto id = match.slot(slot_name::partner)) {
            for (const auto& profile : profiles)
                if (profile.id == *id) return { &profile, {} };
            return {};
        }
        const auto hint = match.slot(slot_name::partnerHint);
        if (!hint) return {};
        const std::string wanted = normaliseQuery(*hint);
        // An empty search text is contained in every name, so without this check it would make all
        // other kundlis candidates.
        if (wanted.empty()) return {};
        std::vector<const app::KundliProfile*> exact;
        std::vector<const app::KundliProfile*> containing;
        for (const auto& profile : profiles) {
            // The selected kundli is left out, so a hint that fits its own name does not match it
            // with itself.
            if (profile.id == kundli.id) continue;
            const std::string name = normaliseQuery(profile.name);
            if (name == wanted) exact.push_back(&profile);
            // An exact name also contains itself and lands in both lists. That is why the exact
            // list must be preferred below: for "priya" with Priya and Priya Sharma saved, exact
            // holds one and containing holds two, and Priya is chosen.
            if (name.find(wanted) != std::string::npos) containing.push_back(&profile);
        }
        const auto& candidates = exact.empty() ? containing : exact;
        if (candidates.size() == 1) return { candidates.front(), {} };
        // Several exact matches are ambiguous as well, for example two kundlis saved under the
        // same name.
        if (candidates.size() > 1) return { nullptr, candidates };
        return {};
    }

    // Used for the replies that end early with a sentence and no partner choices.
    GuruReply plainReply(std::string text)
    {
        return buildReply(I::compatibilityCheck, std::move(text), true);
    }

    std::string names(const std::vector<const app::KundliProfile*>& profiles)
    {
        std::vector<std::string> out;
        for (const auto* profile : profiles)
            out.push_back(profile->name);
        return answer_text::join(out, ", ");
    }

} // namespace

std::string matchBandLabel(double total)
{
    // The checks run from the highest bound down and the first that holds decides, so their order
    // matters: 24 is "Very Good Match", while 23.5 falls through to "Good Match".
    if (total >= 28) return "Excellent Match";
    if (total >= 24) return "Very Good Match";
    if (total >= 18) return "Good Match";
    if (total >= 12) return "Average Match";
    return "Needs Consideration";
}

std::string matchPointsText(double points)
{
    // Counting in half points makes the value a whole number: 24.5 becomes 49, whose half is 24
    // with an odd remainder, giving "24.5". Other values go to the nearest half, so 24.2 becomes
    // 48 and prints "24".
    const double halves = std::round(points * 2.0);
    const auto whole = static_cast<long long>(halves) / 2;
    if (static_cast<long long>(halves) % 2 == 0) return std::to_string(whole);
    return std::to_string(whole) + ".5";
}

GuruReply answerCompatibility(const app::KundliProfile& kundli, const GuruChartContext& context,
    const IntentMatch& match, const std::vector<app::KundliProfile>& profiles,
    engine::InterpretationLocale locale, GuruReplyDetail detail,
    const PartnerChartSource& partnerChart, engine::Instant now)
{
    const Partner partner = resolvePartner(kundli, match, profiles);
    // This has to be tested before the null check below, because an ambiguous result also has no
    // found partner and would otherwise get the general question.
    if (!partner.several.empty()) {
        const std::string hint = "\"" + match.slot(slot_name::partnerHint).value_or("") + "\"";
        const std::string list = names(partner.several);
        return plainReply(pair("Multiple kundlis match " + hint + ": " + list
                + ". Select the partner kundli and ask again with the full name.",
            hint + " से कई कुंडलियाँ मिलीं: " + list + ". साथी की कुंडली चुनकर पूरा नाम लिखकर पूछें।", locale));
    }
    if (partner.found == nullptr) {
        std::vector<const app::KundliProfile*> others;
        // At most five names are offered, in the order of the saved list, which keeps the sentence
        // and the choices short.
        for (const auto& profile : profiles)
            if (profile.id != kundli.id && others.size() < 5) others.push_back(&profile);
        if (others.empty()) {
            return plainReply(
                pair("Save a second kundli to check match — e.g. \"Match with Priya\".",
                    "मिलान के लिए दूसरी कुंडली सहेजें — जैसे \"Match with Priya\".", locale));
        }
        const std::string list = names(others);
        ReplyParts parts;
        // The choices come from the same list as the names in the sentence, so both show the same
        // kundlis. Each is a full question that can be asked as it stands.
        for (const auto* other : others)
            parts.partnerChoices.push_back("Match with " + other->name);
        return buildReply(I::compatibilityCheck,
            pair("Which partner? Saved kundlis: " + list
                    + ". Click a name below or try \"Match with [name]\".",
                "किसके साथ? सहेजी कुंडलियाँ: " + list + ". नीचे नाम चुनें या \"Match with [name]\" पूछें।",
                locale),
            true, std::move(parts));
    }

    // Declared outside the try block because the rest of the reply reads it. A failure returns
    // from the handler, so the empty value is not used.
    engine::MatchInsights insights;
    try {
        const engine::VedicChart chartB = partnerChart(*partner.found);
        insights = engine::MatchInsightsEngine().analyse(
            context.chart, chartB, kundli.birthDateTime, partner.found->birthDateTime, now);
    } catch (const std::exception&) {
        return plainReply(
            pair("Could not compute compatibility.", "मिलान नहीं निकाला जा सका।", locale));
    }

    const std::string& name = partner.found->name;
    const std::string score = matchPointsText(insights.totalScore) + "/"
        + std::to_string(insights.maxScore) + " (" + matchBandLabel(insights.totalScore) + ")";
    const std::size_t shown = detail == GuruReplyDetail::concise ? 4 : 8;
    std::vector<std::string> lines;
    std::vector<GuruReplyCard> cards;
    // The bound is the smaller of the two counts, so a shorter koota list is not read past its
    // end. The cut applies to text lines and cards alike, while the total score still covers the
    // full analysis.
    for (std::size_t i = 0; i < std::min(shown, insights.kootas.size()); ++i) {
        const auto& koota = insights.kootas[i];
        lines.push_back("• " + koota.name + ": " + matchPointsText(koota.points) + "/"
            + std::to_string(koota.maxPoints) + " — " + koota.explanation);
        // The card keeps the points as a number, where the text line above uses the rounded
        // wording.
        cards.push_back(GuruScoreRow { koota.name, koota.points, koota.maxPoints });
    }
    std::vector<std::string> sections {
        section("Chart fact",
            pair("Match with " + name + ": " + score, name + " से मिलान: " + score, locale), locale),
        section("Meaning", answer_text::join(lines), locale),
    };
    // A concise reply stops after the Meaning section. The others add the first piece of advice,
    // or the band label when there is none, since front() must not be called on an empty list.
    if (detail != GuruReplyDetail::concise) {
        const std::string guidance = insights.advice.empty() ? matchBandLabel(insights.totalScore)
                                                             : insights.advice.front();
        sections.push_back(section("Guidance", guidance, locale));
    }

    GuruReply reply;
    reply.text = composeReply(chartIntro(kundli.name, locale), sections, std::nullopt, detail);
    reply.intent = I::compatibilityCheck;
    reply.followUps = followUpChipsFor(I::compatibilityCheck, true);
    reply.cards = std::move(cards);
    reply.deepLinks = deepLinksFor(I::compatibilityCheck);
    // Records which kundli was matched, so the reply identifies the partner by id and not just by
    // a name that several may share.
    reply.matchPartnerId = partner.found->id;
    return reply;
}

} // namespace velari::assistant
