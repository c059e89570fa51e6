#pragma once

#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace velari::screens {

struct Segment {
    QString label;
    std::optional<Icon> icon;
    QString tooltip;
};

// A row of joined segments with single selection, outlined in slate; the
// selected segment is filled (light saffron at 35 % unless set), no check mark.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedButton(
        std::vector<Segment> segments, int selected = 0, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    void setSelectedFill(const QColor& fill);
    [[nodiscard]] QAbstractButton* segmentButton(int index) const;

signals:
    void selectionChanged(int index);

private:
    std::vector<QAbstractButton*> m_buttons;
    int m_selected = -1;
    QColor m_fill;
};

} // namespace velari::screens
