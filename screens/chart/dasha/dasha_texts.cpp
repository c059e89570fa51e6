/*
 * Supplies the dasha screens with their fixed tables (systems, levels, lord colours, sign texts)
 * and turns periods into durations, tags, copy texts, running-period lines and timeline segments.
 * The functions keep no state: the current time, birth time and clock format come in as arguments.
 * Durations, elapsed fractions and segment positions rest on millisBetween(), which measures
 * wall-clock times as if they were UTC. Systems and levels are found by position, lords and signs
 * by name, so the order of the first two tables carries meaning.
 */
#include "screens/chart/dasha/dasha_texts.h"

#include "app/format/formatting.h"
#include "engine/common/enum_support.h"
#include "engine/common/number_format.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/insight_rows.h"
#include "engine/interpretation/theme_tables.h"

#include <QString>

#include <algorithm>
#include <cctype>

namespace velari::screens {

namespace {

    using engine::DashaLevel;
    using engine::DashaPeriod;
    using engine::DashaSystemType;

    // The position is the system index used across the Dasha tab, which has Vimshottari at 0,
    // Ashtottari at 3 and a parallel icon list. Keep them in step.
    constexpr std::array<DashaSystemInfo, DashaSystemCount> Systems { {
        { "Vimshottari", "120-year nakshatra cycle", 0xFFE65100, DashaSystemType::vimshottari },
        { "Yogini", "8 yogini periods", 0xFF7B1E1E, DashaSystemType::yogini },
        { "Char", "Sign-based dasha", 0xFFC8960C, DashaSystemType::char_ },
        { "Ashtottari", "108-year cycle", 0xFFF57C00, DashaSystemType::ashtottari },
        { "Kalachakra", "Wheel of time", 0xFF5C6BC0, DashaSystemType::kalachakra },
    } };

    struct LevelRow {
        const char* name;
        DashaLevelStyle style;
    };
    // Looked up by the index of the level. The assertion below catches a missing row but not two
    // rows in the wrong order.
    constexpr std::array<LevelRow, 5> Levels { {
        { "Maha", { 0xFFE65100, 0xFFFFF0E0 } },
        { "Antar", { 0xFF7B1E1E, 0xFFFCE8E8 } },
        { "Pratyantar", { 0xFFC8960C, 0xFFFFF8E1 } },
        { "Sookshma", { 0xFF2E7D32, 0xFFE8F5E9 } },
        { "Praana", { 0xFF5C6BC0, 0xFFE8EAF6 } },
    } };
    static_assert(Levels.size() == engine::enumCount<DashaLevel>());

    struct LordColor {
        std::string_view lord;
        QRgb color;
    };
    constexpr std::array<LordColor, 9> LordColors { {
        { "Sun", 0xFFE65100 },
        { "Moon", 0xFF5C6BC0 },
        { "Mars", 0xFFC62828 },
        { "Mercury", 0xFF2E7D32 },
        { "Jupiter", 0xFFF9A825 },
        { "Venus", 0xFFEC407A },
        { "Saturn", 0xFF455A64 },
        { "Rahu", 0xFF6A1B9A },
        { "Ketu", 0xFF795548 },
    } };

    struct CharSign {
        std::string_view key;
        const char* text;
    };
    // Keys are lower case because charSignText() lowers its input before comparing.
    constexpr std::array<CharSign, 12> CharSigns { {
        { "ari", "Aries period — initiative, courage, and new ventures." },
        { "tau", "Taurus period — stability, wealth, and sensual comforts." },
        { "gem", "Gemini period — communication, learning, and adaptability." },
        { "can", "Cancer period — home, emotions, and mother themes." },
        { "leo", "Leo period — authority, creativity, and recognition." },
        { "vir", "Virgo period — service, analysis, and health focus." },
        { "lib", "Libra period — partnerships, balance, and diplomacy." },
        { "sco", "Scorpio period — transformation, research, and intensity." },
        { "sag", "Sagittarius period — fortune, travel, and higher learning." },
        { "cap", "Capricorn period — career, discipline, and long-term goals." },
        { "aqu", "Aquarius period — networks, innovation, and social duty." },
        { "pis", "Pisces period — spirituality, compassion, and retreat." },
    } };

    // The first n characters (not UTF-8 bytes) of a name.
    std::string leading(std::string_view text, int n)
    {
        // Cutting the bytes could split a multi-byte letter and leave invalid UTF-8. In a QString
        // the count is in UTF-16 units, so an accented or Devanagari letter counts as one.
        const QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return name.left(n).toStdString();
    }

    qsizetype characterCount(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size();
    }

    // The two area effects shown first: career, then marriage.
    void appendAreaEffects(
        std::vector<std::string>& lines, const std::map<engine::LifeArea, std::string>& effects)
    {
        int shown = 0;
        // The map runs in the order of the LifeArea values, so that order decides which two are
        // shown. With fewer than two entries, what there is gets shown.
        for (const auto& [area, text] : effects) {
            if (shown++ == 2) break;
            lines.push_back(app::lifeAreaLabel(area) + ": " + text);
        }
    }

    std::optional<DashaPeriod> levelOf(const std::vector<DashaPeriod>& chain, DashaLevel level)
    {
        for (const DashaPeriod& period : chain)
            if (period.level == level) return period;
        return std::nullopt;
    }

} // namespace

const std::array<DashaSystemInfo, DashaSystemCount>& dashaSystems()
{
    return Systems;
}

DashaLevelStyle dashaLevelStyle(DashaLevel level)
{
    return Levels[engine::enumIndex(level)].style;
}

std::string dashaLevelName(DashaLevel level)
{
    return Levels[engine::enumIndex(level)].name;
}

int dashaLevelNumber(DashaLevel level)
{
    // The index counts from 0, the shown number from 1: Maha is 1 and Praana 5.
    return static_cast<int>(engine::enumIndex(level)) + 1;
}

std::optional<DashaLevel> levelBelow(DashaLevel level)
{
    // Praana is the last level; adding one to it would give a value outside the enum.
    if (level == DashaLevel::praana) return std::nullopt;
    return static_cast<DashaLevel>(engine::enumIndex(level) + 1);
}

std::int64_t millisBetween(const engine::CivilDateTime& from, const engine::CivilDateTime& to)
{
    // Reading both times as UTC makes every civil day 24 hours long, whatever clock changes lie
    // between them. The result is negative when the second time is the earlier one.
    return engine::millisSinceEpoch(engine::instantFromCivilUtc(to))
        - engine::millisSinceEpoch(engine::instantFromCivilUtc(from));
}

std::string dashaCacheKey(const DashaPeriod& period)
{
    // The level is needed because a maha and its first antar can share both lord and start. The
    // start tells apart periods of the same lord and level.
    return std::string(engine::enumName(period.level)) + "_" + period.lord + "_"
        + std::to_string(engine::millisSinceEpoch(engine::instantFromCivilUtc(period.start)));
}

namespace {

    std::string counted(std::int64_t count, const char* one, const char* many)
    {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    }

} // namespace

bool dashaLevelShowsTime(DashaLevel level)
{
    return level == DashaLevel::sookshma || level == DashaLevel::praana;
}

std::string dashaMomentText(
    const engine::CivilDateTime& moment, DashaLevel level, bool use24HourTime)
{
    return dashaLevelShowsTime(level) ? app::formatDateTime(moment, use24HourTime)
                                      : app::formatDisplayDate(moment);
}

std::string dashaDurationText(const DashaPeriod& period)
{
    const std::int64_t ms = millisBetween(period.start, period.end);
    if (dashaLevelShowsTime(period.level)) {
        // Hours long: days, hours and minutes, the parts that are not zero.
        const std::int64_t minutes = ms / 60'000;
        // Seconds are cut off. For example 1565 minutes give 1565 / 1440 = 1 d, 1565 / 60 = 26 and
        // 26 % 24 = 2 h, 1565 % 60 = 5 min: "1 d 2 h 5 min". Exactly 1440 minutes read "1 d".
        std::string text;
        const auto add = [&text](std::int64_t value, const char* unit) {
            if (value == 0) return;
            if (!text.empty()) text += ' ';
            text += std::to_string(value) + " " + unit;
        };
        add(minutes / 1440, "d");
        add(minutes / 60 % 24, "h");
        add(minutes % 60, "min");
        // Reached with no parts when the period is shorter than a minute.
        return text.empty() ? "0 min" : text;
    }
    // Whole days only, so 47 hours count as 1 day. The limits are tested from the largest down:
    // 364 days are still months, 364 / 30 = "12.1 months", and 45 days are "1.5 months". From 365
    // days on the engine's own year count is used instead of days.
    const std::int64_t days = ms / 86'400'000;
    if (days >= 365) return engine::formatFixed(engine::dashaPeriodYears(period), 1) + " years";
    if (days >= 30) return engine::formatFixed(static_cast<double>(days) / 30.0, 1) + " months";
    if (days >= 1) return counted(days, "day", "days");
    // Below a day only the largest unit is named: 90 minutes read "1 hour", 59 minutes "59 min".
    const std::int64_t hours = ms / 3'600'000;
    if (hours >= 1) return counted(hours, "hour", "hours");
    return std::to_string(ms / 60'000) + " min";
}

double dashaElapsedFraction(const DashaPeriod& period, const engine::CivilDateTime& now)
{
    const std::int64_t total = millisBetween(period.start, period.end);
    // An empty or reversed period would divide by zero or turn the sign round, so it counts as not
    // begun.
    if (total <= 0) return 0.0;
    const double fraction
        = static_cast<double>(millisBetween(period.start, now)) / static_cast<double>(total);
    // Before the start the fraction is negative and becomes 0; past the end it exceeds 1 and
    // becomes 1.
    return std::clamp(fraction, 0.0, 1.0);
}

std::string dashaBadgeText(std::string_view lord)
{
    // "Jupiter" becomes "Ju"; a name of one or two characters stays whole.
    return characterCount(lord) <= 2 ? std::string(lord) : leading(lord, 2);
}

std::string dashaSegmentLabel(std::string_view lord)
{
    // "Saturn" becomes "Sat", while "Sun" already fits.
    return characterCount(lord) > 3 ? leading(lord, 3) : std::string(lord);
}

QRgb dashaLordColor(std::string_view lord)
{
    for (const LordColor& row : LordColors)
        if (row.lord == lord) return row.color;
    // Lords outside the table, such as the signs of Char dasha, share the Sun's colour.
    return 0xFFE65100;
}

std::string charSignText(std::string_view sign)
{
    std::string key(sign);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text can be where char is signed.
    std::transform(key.begin(), key.end(), key.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole key must match: "ARI" finds its text, but "Aries" does not and gets the general
    // sentence with the name as it was passed in.
    for (const CharSign& row : CharSigns)
        if (row.key == key) return row.text;
    return "Char dasha of " + std::string(sign) + " sign.";
}

std::string periodDatesCopyText(const DashaPeriod& period, bool use24HourTime)
{
    // The level decides the format of both ends: sookshma and praana carry the time of day, the
    // longer levels only dates.
    return engine::dashaLordName(period.lord) + " " + dashaLevelName(period.level) + "\n"
        + dashaMomentText(period.start, period.level, use24HourTime) + " – "
        + dashaMomentText(period.end, period.level, use24HourTime);
}

std::string mahaSummaryCopyText(std::string_view title, const std::vector<DashaPeriod>& mahas)
{
    // One line for each maha in the order given; an empty list leaves the title line alone.
    std::string text = std::string(title) + " maha dasha";
    for (const DashaPeriod& period : mahas) {
        text += "\n" + engine::dashaLordName(period.lord) + ": "
            + app::formatDisplayDate(period.start) + " – " + app::formatDisplayDate(period.end);
    }
    return text;
}

std::string dashaRowTag(
    const DashaPeriod& period, const engine::CivilDateTime& now, const engine::CivilDateTime& birth)
{
    // Now is tested first, so a period holding both the birth and the present is tagged "Now".
    if (engine::dashaPeriodContains(period, now)) return "Now";
    if (engine::dashaPeriodContains(period, birth)) return "Birth";
    return {};
}

std::vector<std::string> runningSystemLines(DashaSystemType system,
    const std::vector<DashaPeriod>& running, engine::InterpretationLocale locale)
{
    std::vector<std::string> lines;
    const std::optional<DashaPeriod> maha = levelOf(running, DashaLevel::maha);
    // Each system's text is built on the maha, so a chain without one gives no lines. A missing
    // antar only shortens the result.
    if (!maha) return lines;
    const std::optional<DashaPeriod> antar = levelOf(running, DashaLevel::antar);
    switch (system) {
    case DashaSystemType::vimshottari: {
        std::string line = "Maha: " + engine::dashaLordTheme(maha->lord);
        if (antar) line += " · Antar: " + engine::dashaLordTheme(antar->lord);
        lines.push_back(line);
        // The effects come from the antar's lord, not the maha's.
        if (antar) appendAreaEffects(lines, engine::dashaLordAreaEffects(antar->lord));
        break;
    }
    case DashaSystemType::yogini:
        lines.push_back("Yogini: " + engine::yoginiPeriodTheme(maha->lord));
        break;
    case DashaSystemType::char_:
        lines.push_back(charSignText(maha->lord));
        // The display name follows the locale, while charSignText() gets the raw lord because its
        // table is searched by key.
        lines.push_back("Running Char: " + engine::dashaLordName(maha->lord, locale) + ". "
            + charSignText(maha->lord));
        break;
    case DashaSystemType::ashtottari:
        lines.push_back("Ashtottari: " + engine::dashaLordTheme(maha->lord));
        if (antar) {
            // The chain's first two levels as insight rows; the antar row's
            // effects follow.
            std::vector<engine::DashaInsight> rows;
            // Takes the first two entries by position, so the chain is expected to run from maha
            // to antar. An antar further back would add no effects.
            for (std::size_t i = 0; i < running.size() && i < 2; ++i) {
                const DashaPeriod& period = running[i];
                rows.push_back({ period.lord, dashaLevelName(period.level), period.start,
                    period.end, engine::dashaLordTheme(period.lord),
                    engine::dashaLordAreaEffects(period.lord) });
            }
            for (const engine::DashaInsight& row : rows)
                if (row.levelLabel == "Antar") appendAreaEffects(lines, row.areaEffects);
        }
        break;
    case DashaSystemType::kalachakra:
        lines.push_back("Kalachakra: " + engine::dashaLordName(maha->lord, locale) + " period");
        break;
    }
    return lines;
}

std::optional<TimelineGeometry> timelineGeometry(
    const std::vector<DashaPeriod>& periods, double width, const engine::CivilDateTime& now)
{
    if (periods.empty()) return std::nullopt;
    std::vector<DashaPeriod> sorted = periods;
    // Works on a copy, so the caller's order is untouched; periods with the same start keep their
    // given order.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const DashaPeriod& a, const DashaPeriod& b) { return a.start < b.start; });
    TimelineGeometry geometry;
    geometry.first = sorted.front().start;
    // The end of the period that starts last is taken as the end of the whole line, which holds
    // for periods that follow one another without overlap.
    geometry.last = sorted.back().end;
    const std::int64_t total = millisBetween(geometry.first, geometry.last);
    // Each position below is divided by this length, so a line without length has no geometry.
    if (total <= 0) return std::nullopt;
    const auto span = static_cast<double>(total);
    if (now < geometry.first)
        geometry.nowFraction = 0.0;
    else if (now > geometry.last)
        geometry.nowFraction = 1.0;
    else
        geometry.nowFraction = static_cast<double>(millisBetween(geometry.first, now)) / span;
    geometry.segments.reserve(sorted.size());
    for (const DashaPeriod& period : sorted) {
        TimelineSegment segment;
        segment.period = period;
        // Two periods of 10 and 30 days on a width of 400 give 0 / 40 * 400 = 0 and 10 / 40 * 400
        // = 100 as left edges, with widths of 100 and 300.
        segment.left
            = static_cast<double>(millisBetween(geometry.first, period.start)) / span * width;
        segment.unclampedWidth
            = static_cast<double>(millisBetween(period.start, period.end)) / span * width;
        // Keeps very short periods visible: 0.4 becomes 4.0, while left stays true to time and
        // unclampedWidth keeps the real value. The upper bound is at least 4.0 because std::clamp
        // needs its low bound not above its high one, even when width is smaller than 4.
        segment.width = std::clamp(segment.unclampedWidth, 4.0, std::max(4.0, width));
        geometry.segments.push_back(std::move(segment));
    }
    return geometry;
}

} // namespace velari::screens
