#pragma once

#include "app/settings/app_enums.h"
#include "screens/kit/inputs/date_time_pickers.h"

#include <QDateTime>
#include <QPushButton>
#include <QString>

#include <vector>

namespace velari::screens {

// What a date prompt holds while it is on screen: a day (with the time it
// was made) and a year, both starting at the moment the prompt was built.
struct DatePromptState {
    app::DatePromptKind kind = app::DatePromptKind::forecast;
    QDateTime selectedDate;
    int selectedYear = 0;
    int builtYear = 0; // the year of the moment the prompt was built

    DatePromptState(app::DatePromptKind kind, const QDateTime& now);

    // The years a yearly prompt offers: last year to five years ahead.
    [[nodiscard]] std::vector<int> yearChoices() const;
    // Chooses a month of a monthly prompt: its first day, this year.
    void chooseMonth(int month);
    // The date "Use this date" hands back, given the moment it is pressed:
    // the day as chosen; the first of the month at midnight, next year for a
    // month already past; 1 January of the chosen year at midnight.
    [[nodiscard]] QDateTime pickedDate(const QDate& today) const;
};

// The full English name of a month (1 to 12).
[[nodiscard]] QString englishMonthName(int month);

// The outlined calendar button of a day prompt: shows the day as "Mar 5,
// 2026" and opens the day picker (1 January 1900 to 1 January 2100) on it.
class DatePromptButton : public QPushButton {
    Q_OBJECT

public:
    explicit DatePromptButton(const QDate& date, QWidget* parent = nullptr);

    void setDate(const QDate& date);
    [[nodiscard]] QDate date() const { return m_date; }
    // The picker it opens: 1 January 1900 to 1 January 2100, on the day shown.
    [[nodiscard]] AppDatePickerOptions pickerOptions() const;

signals:
    void dateChosen(const QDate& date);

private:
    void pick();

    QDate m_date;
};

} // namespace velari::screens
