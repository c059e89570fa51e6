#include "app/bundle/kundli_bundle.h"

#include "app/bootlog/boot_log.h"
#include "engine/common/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <utility>

namespace velari::app {

namespace {

    using Json = nlohmann::ordered_json;

    // Plausible ranges of an imported profile. Birth years stay within what the
    // ephemeris computes reliably; offsets span the world's zones, UTC-12:00 to
    // UTC+14:00; altitudes span the Dead Sea shore to the highest settlements.
    constexpr int MinBirthYear = 1000;
    constexpr int MaxBirthYear = 3000;
    constexpr double MinAltitudeM = -1000.0;
    constexpr double MaxAltitudeM = 10000.0;
    constexpr int MinUtcOffsetMinutes = -720;
    constexpr int MaxUtcOffsetMinutes = 840;

    std::string numberText(double value)
    {
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
            return std::to_string(static_cast<long long>(value));
        return engine::formatDouble(value);
    }

    [[noreturn]] void outOfRange(
        const std::string& key, double min, double max, double value, bool real)
    {
        const auto bound
            = [real](double v) { return real ? engine::formatDouble(v) : numberText(v); };
        throw ProfileReadError(key + " must be between " + bound(min) + " and " + bound(max)
            + ", got " + numberText(value));
    }

    void checkRange(const std::string& key, double value, double min, double max, bool real)
    {
        if (!std::isfinite(value) || value < min || value > max)
            outOfRange(key, min, max, value, real);
    }

    void checkCalendarDate(int year, int month, int day)
    {
        if (!engine::isValidDate(year, month, day))
            throw ProfileReadError("the birth date " + std::to_string(year) + "-"
                + std::to_string(month) + "-" + std::to_string(day) + " is not a calendar date");
    }

    void checkClock(const engine::CivilDateTime& t)
    {
        checkRange("birthYear", t.year, MinBirthYear, MaxBirthYear, false);
        checkRange("birthMonth", t.month, 1, 12, false);
        checkRange("birthDay", t.day, 1, 31, false);
        checkRange("birthHour", t.hour, 0, 23, false);
        checkRange("birthMinute", t.minute, 0, 59, false);
        checkRange("birthSecond", t.second, 0, 59, false);
        checkCalendarDate(t.year, t.month, t.day);
    }

    // The 1-based line and column (in characters) of the byte at a 1-based
    // position, as an editor shows them.
    std::pair<int, int> lineAndColumn(std::string_view text, std::size_t position)
    {
        const std::size_t end = std::min(position == 0 ? 0 : position - 1, text.size());
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\n') {
                ++line;
                column = 1;
            } else if ((byte & 0xC0) != 0x80) { // continuation bytes add no character
                ++column;
            }
        }
        return { line, column };
    }

    // Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
    // checked in place so the text is never copied for it.
    bool isValidUtf8(std::string_view text)
    {
        std::size_t i = 0;
        const std::size_t n = text.size();
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        auto continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
        while (i < n) {
            const unsigned char b = at(i);
            if (b < 0x80) {
                ++i;
            } else if (b >= 0xC2 && b <= 0xDF) {
                if (!continuation(i + 1)) return false;
                i += 2;
            } else if (b >= 0xE0 && b <= 0xEF) {
                if (!continuation(i + 1) || !continuation(i + 2)) return false;
                const unsigned char b1 = at(i + 1);
                if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F)) return false;
                i += 3;
            } else if (b >= 0xF0 && b <= 0xF4) {
                if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3))
                    return false;
                const unsigned char b1 = at(i + 1);
                if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F)) return false;
                i += 4;
            } else {
                return false;
            }
        }
        return true;
    }

    bool looksLikeProfile(const Json& map)
    {
        return map.contains("name") && map.contains("latitude") && map.contains("longitude")
            && (map.contains("birthDateTime") || map.contains("birthYear"));
    }

} // namespace

BundleNotJsonError::BundleNotJsonError(int line, int column)
    : BundleFormatError("This file is not valid JSON (line " + std::to_string(line) + ", column "
        + std::to_string(column) + ").")
    , m_line(line)
    , m_column(column)
{
}

NotAKundliExportError::NotAKundliExportError()
    : BundleFormatError("This file is not a Velari kundli export.")
{
}

void checkIncomingProfile(const KundliProfile& profile)
{
    if (isBlankProfileName(profile.name)) throw ProfileReadError(EmptyProfileNameText);
    if (profile.id.empty()) throw ProfileReadError("id is empty");
    checkClock(profile.birthDateTime);
    checkRange("latitude", profile.latitude, -90.0, 90.0, true);
    checkRange("longitude", profile.longitude, -180.0, 180.0, true);
    checkRange("altitude", profile.altitude, MinAltitudeM, MaxAltitudeM, true);
    checkRange("utcOffsetMinutes", profile.utcOffsetMinutes, MinUtcOffsetMinutes,
        MaxUtcOffsetMinutes, false);
}

KundliProfile readIncomingProfile(const Json& map)
{
    KundliProfile profile = KundliProfile::fromJson(map);
    checkIncomingProfile(profile);
    return profile;
}

std::string encodeKundliBundle(
    const std::vector<KundliProfile>& profiles, engine::Instant exportedAt)
{
    Json bundle = Json::object();
    bundle["format"] = BundleFormatName;
    bundle["version"] = 1;
    bundle["app"] = "Velari";
    bundle["exportedAt"] = engine::toIso8601Utc(exportedAt);
    Json list = Json::array();
    for (const KundliProfile& profile : profiles)
        list.push_back(profile.toJson());
    bundle["profiles"] = std::move(list);
    return bundle.dump(2);
}

BundleContents parseProfileListContents(const Json& list)
{
    BundleContents contents;
    int number = 0;
    for (const Json& item : list) {
        ++number;
        const std::string prefix = "Item " + std::to_string(number) + ": ";
        if (!item.is_object()) {
            contents.itemErrors.push_back(prefix + "not an object");
            continue;
        }
        try {
            contents.profiles.push_back(readIncomingProfile(item));
        } catch (const std::exception& e) {
            contents.itemErrors.push_back(prefix + e.what());
        }
    }
    if (contents.profiles.empty() && !contents.itemErrors.empty()) {
        std::string message;
        for (const auto& error : contents.itemErrors)
            message += (message.empty() ? "" : "\n") + error;
        throw BundleFormatError(message);
    }
    return contents;
}

std::vector<KundliProfile> parseProfileList(const Json& list)
{
    return parseProfileListContents(list).profiles;
}

BundleContents readKundliBundleContents(std::string_view text)
{
    Json value;
    try {
        value = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = lineAndColumn(text, e.byte);
        BootLog::write(std::string("import: the file is not valid JSON: ") + e.what());
        throw BundleNotJsonError(line, column);
    } catch (const nlohmann::json::exception& e) {
        BootLog::write(std::string("import: the file is not valid JSON: ") + e.what());
        throw BundleNotJsonError(1, 1);
    }
    if (value.is_object()) {
        const auto format = value.find("format");
        const auto profiles = value.find("profiles");
        if (format != value.end() && format->is_string() && *format == BundleFormatName
            && profiles != value.end() && profiles->is_array())
            return parseProfileListContents(*profiles);
        if (looksLikeProfile(value)) return { { readIncomingProfile(value) }, {} };
        BootLog::write("import: the JSON object is neither a bundle nor a profile");
        throw NotAKundliExportError();
    }
    if (value.is_array()) return parseProfileListContents(value);
    BootLog::write("import: the JSON value is neither an object nor a list");
    throw NotAKundliExportError();
}

std::vector<KundliProfile> readKundliBundle(std::string_view text)
{
    return readKundliBundleContents(text).profiles;
}

BundleContents readKundliBundleFile(const std::filesystem::path& file)
{
    auto fail = [&](const std::string& reason) -> BundleFormatError {
        BootLog::write("import: " + reason);
        return BundleFormatError(reason);
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) throw fail("Cannot open the file " + file.string());
    // Read exactly what the file holds, up to one byte past the limit: a file
    // that grows while it is read is still caught, and no buffer is sized for
    // the limit.
    std::error_code sizeError;
    const auto reported = std::filesystem::file_size(file, sizeError);
    const std::size_t expected = sizeError
        ? 0
        : static_cast<std::size_t>(std::min<std::uintmax_t>(reported, MaxBundleFileBytes + 1));
    std::string bytes(expected, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw fail("Cannot read the file " + file.string());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() <= MaxBundleFileBytes && in) {
        char more[4096];
        while (bytes.size() <= MaxBundleFileBytes && in.read(more, sizeof more).gcount() > 0)
            bytes.append(more, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) throw fail("Cannot read the file " + file.string());
    }
    if (bytes.size() > MaxBundleFileBytes) {
        BootLog::write("import: " + file.string() + " is larger than 20 MiB");
        throw BundleTooLargeError("This file is larger than 20 MiB and cannot be imported.");
    }
    if (!isValidUtf8(bytes)) throw fail("The file is not UTF-8 text");
    return readKundliBundleContents(bytes);
}

} // namespace velari::app
