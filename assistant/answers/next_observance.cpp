/*
 * Finds the next date of a recurring day named in a question and words it for one place. The
 * question's words are matched against a table, and the matching row's key is what travels on: it
 * selects the calendar to search, and it later leads back to the row for the display names. Vratas
 * are searched by type and festivals by the start of their calendar name. The place is chosen
 * separately and supplies the clock for today's date and the printed times.
 */
#include "assistant/answers/next_observance.h"

#include "app/format/date_format.h"
#include "app/format/formatting.h"
#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/text/bilingual_text.h"

#include <array>

namespace velari::assistant {

namespace {

    using engine::bilingual;
    using engine::CivilDate;

    // One table row: the key to search the calendars with, the words that lead to it and the names
    // shown in the reply. The key holds either a vrata type or a festival name, not both.
    struct ObservanceWords {
        ObservanceAsked asked;
        std::array<std::string_view, 7> words; // "" ends the list
        std::string_view en;
        std::string_view hi;
    };

    using V = engine::VrataType;

    // The festivals by the start of their calendar names.
    constexpr std::array<ObservanceWords, 15> Observances { {
        { { V::ekadashi, {} }, { "ekadashi", "ekadasi", "gyaras", "एकादशी", "ग्यारस" }, "Ekadashi",
            "एकादशी" },
        { { V::purnima, {} },
            { "purnima", "poornima", "full moon", "poonam", "punam", "पूर्णिमा", "पूनम" }, "Purnima",
            "पूर्णिमा" },
        { { V::amavasya, {} }, { "amavasya", "amavas", "new moon", "अमावस्या", "अमावस" }, "Amavasya",
            "अमावस्या" },
        { { V::pradosh, {} }, { "pradosh", "pradosham", "pradosha", "प्रदोष" }, "Pradosh", "प्रदोष" },
        { { V::sankashti, {} }, { "sankashti", "sankatahara", "sakat chauth", "संकष्टी", "संकट चौथ" },
            "Sankashti Chaturthi", "संकष्टी चतुर्थी" },
        { { std::nullopt, "Holi" }, { "holi", "होली" }, "Holi", "होली" },
        { { std::nullopt, "Ram Navami" }, { "ram navami", "rama navami", "राम नवमी", "रामनवमी" },
            "Ram Navami", "राम नवमी" },
        { { std::nullopt, "Janmashtami" }, { "janmashtami", "krishna janmashtami", "जन्माष्टमी" },
            "Janmashtami", "जन्माष्टमी" },
        { { std::nullopt, "Ganesh Chaturthi" },
            { "ganesh chaturthi", "ganesha chaturthi", "गणेश चतुर्थी" }, "Ganesh Chaturthi",
            "गणेश चतुर्थी" },
        { { std::nullopt, "Sharad Navratri" }, { "navratri", "navaratri", "नवरात्रि", "नवरात्र" },
            "Sharad Navratri", "शारदीय नवरात्रि" },
        { { std::nullopt, "Vijayadashami" },
            { "dussehra", "dasara", "dussera", "vijayadashami", "दशहरा", "विजयादशमी" },
            "Vijayadashami (Dussehra)", "विजयादशमी (दशहरा)" },
        { { std::nullopt, "Diwali" },
            { "diwali", "deepavali", "divali", "दीवाली", "दिवाली", "दीपावली" }, "Diwali",
            "दीपावली" },
        { { std::nullopt, "Raksha Bandhan" },
            { "raksha bandhan", "rakhi", "rakshabandhan", "रक्षाबंधन", "रक्षा बंधन", "राखी" },
            "Raksha Bandhan", "रक्षाबंधन" },
        { { std::nullopt, "Maha Shivaratri" },
            { "shivaratri", "shivratri", "maha shivaratri", "शिवरात्रि" }, "Maha Shivaratri",
            "महाशिवरात्रि" },
        { { std::nullopt, "Makara Sankranti" },
            { "makar sankranti", "makara sankranti", "मकर संक्रांति", "khichdi" }, "Makara Sankranti",
            "मकर संक्रांति" },
    } };

    // A vrata comes round within a lunar month; a festival within a year.
    constexpr int VrataDaysAhead = 45;
    // The margin over 365 is needed because festivals set by lunar months drift: when a leap month
    // falls between two occurrences they can lie about 384 days apart.
    constexpr int FestivalDaysAhead = 400;

    // Keys are compared on both fields. A key that is not in the table gives null, and the caller
    // then falls back to the plain word "day".
    const ObservanceWords* rowOf(const ObservanceAsked& asked)
    {
        for (const ObservanceWords& row : Observances)
            if (row.asked == asked) return &row;
        return nullptr;
    }

    struct FoundDay {
        CivilDate date;
        std::string title;
    };

    // Searches from today to the end of the span and returns the first entry that fits, so it
    // relies on the calendars listing their entries in date order. Entries dated before today are
    // skipped, while one dated today counts.
    std::optional<FoundDay> firstFrom(const SkySource& sky, const ResolvedPlace& place,
        const CivilDate& today, const ObservanceAsked& asked)
    {
        const engine::OffsetClock clock = place.clock.offsetClock();
        if (asked.vrata) {
            const CivilDate last = engine::addDays(today, VrataDaysAhead);
            for (const engine::VrataEntry& entry :
                sky.vratas(today, last, place.location, clock).entries)
                if (entry.type == *asked.vrata && !(entry.date < today))
                    return FoundDay { entry.date, entry.title };
            return std::nullopt;
        }
        const CivilDate last = engine::addDays(today, FestivalDaysAhead);
        // rfind with position 0 is a prefix test, so a calendar name may carry more text after the
        // key. An empty key would match any name, so a request without a vrata must name a
        // festival.
        for (const engine::FestivalEntry& entry :
            sky.festivals(today, last, place.location, clock).entries)
            if (entry.name.rfind(asked.festival, 0) == 0 && !(entry.date < today))
                return FoundDay { entry.date, entry.name };
        return std::nullopt;
    }

    // Pradosh, Dussehra and Raksha Bandhan take the masculine "अगला".
    bool masculine(const ObservanceAsked& asked)
    {
        // These strings must equal the table's keys, not its display names: "Vijayadashami", not
        // "Vijayadashami (Dussehra)". A key renamed in the table alone would silently turn the
        // Hindi adjective feminine.
        return asked.vrata == V::pradosh || asked.festival == "Vijayadashami"
            || asked.festival == "Raksha Bandhan";
    }

} // namespace

// Rows are tried in table order and the first hit wins, so a question naming both Ekadashi and
// Purnima is taken as Ekadashi. Matching whole words keeps a short name from being found inside a
// longer word.
std::optional<ObservanceAsked> observanceAsked(const std::string& question)
{
    const std::string normalised = normaliseQuery(question);
    // Unused places in a row's word array are empty views, hence the check before each match.
    for (const ObservanceWords& row : Observances)
        for (std::string_view word : row.words)
            if (!word.empty() && containsWholeWord(normalised, word)) return row.asked;
    return std::nullopt;
}

// With a kundli selected, the stored coordinates are used directly and no city is looked up. The
// profile's place label becomes the city printed in the reply.
ResolvedPlace placeOfQuestion(const SkySource& sky, const std::optional<app::KundliProfile>& kundli,
    const std::string& defaultCity)
{
    if (!kundli) return resolveLocation(sky, defaultCity);
    app::Place place;
    place.name = kundli->placeLabel;
    place.latitude = kundli->latitude;
    place.longitude = kundli->longitude;
    return ResolvedPlace { place,
        engine::GeographicLocation(kundli->latitude, kundli->longitude, 0),
        app::PlaceClock(place, app::zoneClockOfBirth(sky.zones(), *kundli), false) };
}

AnswerResult answerNextObservance(const SkySource& sky, const ResolvedPlace& place,
    const TimeQuestion& question, const ObservanceAsked& asked)
{
    const engine::InterpretationLocale locale = question.locale;
    // The key came from the question, so the names to display are looked up again from the table.
    const ObservanceWords* row = rowOf(asked);
    const std::string en(row ? row->en : "day");
    const std::string hi(row ? row->hi : "दिन");
    try {
        // Today is the date at the place, which may differ from the date where the user is.
        const CivilDate today = place.today(question.now);
        const std::optional<FoundDay> found = firstFrom(sky, place, today, asked);
        const std::string& city = place.place.name;
        if (!found)
            return textOnly(bilingual("No " + en + " found in the coming year for " + city + ".",
                city + " के लिए आने वाले वर्ष में " + hi + " नहीं मिली।", locale));
        const std::string date = answer_text::shortDate(found->date);
        const std::string weekday(
            app::EnglishWeekdayNames[static_cast<std::size_t>(engine::weekdayIndex(found->date))]);
        // On the day itself the lead changes to "Today" and drops the observance's name; the
        // calendar title that follows still gives it.
        const bool isToday = found->date == today;
        std::vector<answer_text::LinePair> lines { {
            (isToday ? "Today, " : "Next " + en + ": ") + weekday + ", " + date + " — "
                + found->title + " (" + city + ").",
            (isToday ? "आज, " : (masculine(asked) ? "अगला " : "अगली ") + hi + ": ") + date + " — "
                + found->title + " (" + city + ")।",
        } };
        // Only vratas get the second line, and it is left out when the panchang has no end for the
        // tithi.
        if (asked.vrata) {
            const engine::Panchang day = sky.panchangOfDate(found->date, place.location);
            if (day.tithiEnd) {
                const std::string end
                    = app::formatClockTime(place.wallClock(*day.tithiEnd), question.use24HourTime);
                // The end gets its own date because a tithi present at sunrise may run past
                // midnight: one ending at 03:20 belongs to the following date.
                const std::string endDate = answer_text::shortDate(place.wallClock(*day.tithiEnd));
                lines.push_back({ "The tithi at sunrise runs until " + end + ", " + endDate + ".",
                    "सूर्योदय की तिथि " + endDate + ", " + end + " तक है।" });
            }
        }
        AnswerResult answer;
        // The card carries the calendar's own title, so it is the same in both locales.
        answer.cards.emplace_back(GuruDatedItem { date, found->title });
        answer.text = composeReply(classicalIntro(locale),
            { section("Chart fact", answer_text::pairedLines(lines, locale), locale) });
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not load festival calendar.", "त्योहार कैलेंडर नहीं मिला।", question.locale));
    }
}

} // namespace velari::assistant
