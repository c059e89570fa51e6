/*
 * Tests the service that starts the astrology engine, casts charts for stored profiles and turns
 * failures into texts for the screen. A start first settles on a folder with the ephemeris files,
 * copying them if needed, and then opens the library; charts are refused until that has succeeded.
 * Most tests use temporary folders and a fake library, so they can count, delay or fail a start.
 * The integration tests at the end use the real library and installed data.
 */
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"

#include "app/bundle/kundli_bundle.h"
#include "app/errors/storage_error.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "tests/support/fake_swiss_eph.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <atomic>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include <gtest/gtest.h>

using namespace velari::app;
using namespace velari::engine;
namespace fs = std::filesystem;
using velari::testing::FakeSwissEph;

namespace {

// Shared by the tests below, because a service that was never started and the errors for a missing
// start must all read the same.
const std::string StillStarting
    = "The astrology engine is still starting. Please wait a moment and try again.";

// Owns a new folder for one test and deletes it with everything in it at the end. The random name
// keeps tests that run side by side out of each other's files.
class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        path = fs::temp_directory_path()
            / ("velari-ephe-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Creates the parent folders first, since an ofstream does not. The stream is a temporary, so the
// file is flushed and closed by the time the function returns.
void writeFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a wrong
// text and not as an exception.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An executable folder, a documents folder and a separate asset folder.
struct Layout {
    // Has to stay the first member: the paths below are built from it in the order of declaration.
    TempDir root;
    fs::path exe = root.path / "bin";
    // Only a path at first. The folder appears when install() writes a file into it, so a fresh
    // layout has nothing installed.
    fs::path installed = exe / "assets" / "ephe";
    fs::path documents = root.path / "Documents";
    fs::path assets = root.path / "bundle";

    Layout()
    {
        fs::create_directories(exe);
        // The content names its source, "asset ..." here and "installed ..." in install(), so a
        // test can tell from a copied file where it came from.
        for (std::string_view name : EphemerisFileNames)
            writeFile(assets / name, "asset " + std::string(name));
    }
    void install(std::initializer_list<std::string_view> names)
    {
        for (std::string_view name : names)
            writeFile(installed / name, "installed " + std::string(name));
    }
    EphemerisFolders folders() const
    {
        // The documents folder is handed over as a function, which lets a test replace it with one
        // that throws. It captures a copy of the path, so it does not depend on this layout
        // staying alive.
        return { exe, [d = documents] { return d; }, assets };
    }
};

// Returns what the call threw, of whatever type, or null when it threw nothing. Tests use the
// result both as a yes or no and as input for userMessageForError.
std::exception_ptr failureOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

TEST(ResolveEphemerisPath, UsesTheInstalledFolderWhenItHoldsAllThreeFiles)
{
    Layout layout;
    layout.install({ "seas_18.se1", "semo_18.se1", "sepl_18.se1" });
    EXPECT_EQ(resolveEphemerisPath(layout.folders()), layout.installed);
    // With a complete installed folder, the documents folder must not even be created.
    EXPECT_FALSE(fs::exists(layout.documents));
}

TEST(ResolveEphemerisPath, CopiesOnlyTheMissingFilesIntoTheDocumentsFolder)
{
    Layout layout;
    // One missing file rules out the installed folder as a whole: the files are then gathered in
    // the documents folder, including the two that are installed.
    layout.install({ "seas_18.se1", "semo_18.se1" }); // sepl_18.se1 missing
    writeFile(layout.documents / "ephe" / "seas_18.se1", "kept from an earlier start");
    const fs::path folder = resolveEphemerisPath(layout.folders());
    EXPECT_EQ(folder, layout.documents / "ephe");
    // Being there is enough: a file from an earlier start is neither compared with the asset nor
    // replaced.
    EXPECT_EQ(readFile(folder / "seas_18.se1"), "kept from an earlier start");
    // This file was installed too, yet the copy comes from the assets, as its content shows.
    EXPECT_EQ(readFile(folder / "semo_18.se1"), "asset semo_18.se1");
    EXPECT_EQ(readFile(folder / "sepl_18.se1"), "asset sepl_18.se1");
    // The name under which a copy is written until it is complete; none may be left after a good
    // start.
    EXPECT_FALSE(fs::exists(folder / "sepl_18.se1.part"));
}

TEST(ResolveEphemerisPath, AFileThatCannotBeCopiedIsReportedWithItsReason)
{
    Layout layout;
    // Nothing is installed in this layout, so all files must be copied, and this one has no
    // source.
    fs::remove(layout.assets / "semo_18.se1");
    try {
        (void)resolveEphemerisPath(layout.folders());
        FAIL() << "no failure";
    } catch (const EphemerisInitException& e) {
        EXPECT_NE(e.message().find("Could not copy the ephemeris file semo_18.se1 into"),
            std::string::npos)
            << e.message();
        EXPECT_NE(e.message().find("is missing"), std::string::npos);
    }
    // The file before it was copied; nothing half-written stays behind.
    EXPECT_TRUE(fs::exists(layout.documents / "ephe" / "seas_18.se1"));
    EXPECT_FALSE(fs::exists(layout.documents / "ephe" / "semo_18.se1"));
    EXPECT_FALSE(fs::exists(layout.documents / "ephe" / "semo_18.se1.part"));
}

TEST(ResolveEphemerisPath, WithoutADocumentsDirectoryTheStartFails)
{
    // With no installed files the documents folder is needed, so its failure ends the start and
    // reaches the caller.
    Layout layout;
    EphemerisFolders folders = layout.folders();
    folders.documentsDir
        = []() -> fs::path { throw std::runtime_error("No documents directory on this platform"); };
    EXPECT_THROW((void)resolveEphemerisPath(folders), std::runtime_error);
}

namespace {

// A service over a facade whose library is a fake. `gate` holds the start
// until the test releases it; `failStarts` makes that many starts fail.
class JyotishServiceWithFake : public ::testing::Test {
protected:
    // Declared before the service so that it is destroyed after it: the folders outlast the
    // service that was given them.
    Layout layout;
    // Atomic because the concurrent test runs the start on a thread other than the one that reads
    // the count.
    std::atomic<int> librariesOpened { 0 };
    std::atomic<int> failStarts { 0 };
    // An empty future, the default, lets the start through without waiting.
    std::shared_future<void> gate;
    std::unique_ptr<JyotishService> service;

    void SetUp() override
    {
        layout.install({ "seas_18.se1", "semo_18.se1", "sepl_18.se1" });
        // Nested factories delay the opening of the library: nothing inside runs until a start
        // asks for it, which is why a start that fails while copying leaves librariesOpened at 0.
        auto engine = std::make_unique<Jyotish>([this] {
            return std::make_unique<EphemerisService>([this]() -> std::unique_ptr<SwissEphApi> {
                if (gate.valid()) gate.wait();
                // Counted before the failure below, so a failed attempt to open the library counts
                // as well.
                ++librariesOpened;
                if (failStarts.load() > 0) {
                    --failStarts;
                    throw std::runtime_error("Failed to load dynamic library 'libswe.so.2'");
                }
                auto fake = std::make_unique<FakeSwissEph>();
                // Two different ayanamsas make the chosen mode visible in a chart: the first cusp
                // at 100 becomes 78 when 22 is taken off.
                fake->ayanamsaByMode = { { 1, 24.0 }, { 3, 22.0 } };
                // Every body gets its own longitude, 15 degrees after the one before: body 0
                // stands at 3 and body 11 at 168.
                for (int body = 0; body <= 11; ++body)
                    fake->bodies[body] = { 15.0 * body + 3.0, 0, 1, 1, 0, 0 };
                fake->houses.ascmc[0] = 100.0;
                for (int i = 0; i < 12; ++i)
                    fake->houses.cusps[i] = 100.0 + 30.0 * i;
                return fake;
            });
        });
        service = std::make_unique<JyotishService>(std::move(engine), layout.folders());
    }

    // Carries its own offset of 330 minutes, so the birth at 10:30 is 05:00 UTC without any
    // estimate from the place.
    static KundliProfile delhiProfile()
    {
        KundliProfile profile;
        profile.id = "7f1c2d9e-3b4a-4c5d-8e6f-0a1b2c3d4e5f";
        profile.name = "Asha";
        profile.birthDateTime = { 1990, 5, 15, 10, 30, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.209;
        profile.utcOffsetMinutes = 330;
        return profile;
    }
};

} // namespace

TEST_F(JyotishServiceWithFake, StartsOnceAndThenReturnsWithoutTouchingFolderOrLibrary)
{
    EXPECT_EQ(service->state(), JyotishInitState::idle);
    service->ensureInitialized();
    EXPECT_EQ(service->state(), JyotishInitState::ready);
    // Once the engine is ready, the folder is no longer looked at. Had the second call resolved it
    // again, it would have found no files and created the documents folder, which the check below
    // rules out.
    fs::remove_all(layout.installed);
    service->ensureInitialized();
    EXPECT_EQ(librariesOpened, 1);
    EXPECT_FALSE(fs::exists(layout.documents));
    EXPECT_NO_THROW(service->ensureReady());
}

TEST_F(JyotishServiceWithFake, AFailedStartIsKeptShownAndRetried)
{
    const KundliProfile profile = delhiProfile();
    // Before any start there is no failure to tell of, so the user is asked to wait.
    EXPECT_EQ(
        userMessageForError(failureOf([&] { service->ensureReady(); }), *service), StillStarting);

    failStarts = 1;
    const std::exception_ptr startError = failureOf([&] { service->ensureInitialized(); });
    ASSERT_TRUE(startError);
    EXPECT_EQ(service->state(), JyotishInitState::error);
    ASSERT_TRUE(service->lastError());
    // rfind with position 0 finds a match only at the start of the text, which makes this a
    // "begins with" check.
    EXPECT_EQ(
        service->lastError()->rfind("JyotishException: Failed to initialize Jyotish: ", 0), 0u);
    // The reason is the innermost cause without the type name and outer message in front, and it
    // is what the screen text is built from.
    EXPECT_EQ(service->lastErrorReason(), "Failed to load dynamic library 'libswe.so.2'");

    // Every way the failure reaches a screen reads the same.
    const std::string initFailed
        = "Jyotish init failed: Failed to load dynamic library 'libswe.so.2'";
    EXPECT_EQ(userMessageForError(startError, *service), initFailed);
    const std::exception_ptr notReady = failureOf([&] { service->ensureReady(); });
    try {
        std::rethrow_exception(notReady);
    } catch (const EngineStateError& e) {
        // Asking for a ready engine after a failed start repeats the stored failure; it does not
        // try again.
        EXPECT_EQ(std::string(e.what()), *service->lastError());
    }
    EXPECT_EQ(userMessageForError(notReady, *service), initFailed);
    EXPECT_EQ(userMessageForError(failureOf([&] {
        (void)service->chartForProfile(
            velari::test::testPlaceZones(), profile, DefaultChartPreferences);
    }),
                  *service),
        initFailed);

    // A failed start is not final. failStarts has counted down to 0, so this attempt succeeds and
    // clears the stored error.
    service->ensureInitialized();
    EXPECT_EQ(service->state(), JyotishInitState::ready);
    EXPECT_FALSE(service->lastError());
    EXPECT_EQ(librariesOpened, 2);
    EXPECT_NO_THROW(service->ensureReady());
}

TEST_F(JyotishServiceWithFake, ACopyFailureIsTheEnginesErrorState)
{
    // Missing from both the installed folder and the assets, so the start turns to copying and
    // fails there.
    fs::remove(layout.installed / "sepl_18.se1");
    fs::remove(layout.assets / "sepl_18.se1");
    EXPECT_THROW(service->ensureInitialized(), EphemerisInitException);
    EXPECT_EQ(service->state(), JyotishInitState::error);
    // The folder is settled before the library is opened, so a copy failure never gets that far.
    EXPECT_EQ(librariesOpened, 0);
    const std::string text
        = userMessageForError(failureOf([&] { service->ensureReady(); }), *service);
    EXPECT_EQ(
        text.rfind("Jyotish init failed: Could not copy the ephemeris file sepl_18.se1 into ", 0),
        0u)
        << text;
}

// Callers that arrive while a start is under way wait for that start: the
// library is opened once and every caller sees the one outcome.
TEST_F(JyotishServiceWithFake, ConcurrentCallersShareOneStart)
{
    // The failing round must come first: after a good start the service stays ready, later calls
    // return at once and no second start could be observed.
    for (const bool fails : { true, false }) {
        SCOPED_TRACE(fails ? "failing start" : "successful start");
        std::promise<void> release;
        // Set before the callers are launched, so the thread that performs the start is sure to
        // find it and wait.
        gate = release.get_future().share();
        failStarts = fails ? 1 : 0;
        // The count carries over from the first round, so the check below looks at the difference.
        const int openedBefore = librariesOpened;
        std::vector<std::future<bool>> callers;
        for (int i = 0; i < 4; ++i)
            callers.push_back(std::async(std::launch::async,
                [&] { return !failureOf([&] { service->ensureInitialized(); }); }));
        // The gate holds the start until every other caller has joined it.
        while (service->startWaiters() < 3)
            std::this_thread::yield();
        EXPECT_EQ(service->state(), JyotishInitState::loading);
        release.set_value();
        // A caller returns true when nothing was thrown. In the failing round the waiting callers
        // must receive the error too, not just the one that ran the start.
        for (auto& caller : callers)
            EXPECT_EQ(caller.get(), !fails);
        EXPECT_EQ(librariesOpened - openedBefore, 1);
        EXPECT_EQ(service->startWaiters(), 0);
        EXPECT_EQ(service->state(), fails ? JyotishInitState::error : JyotishInitState::ready);
    }
}

TEST_F(JyotishServiceWithFake, ChartForProfileAppliesThePreferences)
{
    const KundliProfile profile = delhiProfile();
    // A chart request does not start the engine by itself; it is refused until ensureInitialized
    // has succeeded.
    EXPECT_THROW((void)service->chartForProfile(
                     velari::test::testPlaceZones(), profile, DefaultChartPreferences),
        EngineStateError);
    service->ensureInitialized();

    const VedicChart standard = service->chartForProfile(
        velari::test::testPlaceZones(), profile, DefaultChartPreferences);
    // The birth time is local: 10:30 less the offset of 5:30 is 05:00 UTC on the same day.
    EXPECT_EQ(standard.dateTime, instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 }));
    // The nodes are not in this list: Rahu is a field of its own. The outer planets raise the
    // count from 7 to 10 further down.
    EXPECT_EQ(standard.planets.size(), 7u);
    EXPECT_EQ(standard.houseMode, VedicHouseMode::wholeSign);
    EXPECT_EQ(standard.siderealMode, SiderealMode::lahiri);
    EXPECT_EQ(standard.rahu.planet(), Planet::meanNode);
    EXPECT_EQ(standard.utcOffsetMinutes, 330);

    // No stored offset: the chart carries the estimated one (Delhi, +05:30).
    KundliProfile unzoned = profile;
    unzoned.utcOffsetMinutes = std::nullopt;
    const VedicChart estimated = service->chartForProfile(
        velari::test::testPlaceZones(), unzoned, DefaultChartPreferences);
    EXPECT_EQ(estimated.utcOffsetMinutes, 330);
    EXPECT_EQ(estimated.dateTime, standard.dateTime);

    ChartPreferences preferences;
    preferences.siderealMode = SiderealMode::raman;
    preferences.nodeType = NodeType::trueNode;
    preferences.includeOuterPlanets = true;
    preferences.houseMode = VedicHouseMode::chalit;
    const VedicChart chosen
        = service->chartForProfile(velari::test::testPlaceZones(), profile, preferences);
    EXPECT_EQ(chosen.planets.size(), 10u);
    EXPECT_EQ(chosen.houseMode, VedicHouseMode::chalit);
    EXPECT_EQ(chosen.siderealMode, SiderealMode::raman);
    EXPECT_EQ(chosen.rahu.planet(), Planet::trueNode);
    // The fake's first cusp at 100 less the 22 degrees set for this mode. With the other ayanamsa
    // it would be 76.
    EXPECT_DOUBLE_EQ(chosen.houses.cusps[0], 100.0 - 22.0);

    // The cast kundli keeps the preferences and the offset it was cast with.
    const CastKundli cast
        = service->castKundli(velari::test::testPlaceZones(), unzoned, preferences);
    EXPECT_EQ(cast.preferences, preferences);
    EXPECT_EQ(cast.birthOffsetMinutes, 330);
    EXPECT_EQ(cast.chart.siderealMode, SiderealMode::raman);
    EXPECT_EQ(cast.chart.houseMode, VedicHouseMode::chalit);

    // Works from a chart cast with whole sign houses: the chalit houses do not depend on the
    // chart's own house mode. The nine entries are the seven planets and the two nodes.
    const auto chalit = service->bhavaChalitHouses(standard, profile);
    ASSERT_EQ(chalit.size(), 9u);
    EXPECT_EQ(chalit.front().body, "Sun");
    EXPECT_EQ(chalit.back().body, "Ketu");
}

// The text follows the error's type alone: a message that merely mentions
// "initialize" or "calculate" is not mistaken for one of those failures.
TEST(UserMessageForError, ChoosesTheTextByTheErrorsType)
{
    // Never started, so "not started" and "not ready" have no stored failure to show and give the
    // waiting text.
    JyotishService service(std::make_unique<Jyotish>(), EphemerisFolders {});
    const std::string calculation
        = "Could not complete the calculation. Please check the details and retry.";
    const std::string invalid
        = "Some of the details are outside what can be calculated. Please check them and retry.";
    const std::string generic = "Something went wrong. Please try again.";
    struct Case {
        const char* what;
        std::exception_ptr error;
        std::string expected;
    };
    // Several messages are chosen to mislead: a storage error says "initialize calculate" and a
    // calculation error says "initialize". A failed start shows its nested cause, "no libswe", and
    // not the outer message. The last two rows hold values that are no std::exception: a thrown
    // int, and a null pointer, which must not be rethrown.
    const Case cases[] = {
        { "store time-out", std::make_exception_ptr(StorageTimeoutError("Timed out", 5)),
            "Velari's data store did not respond in time. Please try again." },
        { "full disk", std::make_exception_ptr(StorageFullError("disk I/O", 13)),
            "There is not enough disk space to save. Free some space and try again." },
        { "saving off", std::make_exception_ptr(StorageSavingOffError("read only")),
            "Saving is off because the disk is full. Free some space, then press Retry in the "
            "notice at the top of the window." },
        { "read-only store",
            std::make_exception_ptr(
                StorageReadOnlyError("attempt to write", "/data/Velari/storage")),
            "Velari cannot write to its data folder (/data/Velari/storage)." },
        { "other store failure", std::make_exception_ptr(StorageError("initialize calculate")),
            "Velari could not read or save its data. Please try again." },
        { "not JSON", std::make_exception_ptr(BundleNotJsonError(3, 7)),
            "This file is not valid JSON (line 3, column 7)." },
        { "not an export", std::make_exception_ptr(NotAKundliExportError()),
            "This file is not a Velari kundli export." },
        { "not started", std::make_exception_ptr(EngineNotInitializedException("x")),
            StillStarting },
        { "not ready", std::make_exception_ptr(EngineStateError("x")), StillStarting },
        { "start failed",
            std::make_exception_ptr(EngineStartException("Failed to initialize Jyotish: outer",
                std::make_exception_ptr(std::runtime_error("no libswe")))),
            "Jyotish init failed: no libswe" },
        { "calculation", std::make_exception_ptr(CalculationException("initialize")), calculation },
        { "invalid input", std::make_exception_ptr(InvalidInputException("calculate")), invalid },
        { "invalid argument", std::make_exception_ptr(std::invalid_argument("Latitude")), invalid },
        { "out of range", std::make_exception_ptr(std::out_of_range("Julian day")), invalid },
        { "text that mentions a start", std::make_exception_ptr(std::runtime_error("initialize")),
            generic },
        { "text that mentions a calculation",
            std::make_exception_ptr(JyotishException("Failed to calculate")), generic },
        { "not an exception", std::make_exception_ptr(42), generic },
        { "no error", nullptr, generic },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(userMessageForError(c.error, service), c.expected);
    }
}

namespace {

// The real library and data files, through the process's own folders.
EphemerisFolders installedFolders()
{
    EphemerisFolders folders;
    folders.executableDir = velari::test::programDir();
    folders.documentsDir
        = []() -> fs::path { throw std::runtime_error("documents must not be needed"); };
    return folders;
}

} // namespace

TEST(JyotishServiceIntegration, ChartForAProfileFromTheInstalledFiles)
{
    JyotishService service(std::make_unique<Jyotish>(), installedFolders());
    service.ensureInitialized();

    // India's independence: 15 August 1947, 00:00 IST at New Delhi, a Taurus
    // lagna with the Moon in Pushya (B. V. Raman, "Notable Horoscopes").
    KundliProfile profile;
    profile.name = "India";
    profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.2090;
    profile.utcOffsetMinutes = 330;
    // Midnight at +330 is 18:30 UTC on 14 August, so a lost or reversed offset would shift the
    // ascendant and show in the sign.
    const VedicChart chart
        = service.chartForProfile(velari::test::testPlaceZones(), profile, DefaultChartPreferences);
    EXPECT_EQ(chart.ascendantSign(), "Taurus");
    EXPECT_EQ(chart.planetEntry(Planet::moon)->position.nakshatraName(), "Pushya");
    const auto chalit = service.bhavaChalitHouses(chart, profile);
    EXPECT_EQ(chalit.size(), 9u);
}

// Beyond the polar circles Placidus cusps do not exist: a chart is still cast
// (on whole signs when the preference is Bhava Chalit), and only the work that
// needs the cusps fails, with a text that says why.
TEST(JyotishServiceIntegration, ChartsAreCastBeyondThePolarCirclesAndOnlyTheCuspsFail)
{
    JyotishService service(std::make_unique<Jyotish>(), installedFolders());
    service.ensureInitialized();
    ChartPreferences chalit = DefaultChartPreferences;
    chalit.houseMode = velari::engine::VedicHouseMode::chalit;
    // Tromsø, Longyearbyen, near the pole and the poles themselves, which a
    // kundli may hold.
    for (double latitude : { 69.65, 78.22, 89.9, 90.0, -90.0, -70.0 }) {
        SCOPED_TRACE(latitude);
        KundliProfile profile;
        profile.name = "North";
        profile.birthDateTime = { 1990, 1, 15, 12, 0, 0, 0 };
        profile.latitude = latitude;
        profile.longitude = 18.96;
        profile.utcOffsetMinutes = 60;
        // Serves as the reference for the ascendant and as the input for the cusps below.
        const VedicChart wholeSigns = service.chartForProfile(
            velari::test::testPlaceZones(), profile, DefaultChartPreferences);
        const VedicChart fromChalit
            = service.chartForProfile(velari::test::testPlaceZones(), profile, chalit);
        // The chart records the houses it was really cast with, not those that were asked for, so
        // a reader of houseMode sees the change.
        EXPECT_EQ(fromChalit.houseMode, VedicHouseMode::wholeSign);
        EXPECT_EQ(fromChalit.ascendantSign(), wholeSigns.ascendantSign());
        // Stays empty if nothing is thrown, and then the check below fails, so a call that quietly
        // succeeds does not pass.
        std::string shown;
        try {
            (void)service.bhavaChalitHouses(wholeSigns, profile);
        } catch (...) {
            // The exception is taken inside the handler, the one place where current_exception
            // still returns it.
            shown = userMessageForError(std::current_exception(), service);
        }
        EXPECT_EQ(shown.rfind("This page needs Placidus house cusps", 0), 0u) << shown;
    }
    // Below the circles the preference is kept.
    KundliProfile oslo;
    // At 59.91 degrees the cusps exist. This guards against a fallback that sets in too far south
    // and overrides the preference for ordinary places.
    oslo.name = "Oslo";
    oslo.birthDateTime = { 1990, 1, 15, 12, 0, 0, 0 };
    oslo.latitude = 59.91;
    oslo.longitude = 10.75;
    oslo.utcOffsetMinutes = 60;
    EXPECT_EQ(service.chartForProfile(velari::test::testPlaceZones(), oslo, chalit).houseMode,
        VedicHouseMode::chalit);
    EXPECT_FALSE(
        service
            .bhavaChalitHouses(
                service.chartForProfile(velari::test::testPlaceZones(), oslo, chalit), oslo)
            .empty());
}
