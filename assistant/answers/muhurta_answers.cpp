/*
 * Finds good days ahead at the default city and words them as a reply with one card per day. Both
 * answers resolve the city first, take today's date on that place's clock, ask the sky source for
 * candidates and stop early with a plain sentence when there are none. The general scan receives
 * loose time windows, so it groups them by date, scores and ranks the days itself. The marriage
 * answer receives whole days and keeps the order they arrive in. Each answer runs inside a try
 * block, so a standard exception ends in a fixed sentence instead of reaching the caller.
 */
#include "assistant/answers/muhurta_answers.h"

#include "app/format/date_format.h"
#include "app/format/formatting.h"
#include "assistant/answers/answer_text.h"
#include "assistant/guru_engine.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/marriage_partner.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace velari::assistant {

namespace {

    using engine::bilingual;

    // There is no default case: moderate breaks out to the shared return, so a value outside the
    // three enumerators also reads "Moderate". The word is English in both locales, unlike
    // muhurtaQualityLabel.
    std::string ratingWord(engine::MarriageMuhurtaRating rating)
    {
        switch (rating) {
        case engine::MarriageMuhurtaRating::strong:
            return "Strong";
        case engine::MarriageMuhurtaRating::good:
            return "Good";
        case engine::MarriageMuhurtaRating::moderate:
            break;
        }
        return "Moderate";
    }

} // namespace

// The scan passes a whole day's total here, not the score of one window, so the limits belong to
// that sum: 8 is Moderate, 9 and 13 are Good, 14 is Strong. Changing how a day is scored means
// revisiting these limits.
std::string muhurtaQualityLabel(int score, engine::InterpretationLocale locale)
{
    if (score < 9) return bilingual("Moderate", "मध्यम", locale);
    if (score < 14) return bilingual("Good", "अच्छा", locale);
    return bilingual("Strong", "श्रेष्ठ", locale);
}

// The purpose slot only picks the wording and the closing hint. It is not passed to muhurtaWindows
// and plays no part in the scores, so travel and business get the same days.
AnswerResult answerMuhurtaScan(
    const SkySource& sky, const TimeQuestion& question, const std::string& defaultCity)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const ResolvedPlace place = resolveLocation(sky, defaultCity);
        // Without a dayCount slot the scan covers 14 days. Other requests are pulled into 7 to 30,
        // so 3 becomes 7 and 90 becomes 30, and the reply quotes the clamped number.
        const int days = std::clamp(
            answer_text::slotNumber(question.match.slotMap, "dayCount").value_or(14), 7, 30);
        const std::string purpose
            = answer_text::slotText(question.match.slotMap, "purpose").value_or("general");
        const engine::CivilDate today = place.today(question.now);
        const std::vector<engine::MuhurtaWindow> windows
            = sky.muhurtaWindows(days, place.location, question.now, today);
        const std::string count = std::to_string(days);
        const std::string& city = place.place.name;
        // Returning here also guarantees at least one scanned day further down, where
        // scanned.front() is read.
        if (windows.empty()) {
            return textOnly(bilingual("No auspicious muhurta windows found in the next " + count
                    + " days for " + city + ".",
                city + " में अगले " + count + " दिनों में कोई शुभ मुहूर्त नहीं मिला।", locale));
        }
        // One calendar date's running total, together with the highest-scoring window seen on it
        // so far.
        struct Day {
            engine::CivilDate date;
            int score = 0;
            engine::MuhurtaWindow best;
            int bestScore = -1;
        };
        std::vector<Day> scanned;
        for (const engine::MuhurtaWindow& window : windows) {
            // The search covers all days collected so far, so windows of one date need not be
            // adjacent. Days stay in order of first appearance, which later settles ties.
            auto day = std::find_if(scanned.begin(), scanned.end(),
                [&](const Day& d) { return d.date == window.date; });
            if (day == scanned.end()) {
                scanned.push_back({ window.date, 0, window, -1 });
                // push_back may reallocate the vector and invalidate iterators, so the iterator is
                // taken again from the end.
                day = scanned.end() - 1;
            }
            const int score = engine::slotScore(window.period);
            day->score += score;
            // The strict comparison keeps the earlier of two equally scored windows. The day was
            // seeded with its first window, so best is filled even if no score passes -1.
            if (score > day->bestScore) {
                day->best = window;
                day->bestScore = score;
            }
        }
        for (Day& day : scanned) {
            const auto windowCount = std::count_if(windows.begin(), windows.end(),
                [&](const engine::MuhurtaWindow& w) { return w.date == day.date; });
            // Each window adds a point, up to six, so a day with several usable slots rises.
            // Windows scoring 3, 2 and 4 give 9 plus 3, a total of 12, which reads "Good"; eight
            // windows would still add only 6.
            day.score += static_cast<int>(std::clamp<long>(windowCount, 0, 6));
        }
        // Stability matters: days with equal totals keep the order in which their windows arrived.
        std::stable_sort(scanned.begin(), scanned.end(),
            [](const Day& a, const Day& b) { return a.score > b.score; });
        // Taking the minimum means resize can only shorten the list. Growing it would append
        // default-constructed days that the loop below would print.
        scanned.resize(
            std::min(scanned.size(), answer_text::itemsByDetail(question.detail, 2, 4, 5)));

        // An unknown purpose falls through to the general label, as does a missing one.
        const std::string label = purpose == "travel" ? bilingual("travel", "यात्रा", locale)
            : purpose == "business" ? bilingual("business", "व्यापार", locale)
            : purpose == "marriage" ? bilingual("marriage", "विवाह", locale)
                                    : bilingual("general activity", "सामान्य कार्य", locale);
        const auto clock = [&](engine::Instant instant) {
            return app::formatClockTime(place.wallClock(instant), question.use24HourTime);
        };
        AnswerResult answer;
        std::string lines;
        for (const Day& day : scanned) {
            const std::string quality = muhurtaQualityLabel(day.score, locale);
            const std::string range
                = clock(day.best.period.start) + " – " + clock(day.best.period.end);
            if (!lines.empty()) lines += "\n\n";
            lines += "• " + answer_text::shortDate(day.date) + " — " + quality
                + "\n  Best slot: " + range + " (" + day.best.period.name + ")";
            answer.cards.emplace_back(GuruMuhurtaCard {
                answer_text::shortDate(day.date), quality, range, day.best.period.name });
        }
        // The list is sorted best first, so this is also the day on the first card.
        const std::string top = answer_text::shortDate(scanned.front().date);
        std::vector<std::string> sections {
            section("Guidance",
                bilingual("Best " + label + " muhurta near " + city + " (next " + count
                        + " days). Top day: " + top + ".",
                    city + " के निकट " + label + " मुहूर्त (अगले " + count + " दिन)। श्रेष्ठ दिन: " + top
                        + "।",
                    locale),
                locale),
            section("Meaning", lines, locale),
        };
        if (purpose == "marriage")
            sections.push_back(section("Guidance",
                bilingual("For wedding planning, also review marriage muhurta with both kundlis.",
                    "विवाह योजना में दोनों कुंडलियों से विवाह मुहूर्त भी देखें।", locale),
                locale));
        answer.text = composeReply(classicalIntro(locale), sections, std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        // The answer under construction is local to the try block, so cards already added are
        // dropped with it.
        return textOnly(bilingual("Could not scan muhurta windows. Check city in Settings.",
            "मुहूर्त स्कैन नहीं हो सका। Settings में शहर जांचें।", locale));
    }
}

// The ranking comes from marriageDays. This function settles who the two partners are, shortens
// the list and picks a slot to show for each day. The chart, the selected kundli and the partner
// may each be missing, and the days are still requested.
AnswerResult answerMarriageTiming(const SkySource& sky, const TimeQuestion& question,
    const std::optional<GuruChartContext>& context, const std::optional<app::KundliProfile>& kundli,
    const std::vector<app::KundliProfile>& profiles, const std::string& defaultCity)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const ResolvedPlace place = resolveLocation(sky, defaultCity);
        const std::optional<std::string> selectedId
            = kundli ? std::optional(kundli->id) : std::nullopt;
        std::optional<app::KundliProfile> partner;
        // An explicit partner id takes precedence. If that id matches no profile, the hint is not
        // tried and the partner stays empty.
        if (const auto id = answer_text::slotText(question.match.slotMap, "partner")) {
            for (const app::KundliProfile& profile : profiles)
                if (profile.id == *id) partner = profile;
        } else if (const auto hint = answer_text::slotText(question.match.slotMap, "partnerHint")) {
            if (const app::KundliProfile* named = partnerNamedBy(*hint, profiles, selectedId))
                partner = *named;
        }
        engine::MarriagePartner a;
        // Chart and name come from separate optionals, so either can be present without the other.
        if (context) a.chart = context->chart;
        if (kundli) a.profileName = kundli->name;
        engine::MarriagePartner b;
        if (partner) {
            b.profileName = partner->name;
            // The partner's chart is requested only when a kundli is selected and the partner is a
            // different one. Otherwise b carries the name alone.
            if (kundli && partner->id != kundli->id) b.chart = sky.chartOf(*partner);
        }
        const engine::CivilDate today = place.today(question.now);
        // The span of 30 days is repeated in the texts of the empty reply below, so the numbers
        // must change together.
        std::vector<engine::MarriageMuhurtaDay> days
            = sky.marriageDays(a, b, 30, place.location, question.now, today);
        const std::string& city = place.place.name;
        if (days.empty()) {
            return textOnly(bilingual(
                "No auspicious marriage windows found in the next 30 days for " + city + ".",
                city + " में अगले 30 दिनों में कोई शुभ विवाह मुहूर्त नहीं मिला।", locale));
        }
        // Only the leading days are kept, so this relies on marriageDays returning the best first.
        days.resize(std::min(days.size(), answer_text::itemsByDetail(question.detail, 2, 3, 5)));
        const auto clock = [&](engine::Instant instant) {
            return app::formatClockTime(place.wallClock(instant), question.use24HourTime);
        };
        AnswerResult answer;
        std::string lines;
        for (const engine::MarriageMuhurtaDay& day : days) {
            const std::string rating = ratingWord(day.rating);
            // The dash stays when no window of the day is still ahead. The day is then listed all
            // the same, and its card shows the dash too.
            std::string slot = "—";
            std::string line;
            // The best window still ahead: one already over is never offered.
            const auto best = std::find_if(day.bestWindows.begin(), day.bestWindows.end(),
                [&](const engine::MuhurtaWindow& w) { return w.period.end > question.now; });
            if (best != day.bestWindows.end()) {
                const engine::DayPeriod& period = best->period;
                slot = clock(period.start) + " – " + clock(period.end);
                // A window of the night after midnight falls on the next date.
                const engine::CivilDate starts = place.wallClock(period.start).date();
                // A slot starting at 00:40 on the 6th but listed under the 5th gets the date of
                // the 6th after its times.
                if (starts != day.date) slot += ", " + answer_text::shortDate(starts);
            }
            line = "• " + answer_text::shortDate(day.date) + " — " + rating
                + "\n  Best slot: " + slot;
            // The check is needed again because best may be the end iterator, which must not be
            // dereferenced.
            if (best != day.bestWindows.end()) line += " (" + best->period.name + ")";
            if (day.note) line += "\n  " + *day.note;
            if (!lines.empty()) lines += "\n\n";
            lines += line;
            // The last field holds the day's note here, whereas the general scan puts the period's
            // name there.
            answer.cards.emplace_back(GuruMuhurtaCard {
                answer_text::shortDate(day.date), rating, slot, day.note.value_or("") });
        }
        answer.text = composeReply(classicalIntro(locale),
            { section("Guidance",
                  bilingual("Top marriage muhurta days near " + city + ":",
                      city + " के निकट श्रेष्ठ विवाह मुहूर्त:", locale),
                  locale),
                section("Meaning", lines, locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not rank marriage muhurta days.", "विवाह मुहूर्त नहीं निकाला जा सका।", locale));
    }
}

} // namespace velari::assistant
