#pragma once

#include "engine/timing/festival_calendar.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include <QAbstractListModel>
#include <QChar>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QListView;
class QStackedLayout;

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

[[nodiscard]] std::vector<CalendarRow> vrataRows(const engine::VrataCalendar& calendar);
[[nodiscard]] std::vector<CalendarRow> festivalRows(const engine::FestivalCalendar& calendar);
// What a transit event is, as a reader says it: "Sign change", "Turns
// retrograde", "Turns direct", "House change", "Sade Sati phase".
[[nodiscard]] QString transitEventLabel(engine::TransitEventType type);
// The Sade Sati phases and the planet events together, by date.
[[nodiscard]] std::vector<CalendarRow> transitRows(const engine::TransitCalendar& calendar);
[[nodiscard]] QString transitEmptyText(int year);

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
// text centred in the box.
class CalendarRangeList : public QWidget {
    Q_OBJECT
public:
    explicit CalendarRangeList(QWidget* parent = nullptr);
    void setRows(std::vector<CalendarRow> rows, const QString& emptyText);
    [[nodiscard]] CalendarRowModel* model() const { return m_model; }
    [[nodiscard]] QListView* view() const { return m_view; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] bool isEmptyShown() const;

private:
    CalendarRowModel* m_model;
    QListView* m_view;
    QLabel* m_empty;
    QStackedLayout* m_stack;
};

class VrataRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::VrataCalendar& calendar);
};

class FestivalRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::FestivalCalendar& calendar);
};

class TransitEventRangeList : public CalendarRangeList {
    Q_OBJECT
public:
    using CalendarRangeList::CalendarRangeList;
    void setCalendar(const engine::TransitCalendar& calendar);
};

} // namespace velari::screens
