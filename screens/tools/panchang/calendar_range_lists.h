#pragma once

#include "engine/timing/festival_calendar.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"
#include "screens/tools/panchang/panchang_source.h"

#include <QAbstractListModel>
#include <QChar>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QListView;
class QStackedLayout;
class QToolButton;

namespace velari::screens {

// One row of a calendar list: title, subtitle, the date at the right end and,
// for transit events, the badge letter of the planet (null for none).
struct CalendarRow {
    QString title;
    QString subtitle;
    QString date; // "dd MMM yyyy"
    QChar badge;
    friend bool operator==(const CalendarRow&, const CalendarRow&) = default;
};

// The three calendar lists. Each opens on today: vratas for the next thirty
// days, festivals and transit events for the next twelve months.
enum class CalendarKind { vratas, festivals, transits };

// The date months later, its day kept where the month has it (31 Jan and one
// month give 28 or 29 Feb).
[[nodiscard]] engine::CivilDate addCalendarMonths(const engine::CivilDate& date, int months);
// The span a list shows from its first date.
[[nodiscard]] CalendarSpan calendarSpanFrom(CalendarKind kind, const engine::CivilDate& first);
// "17 Dec 2026 – 15 Jan 2027".
[[nodiscard]] QString calendarSpanText(const CalendarSpan& span);
// "No festivals from 17 Dec 2026 to 16 Dec 2027.", then "Next: Makar Sankranti
// on 14 Jan 2028." when a later entry is known.
[[nodiscard]] QString calendarEmptyText(
    CalendarKind kind, const CalendarSpan& span, const std::optional<CalendarRow>& next);

[[nodiscard]] std::vector<CalendarRow> vrataRows(const engine::VrataCalendar& calendar);
[[nodiscard]] std::vector<CalendarRow> festivalRows(const engine::FestivalCalendar& calendar);
// What a transit event is, as a reader says it: "Sign change", "Turns
// retrograde", "Turns direct", "House change", "Sade Sati phase".
[[nodiscard]] QString transitEventLabel(engine::TransitEventType type);
// The Sade Sati phases and the planet events together, by date.
[[nodiscard]] std::vector<CalendarRow> transitRows(const engine::TransitCalendar& calendar);

// The rows as a list model; the view paints only the rows in sight.
class CalendarRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, DateRole, BadgeRole };
    using QAbstractListModel::QAbstractListModel;
    void setRows(std::vector<CalendarRow> rows);
    [[nodiscard]] const std::vector<CalendarRow>& rows() const { return m_rows; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<CalendarRow> m_rows;
};

// A calendar as a scrolling list in a box of fixed height, or its empty
// text centred in the box, under a bar that names its span and moves it by
// a month or a year, or back to today.
class CalendarRangeList : public QWidget {
    Q_OBJECT
public:
    explicit CalendarRangeList(QWidget* parent = nullptr);
    void setRows(std::vector<CalendarRow> rows, const QString& emptyText);
    // The span shown; "Today" is offered when it does not start today.
    void setSpan(const CalendarSpan& span, bool startsToday);
    [[nodiscard]] CalendarRowModel* model() const { return m_model; }
    [[nodiscard]] QListView* view() const { return m_view; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QLabel* spanLabel() const { return m_spanLabel; }
    // "Previous year", "Previous month", "Today", "Next month", "Next year".
    [[nodiscard]] QToolButton* stepButton(const QString& name) const;
    [[nodiscard]] bool isEmptyShown() const;

signals:
    // The span's start moved by this many months (12 for a year).
    void stepRequested(int months);
    void todayRequested();

private:
    CalendarRowModel* m_model;
    QListView* m_view;
    QLabel* m_empty;
    QLabel* m_spanLabel;
    QStackedLayout* m_stack;
    std::vector<QToolButton*> m_steps;
};

class VrataRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::VrataCalendar& calendar, const CalendarSpan& span,
        const std::optional<engine::VrataEntry>& next = std::nullopt);
};

class FestivalRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::FestivalCalendar& calendar, const CalendarSpan& span,
        const std::optional<engine::FestivalEntry>& next = std::nullopt);
};

class TransitEventRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::TransitCalendar& calendar, const CalendarSpan& span,
        const std::optional<engine::TransitEvent>& next = std::nullopt);
};

} // namespace velari::screens
