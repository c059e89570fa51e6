#pragma once

#include "engine/common/time.h"

#include <QDate>

#include <optional>

class QWidget;

namespace velari::screens {

// A modal month calendar from 1 January 1900 to 1 January 2100, opened on
// initial. The chosen date, or none when the user cancels.
// The calendar's date for a civil date.
[[nodiscard]] inline QDate toQDate(const engine::CivilDate& date)
{
    return { date.year, date.month, date.day };
}

[[nodiscard]] std::optional<QDate> showPanchangDatePicker(QWidget* parent, const QDate& initial);

} // namespace velari::screens
