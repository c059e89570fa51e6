#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace velari::screens {

// The span every day picker offers.
inline const QDate PickerFirstDate { 1800, 1, 1 };
inline const QDate PickerLastDate { 2100, 1, 1 };

// How a day picker opens: its span, the day it opens on (held inside the
// span; the caller's, usually today on its clock), its window title and the
// line above the calendar (none when empty).
struct AppDatePickerOptions {
    QDate first = PickerFirstDate;
    QDate initial = PickerFirstDate;
    QDate last = PickerLastDate;
    QString windowTitle = QStringLiteral("Select date");
    QString heading = QStringLiteral("Select date");
};

// A date typed into the picker's entry: the date, or the line the entry
// shows under it (and nothing changes).
struct TypedDate {
    std::optional<QDate> date;
    QString error;
};

// Reads the forms people type, in their day-month order (dayFirst: 12/07
// is 12 July; otherwise 7 December): "12071996", "12/07/1996", "12-7-1996",
// "12 7 1996", "12.07.1996", "12 Jul 1996" and "1996-07-12" (a year first is
// always year, month, day). A date it cannot read, a day that does not exist
// or one outside first..last gives its error.
[[nodiscard]] TypedDate parseTypedDate(
    const QString& text, bool dayFirst, const QDate& first, const QDate& last);

// True when the user's locale writes the day before the month.
[[nodiscard]] bool localeWritesDayFirst();

// A modal calendar as the options say. The chosen date, or none when the
// user cancels.
[[nodiscard]] std::optional<QDate> showAppDatePicker(
    QWidget* parent, const AppDatePickerOptions& options);

// A modal calendar from first to last, opened on initial (held inside the
// span), under helpText ("Select date" when empty). The chosen date, or none
// when the user cancels.
[[nodiscard]] std::optional<QDate> showAppDatePicker(QWidget* parent, const QDate& first,
    const QDate& initial, const QDate& last = PickerLastDate, const QString& helpText = {});

// A time typed into the time picker: the time (seconds 0), or the line the
// picker shows under its entry (and nothing changes).
struct TypedTime {
    std::optional<QTime> time;
    QString error;
};

// Reads "9:30", "09:30", "0930", "21:05" and, with AM or PM after it (or
// just "a" or "p"), "9:30 pm" and "12:05 AM". An hour or minute that does not
// exist ("25:00", "13:75", "13:00 PM") gives its error, never a nearby time.
[[nodiscard]] TypedTime parseTypedTime(const QString& text);

// The picker's own form of a time: "09:30" on the 24-hour clock, "09:30 AM"
// on the 12-hour one.
[[nodiscard]] QString timeEntryText(const QTime& time, bool use24HourTime);

// A modal hour-and-minute picker opened on initial; seconds are not part of
// it. The time is typed, or stepped with the arrow keys (a minute) and Page
// Up and Page Down (an hour); on the 12-hour clock "a" and "p" set AM and PM.
// A time that does not exist shows why under the entry and keeps the dialog
// open. The chosen time (seconds 0), or none when the user cancels.
[[nodiscard]] std::optional<QTime> showAppTimePicker(
    QWidget* parent, const QTime& initial, bool use24HourTime);

} // namespace velari::screens
