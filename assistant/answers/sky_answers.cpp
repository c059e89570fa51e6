/*
 * Turns computed sky data into chat replies: KP lords, a question chart, the yearly solar return,
 * present transits, and dated timelines of Sade Sati and transit events. Data flows one way, from
 * the question's slots or typed words to a calculation by SkySource, then to bilingual text and,
 * for several replies, cards. The calculations run inside try blocks, so a std::exception from
 * them becomes a short failure message in the question's language. Both timelines go through
 * scanEvents, which walks calendar years while a callback selects each year's events. The
 * functions share constants but keep no state between calls.
 */
#include "assistant/answers/sky_answers.h"
#include "engine/text/hindi_names.h"

#include "app/format/date_format.h"
#include "app/format/formatting.h"
#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/dosha_knowledge.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/kp/kp_calculator.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar.h"
#include "engine/timing/prashna.h"
#include "engine/timing/varshaphal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velari::assistant {

namespace {

    using engine::bilingual;
    using engine::CivilDate;
    using engine::Planet;

    // Joins with a newline between entries and none at the end; an empty list gives an empty
    // string. The separator waits until there is text, so empty entries at the front leave no
    // blank lines.
    std::string lines(const std::vector<std::string>& texts)
    {
        std::string text;
        for (const std::string& line : texts) {
            if (!text.empty()) text += "\n";
            text += line;
        }
        return text;
    }

    // Accepts both node variants, so a question about Rahu or Ketu finds the node's events
    // whichever variant the calendar carries.
    bool isNode(Planet planet)
    {
        return planet == Planet::meanNode || planet == Planet::trueNode;
    }

    // Counts forward through the twelve signs and wraps: index 10 plus 6 steps is 16, which lands
    // on index 4. The steps must not be negative, because they are cast to an unsigned type before
    // the modulo. A name that is not in SignNames comes back unchanged.
    std::string signAfter(const std::string& sign, int steps)
    {
        for (std::size_t i = 0; i < engine::SignNames.size(); ++i)
            if (engine::SignNames[i] == sign)
                return std::string(engine::SignNames[(i + static_cast<std::size_t>(steps)) % 12]);
        return sign;
    }

    // A lunar node's event as Ketu's: the opposite sign and house.
    engine::TransitEvent asKetu(engine::TransitEvent event)
    {
        // Maps houses 1 to 12 onto the one six places on: 1 gives 7, 7 gives 1 and 12 gives 6.
        // Zero stands for no house here and must stay zero, or the formula would turn it into
        // house 6.
        const auto opposite = [](int house) { return house == 0 ? 0 : (house + 5) % 12 + 1; };
        event.natalHouse = opposite(event.natalHouse);
        event.previousNatalHouse = opposite(event.previousNatalHouse);
        if (!event.sign.empty()) event.sign = signAfter(event.sign, 6);
        // The description is rebuilt after the houses and sign have been turned, since it is made
        // from the turned values. A node's move from house 2 to house 3 therefore reads "Ketu
        // moves to natal house 9 from 8". Other event types lose their text, which makes
        // eventTexts build one from the planet and type.
        switch (event.type) {
        case engine::TransitEventType::signIngress:
            event.description = "Ketu enters " + event.sign;
            break;
        case engine::TransitEventType::natalHouseChange:
            event.description = "Ketu moves to natal house " + std::to_string(event.natalHouse)
                + " from " + std::to_string(event.previousNatalHouse);
            break;
        default:
            event.description.clear();
            break;
        }
        return event;
    }

    // The bodies KP leaves out, as a question may name them.
    struct OuterBodyWord {
        // The form searched for in the normalised question; one body may have several rows, one
        // for each spelling.
        const char* word;
        // The English name handed back, which the caller translates for the Hindi half of its
        // reply.
        const char* name;
    };
    // (Their Indian names, Harshal and Varun, are also given names, so they
    // are not read as the planets.)
    constexpr OuterBodyWord OuterBodyWords[] { { "uranus", "Uranus" }, { "यूरेनस", "Uranus" },
        { "neptune", "Neptune" }, { "नेपच्यून", "Neptune" }, { "pluto", "Pluto" },
        { "प्लूटो", "Pluto" } };

    // The name of a body KP does not read that the question asks about:
    // from the planet slot, else from the question's own words.
    std::optional<std::string> outerBodyAskedFor(
        const std::optional<Planet>& planet, const std::string& typedQuestion)
    {
        // A planet from the slot settles the matter alone: one that is in KpPlanetOrder returns
        // nothing even if the question also mentions an outer body. The typed words are read only
        // when the slot gave no planet.
        if (planet) {
            if (std::find(engine::KpPlanetOrder.begin(), engine::KpPlanetOrder.end(), *planet)
                == engine::KpPlanetOrder.end())
                return std::string(engine::displayName(*planet));
            return std::nullopt;
        }
        // The table is searched in its own order, so a question that names two of these bodies
        // gets the one listed first, not the one typed first.
        const std::string normalised = normaliseQuery(typedQuestion);
        for (const OuterBodyWord& body : OuterBodyWords)
            if (containsWholeWord(normalised, body.word)) return std::string(body.name);
        return std::nullopt;
    }

} // namespace

// Answers for a planet when one is named, otherwise for a house cusp. The check for outer bodies
// has to come before that choice: a body known only from the typed words leaves no planet set, and
// the question would otherwise fall through to a cusp.
AnswerResult answerKpQuery(const SkySource& sky, const app::CastKundli& natal,
    const TimeQuestion& question, const std::string& typedQuestion)
{
    const engine::InterpretationLocale locale = question.locale;
    const std::optional<std::string> planetWord
        = answer_text::slotText(question.match.slotMap, "planet");
    const std::optional<Planet> planet = planetFromWord(planetWord);
    // KP reads the seven grahas and the nodes; another body gets no cusp's
    // lords in its place.
    if (const auto outer = outerBodyAskedFor(planet, typedQuestion)) {
        return textOnly(
            bilingual("KP does not use " + *outer + ": it reads the seven grahas, Rahu and Ketu.",
                "KP में " + answer_text::nameIn(*outer, engine::InterpretationLocale::hi)
                    + " का प्रयोग नहीं होता: यह सात ग्रह, राहु और केतु पढ़ता है।",
                locale));
    }
    // The name under which the planet's row is looked up; left empty, it selects the cusp branch.
    // The two node words are matched directly, and a planet resolved by planetFromWord is assigned
    // last, so it takes precedence.
    std::optional<std::string> graha;
    if (planetWord == "rahu") graha = "Rahu";
    if (planetWord == "ketu") graha = "Ketu";
    if (planet) graha = std::string(engine::displayName(*planet));
    try {
        const engine::KpChart kp = sky.kp(natal);
        // A missing house means the seventh. The clamp turns 0 into 1 and 15 into 12, which keeps
        // the index house - 1 used for the cusp between 0 and 11.
        const int house = std::clamp(
            answer_text::slotNumber(question.match.slotMap, "house").value_or(7), 1, 12);
        AnswerResult answer;
        std::string fact;
        const auto hindi = [](const std::string& name) {
            return answer_text::nameIn(name, engine::InterpretationLocale::hi);
        };
        // Writes the same two lines for a cusp or a planet, so the branches differ only in the
        // heads they pass and the lords they look up. Both languages are composed each time and
        // pairedLines receives the locale. The Hindi text uses the hindi helper, which ignores the
        // reply's locale, while the cards use named, which follows it.
        const auto describe = [&](const std::string& enHead, const std::string& hiHead,
                                  const engine::KpLords& lords) {
            const std::string pada = std::to_string(lords.pada);
            return answer_text::pairedLines(
                { { enHead + lords.sign + " · " + lords.nakshatra + " pada " + pada,
                      hiHead + hindi(lords.sign) + " · " + hindi(lords.nakshatra) + " पाद "
                          + pada },
                    { "Sign lord " + lords.signLord + " · Star lord " + lords.starLord
                            + " · Sub-lord " + lords.subLord,
                        "राशि स्वामी " + hindi(lords.signLord) + " · नक्षत्र स्वामी "
                            + hindi(lords.starLord) + " · उप-स्वामी " + hindi(lords.subLord) } },
                locale);
        };
        // A card's value and note name their lords in the reply's language.
        const auto named
            = [&](const std::string& name) { return answer_text::nameIn(name, locale); };
        if (!graha) {
            const engine::KpLords& lords = kp.cusps.at(static_cast<std::size_t>(house - 1));
            const std::string h = std::to_string(house);
            answer.cards.emplace_back(
                GuruFactCard { bilingual("House " + h + " cusp", h + "वें भाव की कस्प", locale),
                    named(lords.subLord), named(lords.sign) + " · STL " + named(lords.starLord) });
            fact = describe("House " + h + " cusp: ", "भाव " + h + " कस्प: ", lords);
        } else {
            const std::string& name = *graha;
            // A null row means the chart holds no lords under this name. The reply then ends as
            // plain text, before any card is added.
            const engine::KpPlanetLords* entry = kp.row(name);
            if (!entry) {
                return textOnly(bilingual("Could not resolve KP data for " + name + ".",
                    hindi(name) + " के लिए KP डेटा नहीं मिला।", locale));
            }
            answer.cards.emplace_back(
                GuruFactCard { bilingual(name + " sub-lord", hindi(name) + " उप-स्वामी", locale),
                    named(entry->lords.subLord),
                    "STL " + named(entry->lords.starLord) + " · SSL "
                        + named(entry->lords.subSubLord) });
            fact = describe(name + ": ", hindi(name) + ": ", entry->lords);
        }
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Chart fact", fact, locale),
                section("Guidance",
                    bilingual("KP sub-lords refine timing and event triggers — combine with dasha "
                              "and transits.",
                        "KP उप-स्वामी समय और घटना सूक्ष्मता देते हैं — दशा और गोचर के साथ देखें।", locale),
                    locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not compute KP sub-lords for this chart.",
            "इस कुंडली के लिए KP उप-स्वामी नहीं निकाले जा सके।", locale));
    }
}

// The chart is cast for the moment of the question at the default city, so no birth data is
// needed. The typed question does not affect the calculation; it is only quoted in the reply and
// passed on with the chart card.
AnswerResult answerPrashna(const SkySource& sky, const std::string& typedQuestion,
    const std::string& defaultCity, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        // The place comes first because the chart needs both its coordinates and its clock offset.
        // It is resolved inside the try, so an exception over the city ends in the message that
        // points to Settings.
        const ResolvedPlace place = resolveLocation(sky, defaultCity);
        const engine::PrashnaResult prashna
            = sky.prashna(place.location, question.now, place.clock.offsetClock());
        const bool favourable = prashna.outcome == engine::PrashnaOutcome::favourable;
        const bool unfavourable = prashna.outcome == engine::PrashnaOutcome::unfavourable;
        // An outcome that is neither favourable nor unfavourable counts as mixed, here and in the
        // Hindi verdict below. The metric card gets only the favourable flag, so mixed and weak
        // look alike to that flag and differ by their words.
        const std::string strength = favourable ? "Strong" : unfavourable ? "Weak" : "Mixed";
        const std::string verdict = bilingual(prashna.verdict,
            favourable         ? "अनुकूल — संकेत सकारात्मक परिणाम का समर्थन करते हैं।"
                : unfavourable ? "प्रतिकूल — महत्वपूर्ण बाधाएँ संकेतित हैं।"
                               : "मिश्रित — परिणाम प्रयास और समय पर निर्भर।",
            locale);
        // The detail level decides whether up to 2, 3 or 5 notes are used; a chart with fewer
        // notes gives what it has. The notes keep the engine's order, so those at the end are the
        // ones cut.
        const std::size_t shown = answer_text::itemsByDetail(question.detail, 2, 3, 5);
        std::vector<std::string> indicators;
        for (std::size_t i = 0; i < prashna.notes.size() && i < shown; ++i)
            indicators.push_back(prashna.notes[i]);
        std::string asked = typedQuestion;
        const auto first = asked.find_first_not_of(" \t\r\n");
        asked = first == std::string::npos
            ? std::string()
            : asked.substr(first, asked.find_last_not_of(" \t\r\n") - first + 1);

        AnswerResult answer;
        answer.cards.emplace_back(GuruChartCard { bilingual("Prashna chart", "प्रश्न कुंडली", locale),
            prashna.chart, std::nullopt,
            bilingual("Click for the full Prashna screen", "पूर्ण प्रश्न स्क्रीन के लिए क्लिक करें", locale),
            true, asked });
        answer.cards.emplace_back(GuruFactCard { bilingual("Verdict", "निर्णय", locale), verdict,
            "Lagna " + prashna.lagnaSign + " · Moon H" + std::to_string(prashna.moonHouse) });
        answer.cards.emplace_back(
            GuruMetricCard { bilingual("Strength", "बल", locale), strength, verdict, favourable });
        // Cards stop at three even when the detail level allows five notes; the remaining two then
        // appear only among the bullets of the text.
        for (std::size_t i = 0; i < indicators.size() && i < 3; ++i)
            answer.cards.emplace_back(
                GuruFactCard { bilingual("Indicator", "संकेत", locale), indicators[i], "" });
        // These bullets share the Guidance section with the closing caveat. The newline between
        // them is added only when there are bullets, so that the caveat does not start on an empty
        // line.
        std::vector<std::string> bullets;
        for (const std::string& note : indicators)
            bullets.push_back(bullet(note));
        const std::string house = std::to_string(prashna.moonHouse);
        answer.text = composeReply(classicalIntro(locale),
            { section("Chart fact",
                  answer_text::pairedLines(
                      { { "Prashna for \"" + asked + "\" at " + place.place.name,
                            "प्रश्न: \"" + asked + "\" — " + place.place.name },
                          { "Lagna: " + prashna.lagnaSign + " · Moon: " + prashna.moonSign
                                  + " (house " + house + ")",
                              "लग्न: " + engine::hindiName(prashna.lagnaSign)
                                  + " · चंद्र: " + engine::hindiName(prashna.moonSign) + " (भाव "
                                  + house + ")" } },
                      locale),
                  locale),
                section("Meaning", verdict, locale),
                // One guidance section: the chart's pointers, then the caveat.
                section("Guidance",
                    lines(bullets) + (bullets.empty() ? "" : "\n")
                        + bilingual("Prashna reflects the question moment — use alongside your "
                                    "natal chart for major life decisions.",
                            "प्रश्न कुंडली प्रश्न क्षण को दर्शाती है — बड़े निर्णयों में जन्म कुंडली के "
                            "साथ देखें।",
                            locale),
                    locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not cast Prashna chart. Check city in Settings.",
            "प्रश्न कुंडली नहीं बनी। Settings में शहर जांचें।", locale));
    }
}

// Reports one solar-return year: the annual chart's lagna, its lord and Muntha, the mudda period
// running now if there is one, and the tajika yogas found.
AnswerResult answerVarshaphal(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    // Without a year slot, the current year is taken from the kundli's own calendar day, which
    // near New Year can differ from the computer's. The value is fixed outside the try because the
    // failure reply needs it too.
    const int year = answer_text::slotNumber(question.match.slotMap, "year")
                         .value_or(natal.today(question.now).year);
    try {
        const engine::VarshaphalYear varsha = sky.varshaphal(natal, year);
        // The return on the kundli's own clock, never the computer's.
        const engine::CivilDateTime returned = natal.wallClock(varsha.solarReturn);
        const std::string returnText = app::formatDatePattern(returned, "yMMMd") + ", "
            + app::formatClockTime(returned, question.use24HourTime);
        // Looked up for the moment of the question, not for the year asked about. When no period
        // covers that moment, as can happen with a past or future year, the period card is left
        // out and the meaning text stays empty.
        const std::optional<engine::MuddaPeriod> running
            = engine::muddaPeriodAt(varsha.muddaPeriods, question.now);
        // Each sign spans 30 degrees, so an ascendant of 275 gives floor(9.17) = 9, and exactly
        // 360 wraps to 0.
        const int lagna
            = static_cast<int>(std::floor(varsha.annualChart.houses.ascendant / 30.0)) % 12;
        // In C++ the remainder of a negative number is negative: an ascendant of -10 gives -1
        // above. Adding 12 before the second modulo makes that 11, so the cast to an unsigned
        // index stays within the table.
        const std::string varshaLagna(
            engine::SignNames[static_cast<std::size_t>((lagna + 12) % 12)]);
        const std::string y = std::to_string(year);
        const std::string munthaHouse = std::to_string(varsha.munthaHouse);

        AnswerResult answer;
        // The reply carries its year on success and on failure alike, so a caller can tell which
        // year was meant in both cases.
        answer.year = year;
        answer.cards.emplace_back(GuruFactCard { bilingual("Varsha lagna", "वर्ष लग्न", locale),
            answer_text::nameIn(varshaLagna, locale),
            bilingual("Solar return " + y, "सौर वर्ष " + y, locale) });
        answer.cards.emplace_back(GuruFactCard { bilingual("Varshesh", "वर्षेश", locale),
            answer_text::nameIn(varsha.lagnaLord, locale),
            bilingual("Muntha H" + munthaHouse + " · " + varsha.munthaSign,
                "मुंठ H" + munthaHouse + " · " + engine::hindiName(varsha.munthaSign), locale) });
        std::string meaning;
        if (running) {
            // The end date is formatted once, on the kundli's clock, and used in both the card and
            // the sentence, so the two cannot disagree.
            const std::string end = app::formatDatePattern(natal.wallClock(running->end), "yMMMd");
            answer.cards.emplace_back(
                GuruPeriodCard { answer_text::cardLabel("Mudda dasha", "मुद्दा दशा", locale),
                    answer_text::nameIn(running->lord, locale),
                    app::formatDatePattern(natal.wallClock(running->start), "yMMMd"), end, "" });
            meaning = bilingual("Running mudda dasha: " + running->lord + " until " + end + ".",
                "चल रही मुद्दा दशा: " + engine::hindiName(running->lord) + " (" + end + " तक)।",
                locale);
        }
        answer.cards.emplace_back(
            GuruChartCard { bilingual("Varshaphal chart", "वर्षफल कुंडली", locale), varsha.annualChart,
                std::nullopt, returnText, false, "", app::GuruDeepLink::yearlyForecast });
        std::vector<std::string> tajika;
        // Up to 1, 2 or 4 yogas are listed by name, depending on the detail level. A concise reply
        // passes an empty string in place of the Outlook section, so whatever is collected here
        // does not appear in it.
        const std::size_t shown = answer_text::itemsByDetail(question.detail, 1, 2, 4);
        for (std::size_t i = 0; i < varsha.tajikaYogas.size() && i < shown; ++i)
            tajika.push_back(bullet(varsha.tajikaYogas[i].name));
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Chart fact",
                  answer_text::pairedLines(
                      { { y + " solar return · Varsha lagna " + varshaLagna,
                            y + " सौर वर्ष · वर्ष लग्न " + engine::hindiName(varshaLagna) },
                          { "Varshesh " + varsha.lagnaLord + " · Muntha in " + varsha.munthaSign
                                  + " (house " + munthaHouse + ")",
                              "वर्षेश " + engine::hindiName(varsha.lagnaLord) + " · मुंठ "
                                  + engine::hindiName(varsha.munthaSign) + " (भाव " + munthaHouse
                                  + ")" },
                          { "Solar return: " + returnText, "सौर वर्ष: " + returnText } },
                      locale),
                  locale),
                section("Meaning", meaning, locale),
                question.detail == GuruReplyDetail::concise
                    ? std::string()
                    : section("Outlook", lines(tajika), locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        AnswerResult failed = textOnly(bilingual("Could not compute Varshaphal for this year.",
            "इस वर्ष का वर्षफल नहीं निकाला जा सका।", locale));
        failed.year = year; // the year asked about, not this one
        return failed;
    }
}

// Gives a text-only reply, with no cards, in two stages: SkySource takes a snapshot of the sky for
// the moment of the question, and the insights engine reads that snapshot against the birth chart.
AnswerResult answerTransits(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const engine::TransitSnapshot snapshot = sky.transits(natal, question.now);
        // The engine gets the moment as wall-clock time on the kundli's own clock, like the birth
        // time beside it, and the snapshot converted to its own input form.
        const engine::ChartInsights insights
            = engine::InsightsEngine {}.analyse(natal.profile.birthDateTime, natal.chart, locale,
                natal.wallClock(question.now), engine::insightTransitsOf(snapshot));
        // Leaves early with a plain message, since the code below would otherwise compose a
        // Transits section without a single bullet.
        if (insights.transitRows.empty())
            return textOnly(bilingual(
                "Transit data is not available right now.", "गोचर डेटा अभी उपलब्ध नहीं है।", locale));
        // A bilingual bullet keeps each half on one line, so that the Hindi
        // line stands at once under its English one.
        const auto half
            = [locale](const engine::TransitInsight& row, engine::InterpretationLocale l) {
                  // In a one-language reply the row's detail is used as it stands and the
                  // requested language is ignored, so both halves of the pair hold the same text.
                  // Only a bilingual reply resolves each language separately and flattens it,
                  // turning "a\nb" into "a b".
                  if (locale != engine::InterpretationLocale::bilingual) return row.detail;
                  std::string text = row.detailPair.resolve(l);
                  std::replace(text.begin(), text.end(), '\n', ' ');
                  return text;
              };
        std::vector<answer_text::LinePair> rows;
        // Shows up to 4, 7 or 12 rows by detail level. The engine's order is kept, so a shorter
        // reply is the beginning of a longer one.
        const std::size_t shown = answer_text::itemsByDetail(question.detail, 4, 7, 12);
        for (std::size_t i = 0; i < insights.transitRows.size() && i < shown; ++i) {
            const engine::TransitInsight& row = insights.transitRows[i];
            // Each bullet names its planet in the reply's language; in a
            // bilingual reply the Hindi line stands under its English bullet.
            const std::string house = std::to_string(row.houseFromLagna);
            rows.push_back(
                { std::string(engine::displayName(row.planet)) + " in " + row.sign + " (house "
                        + house + " from Lagna): " + half(row, engine::InterpretationLocale::en),
                    std::string(engine::hindiPlanetName(row.planet)) + " "
                        + engine::hindiName(row.sign) + " राशि में (लग्न से भाव " + house
                        + "): " + half(row, engine::InterpretationLocale::hi) });
        }
        return textOnly(composeReply(chartIntro(natal.profile.name, locale),
            { section("Transits", answer_text::pairedBullets(rows, locale), locale) }));
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute current transits.", "वर्तमान गोचर नहीं निकाला जा सका।", locale));
    }
}

namespace {

    // The events a timeline lists: those of the named year, or, without one,
    // those from today on over the years ahead until `count` are found.
    // `pick` gives a year's events.
    template <typename Pick>
    std::vector<engine::TransitEvent> scanEvents(const SkySource& sky, const app::CastKundli& natal,
        std::optional<int> year, const CivilDate& from, std::size_t count, Pick pick)
    {
        // Events are kept in the order they are found and never sorted here. Because the scan
        // stops at the count, pick has to return a year's events in date order if the earliest
        // ones are to be kept.
        std::vector<engine::TransitEvent> found;
        const int first = year.value_or(from.year);
        // A named year is scanned alone. Otherwise the span starts with the current calendar year,
        // which counts as the first of the years ahead.
        const int years = year ? 1 : TimelineYearsAhead;
        // The count is tested before pick is called, so years beyond the last needed one are not
        // computed, and a count of zero returns an empty list without computing anything.
        for (int y = first; y < first + years && found.size() < count; ++y) {
            for (const engine::TransitEvent& event : pick(y)) {
                // The cut at today applies only to the open search; a named year keeps its past
                // events. An event dated today is kept, as only earlier dates are skipped.
                if (!year && event.date < from) continue;
                found.push_back(event);
                // Leaves the current year as soon as the count is reached; the outer condition
                // alone would let a year with many events overshoot it.
                if (found.size() == count) break;
            }
        }
        return found;
    }

    bool asksForEnd(const std::string& normalised)
    {
        // Whole words are required, so that "weekend" or "friend" does not pass for "end".
        for (const char* word : { "end", "ends", "over", "finish", "khatam", "समाप्त", "खत्म" })
            if (containsWholeWord(normalised, word)) return true;
        return false;
    }

    bool asksToLeave(const std::string& normalised)
    {
        for (const char* word : { "leave", "leaves", "exit", "exits", "out of" })
            if (containsWholeWord(normalised, word)) return true;
        // The Hindi verb is searched as a bare stem anywhere in the text, because its endings
        // change with tense and person and a whole-word test would miss those forms.
        return normalised.find("छोड़") != std::string::npos;
    }

    // The sign Saturn enters is appended directly, hence the space at the end.
    constexpr const char* SadeSatiEnds = "Sade Sati ends as Saturn enters ";

    // An event of a timeline with its text in both languages.
    struct DatedText {
        // Kept beside the text because sorting and the date labels need the event's date. The text
        // is separate since the end of Sade Sati gets wording of its own.
        engine::TransitEvent event;
        engine::BilingualText text;
    };

    // An event of the timeline in both languages. A node's event read as
    // Ketu's names Ketu, whom the node's own name would not.
    answer_text::LinePair eventTexts(const engine::TransitEvent& event, bool ketu)
    {
        // An event without a description is named by its planet and the name of its type, so that
        // its line does not end up blank after the date.
        const std::string en = event.description.empty()
            ? std::string(engine::displayName(event.planet)) + " "
                + std::string(engine::enumName(event.type))
            : event.description;
        // The general Hindi text is replaced for just the two event types that asKetu rewrites.
        // The sign and houses are read as they stand, so with the ketu flag set the event must
        // already have gone through asKetu.
        std::string hi = engine::eventTextPair(event).hi;
        if (ketu && event.type == engine::TransitEventType::signIngress)
            hi = "केतु का " + engine::hindiName(event.sign) + " राशि में प्रवेश";
        if (ketu && event.type == engine::TransitEventType::natalHouseChange)
            hi = "केतु का जन्म कुंडली के " + engine::hindiHouseOrdinal(event.previousNatalHouse)
                + " भाव से " + engine::hindiHouseOrdinal(event.natalHouse) + " भाव में प्रवेश";
        return { en, hi };
    }

} // namespace

// Fills one list from up to two scans, the end of a running Sade Sati and the starts of its
// phases, then sorts them by date. The detail level limits the list to 2, 4 or 6 entries in total.
AnswerResult answerSadeSatiTimeline(const SkySource& sky, const app::CastKundli& natal,
    const TimeQuestion& question, const std::string& typedQuestion)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const std::optional<int> year = answer_text::slotNumber(question.match.slotMap, "year");
        const CivilDate from = natal.today(question.now);
        const std::size_t count = answer_text::itemsByDetail(question.detail, 2, 4, 6);
        std::vector<DatedText> events;
        // Asked during Sade Sati when it ends: the day Saturn leaves the
        // second sign from the Moon comes first.
        const engine::ChartPlanet* moon = natal.chart.planetEntry(Planet::moon);
        // The cheap tests stand first, so the present transits are computed only for a question
        // about the end that names no year. The Moon must be found as well, because the end sign
        // is counted from its sign.
        if (!year && moon && asksForEnd(normaliseQuery(typedQuestion))
            && sky.transits(natal, question.now).sadeSati.isActive) {
            // Sade Sati covers the sign before the Moon's, the Moon's own and the one after, so it
            // ends on entry into the sign two places on. A Moon at index 11 gives 13 % 12 = 1:
            // with the Moon in Pisces, Saturn enters Taurus.
            const std::string endSign(
                engine::SignNames[static_cast<std::size_t>((moon->position.signIndex() + 2) % 12)]);
            // The Sade Sati scan dates the end as the day Saturn leaves the
            // three signs; the full calendar would scan every body for it.
            const auto ends = scanEvents(sky, natal, std::nullopt, from, 1, [&](int y) {
                std::vector<engine::TransitEvent> picked;
                for (const engine::TransitEvent& event : sky.sadeSatiChanges(natal, y))
                    if (event.phase == "inactive") picked.push_back(event);
                return picked;
            });
            // The loop works on a copy because the description is replaced. It runs at most once,
            // and not at all if no end turned up within the years searched.
            for (engine::TransitEvent end : ends) {
                end.description = SadeSatiEnds + endSign;
                events.push_back({ end,
                    { end.description,
                        "साढ़े साती समाप्त: शनि का " + engine::hindiName(endSign)
                            + " राशि में प्रवेश" } });
            }
        }
        // Asks only for the places still free: with a count of 4 and the end already listed, 3 are
        // left. The min keeps the unsigned subtraction from wrapping round to a huge count if the
        // list were ever longer than the limit.
        for (const engine::TransitEvent& event :
            scanEvents(sky, natal, year, from, count - std::min(count, events.size()), [&](int y) {
                std::vector<engine::TransitEvent> starts = sky.sadeSatiChanges(natal, y);
                // Inactive phases are dropped before they are counted, so an end found above is
                // not listed twice and does not use up another place.
                std::erase_if(starts, [](const auto& e) { return e.phase == "inactive"; });
                return starts;
            }))
            events.push_back({ event, engine::eventTextPair(event) });
        // The end was added first to secure its place within the count, not its position. A phase
        // that starts before it moves ahead of it here, so the rows and cards run by date.
        std::sort(events.begin(), events.end(),
            [](const auto& a, const auto& b) { return a.event.date < b.event.date; });

        const std::string y = year ? std::to_string(*year) : std::string();
        if (events.empty()) {
            return textOnly(year
                    ? bilingual("No Sade Sati phase changes found in " + y + ".",
                        y + " में साढ़े साती चरण परिवर्तन नहीं मिला।", locale)
                    : bilingual("No Sade Sati phase changes found in the next 30 years.",
                        "अगले 30 वर्षों में साढ़े साती चरण परिवर्तन नहीं मिला।", locale));
        }
        AnswerResult answer;
        std::vector<answer_text::LinePair> rows;
        for (const DatedText& item : events) {
            const std::string& en = item.text.en;
            const std::string& hi = item.text.hi;
            const std::string date = answer_text::shortDate(item.event.date);
            rows.push_back({ date + " — " + en, date + " — " + hi });
            // A card has room for one language: a Hindi reply gets Hindi, while a bilingual one
            // gets English here and both languages in the bullets.
            answer.cards.emplace_back(
                GuruDatedItem { date, locale == engine::InterpretationLocale::hi ? hi : en });
        }
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Chart fact",
                  year ? bilingual(
                      "Sade Sati phase dates in " + y + ":", y + " में साढ़े साती चरण तिथियाँ:", locale)
                       : bilingual(
                           "Upcoming Sade Sati phase dates:", "आगामी साढ़े साती चरण तिथियाँ:", locale),
                  locale),
                section("Meaning", answer_text::pairedBullets(rows, locale), locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute Sade Sati timeline.", "साढ़े साती समयरेखा नहीं निकाली जा सकी।", locale));
    }
}

// Lists dated calendar events, narrowed by whichever of planet, house and year the question
// supplies. If a named planet has no move that fits the house, its other events are listed
// instead.
AnswerResult answerTransitTimeline(const SkySource& sky, const app::CastKundli& natal,
    const TimeQuestion& question, const std::string& typedQuestion)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const std::optional<int> year = answer_text::slotNumber(question.match.slotMap, "year");
        const std::optional<std::string> word
            = answer_text::slotText(question.match.slotMap, "planet");
        // The node words are kept apart from the planet because they match by isNode rather than
        // by one planet value, and because Ketu's events must also be derived from the node's.
        const bool rahu = word == "rahu";
        const bool ketu = word == "ketu";
        const std::optional<Planet> planet = planetFromWord(word);
        const std::optional<int> house = answer_text::slotNumber(question.match.slotMap, "house");
        const bool leaving = asksToLeave(normaliseQuery(typedQuestion));
        const CivilDate from = natal.today(question.now);
        const std::size_t count = answer_text::itemsByDetail(question.detail, 3, 6, 10);

        // Builds the callback for scanEvents. byHouse is captured by copy because it is a
        // parameter that is gone once this lambda returns; the rest is captured by reference and
        // lives until the function ends.
        const auto matching = [&](bool byHouse) {
            return [&, byHouse](int y) {
                std::vector<engine::TransitEvent> picked;
                // Each event is taken by value so that asKetu can replace it without touching the
                // calendar. When neither a node nor a planet was named, the events of every body
                // go on to the house test.
                for (engine::TransitEvent event : sky.transitCalendar(natal, y).events) {
                    if (rahu || ketu) {
                        if (!isNode(event.planet)) continue;
                        // The change to Ketu has to come before the house test. For a question
                        // about Ketu in house 4, the node's move into house 10 is turned into a
                        // move into house 4 and then matches.
                        if (ketu) event = asKetu(event);
                    } else if (planet && event.planet != *planet) {
                        continue;
                    }
                    if (byHouse && house) {
                        // Only the moves into the house, or out of it when
                        // the question asks when the planet leaves.
                        if (event.type != engine::TransitEventType::natalHouseChange) continue;
                        // For a move from house 4 to house 5, a plain question matches on 5 and a
                        // question about leaving matches on 4.
                        if ((leaving ? event.previousNatalHouse : event.natalHouse) != *house)
                            continue;
                    }
                    picked.push_back(event);
                }
                return picked;
            };
        };
        // The house filter is requested first; without a house slot it has no effect and the
        // planet alone decides.
        std::vector<engine::TransitEvent> events
            = scanEvents(sky, natal, year, from, count, matching(true));
        const bool named = planet || rahu || ketu;
        // A second scan without the house is worth its cost only if there was a house to drop and
        // a named planet to hold on to. With no planet named it would list every body's events, so
        // the reply says instead that nothing matched.
        if (events.empty() && named && house)
            events = scanEvents(sky, natal, year, from, count, matching(false));

        const std::string y = year ? std::to_string(*year) : std::string();
        if (events.empty()) {
            return textOnly(
                year ? bilingual(
                    "No matching transit events found for " + y + ". Try naming a planet or house.",
                    y + " के लिए कोई मेल खाता गोचर नहीं मिला। ग्रह या भाव बताएं।", locale)
                     : bilingual("No matching transit events found for the next 30 years. Try "
                                 "naming a planet or house.",
                         "अगले 30 वर्षों के लिए कोई मेल खाता गोचर नहीं मिला। ग्रह या भाव बताएं।", locale));
        }
        AnswerResult answer;
        std::vector<answer_text::LinePair> rows;
        for (const engine::TransitEvent& event : events) {
            const answer_text::LinePair texts = eventTexts(event, ketu);
            const std::string date = answer_text::shortDate(event.date);
            rows.push_back({ date + " — " + texts.en, date + " — " + texts.hi });
            // In English and bilingual replies, an event without a description shows its planet
            // and sign on the card, whereas the bullet from eventTexts shows the planet and the
            // type of event.
            answer.cards.emplace_back(GuruDatedItem { date,
                locale == engine::InterpretationLocale::hi ? texts.hi
                    : event.description.empty()
                    ? std::string(engine::displayName(event.planet)) + " · " + event.sign
                    : event.description });
        }
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Transits",
                  year ? bilingual(
                      "Key transit dates in " + y + ":", y + " की प्रमुख गोचर तिथियाँ:", locale)
                       : bilingual("Upcoming transit dates:", "आगामी गोचर तिथियाँ:", locale),
                  locale),
                section("Meaning", answer_text::pairedBullets(rows, locale), locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute transit timeline.", "गोचर समयरेखा नहीं निकाली जा सकी।", locale));
    }
}

} // namespace velari::assistant
