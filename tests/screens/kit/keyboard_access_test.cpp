/*
 * Checks that pages can be worked from the keyboard and that controls carry names for a screen
 * reader. Each test builds a few real widgets, shows them where that matters, and then sends keys
 * or reads the accessible names.
 */
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/accessible_names.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;

// Escape and Alt+Left anywhere in a pushed page do what its back button does.
TEST(BackShortcuts, EscapeAndAltLeftPressThePagesBackButton)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* back = new QToolButton;
    auto* field = new QLineEdit;
    column->addWidget(back);
    column->addWidget(field);
    int clicks = 0;
    QObject::connect(back, &QToolButton::clicked, [&] { ++clicks; });
    addBackShortcuts(&page, back);
    velari::screens::testing::showAtWidth(&page, 400, 300);
    // Qt delivers shortcuts only within the active window, so the page is activated before the
    // field gets focus.
    QApplication::setActiveWindow(&page);
    field->setFocus();
    velari::screens::testing::processEvents();

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(field, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    // A disabled button ignores the shortcut, so the count stays at 2.
    back->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(clicks, 2);
}

// The themed application names icon-only buttons after their tool tips.
TEST(AccessibleNames, IconOnlyButtonsAreNamedAfterTheirToolTip)
{
    QWidget host;
    auto* more = new QToolButton(&host);
    more->setToolTip("More");
    auto* named = new QToolButton(&host);
    named->setToolTip("Menu");
    named->setAccessibleName("Open the menu");
    auto* labelled = new QPushButton("Save", &host);
    labelled->setToolTip("Save the file");
    velari::screens::testing::showAtWidth(&host, 300, 200);
    EXPECT_EQ(more->accessibleName(), "More");
    // A name set by hand wins over the tool tip.
    EXPECT_EQ(named->accessibleName(), "Open the menu");
    // A button with text is left without a name of its own, since its text already serves as one.
    EXPECT_EQ(labelled->accessibleName(), "");
    // The name follows a tool tip changed after the button was shown, with the markup removed.
    more->setToolTip("<p>More actions</p>");
    EXPECT_EQ(more->accessibleName(), "More actions");
}

// A tile's card is what Tab reaches; a screen reader names it as the tile.
TEST(AccessibleNames, AHubTilesFocusableCardIsNamedAfterTheTile)
{
    velari::screens::AnalysisHubTile tile({ .title = "Vimshottari",
        .subtitle = "120-year nakshatra cycle",
        .icon = velari::screens::Icons::schedule,
        .color = QColor(Qt::darkYellow),
        .onTap = [] {} });
    ASSERT_TRUE(tile.card()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(tile.card()->accessibleName(), "Vimshottari");
    EXPECT_EQ(tile.card()->accessibleDescription(), "120-year nakshatra cycle");
}
