#pragma once

#include <QDate>

#include <optional>

class QWidget;

namespace velari::screens {

// A modal month calendar from 1 January 1900 to 1 January 2100, opened on
// initial. The chosen date, or none when the user cancels.
[[nodiscard]] std::optional<QDate> showPanchangDatePicker(QWidget* parent, const QDate& initial);

} // namespace velari::screens
