#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;

namespace velari::screens {

// A row of tabs for windows too narrow for a side rail. Each tab is its own
// keyboard stop, as the rail's destinations are: Tab reaches it, Return,
// Enter or Space selects it, and Left and Right select the neighbour as in a
// tab bar. The selected tab has a saffron label over a saffron line. A row
// wider than its place scrolls sideways and keeps the focused tab in sight.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(const QStringList& labels, QWidget* parent = nullptr);

    // Selects the tab; currentChanged follows when it changes. Out-of-range
    // indexes are ignored.
    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] int count() const { return static_cast<int>(m_buttons.size()); }
    [[nodiscard]] QAbstractButton* tabButton(int index) const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int from, int by);

    QScrollArea* m_scroll;
    std::vector<QAbstractButton*> m_buttons;
    int m_current = -1;
};

} // namespace velari::screens
