/*
 * Opens the app's date picker on a given date, with its own window title and no heading, and
 * passes on the result.
 */
#include "screens/tools/panchang/panchang_date_dialog.h"

#include "screens/kit/inputs/date_time_pickers.h"

namespace velari::screens {

std::optional<QDate> showPanchangDatePicker(QWidget* parent, const QDate& initial)
{
    AppDatePickerOptions options;
    options.initial = initial;
    options.windowTitle = QStringLiteral("Pick date");
    options.heading.clear();
    return showAppDatePicker(parent, options);
}

} // namespace velari::screens
