/*
 * Checks the day timeline of the muhurta screen at three levels: the free functions that choose
 * colours, rows and texts, the DayTimeline widget with its bar and legend, and the DayTimelineSlot
 * that builds the cards around it. All of them work from the same fixed day, whose instants are
 * given in UTC and read at UTC+5:30. Slot tests set the fixture's now before setDay() or tick(),
 * since the slot reads the time through a callback. The tile row and the legend paint their own
 * entries, so they are compared with real child widgets or with a second rendering.
 */
#include "screens/tools/muhurta/day_timeline.h"

#include "app/format/panchang_labels.h"

#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/shaped_text.h"
#include "screens/kit/theme/text_label.h"
#include "screens/tools/muhurta/day_timeline_slot.h"
#include "screens/tools/muhurta/muhurta_finder_card.h"
#include "screens/tools/muhurta/slot_tile.h"
#include "tests/screens/tools/muhurta/muhurta_test_support.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;
using engine::CivilDate;

namespace {

// clockAt() writes the same date out again, so the two must change together.
const CivilDate Day { 2026, 3, 10 };

// The 330 is the offset from UTC in minutes, five and a half hours. Expected texts in the tests
// are place time: 00:52 UTC reads as 06:22.
app::PlaceClock placeClock(bool use24 = true)
{
    return app::PlaceClock(pune(), 330, use24);
}

// Takes hours and minutes in UTC, not on the place's clock, so clockAt(1, 0) is 06:30 at the
// place, shortly after sunrise.
engine::Instant clockAt(int h, int m)
{
    return utc(2026, 3, 10, h, m);
}

// The date and timings are the same for either flag, so a difference between two contexts comes
// from isToday alone.
PanchangDayContext dayContext(bool isToday)
{
    return { Day, isToday, placeClock(), panchangOf(Day), timingsOf(Day) };
}

// Owns a slot together with the clock it reads. The order of the members matters: now must exist
// before the services whose callback reads it, and the services before the slot that is built on
// them. The callback holds this, so the fixture has to stay where it was made.
struct SlotFixture {
    FakeRouter router;
    engine::Instant now = clockAt(1, 0);
    velari::test::OwnScreenServices services { [this] { return now; } };
    DayTimelineSlot slot { services, std::make_shared<FakeMuhurtaSource>() };

    std::vector<std::string> rightNowLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : rightNowRows(timingsOf(Day), now, placeClock()))
            labels.push_back(row.label);
        return labels;
    }
};

} // namespace

// Every period here is built with isAuspicious false, yet Amrit, Shubh and Labh still expect the
// auspicious colour: the band's colour follows the name and not that flag.
TEST(DayTimeline, ColoursFollowTheClassicalQualityOfTheSevenChoghadiyas)
{
    struct Case {
        const char* name;
        QRgb band;
        QRgb slot;
    };
    const Case cases[] = { { "Amrit", AuspiciousColour, AuspiciousColour },
        { "Shubh", AuspiciousColour, AuspiciousColour },
        { "Labh", AuspiciousColour, AuspiciousColour }, { "Chal", NeutralColour, NeutralColour },
        { "Udveg", InauspiciousColour, InauspiciousColour },
        { "Kaal", InauspiciousColour, InauspiciousColour },
        { "Rog", InauspiciousColour, InauspiciousColour } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::DayPeriod p { c.name, "Day Choghadiya", clockAt(1, 0), clockAt(2, 0), false };
        EXPECT_EQ(bandColour(p), QColor(c.band));
        EXPECT_EQ(
            slotColour(app::isAuspiciousPeriod(p.name, p.kind), app::isInauspiciousPeriod(p.name)),
            QColor(c.slot));
    }
    EXPECT_EQ(slotColour(false, false), QColor(NeutralColour)); // every hora row
}

// A choghadiya includes its start, so at 07:52 place time Rog has given way to Udveg. Rahukaal's
// start is treated the other way and does not count as active yet.
TEST(DayTimeline, NowIsTheCurrentSlotFromItsExactStart)
{
    const auto timings = timingsOf(Day);
    // 02:22 UTC is the exact start of the second choghadiya.
    const auto rows = rightNowRows(timings, clockAt(2, 22), placeClock());
    // ASSERT stops the test here if rows are missing; EXPECT would carry on and index past the
    // end.
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0], (TimelineRow { "Choghadiya", "Udveg (Day Choghadiya)" }));
    EXPECT_EQ(rows[1], (TimelineRow { "Hora", "Sun Hora" }));
    // No slot after the last one of the fixture.
    EXPECT_EQ(periodAfter(timings.choghadiya, clockAt(2, 22)), nullptr);
    // At 06:30 Rog is running, so the period after it is Udveg. One slot later there is nothing
    // left and the result is null, which callers have to check.
    EXPECT_EQ(periodAfter(timings.choghadiya, clockAt(1, 0))->name, "Udveg");
    // At the exact start of Rahukaal it is not yet "active".
    const auto atRahu = rightNowRows(timings, timings.rahukaal.start, placeClock());
    for (const auto& row : atRahu)
        EXPECT_NE(row.label, "Rahukaal active");
    // 10:00 UTC is 15:30 at the place, inside 15:19 to 16:49.
    const auto inRahu = rightNowRows(timings, clockAt(10, 0), placeClock());
    ASSERT_FALSE(inRahu.empty());
    EXPECT_EQ(inRahu.back(), (TimelineRow { "Rahukaal active", "15:19 – 16:49" }));
}

TEST(DayTimeline, BeforeSunriseThereIsNoMarkerButTheNowLabelAndTheNextSlot)
{
    const auto timings = timingsOf(Day);
    // This is 05:40 at the place, 42 minutes before sunrise at 06:22.
    const engine::Instant early = clockAt(0, 10);
    DayTimeline timeline(panchangOf(Day).sunrise, panchangOf(Day).sunset,
        { timings.choghadiya, timings.rahukaal, timings.gulika, timings.abhijit, early },
        placeClock());
    // The timeline is never shown, so isVisible() would be false throughout;
    // isVisibleTo(&timeline) tells whether a part was hidden on purpose.
    EXPECT_FALSE(timeline.bar()->showsMarker());
    EXPECT_FALSE(timeline.nowLine()->isVisibleTo(&timeline));
    EXPECT_TRUE(timeline.nowLabel()->isVisibleTo(&timeline));
    EXPECT_EQ(timeline.nowLabel()->text(), "Now 05:40");
    EXPECT_EQ(timeline.sunriseLabel()->text(), "06:22"); // as the essentials' sunrise row
    const auto rows = rightNowRows(timings, early, placeClock());
    // With no slot running, the next one is the sole row, and its time is read on the place's
    // clock.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], (TimelineRow { "Next slot", "Rog at 06:22" }));

    // 06:30 at the place, past sunrise. The same widget gains its marker and line through setNow()
    // alone, without being rebuilt.
    timeline.setNow(clockAt(1, 0));
    EXPECT_TRUE(timeline.bar()->showsMarker());
    EXPECT_TRUE(timeline.nowLine()->isVisibleTo(&timeline));
    EXPECT_TRUE(timeline.nowLine()->text().contains("Now · Rog (Day Choghadiya)"));
}

// At 01:00 on the place's clock the night of the day before runs: "Right now"
// names its slot through the one function Home's "Now" line reads, so the
// two never disagree.
TEST(DayTimeline, RightNowAtOneInTheMorningIsHomesSlot)
{
    auto timings = timingsOf(Day);
    // Monday's night at Pune, from the sunset of 9 March (12:50 UTC) to the
    // sunrise of the 10th (00:52 UTC).
    timings.nightBefore
        = engine::nightChoghadiya(utc(2026, 3, 9, 12, 50), panchangOf(Day).sunrise, 1);
    // This is 400 minutes after sunset. The night of 722 minutes has eight slots of 90.25 minutes,
    // and the fifth runs from minute 361 to 451.25.
    const engine::Instant oneAm = utc(2026, 3, 9, 19, 30); // 01:00 at UTC+5:30
    const auto home = engine::runningChoghadiya(timings, oneAm);
    // Asserted because the lines below dereference the result, which is empty when no slot is
    // running.
    ASSERT_TRUE(home);
    // The almanac's fifth Monday night slot covers 6 h 40 min into a night of 12 h 2 min.
    EXPECT_EQ(home->name, "Udveg");
    const auto rows = rightNowRows(timings, oneAm, placeClock());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (TimelineRow { "Choghadiya", home->name + " (" + home->kind + ")" }));
    EXPECT_EQ(rows[0].value, "Udveg (Night Choghadiya)");
    EXPECT_EQ(rows.back(), (TimelineRow { "Next slot", "Rog at 06:22" }));
}

// Bands are compared as whole images: if adding a period leaves every pixel the same, that period
// drew nothing.
TEST(DayTimeline, AZeroLengthPeriodDrawsNoBandAndAnEmptyDayNoTimeline)
{
    const engine::DayPeriod a { "Amrit", "Day Choghadiya", clockAt(0, 0), clockAt(6, 0), true };
    const engine::DayPeriod c { "Chal", "Day Choghadiya", clockAt(6, 0), clockAt(12, 0), false };
    // Nine o'clock falls in the middle of Chal, so even a sliver in Kaal's colour would stand out
    // against the neutral band.
    const engine::DayPeriod zero { "Kaal", "Day Choghadiya", clockAt(9, 0), clockAt(9, 0), false };
    const auto render = [](std::vector<engine::DayPeriod> periods) {
        QImage image(1200, 56, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintDayTimeline(painter, image.size(), { std::move(periods), {}, {}, {}, {} });
        return image;
    };
    EXPECT_EQ(render({ a, zero, c }), render({ a, c }));
    // A Rahukaal wholly outside the day draws no strip either.
    QImage with(1200, 56, QImage::Format_ARGB32);
    with.fill(Qt::white);
    {
        QPainter painter(&with);
        // The two choghadiyas span 00:00 to 12:00 UTC, and this period begins eight hours after
        // their end. A strip clamped to the edge of the bar would show up in the comparison.
        engine::DayPeriod outside { "Rahukaal", "Inauspicious", clockAt(20, 0), clockAt(21, 0),
            false };
        paintDayTimeline(painter, with.size(), { { a, c }, outside, {}, {}, {} });
    }
    EXPECT_EQ(with, render({ a, c }));

    // With no sunrise, no sunset and only a zero-length period there is no span to draw. The
    // widget then has no bar at all, so bar() must be checked for null before use.
    DayTimeline empty(std::nullopt, std::nullopt, { { zero }, {}, {}, {}, {} }, placeClock());
    EXPECT_TRUE(empty.isEmptyTimeline());
    EXPECT_EQ(empty.bar(), nullptr);
}

TEST(DayTimeline, SummaryAndSlotTextsReadThePlacesClockOrDashes)
{
    const std::string expected = "Day timeline\n"
                                 "Rog (Day Choghadiya): 06:22 – 07:52\n"
                                 "Udveg (Day Choghadiya): 07:52 – 09:22\n"
                                 "Rahukaal: 15:19 – 16:49\n";
    EXPECT_EQ(timelineSummaryText(timingsOf(Day), placeClock()), expected);
    // The place and the timings are unchanged here; just the clock format differs, and AM or PM
    // follows both ends of the range.
    EXPECT_NE(timelineSummaryText(timingsOf(Day), placeClock(false)).find("06:22 AM – 07:52 AM"),
        std::string::npos);
    // Without timings even the heading is dropped, so there is nothing to copy.
    EXPECT_EQ(timelineSummaryText(std::nullopt, placeClock()), "");
    const auto noPlace
        = timelineSummaryText(timingsOf(Day), app::PlaceClock(std::nullopt, 0, true));
    // A clock without a place gives a dash for each end of the range, rather than falling back to
    // UTC times.
    EXPECT_NE(noPlace.find("Rahukaal: — – —\n"), std::string::npos);
    EXPECT_EQ(slotCopyText("Amrit (Day Choghadiya)", "06:22 – 07:52"),
        "Amrit (Day Choghadiya)\n06:22 – 07:52");
}

TEST(DayTimelineSlot, AMinuteTickEndsRahukaalWithoutAReload)
{
    SlotFixture f;
    f.now = clockAt(11, 18); // a minute before Rahukaal ends at 11:19 UTC
    f.slot.setDay(dayContext(true));
    ASSERT_NE(f.slot.rightNowCard(), nullptr);
    // Copies the texts out of the card as it stands. It must not be called after the card has
    // gone, since it uses the pointer unchecked.
    const auto labelsOf = [&f] {
        std::vector<QString> texts;
        for (auto* label : f.slot.rightNowCard()->findChildren<QLabel*>())
            texts.push_back(label->text());
        return texts;
    };
    const auto before = labelsOf();
    EXPECT_NE(std::find(before.begin(), before.end(), "Rahukaal active"), before.end());
    // The slot keeps no time of its own: moving now changes nothing on screen until tick() reads
    // it. At its exact end Rahukaal no longer counts as active.
    f.now = clockAt(11, 19);
    f.slot.tick();
    // Nothing else applies at 16:49 in the fixture, so the card goes.
    EXPECT_EQ(f.slot.rightNowCard(), nullptr);
}

TEST(DayTimelineSlot, ADateThatIsNotTodayShowsNothingLive)
{
    // The fixture's clock stands at 06:30 on this very date, so the live parts could be drawn;
    // what holds them back is the isToday flag.
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    EXPECT_EQ(f.slot.rightNowCard(), nullptr);
    ASSERT_NE(f.slot.timeline(), nullptr);
    EXPECT_FALSE(f.slot.timeline()->bar()->showsMarker());
    EXPECT_FALSE(f.slot.timeline()->nowLine()->isVisibleTo(f.slot.timeline()));
    EXPECT_FALSE(f.slot.timeline()->nowLabel()->isVisibleTo(f.slot.timeline()));
    EXPECT_NE(f.slot.choghadiyaCard(), nullptr);
    EXPECT_NE(f.slot.horaCard(), nullptr);

    // Calling setDay() again on the same slot brings the live parts back, so the first call leaves
    // nothing switched off for good.
    f.slot.setDay(dayContext(true));
    EXPECT_NE(f.slot.rightNowCard(), nullptr);
    EXPECT_TRUE(f.slot.timeline()->bar()->showsMarker());
}

TEST(DayTimelineSlot, SlotRowsTakeTheColourOfTheirQuality)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    const auto* chog = f.slot.choghadiyaCard()->findChild<SlotTileRow*>();
    ASSERT_NE(chog, nullptr);
    // The fixture's day has two choghadiyas; the count is asserted before the colours are read by
    // index.
    ASSERT_EQ(chog->count(), 2);
    EXPECT_EQ(chog->colour(0), QColor(InauspiciousColour)); // Rog
    EXPECT_EQ(chog->colour(1), QColor(InauspiciousColour)); // Udveg
    const auto* hora = f.slot.horaCard()->findChild<SlotTileRow*>();
    ASSERT_NE(hora, nullptr);
    ASSERT_GT(hora->count(), 0);
    // A hora is neither auspicious nor inauspicious by name, so each row falls through to the
    // neutral colour.
    for (int i = 0; i < hora->count(); ++i)
        EXPECT_EQ(hora->colour(i), QColor(NeutralColour));
}

// The choghadiya and hora cards made ahead, while the day loads, are the
// ones the day fills: in the same places, with the same slots and looks as
// cards made with the day.
TEST(DayTimelineSlot, CardsMadeAheadAreFilledInPlaceAsIfMadeWithTheDay)
{
    // Collects title, range, colour and width of every tile, choghadiyas first, so that two slots
    // can be compared in one step. A card without a tile row adds nothing.
    const auto slotsOf = [](const DayTimelineSlot& slot) {
        std::vector<std::tuple<QString, QString, QString, int>> seen;
        for (QWidget* card : { slot.choghadiyaCard(), slot.horaCard() }) {
            const auto* row = card->findChild<SlotTileRow*>();
            for (int i = 0; row && i < row->count(); ++i)
                seen.emplace_back(
                    row->title(i), row->range(i), row->colour(i).name(), row->tileRect(i).width());
        }
        return seen;
    };
    SlotFixture plain;
    plain.slot.setDay(dayContext(false));

    SlotFixture ahead;
    // prepare() comes before any day is known, and the cards already hold their tile rows by then,
    // still to be filled.
    ahead.slot.prepare();
    QWidget* choghadiya = ahead.slot.choghadiyaCard();
    QWidget* hora = ahead.slot.horaCard();
    ASSERT_NE(choghadiya, nullptr);
    ASSERT_NE(hora, nullptr);
    EXPECT_NE(choghadiya->findChild<SlotTileRow*>(), nullptr);
    EXPECT_NE(hora->findChild<SlotTileRow*>(), nullptr);
    ahead.slot.setDay(dayContext(false));

    // The pointers taken before setDay() must still be the current cards. Replacing them would
    // break anything that holds on to the early ones.
    EXPECT_EQ(ahead.slot.choghadiyaCard(), choghadiya);
    EXPECT_EQ(ahead.slot.horaCard(), hora);
    EXPECT_EQ(slotsOf(ahead.slot), slotsOf(plain.slot));
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_FALSE(slotsOf(plain.slot).empty());
    QLayout* column = choghadiya->parentWidget()->layout();
    ASSERT_NE(column, nullptr);
    // The timeline, the periods, the choghadiya, the hora.
    EXPECT_EQ(column->indexOf(ahead.slot.inauspiciousCard()), 1);
    EXPECT_EQ(column->indexOf(choghadiya), 2);
    EXPECT_EQ(column->indexOf(hora), 3);
    QLayout* plainColumn = plain.slot.choghadiyaCard()->parentWidget()->layout();
    EXPECT_EQ(plainColumn->indexOf(plain.slot.choghadiyaCard()), 2);
    EXPECT_EQ(plainColumn->indexOf(plain.slot.horaCard()), 3);
}

// Every slot shows its whole title ("Shubh (Day Choghadiya)"), its box as
// wide as the text needs and never narrower than the others' 148 pixels,
// 8 pixels from the next; a point over a box answers with its slot.
TEST(DayTimelineSlot, SlotChipsShowTheirWholeLabel)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    f.slot.resize(900, 1600);
    f.slot.show();
    // Lets the pending events run, so that the layouts have placed the cards before the tile
    // rectangles are read.
    velari::test::settle();
    int titles = 0;
    bool sawLong = false;
    for (QWidget* card : { f.slot.choghadiyaCard(), f.slot.horaCard() }) {
        const auto* row = card->findChild<SlotTileRow*>();
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < row->count(); ++i) {
            ++titles;
            const QString title = row->title(i);
            SCOPED_TRACE(title.toStdString());
            EXPECT_FALSE(title.isEmpty());
            // The rectangle must hold the full advance of the title in the row's own font; a
            // narrower one would cut the text off.
            EXPECT_GE(
                row->titleRect(i).width(), QFontMetrics(row->titleFont()).horizontalAdvance(title));
            const QRect box = row->tileRect(i);
            EXPECT_GE(box.width(), 148);
            EXPECT_EQ(box.height(), row->height());
            if (i > 0) {
                // QRect::right() is the last pixel inside the box, hence the extra 1. A box from 0
                // to 147 is 148 wide, and its neighbour starts at 156.
                EXPECT_EQ(box.left(), row->tileRect(i - 1).right() + 1 + 8);
            }
            EXPECT_EQ(row->slotAt(box.topLeft()), i);
            EXPECT_EQ(row->slotAt(box.bottomRight()), i);
            // One pixel to the left is the spacing, or outside the row for the first box, and
            // belongs to no slot.
            EXPECT_EQ(row->slotAt(box.topLeft() - QPoint(1, 0)), -1);
            sawLong = sawLong || title.endsWith(QStringLiteral("(Day Choghadiya)"));
        }
        if (row->count() > 0) {
            const QRect last = row->tileRect(row->count() - 1);
            // The row ends with its last box: there is no spacing after it.
            EXPECT_EQ(row->minimumSizeHint().width(), last.right() + 1);
        }
    }
    EXPECT_GT(titles, 0);
    // The longest classified title of the table fits as well.
    EXPECT_TRUE(sawLong);
}

// Each slot keeps what its own box had: its title as a tooltip, its name
// for assistive tools and the "Copy slot" entry that copies its two lines.
TEST(DayTimelineSlot, EachSlotKeepsItsNameAndMenu)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    auto* row = f.slot.choghadiyaCard()->findChild<SlotTileRow*>();
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->count(), 0);
    // The tiles are painted and are not widgets, so the row itself has to present them to
    // assistive tools as a list with one child for each slot.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), row->count());
    for (int i = 0; i < row->count(); ++i) {
        SCOPED_TRACE(i);
        const auto timings = timingsOf(Day);
        // A reference into timings, which therefore has to be a named local that lives as long as
        // the loop body.
        const auto& period = timings.choghadiya[static_cast<std::size_t>(i)];
        const QString title = QString::fromStdString(period.name + " (" + period.kind + ")");
        const QString range = QString::fromStdString(periodRange(period, placeClock()));
        EXPECT_EQ(row->title(i), title);
        QAccessibleInterface* item = list->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), title + QStringLiteral(", ") + range);
        EXPECT_EQ(item->text(QAccessible::Description), title);
        // Parent and index have to agree with the list in both directions, or a screen reader
        // could not walk from an item back to its place.
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), i);
        ASSERT_EQ(row->items(i).size(), 1U);
        EXPECT_EQ(row->items(i)[0].label, QStringLiteral("Copy slot"));
    }
}

// A row draws each slot's two lines where a column of two labels in the
// box's padding would put them, at every height a strip can give it.
TEST(SlotTileRow, PlacesItsLinesAsAColumnOfTwoLabelsWould)
{
    SlotTileRow row;
    row.setSlots({ { QStringLiteral("Rog (Day Choghadiya)"), QStringLiteral("07:08 AM – 08:25 AM"),
                       QColor(InauspiciousColour), {} },
        { QStringLiteral("Amrit (Night Choghadiya)"), QStringLiteral("06:12 PM – 07:45 PM"),
            QColor(AuspiciousColour), {} } });
    for (int slot = 0; slot < row.count(); ++slot) {
        // The reference is a real layout with two labels in the row's own fonts. The padding of 10
        // and the spacing of 4 are the values the row has to reproduce by its own arithmetic.
        QWidget column;
        auto* lines = new QVBoxLayout(&column);
        lines->setContentsMargins(10, 10, 10, 10);
        lines->setSpacing(4);
        auto* title = new QLabel(row.title(slot));
        title->setFont(row.titleFont());
        auto* range = new QLabel(row.range(slot));
        range->setFont(row.rangeFont());
        lines->addWidget(title);
        lines->addWidget(range);
        EXPECT_EQ(row.sizeHint().height(), column.sizeHint().height());
        // Spare height is shared out between the labels by the layout, including odd pixels, so
        // every height up to 120 is compared and not just the preferred one.
        for (int height = row.sizeHint().height(); height <= 120; ++height) {
            SCOPED_TRACE(height);
            row.resize(row.sizeHint().width(), height);
            const QRect box = row.tileRect(slot);
            column.resize(box.width(), height);
            // Places the labels at once, without showing the widget or waiting for events.
            lines->setGeometry(column.rect());
            // The labels' geometry starts at the column's own left edge, while the row's
            // rectangles count from the edge of the whole row; the shift by box.left() brings them
            // together.
            EXPECT_EQ(row.titleRect(slot), title->geometry().translated(box.left(), 0));
            EXPECT_EQ(row.rangeRect(slot), range->geometry().translated(box.left(), 0));
        }
    }
}

// A slot is as wide as its title measured in the row's font, whether the
// title is shaped once for the day's slots or met for the first time.
TEST(SlotTileRow, ASlotIsAsWideAsItsMeasuredTitle)
{
    std::vector<QString> titles;
    for (const char* name : { "Udveg", "Char", "Labh", "Amrit", "Kaal", "Shubh", "Rog" })
        for (const char* kind : { " (Day Choghadiya)", " (Night Choghadiya)", "" })
            titles.push_back(QString::fromLatin1(name) + QString::fromLatin1(kind));
    for (const char* planet : { "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn" })
        titles.push_back(QString::fromLatin1(planet) + QStringLiteral(" Hora"));
    SlotTileRow row;
    std::vector<SlotTileText> twice;
    // Each title occurs twice, so a width kept from the first time is checked against a fresh
    // measurement as well.
    for (int round = 0; round < 2; ++round)
        for (const QString& title : titles)
            twice.push_back(
                { title, QStringLiteral("06:12 PM – 07:45 PM"), QColor(NeutralColour), {} });
    row.setSlots(twice);
    const QFontMetrics metrics(row.titleFont());
    for (int i = 0; i < row.count(); ++i) {
        SCOPED_TRACE(row.title(i).toStdString());
        const int measured = metrics.horizontalAdvance(row.title(i));
        // Up to a measured width of 126 the minimum of 148 applies. Beyond that the box grows with
        // the text: a title of 130 pixels gives a box of 152.
        EXPECT_EQ(row.tileRect(i).width(), std::max(148, measured + 2 + 20));
    }
}

// The row paints each slot as a box of its own would: a slot's pixels are
// the same wherever it stands in the row.
TEST(SlotTileRow, PaintsASlotTheSameWhereverItStands)
{
    const SlotTileText first { QStringLiteral("Shubh (Day Choghadiya)"),
        QStringLiteral("07:08 AM – 08:25 AM"), QColor(AuspiciousColour), {} };
    const SlotTileText second { QStringLiteral("Rog (Day Choghadiya)"),
        QStringLiteral("08:25 AM – 09:42 AM"), QColor(InauspiciousColour), {} };
    SlotTileRow alone;
    alone.setSlots({ second });
    SlotTileRow pair;
    pair.setSlots({ first, second });
    // Both rows get the same height, since the lines move with it and the images could not match
    // otherwise.
    for (SlotTileRow* row : { &alone, &pair })
        row->resize(row->sizeHint().width(), 72);
    const QImage one = alone.grab().toImage();
    const QImage two = pair.grab().toImage();
    const QRect box = pair.tileRect(1);
    // Only the second slot is compared: it stands first in one row and after another tile in the
    // other, so its colours and offsets must not depend on its neighbour.
    EXPECT_EQ(two.copy(box), one.copy(alone.tileRect(0)));
    // Nothing is painted in the spacing between the boxes.
    const QRect gap(pair.tileRect(0).right() + 1, 0, 8, 72);
    const QColor background = pair.palette().window().color();
    // Stray pixels are counted and checked once, so a failure gives one number instead of up to
    // 576 messages.
    int painted = 0;
    for (int y = gap.top(); y <= gap.bottom(); ++y)
        for (int x = gap.left(); x <= gap.right(); ++x)
            painted += two.pixelColor(x, y) != background ? 1 : 0;
    EXPECT_EQ(painted, 0);
}

// On a Wednesday Abhijit is not auspicious: the "Right now" card leaves it out.
TEST(DayTimeline, AbhijitIsLeftOutOfRightNowWhenNotAuspicious)
{
    auto timings = timingsOf(Day);
    // The middle of the period keeps the test clear of the question whether its start and end
    // count.
    const engine::Instant midday
        = timings.abhijit.start + (timings.abhijit.end - timings.abhijit.start) / 2;
    // Captures by reference, so each call sees the flag as it was last set. The time stays the
    // same between the two checks, and the flag alone decides whether the row appears.
    const auto hasAbhijit = [&] {
        for (const auto& row : rightNowRows(timings, midday, placeClock()))
            if (row.label == "Abhijit Muhurta") return true;
        return false;
    };
    timings.abhijit.isAuspicious = true;
    EXPECT_TRUE(hasAbhijit());
    timings.abhijit.isAuspicious = false;
    EXPECT_FALSE(hasAbhijit());
}

namespace {

// A legend entry as a widget of its own: the dot's place and a label.
class WidgetLegendEntry : public QWidget {
public:
    WidgetLegendEntry(QRgb colour, const QString& name)
        : m_colour(colour)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_place = new QSpacerItem(12, 8, QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addSpacerItem(m_place);
        auto* label = new TextLabel(name);
        label->setTextFormat(Qt::PlainText);
        applyTextLook(label, { 0xFF5C5C6F, 11, std::nullopt });
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The geometry is valid only once the entry's layout has run, which is why the test
        // activates each entry before rendering.
        const QRect row = m_place->geometry();
        // The dot is centred in the height of the spacer's place by integer division. Its corner
        // radius is half its side, which makes the square a circle.
        const QRectF box(row.left(), row.top() + (row.height() - 8) / 2, 8, 8);
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, QColor::fromRgb(m_colour));
    }

private:
    QRgb m_colour;
    QSpacerItem* m_place;
};

} // namespace

// The legend flows its entries as a flow layout of entry widgets would, and
// paints their names as their labels would, at one run and when it wraps.
TEST(DayTimeline, TheLegendFlowsAndPaintsAsEntryWidgetsWould)
{
    DayTimeline timeline;
    auto* legend = timeline.findChild<QWidget*>(QStringLiteral("timelineLegend"));
    ASSERT_NE(legend, nullptr);
    // Measured alone, out of the timeline's column (which would place it).
    legend->setParent(nullptr);
    // Without a parent the legend is no longer deleted with the timeline, so it needs an owner
    // here.
    const std::unique_ptr<QWidget> owned(legend);
    QWidget widgets;
    // Both sides must measure with the same font, or their size hints and line breaks would
    // differ.
    widgets.setFont(legend->font());
    auto* flow = new FlowLayout(&widgets, 12, 4);
    // The order counts as much as the names, since it decides which entries share a line when the
    // flow wraps.
    const std::pair<QRgb, const char*> entries[] { { AuspiciousColour, "Auspicious" },
        { NeutralColour, "Neutral" }, { InauspiciousColour, "Inauspicious" },
        { GulikaColour, "Rahu/Gulika" }, { AbhijitColour, "Abhijit" } };
    std::vector<WidgetLegendEntry*> entryWidgets;
    for (const auto& [colour, name] : entries) {
        entryWidgets.push_back(new WidgetLegendEntry(colour, QString::fromLatin1(name)));
        flow->addWidget(entryWidgets.back());
    }
    EXPECT_EQ(legend->sizeHint(), widgets.sizeHint());
    EXPECT_EQ(legend->minimumSizeHint(), widgets.minimumSizeHint());
    for (const int width : { 120, 260, 600 }) {
        SCOPED_TRACE(width);
        const int height = widgets.heightForWidth(width);
        // Asserted because both images below are made with this one height.
        ASSERT_EQ(legend->heightForWidth(width), height);
        widgets.resize(width, height);
        widgets.show();
        // Runs the pending layout immediately instead of at the next event, the outer one first,
        // because the entries' own layouts work within the sizes it hands out.
        flow->activate();
        for (WidgetLegendEntry* entry : entryWidgets)
            entry->layout()->activate();
        legend->resize(width, height);
        const auto rendered = [width, height](QWidget& widget) {
            QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            // DrawChildren without DrawWindowBackground leaves the white fill in place, so the two
            // images are compared by dots and names and not by the widgets' backgrounds.
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage painted = rendered(*legend);
        EXPECT_EQ(painted, rendered(widgets));
        QImage blank(painted.size(), painted.format());
        blank.fill(Qt::white);
        EXPECT_NE(painted, blank); // the dots and names are there
    }
}
