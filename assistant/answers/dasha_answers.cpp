/*
 * Answers questions on planetary periods: the balance at birth, the running periods, their
 * timeline, and the likely times of a life event. The running and timeline answers word the rows
 * already prepared in the context's insights, whereas the birth balance and event timing calculate
 * from the chart itself. The expanded running answer does both, listing the antardashas that
 * belong to its first row. Reply length decides how many rows or windows are shown, and missing
 * data gives an explanatory sentence or leaves out a section. Texts are built as English and Hindi
 * pairs and resolved late, so that both languages carry the same dates.
 */
#include "assistant/answers/dasha_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"

#include "engine/chart/dignity.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <array>
#include <set>

namespace velari::assistant {

namespace {

    using answer_text::LinePair;
    using answer_text::nameIn;
    using answer_text::pair;
    constexpr engine::InterpretationLocale Hindi = engine::InterpretationLocale::hi;
    constexpr engine::InterpretationLocale English = engine::InterpretationLocale::en;

    // Advice for a period by its lord. The English name is the key and must be spelled exactly as
    // the dasha rows spell it.
    struct LordTheme {
        std::string_view lord;
        std::string_view en;
        std::string_view hi;
    };

    constexpr std::array<LordTheme, 9> LordThemes { {
        { "Sun", "A chapter of visibility and self-definition — lead your life consciously.",
            "दृश्यता और स्व-परिभाषा का अध्याय — सचेत नेतृत्व करें।" },
        { "Moon", "Emotions and home themes dominate — nurture stability within.",
            "भावना और गृह विषय प्रमुख — भीतर स्थिरता पोषें।" },
        { "Mars", "Drive and conflict can rise — channel heat into constructive effort.",
            "उत्साह और संघर्ष बढ़ सकता है — ऊर्जा को निर्माणात्मक कार्य में लगाएं।" },
        { "Mercury", "Commerce, study, and communication flourish with focus.",
            "व्यापार, अध्ययन और संवाद एकाग्रता से फलते हैं।" },
        { "Jupiter", "Expansion through dharma, teachers, and faith in process.",
            "धर्म, गुरु और प्रक्रिया पर विश्वास से विस्तार।" },
        { "Venus", "Love, art, and comfort seek expression — choose quality over excess.",
            "प्रेम, कला और सुख अभिव्यक्ति चाहते हैं — अति के बजाय गुणवत्ता चुनें।" },
        { "Saturn", "Karma matures slowly — discipline now becomes freedom later.",
            "कर्म धीरे परिपक्व होता है — अनुशासन आज स्वतंत्रता कल देता है।" },
        { "Rahu", "Unusual ambitions stir — stay ethical while you innovate.",
            "असामान्य महत्वाकांक्षा जागे — नवाचार में नैतिकता रखें।" },
        { "Ketu", "Detachment and insight deepen — simplify what no longer serves.",
            "वैराग्य और अंतर्दृष्टि गहरी हो — जो काम न आता हो त्यागें।" },
    } };

    // The period's level and lord as a row names them: "Maha Saturn", or in
    // Hindi "शनि महादशा".
    std::string periodHead(const engine::DashaInsight& row, engine::InterpretationLocale locale)
    {
        // Bilingual also takes the English form here, because callers ask for the Hindi half
        // separately with Hindi as the locale.
        if (locale != Hindi) return row.levelLabel + " " + row.lord;
        // The position in this list is cast to the level, so the order must follow the DashaLevel
        // enumerators. Reordering the labels would give a row the Hindi name of another level.
        static constexpr std::array<std::string_view, 5> Labels { "Maha", "Antar", "Pratyantar",
            "Sookshma", "Praana" };
        for (std::size_t i = 0; i < Labels.size(); ++i)
            if (Labels[i] == row.levelLabel)
                return nameIn(row.lord, Hindi) + " "
                    + std::string(engine::hindiDashaLevelName(static_cast<engine::DashaLevel>(i)));
        // A label outside the list is kept as it is after the Hindi lord, so the row still shows
        // its level.
        return nameIn(row.lord, Hindi) + " " + row.levelLabel;
    }

    std::size_t shown(std::size_t available, int wanted)
    {
        // The cast expects wanted to be zero or more. A negative number would turn into a huge
        // one, and the limit would no longer hold.
        return std::min(available, static_cast<std::size_t>(wanted));
    }

} // namespace

std::string runningDashaHint(std::string_view lord, engine::InterpretationLocale locale)
{
    for (const auto& row : LordThemes)
        if (row.lord == lord) return pair(row.en, row.hi, locale);
    // A lord without a theme gives an empty text, not an error, so callers must be ready for an
    // empty hint.
    return {};
}

bool asksForDashaBalance(const std::string& question)
{
    // The question is normalised once, before the loop, and the first phrase found settles it. The
    // list mixes English, romanised Hindi and Devanagari, as users may write in either script.
    const std::string normalised = normaliseQuery(question);
    for (const char* word : { "balance", "at birth", "birth balance", "shesh", "bhogya", "baki",
             "शेष", "भोग्य", "बाकी", "जन्म के समय", "janm ke samay" })
        if (containsWholeWord(normalised, word)) return true;
    return false;
}

std::string answerDashaBalance(const GuruChartContext& context, engine::InterpretationLocale locale)
{
    const std::string intro = chartIntro(context.profile.name, locale);
    // The balance is calculated from the chart, so this answer does not depend on the dasha rows
    // in the insights. An empty result is taken to mean that the chart has no Moon position.
    const std::optional<engine::DashaBalance> balance
        = engine::balanceAtBirth(engine::DashaSystemType::vimshottari, context.chart);
    if (!balance)
        return composeReply(intro,
            { pair("The dasha balance at birth needs the Moon's position, which this chart lacks.",
                "जन्म के समय दशा शेष के लिए चंद्र स्थिति चाहिए, जो इस कुंडली में नहीं है।", locale) });
    // The three numbers are parts of one span, to be read together: 7, 3 and 12 mean seven years,
    // three months and twelve days. They are converted once and used in both languages.
    const std::string y = std::to_string(balance->years);
    const std::string m = std::to_string(balance->months);
    const std::string d = std::to_string(balance->days);
    const std::string hiLord(engine::hindiName(balance->lord));
    const std::string fact = pair("Vimshottari dasha balance at birth: " + balance->lord + " " + y
            + " years " + m + " months " + d + " days.",
        "जन्म के समय विंशोत्तरी दशा शेष: " + hiLord + " " + y + " वर्ष " + m + " माह " + d + " दिन।",
        locale);
    const std::string meaning
        = pair("At birth the Moon had crossed part of its nakshatra; the rest "
               "of its lord's mahadasha, this balance, ran first, and the "
               "other mahadashas follow in their fixed order.",
            "जन्म के समय चंद्र अपने नक्षत्र का कुछ भाग पार कर चुका था; उसके स्वामी की महादशा का शेष "
            "भाग पहले चला, फिर बाकी महादशाएँ अपने निश्चित क्रम में आती हैं।",
            locale);
    return composeReply(
        intro, { section("Chart fact", fact, locale), section("Meaning", meaning, locale) });
}

std::string answerRunningDasha(const GuruChartContext& context, engine::InterpretationLocale locale,
    GuruReplyDetail detail, bool expanded)
{
    const std::string intro = chartIntro(context.profile.name, locale);
    const auto& insights = context.insights;
    // Tests the summary and not the rows. The rows can still be empty further on, which is why the
    // later steps check them again before calling front().
    if (insights.dashaSummary.empty()) {
        return composeReply(intro,
            { pair("Dasha details could not be computed. Check birth date in the profile.",
                "दशा विवरण नहीं निकाला जा सका। प्रोफ़ाइल में जन्म तिथि जांचें।", locale) });
    }
    // The expanded answer shows more rows at each length: a balanced reply has 4 instead of 3, a
    // detailed one 6 instead of 4.
    const int wanted = expanded ? answer_text::byDetail(detail, 3, 4, 6)
                                : answer_text::byDetail(detail, 2, 3, 4);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < shown(insights.dashaRows.size(), wanted); ++i) {
        const auto& row = insights.dashaRows[i];
        // A bilingual reply sets each half of the theme beside its own head.
        const auto theme = [&](engine::InterpretationLocale half) {
            // In a single language the row's theme is already resolved, so the requested half
            // makes no difference. The half of the pair that the locale does not use is dropped by
            // pairedBullets.
            return locale == engine::InterpretationLocale::bilingual ? row.themePair.resolve(half)
                                                                     : row.theme;
        };
        // The dates read the same in both languages, so they are added once under the bullet. A
        // bilingual row thus has three lines: the English bullet, the Hindi line and the dates,
        // the last two indented to the bullet's text.
        rows.push_back(
            answer_text::pairedBullets({ { periodHead(row, locale) + ": " + theme(English),
                                           periodHead(row, Hindi) + ": " + theme(Hindi) } },
                locale)
            + "\n  " + answer_text::shortDate(row.start) + " → " + answer_text::shortDate(row.end));
    }
    // The advice follows the lord of the first row, however many rows are shown.
    const std::string hint = insights.dashaRows.empty()
        ? ""
        : runningDashaHint(insights.dashaRows.front().lord, locale);
    std::vector<std::string> lines { section("Chart fact", insights.dashaSummary, locale) };
    const std::string rowText = answer_text::join(rows);
    // Without rows the Meaning section is left out, and the reply rests on the summary alone.
    if (!rowText.empty()) lines.push_back(section("Meaning", rowText, locale));
    if (expanded && !insights.dashaRows.empty()) {
        // The nine antardashas of the running mahadasha, the running one marked.
        const engine::DashaInsight& maha = insights.dashaRows.front();
        // Takes the first row as the mahadasha and the second as the antardasha running in it, so
        // the insights must deliver their rows from the longest level down. With a single row no
        // period is marked as running.
        const engine::DashaInsight* antar
            = insights.dashaRows.size() > 1 ? &insights.dashaRows[1] : nullptr;
        std::vector<LinePair> antars;
        for (const engine::DashaPeriod& period : engine::VimshottariDashaCalculator().dashaTimeline(
                 context.chart, context.profile.birthDateTime)) {
            // The lord's name alone could also fit a mahadasha of the same lord at another time,
            // so the dates must lie within this one as well. Equal limits pass, which keeps the
            // first antardasha, starting with the mahadasha, and the last, ending with it.
            if (period.level != engine::DashaLevel::antar || period.parentLord != maha.lord
                || period.start < maha.start || maha.end < period.end)
                continue;
            // Compares the start as well as the lord, so that the mark goes to the very period in
            // the insights row and not merely to one of the same lord.
            const bool running
                = antar != nullptr && antar->lord == period.lord && antar->start == period.start;
            const std::string dates
                = answer_text::shortDate(period.start) + " → " + answer_text::shortDate(period.end);
            antars.push_back({ period.lord + ": " + dates + (running ? " (running)" : ""),
                nameIn(period.lord, Hindi) + ": " + dates + (running ? " (चल रही)" : "") });
        }
        // The heading is a paired line of its own and the bullets follow as a second block. In a
        // bilingual reply both heading lines therefore come before the list. An empty list drops
        // the whole section.
        if (!antars.empty())
            lines.push_back(section("Timing",
                answer_text::pairedLines({ { "Antardashas of the " + maha.lord + " mahadasha:",
                                             nameIn(maha.lord, Hindi) + " महादशा की अंतरदशाएं:" } },
                    locale)
                    + "\n" + answer_text::pairedBullets(antars, locale),
                locale));
    }
    // The expanded form is composed as detailed, whatever length the reader has chosen, to go with
    // the longer list.
    return composeReply(intro, lines, hint, expanded ? GuruReplyDetail::detailed : detail);
}

ChartAnswer answerDashaTimeline(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const auto& insights = context.insights;
    // The timeline needs rows for its cards as well as its text, so it tests the rows here, where
    // the running answer tests the summary. The early answer has no cards.
    if (insights.dashaRows.empty())
        return { {},
            pair(
                "Dasha timeline could not be computed.", "दशा समयरेखा नहीं निकाली जा सकी।", locale) };
    ChartAnswer answer;
    std::vector<std::string> rows;
    // The count limits text rows and cards together, since one pass of the loop makes one of each.
    const int wanted = answer_text::byDetail(detail, 2, 3, 5);
    for (std::size_t i = 0; i < shown(insights.dashaRows.size(), wanted); ++i) {
        const auto& row = insights.dashaRows[i];
        const std::string start = answer_text::shortDate(row.start);
        const std::string end = answer_text::shortDate(row.end);
        const std::string dates = start + " → " + end;
        // Here the dates stand in the bullet and the theme goes below it. For bilingual the two
        // themes take a line each, and the indent before the Hindi one matches the indent that the
        // first gets when the row is put together.
        const std::string theme = locale == engine::InterpretationLocale::bilingual
            ? row.themePair.resolve(English) + "\n  " + row.themePair.resolve(Hindi)
            : row.theme;
        rows.push_back(answer_text::pairedBullets({ { periodHead(row, locale) + ": " + dates,
                                                      periodHead(row, Hindi) + ": " + dates } },
                           locale)
            + "\n  " + theme);
        // The lord's name turns Hindi for the Hindi locale alone, so a bilingual card shows it in
        // English. The dates are the same strings as in the text row, which keeps card and text in
        // agreement.
        answer.cards.push_back(
            GuruPeriodCard { row.levelLabel, nameIn(row.lord, locale), start, end, row.theme });
    }
    // Rows are separated by a blank line because each spans several lines and would otherwise run
    // into the next.
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", insights.dashaSummary, locale),
            section("Meaning", answer_text::join(rows, "\n\n"), locale) },
        std::nullopt, detail);
    return answer;
}

namespace {

    // What the timing answer needs to know about an event: event is the key the caller passes,
    // house and karaka supply the planets to look for, and en and hi are the words put into the
    // guidance sentence.
    struct EventHouse {
        std::string_view event;
        int house;
        engine::Planet karaka;
        std::string_view en;
        std::string_view hi;
    };

    // The house of each life event and its natural significator.
    constexpr std::array<EventHouse, 4> EventHouses { {
        { "marriage", 7, engine::Planet::venus, "marriage", "विवाह" },
        { "career", 10, engine::Planet::saturn, "career", "करियर" },
        { "children", 5, engine::Planet::jupiter, "children", "संतान" },
        { "house", 4, engine::Planet::mars, "a home of your own", "अपना घर" },
    } };

    std::string ordinal(int n)
    {
        // Correct for 1 to 20, which covers the twelve houses: 11 and 12 rightly take "th". Larger
        // numbers such as 21 would need a further rule.
        const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
        return std::to_string(n) + suffix;
    }

} // namespace

// Looks for antardashas whose own lord or mahadasha lord signifies the event. The significators
// are the lord of the event's house, its karaka and the planets standing in the house. The best
// windows are picked first and then put in order of date for the reader.
ChartAnswer answerEventTiming(const GuruChartContext& context, std::string_view event,
    const engine::CivilDateTime& now, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    // The first row, marriage, is the default, so an unknown event name gets the marriage timing
    // and not an error.
    const EventHouse* row = &EventHouses.front();
    for (const EventHouse& candidate : EventHouses)
        if (candidate.event == event) row = &candidate;
    const engine::VedicChart& chart = context.chart;
    // Counts signs from the ascendant, which is itself house 1, hence the minus one. With Leo
    // rising (4) and house 7 this is (4 + 7 - 1) % 12 = 10, Aquarius, and its lord is looked up by
    // that index.
    const int sign = (chart.ascendantSignIndex() + row->house - 1) % 12;
    const engine::Planet lord = engine::signLords[static_cast<std::size_t>(sign)];
    // A set, because one planet can hold several roles. With Aries rising the 7th sign is Libra,
    // whose lord Venus is also the karaka of marriage, and the name is then kept once.
    std::set<std::string> significators { std::string(engine::displayName(lord)),
        std::string(engine::displayName(row->karaka)) };
    std::vector<std::string> occupants;
    for (const engine::ChartPlanet& planet : chart.planetsInHouse(row->house)) {
        // This test relies on the order of the Planet enumerators: bodies listed after Saturn are
        // neither shown as occupants nor counted as significators.
        if (planet.planet() > engine::Planet::saturn) continue;
        occupants.emplace_back(engine::displayName(planet.planet()));
        significators.insert(occupants.back());
    }

    // Keeps the periods alive for the rest of the function. The windows below point into this
    // vector, so it must not be changed or replaced while they are in use.
    const std::vector<engine::DashaPeriod> timeline
        = engine::VimshottariDashaCalculator().dashaTimeline(chart, context.profile.birthDateTime);
    // A candidate period, with both set when its antardasha lord and its mahadasha lord are each
    // significators.
    struct Window {
        const engine::DashaPeriod* period;
        bool both;
    };
    // Candidates reach up to thirty calendar years ahead, judged by the year in which they start:
    // asked in 2031, a window starting in 2061 stays and one starting in 2062 goes.
    std::vector<Window> windows;
    for (const engine::DashaPeriod& period : timeline) {
        // Comparing with the end and not the start keeps the antardasha that is running now.
        // Periods already over are skipped.
        if (period.level != engine::DashaLevel::antar || !(now < period.end)) continue;
        // The mahadasha lord is read from its own field, else from the parent, which for an
        // antardasha is the mahadasha. The same fallback is used for the text below, so the lord
        // that was judged is also the one shown.
        const std::string maha = period.mahaLord.value_or(period.parentLord.value_or(""));
        const bool antar = significators.contains(period.lord);
        const bool mahaToo = significators.contains(maha);
        // One signifying lord is enough to be a candidate; the flag only raises the rank of those
        // with two.
        if (antar || mahaToo) windows.push_back({ &period, antar && mahaToo });
    }
    // Both lords signifying first, then the nearer; within 30 years.
    std::erase_if(windows, [&](const Window& w) { return w.period->start.year > now.year + 30; });
    // The comparison looks at the flag alone, so the sort must be stable: windows of equal rank
    // stay in the order of the timeline, and the nearer come first as long as that runs forward in
    // time.
    std::stable_sort(windows.begin(), windows.end(),
        [](const Window& a, const Window& b) { return a.both && !b.both; });
    const std::size_t shown = std::min(
        windows.size(), static_cast<std::size_t>(answer_text::byDetail(detail, 2, 4, 6)));
    // Sorts just the chosen windows by date, and has to come after the cut. With candidates in
    // 2032 (one lord), 2035 and 2040 (both lords), a concise reply keeps two: 2035 and 2040.
    // Sorting by date first would have kept 2032 and lost 2040.
    std::sort(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(shown),
        [](const Window& a, const Window& b) { return a.period->start < b.period->start; });

    ChartAnswer answer;
    std::vector<LinePair> lines;
    for (std::size_t i = 0; i < shown; ++i) {
        const engine::DashaPeriod& period = *windows[i].period;
        const std::string maha = period.mahaLord.value_or(period.parentLord.value_or(""));
        const std::string start = answer_text::shortDate(period.start);
        const std::string end = answer_text::shortDate(period.end);
        // Mahadasha lord first, then antardasha lord. The pair serves the text line and the card
        // title alike.
        const LinePair lords { maha + " – " + period.lord,
            nameIn(maha, Hindi) + " – " + nameIn(period.lord, Hindi) };
        lines.push_back(
            { lords.en + ": " + start + " → " + end, lords.hi + ": " + start + " → " + end });
        // A card has one title, so bilingual uses the English lords, while its level label shows
        // both languages. The note stays empty unless both lords signify the event.
        answer.cards.push_back(GuruPeriodCard { answer_text::cardLabel("Antar", "अंतर", locale),
            locale == Hindi ? lords.hi : lords.en, start, end,
            windows[i].both ? pair("Both lords signify it", "दोनों स्वामी कारक", locale) : "" });
    }
    const std::string houseName = ordinal(row->house);
    // Adding 15 to the start of the sign gives its middle, well away from the borders, so that
    // rounding cannot slip into a neighbour. Sign 10 becomes 315 degrees, which lies in Aquarius.
    const std::string signName = answer_text::signOf(sign * 30.0 + 15.0);
    const std::string lordName(engine::displayName(lord));
    const std::string karakaName(engine::displayName(row->karaka));
    std::vector<LinePair> facts { { houseName + " house: " + signName + ", lord " + lordName
            + "; karaka " + karakaName,
        std::to_string(row->house) + "वां भाव: " + nameIn(signName, Hindi) + ", स्वामी "
            + nameIn(lordName, Hindi) + "; कारक " + nameIn(karakaName, Hindi) } };
    // An empty house gets no occupant line. The Hindi names are made in the same order as the
    // English, so that the two lines match.
    if (!occupants.empty()) {
        std::vector<std::string> hindiOccupants;
        for (const std::string& name : occupants)
            hindiOccupants.push_back(nameIn(name, Hindi));
        facts.push_back({ "In the house: " + answer_text::join(occupants, ", "),
            "भाव में: " + answer_text::join(hindiOccupants, ", ") });
    }
    std::vector<std::string> sections { section(
        "Chart fact", answer_text::pairedLines(facts, locale), locale) };
    // An empty list means that no antardasha passed both the lord test and the thirty-year limit,
    // and the reply says so in place of a bare heading.
    if (lines.empty()) {
        sections.push_back(section("Timing",
            pair("No period of these lords in the next thirty years.",
                "अगले तीस वर्षों में इन स्वामियों की कोई अवधि नहीं।", locale),
            locale));
    } else {
        sections.push_back(section("Timing", answer_text::pairedBullets(lines, locale), locale));
    }
    // The guidance follows in either case. It takes the event's wording from the table row, so
    // after the fallback for an unknown event it speaks of marriage, in line with the facts above.
    sections.push_back(section("Guidance",
        pair("These dasha periods are the likely windows for " + std::string(row->en)
                + "; a Jupiter or Saturn transit over the " + houseName
                + " house or its lord "
                  "in them brings the event closer.",
            "ये दशा अवधियां " + std::string(row->hi) + " के संभावित समय हैं; इनमें गुरु या शनि का "
                + std::to_string(row->house) + "वें भाव या उसके स्वामी पर गोचर घटना को निकट लाता है।",
            locale),
        locale));
    answer.text
        = composeReply(chartIntro(context.profile.name, locale), sections, std::nullopt, detail);
    return answer;
}

} // namespace velari::assistant
