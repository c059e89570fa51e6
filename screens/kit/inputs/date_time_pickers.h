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
// it. The chosen time (seconds 0), or none when the user cancels.
[[nodiscard]] std::optional<QTime> showAppTimePicker(
    QWidget* parent, const QTime& initial, bool use24HourTime);

} // namespace velari::screens
