#include "app/bootlog/boot_log.h"

#include "tests/app/console_capture.h"
#include "tests/app/temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace velari::app {
namespace {

    using testing::ConsoleCapture;
    using testing::readFile;
    using testing::TempFolder;

    std::vector<std::string> fileLines(const std::filesystem::path& file)
    {
        std::istringstream in(readFile(file));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    struct FolderCase {
        const char* label;
        std::optional<std::string> localAppData;
        std::optional<std::string> home;
        std::string expected;
    };

    TEST(BootLogFolder, FallsBackFromLocalAppDataToHomeToTemp)
    {
        const FolderCase cases[] = {
            { "home only", std::nullopt, "/home/a", "/home/a/Velari" },
            { "local app data wins", "/data/local", "/home/a", "/data/local/Velari" },
            { "neither set", std::nullopt, std::nullopt, "/tmp/x/Velari" },
            { "empty local app data counts as unset", "", "/home/a", "/home/a/Velari" },
            { "both empty", "", "", "/tmp/x/Velari" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            EXPECT_EQ(bootLogFolder({ c.localAppData, c.home, "/tmp/x" }), c.expected);
        }
    }

    // Without LOCALAPPDATA (Linux and macOS) the log sits in the
    // application's data folder, not in a visible folder of the home.
    TEST(BootLogFolder, WithoutLocalAppDataTheLogGoesToTheDataFolder)
    {
        const std::filesystem::path data = "/home/a/.local/share/Velari";
        EXPECT_EQ(bootLogFolder({ std::nullopt, "/home/a", "/tmp/x", data }), data);
        EXPECT_EQ(bootLogFolder({ "", "/home/a", "/tmp/x", data }), data);
        EXPECT_EQ(bootLogFolder({ "/data/local", "/home/a", "/tmp/x", data }),
            std::filesystem::path("/data/local/Velari"));
        EXPECT_EQ(bootLogFolder({ std::nullopt, "/home/a", "/tmp/x", std::filesystem::path() }),
            std::filesystem::path("/home/a/Velari"));
    }

    class BootLogTest : public ::testing::Test {
    protected:
        void TearDown() override { BootLog::close(); }
        BootLogEnvironment env() const
        {
            return { std::nullopt, m_home.path().string(), "/nonexistent" };
        }
        std::filesystem::path logFile() const { return m_home.path() / "Velari" / "boot.log"; }
        TempFolder m_home;
    };

    TEST_F(BootLogTest, LinesCarryLocalTimeWithMicrosecondsAndAreOnDiskAtOnce)
    {
        BootLog::init(env());
        BootLog::write("bootstrap: begin");
        // Read before close: each line must already be flushed to the file.
        const auto lines = fileLines(logFile());
        ASSERT_EQ(lines.size(), 2u);
        const std::regex linePattern(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6} (.*)$)");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[0], match, linePattern)) << lines[0];
        EXPECT_EQ(match[1].str(),
            "session start (pid " + std::to_string(QCoreApplication::applicationPid()) + ")");
        ASSERT_TRUE(std::regex_match(lines[1], match, linePattern)) << lines[1];
        EXPECT_EQ(match[1].str(), "bootstrap: begin");
    }

    TEST_F(BootLogTest, EveryMessageGoesToTheConsoleWithThePrefix)
    {
        ConsoleCapture console;
        BootLog::init(env());
        BootLog::write("storage: ready");
        ASSERT_EQ(console.lines().size(), 2u);
        EXPECT_EQ(console.lines()[0].rfind("[boot] session start (pid ", 0), 0u);
        EXPECT_EQ(console.lines()[1], "[boot] storage: ready");
    }

    TEST_F(BootLogTest, TwoStartsAppendTwoSessions)
    {
        BootLog::init(env());
        BootLog::write("first");
        BootLog::close();
        BootLog::init(env());
        BootLog::write("second");
        BootLog::close();
        const auto lines = fileLines(logFile());
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NE(lines[0].find("session start (pid "), std::string::npos);
        EXPECT_NE(lines[1].find(" first"), std::string::npos);
        EXPECT_NE(lines[2].find("session start (pid "), std::string::npos);
        EXPECT_NE(lines[3].find(" second"), std::string::npos);
    }

    TEST_F(BootLogTest, AFilePastOneMebibyteStartsANewFileAndKeepsOnePrevious)
    {
        std::filesystem::create_directories(logFile().parent_path());
        const std::filesystem::path previous = logFile().string() + ".1";
        testing::writeFile(previous, "the oldest session\n");
        const std::string old(BootLog::MaxFileBytes + 1, 'o');
        testing::writeFile(logFile(), old);

        BootLog::init(env()); // at start-up
        BootLog::write("after start");
        EXPECT_EQ(readFile(previous), old);
        auto lines = fileLines(logFile());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("session start (pid "), std::string::npos);

        // And during a session, once a line takes the file past the limit:
        // the sixteenth line of 64 KiB does.
        const std::string block(64 * 1024, 'b');
        for (int i = 0; i < 16; ++i)
            BootLog::write(block);
        BootLog::write("in the new file");
        BootLog::close();
        EXPECT_GT(std::filesystem::file_size(previous), BootLog::MaxFileBytes);
        EXPECT_NE(readFile(previous).find("after start"), std::string::npos);
        lines = fileLines(logFile());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(" in the new file"), std::string::npos);
        // Only one previous file is kept.
        EXPECT_FALSE(std::filesystem::exists(logFile().string() + ".2"));
    }

    TEST_F(BootLogTest, ABlockedFolderLeavesTheConsoleOnly)
    {
        testing::writeFile(m_home.path() / "Velari", "a file in the way");
        ConsoleCapture console;
        EXPECT_NO_THROW(BootLog::init(env()));
        EXPECT_NO_THROW(BootLog::write("bootstrap: begin"));
        EXPECT_FALSE(BootLog::currentFile().has_value());
        ASSERT_EQ(console.lines().size(), 2u);
        EXPECT_EQ(console.lines()[0].rfind("BootstrapLog init failed: ", 0), 0u);
        EXPECT_EQ(console.lines()[1], "[boot] bootstrap: begin");
    }

    TEST_F(BootLogTest, AFailedReopenKeepsTheSinkThatWasOpen)
    {
        BootLog::init(env());
        TempFolder blocked;
        testing::writeFile(blocked.path() / "Velari", "a file in the way");
        BootLog::init({ std::nullopt, blocked.path().string(), "/nonexistent" });
        BootLog::write("still here");
        EXPECT_EQ(BootLog::currentFile(), logFile());
        EXPECT_NE(fileLines(logFile()).back().find(" still here"), std::string::npos);
    }

    TEST_F(BootLogTest, CloseWithoutInitAndWritesAfterCloseAreHarmless)
    {
        EXPECT_NO_THROW(BootLog::close());
        BootLog::init(env());
        BootLog::close();
        EXPECT_NO_THROW(BootLog::write("after close"));
        EXPECT_EQ(fileLines(logFile()).size(), 1u);
        EXPECT_NO_THROW(BootLog::close());
    }

} // namespace
} // namespace velari::app
