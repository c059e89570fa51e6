/*
 * Checks the focus ring by grabbing widgets into images and counting pixels in the ring's colour,
 * then sends keys and counts what they ran. TabHost puts a control after a text field in an active
 * window, and expectFocusRingAndKeys uses it to grab the control before and after a Tab and then
 * press Return, Enter and Space. The first image has to be taken while the focus is still
 * elsewhere, as it is the proof that the ring comes from the focus. Further tests cover what must
 * take no focus, mouse clicks, Enter on ordinary buttons, menus, exclusive groups and keys passed
 * up from a child.
 */
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/enter_activates.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/tab_strip.h"
#include "screens/kit/theme/focus_ring.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/focus_ring_pixels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace velari::screens;
namespace testing_env = velari::screens::testing;

namespace {

using velari::test::ringPixels;
using velari::test::ringPixelsNearEdge;

// A window with a field first and the control after it, so Tab moves from
// the field to the control as a keyboard user would.
struct TabHost {
    // Owned by value, and its layout makes the field and the control its children, so the control
    // is deleted with the host. Callers pass a control made with new and must not use it once the
    // host is gone.
    QWidget window;
    QLineEdit* field = new QLineEdit;

    explicit TabHost(QWidget* control, int width = 420, int height = 300)
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(control);
        // Takes up the spare height, so the control is not stretched to fill the window.
        column->addStretch(1);
        testing_env::showAtWidth(&window, width, height);
        // Must come before setFocus: in a window that is not active the field would be remembered
        // as the focus widget without having the focus.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        // Lets the pending show, layout and focus events run, so that a grab taken next shows the
        // settled state.
        testing_env::processEvents();
    }

    void tab()
    {
        // Sends the key to whichever widget has the focus now, so repeated calls walk on through
        // the window. Some widget must hold the focus when this is called.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        testing_env::processEvents();
    }
};

// What each kind of control must show: it takes the focus with Tab, draws the
// ring near its edge only while focused, and Return, Enter and Space run it.
// band: how far in from the control's edge the ring lies.
void expectFocusRingAndKeys(
    QWidget* control, TabHost& host, const std::function<int()>& runs, int band = 4)
{
    // Taken while the field has the focus; after the Tab there would be no image without the ring
    // to compare with.
    const QImage before = control->grab().toImage();
    host.tab();
    // A failed ASSERT leaves this helper but not the test that called it, so lines after the call
    // still run.
    ASSERT_TRUE(control->hasFocus());
    const QImage after = control->grab().toImage();
    // The unfocused count must be exactly 0, so a control whose own colours near the edge count as
    // ring colour fails here. This is why callers select another destination or tab first.
    EXPECT_EQ(ringPixelsNearEdge(before, band), 0);
    // The limit is a third of the control's perimeter. A control of 100 by 32, for example, needs
    // more than 2 * 132 / 3 = 88 ring pixels in the band.
    EXPECT_GT(ringPixelsNearEdge(after, band), 2 * (after.width() + after.height()) / 3)
        << "a ring all round the edge";

    // Counts from the present value, so runs before this point do not matter. Each key must add
    // exactly one, and at once, since no events are processed before the count is read.
    const int start = runs();
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_EQ(runs(), start + 1) << "Return";
    // Key_Enter with the keypad modifier is the numeric pad's key; Key_Return above is the main
    // one. They are different key codes, so both are tried.
    QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(runs(), start + 2) << "Enter";
    QTest::keyClick(control, Qt::Key_Space);
    EXPECT_EQ(runs(), start + 3) << "Space";
}

} // namespace

TEST(FocusRing, PaintsTheThemeColourInsideTheBoxOnly)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The box covers columns 10 to 49 and rows 10 to 29, so row 29 is the last one inside and row
    // 9 the last one above it. Column 30 lies midway, away from the corners.
    const QRectF box(10, 10, 40, 20);
    paintFocusRing(painter, box, 6);
    // Ends the painting before the image is read.
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 10), focusRingColor()); // top edge, inside
    EXPECT_EQ(image.pixelColor(30, 29), focusRingColor()); // bottom edge, inside
    EXPECT_EQ(image.pixelColor(30, 9), QColor(Qt::white)); // just outside
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::white)); // the middle is left alone
}

TEST(FocusRing, ChoiceAndActionChipsShowItAndActivateFromTheKeyboard)
{
    for (ChipKind kind : { ChipKind::choice, ChipKind::action }) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto* chip = new Chip(QStringLiteral("Bhava chalit"), kind);
        // A new host for each kind: it deletes its chip at the end of the pass, and the next chip
        // starts unfocused in a new window.
        TabHost host(chip);
        int clicks = 0;
        QObject::connect(chip, &QAbstractButton::clicked, [&] { ++clicks; });
        expectFocusRingAndKeys(chip, host, [&] { return clicks; });
    }
}

TEST(FocusRing, LabelChipsTakeNoFocus)
{
    auto* chip = new Chip(QStringLiteral("Exalted"), ChipKind::label);
    TabHost host(chip);
    // The window has no other control for Tab to stop at, so a label chip that accepted the focus
    // would receive it here.
    host.tab();
    EXPECT_FALSE(chip->hasFocus());
}

TEST(FocusRing, SegmentsOfASizePickerShowItAndActivateFromTheKeyboard)
{
    auto* picker = new SegmentedButton(
        { Segment { QStringLiteral("S"), {}, {} }, Segment { QStringLiteral("M"), {}, {} },
            Segment { QStringLiteral("L"), {}, {} } },
        0);
    TabHost host(picker);
    QAbstractButton* first = picker->segmentButton(0);
    int clicks = 0;
    // Counts clicked and not selectionChanged: the first segment is already selected, and choosing
    // it again is no change, so selectionChanged would stay silent for all three keys.
    QObject::connect(first, &QAbstractButton::clicked, [&] { ++clicks; });
    expectFocusRingAndKeys(first, host, [&] { return clicks; });
}

TEST(FocusRing, RailAndBarDestinationsShowItAndActivateFromTheKeyboard)
{
    const std::vector<NavigationDestination> destinations {
        { Icons::today, Icons::today, QStringLiteral("Home") },
        { Icons::star, Icons::star, QStringLiteral("Kundli") },
    };
    for (bool extended : { true, false }) {
        SCOPED_TRACE(extended);
        auto* rail = new NavigationRail(destinations, extended);
        // Done before the connection below, so this selection is not counted. Tab must still land
        // on destination 0 although 1 is the selected one.
        rail->setSelectedIndex(1); // the first in its plain colours
        TabHost host(rail, 420, 400);
        int selected = 0;
        // The first key moves the selection from 1 to 0, and the next two choose 0 again. All
        // three must be counted, so destinationSelected reports every activation, not just a
        // change.
        QObject::connect(rail, &NavigationRail::destinationSelected, [&](int) { ++selected; });
        // The extended rail rings its pill, which sits 12 in from the sides.
        expectFocusRingAndKeys(
            rail->destinationButton(0), host, [&] { return selected; }, extended ? 16 : 8);
    }
    auto* bar = new NavigationBar(destinations);
    bar->setSelectedIndex(1);
    TabHost host(bar);
    int selected = 0;
    QObject::connect(bar, &NavigationBar::destinationSelected, [&](int) { ++selected; });
    expectFocusRingAndKeys(
        bar->destinationButton(0), host, [&] { return selected; }, 8);
}

TEST(FocusRing, TabsOfATabStripShowItAndActivateFromTheKeyboard)
{
    auto* strip = new TabStrip({ QStringLiteral("Charts"), QStringLiteral("Dasha") });
    strip->setCurrentIndex(1); // the first in its plain colours
    TabHost host(strip, 420, 200);
    int clicks = 0;
    QObject::connect(strip->tabButton(0), &QAbstractButton::clicked, [&] { ++clicks; });
    expectFocusRingAndKeys(
        strip->tabButton(0), host, [&] { return clicks; }, 4);
    // Starting from tab 1, this shows that the keys also switched the strip and did not merely
    // emit clicked.
    EXPECT_EQ(strip->currentIndex(), 0);
}

// The ring goes round a destination's icon and label and crosses neither:
// no ring pixel touches a pixel the destination paints without the focus.
TEST(FocusRing, TheRingOfARailOrBarDestinationLeavesItsIconAndLabelClear)
{
    // Labels with descenders, the lowest ink a label has.
    const std::vector<NavigationDestination> destinations {
        { Icons::today, Icons::today, QStringLiteral("Yearly") },
        { Icons::star, Icons::star, QStringLiteral("Planets") },
    };
    // Grabs the control without and with the ring, then looks around each ring pixel for ink. Ink
    // is read from the first image, because in the second the ring itself would stand out from the
    // background.
    const auto expectClear = [](QWidget* control, TabHost& host) {
        const QImage before = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        host.tab();
        ASSERT_TRUE(control->hasFocus());
        const QImage after = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The top left pixel stands for the background, so the control must paint nothing of its
        // own in that corner.
        const QColor background = before.pixelColor(0, 0);
        // Ink is a pixel whose three channels differ from the background by more than 90 in total:
        // 30 in each channel is just short of it, 31 in each gives 93 and counts. Faint edges of
        // smoothed text are thus passed over.
        const auto ink = [&](int x, int y) {
            const QColor c = before.pixelColor(x, y);
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                + std::abs(c.blue() - background.blue())
                > 90;
        };
        const QColor ring = focusRingColor();
        int ringCount = 0;
        int crossings = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QColor c = after.pixelColor(x, y);
                // Allows a total difference below 40, so a pixel 10 off in each channel, 30 in
                // all, still counts as ring, while one 14 off in each, 42 in all, is skipped.
                if (std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green())
                        + std::abs(c.blue() - ring.blue())
                    >= 40)
                    continue;
                ++ringCount;
                // Looks at the pixel and its eight neighbours, so ink that only touches the ring
                // is a crossing too. The bounds are tested before ink() so that no pixel outside
                // the image is read. One ring pixel can add up to nine, but the check asks for
                // none.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < before.width()
                            && y + dy < before.height() && ink(x + dx, y + dy))
                            ++crossings;
            }
        }
        // Without this, a control that drew no ring would pass the check for crossings.
        EXPECT_GT(ringCount, 50);
        EXPECT_EQ(crossings, 0);
    };
    for (bool extended : { false, true }) {
        SCOPED_TRACE(extended);
        auto* rail = new NavigationRail(destinations, extended);
        rail->setSelectedIndex(1);
        TabHost host(rail, 420, 400);
        expectClear(rail->destinationButton(0), host);
    }
    auto* bar = new NavigationBar(destinations);
    bar->setSelectedIndex(1);
    TabHost host(bar);
    expectClear(bar->destinationButton(0), host);
}

// A focused text button shows one ring, the theme's border, and no second
// frame of the style inside it.
TEST(FocusRing, AFocusedTextButtonShowsOneRing)
{
    auto* button = new QPushButton(QStringLiteral("Back to chart hub"));
    // A style sheet matches dynamic properties when the widget is polished, so the variant is set
    // before the host shows the button; set later, it would need polishing again.
    button->setProperty("variant", QStringLiteral("text"));
    TabHost host(button);
    const QImage before = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    host.tab();
    ASSERT_TRUE(button->hasFocus());
    const QImage after = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The loop below reads both images at the same coordinates, so it needs them equal in size.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_GT(ringPixelsNearEdge(after, 3), after.width()) << "the ring at the edge";
    // Inside the ring (its rounded ends aside) the button looks as it did
    // unfocused.
    const int ends = after.height() / 2 + 2;
    // For a button 40 high, ends is 22 and the rows compared are 3 to 36: the 3 skipped at top and
    // bottom match the band counted above. A pixel counts as changed when its channels differ by
    // more than 30 in total.
    int changed = 0;
    for (int y = 3; y < after.height() - 3; ++y) {
        for (int x = ends; x < after.width() - ends; ++x) {
            const QColor a = after.pixelColor(x, y);
            const QColor b = before.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                    + std::abs(a.blue() - b.blue())
                > 30)
                ++changed;
        }
    }
    EXPECT_EQ(changed, 0);
}

// A click runs a painted control without moving the focus to it, so no ring
// is left behind on what the mouse chose.
TEST(FocusRing, AClickLeavesTheFocusWhereItWas)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* rail = new NavigationRail({ { Icons::today, Icons::today, QStringLiteral("Home") } });
    auto* chip = new Chip(QStringLiteral("North"), ChipKind::choice);
    auto* card = new AppCard(new QLabel(QStringLiteral("Panchang")), QMargins(14, 14, 14, 14));
    int taps = 0;
    // The card needs a tap handler here, as a card without one takes no focus anyway and would
    // prove nothing about the mouse.
    card->setOnTap([&] { ++taps; });
    layout->addWidget(rail);
    layout->addWidget(chip);
    layout->addWidget(card);
    TabHost host(column, 420, 600);
    QTest::mouseClick(rail->destinationButton(0), Qt::LeftButton);
    QTest::mouseClick(chip, Qt::LeftButton);
    // Aims at the middle of the drawn box, as the widget also includes the shadow margins around
    // it.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->boxRect().center().toPoint());
    // Shows that the clicks did their work, so the focus left in the field is not due to clicks
    // that missed.
    EXPECT_TRUE(chip->isChecked());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(host.field->hasFocus());
}

TEST(FocusRing, TappableCardsShowItAndTapFromTheKeyboard)
{
    auto* card
        = new AppCard(new QLabel(QStringLiteral("Kundli Matching")), QMargins(14, 14, 14, 14));
    int taps = 0;
    card->setOnTap([&] { ++taps; });
    TabHost host(card);
    // The ring follows the card's box, inside the shadow margins.
    const QImage before = card->grab().toImage();
    host.tab();
    ASSERT_TRUE(card->hasFocus());
    const QImage after = card->grab().toImage();
    // Cutting the image to the box makes the band start at the box's edge and not at the widget's.
    // The limit below, width plus height, is half the box's perimeter.
    const QRect box = card->boxRect().toAlignedRect();
    // Counts over the whole card, not just the edge: no ring colour may appear anywhere before the
    // focus arrives.
    EXPECT_EQ(ringPixels(before), 0);
    EXPECT_GT(ringPixelsNearEdge(after.copy(box), 4), box.width() + box.height());
    QTest::keyClick(card, Qt::Key_Return);
    QTest::keyClick(card, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(taps, 3);
}

TEST(FocusRing, CardsWithoutATapTakeNoFocus)
{
    auto* card = new AppCard(new QLabel(QStringLiteral("Notes")), QMargins(14, 14, 14, 14));
    card->setOnTap([] {});
    // An empty handler takes the tap away again. The card was tappable for a moment, so it must
    // also give up the focus that came with that.
    card->setOnTap({});
    TabHost host(card);
    host.tab();
    EXPECT_FALSE(card->hasFocus());
}

TEST(FocusRing, TheDayNavigatorsDateOpensThePickerFromTheKeyboard)
{
    int picks = 0;
    // The third action is the one that opens the picker; the others are left empty.
    auto* navigator = new DayNavigator(QDate(2026, 3, 21), QDate(2026, 3, 21),
        DayNavigatorActions { {}, {}, [&] { ++picks; }, {} });
    TabHost host(navigator);
    // Takes the navigator's first tool button. Focus starts there and not in the field, so that a
    // single Tab reaches the date area.
    auto* previous = navigator->findChild<QToolButton*>();
    ASSERT_NE(previous, nullptr);
    previous->setFocus();
    testing_env::processEvents();
    QWidget* before = QApplication::focusWidget();
    // Unfocused refers to the date area: the tool button has the focus in this image and may show
    // a ring of its own. The later check therefore compares two counts and does not ask for 0.
    const QImage unfocused = navigator->grab().toImage();
    host.tab();
    QWidget* pick = QApplication::focusWidget();
    ASSERT_NE(pick, before);
    // The cast is null for anything that is not a button, so this fails if Tab went to another
    // button of the navigator.
    ASSERT_EQ(qobject_cast<QAbstractButton*>(pick), nullptr) << "the date area, not a button";
    EXPECT_EQ(ringPixels(pick->grab().toImage()) > 0, true);
    EXPECT_LT(ringPixels(unfocused), ringPixels(navigator->grab().toImage()));
    QTest::keyClick(pick, Qt::Key_Return);
    QTest::keyClick(pick, Qt::Key_Space);
    EXPECT_EQ(picks, 2);
}

// Tool buttons and push buttons outside dialogs click on Return and Enter,
// which Qt leaves to Space; a dialog's buttons keep the dialog's Enter.
TEST(EnterActivatesButtons, ReturnClicksFocusedToolAndPushButtonsOutsideDialogs)
{
    // The dereference needs a QApplication to exist already; a plain QCoreApplication would make
    // the cast null.
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    installEnterActivatesButtons(application);
    installEnterActivatesButtons(application); // once only: a second call adds nothing
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* tool = new QToolButton;
    auto* push = new QPushButton(QStringLiteral("Generate Kundli"));
    column->addWidget(tool);
    column->addWidget(push);
    int toolClicks = 0;
    int pushClicks = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++toolClicks; });
    QObject::connect(push, &QPushButton::clicked, [&] { ++pushClicks; });
    testing_env::showAtWidth(&window, 300, 200);
    QApplication::setActiveWindow(&window);
    tool->setFocus();
    QTest::keyClick(tool, Qt::Key_Return);
    push->setFocus();
    QTest::keyClick(push, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(push, Qt::Key_Return, Qt::ControlModifier); // not a plain Return
    EXPECT_EQ(toolClicks, 1);
    // The push button was sent two keys, and just the plain Enter may count.
    EXPECT_EQ(pushClicks, 1);
    // The handler is a direct child of the application, so counting those children shows whether
    // the second install added another.
    EXPECT_EQ(
        application.findChildren<EnterActivatesButtons*>(QString(), Qt::FindDirectChildrenOnly)
            .size(),
        1);
}

// The arrow keys move through a menu's entries: the current one shows the
// ring, and Return chooses it.
TEST(FocusRing, MenuEntriesChosenWithTheArrowKeysShowItAndRunOnReturn)
{
    QWidget context;
    testing_env::showAtWidth(&context, 300, 200);
    std::vector<int> ran;
    QMenu* menu = showActionMenu(&context, QPoint(20, 20),
        { { QStringLiteral("Edit"), Icons::edit, [&] { ran.push_back(0); } },
            { QStringLiteral("Share"), Icons::share, [&] { ran.push_back(1); } } });
    ASSERT_NE(menu, nullptr);
    // Lets the menu finish its layout, as the row is found below by its position.
    testing_env::processEvents();
    auto* edit = qobject_cast<QWidgetAction*>(menu->actions()[0]);
    auto* share = qobject_cast<QWidgetAction*>(menu->actions()[1]);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(share, nullptr);
    // The rows have no names to find them by, so Share's row is the direct child that lies exactly
    // where the menu places that action.
    QWidget* shareRow = nullptr;
    for (QWidget* child : menu->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->geometry() == menu->actionGeometry(share)) shareRow = child;
    ASSERT_NE(shareRow, nullptr);
    EXPECT_EQ(ringPixels(shareRow->grab().toImage()), 0);
    // No entry is current when the menu opens, so the first Down goes to Edit and the second to
    // Share.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    testing_env::processEvents();
    ASSERT_EQ(menu->activeAction(), share);
    EXPECT_GT(ringPixels(shareRow->grab().toImage()), shareRow->width());
    QTest::keyClick(menu, Qt::Key_Return);
    testing_env::processEvents();
    // Comparing the whole list shows that Share ran once and Edit did not run.
    EXPECT_EQ(ran, (std::vector<int> { 1 }));
}

// Chips in an exclusive group (the chart's label sizes): Tab reaches the
// group and the arrow keys move the focus to each chip, which Space chooses.
TEST(FocusRing, EveryChipOfAnExclusiveGroupCanBeChosenFromTheKeyboard)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* group = new QButtonGroup(row);
    group->setExclusive(true);
    std::vector<Chip*> chips;
    for (const char* label : { "S", "M", "L", "XL" }) {
        auto* chip = new Chip(QString::fromLatin1(label), ChipKind::choice);
        group->addButton(chip);
        layout->addWidget(chip);
        chips.push_back(chip);
    }
    // Checks M before the row is shown, so the group has a chosen chip when Tab enters it.
    chips[1]->setChecked(true);
    TabHost host(row);
    host.tab();
    QWidget* focused = QApplication::focusWidget();
    // Any chip will do as the place Tab lands on. This also fails if nothing has the focus, before
    // the loop sends keys to the focus widget.
    ASSERT_NE(std::find(chips.begin(), chips.end(), focused), chips.end());
    // Goes through S, M, L and XL in turn, wherever the focus is. Right is pressed at most 8 times
    // for a chip, twice the length of the row, so a chip out of reach ends in the failed assert
    // and not in an endless loop.
    for (Chip* chip : chips) {
        SCOPED_TRACE(chip->text().toStdString());
        // Walk with the arrows to the chip, then choose it.
        for (int step = 0; step < 8 && !chip->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        ASSERT_TRUE(chip->hasFocus());
        QTest::keyClick(chip, Qt::Key_Space);
        EXPECT_TRUE(chip->isChecked());
    }
}

// A key that a focused child leaves unhandled travels up to the card: it is
// not the card's press, so the card does not tap.
TEST(FocusRing, KeysPassedUpFromAFocusedChildDoNotTapTheCard)
{
    auto* card = new AppCard(QMargins(14, 14, 14, 14));
    auto* child = new QCheckBox(QStringLiteral("Remind me"));
    card->body()->addWidget(child);
    int taps = 0;
    card->setOnTap([&] { ++taps; });
    int picks = 0;
    auto* area = new QWidget;
    auto* inner = new QCheckBox(QStringLiteral("Inner"), area);
    // A plain widget made to act on keys must follow the same rule as the card, so it gets a child
    // of its own.
    activateOnKeys(area, [&] { ++picks; });
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(card);
    layout->addWidget(area);
    TabHost host(column, 420, 400);
    child->setFocus();
    // Return is used because a check box leaves it unhandled; Space would toggle the box and never
    // travel up.
    QTest::keyClick(child, Qt::Key_Return);
    inner->setFocus();
    QTest::keyClick(inner, Qt::Key_Return);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(picks, 0);
}
