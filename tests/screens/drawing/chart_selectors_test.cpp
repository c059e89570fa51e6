/*
 * Drives the chart's label size picker and style toggle with simulated clicks, and compares the
 * sign strength wording with a table of scores. Both controls hand the choice back through a
 * callback, which here records into local variables, so a click can be checked at once. The picker
 * asks for the current settings through a second callback and passes on a whole settings object,
 * while the toggle passes on just the chosen style. The strength content is a plain function of
 * planet, sign, bindus and SAV and needs no widget.
 */
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/sign_strength_sheet.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velari::screens {
namespace {

    using app::ChartFontSize;

    TEST(ChartLabelSizePicker, ChoosingTheCurrentSizeWritesNothing)
    {
        // Sets a field that has nothing to do with label size, so the comparison of whole objects
        // at the end also covers what the picker must carry over.
        const app::AppSettings saved = app::DefaultAppSettings.copyWith({ .use24HourTime = true });
        app::AppSettings::Changes medium;
        medium.chartFontSize = ChartFontSize::medium;
        const app::AppSettings current = saved.copyWith(medium);

        // Shared by both passes and captured by reference, so it is declared outside the loop and
        // outlives each picker.
        std::vector<app::AppSettings> written;
        for (bool compact : { true, false }) {
            SCOPED_TRACE(compact);
            ChartLabelSizePicker picker(
                compact, [&] { return current; },
                [&written](const app::AppSettings& s) { written.push_back(s); });
            EXPECT_TRUE(picker.button(ChartFontSize::medium)->isChecked());
            EXPECT_EQ(picker.button(ChartFontSize::medium)->text(), "M");
            EXPECT_EQ(picker.button(ChartFontSize::extraLarge)->toolTip(), "Extra large");
            // A click on the size already in use must not reach the write callback.
            picker.button(ChartFontSize::medium)->click();
            EXPECT_TRUE(written.empty());
            picker.button(ChartFontSize::extraLarge)->click();
            // Stops the test here if nothing was written, because the next lines index the first
            // entry.
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written[0].chartFontSize, ChartFontSize::extraLarge);
            // Everything else is carried over unchanged.
            app::AppSettings expected = saved.copyWith(medium);
            expected.chartFontSize = ChartFontSize::extraLarge;
            EXPECT_EQ(written[0], expected);
            // Without this the second pass would start with one entry and its check for an empty
            // list would fail.
            written.clear();
        }
    }

    TEST(ChartStyleToggle, ReportsTheChosenStyle)
    {
        for (bool compact : { true, false }) {
            SCOPED_TRACE(compact);
            // Starts empty, so a toggle that never reports differs from one that reports the wrong
            // style.
            std::optional<app::ChartStyle> chosen;
            ChartStyleToggle toggle(
                app::ChartStyle::northIndian, [&chosen](app::ChartStyle style) { chosen = style; },
                compact);
            EXPECT_TRUE(toggle.button(app::ChartStyle::northIndian)->isChecked());
            EXPECT_EQ(toggle.button(app::ChartStyle::southIndian)->text(), "South");
            toggle.button(app::ChartStyle::southIndian)->click();
            EXPECT_EQ(chosen, app::ChartStyle::southIndian);
            // The toggle moves its own checked state on a click; the callback here does nothing to
            // help it.
            EXPECT_TRUE(toggle.button(app::ChartStyle::southIndian)->isChecked());
            EXPECT_FALSE(toggle.button(app::ChartStyle::northIndian)->isChecked());
        }
    }

    TEST(SignStrengthContent, BindusAndSavBands)
    {
        struct Case {
            int bindus;
            int sav;
            const char* strength;
            bool positive;
            const char* band;
        };
        // The rows sit on both sides of each change: SAV 24 and 25, 27 and 28, bindus 3 and 4. The
        // row with 6 bindus and SAV 20 shows that the two judgements are independent, very strong
        // support beside a below average sign.
        const Case cases[] = {
            { 0, 24, "Low support", false, "Below average — pace important decisions." },
            { 1, 25, "Low support", false, "Average strength." },
            { 3, 27, "Weak support", false, "Average strength." },
            { 4, 28, "Moderate support", true, "Strong sign overall." },
            { 5, 30, "Moderate support", true, "Strong sign overall." },
            { 6, 20, "Very strong support", true, "Below average — pace important decisions." },
            { 8, 40, "Very strong support", true, "Strong sign overall." },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.bindus);
            // The sign is counted from zero with Aries as 0, so 3 gives Cancer.
            const SignStrengthContent content
                = signStrengthContent(engine::Planet::jupiter, 3, c.bindus, c.sav);
            EXPECT_EQ(content.title, "Jupiter · Cancer");
            EXPECT_EQ(content.bindus, QString::number(c.bindus) + " / 8");
            EXPECT_EQ(content.strength, c.strength);
            EXPECT_EQ(content.savLabel, "SAV for Cancer");
            EXPECT_EQ(
                content.savValue, QString::number(c.sav) + " (chart total strength in this sign)");
            EXPECT_EQ(content.savBand,
                "SAV " + QString::number(c.sav) + ": " + QString::fromUtf8(c.band));
            // Comparing with the flag checks both directions: from 4 bindus the paragraph must
            // open this way, and below 4 it must not.
            EXPECT_EQ(content.paragraph.startsWith(
                          "Jupiter contributes positively when results are judged "
                          "through Cancer themes."),
                c.positive);
            EXPECT_EQ(
                content.paragraph.startsWith("Jupiter offers limited support through Cancer."),
                !c.positive);
        }
    }

} // namespace
} // namespace velari::screens
