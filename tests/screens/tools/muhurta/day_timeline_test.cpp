#include "screens/tools/muhurta/day_timeline.h"

#include "app/format/panchang_labels.h"

#include "screens/kit/theme/shaped_text.h"
#include "screens/tools/muhurta/day_timeline_slot.h"
#include "screens/tools/muhurta/muhurta_finder_card.h"
#include "screens/tools/muhurta/slot_tile.h"
#include "tests/screens/tools/muhurta/muhurta_test_support.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;
using engine::CivilDate;

namespace {

const CivilDate Day { 2026, 3, 10 };

app::PlaceClock placeClock(bool use24 = true)
{
    return app::PlaceClock(pune(), 330, use24);
}

engine::Instant clockAt(int h, int m)
{
    return utc(2026, 3, 10, h, m);
}

PanchangDayContext dayContext(bool isToday)
{
    return { Day, isToday, placeClock(), panchangOf(Day), timingsOf(Day) };
}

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

TEST(DayTimeline, NowIsTheCurrentSlotFromItsExactStart)
{
    const auto timings = timingsOf(Day);
    // 02:22 UTC is the exact start of the second choghadiya.
    const auto rows = rightNowRows(timings, clockAt(2, 22), placeClock());
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0], (TimelineRow { "Choghadiya", "Udveg (Day Choghadiya)" }));
    EXPECT_EQ(rows[1], (TimelineRow { "Hora", "Sun Hora" }));
    // No slot after the last one of the fixture.
    EXPECT_EQ(periodAfter(timings.choghadiya, clockAt(2, 22)), nullptr);
    EXPECT_EQ(periodAfter(timings.choghadiya, clockAt(1, 0))->name, "Udveg");
    // At the exact start of Rahukaal it is not yet "active".
    const auto atRahu = rightNowRows(timings, timings.rahukaal.start, placeClock());
    for (const auto& row : atRahu)
        EXPECT_NE(row.label, "Rahukaal active");
    const auto inRahu = rightNowRows(timings, clockAt(10, 0), placeClock());
    ASSERT_FALSE(inRahu.empty());
    EXPECT_EQ(inRahu.back(), (TimelineRow { "Rahukaal active", "15:19 – 16:49" }));
}

TEST(DayTimeline, BeforeSunriseThereIsNoMarkerButTheNowLabelAndTheNextSlot)
{
    const auto timings = timingsOf(Day);
    const engine::Instant early = clockAt(0, 10);
    DayTimeline timeline(panchangOf(Day).sunrise, panchangOf(Day).sunset,
        { timings.choghadiya, timings.rahukaal, timings.gulika, timings.abhijit, early },
        placeClock());
    EXPECT_FALSE(timeline.bar()->showsMarker());
    EXPECT_FALSE(timeline.nowLine()->isVisibleTo(&timeline));
    EXPECT_TRUE(timeline.nowLabel()->isVisibleTo(&timeline));
    EXPECT_EQ(timeline.nowLabel()->text(), "Now 05:40");
    EXPECT_EQ(timeline.sunriseLabel()->text(), "06:22"); // as the essentials' sunrise row
    const auto rows = rightNowRows(timings, early, placeClock());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], (TimelineRow { "Next slot", "Rog at 06:22" }));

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
    const engine::Instant oneAm = utc(2026, 3, 9, 19, 30); // 01:00 at UTC+5:30
    const auto home = engine::runningChoghadiya(timings, oneAm);
    ASSERT_TRUE(home);
    // The almanac's fifth Monday night slot covers 6 h 40 min into a night of 12 h 2 min.
    EXPECT_EQ(home->name, "Udveg");
    const auto rows = rightNowRows(timings, oneAm, placeClock());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (TimelineRow { "Choghadiya", home->name + " (" + home->kind + ")" }));
    EXPECT_EQ(rows[0].value, "Udveg (Night Choghadiya)");
    EXPECT_EQ(rows.back(), (TimelineRow { "Next slot", "Rog at 06:22" }));
}

TEST(DayTimeline, AZeroLengthPeriodDrawsNoBandAndAnEmptyDayNoTimeline)
{
    const engine::DayPeriod a { "Amrit", "Day Choghadiya", clockAt(0, 0), clockAt(6, 0), true };
    const engine::DayPeriod c { "Chal", "Day Choghadiya", clockAt(6, 0), clockAt(12, 0), false };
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
        engine::DayPeriod outside { "Rahukaal", "Inauspicious", clockAt(20, 0), clockAt(21, 0),
            false };
        paintDayTimeline(painter, with.size(), { { a, c }, outside, {}, {}, {} });
    }
    EXPECT_EQ(with, render({ a, c }));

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
    EXPECT_NE(timelineSummaryText(timingsOf(Day), placeClock(false)).find("06:22 AM – 07:52 AM"),
        std::string::npos);
    EXPECT_EQ(timelineSummaryText(std::nullopt, placeClock()), "");
    const auto noPlace
        = timelineSummaryText(timingsOf(Day), app::PlaceClock(std::nullopt, 0, true));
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
    const auto labelsOf = [&f] {
        std::vector<QString> texts;
        for (auto* label : f.slot.rightNowCard()->findChildren<QLabel*>())
            texts.push_back(label->text());
        return texts;
    };
    const auto before = labelsOf();
    EXPECT_NE(std::find(before.begin(), before.end(), "Rahukaal active"), before.end());
    f.now = clockAt(11, 19);
    f.slot.tick();
    // Nothing else applies at 16:49 in the fixture, so the card goes.
    EXPECT_EQ(f.slot.rightNowCard(), nullptr);
}

TEST(DayTimelineSlot, ADateThatIsNotTodayShowsNothingLive)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    EXPECT_EQ(f.slot.rightNowCard(), nullptr);
    ASSERT_NE(f.slot.timeline(), nullptr);
    EXPECT_FALSE(f.slot.timeline()->bar()->showsMarker());
    EXPECT_FALSE(f.slot.timeline()->nowLine()->isVisibleTo(f.slot.timeline()));
    EXPECT_FALSE(f.slot.timeline()->nowLabel()->isVisibleTo(f.slot.timeline()));
    EXPECT_NE(f.slot.choghadiyaCard(), nullptr);
    EXPECT_NE(f.slot.horaCard(), nullptr);

    f.slot.setDay(dayContext(true));
    EXPECT_NE(f.slot.rightNowCard(), nullptr);
    EXPECT_TRUE(f.slot.timeline()->bar()->showsMarker());
}

TEST(DayTimelineSlot, SlotRowsTakeTheColourOfTheirQuality)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    std::vector<QColor> chog;
    for (auto* tile : f.slot.choghadiyaCard()->findChildren<SlotTile*>())
        chog.push_back(tile->colour());
    ASSERT_EQ(chog.size(), 2U);
    EXPECT_EQ(chog[0], QColor(InauspiciousColour)); // Rog
    EXPECT_EQ(chog[1], QColor(InauspiciousColour)); // Udveg
    for (auto* tile : f.slot.horaCard()->findChildren<SlotTile*>())
        EXPECT_EQ(tile->colour(), QColor(NeutralColour));
}

// The choghadiya and hora cards made ahead, while the day loads, are the
// ones the day fills: in the same places, with the same slots and looks as
// cards made with the day.
TEST(DayTimelineSlot, CardsMadeAheadAreFilledInPlaceAsIfMadeWithTheDay)
{
    const auto slotsOf = [](const DayTimelineSlot& slot) {
        std::vector<std::tuple<QString, QString, QString, int>> seen;
        for (QWidget* card : { slot.choghadiyaCard(), slot.horaCard() })
            for (auto* tile : card->findChildren<SlotTile*>())
                seen.emplace_back(
                    tile->title(), tile->range(), tile->colour().name(), tile->minimumWidth());
        return seen;
    };
    SlotFixture plain;
    plain.slot.setDay(dayContext(false));

    SlotFixture ahead;
    ahead.slot.prepare();
    QWidget* choghadiya = ahead.slot.choghadiyaCard();
    QWidget* hora = ahead.slot.horaCard();
    ASSERT_NE(choghadiya, nullptr);
    ASSERT_NE(hora, nullptr);
    EXPECT_GE(choghadiya->findChildren<SlotTile*>().size(), 16U);
    EXPECT_GE(hora->findChildren<SlotTile*>().size(), 24U);
    ahead.slot.setDay(dayContext(false));

    EXPECT_EQ(ahead.slot.choghadiyaCard(), choghadiya);
    EXPECT_EQ(ahead.slot.horaCard(), hora);
    EXPECT_EQ(slotsOf(ahead.slot), slotsOf(plain.slot));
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

// Every slot shows its whole title ("Shubh (Day Choghadiya)"), its card as
// wide as the text needs and never narrower than the others' 148 pixels.
TEST(DayTimelineSlot, SlotChipsShowTheirWholeLabel)
{
    SlotFixture f;
    f.slot.setDay(dayContext(false));
    f.slot.resize(900, 1600);
    f.slot.show();
    velari::test::settle();
    int titles = 0;
    bool sawLong = false;
    for (QWidget* card : { f.slot.choghadiyaCard(), f.slot.horaCard() }) {
        for (auto* tile : card->findChildren<SlotTile*>()) {
            ++titles;
            SCOPED_TRACE(tile->title().toStdString());
            EXPECT_FALSE(tile->title().isEmpty());
            EXPECT_EQ(tile->toolTip(), tile->title());
            EXPECT_GE(tile->titleRect().width(),
                QFontMetrics(tile->titleFont()).horizontalAdvance(tile->title()));
            EXPECT_GE(tile->width(), 148);
            sawLong = sawLong || tile->title().endsWith(QStringLiteral("(Day Choghadiya)"));
        }
    }
    EXPECT_GT(titles, 0);
    // The longest classified title of the table fits as well.
    EXPECT_TRUE(sawLong);
}

// A tile draws its two lines where a column of two labels in its padding
// would put them, at every height a strip can give it.
TEST(SlotTile, PlacesItsLinesAsAColumnOfTwoLabelsWould)
{
    SlotTile tile;
    tile.setSlot(QStringLiteral("Amrit (Night Choghadiya)"), QStringLiteral("06:12 PM – 07:45 PM"),
        QColor(AuspiciousColour));
    QWidget column;
    auto* lines = new QVBoxLayout(&column);
    lines->setContentsMargins(10, 10, 10, 10);
    lines->setSpacing(4);
    auto* title = new QLabel(tile.title());
    title->setFont(tile.titleFont());
    auto* range = new QLabel(tile.range());
    range->setFont(tile.rangeFont());
    lines->addWidget(title);
    lines->addWidget(range);
    EXPECT_EQ(tile.sizeHint().height(), column.sizeHint().height());
    for (int height = tile.sizeHint().height(); height <= 120; ++height) {
        SCOPED_TRACE(height);
        tile.resize(tile.width(), height);
        column.resize(tile.width(), height);
        lines->setGeometry(column.rect());
        EXPECT_EQ(tile.titleRect(), title->geometry());
        EXPECT_EQ(tile.rangeRect(), range->geometry());
    }
}

// A title shaped once for the day's slots gives a tile the width measuring
// the title's advance gives it.
TEST(SlotTile, ASharedTitleShapeGivesTheWidthOfTheMeasuredTitle)
{
    for (const char* name : { "Udveg", "Char", "Labh", "Amrit", "Kaal", "Shubh", "Rog" })
        for (const char* kind : { " (Day Choghadiya)", " (Night Choghadiya)", "" }) {
            const QString title = QString::fromLatin1(name) + QString::fromLatin1(kind);
            SCOPED_TRACE(title.toStdString());
            SlotTile measured;
            measured.setSlot(title, QStringLiteral("06:12 PM – 07:45 PM"), QColor(NeutralColour));
            SlotTile shared;
            shared.setSlot(title, QStringLiteral("06:12 PM – 07:45 PM"), QColor(NeutralColour),
                std::make_shared<ShapedText>(title, shared.titleFont(), &shared));
            EXPECT_EQ(shared.minimumWidth(), measured.minimumWidth());
            EXPECT_EQ(shared.sizeHint(), measured.sizeHint());
        }
    for (const char* planet : { "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn" }) {
        const QString title = QString::fromLatin1(planet) + QStringLiteral(" Hora");
        SlotTile measured;
        measured.setSlot(title, QString(), QColor(NeutralColour));
        SlotTile shared;
        shared.setSlot(title, QString(), QColor(NeutralColour),
            std::make_shared<ShapedText>(title, shared.titleFont(), &shared));
        EXPECT_EQ(shared.minimumWidth(), measured.minimumWidth()) << planet;
    }
}

// On a Wednesday Abhijit is not auspicious: the "Right now" card leaves it out.
TEST(DayTimeline, AbhijitIsLeftOutOfRightNowWhenNotAuspicious)
{
    auto timings = timingsOf(Day);
    const engine::Instant midday
        = timings.abhijit.start + (timings.abhijit.end - timings.abhijit.start) / 2;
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
