#include "screens/kit/inputs/date_time_pickers.h"

#include "app/settings/app_settings.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    QDialogButtonBox* okCancel(QDialog& dialog)
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
        for (auto* button : buttons->buttons())
            button->setIcon(QIcon()); // text buttons, as every dialog of the app

        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        return buttons;
    }

    QLabel* heading(const QString& text)
    {
        return makeLabel(text, secondaryTextStyle(13));
    }

    // The navigation bar, arrows and selection in the theme's saffron, not
    // the platform's highlight.
    void themeCalendar(QCalendarWidget* calendar)
    {
        const app::AppColors colors = appColorsOf(calendar);
        const QColor saffron(app::BrandColor::Saffron);
        calendar->setStyleSheet(
            QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
                           "QCalendarWidget QToolButton { color: %2; background: transparent;"
                           " border: none; padding: 4px 8px; font-weight: 600; }"
                           "QCalendarWidget QToolButton:hover, QCalendarWidget QToolButton:focus"
                           " { background: %3; border-radius: 8px; }"
                           "QCalendarWidget QAbstractItemView:enabled { color: %4; background: %5;"
                           " selection-background-color: %1; selection-color: %2; }"
                           "QCalendarWidget QAbstractItemView:disabled { color: %6; }")
                .arg(saffron.name(), QStringLiteral("#ffffff"),
                    QColor(255, 255, 255, 56).name(QColor::HexArgb), colors.textPrimary.name(),
                    colors.surface.name(), colors.border.name()));
        QPalette palette = calendar->palette();
        palette.setColor(QPalette::Highlight, saffron);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        calendar->setPalette(palette);
        if (auto* previous
            = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            previous->setIcon(toQIcon(Icons::chevronLeft, Qt::white));
        if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            next->setIcon(toQIcon(Icons::chevronRight, Qt::white));
    }

} // namespace

std::optional<QDate> showAppDatePicker(QWidget* parent, const AppDatePickerOptions& options)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("appDatePicker"));
    dialog.setWindowTitle(options.windowTitle);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(20, 16, 20, 12);
    if (!options.heading.isEmpty()) column->addWidget(heading(options.heading));
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("appDatePickerCalendar"));
    calendar->setDateRange(options.first, options.last);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setSelectedDate(std::clamp(options.initial, options.first, options.last));
    calendar->setMinimumSize(340, 260);
    themeCalendar(calendar);
    // A year typed in the bar, a month chosen from its menu or a step of the
    // arrows moves the selection with the page: the same day, in range. Enter
    // after typing a year then confirms that year, never the earlier date.
    QObject::connect(
        calendar, &QCalendarWidget::currentPageChanged, calendar, [calendar](int year, int month) {
            const QDate selected = calendar->selectedDate();
            if (selected.year() == year && selected.month() == month) return;
            const QDate first(year, month, 1);
            const QDate day(year, month, std::min(selected.day(), first.daysInMonth()));
            calendar->setSelectedDate(
                std::clamp(day, calendar->minimumDate(), calendar->maximumDate()));
        });
    column->addWidget(calendar);
    column->addWidget(okCancel(dialog));
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
}

std::optional<QDate> showAppDatePicker(QWidget* parent, const QDate& first, const QDate& initial,
    const QDate& last, const QString& helpText)
{
    AppDatePickerOptions options;
    options.first = first;
    options.initial = initial;
    options.last = last;
    if (!helpText.isEmpty()) options.heading = helpText;
    return showAppDatePicker(parent, options);
}

std::optional<QTime> showAppTimePicker(QWidget* parent, const QTime& initial, bool use24HourTime)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("appTimePicker"));
    dialog.setWindowTitle(QStringLiteral("Select time"));
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(20, 16, 20, 12);
    column->addWidget(heading(QStringLiteral("Select time")));
    auto* edit = new QTimeEdit;
    edit->setObjectName(QStringLiteral("appTimePickerEdit"));
    edit->setDisplayFormat(use24HourTime ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
    edit->setTime(QTime(initial.hour(), initial.minute()));
    edit->setWrapping(true);
    // Typed, or stepped with the arrow keys and the wheel: the style's
    // spin arrows do not fit the rounded field.
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignCenter);
    dialog.setMinimumWidth(300);
    QFont big = edit->font();
    big.setPixelSize(28);
    edit->setFont(big);
    edit->setMinimumWidth(220);
    column->addWidget(edit);
    column->addWidget(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QTime(edit->time().hour(), edit->time().minute());
}

} // namespace velari::screens
