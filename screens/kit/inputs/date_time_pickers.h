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

// A modal hour-and-minute picker opened on initial; seconds are not part of
// it; on the 12-hour clock "a" and "p" set AM and PM. The chosen time
// (seconds 0), or none when the user cancels.
[[nodiscard]] std::optional<QTime> showAppTimePicker(
    QWidget* parent, const QTime& initial, bool use24HourTime);

} // namespace velari::screens
