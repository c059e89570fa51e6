#pragma once

#include "app/places/place_clock.h"
#include "engine/timing/marriage_muhurta.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>
#include <set>
#include <vector>

namespace velari::screens {

// One ranked day as the wizard shows it: the date, the rating chip, the note
// and, collapsed, the top window's line or, expanded, every best window.
struct MarriageDayRow {
    struct Window {
        QString name; // "Amrit (Day Choghadiya)"
        QString range; // "09:00 AM – 10:30 AM" on the ranking city's clock
        friend bool operator==(const Window&, const Window&) = default;
    };
    QString date; // "dd MMM yyyy"
    QString rating;
    QColor ratingColour;
    std::optional<QString> note;
    QString topLine; // empty for a day without windows
    std::vector<Window> windows;
    bool expanded = false;
    friend bool operator==(const MarriageDayRow&, const MarriageDayRow&) = default;
};

[[nodiscard]] std::vector<MarriageDayRow> marriageDayRows(
    const std::vector<engine::MarriageMuhurtaDay>& days, const app::PlaceClock& clock,
    const std::set<int>& expanded);

// The ranked days as a list model. A new set of rows of the same length
// changes only the rows that differ (an expanded or collapsed day).
class MarriageDayModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(std::vector<MarriageDayRow> rows);
    [[nodiscard]] const std::vector<MarriageDayRow>& rows() const { return m_rows; }
    [[nodiscard]] const MarriageDayRow& rowAt(int row) const;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<MarriageDayRow> m_rows;
};

// Where the parts of one day's card sit in its cell.
struct MarriageDayCardLayout {
    QRect box; // the card, inside its shadow room
    QRect date;
    QRect chip;
    QRect copy;
    QRect share;
    QRect note; // empty without a note
    QRect topLine; // empty when expanded or without windows
    std::vector<std::pair<QRect, QRect>> windows; // name and range, when expanded
    int height = 0; // of the whole cell
};

// Paints one ranked day as the wizard's card: its date, the rating chip, the
// copy and share buttons, the note and the windows.
class MarriageDayDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MarriageDayDelegate(QWidget* view);

    [[nodiscard]] MarriageDayCardLayout layoutFor(
        const MarriageDayRow& row, const QRect& cell) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QWidget* m_view;
    QFont m_plainFont;
    QFont m_boldFont;
    QFont m_chipFont;
};

// The ranked days, each as tall as its content, the list as tall as its rows
// (the page scrolls around it). A click on a day or Return, Enter or Space
// expands or collapses it; its copy and share buttons copy or share it. Tab
// goes from a day to its copy and share buttons and on to the next day, as
// it would through widgets; Up and Down move between days.
class MarriageDayListView : public QListView {
    Q_OBJECT
public:
    enum class Part { card, copy, share };

    explicit MarriageDayListView(QWidget* parent = nullptr);

    [[nodiscard]] MarriageDayDelegate* dayDelegate() const { return m_delegate; }
    [[nodiscard]] Part focusedPart() const { return m_part; }
    [[nodiscard]] std::optional<Part> hoveredPart(const QModelIndex& index) const;
    // The part at a point of the viewport, or none outside every card.
    [[nodiscard]] std::optional<std::pair<int, Part>> partAt(const QPoint& pos) const;
    [[nodiscard]] QRect partRect(int row, Part part) const;

signals:
    void toggleRequested(int row);
    void copyRequested(int row);
    void shareRequested(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QList<int>& roles = {}) override;
    void reset() override;

private:
    void activate(int row, Part part);
    void setFocusTo(int row, Part part);
    void fitHeight();
    void revealCurrent();

    MarriageDayDelegate* m_delegate;
    Part m_part = Part::card;
    QPoint m_hoverPos { -1, -1 };
    std::optional<std::pair<int, Part>> m_pressed;
};

} // namespace velari::screens
