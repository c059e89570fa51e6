/*
 * Drives the kit's controls as live widgets: a test builds a control, acts on it by click or
 * setter, and reads back its state, its signals, its colours or its geometry. Signals are counted
 * in local variables through lambdas, and as no event loop runs between a click and its check, the
 * controls must report before the call returns. Checks on visibility, focus or panel height need
 * the widget shown first, so those tests call showAtWidth or show() before anything else. The
 * progress bar test is the one that waits on a real timer.
 */
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/keep_alive_page.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/navigation/router.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari::screens;
namespace wt = velari::screens::testing;

TEST(ExpandableSection, PlainTileTogglesBackToCollapsed)
{
    // The fields left out of the initializer keep their defaults, which is what the null subtitle
    // and help button below rest on.
    ExpandableSection section(
        { .title = "Gaja Kesari", .body = "Jupiter in a kendra", .accentColor = QColor(Qt::red) });
    // isVisible() is true for a child only when all its parents are shown, so without this the
    // body would read as hidden even when expanded.
    wt::showAtWidth(&section, 400, 200);
    EXPECT_EQ(section.subtitleLabel(), nullptr);
    EXPECT_EQ(section.helpButton(), nullptr);
    EXPECT_EQ(section.dotColor(), QColor(0xE8, 0xD5, 0xC4)); // not highlighted: sand
    EXPECT_FALSE(section.isExpanded());
    EXPECT_FALSE(section.bodyLabel()->isVisible());
    section.toggle();
    EXPECT_TRUE(section.isExpanded());
    EXPECT_TRUE(section.bodyLabel()->isVisible());
    section.toggle();
    EXPECT_FALSE(section.isExpanded());
    EXPECT_FALSE(section.bodyLabel()->isVisible());

    // Has the same red accent as the first section and differs in the flag, so the dot's colour
    // can be traced to highlighted alone.
    ExpandableSection highlighted(
        { .title = "T", .body = "B", .accentColor = QColor(Qt::red), .highlighted = true });
    EXPECT_EQ(highlighted.dotColor(), QColor(Qt::red));
}

TEST(NavigationRail, SelectsAndReportsDestinations)
{
    NavigationRail rail(
        { { Icons::wbSunny, Icons::wbSunny, "Home" }, { Icons::info, Icons::info, "Guru" } });
    EXPECT_EQ(rail.width(), 200);
    std::vector<int> reported;
    // Keeps the indexes and not a bare count, so the comparison below fails on a wrong destination
    // as well as on a second report for one click.
    QObject::connect(
        &rail, &NavigationRail::destinationSelected, [&](int i) { reported.push_back(i); });
    rail.destinationButton(1)->click();
    EXPECT_EQ(rail.selectedIndex(), 1);
    EXPECT_EQ(reported, std::vector<int> { 1 });
    EXPECT_EQ(rail.destinationButton(1)->toolTip(), QString("Guru"));
    EXPECT_FALSE(rail.destinationButton(0)->isChecked());
    rail.setSelectedIndex(7); // out of range: unchanged
    EXPECT_EQ(rail.selectedIndex(), 1);

    // The second argument chooses the narrow form: left out, the rail is 200 wide; false gives 80.
    NavigationRail compact({ { Icons::wbSunny, Icons::wbSunny, "Home" } }, false);
    EXPECT_EQ(compact.width(), 80);

    NavigationBar bar(
        { { Icons::wbSunny, Icons::wbSunny, "Home" }, { Icons::info, Icons::info, "Guru" } });
    int barReports = 0;
    QObject::connect(&bar, &NavigationBar::destinationSelected, [&](int) { ++barReports; });
    bar.destinationButton(1)->click();
    EXPECT_EQ(bar.selectedIndex(), 1);
    EXPECT_EQ(barReports, 1);
}

// Keys on one destination while another is chosen (by a click or by a
// shortcut) move to the chosen one, so one ring marks what is shown; a
// choice made while the keys are elsewhere leaves them there.
TEST(NavigationRail, TheKeysFollowTheChosenDestination)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* rail = new NavigationRail({ { Icons::wbSunny, Icons::wbSunny, "Charts" },
        { Icons::info, Icons::info, "Planets" }, { Icons::info, Icons::info, "Dasha" } });
    auto* field = new QLineEdit;
    column->addWidget(rail);
    column->addWidget(field);
    window.show();
    // hasFocus() is true only inside the active window, so the window is made active before any
    // focus is set.
    QApplication::setActiveWindow(&window);
    rail->destinationButton(0)->setFocus();
    // click() from code does not move the focus by itself, so a focus found on destination 2 was
    // moved there by the rail.
    rail->destinationButton(2)->click();
    EXPECT_TRUE(rail->destinationButton(2)->hasFocus());
    rail->setSelectedIndex(1); // as a shortcut does
    EXPECT_TRUE(rail->destinationButton(1)->hasFocus());
    // Takes the focus out of the rail before the selection changes from 1 to 0, a real change that
    // must still leave the keys in the field.
    field->setFocus();
    rail->setSelectedIndex(0);
    EXPECT_TRUE(field->hasFocus());
}

TEST(SegmentedButton, SingleSelection)
{
    // No index is given, so the first segment starts selected and the first click on the second
    // one is a true change.
    SegmentedButton segments(
        { { "North", std::nullopt, "North Indian" }, { "South", std::nullopt, "South Indian" } });
    int changes = 0;
    QObject::connect(&segments, &SegmentedButton::selectionChanged, [&](int) { ++changes; });
    EXPECT_EQ(segments.selectedIndex(), 0);
    segments.segmentButton(1)->click();
    EXPECT_EQ(segments.selectedIndex(), 1);
    EXPECT_FALSE(segments.segmentButton(0)->isChecked());
    segments.segmentButton(1)->click(); // already selected: stays, no change reported
    EXPECT_TRUE(segments.segmentButton(1)->isChecked());
    EXPECT_EQ(changes, 1);
}

TEST(Chips, ChoiceTintAndWrapping)
{
    Chip choice("D1 Whole Sign", ChipKind::choice);
    EXPECT_EQ(choice.fillColor(), QColor(Qt::white));
    choice.setChecked(true);
    // QColor holds alpha at 16 bits and compares it exactly: an alpha set as 89 of 255 would not
    // equal one set as 0.35, so the expected tint has to be made with setAlphaF too.
    QColor tint(0xFF, 0x99, 0x33);
    tint.setAlphaF(0.35f);
    EXPECT_EQ(choice.fillColor(), tint);
    Chip label("Trine natal Sun", ChipKind::label);
    EXPECT_FALSE(label.isCheckable());
    // With this attribute a click on the label goes to the widget beneath it, so a label laid on
    // something clickable does not swallow the click.
    EXPECT_TRUE(label.testAttribute(Qt::WA_TransparentForMouseEvents));

    QWidget holder;
    auto* flow = new FlowLayout(&holder, 6, 4);
    for (int i = 0; i < 6; ++i)
        flow->addWidget(new Chip(QString("Chip number %1").arg(i)));
    // At 5000 wide the six chips fit in one run, so this height is that of a single chip;
    // heightForWidth answers without the holder being shown.
    const int oneRun = flow->heightForWidth(5000);
    const int narrow = flow->heightForWidth(200);
    EXPECT_EQ(oneRun, 32);
    EXPECT_GT(narrow, oneRun);
    // For n runs the height is 32n + 4(n - 1), so taking off the first run leaves 36(n - 1). Three
    // runs, for example, give 104, and 104 - 32 = 72 is two times 36.
    EXPECT_EQ((narrow - 32) % (32 + 4), 0); // whole runs, 4 apart
}

TEST(BottomSheet, OpensAt72PercentAndKeepsWithinItsBounds)
{
    QWidget window;
    // The height of 1000 turns the opening fraction of 0.72 into a panel of 720 below.
    wt::showAtWidth(&window, 800, 1000);
    auto* content = new QLabel("Tithi");
    BottomSheet* sheet = showBottomSheet(&window, content);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.72);
    EXPECT_EQ(sheet->panelRect().height(), 720);
    // Values beyond the bounds are moved to the nearest bound, not ignored: 0.99 becomes 0.92 and
    // 0.1 becomes 0.45, where an ignored call would leave the earlier fraction.
    sheet->setHeightFraction(0.99);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.92);
    sheet->setHeightFraction(0.1);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.45);

    int closed = 0;
    QObject::connect(sheet, &BottomSheet::closed, [&] { ++closed; });
    // The caller passes just the content, and the sheet around it is found from there. The signal
    // must come exactly once and before this call returns.
    closeEnclosingSheet(content);
    EXPECT_EQ(closed, 1);
}

TEST(KeepAlivePage, KeepsItsStateInAStack)
{
    QStackedWidget stack;
    auto* field = new QLabel("half-filled");
    stack.addWidget(new KeepAlivePage(field));
    stack.addWidget(new KeepAlivePage(new QLabel("other")));
    // Switching away and back hides and shows the first page. The field pointer is read
    // afterwards, so the stack must keep that same widget and not build it anew.
    stack.setCurrentIndex(1);
    stack.setCurrentIndex(0);
    EXPECT_EQ(field->text(), QString("half-filled"));
    EXPECT_TRUE(KeepAlivePage::isKeptAlive(stack.widget(0)));
    // The mark belongs to the wrapper page, not to the widget it holds.
    EXPECT_FALSE(KeepAlivePage::isKeptAlive(field));
}

// A page made by the wrapper is made inside it and never moved: a widget
// moved to another parent is styled again with all it holds.
TEST(KeepAlivePage, MakesItsChildInsideItself)
{
    // Counts moves to another parent and returns false so that the events still reach the label.
    // It is declared before the stack, so it is destroyed after the label it watches.
    struct ParentChanges : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ParentChange) ++count;
            return false;
        }
    } changes;
    QStackedWidget stack;
    QWidget* madeIn = nullptr;
    auto* page = new KeepAlivePage(
        [&](QWidget* parent) -> QWidget* {
            madeIn = parent;
            auto* label = new QLabel("made here", parent);
            // The filter goes on once the label has been built with its parent, so the first
            // parenting is not counted and any later move is.
            label->installEventFilter(&changes);
            return label;
        },
        &stack);
    stack.addWidget(page);
    EXPECT_EQ(madeIn, page);
    // Stops the test here if the page has no child, since the next line follows the pointer.
    ASSERT_NE(page->child(), nullptr);
    EXPECT_EQ(page->child()->parentWidget(), page);
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(KeepAlivePage::isKeptAlive(page));
}

// Quick work never flashes a bar; longer work shows it after half a second,
// filled by the reported fraction, which never runs backwards.
TEST(WorkProgressBar, ShowsOnlyForWorkLongerThanHalfASecond)
{
    QWidget page;
    auto* bar = new WorkProgressBar(&page);
    wt::showAtWidth(&page, 400, 100);
    // The bar's delay is reached as a QTimer that is its direct child; moving the timer elsewhere
    // in the bar breaks this lookup though the bar may still work.
    auto* delay = bar->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(delay, nullptr);

    bar->begin();
    EXPECT_TRUE(delay->isActive());
    EXPECT_TRUE(delay->isSingleShot());
    EXPECT_EQ(delay->interval(), WorkProgressBar::ShowAfterMs);
    bar->finish(); // before the delay ran out: nothing is left to show the bar later
    EXPECT_FALSE(delay->isActive());
    wt::processEvents();
    EXPECT_FALSE(bar->isVisible());

    bar->begin();
    bar->setProgress(0.25, "January");
    EXPECT_FALSE(bar->isVisible());
    // Returns as soon as the bar shows, so a normal run waits about as long as the delay; the 20
    // seconds are a ceiling for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 20000));
    bar->setProgress(0.5, "June");
    // A lower fraction is dropped but its label is still taken, so the bar stays at 0.5 and reads
    // "May".
    bar->setProgress(0.4, "May");
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.5);
    EXPECT_EQ(bar->label(), "May");
    // A fraction above 1 is cut to 1, so 7.0 fills the bar.
    bar->setProgress(7.0, "done");
    EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
    bar->finish();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isRunning());

    bar->begin(); // a new run starts empty
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.0);
}
