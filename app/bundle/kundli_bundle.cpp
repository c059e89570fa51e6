#include "app/bundle/kundli_bundle.h"

#include "engine/common/number_format.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cmath>
#include <fstream>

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

    bool looksLikeProfile(const Json& map)
    {
        return map.contains("name") && map.contains("latitude") && map.contains("longitude")
            && (map.contains("birthDateTime") || map.contains("birthYear"));
    }

} // namespace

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
    } catch (const nlohmann::json::exception& e) {
        throw BundleFormatError(std::string("The file is not valid JSON: ") + e.what());
    }
    if (value.is_object()) {
        const auto format = value.find("format");
        const auto profiles = value.find("profiles");
        if (format != value.end() && format->is_string() && *format == BundleFormatName
            && profiles != value.end() && profiles->is_array())
            return parseProfileListContents(*profiles);
        if (looksLikeProfile(value)) return { { readIncomingProfile(value) }, {} };
        throw BundleFormatError("Unrecognized Velari kundli JSON bundle");
    }
    if (value.is_array()) return parseProfileListContents(value);
    throw BundleFormatError("Expected JSON object or array");
}

std::vector<KundliProfile> readKundliBundle(std::string_view text)
{
    return readKundliBundleContents(text).profiles;
}

BundleContents readKundliBundleFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BundleFormatError("Cannot open the file " + file.string());
    std::string bytes(MaxBundleFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw BundleFormatError("Cannot read the file " + file.string());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MaxBundleFileBytes)
        throw BundleTooLargeError("This file is larger than 20 MiB and cannot be imported.");

    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded
        = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) throw BundleFormatError("The file is not UTF-8 text");
    return readKundliBundleContents(bytes);
}

} // namespace velari::app
