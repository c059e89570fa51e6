/*
 * Drives the app's date and time pickers the way a user would and checks the parsers behind their
 * typed entries. A picker call does not return until its dialog is answered, so each dialog test
 * queues a zero-delay timer first. That timer fires once the picker is open, finds the dialog as
 * the active modal widget, copies what it shows, types or picks, and closes it. The copies and the
 * picker's answer are then compared after the call returns. The parser tests need no dialog: they
 * run tables of typed text through parseTypedDate and parseTypedTime and expect either a value or
 * the exact line shown to the user.
 */
#include "screens/kit/inputs/date_time_pickers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace velari::screens;

namespace {

// Plain copies of what the dialog showed, so the expectations can run after the picker has been
// answered.
struct SeenPicker {
    QString windowTitle;
    // Texts of the labels that are not empty, wherever they sit in the dialog.
    QStringList labels;
    QDate first;
    QDate last;
    QDate selected;
};

// Opens the picker with options, records what it shows and picks `choose`
// (or cancels when it is invalid); the picker's answer and what was seen.
std::pair<std::optional<QDate>, SeenPicker> openPicker(
    const AppDatePickerOptions& options, const QDate& choose)
{
    QWidget parent;
    parent.show();
    SeenPicker seen;
    // Must be queued before showAppDatePicker, which keeps control until the dialog closes.
    // Capturing seen by reference works because this function is still waiting in that call when
    // the lambda runs.
    QTimer::singleShot(0, [&seen, choose] {
        // With no modal widget, or one that is not a dialog, the cast gives null and the assertion
        // reports it. ASSERT macros return without a value, so this lambda has to return void.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen.windowTitle = dialog->windowTitle();
        // The search takes in hidden labels too, so a label counts by having text and not by being
        // visible.
        for (const auto* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty()) seen.labels << label->text();
        auto* calendar = dialog->findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(calendar, nullptr);
        seen.first = calendar->minimumDate();
        seen.last = calendar->maximumDate();
        // Read before setSelectedDate below; otherwise this would record the test's own choice and
        // not the day the picker opened on.
        seen.selected = calendar->selectedDate();
        // A default QDate is invalid, which is how a test asks for Cancel. The return type stays
        // void because reject() returns void.
        if (!choose.isValid()) return dialog->reject();
        calendar->setSelectedDate(choose);
        dialog->accept();
    });
    const auto picked = showAppDatePicker(&parent, options);
    return { picked, seen };
}

} // namespace

// The opening day is pulled back into the span: 1 June 2030 lies after the last day, 1 January
// 2026, so the calendar must open on 1 January 2026. The day then chosen, 9 March 1984, is well
// inside the span and comes back unchanged.
TEST(AppDatePickerOptions, TheTitleHeadingAndSpanAreTheCallersAndTheOpeningDayStaysInside)
{
    AppDatePickerOptions options;
    options.first = QDate(1900, 1, 1);
    options.initial = QDate(2030, 6, 1); // after the span's end
    options.last = QDate(2026, 1, 1);
    options.windowTitle = "Date of birth";
    options.heading = "Date of birth for numerology";
    const auto [picked, seen] = openPicker(options, QDate(1984, 3, 9));
    EXPECT_EQ(picked, QDate(1984, 3, 9));
    EXPECT_EQ(seen.windowTitle, "Date of birth");
    // A list of exactly one entry also proves that no other label in the dialog carries text.
    EXPECT_EQ(seen.labels, QStringList { "Date of birth for numerology" });
    EXPECT_EQ(seen.first, QDate(1900, 1, 1));
    EXPECT_EQ(seen.last, QDate(2026, 1, 1));
    EXPECT_EQ(seen.selected, QDate(2026, 1, 1));
}

TEST(AppDatePickerOptions, AnEmptyHeadingShowsNoLineAboveTheCalendarAndCancelGivesNothing)
{
    // First and last are left alone here, so the span expectations below check the defaults of the
    // options, PickerFirstDate and PickerLastDate.
    AppDatePickerOptions options;
    // 29 February exists because 2024 is a leap year, and it must survive as the opening day
    // without being moved.
    options.initial = QDate(2024, 2, 29);
    options.windowTitle = "Pick date";
    options.heading.clear();
    const auto [picked, seen] = openPicker(options, QDate());
    EXPECT_EQ(picked, std::nullopt);
    EXPECT_EQ(seen.windowTitle, "Pick date");
    EXPECT_TRUE(seen.labels.isEmpty());
    EXPECT_EQ(seen.first, PickerFirstDate);
    EXPECT_EQ(seen.last, PickerLastDate);
    EXPECT_EQ(seen.selected, QDate(2024, 2, 29));
}

// Covers the overload that takes dates in place of options. It must supply "Select date" itself,
// both as window title and as heading, since the caller passes neither.
TEST(AppDatePickerOptions, TheOlderCallKeepsItsSelectDateHeadingAndTitle)
{
    QWidget parent;
    parent.show();
    QString title;
    QStringList labels;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (const auto* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty()) labels << label->text();
        dialog->reject();
    });
    EXPECT_EQ(showAppDatePicker(&parent, PickerFirstDate, QDate(2024, 2, 29)), std::nullopt);
    EXPECT_EQ(title, "Select date");
    EXPECT_EQ(labels, QStringList { "Select date" });
}

TEST(TypedDate, ReadsTheFormsPeopleTypeInTheirDayMonthOrder)
{
    // The first day is itself allowed: the last row, 01/01/1900, falls exactly on it and must be
    // accepted.
    const QDate first(1900, 1, 1);
    const QDate last(2100, 1, 1);
    struct Case {
        const char* text;
        // Settles the order only where the text leaves it open. "12/07/1996" with true and
        // "07/12/1996" with false both mean 12 July, while a leading year or a month name gives
        // the same day under either setting.
        bool dayFirst;
        QDate expected;
    };
    // Eight digits without separators can start with the day, the month or the year. "12071996" is
    // 12 July when the day comes first, "07121996" is 12 July when the month does, and "19960712"
    // must be read year first, because 96 cannot be a month.
    const Case cases[] = {
        { "12071996", true, QDate(1996, 7, 12) },
        { "12/07/1996", true, QDate(1996, 7, 12) },
        { "12-7-1996", true, QDate(1996, 7, 12) },
        { "12 7 1996", true, QDate(1996, 7, 12) },
        { "12.07.1996", true, QDate(1996, 7, 12) },
        { " 12 / 07 / 1996 ", true, QDate(1996, 7, 12) },
        { "1996-07-12", true, QDate(1996, 7, 12) },
        { "1996-07-12", false, QDate(1996, 7, 12) },
        { "12 Jul 1996", true, QDate(1996, 7, 12) },
        { "12 july 1996", false, QDate(1996, 7, 12) },
        { "Jul 12 1996", true, QDate(1996, 7, 12) },
        { "21 3 1985", true, QDate(1985, 3, 21) },
        { "07/12/1996", false, QDate(1996, 7, 12) },
        { "07121996", false, QDate(1996, 7, 12) },
        { "19960712", true, QDate(1996, 7, 12) },
        { "01/01/1900", true, QDate(1900, 1, 1) },
    };
    for (const Case& c : cases) {
        const TypedDate typed = parseTypedDate(QString::fromUtf8(c.text), c.dayFirst, first, last);
        // Every row shares this line, so the typed text is added to the failure message to tell
        // which one broke.
        EXPECT_EQ(typed.date, std::optional<QDate>(c.expected)) << c.text;
        EXPECT_TRUE(typed.error.isEmpty()) << c.text;
    }
}

// The refusals come in kinds, each with its own line. "12/13/1996" has month 13 and gets the
// general hint, "31/02/1996" has a real month but no such day, and "12/07/1899" is a real date
// before the span. A two-digit year is refused and not guessed.
TEST(TypedDate, WhatItCannotReadOrOutsideTheSpanGivesALineAndNoDate)
{
    const QDate first(1900, 1, 1);
    // Both ends are quoted in the range message, so changing this day or the first one means
    // changing the expected texts as well.
    const QDate last(2026, 12, 16);
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "", "Type the date as 12/07/1996 or 12 Jul 1996" },
        { "yesterday", "Type the date as 12/07/1996 or 12 Jul 1996" },
        { "12/13/1996", "Type the date as 12/07/1996 or 12 Jul 1996" },
        { "1207196", "Type the date as 12/07/1996 or 12 Jul 1996" },
        { "12/07/96", "Type the year with four digits" },
        { "31/02/1996", "February 1996 has no day 31" },
        { "29/02/2023", "February 2023 has no day 29" },
        { "12/07/1899", "Choose a date from 01 Jan 1900 to 16 Dec 2026" },
        { "01/01/2027", "Choose a date from 01 Jan 1900 to 16 Dec 2026" },
    };
    for (const Case& c : cases) {
        const TypedDate typed = parseTypedDate(QString::fromUtf8(c.text), true, first, last);
        EXPECT_FALSE(typed.date.has_value()) << c.text;
        EXPECT_EQ(typed.error.toStdString(), c.error) << c.text;
    }
    // The example inside the hint follows the order in force: month first turns 12/07/1996 into
    // 07/12/1996 and puts Jul before the day.
    EXPECT_EQ(parseTypedDate("x", false, first, last).error.toStdString(),
        "Type the date as 07/12/1996 or Jul 12 1996");
}

TEST(TypedDate, TheEntryMovesTheCalendarAndAnUnreadableDateChangesNothing)
{
    QWidget parent;
    parent.show();
    QDate afterGood;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* entry = dialog->findChild<QLineEdit*>("appDatePickerEntry");
        auto* calendar = dialog->findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(calendar, nullptr);
        // QCalendarWidget can open a date editor of its own when keys are typed on it. It has to
        // stay off so that the picker's entry is the one place where a date is typed.
        EXPECT_FALSE(calendar->isDateEditEnabled());
        // The test types in the order of the locale it runs under, so it does not depend on the
        // machine's settings.
        const bool dayFirst = localeWritesDayFirst();
        entry->setFocus();
        // Selecting the text first makes the typed digits replace what the entry held, not add to
        // it.
        entry->selectAll();
        // Day 21 cannot be a month, so reading the digits in the wrong order could not quietly
        // give another valid date.
        QTest::keyClicks(entry, dayFirst ? "21031985" : "03211985");
        QTest::keyClick(entry, Qt::Key_Return);
        afterGood = calendar->selectedDate();
        // Enter also chose the date and closed the picker.
        if (dialog->isVisible()) dialog->reject();
    });
    AppDatePickerOptions options;
    options.initial = QDate(2000, 1, 1);
    const auto picked = showAppDatePicker(&parent, options);
    // Enter on a good date chooses it.
    EXPECT_EQ(afterGood, QDate(1985, 3, 21));
    EXPECT_EQ(picked, QDate(1985, 3, 21));
}

TEST(TypedDate, AnUnreadableDateKeepsThePickerOpenWithItsLine)
{
    QWidget parent;
    parent.show();
    QDate afterBad;
    QString message;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* entry = dialog->findChild<QLineEdit*>("appDatePickerEntry");
        auto* calendar = dialog->findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(entry, nullptr);
        entry->setFocus();
        entry->selectAll();
        // 31 is no month in either order, so this text is unreadable whatever the locale, and the
        // expected line is the general hint.
        QTest::keyClicks(entry, "31/31/1985");
        QTest::keyClick(entry, Qt::Key_Return);
        afterBad = calendar->selectedDate();
        auto* line = dialog->findChild<QLabel*>("appDatePickerMessage");
        ASSERT_NE(line, nullptr);
        // A message counts only while it is visible, so text left in a hidden label gives an empty
        // string and fails the check below.
        message = line->isVisible() ? line->text() : QString();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    AppDatePickerOptions options;
    options.initial = QDate(2000, 1, 1);
    const auto picked = showAppDatePicker(&parent, options);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterBad, QDate(2000, 1, 1)); // nothing changed
    // Only the start is compared, since the example dates that follow depend on the locale's
    // order.
    EXPECT_TRUE(message.startsWith("Type the date as")) << message.toStdString();
    EXPECT_EQ(picked, std::nullopt);
}

TEST(AppTimePicker, AAndPSetAmAndPmOnTheTwelveHourClock)
{
    QWidget parent;
    parent.show();
    QString afterP;
    QString afterA;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("appTimePickerEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        // The letter changes the half of the day and leaves the digits alone: 09:15 AM becomes
        // 09:15 PM.
        QTest::keyClick(edit, Qt::Key_P);
        afterP = edit->text();
        QTest::keyClick(edit, Qt::Key_A);
        afterA = edit->text();
        // A second A must leave AM in place. If the key toggled, the picker would answer 21:15 and
        // not 9:15.
        QTest::keyClick(edit, Qt::Key_A);
        dialog->accept();
    });
    const auto picked = showAppTimePicker(&parent, QTime(9, 15), false);
    EXPECT_EQ(afterP, "09:15 PM");
    EXPECT_EQ(afterA, "09:15 AM");
    EXPECT_EQ(picked, QTime(9, 15));
}

// What people type is read as typed; an hour or a minute that does not exist
// is refused with its reason, never bent into another time.
TEST(ParseTypedTime, ReadsTheUsualFormsAndRefusesImpossibleTimes)
{
    struct Case {
        const char* text;
        // A default QTime is invalid and marks a row that must be refused. Midnight is QTime(0,
        // 0), which is valid, so the two cannot be confused.
        QTime time;
        const char* error;
    };
    // On the 12-hour clock 12 AM is hour 0, so "12:05 AM" is 00:05, while "12:05 p.m." stays 12:05
    // and "9:30 pm" becomes 21:30. Four bare digits split into hour and minute, so "2500" is
    // refused for its hour. A single minute digit, as in "9:5", is not taken as a time.
    const Case cases[] = {
        { "9:30", QTime(9, 30), "" },
        { "09:30", QTime(9, 30), "" },
        { "0930", QTime(9, 30), "" },
        { "21.05", QTime(21, 5), "" },
        { " 23:59 ", QTime(23, 59), "" },
        { "00:00", QTime(0, 0), "" },
        { "9:30 pm", QTime(21, 30), "" },
        { "9:30PM", QTime(21, 30), "" },
        { "12:05 AM", QTime(0, 5), "" },
        { "12:05 p.m.", QTime(12, 5), "" },
        { "7 a", QTime(7, 0), "" },
        { "25:00", {}, "There is no hour 25: hours run from 00 to 23" },
        { "2500", {}, "There is no hour 25: hours run from 00 to 23" },
        { "13:75", {}, "There is no minute 75: minutes run from 00 to 59" },
        { "13:00 PM", {}, "There is no hour 13 on the 12-hour clock: hours run from 1 to 12" },
        { "0:30 am", {}, "There is no hour 0 on the 12-hour clock: hours run from 1 to 12" },
        { "9:5", {}, "Type the time as hh:mm, such as 09:30 or 9:30 PM" },
        { "", {}, "Type the time as hh:mm, such as 09:30 or 9:30 PM" },
        { "noon", {}, "Type the time as hh:mm, such as 09:30 or 9:30 PM" },
        { "12:30:15", {}, "Type the time as hh:mm, such as 09:30 or 9:30 PM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedTime typed = parseTypedTime(QString::fromUtf8(c.text));
        // The row's own time picks the branch: a valid one expects that time and no error, an
        // invalid one expects no time and the exact reason.
        if (c.time.isValid()) {
            EXPECT_EQ(typed.time, c.time);
            EXPECT_TRUE(typed.error.isEmpty());
        } else {
            EXPECT_FALSE(typed.time.has_value());
            EXPECT_EQ(typed.error.toStdString(), c.error);
        }
    }
}

// "25:00" typed and OK pressed: the dialog stays open with the reason under
// the entry; Cancel then gives nothing, so the caller's time is unchanged.
// Typed afresh, a real time is taken; the arrows step round the clock. With
// VELARI_SCREENSHOT_DIR set, the refusal is written there as a picture.
TEST(AppTimePicker, AnImpossibleTimeIsRefusedInlineAndChangesNothing)
{
    QWidget parent;
    parent.show();
    bool stillOpen = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("appTimePickerEdit");
        auto* message = dialog->findChild<QLabel*>("appTimePickerMessage");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(message, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "25:00");
        QTest::keyClick(edit, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        // Asks whether the label would show within the dialog, and leaves the text empty if the
        // label itself is hidden.
        shown = message->isVisibleTo(dialog) ? message->text() : QString();
        const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            // The refusal line may need more room than the dialog had, so its size is adjusted
            // before it is drawn to the picture.
            dialog->adjustSize();
            dialog->grab().save(folder + QStringLiteral("/time_picker_refused.png"));
        }
        dialog->reject();
    });
    EXPECT_EQ(showAppTimePicker(&parent, QTime(14, 0), true), std::nullopt);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown, "There is no hour 25: hours run from 00 to 23");

    QString stepped;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("appTimePickerEdit");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "23:59");
        // One minute up from 23:59 wraps to 00:00. Page Down then goes back an hour, to 23:00,
        // which is the time Return hands over.
        QTest::keyClick(edit, Qt::Key_Up);
        stepped = edit->text();
        QTest::keyClick(edit, Qt::Key_PageDown);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(showAppTimePicker(&parent, QTime(14, 0), true), QTime(23, 0));
    EXPECT_EQ(stepped, "00:00");
}

// The year typed in the calendar's bar shows whole: four digits and the
// arrows, at the theme's type size. With VELARI_SCREENSHOT_DIR set, the
// picker with its year editor open is written there as a picture.
TEST(AppDatePickerOptions, TheYearEditorShowsTheWholeYear)
{
    QWidget parent;
    parent.show();
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* calendar = dialog->findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(calendar, nullptr);
        // Turns the calendar to March 1800 without selecting a day, so the year button and its
        // editor have a four-digit year to show.
        calendar->setCurrentPage(1800, 3);
        // These object names belong to Qt's own children of QCalendarWidget and are not set by the
        // picker, so a different Qt release could make the lookups fail.
        auto* yearButton = calendar->findChild<QToolButton*>("qt_calendar_yearbutton");
        ASSERT_NE(yearButton, nullptr);
        yearButton->click();
        // Lets the editor be shown and laid out before its size is measured.
        QApplication::processEvents();
        auto* yearEdit = calendar->findChild<QSpinBox*>("qt_calendar_yearedit");
        ASSERT_NE(yearEdit, nullptr);
        ASSERT_TRUE(yearEdit->isVisible());
        EXPECT_EQ(yearEdit->value(), 1800);
        auto* line = yearEdit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The digits' own width fits inside the editor's text area.
        const int digits = line->fontMetrics().horizontalAdvance(QStringLiteral("1800"));
        // The four extra pixels leave some room beside the digits, so a line edit exactly as wide
        // as the text fails.
        EXPECT_GE(line->width(), digits + 4) << line->width() << " for " << digits;
        EXPECT_GE(line->height(), line->fontMetrics().height())
            << line->height() << " for " << line->fontMetrics().height();
        const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog->grab().save(folder + QStringLiteral("/date_picker_year_editor.png"));
        // Set after the measurements, so the check at the end also proves that they were reached.
        checked = true;
        dialog->reject();
    });
    (void)showAppDatePicker(&parent, AppDatePickerOptions {});
    EXPECT_TRUE(checked);
}
