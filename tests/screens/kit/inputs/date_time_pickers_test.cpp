#include "screens/kit/inputs/date_time_pickers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QTimer>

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
