// The wizard's ranked days as a list: the rows built from a ranking, a row
// that changes alone, and what a click, Tab, the arrows and Return do.

#include "screens/tools/muhurta/marriage_day_list.h"

#include "tests/screens/tools/muhurta/muhurta_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;

namespace {

// The date and the open flag are the only fields that vary, so two sets of rows built here differ
// just in what a test passes in. The times are ready-made text, so no clock takes part in the
// model and view tests.
MarriageDayRow dayRow(const char* date, bool expanded)
{
    MarriageDayRow row;
    row.date = QString::fromUtf8(date);
    row.rating = QStringLiteral("Good");
    row.ratingColour = QColor(0x2E, 0x7D, 0x32);
    row.note = QStringLiteral("Tithi favourable");
    row.topLine = QStringLiteral("Top: Amrit · 09:00 AM");
    row.windows
        = { { QStringLiteral("Amrit (Day Choghadiya)"), QStringLiteral("09:00 AM – 10:30 AM") },
              { QStringLiteral("Labh (Day Choghadiya)"), QStringLiteral("01:30 PM – 03:00 PM") } };
    row.expanded = expanded;
    return row;
}

// A shown, active window holding the list over three days.
struct ListHost {
    QWidget window;
    QLineEdit* field = new QLineEdit; // the focus before the list
    QLineEdit* after = new QLineEdit; // and after it
    MarriageDayModel model;
    // Adding the widgets to the window's layout hands them to the window, which deletes them;
    // these pointers own nothing. The spies are built from list, so they must be declared after
    // it, and they are destroyed before the window takes the list away.
    MarriageDayListView* list = new MarriageDayListView;
    QSignalSpy toggles { list, &MarriageDayListView::toggleRequested };
    QSignalSpy copies { list, &MarriageDayListView::copyRequested };
    QSignalSpy shares { list, &MarriageDayListView::shareRequested };

    ListHost()
    {
        // The dates are out of calendar order, as a ranking may be. Tests address the rows by
        // position, not by date.
        model.setRows({ dayRow("20 Mar 2026", false), dayRow("12 Mar 2026", false),
            dayRow("25 Mar 2026", false) });
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(list);
        column->addWidget(after);
        // The stretch takes the height left over in the 900 pixel window, so the list is not
        // pulled taller than its rows.
        column->addStretch(1);
        list->setModel(&model);
        window.resize(480, 900);
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget's hasFocus() is true only in the active window, so the focus checks depend on
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }

    // The point is in the viewport's coordinates, which is where the tests send their clicks. It
    // is worked out at each call, so it follows a row that has moved.
    [[nodiscard]] QPoint centreOf(int row, MarriageDayListView::Part part) const
    {
        return list->partRect(row, part).center();
    }
};

} // namespace

TEST(MarriageDayRows, ShowTheDaysOnTheRankingCitysClock)
{
    engine::MarriageMuhurtaDay day;
    day.date = { 2026, 3, 20 };
    day.rating = engine::MarriageMuhurtaRating::strong;
    day.note = "Tara favourable for both";
    // 03:30 UTC is 09:00 on India's UTC+5:30.
    day.bestWindows
        = { window(day.date, "Amrit", utc(2026, 3, 20, 3, 30), utc(2026, 3, 20, 5, 0)) };
    engine::MarriageMuhurtaDay bare;
    bare.date = { 2026, 3, 21 };
    bare.rating = engine::MarriageMuhurtaRating::moderate;
    // The last argument holds the positions of the open rows: { 1 } opens the second day and
    // leaves the first closed. 330 is the city's offset in minutes, and false asks for the 12-hour
    // form.
    const auto rows = marriageDayRows({ day, bare }, app::PlaceClock(pune(), 330, false), { 1 });
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].date, "20 Mar 2026");
    EXPECT_EQ(rows[0].rating, "Strong");
    EXPECT_EQ(rows[0].note, QStringLiteral("Tara favourable for both"));
    EXPECT_EQ(rows[0].topLine, "Top: Amrit · 09:00 AM");
    EXPECT_FALSE(rows[0].expanded);
    ASSERT_EQ(rows[0].windows.size(), 1U);
    EXPECT_EQ(rows[0].windows[0].range, "09:00 AM – 10:30 AM");
    EXPECT_TRUE(rows[1].expanded);
    // With no windows there is no best one to name, so the top line is empty, and a day without a
    // note gives no value instead of empty text.
    EXPECT_TRUE(rows[1].topLine.isEmpty());
    EXPECT_FALSE(rows[1].note.has_value());
}

TEST(MarriageDayModel, AChangedDayUpdatesOnlyItsRow)
{
    MarriageDayModel model;
    model.setRows({ dayRow("20 Mar 2026", false), dayRow("12 Mar 2026", false) });
    // The spies start after the first setRows, so filling the model is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The dates and their order are the same and one flag differs, so the model reports row 1 as
    // changed. A reset would make an attached view drop its current row.
    model.setRows({ dayRow("20 Mar 2026", false), dayRow("12 Mar 2026", true) });
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_TRUE(model.rowAt(1).expanded);
    // One row fewer cannot be told as a change to existing rows, so here the model does reset.
    model.setRows({ dayRow("20 Mar 2026", false) });
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(MarriageDayListView, AnOpenDayIsTallerAndTheListAsTallAsItsRows)
{
    ListHost host;
    const int closed = host.list->height();
    EXPECT_EQ(closed, 3 * host.list->visualRect(host.model.index(0)).height());
    // No events are processed between this call and the checks, so the row rectangles and the
    // list's own height must be right without a turn of the event loop.
    host.model.setRows({ dayRow("20 Mar 2026", true), dayRow("12 Mar 2026", false),
        dayRow("25 Mar 2026", false) });
    EXPECT_GT(host.list->visualRect(host.model.index(0)).height(),
        host.list->visualRect(host.model.index(1)).height());
    EXPECT_GT(host.list->height(), closed);
    // The second day moved down below the taller first one.
    EXPECT_EQ(host.list->visualRect(host.model.index(1)).top(),
        host.list->visualRect(host.model.index(0)).bottom() + 1);
}

TEST(MarriageDayListView, AClickOnADayTogglesItAndOnItsButtonsCopiesOrShares)
{
    using Part = MarriageDayListView::Part;
    ListHost host;
    host.field->setFocus();
    QWidget* viewport = host.list->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, host.centreOf(1, Part::card));
    ASSERT_EQ(host.toggles.count(), 1);
    EXPECT_EQ(host.toggles[0][0].toInt(), 1);
    // Each button is clicked on a different row, so a signal that carried the wrong row number
    // would show.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, host.centreOf(2, Part::copy));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, host.centreOf(0, Part::share));
    ASSERT_EQ(host.copies.count(), 1);
    EXPECT_EQ(host.copies[0][0].toInt(), 2);
    ASSERT_EQ(host.shares.count(), 1);
    EXPECT_EQ(host.shares[0][0].toInt(), 0);
    EXPECT_EQ(host.toggles.count(), 1); // the buttons do not toggle their day

    // Pressed on a button and released on its card: nothing, as with a button.
    QTest::mousePress(viewport, Qt::LeftButton, {}, host.centreOf(0, Part::copy));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, host.centreOf(0, Part::card));
    EXPECT_EQ(host.copies.count(), 1);
    EXPECT_EQ(host.toggles.count(), 1);
    EXPECT_TRUE(host.field->hasFocus()); // a click leaves the focus where it was
}

TEST(MarriageDayListView, TabStopsAtEachDayAndItsButtonsAndReturnActivatesThem)
{
    using Part = MarriageDayListView::Part;
    ListHost host;
    host.list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(host.list->hasFocus());
    EXPECT_EQ(host.list->currentIndex().row(), 0);
    EXPECT_EQ(host.list->focusedPart(), Part::card);
    // Only the spy listens to the signal, so the day stays closed and the stops that follow do not
    // shift.
    QTest::keyClick(host.list, Qt::Key_Space);
    ASSERT_EQ(host.toggles.count(), 1);
    EXPECT_EQ(host.toggles[0][0].toInt(), 0);

    // Within a day Tab goes from card to copy to share, then on to the next day's card. Return and
    // the keypad's Enter both press the part that has the focus.
    QTest::keyClick(host.list, Qt::Key_Tab);
    EXPECT_EQ(host.list->focusedPart(), Part::copy);
    QTest::keyClick(host.list, Qt::Key_Return);
    ASSERT_EQ(host.copies.count(), 1);
    QTest::keyClick(host.list, Qt::Key_Tab);
    EXPECT_EQ(host.list->focusedPart(), Part::share);
    QTest::keyClick(host.list, Qt::Key_Enter);
    ASSERT_EQ(host.shares.count(), 1);
    QTest::keyClick(host.list, Qt::Key_Tab);
    EXPECT_EQ(host.list->currentIndex().row(), 1);
    EXPECT_EQ(host.list->focusedPart(), Part::card);
    QTest::keyClick(host.list, Qt::Key_Backtab);
    EXPECT_EQ(host.list->currentIndex().row(), 0);
    EXPECT_EQ(host.list->focusedPart(), Part::share);

    // The arrows move by whole days: from the first day's share button, Down lands on the second
    // day's card.
    QTest::keyClick(host.list, Qt::Key_Down);
    EXPECT_EQ(host.list->currentIndex().row(), 1);
    EXPECT_EQ(host.list->focusedPart(), Part::card);
    QTest::keyClick(host.list, Qt::Key_Up);
    QTest::keyClick(host.list, Qt::Key_Up); // stays on the first day
    EXPECT_EQ(host.list->currentIndex().row(), 0);
    // This is still the one toggle from Space: neither the button presses nor the moves added
    // another.
    EXPECT_EQ(host.toggles.count(), 1);

    // Shift+Tab from below enters at the last day's share button; Tab leaves.
    host.after->setFocus();
    QTest::keyClick(host.after, Qt::Key_Backtab);
    ASSERT_TRUE(host.list->hasFocus());
    EXPECT_EQ(host.list->currentIndex().row(), 2);
    EXPECT_EQ(host.list->focusedPart(), Part::share);
    QTest::keyClick(host.list, Qt::Key_Tab);
    EXPECT_TRUE(host.after->hasFocus());
}
