/*
 * Turns one parsed question, with the kundli and chart it came with, into a reply. The intent
 * table drives most of it: a row gives the routine that answers, the date it must have, what a
 * follow-up repeats and the chips offered. Dispatch tests what could stop an answer first and runs
 * the routine last, so a prompt for a kundli or a date costs no calculation. A follow-up is
 * rebuilt as a fresh request for its earlier intent and sent through the same routing. Each reply
 * the engine returns passes through finish, where the engine's only state, the question router, is
 * used to drop repeated suggestions. The rest are free functions without shared state, among them
 * the lookup of a saved kundli by a spoken or typed name.
 */
#include "assistant/guru_engine.h"

#include "assistant/answers/next_observance.h"
#include "assistant/answers/time_answers.h"

#include "assistant/intent_parser.h"
#include "assistant/intent_rules.h"
#include "assistant/intent_table.h"
#include "assistant/name_matching.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/interpretation/insight_rows.h"
#include "engine/text/bilingual_text.h"

#include <regex>
#include <utility>

namespace velari::assistant {

namespace {

    using I = ChatIntentType;

    // Tests for presence only: a slot that is there with an empty value still counts.
    bool hasSlot(const SlotMap& slotValues, const char* name)
    {
        for (const auto& [key, value] : slotValues)
            if (key == name) return true;
        return false;
    }

    // Builds a match that no parser scored, for requests the engine makes up itself; fields not
    // set here keep their defaults.
    IntentMatch matchOf(ChatIntentType type, SlotMap slotValues)
    {
        IntentMatch match;
        match.type = type;
        match.slotMap = std::move(slotValues);
        match.score = 0;
        return match;
    }

    // The answer of the intent's own routine; an intent whose routine cannot
    // answer the request gets the list of what the Guru can do.
    AnswerResult routeAnswer(const GuruRequest& request)
    {
        const AnswerRoutine answer = intentRow(request.match.type).answer;
        // Two cases end in the capabilities list: a row without a routine, and a routine that
        // returns nothing for this request.
        if (answer != nullptr)
            if (auto result = answer(request)) return std::move(*result);
        // Only the text is filled; the other members stay empty, so the caller builds an ordinary
        // reply around it.
        return AnswerResult { capabilitiesReply(request.hasKundli(), request.locale), {}, {}, {} };
    }

    // What a follow-up asks about: the answer before, but "Tell me more about
    // my dasha" is about the dasha, whatever came before.
    IntentMatch followUpSubject(const GuruRequest& request)
    {
        // The words are looked for in the follow-up's own question, not the earlier one. A hit
        // starts with no slots, so a date or name from the earlier answer does not carry over.
        if (groupMatches(keywordGroups().dashaWords, normaliseQuery(request.question)))
            return matchOf(I::myRunningDasha, {});
        // The prior is read unchecked, so callers must have made sure that there is one.
        return *request.prior;
    }

    // A dosha as a remedy question names it, in the words the parser reads
    // for it.
    std::string_view remedyChipName(engine::DoshaKind kind)
    {
        using K = engine::DoshaKind;
        switch (kind) {
        // Both reference points share one wording, since the remedy question does not tell them
        // apart.
        case K::manglikFromLagna:
        case K::manglikFromMoon:
            return "manglik dosha";
        case K::kaalSarp:
            return "kaal sarp yoga";
        case K::pitra:
            return "pitra dosha";
        case K::grahan:
            return "grahan dosha";
        case K::sadeSati:
            return "sade sati";
        case K::guruChandal:
            return "guru chandal yoga";
        case K::shrapit:
            return "shrapit dosha";
        case K::gandmool:
            return "gandmool dosha";
        case K::vish:
            return "vish yoga";
        }
        // Reached only by a kind that has no case above; the chip then reads "Remedy for dosha".
        return "dosha";
    }

    // A remedy chip names only doshas the chart has: the first two present,
    // in the detector's order, in place of the generic one.
    std::vector<std::string> doshaFollowUps(
        const ChipList& chips, const engine::ChartInsights& insights)
    {
        std::vector<std::string> out;
        for (const Chip& chip : chips) {
            // A chip about the first dosha has no subject when the list is empty, so it is left
            // out. The test is on the list, not on whether an entry is marked present.
            if (chip.subject == ChipSubject::firstDosha && insights.doshas.empty()) continue;
            if (chip.subject != ChipSubject::doshaRemedy) {
                out.emplace_back(chip.text);
                continue;
            }
            // With entries marked absent, present, present, present, the chip becomes two remedy
            // chips, for the second and third entries. With none present it disappears, and the
            // other chips keep their order.
            int named = 0;
            for (const auto& dosha : insights.doshas) {
                if (!dosha.result.present || named == 2) continue;
                out.push_back("Remedy for " + std::string(remedyChipName(dosha.result.kind)));
                ++named;
            }
        }
        return out;
    }

    // The returned function owns its parser, and with it the clock, so it stays usable after this
    // call. It gives only the best match; the alternatives are not needed to compare a suggestion
    // with an answer.
    QuestionRouter parserRouter(app::Clock clock)
    {
        return [parser = GuruIntentParser(std::move(clock))](
                   const std::string& question) { return parser.parse(question).best; };
    }

} // namespace

namespace {

    // The one profile (the selected one left out) whose name `same` finds,
    // else the one whose name `within` finds; none when no one or several.
    template <typename Same, typename Within>
    const app::KundliProfile* onlyNamed(const std::vector<app::KundliProfile>& profiles,
        const std::optional<std::string>& selectedId, Same same, Within within, bool& anyFound)
    {
        // The result points into the profiles passed in, so it is valid only while that list is
        // unchanged.
        const app::KundliProfile* exact = nullptr;
        const app::KundliProfile* containing = nullptr;
        int exactCount = 0;
        int containingCount = 0;
        for (const app::KundliProfile& profile : profiles) {
            // Skipped before either count, so the selected kundli can neither be the partner nor
            // make another name ambiguous.
            if (selectedId && profile.id == *selectedId) continue;
            if (same(profile.name)) {
                exact = &profile;
                ++exactCount;
            }
            if (within(profile.name)) {
                containing = &profile;
                ++containingCount;
            }
        }
        // Tells the caller "several found" apart from "none found", which both return null.
        anyFound = exactCount > 0 || containingCount > 0;
        // One exact name wins over any number of containing ones: for "rina" with "Rina" and "Rina
        // Verma" saved, the counts are 1 and 2 and "Rina" is returned. Two exact names give null,
        // without falling back to the containing ones.
        if (exactCount == 1) return exact;
        if (exactCount == 0 && containingCount == 1) return containing;
        return nullptr;
    }

} // namespace

const app::KundliProfile* partnerNamedBy(const std::string& hint,
    const std::vector<app::KundliProfile>& profiles, const std::optional<std::string>& selectedId)
{
    const std::string wanted = normaliseQuery(hint);
    // An empty text is found within every name, so a hint that normalises to nothing would
    // otherwise match the only other profile.
    if (wanted.empty()) return nullptr;
    bool anyFound = false;
    const app::KundliProfile* byLetters = onlyNamed(
        profiles, selectedId,
        [&wanted](const std::string& name) { return normaliseQuery(name) == wanted; },
        [&wanted](const std::string& name) {
            return normaliseQuery(name).find(wanted) != std::string::npos;
        },
        anyFound);
    // Several with these letters stay several; a name found by its letters
    // is not looked for by its sound.
    if (anyFound) return byLetters;
    // The second pass runs only when no name matched by its letters, so a looser match by sound
    // can't override or muddle a spelled one.
    const std::string key = nameKey(hint);
    // Without this, an empty key would equal that of any name that also has none.
    if (key.empty()) return nullptr;
    return onlyNamed(
        profiles, selectedId, [&key](const std::string& name) { return nameKey(name) == key; },
        [&hint](const std::string& name) { return soundsWithin(hint, name); }, anyFound);
}

std::optional<int> analysisPageFor(ChatIntentType intent)
{
    return intentRow(intent).analysisTab;
}

std::string chartRequiredPrompt(engine::InterpretationLocale locale)
{
    // The Hindi half quotes the English questions, which the parser reads.
    return composeReply(classicalIntro(locale),
        { engine::bilingual("To answer chart-based questions, please create or select a kundli "
                            "first.",
              "चार्ट आधारित प्रश्नों के लिए कृपया पहले कुंडली बनाएं या चुनें।", locale),
            engine::bilingual("You can still ask general questions like \"What is manglik "
                              "dosha?\" or \"Explain lagna.\"",
                "आप अभी भी \"What is manglik dosha?\" या \"Explain lagna.\" जैसे प्रश्न पूछ "
                "सकते हैं।",
                locale) });
}

std::string birthPanchangNeedsKundli(engine::InterpretationLocale locale)
{
    return composeReply(classicalIntro(locale),
        { engine::bilingual("A birth panchang is the panchang of the day and place of birth, so "
                            "it needs a kundli. Please create or select a kundli first, then ask "
                            "again.",
            "जन्म पंचांग जन्म के दिन और स्थान का पंचांग है, इसलिए इसके लिए कुंडली चाहिए। कृपया पहले "
            "कुंडली बनाएं या चुनें, फिर दोबारा पूछें।",
            locale) });
}

std::string capabilitiesReply(bool hasKundli, engine::InterpretationLocale locale)
{
    // The list for a selected kundli brings its own heading and names chart topics; the other
    // keeps the usual introduction and offers only what can be asked without a chart, then invites
    // the user to create one.
    if (hasKundli) {
        return composeReply(
            engine::bilingual("Namaste — here is what I can help with for your chart:",
                "नमस्ते — आपकी कुंडली के लिए मैं इन विषयों में सहायता कर सकता हूँ:", locale),
            { engine::bilingual(
                "Chart — summarize, dasha timeline, doshas, yogas, strength, Lal Kitab\n"
                "Forecast — today, week, month, year, date forecast, transits timeline\n"
                "Timing — panchang, festivals, Rahu Kaal, marriage muhurta, Sade Sati\n"
                "Match — compatibility, numerology\n"
                "Remedies — gemstones, dosha upay, weak planet remedies",
                "कुंडली — सार, दशा, दोष, योग, शक्ति, लाल किताब\n"
                "फल — दिन/सप्ताह/माह/वर्ष/तिथि, गोचर समयरेखा\n"
                "समय — पंचांग, त्योहार, राहुकाल, विवाह मुहूर्त, साढ़े साती\n"
                "मिलान — अनुकूलता, अंक ज्योतिष\n"
                "उपाय — रत्न, दोष/ग्रह उपाय",
                locale) });
    }
    return composeReply(classicalIntro(locale),
        { engine::bilingual("Fully offline rule-based Jyotish — no AI.\n\n"
                            "Learn — What is manglik dosha? Explain lagna\n"
                            "Timing — Panchang, Rahu Kaal, festivals, marriage muhurta\n"
                            "Prashna — Should I travel tomorrow?\n"
                            "Create a kundli for personalized chart answers.",
            "पूर्ण ऑफ़लाइन नियम आधारित ज्योतिष — बिना AI।\n\n"
            "ज्ञान — मांगलिक दोष, लग्न\n"
            "समय — पंचांग, राहुकाल, त्योहार, विवाह मुहूर्त\n"
            "प्रश्न — क्या मुझे यात्रा करनी चाहिए?\n"
            "व्यक्तिगत उत्तर के लिए कुंडली बनाएं।",
            locale) });
}

bool hasDateSlot(const SlotMap& slotValues, const std::string& normalisedQuestion)
{
    // One part is enough: a month or a year without a day already counts as a date.
    if (hasSlot(slotValues, "day") || hasSlot(slotValues, "month") || hasSlot(slotValues, "year"))
        return true;
    // Relative days count by their words even when no slot was filled. The text must already be
    // normalised by the caller, as it is compared as it stands.
    for (const char* word : { "today", "tomorrow", "aaj", "kal", "आज", "कल" })
        if (containsWholeWord(normalisedQuestion, word)) return true;
    return false;
}

// Returns the picker to show, or nothing when the question can be answered as it is. An intent
// whose row asks for no date ends at once.
std::optional<DatePromptKind> datePromptFor(const IntentMatch& match, const std::string& question)
{
    const std::optional<DatePromptKind> kind = intentRow(match.type).datePrompt;
    if (!kind) return std::nullopt;
    const std::string text = normaliseQuery(question);
    const SlotMap& slotValues = match.slotMap;
    switch (*kind) {
    case DatePromptKind::forecast:
        // A month or year alone also avoids the prompt here, because hasDateSlot accepts either.
        if (!hasSlot(slotValues, "day") && !hasDateSlot(slotValues, text)) return kind;
        return std::nullopt;
    case DatePromptKind::panchang:
        // The birth panchang's date is the birth's.
        if (!hasDateSlot(slotValues, text) && !asksForBirthPanchang(question)) return kind;
        return std::nullopt;
    case DatePromptKind::festival:
        if (hasSlot(slotValues, "month") || hasDateSlot(slotValues, text)) return std::nullopt;
        // One day named is dated from today; a month is asked for the rest.
        if (observanceAsked(question)) return std::nullopt;
        // These phrases name a month without filling a slot or using a day word, so they are
        // tested separately; otherwise "festivals this month" would be answered with a month
        // picker.
        for (const char* words : { "this month", "next month", "इस महीने" })
            if (containsWholeWord(text, words)) return std::nullopt;
        return kind;
    // Braces are needed because the static is declared inside a case. It is compiled once and
    // reused by later calls.
    case DatePromptKind::varshaphalYear: {
        // The year slot's own pattern, on the normalised question.
        static const std::regex Year(R"(\b(20\d{2})\b)");
        // The text is a second chance when the slot is missing: "varshaphal 2031" matches, while
        // "1999" or "20315" does not and brings up the year picker. Only years 2000 to 2099 fit
        // the pattern.
        if (!hasSlot(slotValues, "year") && !std::regex_search(text, Year)) return kind;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::string datePromptText(DatePromptKind kind, engine::InterpretationLocale locale)
{
    switch (kind) {
    case DatePromptKind::forecast:
        return engine::bilingual("Pick a date below for your personal forecast.",
            "व्यक्तिगत फल के लिए नीचे तिथि चुनें।", locale);
    case DatePromptKind::panchang:
        return engine::bilingual(
            "Pick a date below for Panchang details.", "पंचांग के लिए नीचे तिथि चुनें।", locale);
    case DatePromptKind::festival:
        return engine::bilingual("Pick a month below to list festivals and vratas.",
            "त्योहार/व्रत के लिए नीचे महीना चुनें।", locale);
    // Leaves the switch for the return below, which gives the function a text on every path.
    case DatePromptKind::varshaphalYear:
        break;
    }
    return engine::bilingual("Pick a year below for your Varshaphal (solar return).",
        "वर्षफल (सौर वर्ष) के लिए नीचे वर्ष चुनें।", locale);
}

GuruEngine::GuruEngine(app::Clock clock)
    : m_route(parserRouter(std::move(clock)))
{
}

GuruEngine::GuruEngine(QuestionRouter route)
    : m_route(std::move(route))
{
}

// The slots are those of the question answered, so that a suggestion can be compared with the same
// intent and details. Chips must be set before this call to be compared at all.
GuruReply GuruEngine::finish(GuruReply reply, const SlotMap& slotValues) const
{
    return withoutRepeats(std::move(reply), slotValues, m_route);
}

GuruReply GuruEngine::answerFollowUp(const GuruRequest& request) const
{
    const engine::InterpretationLocale locale = request.locale;
    // Without an earlier answer there is nothing to expand, so the reply is a fallback with no
    // slots. This test must precede followUpSubject, which reads the prior.
    if (!request.prior) {
        return finish(buildReply(I::fallback,
                          engine::bilingual("Ask a specific question first — then I can expand "
                                            "with more detail.",
                              "पहले कोई विशिष्ट प्रश्न पूछें — फिर मैं विस्तार से बता सकता हूँ।", locale),
                          request.hasKundli()),
            {});
    }
    const IntentMatch prior = followUpSubject(request);
    // The chart is required by the subject of the follow-up, which may be the dasha rather than
    // the earlier intent. The reply is built as for no kundli even when one is selected but its
    // chart is absent.
    if (prior.requiresChart() && (!request.kundli || !request.chartContext))
        return finish(buildReply(I::fallback, chartRequiredPrompt(locale), false), {});

    // The checks above are the same ones that make this call return nothing, so the empty text
    // below is only a fallback for the type.
    std::optional<AnswerResult> more = answerPriorAtLength(request);
    ReplyParts parts;
    // The reply is marked as a follow-up but keeps the subject's slots, so the details it speaks
    // of are not lost.
    parts.slotMap = prior.slotMap;
    return finish(buildReply(I::followUp, more ? std::move(more->text) : std::string(),
                      request.hasKundli(), std::move(parts)),
        prior.slotMap);
}

std::optional<AnswerResult> answerPriorAtLength(const GuruRequest& request)
{
    if (!request.prior) return std::nullopt;
    const IntentMatch prior = followUpSubject(request);
    if (prior.requiresChart() && (!request.kundli || !request.chartContext)) return std::nullopt;

    // A copy, so the caller's request stays as it was. Clearing the prior makes it a question in
    // its own right, though it still carries the follow-up's wording.
    GuruRequest again = request;
    again.detail = GuruReplyDetail::detailed;
    again.prior.reset();
    switch (intentRow(prior.type).more) {
    // The guard above has checked the chart context only for intents that require a chart, so a
    // row may use this value, or firstYoga, only for such an intent.
    case MoreDetail::firstDosha: {
        const auto& doshas = request.chartContext->insights.doshas;
        SlotMap slotValues = prior.slotMap;
        // The dosha slot replaces all earlier slots, narrowing a list answer to its first entry.
        // With an empty list the earlier slots stay and the same question is asked again.
        if (!doshas.empty())
            slotValues = { { "dosha", engine::doshaKey(doshas.front().result.name) } };
        again.match = matchOf(prior.type, std::move(slotValues));
        break;
    }
    // Switches to the running dasha whatever the earlier intent was, but keeps its slots; atLength
    // below expands the earlier intent itself.
    case MoreDetail::runningDashaAtLength:
        again.match = matchOf(I::myRunningDasha, prior.slotMap);
        again.expanded = true;
        break;
    case MoreDetail::firstYoga: {
        const auto& yogas = request.chartContext->insights.yogas;
        SlotMap slotValues = prior.slotMap;
        if (!yogas.empty()) slotValues = { { "yoga", engine::yogaKey(yogas.front().result.name) } };
        again.match = matchOf(prior.type, std::move(slotValues));
        break;
    }
    case MoreDetail::atLength:
        again.match = matchOf(prior.type, prior.slotMap);
        again.expanded = true;
        break;
    case MoreDetail::dayInDetail:
        // The day in detail: with its Rahu Kaal and choghadiya.
        again.match = matchOf(I::todayMuhurta, prior.slotMap);
        break;
    // Here only the detail level set above differs from the first answer.
    case MoreDetail::again:
        again.match = prior;
        break;
    // Returns before the routing below, since this intent has nothing longer to give.
    case MoreDetail::none:
        return textOnly(engine::bilingual("Try asking about dasha, doshas, transits, monthly "
                                          "forecast, or today's guidance.",
            "दशा, दोष, गोचर, मासिक फल या आज के मार्गदर्शन के बारे में पूछें।", request.locale));
    }
    // The cards of the first answer stay where they are.
    return textOnly(routeAnswer(again).text);
}

GuruReply GuruEngine::dispatch(const GuruRequest& request) const
{
    const IntentMatch& match = request.match;
    const engine::InterpretationLocale locale = request.locale;
    const bool hasKundli = request.hasKundli();

    // Comes before the chart check because a follow-up's need for a chart depends on the question
    // it refers to, not on its own intent.
    if (intentRow(match.type).family == AnswerFamily::followUp) return answerFollowUp(request);

    // Both are needed: a selected kundli whose chart could not be given gets the same prompt as no
    // kundli.
    if (match.requiresChart() && (!request.kundli || !request.chartContext))
        return finish(buildReply(I::fallback, chartRequiredPrompt(locale), false), {});

    // The birth panchang is the day and place of a birth: without a kundli
    // there is none to give, and today's would answer another question.
    if (match.type == I::myPanchang && !request.kundli && asksForBirthPanchang(request.question))
        return finish(buildReply(I::fallback, birthPanchangNeedsKundli(locale), false), {});

    // Asked after the kundli checks, so nobody picks a date for an answer that would then be
    // refused. The slots go along with the prompt, keeping what the question already named.
    if (const auto kind = datePromptFor(match, request.question)) {
        ReplyParts parts;
        parts.datePrompt = kind;
        parts.slotMap = match.slotMap;
        return finish(
            buildReply(match.type, datePromptText(*kind, locale), hasKundli, std::move(parts)),
            match.slotMap);
    }

    AnswerResult answer = routeAnswer(request);
    // A routine may hand back a whole reply; it then skips the partner choices, suggestions and
    // dosha chips below and only has its repeats removed.
    if (answer.reply) return finish(std::move(*answer.reply), match.slotMap);

    // A marriage question that names neither a partner nor an event still gets its answer, with
    // the other saved kundlis offered as partners.
    if (match.type == I::marriageTiming && request.kundli && !hasSlot(match.slotMap, "partner")
        && !hasSlot(match.slotMap, slot_name::event)) {
        std::vector<std::string> choices;
        for (const app::KundliProfile& profile : request.profiles) {
            // The selected kundli is skipped before the limit is tested, so it takes up no place:
            // with seven saved and the third selected, the first, second, fourth, fifth and sixth
            // are offered.
            if (profile.id == request.kundli->id) continue;
            if (choices.size() == 5) break;
            choices.push_back("Marriage muhurta with " + profile.name);
        }
        // Text and cards are moved out only once there is a choice to offer. With no other kundli
        // saved they must still be whole for the ordinary reply below.
        if (!choices.empty()) {
            ReplyParts parts;
            parts.cards = std::move(answer.cards);
            parts.partnerChoices = std::move(choices);
            parts.slotMap = match.slotMap;
            return finish(
                buildReply(I::marriageTiming, std::move(answer.text), true, std::move(parts)),
                match.slotMap);
        }
    }

    ReplyParts parts;
    parts.cards = std::move(answer.cards);
    parts.year = answer.year;
    parts.analysisTab = analysisPageFor(match.type);
    parts.slotMap = match.slotMap;
    // A question nothing recognised gets the usual starting points; an
    // ambiguous one only what is near it.
    if (match.type == I::fallback)
        parts.didYouMean = didYouMeanSuggestions(request.alternatives, hasKundli);
    else if (request.ambiguous)
        parts.didYouMean = nearQuestionsFor(request.question, request.alternatives, hasKundli);
    GuruReply reply = buildReply(match.type, std::move(answer.text), hasKundli, std::move(parts));
    // Replaces the chips that buildReply set, as those can't know which doshas this chart has. It
    // has to happen before finish, so that the new chips are also checked for repeats.
    if (match.type == I::myDoshas && request.chartContext)
        reply.followUps
            = doshaFollowUps(intentRow(I::myDoshas).chips, request.chartContext->insights);
    return finish(std::move(reply), match.slotMap);
}

} // namespace velari::assistant
