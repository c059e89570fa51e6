/*
 * Checks the score side of the match view: the verdict card with its gauge, the single koota rows
 * and the breakdown that lists them. Most tests build a widget from the hand-made match result and
 * read its texts and colours through accessors; one paints the gauge into an image and samples
 * pixels. The gauge, the verdict label and the rows each grade by a rule of their own, so the same
 * share of points need not give the same colour everywhere.
 */
#include "screens/tools/match/match_verdict_card.h"

#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/tools/match/match_texts.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/screens/tools/match/match_test_insights.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
using velari::screens::testing::insights;
using velari::screens::testing::koota;

namespace {

// Full opaque ARGB values, compared exactly with the widgets' colours and with painted pixels.
// Changing a shade in the theme means changing it here as well.
const QColor Green = QColor::fromRgb(0xFF2E7D32);
const QColor DeepOrange = QColor::fromRgb(0xFFE65100);
const QColor Orange = QColor::fromRgb(0xFFF57C00);
const QColor Red = QColor::fromRgb(0xFFC62828);

// One total with everything the card should derive from it. The label and the colour are separate
// columns because they change at different totals.
struct GaugeCase {
    double total;
    const char* text;
    const char* label;
    QColor color;
};

} // namespace

TEST(MatchVerdictCard, TotalsReadAsTheirTextLabelAndGaugeColour)
{
    // The gauge grades total / 36 (0.75, 0.5, 0.35); the label grades the
    // points themselves, compared "at least".
    const GaugeCase cases[] = {
        { 0, "0", "Needs Consideration", Red },
        { 12, "12", "Average Match", Red }, // 12 / 36 is below 0.35
        { 17.5, "17.5", "Average Match", Orange },
        { 18, "18", "Good Match", DeepOrange },
        { 24.5, "24.5", "Very Good Match", DeepOrange },
        { 27.5, "27.5", "Very Good Match", Green },
        { 36, "36", "Excellent Match", Green },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        MatchVerdictCard card(insights(c.total));
        EXPECT_EQ(card.gauge()->scoreText(), c.text);
        EXPECT_EQ(card.verdictLabel()->text(), c.label);
        EXPECT_DOUBLE_EQ(card.gauge()->fraction(), c.total / 36.0);
        EXPECT_EQ(card.gauge()->progressColor(), c.color);
        // The full arc is 270 degrees, so 18 points sweep 135 and 24.5 points sweep 183.75.
        EXPECT_DOUBLE_EQ(card.gauge()->sweepDegrees(), 270.0 * c.total / 36.0);
        EXPECT_EQ(card.verdictText()->text(), "A workable match.");
    }
    // Each pair of neighbouring half points pins a limit without building a card: 28 already earns
    // the top label, 27.5 does not.
    EXPECT_EQ(matchVerdictLabel(28), "Excellent Match");
    EXPECT_EQ(matchVerdictLabel(27.5), "Very Good Match");
    EXPECT_EQ(matchVerdictLabel(23.5), "Good Match");
    EXPECT_EQ(matchVerdictLabel(11.5), "Needs Consideration");
}

TEST(MatchVerdictCard, AFullScoreFillsTheArcAndZeroLeavesOnlyTheTrack)
{
    // Paints a gauge straight into a white image, with no window involved, and returns one pixel.
    // White therefore means that neither arc nor track reached that point.
    const auto pixelAt = [](double total, QPoint point) {
        MatchScoreGauge gauge(total, 36);
        QImage image(160, 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        gauge.paintGauge(painter, 160, 160);
        painter.end();
        return image.pixelColor(point);
    };
    // The top of the ring (radius 72 about the centre) and its lower right end.
    const QPoint top(80, 8);
    // This point lies about 70.7 pixels from the centre, close enough to the radius of 72 to fall
    // within the ring's stroke.
    const QPoint lowerRight(80 + 50, 80 + 50);
    EXPECT_EQ(pixelAt(36, top), Green);
    EXPECT_EQ(pixelAt(36, lowerRight), Green);
    EXPECT_EQ(pixelAt(0, top), QColor::fromRgb(0xFFFFF3E6));
    EXPECT_EQ(pixelAt(18, top), DeepOrange);
    // Half the arc ends at the top: the lower right is still bare track.
    EXPECT_EQ(pixelAt(18, lowerRight), QColor::fromRgb(0xFFFFF3E6));
    // The bottom quarter stays open.
    EXPECT_EQ(pixelAt(36, QPoint(80, 152)), QColor(Qt::white));
}

TEST(MatchVerdictCard, TheKootaDoshaLineCountsFlaggedKootasOnly)
{
    // Only the koota flags are cleared. The fixture's Rajju, Manglik and other dosha fields stay
    // set, so the missing label also shows that they are not counted.
    auto clear = insights(30);
    for (auto& k : clear.kootas)
        k.isDosha = false;
    MatchVerdictCard none(clear);
    EXPECT_EQ(none.doshaCountLabel(), nullptr);

    auto two = clear;
    // Graha Maitri and Nadi, both with points above zero: the count goes by the flag and not by
    // the score.
    two.kootas[4].isDosha = true;
    two.kootas[7].isDosha = true;
    MatchVerdictCard flagged(two);
    ASSERT_NE(flagged.doshaCountLabel(), nullptr);
    EXPECT_EQ(flagged.doshaCountLabel()->text(), "2 koota doshas");
    // 13-pixel text: the orange's small-text shade.
    EXPECT_EQ(flagged.doshaCountLabel()->palette().color(QPalette::WindowText),
        QColor::fromRgb(AccentText::Orange));
}

// A row is green from 0.75 of its maximum, deep orange from 0.5 and orange below that. Unlike the
// gauge it has no red for a low share: 1/6 stays orange, and red comes from the dosha flag alone.
// The flagged 2/5 would be orange by its share.
TEST(KootaRow, ColoursFollowTheShareOfTheMaximumAndFlagsAreRed)
{
    struct RowCase {
        engine::KootaScore koota;
        QColor color;
        const char* value;
    };
    const RowCase cases[] = {
        { koota("Graha Maitri", 5, 4), Green, "4/5" }, // 4 >= 3.75
        { koota("Graha Maitri", 5, 2, true), Red, "2/5" },
        { koota("Yoni", 4, 2), DeepOrange, "2/4" },
        { koota("Tara", 3, 1.5), DeepOrange, "1.5/3" },
        { koota("Gana", 6, 1), Orange, "1/6" },
        { koota("Vashya", 2, 0.5), Orange, "0.5/2" },
        { koota("Tara", 3, 3), Green, "3/3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        KootaRow row(c.koota);
        EXPECT_EQ(row.rowColor(), c.color);
        EXPECT_EQ(row.bar()->barColor(), c.color);
        EXPECT_EQ(row.bar()->valueText(), c.value);
        EXPECT_EQ(row.warningIcon() != nullptr, c.koota.isDosha);
    }
}

TEST(KootaRow, ATapShowsTheDetailsAndTheExplanation)
{
    QWidget window;
    // The window is the row's parent and deletes it, so the row needs no owner of its own.
    auto* row = new KootaRow(koota("Yoni", 4, 2, false, "Horse", ""), &window);
    // isVisible() is true only inside a shown window, so without this call the checks after the
    // click would fail.
    velari::screens::testing::showAtWidth(&window, 400, 300);
    EXPECT_FALSE(row->isExpanded());
    ASSERT_NE(row->detailBox(), nullptr);
    EXPECT_FALSE(row->detailBox()->isVisible());
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(row->isExpanded());
    EXPECT_TRUE(row->detailBox()->isVisible());
    // The explanation is missing from this list although it is visible by now, so it must sit
    // outside the detail box.
    const QStringList texts = velari::screens::testing::shownTexts(row->detailBox());
    EXPECT_EQ(texts, QStringList { "A: Horse" }); // no "B: " line for an empty detail
    ASSERT_NE(row->explanationLabel(), nullptr);
    EXPECT_TRUE(row->explanationLabel()->isVisible());
    EXPECT_TRUE(row->explanationLabel()->font().italic());
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(row->isExpanded());
}

TEST(KootaRow, ARowWhoseDetailsAreBothEmptyHasNoDetailBox)
{
    QWidget window;
    auto empty = koota("Varna", 1, 1, false, "", "");
    empty.explanation.clear();
    empty.weightLabel.clear();
    auto* row = new KootaRow(empty, &window);
    velari::screens::testing::showAtWidth(&window, 400, 300);
    // Expanding the row first matters: whatever is absent afterwards is absent for want of
    // content, not because the row is collapsed.
    row->toggle();
    EXPECT_EQ(row->detailBox(), nullptr);
    EXPECT_EQ(row->explanationLabel(), nullptr);
    EXPECT_EQ(velari::screens::testing::shownTexts(row),
        (QStringList { "Varna", "1/1", "Varna verdict" }));
}

TEST(AshtakootaBreakdown, ListsEveryKootaInOrderUnderItsHeading)
{
    const auto m = insights();
    AshtakootaBreakdown breakdown(m.kootas, nullptr);
    EXPECT_EQ(breakdown.section()->titleLabel()->text(), "Ashtakoota breakdown");
    // The 36 is the sum of the maxima 1 to 8, not the points scored.
    EXPECT_EQ(
        breakdown.section()->subtitleLabel()->text(), "8 kootas · max 36 points · click to expand");
    ASSERT_EQ(breakdown.rows().size(), 8u);
    EXPECT_EQ(breakdown.rows()[0]->accessibleName(), "Varna");
    EXPECT_EQ(breakdown.rows()[7]->accessibleName(), "Nadi");
    // Bhakoot is the flagged entry of the fixture, with 0 of 7 points.
    EXPECT_EQ(breakdown.rows()[6]->rowColor(), Red);
}
