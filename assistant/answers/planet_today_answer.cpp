/*
 * Answers where a planet or node stands in the sky today, relative to the birth chart, and when it
 * next changes sign. The slot word becomes an AskedBody, which is then matched against the transit
 * snapshot for the position and against the yearly calendars for the next ingress. Ketu has no
 * entry of its own in this flow: the lunar node's sign and houses are found first and then turned
 * to the opposite side. No answer is returned when the body is not recognised or not in the
 * snapshot, while an exception becomes a short apology text.
 */
#include "assistant/answers/sky_answers.h"

#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar.h"

namespace velari::assistant {

namespace {

    using engine::bilingual;
    using engine::Planet;

    // The years ahead a next sign change is looked for: Saturn stays about
    // two and a half years in a sign, Jupiter one, the nodes eighteen months.
    constexpr int ChangeYearsAhead = 4;

    // Either node enumerator is accepted, so the matching does not depend on whether the engine
    // reports the mean or the true node.
    bool isLunarNode(Planet planet)
    {
        return planet == Planet::meanNode || planet == Planet::trueNode;
    }

    std::string oppositeSign(const std::string& sign)
    {
        // Six signs on, wrapping past the twelfth: index 0 gives 6, and index 8 gives 14 % 12 = 2.
        // A name that is not in the table comes back unchanged.
        for (std::size_t i = 0; i < engine::SignNames.size(); ++i)
            if (engine::SignNames[i] == sign) return std::string(engine::SignNames[(i + 6) % 12]);
        return sign;
    }

    int oppositeHouse(int house)
    {
        // House 0 stands for no house and has to stay 0, since the formula would make it 6.
        // Otherwise house 1 gives 7, and house 8 gives 13 % 12 + 1 = 2.
        return house == 0 ? 0 : (house + 5) % 12 + 1;
    }

    // The body asked about, as the transit snapshot and the calendar name it:
    // Rahu and Ketu are the one lunar node, Ketu read opposite it.
    struct AskedBody {
        std::optional<Planet> planet; // none: the lunar node
        bool ketu = false;
        std::string name;
        std::string hindiName;
    };

    std::optional<AskedBody> askedBody(const std::optional<std::string>& word)
    {
        // The nodes are taken before the planet lookup because they are stored without a Planet.
        // An empty slot equals neither word and goes on to the lookup.
        if (word == "rahu") return AskedBody { std::nullopt, false, "Rahu", "राहु" };
        if (word == "ketu") return AskedBody { std::nullopt, true, "Ketu", "केतु" };
        const std::optional<Planet> planet = planetFromWord(word);
        if (!planet) return std::nullopt;
        return AskedBody { planet, false, std::string(engine::displayName(*planet)),
            std::string(engine::hindiPlanetName(*planet)) };
    }

    bool isBody(const AskedBody& body, Planet planet)
    {
        // With no planet set the body is Rahu or Ketu, and both match the same node entry; the
        // ketu flag plays no part in the match.
        return body.planet ? planet == *body.planet : isLunarNode(planet);
    }

    // The body's next sign ingress after today, in its own sign (Ketu's
    // opposite the node's).
    std::optional<engine::TransitEvent> nextIngress(const SkySource& sky,
        const app::CastKundli& natal, const AskedBody& body, const engine::CivilDate& today)
    {
        // Counts calendar years, this one included: a question in 2026 searches 2026 to 2029, so
        // one asked in December looks only a little over three years ahead.
        for (int year = today.year; year < today.year + ChangeYearsAhead; ++year) {
            // The event is a copy because Ketu's sign is rewritten in it before it is returned.
            for (engine::TransitEvent event : sky.transitCalendar(natal, year).events) {
                // An ingress dated today is passed over, so the date given lies in the future. The
                // first match is returned, which relies on each year's events being in date order.
                if (event.type != engine::TransitEventType::signIngress
                    || !isBody(body, event.planet) || !(today < event.date))
                    continue;
                if (body.ketu) event.sign = oppositeSign(event.sign);
                return event;
            }
        }
        return std::nullopt;
    }

} // namespace

std::optional<AnswerResult> answerPlanetToday(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const std::optional<AskedBody> body
        = askedBody(answer_text::slotText(question.match.slotMap, "planet"));
    if (!body) return std::nullopt;
    const engine::InterpretationLocale locale = question.locale;
    try {
        const engine::TransitSnapshot snapshot = sky.transits(natal, question.now);
        const auto position = std::find_if(snapshot.transits.begin(), snapshot.transits.end(),
            [&](const engine::TransitPosition& p) { return isBody(*body, p.planet); });
        // Without a position there is nothing to say, so the caller gets no answer instead of an
        // error text.
        if (position == snapshot.transits.end()) return std::nullopt;
        std::string sign = position->sign;
        int fromLagna = position->houseFromLagna;
        int fromMoon = position->houseFromMoon;
        // The sign and both houses have to turn together. With the node in house 3 from Lagna and
        // 11 from the Moon, Ketu is in 9 and 5.
        if (body->ketu) {
            sign = oppositeSign(sign);
            fromLagna = oppositeHouse(fromLagna);
            fromMoon = oppositeHouse(fromMoon);
        }
        const std::string lagna = std::to_string(fromLagna);
        const std::string moon = std::to_string(fromMoon);
        const std::string hiSign = engine::hindiName(sign);
        // A house from the Moon of 0 is left out of the sentence in both languages, and out of the
        // card below.
        std::vector<answer_text::LinePair> lines { {
            body->name + " today: in " + sign + ", house " + lagna + " from your Lagna"
                + (fromMoon > 0 ? " and house " + moon + " from your Moon." : "."),
            body->hindiName + " आज " + hiSign + " राशि में है — लग्न से भाव " + lagna
                + (fromMoon > 0 ? ", चंद्र से भाव " + moon + "।" : "।"),
        } };
        const engine::CivilDate today = natal.today(question.now);
        // The Moon gets no next-change line, as it changes sign every two to three days. For the
        // nodes the planet is empty, which compares unequal to the Moon, so they keep theirs.
        if (body->planet != Planet::moon) {
            // When no ingress falls within the searched years, the line is dropped and the
            // position stands alone.
            if (const auto next = nextIngress(sky, natal, *body, today)) {
                const std::string date = answer_text::shortDate(next->date);
                lines.push_back(
                    { "Next change: " + body->name + " enters " + next->sign + " on " + date + ".",
                        "अगला परिवर्तन: " + date + " को " + body->hindiName + " का "
                            + engine::hindiName(next->sign) + " राशि में प्रवेश।" });
            }
        }
        AnswerResult answer;
        // Only the sign follows the locale here; the title and the house text stay English.
        answer.cards.emplace_back(GuruFactCard { body->name + " today",
            locale == engine::InterpretationLocale::hi ? hiSign : sign,
            "House " + lagna + " from Lagna"
                + (fromMoon > 0 ? " · " + moon + " from Moon" : std::string()) });
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Transits", answer_text::pairedLines(lines, locale), locale) });
        return answer;
    } catch (const std::exception&) {
        // Covers the snapshot and the calendar scans alike: a failure while looking for the next
        // ingress also replaces the position already found.
        return textOnly(bilingual(
            "Could not compute current transits.", "वर्तमान गोचर नहीं निकाला जा सका।", locale));
    }
}

} // namespace velari::assistant
