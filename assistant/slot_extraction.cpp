/*
 * Reads the slots of a question, such as planet, life area, date, house or partner, from its
 * normalised text. extractSlots runs the readers in a fixed order and collects the values found,
 * while slotForKey runs a single reader by name. Most word slots go through tableSlot, where the
 * longest matching key wins; dates try relative words before written ones, and numbers are read by
 * regular expressions. The only state kept between calls is each thread's list of compiled
 * patterns.
 */
#include "assistant/slot_extraction.h"

#include "assistant/query_text.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

namespace velari::assistant {

namespace {

    // The key phrases exactly as stored; Devanagari keeps its signs as written.
    // clang-format off
    constexpr SlotTableEntry planetTableRows[] {
        { "sun", "sun" },
        { "surya", "sun" },
        { "सूर्य", "sun" },
        { "moon", "moon" },
        { "chandra", "moon" },
        { "chand", "moon" },
        { "चंद्र", "moon" },
        { "चन्द्र", "moon" },
        { "चंद्रमा", "moon" },
        { "चांद", "moon" },
        { "चाँद", "moon" },
        { "सूरज", "sun" },
        { "mars", "mars" },
        { "mangal", "mars" },
        { "kuja", "mars" },
        { "मंगल", "mars" },
        { "mercury", "mercury" },
        { "budh", "mercury" },
        { "बुध", "mercury" },
        { "venus", "venus" },
        { "shukra", "venus" },
        { "शुक्र", "venus" },
        { "jupiter", "jupiter" },
        { "guru", "jupiter" },
        { "brihaspati", "jupiter" },
        { "गुरु", "jupiter" },
        { "बृहस्पति", "jupiter" },
        { "saturn", "saturn" },
        { "shani", "saturn" },
        { "शनि", "saturn" },
        { "rahu", "rahu" },
        { "राहु", "rahu" },
        { "ketu", "ketu" },
        { "केतु", "ketu" },
    };
    // Each spelling is a row of its own and shares its value with the others. The planet table is
    // read separately, so "mangal dosha" fills the dosha slot with "manglik" and the planet slot
    // with "mars".
    constexpr SlotTableEntry doshaTableRows[] {
        { "manglik", "manglik" },
        { "mangal dosha", "manglik" },
        { "kuja dosha", "manglik" },
        { "मांगलिक", "manglik" },
        { "मंगलिक", "manglik" },
        { "मंगल दोष", "manglik" },
        { "mangal dosh", "manglik" },
        { "kaal sarp", "kaal_sarp" },
        { "kalsarp", "kaal_sarp" },
        { "kaal sarpa", "kaal_sarp" },
        { "कालसर्प", "kaal_sarp" },
        { "kal sarp", "kaal_sarp" },
        { "pitra", "pitra" },
        { "pitru", "pitra" },
        { "पितृ", "pitra" },
        { "grahan", "grahan" },
        { "ग्रहण", "grahan" },
        { "sade sati", "sade_sati" },
        { "sadesati", "sade_sati" },
        { "साढ़े साती", "sade_sati" },
        { "guru chandal", "guru_chandal" },
        { "गुरु चांडाल", "guru_chandal" },
        { "गुरु चंडाल", "guru_chandal" },
        { "guru chandaal", "guru_chandal" },
        { "शापित", "shrapit" },
        { "श्रापित", "shrapit" },
        { "shrapit", "shrapit" },
        { "gandmool", "gandmool" },
        { "gand mool", "gandmool" },
        { "गंडमूल", "gandmool" },
        { "vish yoga", "vish" },
        { "vish", "vish" },
        { "विष योग", "vish" },
    };
    // The longest key decides across areas too: "love or career" gives career, as six letters beat
    // four. Keys of up to five Latin letters, such as "work", match as whole words, so "network"
    // is no career.
    constexpr SlotTableEntry lifeAreaTableRows[] {
        { "career", "career" },
        { "job", "career" },
        { "profession", "career" },
        { "work", "career" },
        { "करियर", "career" },
        { "नौकरी", "career" },
        { "व्यवसाय", "career" },
        { "naukri", "career" },
        { "marriage", "marriage" },
        { "relationship", "marriage" },
        { "love", "marriage" },
        { "partner", "marriage" },
        { "विवाह", "marriage" },
        { "शादी", "marriage" },
        { "संबंध", "marriage" },
        { "shaadi", "marriage" },
        { "shadi", "marriage" },
        { "vivah", "marriage" },
        { "prem", "marriage" },
        { "pyaar", "marriage" },
        { "प्रेम", "marriage" },
        { "health", "health" },
        { "wellness", "health" },
        { "vitality", "health" },
        { "स्वास्थ्य", "health" },
        { "sehat", "health" },
        { "सेहत", "health" },
        { "finance", "finance" },
        { "wealth", "finance" },
        { "money", "finance" },
        { "धन", "finance" },
        { "वित्त", "finance" },
        { "paisa", "finance" },
        { "पैसा", "finance" },
        { "education", "education" },
        { "study", "education" },
        { "learning", "education" },
        { "शिक्षा", "education" },
        { "padhai", "education" },
        { "पढ़ाई", "education" },
        { "children", "children" },
        { "progeny", "children" },
        { "kids", "children" },
        { "संतान", "children" },
        { "santan", "children" },
        { "बच्चे", "children" },
        { "spirituality", "spirituality" },
        { "dharma", "spirituality" },
        { "spiritual", "spirituality" },
        { "आध्यात्म", "spirituality" },
        { "धर्म", "spirituality" },
        { "travel", "travel" },
        { "foreign", "travel" },
        { "abroad", "travel" },
        { "यात्रा", "travel" },
        { "विदेश", "travel" },
    };
    // "raj yoga" needs no row of its own: "raj yog" has more than five characters, so it is
    // searched as a plain substring and found inside it.
    constexpr SlotTableEntry yogaTableRows[] {
        { "gajakesari", "gajakesari" },
        { "gaja kesari", "gajakesari" },
        { "गजकेसरी", "gajakesari" },
        { "raja yoga", "raj_yoga" },
        { "राज योग", "raj_yoga" },
        { "budha aditya", "budha_aditya" },
        { "budha-aditya", "budha_aditya" },
        { "धन योग", "dhana_yoga" },
        { "dhana yoga", "dhana_yoga" },
        { "raj yog", "raj_yoga" },
        { "rajyog", "raj_yoga" },
        { "raja yog", "raj_yoga" },
        { "rajyoga", "raj_yoga" },
        { "gajkesari", "gajakesari" },
        { "dhan yog", "dhana_yoga" },
    };
    // The life event a "when will I" question is about.
    constexpr SlotTableEntry eventTableRows[] {
        { "marry", "marriage" }, { "married", "marriage" }, { "marriage", "marriage" },
        { "shaadi", "marriage" }, { "shadi", "marriage" }, { "vivah", "marriage" },
        { "शादी", "marriage" }, { "विवाह", "marriage" },
        { "job", "career" }, { "career", "career" }, { "naukri", "career" },
        { "promotion", "career" }, { "नौकरी", "career" }, { "करियर", "career" },
        { "child", "children" }, { "children", "children" }, { "baby", "children" },
        { "santan", "children" }, { "संतान", "children" }, { "बच्चा", "children" },
        { "बच्चे", "children" },
        { "buy a house", "house" }, { "own house", "house" }, { "new house", "house" },
        { "buy house", "house" }, { "own home", "house" }, { "ghar", "house" },
        { "makaan", "house" }, { "मकान", "house" }, { "घर", "house" },
    };
    // The abbreviations are short enough for the whole-word test, so "mar" is not found in
    // "marriage". buildVocabulary also reads these keys, and the names of five letters or more
    // become targets for spelling correction.
    constexpr SlotTableEntry monthTableRows[] {
        { "january", "1" }, { "jan", "1" }, { "february", "2" }, { "feb", "2" },
        { "march", "3" }, { "mar", "3" }, { "april", "4" }, { "apr", "4" }, { "may", "5" },
        { "june", "6" }, { "jun", "6" }, { "july", "7" }, { "jul", "7" }, { "august", "8" },
        { "aug", "8" }, { "september", "9" }, { "sep", "9" }, { "sept", "9" },
        { "october", "10" }, { "oct", "10" }, { "november", "11" }, { "nov", "11" },
        { "december", "12" }, { "dec", "12" },
    };
    // clang-format on

    std::string trimSpaces(std::string_view text)
    {
        // Only the blank itself is looked for, because normalising has already turned all other
        // white space into blanks.
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        const auto last = text.find_last_not_of(' ');
        return std::string(text.substr(first, last - first + 1));
    }

    // The words of the text with one blank between them.
    std::string collapseBlanks(std::string_view text)
    {
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            if (c == ' ') {
                // A blank is written only after a letter, which drops those at the front and all
                // but one of a run. At most one is then left at the end, and it is removed after
                // the loop.
                if (!out.empty() && out.back() != ' ') out.push_back(' ');
                continue;
            }
            out.push_back(c);
        }
        if (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }

    bool holdsDigit(std::string_view text)
    {
        // A cheap test the number readers make before they convert the text to UTF-16 and run a
        // pattern. ASCII digits only, the same ones the patterns' \d accepts.
        return text.find_first_of("0123456789") != std::string_view::npos;
    }

    std::string withoutBlanks(std::string_view text)
    {
        std::string out;
        for (const char c : text)
            if (c != ' ') out.push_back(c);
        return out;
    }

    bool isLatinKey(std::string_view text)
    {
        // Bytes from 0x80 up belong to a multi-byte letter. The cast matters where char is signed,
        // as such bytes would then be negative and pass for ASCII. Digits, blanks and hyphens
        // count as Latin here.
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    // A Devanagari key is one word with or without the blank inside a
    // compound ("राज योग", "राजयोग").
    bool holdsKey(std::string_view normalised, std::string_view key)
    {
        if (containsKeyword(normalised, key)) return true;
        // Latin keys get no compound test, which is why their joined spellings, such as "rajyog",
        // have rows of their own.
        if (isLatinKey(key)) return false;
        if (key.find(' ') == std::string_view::npos) return holdsCompound(normalised, key);
        // holdsCompound wants its compound without blanks, so the stored "राज योग" is joined first
        // and then matches the text written either way.
        return holdsCompound(normalised, withoutBlanks(key));
    }

    // The value of the longest key the text holds; among keys of one length
    // the earlier.
    std::optional<std::string> tableSlot(
        std::span<const SlotTableEntry> table, std::string_view normalised)
    {
        const BytePairs& pairs = bytePairsOf(normalised);
        const SlotTableEntry* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& row : table) {
            // The byte pairs can only rule a key out, so a key that passes them is still searched
            // for. The cheap test stands first to spare most rows that search.
            if (!pairs.mayHold(row.key) || !holdsKey(normalised, row.key)) continue;
            // Measured in UTF-16 units, since a Devanagari letter takes three bytes and would
            // otherwise weigh three times as much: "शनि" has nine bytes but three units, so "mars"
            // with four is the longer key.
            const auto length = utf16Length(row.key);
            // The strict comparison keeps the earlier row on equal length. "ketu rahu" gives rahu,
            // because its row comes first, whatever the order in the question.
            if (best == nullptr || length > bestLength) {
                best = &row;
                bestLength = length;
            }
        }
        if (best == nullptr) return std::nullopt;
        return std::string(best->value);
    }

    // Regular expressions in the ECMAScript sense the patterns are written
    // for: case-sensitive, \b, \d, \s and \w over ASCII only. Compiled once
    // per thread, as a compiled pattern is not shared between threads.
    const QRegularExpression& pattern(const char* source)
    {
        // Entries are found by the address of the source, not by its text. Callers must pass a
        // string that stays at one address for good, such as a literal or a static string; a
        // temporary would be compiled again or mistaken for another pattern.
        thread_local std::vector<std::pair<const char*, QRegularExpression>> compiled;
        for (const auto& [key, regex] : compiled)
            if (key == source) return regex;
        // Adding an entry may move the others, so a returned reference is good only until the next
        // new pattern is asked for on this thread. The callers match with it at once.
        compiled.emplace_back(source, QRegularExpression(QString::fromUtf8(source)));
        // Compiles the pattern now rather than during its first matches.
        compiled.back().second.optimize();
        return compiled.back().second;
    }

    std::optional<std::string> firstGroup(const char* source, const QString& text, int group = 1)
    {
        // Searches anywhere in the text and takes the first match. None means that the pattern
        // failed; a group that took no part in a match gives an empty string instead.
        const auto match = pattern(source).match(text);
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(group).toStdString();
    }

    // The parentheses capture, so this counts as a group in any pattern built with it. The short
    // names may stand before the long ones because the blank or word end required next rejects
    // "jan" in "january" and makes the search go on to the full name.
    constexpr const char* MonthNames = "(jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec|"
                                       "january|february|march|april|june|july|august|september|"
                                       "october|november|december)";

    std::string number(int value)
    {
        return std::to_string(value);
    }

} // namespace

std::span<const SlotTableEntry> planetTable()
{
    return planetTableRows;
}

std::span<const SlotTableEntry> doshaTable()
{
    return doshaTableRows;
}

std::span<const SlotTableEntry> lifeAreaTable()
{
    return lifeAreaTableRows;
}

std::span<const SlotTableEntry> yogaTable()
{
    return yogaTableRows;
}

std::span<const SlotTableEntry> monthTable()
{
    return monthTableRows;
}

std::optional<std::string> planetSlot(std::string_view normalised)
{
    // A weekday's name is no planet: "शुक्रवार" is Friday, not Venus.
    static constexpr std::array<std::string_view, 14> Weekdays { "सोमवार", "मंगलवार", "बुधवार",
        "गुरुवार", "शुक्रवार", "शनिवार", "रविवार", "somvar", "mangalvar", "budhvar", "guruvar",
        "shukravar", "shanivar", "ravivar" };
    // Without this, "mangalvar" would give mars, since the six letters of "mangal" are searched as
    // a substring. Removing the day rather than giving up keeps a planet named beside it: "guruvar
    // ko shani" still gives saturn. The shortened copy is made only when a weekday is present.
    if (containsAnyKeyword(normalised, Weekdays))
        return tableSlot(planetTableRows, removeWholeWords(normalised, Weekdays));
    return tableSlot(planetTableRows, normalised);
}

std::optional<std::string> eventSlot(std::string_view normalised)
{
    return tableSlot(eventTableRows, normalised);
}

std::optional<std::string> doshaSlot(std::string_view normalised)
{
    return tableSlot(doshaTableRows, normalised);
}

std::optional<std::string> lifeAreaSlot(std::string_view normalised)
{
    return tableSlot(lifeAreaTableRows, normalised);
}

std::optional<std::string> yogaSlot(std::string_view normalised)
{
    return tableSlot(yogaTableRows, normalised);
}

std::optional<std::string> termSlot(std::string_view typed, std::string_view normalised)
{
    // The English and Hinglish ways of asking go as whole words, the Hindi
    // ones wherever they stand, longest first.
    static constexpr std::array<std::string_view, 13> AskingWords { "what is", "what are",
        "explain", "tell me about", "define", "meaning of", "kya hai", "kya hota", "samjhao",
        "samjhaye", "matlab", "kya hoti hai", "kya hota hai" };
    static constexpr std::array<std::string_view, 9> HindiAsking { "क्या होता है", "क्या होती है",
        "क्या है", "का मतलब", "का अर्थ", "समझाइए", "समझाओ", "मतलब", "अर्थ" };
    static constexpr std::array<std::string_view, 1> Hai { "hai" };
    // What is left once the asking words are gone is the term: "what is gajakesari" leaves
    // "gajakesari".
    std::string text = removeWholeWords(normalised, AskingWords);
    // The order of the list matters: were "मतलब" taken out before "का मतलब", a stray "का" would
    // stay in the term. After each removal the search goes on from the same place, where the
    // following text has moved up.
    for (const auto asking : HindiAsking)
        for (auto at = findText(text, asking, 0); at != std::string::npos;
             at = findText(text, asking, at))
            text.erase(at, asking.size());
    // Must come after the phrases: taken out first, it would break "kya hai" and "kya hota hai" so
    // that they no longer match. Here it clears a "hai" that none of them covered.
    text = removeWholeWords(text, Hai);
    std::string term = collapseBlanks(text);
    // When the question consists of asking words alone, the typed text itself becomes the term:
    // "What is?" gives "What is?". Only a blank input gives none.
    if (!term.empty()) return term;
    // The typed text, trimmed of white space with its case and punctuation.
    const auto first = typed.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(" \t\r\n\f\v");
    return std::string(typed.substr(first, last - first + 1));
}

std::optional<std::string> topicSlot(std::string_view normalised)
{
    static constexpr std::array<std::string_view, 7> HowToWords { "how to", "how do i", "guide",
        "tutorial", "learn", "kaise", "कैसे" };
    // "how to read a chart" gives "read a chart". Unlike termSlot there is no fallback, so "how
    // to" alone gives no topic.
    std::string topic = trimSpaces(removeWholeWords(normalised, HowToWords));
    if (topic.empty()) return std::nullopt;
    return topic;
}

namespace {

    // The weekday a word names, 0 = Monday .. 6 = Sunday, in English, Hindi
    // and its romanised form.
    std::optional<int> namedWeekday(std::string_view normalised)
    {
        // The row number is the weekday number and must agree with engine::weekdayIndex, as
        // onOrAfter subtracts one from the other.
        static constexpr std::array<std::array<std::string_view, 3>, 7> Names { {
            { "monday", "somvar", "सोमवार" },
            { "tuesday", "mangalvar", "मंगलवार" },
            { "wednesday", "budhvar", "बुधवार" },
            { "thursday", "guruvar", "गुरुवार" },
            { "friday", "shukravar", "शुक्रवार" },
            { "saturday", "shanivar", "शनिवार" },
            { "sunday", "ravivar", "रविवार" },
        } };
        // Goes through the week, not the text, so "friday or monday" gives Monday.
        for (int day = 0; day < 7; ++day)
            for (const auto name : Names[static_cast<std::size_t>(day)])
                if (containsWholeWord(normalised, name)) return day;
        return std::nullopt;
    }

    // The first date on or after `from` that falls on the weekday.
    engine::CivilDate onOrAfter(const engine::CivilDate& from, int weekday)
    {
        // Adding seven keeps the remainder from being negative. From a Saturday (5) to Monday (0)
        // it is (0 - 5 + 7) % 7 = 2 days; for the same weekday it is 0, which gives `from` itself.
        const int ahead = (weekday - engine::weekdayIndex(from) + 7) % 7;
        return engine::addDays(from, ahead);
    }

    // "kal" is tomorrow, except inside "rahu kal" and "kal sarp".
    bool saysKal(std::string_view normalised)
    {
        static constexpr std::array<std::string_view, 3> Compounds { "rahu kal", "kal sarp",
            "kal sarpa" };
        // The compounds are taken out first and the rest is searched, so "rahu kal kab hai" says
        // nothing about tomorrow, while "kal rahu kal kab hai" still does.
        return containsWholeWord(removeWholeWords(normalised, Compounds), "kal");
    }

} // namespace

std::optional<engine::CivilDate> relativeDate(
    std::string_view normalised, const engine::CivilDate& today)
{
    // Calendar days, never 24 or 48 hours: a summer-time night would skip or
    // repeat a date.
    if (containsKeyword(normalised, "day after tomorrow") || containsWholeWord(normalised, "परसों")
        || containsWholeWord(normalised, "parso") || containsWholeWord(normalised, "parson"))
        return engine::addDays(today, 2);
    // Comes after the test for "day after tomorrow", which contains "tomorrow" and would otherwise
    // be read as one day ahead.
    if (containsKeyword(normalised, "tomorrow") || saysKal(normalised)
        || containsWholeWord(normalised, "कल"))
        return engine::addDays(today, 1);
    // The weekend is its Saturday; on a Sunday, that Sunday.
    if (containsKeyword(normalised, "weekend") || containsWholeWord(normalised, "सप्ताहांत"))
        return engine::weekdayIndex(today) == 6 ? today : onOrAfter(today, 5);
    // Tried last, so "tomorrow" or "weekend" wins over a weekday in the same question.
    if (const auto weekday = namedWeekday(normalised)) {
        // "next Friday" is the coming one after today; a plain "Friday" may
        // be today.
        static constexpr std::array<std::string_view, 4> Next { "next", "agle", "agla", "अगले" };
        // The word may stand anywhere in the question, not only right before the weekday.
        const bool next = containsAnyKeyword(normalised, Next);
        // Asked on a Friday, "friday" gives today. "next friday" starts from Saturday and goes (4
        // - 5 + 7) % 7 = 6 days on, which is a week from today.
        return onOrAfter(next ? engine::addDays(today, 1) : today, *weekday);
    }
    return std::nullopt;
}

std::optional<WrittenDate> writtenNumericDate(
    std::string_view normalised, const engine::CivilDate& today)
{
    // None means that no numeric date was written at all, and the caller then reads words instead.
    // A date that was written but does not exist gives a WrittenDate without a date.
    if (!holdsDigit(normalised)) return std::nullopt;
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    // Day first, as the app writes its dates: 5/3/2026 is 5 March 2026.
    const auto match
        = pattern("(?:^|[^\\d/-])(\\d{1,2})[/-](\\d{1,2})(?:[/-](\\d{4}|\\d{2}))?(?![\\d/-])")
              .match(text);
    // The pattern refuses a digit, slash or hyphen on either side, so a longer chain such as
    // 1/2/3/4 is no date and no part of it is taken for one.
    if (!match.hasMatch()) return std::nullopt;
    WrittenDate written;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    // Without a written year the current one counts, also for the length of the month: 29/2 exists
    // only if this year is a leap year.
    int year = today.year;
    // The captured length is 0 when no year was written, so neither line applies. A year of two
    // digits falls in this century: 5/3/26 is in 2026.
    if (match.capturedLength(3) == 4) year = match.captured(3).toInt();
    if (match.capturedLength(3) == 2) year = 2000 + match.captured(3).toInt();
    // The month is checked first, so daysInMonth is only asked about months 1 to 12. 31/4 fails
    // here, as April has 30 days.
    if (month < 1 || month > 12 || day < 1 || day > engine::daysInMonth(year, month))
        return written; // no such date: none of its slots
    written.date = engine::CivilDate { year, month, day };
    // Lets extractSlots tell a year the user wrote from the one filled in above.
    written.yearGiven = match.capturedLength(3) > 0;
    return written;
}

std::optional<std::string> daySlot(std::string_view normalised, const engine::CivilDate& today)
{
    // The day, month and year readers each ask relativeDate with the same `today`, so their
    // answers belong to one date: "tomorrow" on 31 January gives day 1 here and month 2 in
    // monthSlot.
    if (const auto date = relativeDate(normalised, today)) return number(date->day);
    if (!holdsDigit(normalised)) return std::nullopt;
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    // Static because `pattern` recognises a source by its address; a string built anew on each
    // call would not be found again.
    static const std::string dayFirst
        = std::string("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+") + MonthNames + "\\b";
    static const std::string monthFirst
        = std::string("\\b") + MonthNames + "\\s+(\\d{1,2})(?:st|nd|rd|th)?\\b";
    // Day first is tried before month first, so "5 march 10" gives 5. The ordinal ending is
    // matched but not captured: "5th march" gives "5".
    if (auto day = firstGroup(dayFirst.c_str(), text)) return day;
    // Group 1 is the month name here, so the day is group 2.
    return firstGroup(monthFirst.c_str(), text, 2);
}

std::optional<std::string> monthSlot(std::string_view normalised, const engine::CivilDate& today)
{
    if (const auto date = relativeDate(normalised, today)) return number(date->month);
    // December wraps round to 1; yearSlot raises the year for the same words, so the two must
    // change together.
    if (containsKeyword(normalised, "next month"))
        return number(today.month == 12 ? 1 : today.month + 1);
    if (containsKeyword(normalised, "this month")) return number(today.month);
    // For "march" both "mar" and "march" are in the table. The whole-word test already turns "mar"
    // away, and the value is the month's number as text, "3".
    return tableSlot(monthTableRows, normalised);
}

std::optional<std::string> writtenYear(std::string_view normalised)
{
    if (!holdsDigit(normalised)) return std::nullopt;
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    // Accepts 1900 to 2100 as a separate number of four digits; 2101 or the digits inside 12026
    // are not a year.
    return firstGroup("\\b(19\\d{2}|20\\d{2}|2100)\\b", text);
}

std::optional<std::string> yearSlot(std::string_view normalised, const engine::CivilDate& today)
{
    // Takes the year of the date itself, so "tomorrow" on 31 December gives the next year.
    if (const auto date = relativeDate(normalised, today)) return number(date->year);
    if (containsKeyword(normalised, "next year")) return number(today.year + 1);
    if (containsKeyword(normalised, "this year")) return number(today.year);
    // A year the user wrote wins over the one that "next month" would imply in December. With
    // neither, no year is assumed.
    if (auto year = writtenYear(normalised)) return year;
    // Next month seen from December is January of the next year.
    if (today.month == 12 && containsKeyword(normalised, "next month"))
        return number(today.year + 1);
    return std::nullopt;
}

std::optional<std::string> vargaSlot(std::string_view normalised)
{
    // The first row found wins, whatever the order in the text. The general words "divisional" and
    // "varga" stand last, so they decide only when no particular chart is named: "divisional chart
    // d10" gives d10.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> Phrases { {
        { "d10", "d10" },
        { "d 10", "d10" },
        { "dashamsha", "d10" },
        { "d7", "d7" },
        { "d 7", "d7" },
        { "saptamsha", "d7" },
        { "d12", "d12" },
        { "d 12", "d12" },
        { "dwadasamsa", "d12" },
        { "d9", "d9" },
        { "d 9", "d9" },
        { "navamsa", "d9" },
        { "divisional", "d9" },
        { "varga", "d9" },
    } };
    for (const auto& [phrase, value] : Phrases)
        if (containsKeyword(normalised, phrase)) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> houseSlot(std::string_view normalised)
{
    if (!holdsDigit(normalised)) return std::nullopt;
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    // The patterns go from the most telling to the plainest, and only the digits are returned, so
    // "7th cusp" gives "7".
    if (auto house = firstGroup("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+cusp\\b", text)) return house;
    // Tried before the plain form because a question may name two houses: in "lord of 5th house in
    // 9th house" this finds 9, where the plain form would stop at 5.
    if (auto house = firstGroup("\\b(?:in|into|from|leave|leaves|enter|enters)\\s+(?:my\\s+)?"
                                "(\\d{1,2})(?:st|nd|rd|th)?\\s+house\\b",
            text))
        return house;
    return firstGroup("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+house\\b", text);
}

std::optional<std::string> purposeSlot(std::string_view normalised)
{
    // The rows are tried in order, so "business travel" gives travel. "marriage" also fills the
    // life area slot, which is read separately.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> Words { {
        { "travel", "travel" },
        { "yatra", "travel" },
        { "यात्रा", "travel" },
        { "business", "business" },
        { "vyapar", "business" },
        { "व्यापार", "business" },
        { "marriage", "marriage" },
        { "wedding", "marriage" },
        { "vivah", "marriage" },
        { "विवाह", "marriage" },
    } };
    for (const auto& [word, value] : Words)
        if (containsKeyword(normalised, word)) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> dayCountSlot(std::string_view normalised)
{
    // The Latin phrases have more than five characters and so match as substrings: "two week" is
    // found in "two weeks" and "14 day" in "14 days". "this month" gives 30 here and the current
    // month in monthSlot.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> Phrases { {
        { "this week", "7" },
        { "next 7", "7" },
        { "इस सप्ताह", "7" },
        { "two week", "14" },
        { "14 day", "14" },
        { "next 14", "14" },
        { "this month", "30" },
        { "next 30", "30" },
        { "इस महीने", "30" },
    } };
    for (const auto& [phrase, value] : Phrases)
        if (containsKeyword(normalised, phrase)) return std::string(value);
    return std::nullopt;
}

namespace {

    // "<name> ke saath" (with <name>): the name is the words just before,
    // up to three, back to the first that belongs to the question.
    std::optional<std::string> nameBeforeWith(std::string_view normalised)
    {
        // Each begins with a blank, so there must be something before it; a question that starts
        // with "ke saath" names nobody.
        static constexpr std::array<std::string_view, 3> With { " ke saath", " ke sath", " के साथ" };
        // Compared with whole words and exactly, so a name that merely begins with one of these is
        // kept.
        static constexpr std::array<std::string_view, 30> QuestionWords { "kundli", "kundali",
            "meri", "mera", "mere", "milao", "milan", "match", "gun", "guna", "ki", "ka", "ko",
            "aur", "my", "shaadi", "shadi", "vivah", "rishta", "kya", "कुंडली", "मेरी", "मेरा", "मेरे",
            "मिलाओ", "मिलान", "गुण", "की", "का", "शादी" };
        for (const auto with : With) {
            const auto at = normalised.find(with);
            if (at == std::string_view::npos) continue;
            const std::string_view before = normalised.substr(0, at);
            std::size_t end = before.size(); // of the word before the names taken
            std::size_t nameStart = before.size();
            // Walks backwards from the phrase. In "meri kundli x y ke saath" it takes "y", then
            // "x", and stops at "kundli", which gives "x y". `end` is above zero inside the loop,
            // so `end - 1` cannot wrap around.
            for (int taken = 0; taken < 3 && end > 0; ++taken) {
                const auto blank = before.rfind(' ', end - 1);
                const std::size_t wordStart = blank == std::string_view::npos ? 0 : blank + 1;
                const auto word = before.substr(wordStart, end - wordStart);
                if (std::find(QuestionWords.begin(), QuestionWords.end(), word)
                    != QuestionWords.end())
                    break;
                // Moved only after the word has passed the test, so the question word that ends
                // the walk stays out of the name.
                nameStart = wordStart;
                if (blank == std::string_view::npos) break;
                end = blank;
            }
            // Empty when a question word stands right before the phrase, as in "meri kundli ke
            // saath". The other spellings then get their turn, and after them the English "with".
            std::string name = trimSpaces(before.substr(nameStart));
            if (!name.empty()) return name;
        }
        return std::nullopt;
    }

} // namespace

std::optional<std::string> partnerHintSlot(std::string_view normalised)
{
    if (auto name = nameBeforeWith(normalised)) return name;
    // Spares most questions the conversion and the two patterns below.
    if (normalised.find("with") == std::string_view::npos) return std::nullopt;
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    // The first pattern takes everything after "match with" up to the end. The second accepts any
    // "with" and stops before "kundli" or "chart", so "with x chart" gives "x".
    for (const char* source : { "(?:match|compatible|compatibility)\\s+with\\s+(.+)$",
             "with\\s+(.+?)(?:\\s+kundli|\\s+chart|$)" }) {
        auto hint = firstGroup(source, text);
        if (!hint) continue;
        std::string name = trimSpaces(*hint);
        // "partner" and "my partner" say that there is someone but not who, so they count as no
        // name and the next pattern is tried.
        if (!name.empty() && name != "partner" && name != "my partner") return name;
    }
    return std::nullopt;
}

SlotMap extractSlots(
    std::string_view normalised, std::string_view typed, const engine::CivilDate& today)
{
    SlotMap found;
    // A slot without a value gets no entry at all, so a missing name means that the question did
    // not say. The entries stand in the order of the calls below.
    const auto put = [&found](const char* name, std::optional<std::string> value) {
        if (value) found.emplace_back(name, std::move(*value));
    };
    put(slot_name::planet, planetSlot(normalised));
    put(slot_name::dosha, doshaSlot(normalised));
    put(slot_name::lifeArea, lifeAreaSlot(normalised));
    put(slot_name::yoga, yogaSlot(normalised));
    // Present for nearly every question, as termSlot falls back to the typed text; its presence
    // alone does not show that a term was asked about.
    put(slot_name::term, termSlot(typed, normalised));
    // A numeric date shuts out the word readers, so that "5/3" beside "tomorrow" cannot mix two
    // dates. It gives month 3 and day 5, and no year since none was written.
    if (const auto written = writtenNumericDate(normalised, today)) {
        // A written date alone names the day; an impossible one names none,
        // so that the question asks for the date again.
        if (written->date) {
            put(slot_name::month, number(written->date->month));
            if (written->yearGiven) put(slot_name::year, number(written->date->year));
            put(slot_name::day, number(written->date->day));
        }
    } else {
        // Each part is read on its own and may be missing: "march 2026" gives a month and a year
        // but no day.
        put(slot_name::month, monthSlot(normalised, today));
        put(slot_name::year, yearSlot(normalised, today));
        put(slot_name::day, daySlot(normalised, today));
    }
    put(slot_name::varga, vargaSlot(normalised));
    put(slot_name::house, houseSlot(normalised));
    put(slot_name::purpose, purposeSlot(normalised));
    put(slot_name::dayCount, dayCountSlot(normalised));
    put(slot_name::partnerHint, partnerHintSlot(normalised));
    return found;
}

std::optional<std::string> slotForKey(
    std::string_view key, std::string_view normalised, std::string_view typed)
{
    // Must pass each reader the same texts as extractSlots does, so that a slot asked for singly
    // has the same value.
    if (key == slot_name::planet) return planetSlot(normalised);
    if (key == slot_name::dosha) return doshaSlot(normalised);
    if (key == slot_name::lifeArea) return lifeAreaSlot(normalised);
    if (key == slot_name::yoga) return yogaSlot(normalised);
    if (key == slot_name::term) return termSlot(typed, normalised);
    // Topic and event are read only through this function; extractSlots does not collect them.
    if (key == slot_name::topic) return topicSlot(normalised);
    if (key == slot_name::event) return eventSlot(normalised);
    // Date, varga, house, purpose, day count and partner keys end here too, as they have no reader
    // in this function.
    return std::nullopt;
}

} // namespace velari::assistant
