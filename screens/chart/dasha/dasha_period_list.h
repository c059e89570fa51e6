#pragma once

// The period rows of the dasha browser: a list model of row values, a
// delegate that paints each row as a card, and a list view that plays the
// 220 ms switch (old rows fade out, new rows fade in sliding from the right)
// whenever the browser shows another list. The view is as tall as its rows
// and scrolls with the page around it: the page has one scroll bar, and the
// current row is kept in its view.

#include "engine/dasha/dasha_period.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <optional>
#include <string>
#include <vector>

class QVariantAnimation;

namespace velari::screens {

// One row as painted: its period and texts.
struct DashaRowData {
    engine::DashaPeriod period;
    std::string name; // the lord as shown: a Char sign by its name
    bool containsNow = false;
    bool inRunning = false;
    std::string tag; // "Now", "Birth" or empty
    std::string dates; // "dd MMM yyyy → dd MMM yyyy"
    std::string duration;
    std::string badge;
    double elapsed = 0; // 0..1, drawn only while the period contains now
    std::optional<engine::DashaLevel> below; // the pill's level; none on praana rows
};

// Sookshma and praana rows read their boundaries with the time of day on the
// kundli's clock (24-hour or AM/PM as use24HourTime says).
[[nodiscard]] std::vector<DashaRowData> dashaRows(const std::vector<engine::DashaPeriod>& periods,
    const std::vector<engine::DashaPeriod>& running, const engine::CivilDateTime& now,
    const engine::CivilDateTime& birth, bool use24HourTime = false,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);

class DashaPeriodModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<DashaRowData> rows);
    [[nodiscard]] const std::vector<DashaRowData>& rows() const { return m_rows; }
    [[nodiscard]] const DashaRowData& rowAt(int row) const { return m_rows.at(row); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<DashaRowData> m_rows;
};

class DashaPeriodListView;

class DashaPeriodDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 82;
    static constexpr int RowGap = 8;

    DashaPeriodDelegate(const DashaPeriodModel& model, DashaPeriodListView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const DashaPeriodModel& m_model;
    DashaPeriodListView& m_view;
};

class DashaPeriodListView : public QListView {
    Q_OBJECT
public:
    static constexpr int SwitchMs = 220;

    explicit DashaPeriodListView(QWidget* parent = nullptr);

    [[nodiscard]] DashaPeriodModel* periodModel() const { return m_model; }
    // Replaces the rows; with animate the switch is played.
    void showRows(std::vector<DashaRowData> rows, bool animate);
    // 0 at the start of the switch, 1 when the new rows stand in place.
    [[nodiscard]] double switchProgress() const { return m_progress; }
    [[nodiscard]] bool isSwitching() const;
    [[nodiscard]] int switchCount() const { return m_switches; }
    // The opacity and x offset the new rows are painted with now.
    [[nodiscard]] double revealOpacity() const;
    [[nodiscard]] double revealOffset() const;
    // Scrolls the page around the view so that the current row shows.
    void revealCurrentRow();
    // Makes row current without scrolling the page around the view: a page
    // just opened keeps its top in sight.
    void setCurrentRowInPlace(int row);
    // The height of every row, so the page around the view scrolls them.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void rowActivated(int row);
    void rowMenuRequested(int row, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    [[nodiscard]] int rowsHeight() const;

    DashaPeriodModel* m_model;
    QVariantAnimation* m_switch;
    QPixmap m_leaving;
    double m_progress = 1.0;
    int m_switches = 0;
    bool m_revealCurrent = true;
};

} // namespace velari::screens
