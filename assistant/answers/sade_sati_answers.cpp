/*
 * Tells whether Sade Sati is running, in which phase, and when it ends or next begins. The current
 * state comes from the transit snapshot, while the dates come from a year-by-year scan of Saturn's
 * phase changes that starts from that state. SadeSatiDates carries the result of the scan to
 * datesLine, which words it according to whether a Sade Sati is active. Meaning and remedies are
 * added from the dosha knowledge when there is an entry, and an exception anywhere on the way
 * gives a short failure text.
 */
#include "assistant/answers/sky_answers.h"

#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar.h"

namespace velari::assistant {

namespace {

    using engine::bilingual;

    // The years a Sade Sati question looks ahead: Saturn takes about 29.5
    // years to come round to the same signs again.
    constexpr int SadeSatiYearsAhead = 30;

    // The phase's key as the scan names it, from Saturn's sign counted from
    // the Moon's.
    std::string_view phaseKey(int houseFromMoon)
    {
        // Houses are counted from the Moon's sign as 1. With the Moon in Aries, Saturn in Pisces
        // is 12 and rising, in Aries 1 and peak, in Taurus 2 and setting. The strings must equal
        // the scan's phase names, as they are compared directly.
        switch (houseFromMoon) {
        case 12:
            return "rising";
        case 1:
            return "peak";
        case 2:
            return "setting";
        default:
            return "inactive";
        }
    }

    // The dates that answer "is it running, and until when": the end of the
    // running phase and of the whole Sade Sati, else the next start and its end.
    struct SadeSatiDates {
        std::optional<engine::TransitEvent> phaseEnd; // the next phase's start or the end
        std::optional<engine::CivilDate> end; // the running or next Sade Sati's end
        std::optional<engine::TransitEvent> nextStart; // when none runs today
    };

    SadeSatiDates sadeSatiDates(const SkySource& sky, const app::CastKundli& natal,
        const engine::CivilDate& today, std::string_view running)
    {
        // Follows the phase from change to change. If none runs and the scan gives rising, peak,
        // setting, inactive, then nextStart is the rising event, end is the date of the inactive
        // one and phaseEnd stays empty. If peak runs, the setting event becomes phaseEnd and the
        // inactive one gives end.
        SadeSatiDates dates;
        std::string_view current = running;
        // Stops as soon as an end is known, since the break below leaves only the loop over one
        // year. An end may stay empty if the last Sade Sati found runs beyond the searched years.
        for (int year = today.year; year < today.year + SadeSatiYearsAhead && !dates.end; ++year) {
            for (const engine::TransitEvent& change : sky.sadeSatiChanges(natal, year)) {
                // Changes before today are already part of the running state. One dated today
                // counts, unless it leads into the phase the snapshot already reports.
                if (change.date < today || change.phase == current) continue;
                if (current == "inactive") {
                    // The phase differs from "inactive" at this point, so this change opens a Sade
                    // Sati; the first one found is kept.
                    if (!dates.nextStart) dates.nextStart = change;
                } else {
                    // Recorded only for a Sade Sati running today. In one that is still to come,
                    // the changes between phases are walked through without being kept.
                    if (running != "inactive" && !dates.phaseEnd) dates.phaseEnd = change;
                    if (change.phase == "inactive") {
                        dates.end = change.date;
                        break;
                    }
                }
                current = change.phase;
            }
        }
        return dates;
    }

    std::string hindiPhaseOf(std::string_view key)
    {
        return engine::sadeSatiPhaseText(key, engine::InterpretationLocale::hi);
    }

    // "This phase runs until ...; Sade Sati ends on ..." or, with none
    // running, when the next one begins and ends.
    std::string datesLine(
        const SadeSatiDates& dates, bool active, engine::InterpretationLocale locale)
    {
        std::vector<answer_text::LinePair> lines;
        const auto date = [](const engine::CivilDate& d) { return answer_text::shortDate(d); };
        if (active) {
            // From the setting phase the next change is to "inactive", which is no phase to
            // announce; the end line below gives that date.
            if (dates.phaseEnd && dates.phaseEnd->phase != "inactive")
                lines.push_back({ "This phase runs until " + date(dates.phaseEnd->date)
                        + ", when the " + dates.phaseEnd->phase + " phase begins.",
                    "यह चरण " + date(dates.phaseEnd->date) + " तक है, फिर "
                        + hindiPhaseOf(dates.phaseEnd->phase) + " आरंभ होगा।" });
            if (dates.end)
                lines.push_back({ "Sade Sati ends on " + date(*dates.end) + ".",
                    "साढ़े साती " + date(*dates.end) + " को समाप्त होगी।" });
        } else if (dates.nextStart) {
            std::string en = "The next Sade Sati begins on " + date(dates.nextStart->date);
            std::string hi = "अगली साढ़े साती " + date(dates.nextStart->date) + " से आरंभ होगी";
            // The end is left out of the sentence when the scan did not reach it, and the start is
            // still given.
            if (dates.end) {
                en += " and ends on " + date(*dates.end);
                hi += " और " + date(*dates.end) + " को समाप्त होगी";
            }
            lines.push_back({ en + ".", hi + "।" });
        } else {
            // The 30 is written into both texts and has to change together with
            // SadeSatiYearsAhead.
            lines.push_back({ "No Sade Sati begins in the next 30 years.",
                "अगले 30 वर्षों में साढ़े साती आरंभ नहीं होती।" });
        }
        return answer_text::pairedLines(lines, locale);
    }

} // namespace

AnswerResult answerSadeSati(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const engine::SadeSatiStatus status = sky.transits(natal, question.now).sadeSati;
        // The knowledge entry is optional; without it the reply consists of the chart fact alone.
        const auto knowledge = engine::doshaKnowledge("sade_sati", locale);
        const std::string hindiPhase
            = engine::sadeSatiPhaseText(status.phase, engine::InterpretationLocale::hi);
        // The key is derived from the house instead of status.phase, so that it matches the names
        // the scan uses. When the status is not active the scan starts from "inactive", whatever
        // the house.
        const SadeSatiDates dates = sadeSatiDates(sky, natal, natal.today(question.now),
            status.isActive ? phaseKey(status.houseFromMoon) : "inactive");
        AnswerResult answer;
        // The detail field stays empty when no Sade Sati runs, as there is no phase to name.
        answer.cards.emplace_back(GuruFactCard { bilingual("Sade Sati", "साढ़े साती", locale),
            status.isActive ? bilingual("Active", "सक्रिय", locale)
                            : bilingual("Not active", "सक्रिय नहीं", locale),
            !status.isActive                                 ? std::string()
                : locale == engine::InterpretationLocale::hi ? hindiPhase
                                                             : status.phase });
        const std::string state = status.isActive
            ? bilingual("You are in Sade Sati — phase: " + status.phase + ".",
                "आप साढ़े साती के " + hindiPhase + " में हैं।", locale)
            : bilingual(
                "You are not in Sade Sati currently.", "आप वर्तमान में साढ़े साती में नहीं हैं।", locale);
        std::vector<std::string> sections { section(
            "Chart fact", state + "\n" + datesLine(dates, status.isActive, locale), locale) };
        if (knowledge) {
            sections.push_back(section("Meaning", knowledge->meaning, locale));
            // Remedies are for a running Sade Sati; otherwise the reply ends with the meaning.
            if (status.isActive) {
                std::vector<std::string> remedies;
                // The reply detail selects one of these limits, and the size test in the loop
                // covers an entry with fewer remedies.
                const std::size_t shown = answer_text::itemsByDetail(question.detail, 2, 3, 5);
                for (std::size_t i = 0; i < knowledge->remedies.size() && i < shown; ++i)
                    remedies.push_back(bullet(knowledge->remedies[i]));
                sections.push_back(section("Guidance", answer_text::join(remedies), locale));
            }
        }
        answer.text = composeReply(
            chartIntro(natal.profile.name, locale), sections, std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        // A failure in the date scan also ends here, so no reply goes out with the status but
        // without its dates.
        return textOnly(bilingual(
            "Could not compute Sade Sati status.", "साढ़े साती स्थिति नहीं निकाली जा सकी।", locale));
    }
}

} // namespace velari::assistant
