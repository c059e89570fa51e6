#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace velari::screens {

// The span every day picker offers.
inline const QDate PickerFirstDate { 1900, 1, 1 };
inline const QDate PickerLastDate { 2100, 1, 1 };

// A modal calendar from first to last, opened on initial (held inside the
// span). The chosen date, or none when the user cancels.
[[nodiscard]] std::optional<QDate> showAppDatePicker(QWidget* parent,
    const QDate& first = PickerFirstDate, const QDate& initial = QDate::currentDate(),
    const QDate& last = PickerLastDate, const QString& helpText = {});

// A modal hour-and-minute picker opened on initial; seconds are not part of
// it. The chosen time (seconds 0), or none when the user cancels.
[[nodiscard]] std::optional<QTime> showAppTimePicker(
    QWidget* parent, const QTime& initial, bool use24HourTime);

} // namespace velari::screens
