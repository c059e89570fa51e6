/*
 * Answers what the coming year holds for one area of life. The area comes from the question's
 * slots, and a question without one is handed to the general year answer. The reply joins the
 * yearly forecast's insight for that area with the dated house changes of slow planets that touch
 * the area's houses, both resolved in the question's locale. Exceptions raised while forecasting
 * or composing become a short apology text.
 */
#include "assistant/answers/time_answers.h"

#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/answers/placement_answers.h"
#include "assistant/reply_composer.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"

#include <array>
#include <span>

namespace velari::assistant {

namespace {

    using engine::LifeArea;
    using engine::Planet;

    // One row of the table below. An area with fewer than three houses fills the rest with 0,
    // which is no house number.
    struct AreaHouses {
        LifeArea area;
        std::array<int, 3> houses; // 0 ends the list
    };

    // The houses each area is read from (Brihat Parashara Hora Shastra's
    // bhava significations).
    constexpr std::array<AreaHouses, 8> AreaHouseTable { {
        { LifeArea::career, { 10, 6, 0 } },
        { LifeArea::marriage, { 7, 2, 0 } },
        { LifeArea::health, { 1, 6, 8 } },
        { LifeArea::finance, { 2, 11, 0 } },
        { LifeArea::education, { 4, 5, 9 } },
        { LifeArea::children, { 5, 9, 0 } },
        { LifeArea::spirituality, { 9, 12, 0 } },
        { LifeArea::travel, { 3, 9, 12 } },
    } };

    // Tells whether a house belongs to the area; an area without a row has no houses. The loop
    // compares the 0 fillers too, so callers must pass a real house, 1 to 12.
    bool readsHouse(LifeArea area, int house)
    {
        for (const AreaHouses& row : AreaHouseTable)
            if (row.area == area)
                for (int h : row.houses)
                    if (h == house) return true;
        return false;
    }

    // The slow movers whose house changes mark a year: Jupiter, Saturn and
    // the nodes.
    bool isSlow(Planet planet)
    {
        // Both forms of the node are accepted, because a chart may work with the mean or the true
        // node.
        return planet == Planet::jupiter || planet == Planet::saturn || planet == Planet::meanNode
            || planet == Planet::trueNode;
    }

} // namespace

AnswerResult answerAreaYearAhead(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    const std::optional<LifeArea> area
        = lifeAreaFromSlot(answer_text::slotText(question.match.slotMap, "lifeArea"));
    // This return stands before the try block, so exceptions from the general answer pass through
    // to the caller and do not become the message below.
    if (!area) return answerYear(sky, natal, question);
    try {
        const engine::CivilDate today = natal.today(question.now);
        const engine::CivilDate end = engine::addDays(today, 365);
        const engine::YearlyForecast forecast = sky.yearlyForecast(natal, today.year, locale);
        std::vector<std::string> sections;
        const std::string from = answer_text::shortDate(today);
        const std::string to = answer_text::shortDate(end);
        for (const engine::LifeAreaInsight& insight : forecast.lifeAreas) {
            // Other areas of the forecast are dropped. If none matches, the reply has no Outlook
            // section but still gets its Transits.
            if (insight.area != *area) continue;
            sections.push_back(section("Outlook",
                engine::bilingual(insight.title + " — the year ahead (" + from + " – " + to + ")",
                    insight.titlePair.hi + " — आने वाला वर्ष (" + from + " – " + to + ")", locale)
                    + "\n" + insight.text,
                locale));
        }
        std::vector<std::string> moves;
        // Calendars come by calendar year, while the window runs 365 days from today and often
        // crosses New Year. From Mar 5, 2031 it ends on Mar 4, 2032, so the calendars of 2031 and
        // 2032 are both read.
        for (int year = today.year; year <= end.year; ++year) {
            for (const engine::TransitEvent& event : sky.transitCalendar(natal, year).events) {
                // The calendars cover more than the window, so events outside it are cut here.
                // Today and the end date themselves both count.
                if (event.date < today || end < event.date || !isSlow(event.planet)) continue;
                if (event.type != engine::TransitEventType::natalHouseChange
                    || !readsHouse(*area, event.natalHouse))
                    continue;
                moves.push_back(bullet(answer_text::shortDate(event.date) + " — "
                    + engine::eventTextPair(event).resolve(locale)));
            }
        }
        // With no matching event the section says so in words, so that the reader does not meet an
        // empty heading.
        if (moves.empty())
            moves.push_back(engine::bilingual("No slow planet changes the houses of this area in "
                                              "the year ahead.",
                "आने वाले वर्ष में कोई मंद ग्रह इस क्षेत्र के भाव नहीं बदलता।", locale));
        sections.push_back(section("Transits", answer_text::join(moves), locale));
        return textOnly(composeReply(
            chartIntro(natal.profile.name, locale), sections, std::nullopt, question.detail));
    } catch (const std::exception&) {
        return textOnly(engine::bilingual(
            "Could not compute yearly forecast.", "वार्षिक फल नहीं निकाला जा सका।", locale));
    }
}

} // namespace velari::assistant
