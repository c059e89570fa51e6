#include "app/format/formatting.h"

#include "app/settings/app_settings.h"

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::CivilDateTime;

namespace {

// Restores the process-wide settings after each test.
class ClockFormat : public ::testing::Test {
protected:
    void SetUp() override { m_saved = currentSettings(); }
    void TearDown() override { setCurrentSettings(m_saved); }
    static void use24Hours(bool on)
    {
        setCurrentSettings(currentSettings().copyWith({ .use24HourTime = on }));
    }

private:
    AppSettings m_saved;
};

} // namespace

TEST_F(ClockFormat, FollowsTheCurrentSettingAtEachCall)
{
    const CivilDateTime t { 2025, 3, 14, 14, 5, 0 };
    use24Hours(true);
    EXPECT_EQ(formatClockTime(t), "14:05");
    EXPECT_EQ(formatDateTime(t), "14 Mar 2025, 14:05");
    use24Hours(false);
    EXPECT_EQ(formatClockTime(t), "02:05 PM");
    EXPECT_EQ(formatDateTime(t), "14 Mar 2025, 02:05 PM");
    EXPECT_EQ(formatDisplayDate(t), "14 Mar 2025");
}

TEST(OffsetFormat, HoursAndMinutes)
{
    const std::pair<int, const char*> hours[]
        = { { 330, "5:30" }, { 345, "5:45" }, { -180, "-3:00" }, { 0, "0:00" }, { -330, "-5:30" } };
    for (const auto& [minutes, text] : hours)
        EXPECT_EQ(formatOffsetHours(minutes), text) << minutes;

    const std::pair<int, const char*> utc[] = { { 330, "UTC+5:30" }, { -180, "UTC-3" },
        { 0, "UTC+0" }, { -210, "UTC-3:30" }, { 765, "UTC+12:45" } };
    for (const auto& [minutes, text] : utc)
        EXPECT_EQ(formatUtcOffset(minutes), text) << minutes;
}

TEST(DegreesInSign, MinutesAreNeverRoundedUp)
{
    const std::pair<double, const char*> cases[] = { { 45.5, "15° 30'" }, { 29.9999, "29° 59'" },
        { 60.0, "0° 00'" }, { -10.0, "20° 00'" }, { 359.99, "29° 59'" }, { 0.0, "0° 00'" } };
    for (const auto& [longitude, text] : cases)
        EXPECT_EQ(formatDegreesInSign(longitude), text) << longitude;
}
