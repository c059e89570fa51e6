#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velari::screens {

// "Mon, 5/1/2026": short weekday, day/month/year without zero padding.
[[nodiscard]] QString dayNavigatorDateText(const QDate& date);
// "Today" on today's date, else "Selected date".
[[nodiscard]] QString dayNavigatorHeading(const QDate& date, const QDate& today);

struct DayNavigatorActions {
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onPick;
    std::function<void()> onToday;
};

// The day stepper of date-based screens. It only reports the user's intent;
// the screen that holds it changes the date and calls setDate.
class DayNavigator : public QWidget {
    Q_OBJECT
public:
    // today: the holder's, on its clock; it decides the heading and the
    // "Today" button.
    DayNavigator(const QDate& date, const QDate& today, DayNavigatorActions actions,
        QWidget* parent = nullptr);

    void setDate(const QDate& date, const QDate& today);
    [[nodiscard]] QString headingText() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QPushButton* todayButton() const { return m_today; }

private:
    DayNavigatorActions m_actions;
    QLabel* m_heading;
    QLabel* m_date;
    QPushButton* m_today;
};

} // namespace velari::screens
