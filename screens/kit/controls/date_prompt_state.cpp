/*
 * Holds what a date prompt has collected and turns it into one date on confirmation, and provides
 * a button that shows a day and opens a picker for it. The prompt's kind decides in pickedDate
 * whether the chosen day, its month or the chosen year counts.
 */
#include "screens/kit/controls/date_prompt_state.h"

#include "screens/kit/inputs/date_time_pickers.h"
#include "screens/kit/theme/icons.h"

#include <QLocale>

namespace velari::screens {

DatePromptState::DatePromptState(app::DatePromptKind promptKind, const QDateTime& now)
    : kind(promptKind)
    , selectedDate(now)
    , selectedYear(now.date().year())
    , builtYear(now.date().year())
{
}

std::vector<int> DatePromptState::yearChoices() const
{
    std::vector<int> years;
    // Counts from the year of building, not the selected one, so the list stays put as the user
    // chooses: 2026 offers 2025 to 2031.
    for (int y = builtYear - 1; y <= builtYear + 5; ++y)
        years.push_back(y);
    return years;
}

void DatePromptState::chooseMonth(int month)
{
    if (month < 1 || month > 12) return;
    // Day 1 exists in each month, so a selected 31st cannot produce an invalid date.
    selectedDate = QDateTime(QDate(selectedDate.date().year(), month, 1), QTime(0, 0));
}

QDateTime DatePromptState::pickedDate(const QDate& today) const
{
    switch (kind) {
    case app::DatePromptKind::forecast:
    case app::DatePromptKind::panchang:
        return selectedDate;
    case app::DatePromptKind::festival: {
        // The next time the month comes round: a December user can pick January.
        const int month = selectedDate.date().month();
        // In December 2025, January gives 1 January 2026, while December gives 1 December 2025, as
        // the current month does not count as past.
        const int year = month < today.month() ? today.year() + 1 : today.year();
        return QDateTime(QDate(year, month, 1), QTime(0, 0));
    }
    case app::DatePromptKind::varshaphalYear:
        return QDateTime(QDate(selectedYear, 1, 1), QTime(0, 0));
    }
    return selectedDate;
}

QString englishMonthName(int month)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).standaloneMonthName(month);
}

DatePromptButton::DatePromptButton(const QDate& date, QWidget* parent)
    : QPushButton(parent)
{
    setProperty("variant", QStringLiteral("outlined"));
    setIcon(toQIcon(Icons::calendarToday, palette().color(QPalette::ButtonText)));
    setCursor(Qt::PointingHandCursor);
    setDate(date);
    connect(this, &QPushButton::clicked, this, &DatePromptButton::pick);
}

// Does not emit dateChosen; only a pick does.
void DatePromptButton::setDate(const QDate& date)
{
    m_date = date;
    setText(QLocale(QLocale::English, QLocale::UnitedStates)
                .toString(date, QStringLiteral("MMM d, yyyy")));
}

AppDatePickerOptions DatePromptButton::pickerOptions() const
{
    // A prompt asks about a day of this era, not the birth dates the wider
    // span of the other pickers is for.
    AppDatePickerOptions options;
    options.first = QDate(1900, 1, 1);
    options.last = QDate(2100, 1, 1);
    options.initial = m_date;
    return options;
}

void DatePromptButton::pick()
{
    // With no date chosen, the button keeps its day and stays silent.
    if (const auto chosen = showAppDatePicker(this, pickerOptions())) {
        // Set before the signal, so slots that read date() see the new day.
        setDate(*chosen);
        emit dateChosen(*chosen);
    }
}

} // namespace velari::screens

#include "moc_date_prompt_state.cpp"
