/*
 * Checks how a birth profile is written to and read from its JSON map, how its birth clock and
 * offset become a UTC instant, and how lists of profiles are sorted. The tests build on two
 * fixtures, a filled-in profile and the smallest readable map, and change one value at a time so
 * that a difference in the result points to that value. The map tests hold the reader to one kind
 * of failure, ProfileReadError, for bad shapes, types and ranges alike. The two tests that
 * estimate an offset from coordinates set the place assets directory before they look anything up.
 */
#include "app/profile/kundli_profile.h"

#include "app/places/places.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace velari::app;
using velari::engine::CivilDateTime;
using velari::engine::Instant;
using Json = nlohmann::ordered_json;

namespace {

KundliProfile sampleProfile()
{
    // Altitude, offset and notes differ from what the reader fills in for absent keys (0, none and
    // an empty text), so losing one of them on the way through JSON can be seen.
    KundliProfile p;
    p.id = "3f2c1a4e-8b7d-4c2a-9e1f-0a1b2c3d4e5f";
    p.name = "Asha";
    p.birthDateTime = { 1990, 5, 17, 6, 30, 15 };
    p.latitude = 28.6139;
    p.longitude = 77.209;
    p.altitude = 216.5;
    p.placeLabel = "New Delhi, Delhi, India";
    p.utcOffsetMinutes = 330;
    p.createdAt = velari::engine::instantFromMillis(1741943107123); // 2025-03-14T09:05:07.123Z
    p.notes = "first child";
    return p;
}

// The smallest map a reader accepts, with the birth time as six integers.
Json minimalMap()
{
    // Left out are birthDateTime, birthSecond, altitude, utcOffsetMinutes and notes. The reader
    // does without them: the seconds and the altitude become 0, the offset none and the notes
    // empty.
    return Json { { "id", "a" }, { "name", "Bob" }, { "birthYear", 1990 }, { "birthMonth", 5 },
        { "birthDay", 17 }, { "birthHour", 6 }, { "birthMinute", 30 }, { "latitude", 28.6 },
        { "longitude", 77.2 }, { "placeLabel", "Delhi" },
        { "createdAt", "2025-03-14T09:05:07.123Z" } };
}

// Varies just the three values that the sort orders go by. The id and the rest stay those of the
// sample, the same for each profile.
KundliProfile named(std::string name, CivilDateTime birth, std::int64_t createdMillis)
{
    KundliProfile p = sampleProfile();
    p.name = std::move(name);
    p.birthDateTime = birth;
    p.createdAt = velari::engine::instantFromMillis(createdMillis);
    return p;
}

// Reduces a list to its names, so a failed order prints readably. The names within one list must
// differ for this to tell the profiles apart.
std::vector<std::string> profileNames(const std::vector<KundliProfile>& profiles)
{
    std::vector<std::string> names;
    for (const auto& p : profiles)
        names.push_back(p.name);
    return names;
}

} // namespace

TEST(KundliProfileMap, HasTheSixteenKeysInOrder)
{
    // The order can be tested because ordered_json keeps keys as they were inserted; the library's
    // plain json type would list them alphabetically.
    const Json map = sampleProfile().toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "id", "name", "birthDateTime", "birthYear", "birthMonth",
            "birthDay", "birthHour", "birthMinute", "birthSecond", "latitude", "longitude",
            "altitude", "placeLabel", "utcOffsetMinutes", "createdAt", "notes" }));
    EXPECT_EQ(map["birthDateTime"], "1990-05-17T06:30:15");
    EXPECT_EQ(map["birthSecond"], 15);
    // The types are checked apart from the values because the JSON library compares numbers across
    // types: 1990 and 1990.0 are equal to it.
    EXPECT_TRUE(map["birthYear"].is_number_integer());
    EXPECT_TRUE(map["latitude"].is_number_float());
    EXPECT_EQ(map["createdAt"], "2025-03-14T09:05:07.123Z");
}

TEST(KundliProfileMap, ReadsBackEqual)
{
    const KundliProfile p = sampleProfile();
    EXPECT_EQ(KundliProfile::fromJson(p.toJson()), p);
    // Through text, as the box store keeps it.
    EXPECT_EQ(KundliProfile::fromJson(Json::parse(p.toJson().dump())), p);
}

TEST(KundliProfileMap, PrefersTheIntegersToTheText)
{
    Json map = minimalMap();
    // The text names another moment than the integers do, so the result shows which of the two was
    // read.
    map["birthDateTime"] = "2001-01-01T01:01:01";
    const auto p = KundliProfile::fromJson(map);
    EXPECT_EQ(p.birthDateTime, (CivilDateTime { 1990, 5, 17, 6, 30, 0 }));
    EXPECT_EQ(p.altitude, 0.0);
    EXPECT_EQ(p.utcOffsetMinutes, std::nullopt);
    EXPECT_EQ(p.notes, "");

    // Fractions are cut off, not rounded: 1990.9 gives 1990, where rounding would give 1991.
    map["birthYear"] = 1990.9;
    // A null counts as an absent key here, so the seconds fall back to 0 instead of failing the
    // read.
    map["birthSecond"] = nullptr;
    map["latitude"] = 28; // an integer is a number too
    const auto q = KundliProfile::fromJson(map);
    EXPECT_EQ(q.birthDateTime.year, 1990);
    EXPECT_EQ(q.birthDateTime.second, 0);
    EXPECT_EQ(q.latitude, 28.0);
}

TEST(KundliProfileMap, ReadsTheTextWhenTheIntegersAreAbsent)
{
    // The clock digits are taken as they stand. With +05:30 the result stays 06:30:45; applying
    // the zone would turn it into 01:00:45 UTC. Blanks around the text are ignored.
    const std::pair<const char*, CivilDateTime> cases[] = {
        { "1990-05-17T06:30", { 1990, 5, 17, 6, 30, 0 } },
        { "1990-05-17T06:30:45.500Z", { 1990, 5, 17, 6, 30, 45 } }, // fraction and zone dropped
        { "  1990-05-17T06:30:45+05:30 ", { 1990, 5, 17, 6, 30, 45 } },
        { "1990-05-17 06:30:00", { 1990, 5, 17, 6, 30, 0 } }, // the general parser reads a blank
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        Json map = minimalMap();
        // Removing one integer is enough to switch the reader to the text, although month, day,
        // hour and minute are still in the map. The 45 seconds of two cases can come from the text
        // alone, since the map has no birthSecond.
        map.erase("birthYear");
        map["birthDateTime"] = text;
        EXPECT_EQ(KundliProfile::fromJson(map).birthDateTime, expected);
    }
}

TEST(KundliProfileMap, MissingOrMistypedRequiredValuesFailTheRead)
{
    // Both helpers start from a fresh readable map and spoil a single key, so a refusal can be put
    // down to that key.
    auto without = [](const char* key) {
        Json m = minimalMap();
        m.erase(key);
        return m;
    };
    auto with = [](const char* key, Json value) {
        Json m = minimalMap();
        m[key] = std::move(value);
        return m;
    };
    // The notes and the altitude may be absent, but a value of the wrong type in them still fails
    // the read: optional does not mean ignored. The last two entries are not objects at all.
    const Json bad[] = {
        without("placeLabel"),
        without("id"),
        without("createdAt"),
        without("latitude"),
        with("latitude", "28.6"),
        with("name", 7),
        with("createdAt", "soon"),
        with("notes", 3),
        with("birthMonth", "May"),
        with("altitude", "high"),
        [] {
            // With birthYear gone the reader turns to the text, and "May 1990" has no day or time
            // to read.
            Json m = minimalMap();
            m.erase("birthYear");
            m["birthDateTime"] = "May 1990";
            return m;
        }(),
        [] {
            Json m = minimalMap();
            m.erase("birthYear");
            return m;
        }(), // no time at all
        Json::array(),
        Json("profile"),
    };
    for (const auto& map : bad)
        EXPECT_THROW(KundliProfile::fromJson(map), ProfileReadError) << map.dump();
}

TEST(KundliProfileMap, OutOfRangeNumbersAreReadErrorsNotUndefinedBehaviour)
{
    // Converting a double to an integer type that cannot hold it is undefined behaviour in C++, so
    // the range has to be checked before the conversion, not after it.
    const double huge = 1e300;
    const double inf = std::numeric_limits<double>::infinity();
    // Values just past a limit stand beside enormous ones. Month 13, hour 24 and second 60 fit an
    // int easily and must fail on their meaning; 4e9 and 1e12 do not even fit 32 bits. NaN needs
    // care of its own: it compares false with both limits, so a test for "below the minimum or
    // above the maximum" would let it through.
    const std::pair<const char*, Json> cases[] = {
        { "birthYear", huge },
        { "birthYear", -huge },
        { "birthYear", 0 },
        { "birthYear", 10000 },
        { "birthMonth", 13 },
        { "birthMonth", 0 },
        { "birthDay", 32 },
        { "birthDay", 30.5 * 1e12 },
        { "birthHour", 24 },
        { "birthHour", -1 },
        { "birthMinute", 60 },
        { "birthSecond", 60 },
        { "birthSecond", 4e9 },
        { "latitude", 90.0001 },
        { "latitude", -91 },
        { "longitude", 180.5 },
        { "longitude", huge },
        { "utcOffsetMinutes", 1e12 },
        { "utcOffsetMinutes", -2000 },
        // Not representable in JSON text, but a map built in code can hold them.
        { "latitude", inf },
        { "birthYear", std::numeric_limits<double>::quiet_NaN() },
        { "altitude", inf },
    };
    for (const auto& [key, value] : cases) {
        Json map = minimalMap();
        map[key] = value;
        // The key is printed as well because dump() writes infinity and NaN as null, which would
        // not tell those cases apart.
        EXPECT_THROW(KundliProfile::fromJson(map), ProfileReadError)
            << key << " = " << value.dump();
    }
    // Month 2 and day 30 each lie in their own range; only together, as a calendar date, are they
    // wrong.
    Json february = minimalMap();
    february["birthMonth"] = 2;
    february["birthDay"] = 30;
    EXPECT_THROW(KundliProfile::fromJson(february), ProfileReadError);
    february["birthDay"] = 29;
    // The year has to change along with the day: 1990 has no 29 February, while 2000 does, being
    // divisible by 400.
    february["birthYear"] = 2000; // a leap year
    EXPECT_NO_THROW(KundliProfile::fromJson(february));
}

// The creation time as this program writes it is read by a short path; it
// must give what the general ISO 8601 reading gives, and refuse what it
// refuses. Unix time 1700000000123 ms is 2023-11-14T22:13:20.123Z.
TEST(KundliProfileMap, ReadsCreationTimesInEveryFormTheSame)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> millis; // nullopt: refused
    };
    // The first three rows are one moment in different spellings, the second without its
    // milliseconds: 03:43:20 on the 15th at +05:30 is 22:13:20 UTC on the 14th. 29 February is
    // accepted for 2024 and refused for 2023, and hour 24 is refused rather than read as the next
    // midnight.
    const Case cases[] = { { "2023-11-14T22:13:20.123Z", 1700000000123 },
        { "2023-11-14T22:13:20Z", 1700000000000 },
        { "2023-11-15T03:43:20.123+05:30", 1700000000123 },
        { "2024-02-29T00:00:00.000Z", 1709164800000 }, { "1970-01-01T00:00:00.000Z", 0 },
        { "2023-02-29T00:00:00.000Z", std::nullopt }, { "2023-11-14T24:00:00.000Z", std::nullopt },
        { "2023-11-14T22:60:00.000Z", std::nullopt }, { "2023-13-01T00:00:00.000Z", std::nullopt },
        { "2023-11-14T22:13:20.123z", 1700000000123 },
        { "2023-11-14 22:13:20.123Z", 1700000000123 },
        { "2023-11-14T22:13:2x.123Z", std::nullopt } };
    for (const Case& c : cases) {
        Json map = minimalMap();
        map["createdAt"] = c.text;
        // Refused rows end here, since they have no milliseconds to compare with.
        if (!c.millis) {
            EXPECT_THROW((void)KundliProfile::fromJson(map), ProfileReadError) << c.text;
            continue;
        }
        EXPECT_EQ(
            KundliProfile::fromJson(map).createdAt, velari::engine::instantFromMillis(*c.millis))
            << c.text;
    }
}

TEST(KundliProfileTime, LocalIsoAndParts)
{
    EXPECT_EQ(formatLocalIso({ 1990, 5, 17, 6, 3, 4 }), "1990-05-17T06:03:04");
    // The year is written without padding, so 987 keeps three digits, while the other parts are
    // filled up to two.
    EXPECT_EQ(formatLocalIso({ 987, 1, 2, 3, 4, 5 }), "987-01-02T03:04:05");
    // Parts roll over by calendar arithmetic.
    EXPECT_EQ(dateTimeFromParts(1990, 13, 1, 0, 0, 0), (CivilDateTime { 1991, 1, 1, 0, 0, 0 }));
    // The map reader is stricter: there a minute of 60 is an error and is not carried into the
    // hour.
    EXPECT_EQ(dateTimeFromParts(1990, 5, 17, 6, 60, 0), (CivilDateTime { 1990, 5, 17, 7, 0, 0 }));
    EXPECT_THROW((void)parseBirthDateTime("not a date"), ProfileReadError);
}

TEST(KundliProfileTime, BirthInstantSubtractsTheOffset)
{
    // Offsets are minutes east of Greenwich: 330 is 5 h 30 min, and 06:30 less that is 01:00 UTC.
    // Subtracting -300 adds five hours, which takes 22:00 on the 17th to 03:00 on the 18th.
    const Instant utc = birthInstantUtc({ 1990, 5, 17, 6, 30, 0 }, 330);
    EXPECT_EQ(velari::engine::toIso8601Utc(utc), "1990-05-17T01:00:00.000Z");
    // West of Greenwich the UTC day can be the next one.
    EXPECT_EQ(velari::engine::toIso8601Utc(birthInstantUtc({ 1990, 5, 17, 22, 0, 0 }, -300)),
        "1990-05-18T03:00:00.000Z");
}

TEST(KundliProfileTime, NoOffsetUsesTheEstimateOfTheCoordinates)
{
    setPlaceAssetsDir(velari::test::testAssetsDir());
    // The sample's birth at 06:30:15 is kept, so its 15 seconds must come through each of the
    // conversions below.
    KundliProfile p = sampleProfile();
    p.latitude = 28.6;
    p.longitude = 77.2;
    p.utcOffsetMinutes = std::nullopt;
    // New Delhi keeps Indian Standard Time, UTC+5:30.
    EXPECT_EQ(velari::engine::toIso8601Utc(birthMomentUtc(velari::test::testPlaceZones(), p)),
        "1990-05-17T01:00:15.000Z");
    p.utcOffsetMinutes = 60; // a given offset wins, even a wrong one
    EXPECT_EQ(velari::engine::toIso8601Utc(birthMomentUtc(velari::test::testPlaceZones(), p)),
        "1990-05-17T05:30:15.000Z");
    p.utcOffsetMinutes = 0; // and so does a given UTC+00:00
    EXPECT_EQ(velari::engine::toIso8601Utc(birthMomentUtc(velari::test::testPlaceZones(), p)),
        "1990-05-17T06:30:15.000Z");
}

// A London birth in July: a given UTC+00:00 is read as it is, none given is
// London's British Summer Time (UTC+01:00) on that day.
TEST(KundliProfileTime, AGivenZeroOffsetIsNotEstimated)
{
    setPlaceAssetsDir(velari::test::testAssetsDir());
    KundliProfile p = sampleProfile();
    p.latitude = 51.5074;
    p.longitude = -0.1278;
    // July matters: in winter London's clock is at UTC+00:00, and an estimated offset could not be
    // told from a given 0.
    p.birthDateTime = { 1990, 7, 17, 6, 30, 0 };
    p.utcOffsetMinutes = 0;
    EXPECT_EQ(effectiveUtcOffsetMinutes(velari::test::testPlaceZones(), p), 0);
    EXPECT_EQ(velari::engine::toIso8601Utc(birthMomentUtc(velari::test::testPlaceZones(), p)),
        "1990-07-17T06:30:00.000Z");
    // The same birth without an offset now gets 60 minutes from the place and the date, which
    // moves the UTC time back from 06:30 to 05:30.
    p.utcOffsetMinutes = std::nullopt;
    EXPECT_EQ(effectiveUtcOffsetMinutes(velari::test::testPlaceZones(), p), 60);
    EXPECT_EQ(velari::engine::toIso8601Utc(birthMomentUtc(velari::test::testPlaceZones(), p)),
        "1990-07-17T05:30:00.000Z");
}

// The stored form keeps the integer key, 0 for none given: none is written as
// 0 and a stored 0 reads back as none; a given UTC+00:00 can only be written
// as 0 too.
TEST(KundliProfileMap, StoresNoOffsetAsZero)
{
    struct Case {
        std::optional<int> inMemory;
        int stored;
        std::optional<int> readBack;
    };
    // The first and the last row are stored alike, so a given 0 does not survive the round trip:
    // it comes back as none, and from then on the offset is estimated. Other offsets come back
    // unchanged.
    const Case cases[] = {
        { std::nullopt, 0, std::nullopt },
        { 60, 60, 60 },
        { -300, -300, -300 },
        { 0, 0, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KundliProfile p = sampleProfile();
        p.utcOffsetMinutes = c.inMemory;
        const Json map = p.toJson();
        // The key must be there as an integer even when the profile has no offset; the assertion
        // stops the test before get<int>() is tried on anything else.
        ASSERT_TRUE(map["utcOffsetMinutes"].is_number_integer());
        EXPECT_EQ(map["utcOffsetMinutes"].get<int>(), c.stored);
        EXPECT_EQ(KundliProfile::fromJson(Json::parse(map.dump())).utcOffsetMinutes, c.readBack);
    }
    // The same rule for a map that toJson did not write.
    Json stored = minimalMap();
    stored["utcOffsetMinutes"] = 0;
    EXPECT_EQ(KundliProfile::fromJson(stored).utcOffsetMinutes, std::nullopt);
    stored["utcOffsetMinutes"] = 0.4; // truncated to 0: none given
    EXPECT_EQ(KundliProfile::fromJson(stored).utcOffsetMinutes, std::nullopt);
}

TEST(KundliProfileLocation, CarriesTheCoordinatesAndAltitude)
{
    const auto location = locationOfProfile(sampleProfile());
    EXPECT_EQ(location, velari::engine::GeographicLocation(28.6139, 77.209, 216.5));
    KundliProfile p = sampleProfile();
    // A profile can hold a latitude that is out of range. It is refused when the location is made
    // from it, with std::invalid_argument and not the ProfileReadError of the map reader.
    p.latitude = 91;
    EXPECT_THROW((void)locationOfProfile(p), std::invalid_argument);
}

TEST(KundliProfileSort, NamesIgnoreCase)
{
    // Birth and creation times are equal throughout, so the name alone decides the order.
    const std::vector<KundliProfile> list { named("bob", {}, 0), named("Alice", {}, 0),
        named("carol", {}, 0) };
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::nameAsc)),
        (std::vector<std::string> { "Alice", "bob", "carol" }));
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::nameDesc)),
        (std::vector<std::string> { "carol", "bob", "Alice" }));
    EXPECT_EQ(profileNames(list),
        (std::vector<std::string> { "bob", "Alice", "carol" })); // input untouched
}

TEST(KundliProfileSort, CreationAndBirthOrders)
{
    // The names tell the expected rank: "oldest" has both the earliest birth, in 1950, and the
    // earliest creation, at 1000 ms. The list starts in neither direction, so each of the four
    // orders has to move something.
    const std::vector<KundliProfile> list {
        named("middle", { 1985, 3, 1, 12, 0, 0 }, 2000),
        named("newest", { 1999, 1, 1, 0, 0, 0 }, 3000),
        named("oldest", { 1950, 7, 4, 8, 0, 0 }, 1000),
    };
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::newest)),
        (std::vector<std::string> { "newest", "middle", "oldest" }));
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::oldest)),
        (std::vector<std::string> { "oldest", "middle", "newest" }));
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::birthAsc)),
        (std::vector<std::string> { "oldest", "middle", "newest" }));
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::birthDesc)),
        (std::vector<std::string> { "newest", "middle", "oldest" }));
}

TEST(KundliProfileSort, BirthClocksCompareAsEnteredInsideADaylightSavingGap)
{
    // 02:30 on 2024-03-10 does not exist on a New York clock; kept as entered,
    // it still sorts between 02:00 and 03:00 whatever the machine's zone.
    const std::vector<KundliProfile> list {
        named("three", { 2024, 3, 10, 3, 0, 0 }, 0),
        named("half past two", { 2024, 3, 10, 2, 30, 0 }, 0),
        named("two", { 2024, 3, 10, 2, 0, 0 }, 0),
    };
    // Clocks there jump from 02:00 to 03:00 that night. Sorting must compare the entered parts,
    // because a conversion through such a zone would have to move 02:30 to another time.
    EXPECT_EQ(profileNames(sortedProfiles(list, ProfileSortOrder::birthAsc)),
        (std::vector<std::string> { "two", "half past two", "three" }));
    // Writing and reading must not shift the missing time either.
    EXPECT_EQ(KundliProfile::fromJson(list[1].toJson()).birthDateTime,
        (CivilDateTime { 2024, 3, 10, 2, 30, 0 }));
}
