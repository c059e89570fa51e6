/*
 * Pins down the helpers that turn dasha periods into what the Dasha tab shows: durations, dates,
 * lord names, badges, colours, cache keys, copied texts, row tags and the timeline's geometry. The
 * periods are written out by hand through periodOf, so nothing here casts a chart or starts an
 * engine service. Where a sentence comes from the engine's theme tables, the expected text is
 * taken from the same tables, so rewording a theme does not break a test. Where now or birth
 * matters it is passed in as a fixed date, so the day of the run has no effect on the result.
 */
#include "screens/chart/dasha/dasha_texts.h"

#include "screens/chart/dasha/dasha_browser_parts.h"
#include "screens/chart/dasha/dasha_period_list.h"

#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/theme_tables.h"
#include "screens/chart/analysis/analysis_tiles.h"

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::CivilDateTime;
    using engine::DashaLevel;
    using engine::DashaPeriod;
    using engine::DashaSystemType;

    // The level defaults to maha, and it matters beyond labels: the duration and date texts change
    // their format with it. Tests of finer levels must pass the level or set it afterwards.
    DashaPeriod periodOf(const std::string& lord, CivilDateTime start, CivilDateTime end,
        DashaLevel level = DashaLevel::maha)
    {
        // Aggregate initialisation goes by position, so a field added or moved in DashaPeriod must
        // be matched here. The two trailing optionals stay empty.
        return { lord, start, end, level, std::nullopt, std::nullopt };
    }

    // The window is the stronger condition: at 1600 wide there are four columns even with only 300
    // available, while below 1400 the available width chooses between two and three, changing at
    // 720. The pairs 719/720 and 1399/1400 hold both limits in place.
    TEST(DashaTileGrid, ColumnsFollowTheAvailableAndWindowWidths)
    {
        struct Case {
            double available;
            double window;
            int columns;
        };
        const Case cases[] = {
            { 700, 1000, 2 },
            { 719, 1399, 2 },
            { 720, 1000, 3 },
            { 800, 1000, 3 },
            { 700, 1400, 4 },
            { 300, 1600, 4 },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.available) + " in " + std::to_string(c.window));
            // The call takes the window first, while the table lists the available width first.
            // Both are plain numbers, so swapping them would still compile.
            EXPECT_EQ(analysisHubColumns(c.window, c.available), c.columns);
        }
    }

    // The checks go by index, so moving a system within the table fails here even if its own texts
    // stay the same.
    TEST(DashaSystems, TheFiveSystemsStandInTableOrder)
    {
        const auto& systems = dashaSystems();
        EXPECT_STREQ(systems[0].title, "Vimshottari");
        EXPECT_STREQ(systems[0].subtitle, "120-year nakshatra cycle");
        EXPECT_STREQ(systems[1].subtitle, "8 yogini periods");
        EXPECT_EQ(systems[2].type, DashaSystemType::char_);
        EXPECT_STREQ(systems[3].subtitle, "108-year cycle");
        EXPECT_STREQ(systems[4].title, "Kalachakra");
        EXPECT_EQ(systems[4].color, 0xFF5C6BC0u);
    }

    // The unit follows the length of the period: 59 minutes stay minutes, 29 days stay days, and
    // 40 days already read as months. Years and months keep one decimal even when whole, as in
    // 19.0 years, while days, hours and minutes are whole numbers. The singular "1 day" has its
    // own case. These are maha periods; the finest levels use another format.
    TEST(DashaDurationText, ReadsYearsMonthsDaysHoursOrMinutes)
    {
        const CivilDateTime start { 2020, 1, 1 };
        struct Case {
            CivilDateTime end;
            const char* text;
        };
        const Case cases[] = {
            { { 2020, 2, 10 }, "1.3 months" }, // 40 days
            { { 2021, 2, 4 }, "1.1 years" }, // 400 days
            { { 2020, 1, 1, 5 }, "5 hours" },
            { { 2020, 1, 1, 0, 59 }, "59 min" },
            { { 2020, 1, 2 }, "1 day" },
            { { 2020, 1, 30 }, "29 days" },
            { { 2039, 1, 1 }, "19.0 years" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(dashaDurationText(periodOf("Sun", start, c.end)), c.text);
        }
    }

    // A Char or Kalachakra period names its sign, in Hindi when the
    // interpretation language is Hindi; other lords keep their names.
    TEST(DashaLordNames, CharSignsReadAsSignNamesInTheInterpretationLanguage)
    {
        using engine::InterpretationLocale;
        struct Case {
            const char* lord;
            const char* english;
            const char* hindi;
        };
        // The three-letter sign codes are translated; a planet or yogini name comes back unchanged
        // even in Hindi. The bilingual locale gives the English name, not both.
        const Case cases[] = { { "ARI", "Aries", "मेष" }, { "TAU", "Taurus", "वृष" },
            { "CAN", "Cancer", "कर्क" }, { "AQU", "Aquarius", "कुंभ" }, { "PIS", "Pisces", "मीन" },
            { "Venus", "Venus", "Venus" }, { "Mangala", "Mangala", "Mangala" } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.lord);
            EXPECT_EQ(engine::dashaLordName(c.lord), c.english);
            EXPECT_EQ(engine::dashaLordName(c.lord, InterpretationLocale::hi), c.hindi);
            EXPECT_EQ(engine::dashaLordName(c.lord, InterpretationLocale::bilingual), c.english);
        }
        // The rows of the period list and the chain's chips read the names.
        const std::vector<DashaPeriod> chain { periodOf("TAU", { 2020, 1, 1 }, { 2032, 1, 1 }),
            periodOf("CAN", { 2020, 1, 1 }, { 2021, 1, 1 }) };
        const auto rows = dashaRows(
            chain, chain, { 2020, 6, 1 }, { 1990, 1, 1 }, false, InterpretationLocale::hi);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, "वृष");
        EXPECT_EQ(rows[1].name, "कर्क");
        EXPECT_EQ(rows[0].period.lord, "TAU") << "the stored lord stays the code";
        // Without the last two arguments the rows read in English, so Hindi has to be asked for by
        // the caller.
        EXPECT_EQ(dashaRows(chain, chain, { 2020, 6, 1 }, { 1990, 1, 1 })[0].name, "Taurus");
        RunningDashaCard card;
        card.setChain(chain, {}, false, InterpretationLocale::en);
        EXPECT_EQ(card.chipTexts(), QStringList({ "Taurus", "Cancer" }));
        // The second call on the same card replaces the chips: the list compared below holds two
        // names, not four.
        card.setChain(chain, {}, false, InterpretationLocale::hi);
        EXPECT_EQ(card.chipTexts(), QStringList({ "वृष", "कर्क" }));
    }

    // One figure of years everywhere: the period's calendar years. Six
    // calendar years of the Sun are 6, not 2,191 days over 365.25 (5.9986).
    TEST(DashaPeriodYears, APeriodCountsItsCalendarYears)
    {
        struct Case {
            CivilDateTime start;
            CivilDateTime end;
            double years;
            const char* screen;
        };
        // Whole calendar years are counted first, then the rest as a share of the year it falls
        // in. From 1 January 2020 to noon on 2 July 2021 is one year and 182.5 of 365 days, so
        // 1.5. A period from 29 February completes its sixth year on 28 February 2006, as that
        // year has no leap day.
        const Case cases[] = {
            { { 2001, 5, 8 }, { 2007, 5, 8 }, 6.0, "6.0 years" }, // the Sun's maha
            { { 2000, 2, 29 }, { 2006, 2, 28 }, 6.0, "6.0 years" }, // from a leap day
            { { 1990, 5, 3 }, { 1999, 5, 3 }, 9.0, "9.0 years" },
            { { 2020, 1, 1 }, { 2021, 7, 2, 12 }, 1.5, "1.5 years" }, // 182.5 of 365 days
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.screen);
            const DashaPeriod p = periodOf("Sun", c.start, c.end);
            // The tight tolerance is what tells the two ways of counting apart: 5.9986 would also
            // be printed as 6.0, so the text check alone could not catch it.
            EXPECT_NEAR(engine::dashaPeriodYears(p), c.years, 1e-9);
            EXPECT_EQ(dashaDurationText(p), c.screen);
        }
    }

    // At sookshma and praana level a duration is split into days, hours and minutes, and parts
    // that are zero are left out. From 06:20 on the 8th to 13:00 on the 12th is 4 days, 6 hours
    // and 40 minutes; exactly one day is just "1 d". An empty period still reads "0 min", so the
    // text is never blank in these cases.
    TEST(DashaDurationText, TheLevelsOfHoursReadDaysHoursAndMinutes)
    {
        struct Case {
            CivilDateTime end;
            const char* text;
        };
        const CivilDateTime start { 2026, 11, 8, 6, 20 };
        const Case cases[] = {
            { { 2026, 11, 8, 11, 32 }, "5 h 12 min" },
            { { 2026, 11, 12, 13, 0 }, "4 d 6 h 40 min" },
            { { 2026, 11, 8, 7, 0 }, "40 min" },
            { { 2026, 11, 9, 6, 20 }, "1 d" },
            { { 2026, 11, 8, 6, 20 }, "0 min" },
        };
        // The same table runs for both levels, so they cannot drift apart in format.
        for (const DashaLevel level : { DashaLevel::sookshma, DashaLevel::praana }) {
            for (const Case& c : cases) {
                DashaPeriod p = periodOf("Sun", start, c.end);
                p.level = level;
                EXPECT_EQ(dashaDurationText(p), c.text);
            }
        }
        // The boundaries of those levels carry the time of day, on either clock.
        EXPECT_EQ(dashaMomentText(start, DashaLevel::praana, true), "08 Nov 2026, 06:20");
        // The last argument picks the clock: true gives 24 hours, false gives AM and PM, so 14:05
        // becomes 02:05 PM.
        EXPECT_EQ(dashaMomentText({ 2026, 11, 8, 14, 5 }, DashaLevel::sookshma, false),
            "08 Nov 2026, 02:05 PM");
        // One level above sookshma the time of day is dropped, even though the start has one.
        EXPECT_EQ(dashaMomentText(start, DashaLevel::pratyantar, true), "08 Nov 2026");
        DashaPeriod praana = periodOf("Saturn", start, { 2026, 11, 8, 11, 32 });
        praana.level = DashaLevel::praana;
        EXPECT_EQ(periodDatesCopyText(praana, true),
            "Saturn Praana\n08 Nov 2026, 06:20 – 08 Nov 2026, 11:32");
    }

    // Five of ten days gives 0.5, and moments outside the period stop at 0 and 1, so a progress
    // bar cannot overrun. A period whose start equals its end has no length to divide by and
    // counts as 0.
    TEST(DashaElapsedFraction, IsClampedAndZeroForAnEmptyPeriod)
    {
        const DashaPeriod p = periodOf("Sun", { 2020, 1, 1 }, { 2020, 1, 11 });
        EXPECT_DOUBLE_EQ(dashaElapsedFraction(p, { 2020, 1, 6 }), 0.5);
        EXPECT_DOUBLE_EQ(dashaElapsedFraction(p, { 2019, 1, 1 }), 0.0);
        EXPECT_DOUBLE_EQ(dashaElapsedFraction(p, { 2030, 1, 1 }), 1.0);
        EXPECT_DOUBLE_EQ(
            dashaElapsedFraction(periodOf("Sun", { 2020, 1, 1 }, { 2020, 1, 1 }), { 2020, 1, 1 }),
            0.0);
    }

    // The letters are cut from the front with their case kept, so a sign code gives "AR", not
    // "Ar". A name no longer than the cut comes back whole.
    TEST(DashaLabels, BadgesTakeTwoLettersAndSegmentsThree)
    {
        EXPECT_EQ(dashaBadgeText("Ketu"), "Ke");
        EXPECT_EQ(dashaBadgeText("ARI"), "AR");
        EXPECT_EQ(dashaBadgeText("Ra"), "Ra");
        EXPECT_EQ(dashaSegmentLabel("Ketu"), "Ket");
        EXPECT_EQ(dashaSegmentLabel("Sun"), "Sun");
        EXPECT_EQ(dashaSegmentLabel("Mangala"), "Man");
    }

    // The start is read as if it were UTC, with no birth offset applied. The end is not part of
    // the key, so two periods that share level, lord and start also share a key.
    TEST(DashaCacheKey, JoinsLevelLordAndStartMillis)
    {
        // 1 January 2000 00:00 is 946684800000 ms after the epoch.
        EXPECT_EQ(dashaCacheKey(periodOf("Venus", { 2000, 1, 1 }, { 2020, 1, 1 })),
            "maha_Venus_946684800000");
        // Same lord and same start as the maha above, as happens with the first antar of a maha.
        // Only the level keeps the two keys apart.
        EXPECT_EQ(
            dashaCacheKey(periodOf("Venus", { 2000, 1, 1 }, { 2003, 1, 1 }, DashaLevel::antar)),
            "antar_Venus_946684800000");
    }

    // Yogini names and sign codes have no colour of their own and fall back to the same accent.
    // The values carry full alpha in the top byte.
    TEST(DashaLordColor, PlanetsHaveTheirOwnAndOtherLordsTheAccent)
    {
        EXPECT_EQ(dashaLordColor("Ketu"), 0xFF795548u);
        EXPECT_EQ(dashaLordColor("Jupiter"), 0xFFF9A825u);
        EXPECT_EQ(dashaLordColor("Mangala"), 0xFFE65100u);
        EXPECT_EQ(dashaLordColor("ARI"), 0xFFE65100u);
    }

    // An unknown code is not an error: it is put into a general sentence as it was given.
    TEST(CharSignText, MatchesTheCodeInAnyCaseWithAFallback)
    {
        EXPECT_EQ(charSignText("LEO"), "Leo period — authority, creativity, and recognition.");
        EXPECT_EQ(charSignText("pis"), "Pisces period — spirituality, compassion, and retreat.");
        EXPECT_EQ(charSignText("XYZ"), "Char dasha of XYZ sign.");
    }

    // Antar and maha boundaries are copied as dates without a time. In the summary the title
    // stands on its own line, followed by one line for each period in the order given, with no
    // line break at the end.
    TEST(DashaCopyTexts, PeriodDatesAndMahaSummaryReadAsWritten)
    {
        const DashaPeriod antar
            = periodOf("Saturn", { 2020, 3, 5 }, { 2023, 1, 17 }, DashaLevel::antar);
        EXPECT_EQ(periodDatesCopyText(antar), "Saturn Antar\n05 Mar 2020 – 17 Jan 2023");
        const std::vector<DashaPeriod> mahas { periodOf("Ketu", { 1940, 6, 1 }, { 1947, 6, 1 }),
            periodOf("Venus", { 1947, 6, 1 }, { 1967, 6, 1 }) };
        EXPECT_EQ(mahaSummaryCopyText("Vimshottari", mahas),
            "Vimshottari maha dasha\nKetu: 01 Jun 1940 – 01 Jun 1947\nVenus: 01 Jun 1947 – 01 Jun "
            "1967");
    }

    // The first period holds both 2026 and the birth in 2001, and "Now" is the tag it gets. The
    // second ended in 2000, so it is tagged only when the birth falls inside it: 1990 does, 2001
    // does not.
    TEST(DashaRowTag, NowWinsOverBirthAndBirthOnlyMarksItsPeriod)
    {
        const DashaPeriod both = periodOf("Sun", { 2000, 1, 1 }, { 2040, 1, 1 });
        const DashaPeriod past = periodOf("Moon", { 1980, 1, 1 }, { 2000, 1, 1 });
        const CivilDateTime now { 2026, 6, 1 };
        EXPECT_EQ(dashaRowTag(both, now, { 2001, 5, 5 }), "Now");
        EXPECT_EQ(dashaRowTag(past, now, { 1990, 5, 5 }), "Birth");
        EXPECT_EQ(dashaRowTag(past, now, { 2001, 5, 5 }), "");
    }

    // The chain runs from the maha down. For Vimshottari the career and marriage lines come from
    // the antar lord, so a chain with only a maha gives one line, and an empty chain gives none.
    TEST(RunningSystemLines, EachSystemNamesItsRunningPeriods)
    {
        const DashaPeriod maha = periodOf("Jupiter", { 2020, 1, 1 }, { 2036, 1, 1 });
        const DashaPeriod antar
            = periodOf("Saturn", { 2022, 1, 1 }, { 2024, 7, 1 }, DashaLevel::antar);
        const auto vimshottari = runningSystemLines(DashaSystemType::vimshottari, { maha, antar });
        ASSERT_EQ(vimshottari.size(), 3u);
        EXPECT_EQ(vimshottari[0],
            "Maha: " + engine::dashaLordTheme("Jupiter")
                + " · Antar: " + engine::dashaLordTheme("Saturn"));
        const auto effects = engine::dashaLordAreaEffects("Saturn");
        EXPECT_EQ(vimshottari[1], "Career: " + effects.at(engine::LifeArea::career));
        EXPECT_EQ(vimshottari[2], "Marriage: " + effects.at(engine::LifeArea::marriage));

        EXPECT_EQ(runningSystemLines(DashaSystemType::vimshottari, { maha }).size(), 1u);
        // The periods from here on may have empty dates, because the lines depend on the lord and
        // not on the time.
        EXPECT_EQ(runningSystemLines(DashaSystemType::yogini, { periodOf("Mangala", {}, {}) }),
            std::vector<std::string> { "Yogini: " + engine::yoginiPeriodTheme("Mangala") });
        const std::string leo = "Leo period — authority, creativity, and recognition.";
        EXPECT_EQ(runningSystemLines(DashaSystemType::char_, { periodOf("LEO", {}, {}) }),
            (std::vector<std::string> { leo, "Running Char: Leo. " + leo }));
        // Asking rfind for a match at position 0 only is a starts-with test. Just the beginning is
        // compared, so the wording after the sign's Hindi name is left open.
        EXPECT_EQ(runningSystemLines(DashaSystemType::char_, { periodOf("TAU", {}, {}) },
                      engine::InterpretationLocale::hi)[1]
                      .rfind("Running Char: वृष. ", 0),
            0u);
        EXPECT_EQ(runningSystemLines(DashaSystemType::kalachakra, { periodOf("SAG", {}, {}) }),
            std::vector<std::string> { "Kalachakra: Sagittarius period" });
        const auto ashtottari = runningSystemLines(DashaSystemType::ashtottari, { maha, antar });
        ASSERT_EQ(ashtottari.size(), 3u);
        // Ashtottari names only the maha lord in its first line, yet its career line still follows
        // the antar lord.
        EXPECT_EQ(ashtottari[0], "Ashtottari: " + engine::dashaLordTheme("Jupiter"));
        EXPECT_EQ(ashtottari[1], "Career: " + effects.at(engine::LifeArea::career));
        EXPECT_TRUE(runningSystemLines(DashaSystemType::vimshottari, {}).empty());
    }

    // Widths are shares of the whole span: 99 of 100 days over 1000 pixels is 990, and the last
    // day gets 10. The periods are passed in reverse to show that they are sorted first. 20
    // February is 50 days after the start, so now stands at 0.5.
    TEST(DashaTimelineGeometry, SegmentsSpanTheBarWithAClampedMinimum)
    {
        // 100 days in all: a 99-day and a 1-day period over 1000 pixels.
        const std::vector<DashaPeriod> periods { periodOf("Moon", { 2020, 4, 9 }, { 2020, 4, 10 }),
            periodOf("Sun", { 2020, 1, 1 }, { 2020, 4, 9 }) };
        const auto geometry = timelineGeometry(periods, 1000, { 2020, 2, 20 });
        ASSERT_TRUE(geometry.has_value());
        ASSERT_EQ(geometry->segments.size(), 2u);
        EXPECT_EQ(geometry->segments[0].period.lord, "Sun"); // sorted by start
        EXPECT_DOUBLE_EQ(geometry->segments[0].left, 0.0);
        EXPECT_DOUBLE_EQ(geometry->segments[0].width, 990.0);
        EXPECT_DOUBLE_EQ(geometry->segments[1].left, 990.0);
        EXPECT_DOUBLE_EQ(geometry->segments[1].unclampedWidth, 10.0);
        EXPECT_DOUBLE_EQ(geometry->nowFraction, 0.5);

        // One day of 100 over 200 pixels would be 2 wide and is raised to 4 so that it stays
        // visible. Because of that minimum, drawn widths can add up to more than the bar. A now
        // before the first start is held at 0.
        const auto narrow = timelineGeometry(periods, 200, { 2019, 1, 1 });
        EXPECT_DOUBLE_EQ(narrow->segments[1].width, 4.0); // 2 pixels, clamped
        EXPECT_DOUBLE_EQ(narrow->nowFraction, 0.0);
        EXPECT_DOUBLE_EQ(timelineGeometry(periods, 200, { 2030, 1, 1 })->nowFraction, 1.0);
        // With no time between the first start and the last end there is nothing to scale by, so
        // the result is empty and callers must check it before use.
        EXPECT_FALSE(
            timelineGeometry({ periodOf("Sun", { 2020, 1, 1 }, { 2020, 1, 1 }) }, 100, {}));
    }

} // namespace
} // namespace velari::screens
