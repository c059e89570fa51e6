/*
 * Turns forecast facts (life areas, dasha lords, transit events, Sade Sati phases) into English
 * and Hindi sentences. Advice functions look a key up in a constant table and resolve the row for
 * the locale, falling back to a general sentence built around the key. Event text starts from one
 * pair builder that takes English from the event's description and composes Hindi from its fields;
 * dated pairs and lines are layered on it. The remaining helpers find the Monday of a week, trim
 * text and reject dates or clocks a forecast can't use. Nothing here keeps state between calls.
 */
#include "engine/forecast/forecast_texts.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/enum_support.h"
#include "engine/common/math_util.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/scan_control.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velari::engine {

namespace {

    // A row's views point at string literals, so rows can be constexpr and stay valid for the
    // whole run.
    struct KeyedText {
        std::string_view key;
        std::string_view en;
        std::string_view hi;
    };

    // Indexed by LifeArea.
    constexpr std::array<KeyedText, 8> FocusAdviceTexts { {
        { "career", "Prioritize one professional task; visibility matters today.",
            "किसी एक व्यावसायिक कार्य को प्राथमिकता दें; आज आपके काम का दूसरों की नज़र में आना महत्वपूर्ण है।" },
        { "marriage", "Listen first in relationships; small gestures build trust.",
            "संबंधों में पहले सुनें; स्नेह के छोटे-छोटे काम विश्वास बढ़ाते हैं।" },
        { "health", "Hydrate, walk, and keep routine; avoid overexertion.",
            "पर्याप्त पानी पिएं, टहलें और दिनचर्या बनाए रखें; अधिक परिश्रम से बचें।" },
        { "finance", "Review expenses; avoid impulsive purchases.",
            "खर्च की समीक्षा करें; आवेगपूर्ण खरीद से बचें।" },
        { "education", "Read or practice one skill; teaching others reinforces learning.",
            "किसी एक कौशल का अध्ययन या अभ्यास करें; दूसरों को सिखाने से अपनी सीख पक्की होती है।" },
        { "children", "Offer patient guidance to young ones; creativity flourishes with praise.",
            "बच्चों को धैर्य से मार्गदर्शन दें; प्रशंसा से उनकी रचनात्मकता खिलती है।" },
        { "spirituality", "Short meditation or mantra; align actions with inner values.",
            "थोड़ी देर ध्यान या मंत्र-जप करें; अपने कर्मों को भीतर के मूल्यों से जोड़ें।" },
        { "travel", "Plan journeys carefully; foreign or long-distance themes may surface.",
            "यात्रा की योजना सावधानी से बनाएं; विदेश या दूर की यात्रा के योग बन सकते हैं।" },
    } };
    // Checks the number of rows, not their keys. Lookup goes by the enum's name, so a renamed
    // LifeArea still compiles but drops to the general sentence in focusAdvice until its key here
    // is changed too.
    static_assert(FocusAdviceTexts.size() == enumCount<LifeArea>());

    // Keys are the English lord names exactly as the dasha periods carry them; matching is
    // case-sensitive, and a lord without a row gets the general line of dashaThemeAdvice.
    constexpr std::array<KeyedText, 9> DashaLordAdviceTexts { {
        { "Sun", "Lead with clarity; take one visible step toward authority and health.",
            "स्पष्टता से नेतृत्व करें; अधिकार और स्वास्थ्य की ओर एक स्पष्ट कदम उठाएं।" },
        { "Moon", "Protect emotional balance; nurture home, rest, and close bonds.",
            "भावनात्मक संतुलन रखें; घर, विश्राम और करीबी संबंधों को पोषण दें।" },
        { "Mars", "Channel energy into disciplined action; avoid impulsive conflict.",
            "ऊर्जा को अनुशासित कार्य में लगाएं; आवेगपूर्ण संघर्ष से बचें।" },
        { "Mercury", "Study, communicate, and refine plans; excellent day for learning.",
            "अध्ययन करें, संवाद बनाए रखें और योजनाएं सुधारें; आज का दिन सीखने के लिए उत्तम है।" },
        { "Jupiter", "Expand wisdom and dharma; teach, guide, or seek a mentor.",
            "ज्ञान और धर्म का विस्तार करें; सिखाएं, मार्गदर्शन करें या गुरु खोजें।" },
        { "Venus", "Beautify relationships and finances; choose harmony over excess.",
            "संबंधों और आर्थिक मामलों को संवारें; अति के बजाय सौहार्द चुनें।" },
        { "Saturn", "Work steadily on duties; patience and structure bring results.",
            "कर्तव्यों पर लगन से काम करें; धैर्य और व्यवस्था फल देते हैं।" },
        { "Rahu", "Stay grounded amid ambition; research before bold moves.",
            "महत्वाकांक्षा के बीच भी पैर ज़मीन पर रखें; बड़ा कदम उठाने से पहले पूरी जानकारी जुटाएं।" },
        { "Ketu", "Simplify and reflect; spiritual or technical depth rewards you.",
            "सरल करें और चिंतन करें; आध्यात्मिक या तकनीकी गहराई लाभ देती है।" },
    } };

    // The eight Yoginis, each read through the planet the Yogini dasha
    // tradition pairs it with.
    constexpr std::array<KeyedText, 8> YoginiThemeTexts { {
        { "Mangala", "Mars energy — courage, property disputes, and decisive action.",
            "मंगल ऊर्जा — साहस, संपत्ति विवाद और निर्णायक कार्य।" },
        { "Pingala", "Sun-like radiance — authority, vitality, and recognition.",
            "सूर्य जैसी तेज — अधिकार, ऊर्जा और मान्यता।" },
        { "Dhanya", "Jupiter grace — wisdom, fortune, and dharmic growth.",
            "गुरु कृपा — बुद्धि, भाग्य और धार्मिक विकास।" },
        { "Bhramari", "Mercury agility — commerce, travel, and communication.",
            "बुध चतुराई — व्यापार, यात्रा और संवाद।" },
        { "Bhadrika", "Venus harmony — love, luxury, and artistic pursuits.",
            "शुक्र सौहार्द — प्रेम, विलासिता और कला।" },
        { "Ulka", "Saturn discipline — delays, service, and karmic lessons.",
            "शनि अनुशासन — विलंब, सेवा और कर्म पाठ।" },
        { "Siddha", "Rahu ambition — unconventional rise and foreign ties.",
            "राहु महत्वाकांक्षा — अपरंपरागत उन्नति और विदेशी संबंध।" },
        { "Sankata", "Ketu detachment — spirituality, endings, and introspection.",
            "केतु वैराग्य — आध्यात्म, समापन और आत्मनिरीक्षण।" },
    } };

    // Both weekday tables start on Monday, matching the index that weekStart subtracts; shifting
    // one would label days wrongly.
    constexpr std::array<std::string_view, 7> WeekdaysEn { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
        "Sun" };
    // Must keep the same order as the English table, since one index serves both.
    constexpr std::array<std::string_view, 7> WeekdaysHi { "सोम", "मंगल", "बुध", "गुरु", "शुक्र", "शनि",
        "रवि" };

    // Takes the table by reference because the returned pointer aims into it; a copy would leave
    // the pointer dangling. Callers pass the namespace-level tables, which outlive every call.
    template <std::size_t N>
    const KeyedText* find(const std::array<KeyedText, N>& table, std::string_view key)
    {
        // A linear scan is enough for tables of eight or nine rows, and it leaves their order free
        // of any sorting rule.
        const auto it = std::find_if(
            table.begin(), table.end(), [key](const KeyedText& row) { return row.key == key; });
        // A null result is the normal signal for an unknown key, and each caller answers it with
        // its own general sentence.
        return it == table.end() ? nullptr : &*it;
    }

    // Copies the views into strings, so the result doesn't depend on the table row.
    std::string resolved(const KeyedText& row, InterpretationLocale locale)
    {
        return bilingual(std::string(row.en), std::string(row.hi), locale);
    }

} // namespace

// The flag goes straight to the ranking, which puts the wanted end of the scale first, so the same
// front element serves both strongest and weakest.
std::optional<LifeAreaInsight> strongestLifeArea(
    const std::vector<LifeAreaInsight>& areas, bool strongest)
{
    // Must come before the ranking is read, because front() on an empty vector is undefined.
    if (areas.empty()) return std::nullopt;
    // The ranked list is a temporary; its first element is taken into the returned optional by
    // value before the list is destroyed.
    return rankedLifeAreas(areas, strongest).front();
}

// Looks the advice up by the enum's name rather than by its numeric value, so the row order
// doesn't affect the result.
std::string focusAdvice(LifeArea area, InterpretationLocale locale)
{
    if (const KeyedText* row = find(FocusAdviceTexts, enumName(area)))
        return resolved(*row, locale);
    // Reached when no row carries the area's name. The Hindi sentence then contains the English
    // name, as no translation is applied here.
    const std::string name(enumName(area));
    return bilingual(
        "Focus on steady progress in " + name + ".", name + " में स्थिर प्रगति पर ध्यान दें।", locale);
}

std::string dashaThemeAdvice(std::string_view lord, InterpretationLocale locale)
{
    // The lord's row wins when there is one; otherwise the name is woven into a general sentence,
    // translated through hindiName for the Hindi half.
    if (const KeyedText* row = find(DashaLordAdviceTexts, lord)) return resolved(*row, locale);
    const std::string name(lord);
    return bilingual("Align today's actions with " + name + " themes.",
        "आज के कर्म को " + hindiName(name) + " विषयों से मिलाएं।", locale);
}

std::string yoginiPeriodTheme(std::string_view yogini, InterpretationLocale locale)
{
    // An exact match on the Yogini's name; any other name still yields a usable line that simply
    // states the period.
    if (const KeyedText* row = find(YoginiThemeTexts, yogini)) return resolved(*row, locale);
    const std::string name(yogini);
    return bilingual("Yogini period of " + name + ".", hindiName(name) + " योगिनी अवधि।", locale);
}

// Picks the period at the date, then builds label and theme together in one language per call, so
// the two never mix languages within a half.
std::string runningYoginiLine(const CivilDateTime& date, InterpretationLocale locale,
    const std::vector<DashaPeriod>& yoginiMahadashas)
{
    const auto running = MultiLevelDashaCalculator::periodAt(yoginiMahadashas, date);
    // With no period found the line is empty rather than a label without a name, so callers can
    // test for empty text.
    if (!running) return {};
    const std::string& y = running->lord;
    // The inner theme is asked for in l, not in the outer locale; passing a bilingual locale
    // inward would place both languages inside each half.
    return perLanguage(locale, [&](InterpretationLocale l) {
        if (l == InterpretationLocale::hi)
            return "चल रही योगिनी दशा: " + hindiName(y) + "। " + yoginiPeriodTheme(y, l);
        return "Running Yogini: " + y + ". " + yoginiPeriodTheme(y, l);
    }).resolve(locale);
}

// Steps back by the weekday index, which is 0 on Monday. For Thursday 2025-01-02 the index is 3,
// giving Monday 2024-12-30, so the week's start may lie in the previous month or year.
CivilDateTime weekStart(const CivilDate& date)
{
    const CivilDate monday = addDays(date, -weekdayIndex(date));
    return { monday.year, monday.month, monday.day, 0, 0, 0, 0 };
}

bool isAntarPeriod(const DashaPeriod& period)
{
    return period.level == DashaLevel::antar;
}

// Wraps the index into 0..6 before it is cast to an unsigned subscript: 7 becomes 0 (Monday) and
// -1 becomes 6 (Sunday). A bilingual locale gets the English names.
std::string_view shortWeekdayName(int weekdayIndex, InterpretationLocale locale)
{
    const auto i = static_cast<std::size_t>(posMod(weekdayIndex, 7));
    return locale == InterpretationLocale::hi ? WeekdaysHi[i] : WeekdaysEn[i];
}

// Uses the stored description as it stands; the overload with a locale goes through eventLinePair
// to reach the Hindi wording.
std::string eventLine(const TransitEvent& event)
{
    return isoDateText(event.date) + ": " + event.description;
}

namespace {

    // Pairs an English phase with its Hindi words; the English side doubles as the lookup key and
    // so must equal the incoming phase text exactly.
    struct PhaseWords {
        std::string_view en;
        std::string_view hi;
    };

    // The phases by the word they start with; the status adds where Saturn
    // stands, the events name the word alone.
    constexpr std::array<PhaseWords, 5> SadeSatiPhases { {
        { "rising (12th from Moon)", "आरंभिक चरण (चंद्र से बारहवीं राशि में शनि)" },
        { "peak (over Moon sign)", "मध्य चरण (चंद्र राशि पर शनि)" },
        { "setting (2nd from Moon)", "अंतिम चरण (चंद्र से दूसरी राशि में शनि)" },
        { "inactive", "सक्रिय नहीं" },
        { "unknown", "अज्ञात" },
    } };
    // Holds the bare words that events carry. The Hindi is an adjective without the word for
    // phase, which the users of this table add themselves.
    constexpr std::array<PhaseWords, 3> SadeSatiEventPhases { {
        { "rising", "आरंभिक" },
        { "peak", "मध्य" },
        { "setting", "अंतिम" },
    } };

    // Composes the Hindi sentence from type, planet, sign and houses instead of translating the
    // description, so a change to the English wording doesn't affect it.
    std::string hindiEventText(const TransitEvent& event)
    {
        const std::string planet(hindiPlanetName(event.planet));
        switch (event.type) {
        case TransitEventType::signIngress:
            return planet + " का " + hindiName(event.sign) + " राशि में प्रवेश";
        case TransitEventType::retrogradeStart:
            return planet + " वक्री";
        case TransitEventType::retrogradeEnd:
            return planet + " मार्गी";
        case TransitEventType::natalHouseChange:
            return planet + " का जन्म कुंडली के " + hindiHouseOrdinal(event.previousNatalHouse)
                + " भाव से " + hindiHouseOrdinal(event.natalHouse) + " भाव में प्रवेश";
        // Breaks out of the switch because its words come from the phase table below. With no
        // default branch, compilers that check enum switches can point out a newly added type.
        case TransitEventType::sadeSatiPhaseChange:
            break;
        }
        for (const PhaseWords& phase : SadeSatiEventPhases)
            if (event.phase == phase.en) return "साढ़े साती का " + std::string(phase.hi) + " चरण आरंभ";
        // Also the answer for a phase that matches no row, so an unfamiliar phase still produces a
        // sentence.
        return "साढ़े साती चरण परिवर्तन";
    }

} // namespace

BilingualText eventTextPair(const TransitEvent& event)
{
    return { event.description, hindiEventText(event) };
}

BilingualText datedEventPair(const std::string& dateText, const TransitEvent& event)
{
    // The caller's date text is used unchanged in both halves; a date that should differ by
    // language can't be passed through here.
    const std::string date = dateText + ": ";
    return { date + event.description, date + hindiEventText(event) };
}

BilingualText eventLinePair(const TransitEvent& event)
{
    return datedEventPair(isoDateText(event.date), event);
}

std::string eventLine(const TransitEvent& event, InterpretationLocale locale)
{
    return eventLinePair(event).resolve(locale);
}

// Tries the status phases first, then the bare event words. Since matches are exact, "peak" misses
// "peak (over Moon sign)" in the first table and finds its row in the second, giving "मध्य चरण".
std::string sadeSatiPhaseText(std::string_view phase, InterpretationLocale locale)
{
    if (locale == InterpretationLocale::en) return std::string(phase);
    for (const PhaseWords& row : SadeSatiPhases)
        if (row.en == phase) return bilingual(std::string(phase), std::string(row.hi), locale);
    for (const PhaseWords& row : SadeSatiEventPhases)
        if (row.en == phase)
            return bilingual(std::string(phase), std::string(row.hi) + " चरण", locale);
    // An unknown phase comes back unchanged in any locale, so the text is never lost.
    return std::string(phase);
}

// The phase matters only while active is true; otherwise it is ignored, whatever it holds. The
// Hindi branch passes its own single language on, so the phase arrives in Hindi alone.
std::string sadeSatiStateLine(bool active, std::string_view phase, InterpretationLocale locale)
{
    return composed(locale, [&](InterpretationLocale l) {
        if (l == InterpretationLocale::hi)
            return active ? "साढ़े साती: सक्रिय — " + sadeSatiPhaseText(phase, l)
                          : std::string("साढ़े साती: सक्रिय नहीं");
        return active ? "Sade Sati: Active (" + std::string(phase) + ")"
                      : std::string("Sade Sati: Not active");
    });
}

// Cuts spaces, tabs and line breaks from the ends and leaves inner ones. For "  a b\n" first is 2
// and last is 4, so three characters from index 2 remain: "a b". The cut characters are ASCII,
// which never occur inside a multi-byte UTF-8 letter, so Hindi text stays whole.
std::string trimmedText(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made of blanks alone has no first position, and substr would throw if given npos as its
    // start.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Each half is trimmed on its own, so one may become empty while the other keeps its text.
BilingualText trimmedPair(BilingualText text)
{
    return { trimmedText(text.en), trimmedText(text.hi) };
}

void requireForecastDate(const CivilDate& date, const OffsetClock& clock)
{
    // Comes first so that the clock below is asked about a date that has already passed the check.
    requireSupportedDate(date);
    const int utcOffsetMinutes
        = clock.utcOffsetMinutesAt(clock.instantOf({ date.year, date.month, date.day }));
    // The limit is 840 minutes on either side and is itself accepted: +840 and -840 pass, 841
    // throws.
    if (std::abs(utcOffsetMinutes) > 14 * 60)
        throw CalculationException(
            "UTC offset out of range (minutes): " + std::to_string(utcOffsetMinutes));
}

} // namespace velari::engine
