#pragma once

#include "screens/kit/theme/icons.h"

#include <QWidget>

namespace velari::screens {

// An icon in a colour on a rounded tile of that colour at 12 % opacity
// (radius 10), as section headers and analysis tiles lead with.
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(Icon icon, const QColor& color, int iconSize = 22, int padding = 8,
        QWidget* parent = nullptr);

    [[nodiscard]] Icon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
    QColor m_color;
    int m_iconSize;
};

} // namespace velari::screens
