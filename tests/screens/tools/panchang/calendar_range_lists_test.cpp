/*
 * Checks how the vrata, festival and transit lists turn an engine calendar into what the user
 * sees. A calendar and its span go in through setCalendar; the entries become rows in a model
 * behind one list view, or, when there are none, a sentence naming the span and perhaps the next
 * entry. The row and span functions are also tested directly, without a widget. The last two tests
 * show a list and measure its geometry and pixels, so they process events before they look.
 */
#include "screens/tools/panchang/calendar_range_lists.h"

#include "tests/screens/tools/panchang/panchang_test_support.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace velari::screens;
using namespace velari::screens::testing;
using velari::engine::Planet;
using velari::engine::TransitEventType;

// An empty list must say which dates it searched, and must name a later entry only when it is
// given one.
TEST(CalendarRangeLists, EmptyCalendarsNameTheirSpanAndTheNextEntry)
{
    const CalendarSpan month { { 2026, 12, 17 }, { 2027, 1, 15 } };
    const CalendarSpan year { { 2026, 12, 17 }, { 2027, 12, 16 } };
    VrataRangeList vratas;
    vratas.setCalendar({}, month);
    EXPECT_TRUE(vratas.isEmptyShown());
    EXPECT_EQ(vratas.emptyLabel()->text(), "No vratas from 17 Dec 2026 to 15 Jan 2027.");
    // The next entry, 29 January, lies beyond the span's end on the 15th. It adds a second line
    // and does not become a row, so the list still counts as empty.
    vratas.setCalendar({}, month,
        velari::engine::VrataEntry { { 2027, 1, 29 }, velari::engine::VrataType::ekadashi,
            "Ekadashi (Shukla)", "Shukla", "" });
    EXPECT_EQ(vratas.emptyLabel()->text(),
        "No vratas from 17 Dec 2026 to 15 Jan 2027.\nNext: Ekadashi (Shukla) on 29 Jan 2027.");
    FestivalRangeList festivals;
    festivals.setCalendar({}, year);
    EXPECT_EQ(festivals.emptyLabel()->text(), "No festivals from 17 Dec 2026 to 16 Dec 2027.");
    TransitEventRangeList transits;
    velari::engine::TransitCalendar calendar;
    calendar.year = 2026;
    // The calendar's year is 2026, yet the message runs to December 2027: its dates come from the
    // span.
    transits.setCalendar(calendar, year,
        transitEvent({ 2028, 1, 13 }, Planet::venus, TransitEventType::signIngress, "Capricorn",
            "Venus enters Capricorn"));
    EXPECT_TRUE(transits.isEmptyShown());
    EXPECT_EQ(transits.emptyLabel()->text(),
        "No transit events from 17 Dec 2026 to 16 Dec 2027.\nNext: Venus enters Capricorn on 13 "
        "Jan 2028.");
}

// The spans on a clock of 17 December 2026, and months that end early.
TEST(CalendarRangeLists, SpansLookAheadFromTheirFirstDate)
{
    using velari::engine::CivilDate;
    // Both ends count: 17 December to 15 January is 15 + 15 = 30 days, not a calendar month.
    EXPECT_EQ(calendarSpanFrom(CalendarKind::vratas, { 2026, 12, 17 }),
        (CalendarSpan { { 2026, 12, 17 }, { 2027, 1, 15 } }));
    EXPECT_EQ(calendarSpanFrom(CalendarKind::festivals, { 2026, 12, 17 }),
        (CalendarSpan { { 2026, 12, 17 }, { 2027, 12, 16 } }));
    // From a leap day the span is still 365 days with both ends counted, which ends it on 27
    // February.
    EXPECT_EQ(calendarSpanFrom(CalendarKind::transits, { 2024, 2, 29 }),
        (CalendarSpan { { 2024, 2, 29 }, { 2025, 2, 27 } }));
    // February has no 31st, so the day is held to the month's last, the 28th.
    EXPECT_EQ(addCalendarMonths({ 2027, 1, 31 }, 1), (CivilDate { 2027, 2, 28 }));
    EXPECT_EQ(addCalendarMonths({ 2026, 12, 17 }, -12), (CivilDate { 2025, 12, 17 }));
    // Going back from January must take one from the year as well.
    EXPECT_EQ(addCalendarMonths({ 2026, 1, 17 }, -1), (CivilDate { 2025, 12, 17 }));
    EXPECT_EQ(calendarSpanText({ { 2026, 12, 17 }, { 2027, 1, 15 } }), "17 Dec 2026 – 15 Jan 2027");
}

TEST(CalendarRangeLists, VrataAndFestivalRowsKeepTheCalendarsOrder)
{
    velari::engine::VrataCalendar vratas;
    vratas.entries = { { { 2026, 12, 3 }, velari::engine::VrataType::ekadashi, "Ekadashi (Shukla)",
                           "Shukla", "Fast." },
        { { 2026, 12, 5 }, velari::engine::VrataType::pradosh, "Pradosh", "Krishna", "" } };
    const auto rows = vrataRows(vratas);
    ASSERT_EQ(rows.size(), 2U);
    // The last field, the badge, stays empty for vratas and festivals; the transit rows below
    // carry a letter there.
    EXPECT_EQ(rows[0], (CalendarRow { "Ekadashi (Shukla)", "Shukla · Fast.", "03 Dec 2026", {} }));
    EXPECT_EQ(rows[1].subtitle, "Krishna · "); // an empty description leaves the joiner

    velari::engine::FestivalCalendar festivals;
    festivals.entries = { { { 2026, 10, 20 }, "Diwali", "Festival of lights." } };
    EXPECT_EQ(festivalRows(festivals)[0],
        (CalendarRow { "Diwali", "Festival of lights.", "20 Oct 2026", {} }));
}

// Sade Sati events come in a list of their own and must be sorted in among the others by date:
// five events and one phase make six rows.
TEST(CalendarRangeLists, TransitRowsMergeSadeSatiByDateWithBadgesAndSigns)
{
    velari::engine::TransitCalendar calendar;
    calendar.year = 2026;
    calendar.events = {
        transitEvent({ 2026, 5, 14 }, Planet::jupiter, TransitEventType::signIngress, "Gemini",
            "Jupiter enters Gemini"),
        transitEvent({ 2026, 7, 1 }, Planet::mercury, TransitEventType::retrogradeStart, "",
            "Mercury turns retrograde"),
        transitEvent({ 2026, 8, 2 }, Planet::sun, TransitEventType::signIngress, "Cancer",
            "Sun enters Cancer"),
        transitEvent(
            { 2026, 9, 9 }, Planet::mars, TransitEventType::signIngress, "Leo", "Mars enters Leo"),
        transitEvent(
            { 2026, 9, 10 }, Planet::moon, TransitEventType::signIngress, "Leo", "Moon enters Leo"),
    };
    // It shares 1 July with Mercury's station, to test two entries on one date.
    calendar.sadeSatiEvents = { transitEvent({ 2026, 7, 1 }, Planet::saturn,
        TransitEventType::sadeSatiPhaseChange, "", "Sade Sati: peak phase begins") };
    const auto rows = transitRows(calendar);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].title, "Jupiter enters Gemini");
    EXPECT_EQ(rows[0].subtitle, "Sign change → Gemini"); // no enum name on the screen
    EXPECT_EQ(rows[0].badge, QChar('J'));
    // The Sade Sati phase and the station of the same date stand together.
    EXPECT_EQ(rows[1].date, "01 Jul 2026");
    EXPECT_EQ(rows[2].date, "01 Jul 2026");
    // The order within one date is left open, so the two subtitles are joined and searched
    // together. The check after it makes sure that one row holds the station's text alone.
    const QString pair = rows[1].subtitle + rows[2].subtitle;
    EXPECT_TRUE(pair.contains("Turns retrograde") && pair.contains("Sade Sati phase"));
    EXPECT_TRUE(rows[1].subtitle == "Turns retrograde" || rows[2].subtitle == "Turns retrograde");
    EXPECT_EQ(rows[3].badge, QChar('S')); // the Sun
    // The badge is the planet's first letter, so Mars and the Moon share one, and it cannot tell
    // planets apart.
    EXPECT_EQ(rows[4].badge, QChar('M')); // Mars
    EXPECT_EQ(rows[5].badge, QChar('M')); // the Moon
}

TEST(CalendarRangeLists, AYearOfRowsLivesInTheModelNotInWidgets)
{
    velari::engine::FestivalCalendar festivals;
    // Day 1 adds nothing to 1 January, and day 365 lands on 31 December, since 2026 is no leap
    // year.
    for (int day = 1; day <= 365; ++day)
        festivals.entries.push_back(
            { velari::engine::addDays({ 2026, 1, 1 }, day - 1), "Day " + std::to_string(day), "" });
    FestivalRangeList list;
    list.setFixedHeight(420);
    list.setCalendar(festivals, { { 2026, 1, 1 }, { 2026, 12, 31 } });
    EXPECT_FALSE(list.isEmptyShown());
    EXPECT_EQ(list.model()->rowCount(), 365);
    // With a label for each row this count would grow with the calendar.
    EXPECT_EQ(list.findChildren<QLabel*>().size(), 2U); // only the span and the empty text
    EXPECT_EQ(list.model()->data(list.model()->index(364), Qt::DisplayRole).toString(), "Day 365");
}

// At any width the rows span the list and it never scrolls sideways.
TEST(CalendarRangeLists, RowsSpanTheListWithoutScrollingSideways)
{
    velari::engine::VrataCalendar vratas;
    vratas.entries = { { { 2026, 12, 26 }, velari::engine::VrataType::ekadashi,
        "Ekadashi (Shukla) with a title long enough to need eliding at a narrow width", "Shukla",
        "A description that runs on for a while as descriptions do." } };
    // Each width gets a fresh list, so no layout carries over from the one before.
    for (const int width : { 360, 600, 1250 }) {
        SCOPED_TRACE(width);
        VrataRangeList list;
        list.resize(width, 420);
        list.setCalendar(vratas, { { 2026, 12, 17 }, { 2027, 1, 15 } });
        list.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.view()->horizontalScrollBar()->isVisible());
        // A hidden bar can still have a range to scroll through, so its maximum must be 0 too.
        EXPECT_EQ(list.view()->horizontalScrollBar()->maximum(), 0);
        const QRect row = list.view()->visualRect(list.model()->index(0));
        EXPECT_EQ(row.width(), list.view()->viewport()->width());
    }
}

// A list longer than its box shows its scroll bar beside the rows; each
// row's date ends well before it, where the eye finds the end of the row.
TEST(CalendarRangeLists, DatesStandClearOfTheScrollBar)
{
    velari::engine::VrataCalendar vratas;
    for (int day = 1; day <= 28; ++day)
        vratas.entries.push_back({ { 2027, 2, day }, velari::engine::VrataType::ekadashi,
            "Ekadashi (Shukla)", "Shukla", "Fast from grains." });
    VrataRangeList list;
    list.resize(600, 420);
    list.setCalendar(vratas, { { 2027, 2, 1 }, { 2027, 3, 2 } });
    list.show();
    QCoreApplication::processEvents();
    // To fit in 420 pixels, 28 rows could be at most 15 pixels high each. If the bar were not
    // shown, the measurement below would prove nothing.
    ASSERT_TRUE(list.view()->verticalScrollBar()->isVisible());
    // The viewport leaves out the scroll bar, and visualRect uses the viewport's coordinates, so
    // row positions apply to the image directly.
    const QImage image = list.view()->viewport()->grab().toImage();
    const QRect row = list.view()->visualRect(list.model()->index(0));
    // The background colour is read at the row's right edge, where no text should stand.
    const QColor ground = image.pixelColor(row.right(), row.top() + 2);
    int lastInk = -1;
    // The scan leaves out the row's outermost pixel lines, so that a line drawn along its edge is
    // not taken for text.
    for (int y = row.top() + 1; y < row.bottom() - 1; ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The difference is taken without its sign, so it works for dark text on light and for
            // light on dark, and faint shades do not count.
            if (std::abs(c.lightness() - ground.lightness()) > 40) lastInk = std::max(lastInk, x);
        }
    // The two bounds frame the end of the date: with the row's right edge at 580, the last ink
    // must fall from 461 to 570. If no ink is found, lastInk stays -1 and this check fails.
    EXPECT_GT(lastInk, row.right() - 120) << "the date stands at the row's right end";
    EXPECT_LE(lastInk, row.right() - 10) << "and keeps clear of the scroll bar";
}
