#pragma once

#include <QWidget>

class QBoxLayout;

namespace velari::screens {

// Two panes: side by side in the ratio primaryFlex : secondaryFlex, aligned
// to the top, on wide windows (1400 and more); stacked at full width below.
class ResponsiveColumns : public QWidget {
    Q_OBJECT
public:
    ResponsiveColumns(QWidget* primary, QWidget* secondary, int primaryFlex = 3,
        int secondaryFlex = 2, int gap = 24, QWidget* parent = nullptr);

    [[nodiscard]] bool isSideBySide() const { return m_sideBySide; }

private:
    void relayout();

    QWidget* m_primary;
    QWidget* m_secondary;
    int m_primaryFlex;
    int m_secondaryFlex;
    int m_gap;
    bool m_sideBySide = false;
    QBoxLayout* m_layout;
};

} // namespace velari::screens
