/*
 * Checks two helpers of the dashboard cards on plain Qt widgets. One gives a size hint for a
 * widget with wrapped text and none for others; the other shows or hides a child without touching
 * one that would appear with its parent anyway.
 */
#include "screens/home/dashboard/home_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;

TEST(WidthLendingSizeHint, KeepsQtsWidthForWrappedTextAndLeavesOtherWidgetsToQt)
{
    QWidget wrapped;
    auto* column = new QVBoxLayout(&wrapped);
    // Four unequal margins, so a side that is dropped or swapped changes the sums: 3 + 7 across, 5
    // + 11 down.
    column->setContentsMargins(3, 5, 7, 11);
    auto* label = new QLabel(QStringLiteral("A line long enough to wrap at the width it is given, "
                                            "and then some more words after it."));
    label->setWordWrap(true);
    column->addWidget(label);
    const std::optional<QSize> hint = widthLendingSizeHint(wrapped);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->width(), wrapped.sizeHint().width());
    EXPECT_EQ(hint->height(), column->sizeHint().height());

    QWidget plain;
    (new QVBoxLayout(&plain))->addWidget(new QLabel(QStringLiteral("One line")));
    EXPECT_FALSE(widthLendingSizeHint(plain));
    // A widget without a layout has nothing to measure, so it gets no hint either.
    EXPECT_FALSE(widthLendingSizeHint(QWidget()));
}

TEST(SetShown, LeavesAChildToShowWithItsParentAndShowsOrHidesOnRequest)
{
    QWidget page;
    auto* child = new QWidget(&page);
    setShown(child, true);
    // Never hidden, it was left alone: it shows with the page.
    EXPECT_FALSE(child->testAttribute(Qt::WA_WState_ExplicitShowHide));
    page.show();
    EXPECT_TRUE(child->isVisible());
    setShown(child, false);
    EXPECT_TRUE(child->isHidden());
    setShown(child, true);
    EXPECT_TRUE(child->isVisible());
    // A child that arrives in a shown page is shown on request.
    auto* late = new QWidget(&page);
    setShown(late, true);
    EXPECT_TRUE(late->isVisible());
}
