/*
 * Runs parsing, scoring, ranking and lookup of places first on small lists written to a temporary
 * folder, then on the installed lists. A library is given a folder and reads its files when a call
 * needs them, so a test can write or replace files after constructing it. Searches look in the
 * merged cities first and turn to the large list only when those give too few results, which is
 * why several tests check whether the large list was loaded. The last test compares the library's
 * search with a plain ranking of the same data.
 */
#include "app/places/places.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

using namespace velari::app;
namespace fs = std::filesystem;
using PlaceJson = nlohmann::json;

namespace {

PlaceJson placeJson(const std::string& name, double lat, double lon)
{
    // Altitude is left out, so parsing has to supply its default, and every record gets the offset
    // 330.
    return PlaceJson { { "name", name }, { "latitude", lat }, { "longitude", lon },
        { "utcOffsetMinutes", 330 } };
}

// A folder of small place lists, removed after the test.
class PlaceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        m_dir = fs::temp_directory_path()
            / ("velari_places_" + std::to_string(::getpid()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this after a failed assertion too, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(m_dir); }

    void write(const std::string& file, std::string_view text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // library reads it. An existing file is replaced, which lets a test change a list midway.
        std::ofstream(m_dir / file) << text;
    }
    // A string literal converts equally well to string_view and to PlaceJson, so without this
    // overload such a call would be ambiguous.
    void write(const std::string& file, const char* text) const
    {
        write(file, std::string_view(text));
    }
    void write(const std::string& file, const PlaceJson& json) const
    {
        write(file, std::string_view(json.dump()));
    }

    // Cities "Alpha 0" .. "Alpha n-1" north of the equator, one hundredth of a degree apart.
    static PlaceJson numbered(const std::string& stem, int n, double lat0 = 10.0)
    {
        PlaceJson list = PlaceJson::array();
        for (int i = 0; i < n; ++i)
            list.push_back(placeJson(stem + " " + std::to_string(i), lat0 + i * 0.1, 20.0));
        return list;
    }

    fs::path m_dir;
};

std::vector<std::string> namesOf(const std::vector<Place>& places)
{
    std::vector<std::string> names;
    for (const auto& p : places)
        names.push_back(p.name);
    return names;
}

} // namespace

TEST(PlaceParsing, ConvertsEachElement)
{
    // Numbers are converted, not rejected: the integer 73 becomes 73.0 and the offset 330.9 is cut
    // to 330. A null or absent altitude becomes 0, while a null or absent offset stays empty, so
    // that "unknown" differs from UTC.
    const auto places = parsePlaces(R"([
        {"name": "Pune, Maharashtra, India", "latitude": 18.52, "longitude": 73, "altitude": 560, "utcOffsetMinutes": 330.9},
        {"name": "Nowhere", "latitude": -1, "longitude": -2, "altitude": null, "utcOffsetMinutes": null},
        {"name": "Bare", "latitude": 0, "longitude": 0}])");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (Place { "Pune, Maharashtra, India", 18.52, 73.0, 560.0, 330 }));
    EXPECT_EQ(places[1], (Place { "Nowhere", -1.0, -2.0, 0.0, std::nullopt }));
    EXPECT_EQ(places[2].altitude, 0.0);
    EXPECT_FALSE(places[2].utcOffsetMinutes.has_value());
}

TEST(PlaceParsing, AWrongTypeFailsTheWholeList)
{
    // One bad record throws for the whole list instead of being skipped. The cases cover a root
    // that is not an array, an element that is not an object, a wrong field type, a missing
    // longitude, an offset of 1e300 that no int can hold, and cut-off or empty text.
    for (const char* text : { "{}", "[1]", R"([{"name": 5, "latitude": 0, "longitude": 0}])",
             R"([{"name": "A", "latitude": "0", "longitude": 0}])",
             R"([{"name": "A", "latitude": 0}])",
             R"([{"name": "A", "latitude": 0, "longitude": 0, "utcOffsetMinutes": 1e300}])",
             R"([{"name": "A", "latitude": 0, "longitude": 0, "altitude": "high"}])", "[{", "" })
        EXPECT_THROW((void)parsePlaces(text), PlaceDataError) << text;
}

TEST(PlaceScore, HeadThenFullNameThenContainment)
{
    // The head is the text before the first comma. Scores run from an equal head (0), a head that
    // starts with the query (1), a full name that starts with it (2) and a head that contains it
    // (3) to a match elsewhere in the name (4); 99 means no match. "delhi" scores 3 in "New Delhi,
    // Delhi, India" because it sits inside the head.
    const std::tuple<const char*, const char*, int> cases[] = {
        { "Delhi, India", "delhi", 0 },
        { "Delhi, India", "del", 1 },
        { "New Delhi, Delhi, India", "new delhi, d", 2 },
        { "New Delhi, Delhi, India", "delhi", 3 },
        { "Pune, Maharashtra, India", "maha", 4 },
        { "Pune, Maharashtra, India", "mumbai", 99 },
        { "  Ōsaka , Japan", "ōsaka", 0 }, // head is trimmed and case-folded beyond ASCII
        { "ÅLESUND", "åle", 1 },
    };
    for (const auto& [name, query, score] : cases)
        EXPECT_EQ(placeMatchScore(name, query), score) << name << " / " << query;
}

TEST(PlaceRanking, BestScoreThenShorterName)
{
    // For "del" both names starting with Delhi score 1, and the 12-character one precedes the
    // 23-character one. Adelhia and New Delhi score 3 and are ordered by length as well; Mumbai
    // does not match and is dropped.
    const std::vector<Place> places { { "New Delhi, Delhi, India", 0, 0 },
        { "Delhi Cantonment, India", 0, 0 }, { "Delhi, India", 0, 0 }, { "Mumbai, India", 0, 0 },
        { "Adelhia", 0, 0 } };
    EXPECT_EQ(namesOf(rankPlaces(places, "del", 10)),
        (std::vector<std::string> {
            "Delhi, India", "Delhi Cantonment, India", "Adelhia", "New Delhi, Delhi, India" }));
    EXPECT_EQ(rankPlaces(places, "del", 2).size(), 2u);
    // The exclusion set holds place keys, which are trimmed and case-folded, not names as
    // displayed.
    const std::set<std::string> exclude { "delhi, india" };
    EXPECT_EQ(rankPlaces(places, "del", 10, &exclude).front().name, "Delhi Cantonment, India");
}

TEST_F(PlaceFixture, MergedCitiesKeepThePrimaryEntryOfEachName)
{
    write("cities.json",
        PlaceJson::array({ placeJson("Pune", 18.5, 73.8), placeJson("Agra", 27.2, 78.0) }));
    // "  PUNE " has the same key as "Pune", so the entry from cities.json stays with its latitude
    // 18.5, and only Oslo is appended.
    write("world_cities.json",
        PlaceJson::array({ placeJson("  PUNE ", 1.0, 1.0), placeJson("Oslo", 59.9, 10.7) }));
    PlaceLibrary library(m_dir);
    const auto& merged = library.mergedCities();
    EXPECT_EQ(namesOf(merged), (std::vector<std::string> { "Pune", "Agra", "Oslo" }));
    EXPECT_EQ(merged[0].latitude, 18.5);
    EXPECT_EQ(&library.mergedCities(), &merged); // cached
}

TEST_F(PlaceFixture, AFailedLoadIsTriedAgain)
{
    // The same library object is used throughout: a missing file and then a cut-off one both
    // throw, and neither failure is remembered once a valid file is there.
    PlaceLibrary library(m_dir);
    EXPECT_THROW((void)library.cities(), PlaceDataError);
    write("cities.json", "[{\"name\": \"Agra\"");
    EXPECT_THROW((void)library.cities(), PlaceDataError);
    write("cities.json", PlaceJson::array({ placeJson("Agra", 27.2, 78.0) }));
    EXPECT_EQ(library.cities().size(), 1u);
}

TEST_F(PlaceFixture, EmptyQueryGivesTheFirstThirtyCitiesWithoutTheLargeList)
{
    write("cities.json", numbered("Alpha", 20));
    write("world_cities.json", numbered("Beta", 20));
    PlaceLibrary library(m_dir); // no places.json: touching it would throw
    // A query of blanks counts as empty. The result is the 20 Alpha cities followed by the first
    // 10 Beta cities, in list order.
    const auto result = library.search("   ");
    ASSERT_EQ(result.size(), 30u);
    EXPECT_EQ(result.front().name, "Alpha 0");
    EXPECT_EQ(result[20].name, "Beta 0");
    EXPECT_EQ(result.back().name, "Beta 9");
}

TEST_F(PlaceFixture, OneLetterQueriesStayInTheMergedCities)
{
    // Only one city matches, far below the limit of 30, yet a one-letter query does not make the
    // search turn to the large list.
    write("cities.json", PlaceJson::array({ placeJson("Agra", 0, 0), placeJson("Zurich", 0, 0) }));
    write("world_cities.json", PlaceJson::array());
    PlaceLibrary library(m_dir);
    EXPECT_EQ(namesOf(library.search(" Z")), std::vector<std::string> { "Zurich" });
    EXPECT_FALSE(library.isPlacesDatasetLoaded());
}

TEST_F(PlaceFixture, ShortResultsAreToppedUpFromTheLargeList)
{
    PlaceJson cities = numbered("Ooty", 12);
    cities.push_back(placeJson("Agra", 0, 0));
    write("cities.json", cities);
    write("world_cities.json", PlaceJson::array());
    PlaceJson large = numbered("ooty", 5); // the same names, in another case: never twice
    for (const auto& p : numbered("Ootacamund", 40))
        large.push_back(p);
    write("places.json", large);
    PlaceLibrary library(m_dir);

    // With false as second argument the search does not load the large list and returns just the
    // 12 city matches.
    EXPECT_EQ(library.search(" OO", false).size(), 12u); // not loaded yet, and not loaded now
    // The 12 cities leave 18 places to fill. The five "ooty" entries share keys with cities
    // already found, so all 18 come from the 40 Ootacamund entries.
    const auto result = library.search(" OO");
    ASSERT_EQ(result.size(), 30u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(result[i].name.substr(0, 5), "Ooty ");
    std::set<std::string> keys;
    // insert reports false for a key already present, so a repeated place fails here.
    for (const auto& p : result)
        EXPECT_TRUE(keys.insert(placeKey(p.name)).second) << p.name;
    for (std::size_t i = 12; i < result.size(); ++i)
        EXPECT_EQ(result[i].name.substr(0, 10), "Ootacamund");
    EXPECT_TRUE(library.isPlacesDatasetLoaded());
}

TEST_F(PlaceFixture, AMatchNeverSpansTwoNames)
{
    write("cities.json", PlaceJson::array({ placeJson("Ab", 0, 0), placeJson("Cd", 0, 0) }));
    write("world_cities.json", PlaceJson::array());
    write("places.json", PlaceJson::array());
    PlaceLibrary library(m_dir);
    // The query joins the end of one name to the start of the next with a newline, so it would
    // match if the names were searched as one joined text without regard to their borders.
    EXPECT_TRUE(library.search("b\nc").empty());
    EXPECT_EQ(library.search("cd").size(), 1u);
}

TEST_F(PlaceFixture, LookUpsByNameAndByCoordinates)
{
    write("cities.json", PlaceJson::array({ placeJson("New Delhi", 28.61, 77.21) }));
    write("world_cities.json", PlaceJson::array());
    write("places.json", PlaceJson::array({ placeJson("Shimla", 31.10, 77.17) }));
    PlaceLibrary library(m_dir);

    // findByName compares the exact spelling and finds nothing for an absent name, while
    // findByNameAnywhere ignores case and outer blanks and goes on to the large list.
    EXPECT_FALSE(PlaceLibrary::findByName(library.mergedCities(), std::string("new delhi")));
    EXPECT_FALSE(PlaceLibrary::findByName(library.mergedCities(), std::nullopt));
    EXPECT_TRUE(PlaceLibrary::findByName(library.mergedCities(), std::string("New Delhi")));
    EXPECT_EQ(library.findByNameAnywhere("new delhi ")->name, "New Delhi");
    EXPECT_FALSE(library.isPlacesDatasetLoaded()); // found among the cities
    EXPECT_EQ(library.findByNameAnywhere(" SHIMLA")->name, "Shimla");
    EXPECT_FALSE(library.findByNameAnywhere("   "));

    // The name matches nothing, so only the coordinates can. An offset of 0.019 degrees on both
    // axes is accepted although the diagonal is about 0.027, while 0.021 on one axis is refused:
    // each axis has its own limit.
    EXPECT_EQ(library.findNear("Nowhere", 28.61 + 0.019, 77.21 - 0.019)->name, "New Delhi");
    EXPECT_FALSE(library.findNear("Nowhere", 28.61 + 0.021, 77.21));
    EXPECT_EQ(library.findNear("Nowhere", 31.11, 77.18)->name, "Shimla");
}

TEST_F(PlaceFixture, CountCaption)
{
    write("places.json", numbered("Town", 2500));
    PlaceLibrary library(m_dir);
    // No metadata: the size of the large list.
    EXPECT_EQ(library.placesCountCaption(), "Search 2,000+ cities worldwide — fully offline.");
    // The library has already given a caption, and still each new version of this file shows in
    // the next one, so the metadata must be read again for each caption. The count is cut down to
    // whole thousands, as 2500 gave 2,000 above.
    write("places_meta.json", R"({"count": 150000})");
    EXPECT_EQ(library.placesCountCaption(), "Search 150,000+ cities worldwide — fully offline.");
    write("places_meta.json", R"({"count": 999})");
    EXPECT_EQ(library.placesCountCaption(), "Search 0,000+ cities worldwide — fully offline.");
    // A count stored as text is not taken as a number, so the caption falls back on the size of
    // the large list.
    write("places_meta.json", R"({"count": "150000"})");
    EXPECT_EQ(library.placesCountCaption(), "Search 2,000+ cities worldwide — fully offline.");
    write("places_meta.json", R"([150000])");
    EXPECT_FALSE(library.placesMeta().has_value());
}

TEST_F(PlaceFixture, TheLargeListLoadsOnceWhileOtherThreadsAsk)
{
    write("places.json", numbered("Town", 5000));
    PlaceLibrary library(m_dir);
    std::vector<const PlaceList*> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of a vector sized beforehand, so the slots need no
    // lock; i is captured by value because the loop goes on changing it. The joins come before any
    // slot is read.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { seen[i] = &library.placesDataset(); });
    for (auto& t : threads)
        t.join();
    // Equal addresses show that all the threads were given the same list and not copies of their
    // own.
    for (const auto* list : seen)
        EXPECT_EQ(list, seen[0]);
    EXPECT_EQ(seen[0]->size(), 5000u);
}

namespace {

// The installed place lists, read once for the suite: a read of the large list
// takes seconds under the sanitizers, and the cases only look things up.
class BundledPlaces : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_library = std::make_unique<PlaceLibrary>(velari::test::testAssetsDir());
    }
    // Frees the lists when the suite ends; library() may be called only between SetUpTestSuite and
    // this point.
    static void TearDownTestSuite() { s_library.reset(); }

    static PlaceLibrary& library() { return *s_library; }

private:
    static inline std::unique_ptr<PlaceLibrary> s_library;
};

} // namespace

TEST_F(BundledPlaces, ListsHaveTheirShape)
{
    const auto& cities = library().cities();
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(cities.front().name, "New Delhi, Delhi, India");
    EXPECT_GT(cities.size(), 200u);
    EXPECT_GT(library().worldCities().size(), 2000u);
    const auto& all = library().placesDataset();
    EXPECT_GT(all.size(), 100000u);
    for (const auto* list : { &cities, &library().worldCities() })
        for (const auto& p : *list) {
            // A fatal assertion ends the test at the first bad record, so a broken list does not
            // report thousands of failures.
            ASSERT_TRUE(p.utcOffsetMinutes.has_value()) << p.name;
            ASSERT_NE(p.name.find(", "), std::string::npos) << p.name;
        }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Place p = all[i];
        ASSERT_TRUE(p.utcOffsetMinutes.has_value()) << p.name;
        ASSERT_NE(p.name.find(", "), std::string::npos) << p.name;
    }
    const auto meta = library().placesMeta();
    ASSERT_TRUE(meta.has_value());
    // The caption prefers this count to the list's size, so the two must agree.
    EXPECT_EQ((*meta)["count"].get<std::size_t>(), all.size());
}

TEST_F(BundledPlaces, SearchFindsTheCityTheUserMeans)
{
    EXPECT_EQ(library().search("new delhi").front().name, "New Delhi, Delhi, India");
    // rfind with position 0 can match only at the start, so this is a prefix test; the comma in it
    // demands that the head is exactly Varanasi.
    EXPECT_EQ(library().search("Varanasi").front().name.rfind("Varanasi, ", 0), 0u);
    EXPECT_EQ(library().search("kathm").front().name.rfind("Kathmandu", 0), 0u);
    EXPECT_EQ(library().search("tokyo").front().name, "Tokyo, Japan");
    // A rare name needs the large list.
    const auto rare = library().search("Almora");
    ASSERT_FALSE(rare.empty());
    EXPECT_EQ(rare.front().name.rfind("Almora", 0), 0u);
}

// Of places with one name, the heavier comes first: the capital of a country
// or region and the larger city, not the shorter name.
TEST_F(BundledPlaces, EqualNamesRankByTheWeightOfThePlace)
{
    struct Case {
        const char* query;
        const char* first;
        const char* later; // a smaller place of the same name, listed after it
    };
    const Case cases[] = {
        { "London", "London, England, United Kingdom", "London, Ontario, Canada" },
        { "Sydney", "Sydney, New South Wales, Australia", "Sydney, Nova Scotia, Canada" },
        { "Hyderabad", "Hyderabad, Telangana, India", "Hyderabad, Sindh, Pakistan" },
        { "Birmingham", "Birmingham, England, United Kingdom",
            "Birmingham, Alabama, United States" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<std::string> names = namesOf(library().search(c.query));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.first);
        // The front was just checked to be another name, so finding this one anywhere in the
        // results means that it comes later.
        const auto later = std::find(names.begin(), names.end(), c.later);
        EXPECT_NE(later, names.end());
    }
}

TEST_F(BundledPlaces, FastScanRanksLikeThePlainRanking)
{
    const auto& merged = library().mergedCities();
    // The plain ranking runs over the list read as plain values, apart from
    // the compact list the library keeps.
    std::ifstream file(std::filesystem::path(velari::test::testAssetsDir()) / "places.json");
    const std::string text(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<Place> large = parsePlaces(text);
    // Both sides must hold the same number of places, or the comparison of rankings below would
    // say nothing about the scan.
    ASSERT_EQ(large.size(), library().placesDataset().size());
    // Short and long queries, multi-byte letters (also ones whose upper case
    // is not ASCII: "öre", "izm"), a comma, and names at the very end of the
    // list (where the scan reads its last sixteen bytes).
    std::vector<std::string> queries { "pur", "san jo", "são", "ōsa", "nagar, ", "zy", "ville",
        "qq", "öre", "izm", "ła", "é" };
    queries.push_back(placeKey(large.back().name));
    // substr drops two bytes, so the match starts inside the last name instead of at its
    // beginning.
    queries.push_back(placeKey(large.back().name).substr(2));
    for (const auto& q : queries) {
        SCOPED_TRACE(q);
        // Expected results are built in the two steps the search uses: city matches keep list
        // order among equals, and only a shortfall is filled from the large list. The two parts
        // are never sorted together, so a weak city match still precedes a better one from the
        // large list.
        auto expected = rankPlaces(merged, q, 30, nullptr, EqualMatches::inListOrder);
        if (expected.size() < 30) {
            std::set<std::string> exclude;
            for (const auto& p : expected)
                exclude.insert(placeKey(p.name));
            // The check above keeps this unsigned difference from wrapping; 12 city matches, for
            // example, ask for 18 more.
            const auto extra = rankPlaces(large, q, 30 - expected.size(), &exclude);
            expected.insert(expected.end(), extra.begin(), extra.end());
        }
        EXPECT_EQ(namesOf(library().search(q)), namesOf(expected));
    }
}
