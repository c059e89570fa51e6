#include "assistant/slot_extraction.h"

#include "assistant/query_text.h"

#include <QRegularExpression>
#include <QString>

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
        { "saturn", "saturn" },
        { "shani", "saturn" },
        { "शनि", "saturn" },
        { "rahu", "rahu" },
        { "राहु", "rahu" },
        { "ketu", "ketu" },
        { "केतु", "ketu" },
    };
    constexpr SlotTableEntry doshaTableRows[] {
        { "manglik", "manglik" },
        { "mangal dosha", "manglik" },
        { "kuja dosha", "manglik" },
        { "मांगलिक", "manglik" },
        { "मंगलिक", "manglik" },
        { "kaal sarp", "kaal_sarp" },
        { "kalsarp", "kaal_sarp" },
        { "kaal sarpa", "kaal_sarp" },
        { "कालसर्प", "kaal_sarp" },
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
        { "shrapit", "shrapit" },
        { "gandmool", "gandmool" },
        { "gand mool", "gandmool" },
        { "गंडमूल", "gandmool" },
        { "vish yoga", "vish" },
        { "vish", "vish" },
    };
    constexpr SlotTableEntry lifeAreaTableRows[] {
        { "career", "career" },
        { "job", "career" },
        { "profession", "career" },
        { "work", "career" },
        { "करियर", "career" },
        { "नौकरी", "career" },
        { "व्यवसाय", "career" },
        { "marriage", "marriage" },
        { "relationship", "marriage" },
        { "love", "marriage" },
        { "partner", "marriage" },
        { "विवाह", "marriage" },
        { "शादी", "marriage" },
        { "संबंध", "marriage" },
        { "health", "health" },
        { "wellness", "health" },
        { "vitality", "health" },
        { "स्वास्थ्य", "health" },
        { "finance", "finance" },
        { "wealth", "finance" },
        { "money", "finance" },
        { "धन", "finance" },
        { "वित्त", "finance" },
        { "education", "education" },
        { "study", "education" },
        { "learning", "education" },
        { "शिक्षा", "education" },
        { "children", "children" },
        { "progeny", "children" },
        { "kids", "children" },
        { "संतान", "children" },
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
    };
    constexpr SlotTableEntry monthTableRows[] {
        { "january", "1" }, { "jan", "1" }, { "february", "2" }, { "feb", "2" },
        { "march", "3" }, { "mar", "3" }, { "april", "4" }, { "apr", "4" }, { "may", "5" },
        { "june", "6" }, { "jun", "6" }, { "july", "7" }, { "jul", "7" }, { "august", "8" },
        { "aug", "8" }, { "september", "9" }, { "sep", "9" }, { "sept", "9" },
        { "october", "10" }, { "oct", "10" }, { "november", "11" }, { "nov", "11" },
        { "december", "12" }, { "dec", "12" },
    };
    // clang-format on

    std::string trimBlanks(std::string_view text)
    {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        const auto last = text.find_last_not_of(' ');
        return std::string(text.substr(first, last - first + 1));
    }

    // The value of the longest key the text holds; among keys of one length
    // the earlier.
    std::optional<std::string> tableSlot(
        std::span<const SlotTableEntry> table, std::string_view normalised)
    {
        const SlotTableEntry* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& row : table) {
            if (!containsKeyword(normalised, row.key)) continue;
            const auto length = utf16Length(row.key);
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
        thread_local std::vector<std::pair<const char*, QRegularExpression>> compiled;
        for (const auto& [key, regex] : compiled)
            if (key == source) return regex;
        compiled.emplace_back(source, QRegularExpression(QString::fromUtf8(source)));
        compiled.back().second.optimize();
        return compiled.back().second;
    }

    std::optional<std::string> firstGroup(const char* source, const QString& text, int group = 1)
    {
        const auto match = pattern(source).match(text);
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(group).toStdString();
    }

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
    return tableSlot(planetTableRows, normalised);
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
    QString text = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    text.remove(pattern("\\b(what is|what are|explain|tell me about|define|meaning of|kya hai|"
                        "kya hota|samjhao|samjhaye|matlab)\\b"));
    std::string term = trimBlanks(text.toStdString());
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
    std::string topic = trimBlanks(removeWholeWords(normalised, HowToWords));
    if (topic.empty()) return std::nullopt;
    return topic;
}

std::optional<engine::CivilDate> relativeDate(
    std::string_view normalised, const engine::CivilDate& today)
{
    // Calendar days, never 24 or 48 hours: a summer-time night would skip or
    // repeat a date.
    if (containsKeyword(normalised, "day after tomorrow") || containsWholeWord(normalised, "परसों"))
        return engine::addDays(today, 2);
    if (containsKeyword(normalised, "tomorrow") || containsKeyword(normalised, "kal")
        || containsWholeWord(normalised, "कल"))
        return engine::addDays(today, 1);
    return std::nullopt;
}

std::optional<std::string> daySlot(std::string_view normalised, const engine::CivilDate& today)
{
    if (const auto date = relativeDate(normalised, today)) return number(date->day);
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    static const std::string dayFirst
        = std::string("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+") + MonthNames + "\\b";
    static const std::string monthFirst
        = std::string("\\b") + MonthNames + "\\s+(\\d{1,2})(?:st|nd|rd|th)?\\b";
    if (auto day = firstGroup(dayFirst.c_str(), text)) return day;
    return firstGroup(monthFirst.c_str(), text, 2);
}

std::optional<std::string> monthSlot(std::string_view normalised, const engine::CivilDate& today)
{
    if (const auto date = relativeDate(normalised, today)) return number(date->month);
    if (containsKeyword(normalised, "next month"))
        return number(today.month == 12 ? 1 : today.month + 1);
    if (containsKeyword(normalised, "this month")) return number(today.month);
    return tableSlot(monthTableRows, normalised);
}

std::optional<std::string> writtenYear(std::string_view normalised)
{
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    return firstGroup("\\b(19\\d{2}|20\\d{2}|2100)\\b", text);
}

std::optional<std::string> yearSlot(std::string_view normalised, const engine::CivilDate& today)
{
    if (const auto date = relativeDate(normalised, today)) return number(date->year);
    if (containsKeyword(normalised, "next year")) return number(today.year + 1);
    if (containsKeyword(normalised, "this year")) return number(today.year);
    if (auto year = writtenYear(normalised)) return year;
    // Next month seen from December is January of the next year.
    if (today.month == 12 && containsKeyword(normalised, "next month"))
        return number(today.year + 1);
    return std::nullopt;
}

std::optional<std::string> vargaSlot(std::string_view normalised)
{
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
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    if (auto house = firstGroup("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+cusp\\b", text)) return house;
    if (auto house = firstGroup("\\b(?:in|into|from|leave|leaves|enter|enters)\\s+(?:my\\s+)?"
                                "(\\d{1,2})(?:st|nd|rd|th)?\\s+house\\b",
            text))
        return house;
    return firstGroup("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+house\\b", text);
}

std::optional<std::string> purposeSlot(std::string_view normalised)
{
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

std::optional<std::string> partnerHintSlot(std::string_view normalised)
{
    const QString text
        = QString::fromUtf8(normalised.data(), static_cast<qsizetype>(normalised.size()));
    for (const char* source : { "(?:match|compatible|compatibility)\\s+with\\s+(.+)$",
             "with\\s+(.+?)(?:\\s+kundli|\\s+chart|$)" }) {
        auto hint = firstGroup(source, text);
        if (!hint) continue;
        std::string name = trimBlanks(*hint);
        if (!name.empty() && name != "partner" && name != "my partner") return name;
    }
    return std::nullopt;
}

SlotMap extractSlots(
    std::string_view normalised, std::string_view typed, const engine::CivilDate& today)
{
    SlotMap found;
    const auto put = [&found](const char* name, std::optional<std::string> value) {
        if (value) found.emplace_back(name, std::move(*value));
    };
    put(slot_name::planet, planetSlot(normalised));
    put(slot_name::dosha, doshaSlot(normalised));
    put(slot_name::lifeArea, lifeAreaSlot(normalised));
    put(slot_name::yoga, yogaSlot(normalised));
    put(slot_name::term, termSlot(typed, normalised));
    put(slot_name::month, monthSlot(normalised, today));
    put(slot_name::year, yearSlot(normalised, today));
    put(slot_name::day, daySlot(normalised, today));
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
    if (key == slot_name::planet) return planetSlot(normalised);
    if (key == slot_name::dosha) return doshaSlot(normalised);
    if (key == slot_name::lifeArea) return lifeAreaSlot(normalised);
    if (key == slot_name::yoga) return yogaSlot(normalised);
    if (key == slot_name::term) return termSlot(typed, normalised);
    if (key == slot_name::topic) return topicSlot(normalised);
    return std::nullopt;
}

} // namespace velari::assistant
