/*
 * Turns bilingual wording, dates, slot values and reply lengths into the pieces that chart answers
 * are built from. The language choice rests on the locale: paired texts go through one bilingual
 * resolver, while lists of lines are expanded by one shared routine and then joined. Lookups in a
 * slot map report absence as an empty optional, so callers can fall back without a sentinel value.
 * The functions keep no state between calls.
 */
#include "assistant/answers/answer_text.h"

#include "app/format/date_format.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <array>
#include <charconv>

namespace velari::assistant::answer_text {

std::string pair(std::string_view en, std::string_view hi, engine::InterpretationLocale locale)
{
    return engine::bilingual(std::string(en), std::string(hi), locale);
}

std::string cardLabel(std::string_view en, std::string_view hi, engine::InterpretationLocale locale)
{
    // Bilingual is handled here because the general resolver may put the two languages in separate
    // paragraphs. The other locales need no special layout and go through pair().
    if (locale == engine::InterpretationLocale::bilingual)
        return std::string(en) + " \u00B7 " + std::string(hi);
    return pair(en, hi, locale);
}

std::string join(const std::vector<std::string>& lines, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before each line except the first, so an empty list gives an empty
        // string and nothing trails the last line.
        if (i > 0) out.append(separator);
        out += lines[i];
    }
    return out;
}

namespace {

    // Expands each pair into one output line, or two for bilingual. The lead goes before a line
    // that stands alone or comes first, and underLead before the Hindi line below it. With "• "
    // and "  " the Hindi text starts in the same column as the English.
    std::string joinedPairs(const std::vector<LinePair>& lines, engine::InterpretationLocale locale,
        std::string_view lead, std::string_view underLead)
    {
        std::vector<std::string> out;
        for (const LinePair& line : lines) {
            switch (locale) {
            case engine::InterpretationLocale::en:
                out.push_back(std::string(lead) + line.en);
                break;
            case engine::InterpretationLocale::hi:
                out.push_back(std::string(lead) + line.hi);
                break;
            case engine::InterpretationLocale::bilingual:
                out.push_back(std::string(lead) + line.en);
                out.push_back(std::string(underLead) + line.hi);
                break;
            }
        }
        return join(out);
    }

} // namespace

std::string pairedLines(const std::vector<LinePair>& lines, engine::InterpretationLocale locale)
{
    return joinedPairs(lines, locale, "", "");
}

std::string pairedBullets(const std::vector<LinePair>& lines, engine::InterpretationLocale locale)
{
    return joinedPairs(lines, locale, "• ", "  ");
}

std::string nameIn(std::string_view english, engine::InterpretationLocale half)
{
    return half == engine::InterpretationLocale::hi ? engine::hindiName(english)
                                                    : std::string(english);
}

std::string shortDate(const engine::CivilDateTime& dateTime)
{
    return app::formatDatePattern(dateTime, "yMMMd");
}

std::string shortDate(const engine::CivilDate& date)
{
    return app::formatDatePattern(date, "yMMMd");
}

std::optional<std::string> slotText(const SlotMap& slotValues, std::string_view name)
{
    for (const auto& [key, value] : slotValues)
        if (key == name) return value;
    return std::nullopt;
}

std::optional<int> slotNumber(const SlotMap& slotValues, std::string_view name)
{
    for (const auto& [key, value] : slotValues) {
        // The first entry with the name decides the result: if its value does not parse, the
        // search ends with none.
        if (key != name) continue;
        int number = 0;
        const auto [end, error]
            = std::from_chars(value.data(), value.data() + value.size(), number);
        // Requiring the parse to reach the end rejects partial numbers: "12" gives 12, but "12a",
        // "12 " and an empty value give none. A number too large for int sets the error code and
        // also gives none.
        if (error == std::errc() && end == value.data() + value.size()) return number;
        return std::nullopt;
    }
    return std::nullopt;
}

int byDetail(app::GuruReplyDetail detail, int concise, int balanced, int detailed)
{
    switch (detail) {
    case app::GuruReplyDetail::concise:
        return concise;
    case app::GuruReplyDetail::detailed:
        return detailed;
    case app::GuruReplyDetail::balanced:
        // Balanced leaves the switch for the final return, so a detail value outside the
        // enumerators also gets the balanced count.
        break;
    }
    return balanced;
}

std::size_t itemsByDetail(
    app::GuruReplyDetail detail, std::size_t concise, std::size_t balanced, std::size_t detailed)
{
    // The counts pass through int to reuse the one choice in byDetail, so they must fit in an int.
    return static_cast<std::size_t>(byDetail(
        detail, static_cast<int>(concise), static_cast<int>(balanced), static_cast<int>(detailed)));
}

std::string signOf(double longitudeDeg)
{
    return std::string(engine::SignNames[engine::signIndexOfLongitude(longitudeDeg)]);
}

engine::Planet signLord(int signIndex)
{
    using engine::Planet;
    static constexpr std::array<Planet, 12> Lords { Planet::mars, Planet::venus, Planet::mercury,
        Planet::moon, Planet::sun, Planet::mercury, Planet::venus, Planet::mars, Planet::jupiter,
        Planet::saturn, Planet::saturn, Planet::jupiter };
    // The double remainder wraps an index from outside 0..11 in both directions: -1 becomes 11
    // (Jupiter) and 12 becomes 0 (Mars). A single % would leave -1 negative and index outside the
    // table.
    return Lords[static_cast<std::size_t>(((signIndex % 12) + 12) % 12)];
}

std::string nodeInSignText(bool ketu, const std::string& sign, engine::InterpretationLocale locale)
{
    // The sign must come in as its English name, since the Hindi half looks its own name up from
    // it.
    return pair(std::string(ketu ? "Ketu" : "Rahu") + " in " + sign
            + " shapes temperament and life expression.",
        std::string(engine::hindiSignName(sign)) + " में " + (ketu ? "केतु" : "राहु")
            + " स्वभाव और जीवन अभिव्यक्ति को आकार देता है।",
        locale);
}

} // namespace velari::assistant::answer_text
