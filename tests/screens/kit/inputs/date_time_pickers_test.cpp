#include "screens/kit/inputs/date_time_pickers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace velari::screens;

namespace {

struct SeenPicker {
    QString windowTitle;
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
    QTimer::singleShot(0, [&seen, choose] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen.windowTitle = dialog->windowTitle();
        for (const auto* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty()) seen.labels << label->text();
        auto* calendar = dialog->findChild<QCalendarWidget*>("appDatePickerCalendar");
        ASSERT_NE(calendar, nullptr);
        seen.first = calendar->minimumDate();
        seen.last = calendar->maximumDate();
        seen.selected = calendar->selectedDate();
        if (!choose.isValid()) return dialog->reject();
        calendar->setSelectedDate(choose);
        dialog->accept();
    });
    const auto picked = showAppDatePicker(&parent, options);
    return { picked, seen };
}

} // namespace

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
    EXPECT_EQ(seen.labels, QStringList { "Date of birth for numerology" });
    EXPECT_EQ(seen.first, QDate(1900, 1, 1));
    EXPECT_EQ(seen.last, QDate(2026, 1, 1));
    EXPECT_EQ(seen.selected, QDate(2026, 1, 1));
}

TEST(AppDatePickerOptions, AnEmptyHeadingShowsNoLineAboveTheCalendarAndCancelGivesNothing)
{
    AppDatePickerOptions options;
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
    const QDate first(1900, 1, 1);
    const QDate last(2100, 1, 1);
    struct Case {
        const char* text;
        bool dayFirst;
        QDate expected;
    };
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
        EXPECT_EQ(typed.date, std::optional<QDate>(c.expected)) << c.text;
        EXPECT_TRUE(typed.error.isEmpty()) << c.text;
    }
}

TEST(TypedDate, WhatItCannotReadOrOutsideTheSpanGivesALineAndNoDate)
{
    const QDate first(1900, 1, 1);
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
        EXPECT_FALSE(calendar->isDateEditEnabled());
        const bool dayFirst = localeWritesDayFirst();
        entry->setFocus();
        entry->selectAll();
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
        QTest::keyClicks(entry, "31/31/1985");
        QTest::keyClick(entry, Qt::Key_Return);
        afterBad = calendar->selectedDate();
        auto* line = dialog->findChild<QLabel*>("appDatePickerMessage");
        ASSERT_NE(line, nullptr);
        message = line->isVisible() ? line->text() : QString();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    AppDatePickerOptions options;
    options.initial = QDate(2000, 1, 1);
    const auto picked = showAppDatePicker(&parent, options);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterBad, QDate(2000, 1, 1)); // nothing changed
    EXPECT_TRUE(message.startsWith("Type the date as")) << message.toStdString();
    EXPECT_EQ(picked, std::nullopt);
}

TEST(AppTimePicker, AAndPSetAmAndPmOnTheTwelveHourClock)
{
    QWidget parent;
    parent.show();
    QTime afterP;
    QTime afterA;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QTimeEdit*>("appTimePickerEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_P);
        afterP = edit->time();
        QTest::keyClick(edit, Qt::Key_A);
        afterA = edit->time();
        QTest::keyClick(edit, Qt::Key_A);
        dialog->accept();
    });
    const auto picked = showAppTimePicker(&parent, QTime(9, 15), false);
    EXPECT_EQ(afterP, QTime(21, 15));
    EXPECT_EQ(afterA, QTime(9, 15));
    EXPECT_EQ(picked, QTime(9, 15));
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
        calendar->setCurrentPage(1800, 3);
        auto* yearButton = calendar->findChild<QToolButton*>("qt_calendar_yearbutton");
        ASSERT_NE(yearButton, nullptr);
        yearButton->click();
        QApplication::processEvents();
        auto* yearEdit = calendar->findChild<QSpinBox*>("qt_calendar_yearedit");
        ASSERT_NE(yearEdit, nullptr);
        ASSERT_TRUE(yearEdit->isVisible());
        EXPECT_EQ(yearEdit->value(), 1800);
        auto* line = yearEdit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The digits' own width fits inside the editor's text area.
        const int digits = line->fontMetrics().horizontalAdvance(QStringLiteral("1800"));
        EXPECT_GE(line->width(), digits + 4) << line->width() << " for " << digits;
        EXPECT_GE(line->height(), line->fontMetrics().height())
            << line->height() << " for " << line->fontMetrics().height();
        const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog->grab().save(folder + QStringLiteral("/date_picker_year_editor.png"));
        checked = true;
        dialog->reject();
    });
    (void)showAppDatePicker(&parent, AppDatePickerOptions {});
    EXPECT_TRUE(checked);
}
