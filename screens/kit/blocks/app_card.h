#pragma once

#include "screens/kit/actions/action_menu.h"

#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

class QLayoutItem;
class QVBoxLayout;
class QVariantAnimation;

namespace velari::screens {

// The card container of the application: a white box of radius 16 with a
// sand border and two soft shadows, painted by the card itself. Hovering
// tints the border saffron at 35 % and adds a third shadow, animated over
// 150 ms. With a tap action it reacts to clicks; with menu entries a right
// click or long press opens them. The card keeps a margin around its box for
// the shadows (shadowMargins). A card with a tap action takes the keyboard
// focus, shows the theme's focus ring and taps on Return, Enter or Space.
class AppCard : public QWidget {
    Q_OBJECT
public:
    explicit AppCard(QMargins insets, QWidget* parent = nullptr);
    AppCard(QWidget* child, QMargins insets, QWidget* parent = nullptr);

    static constexpr int Radius = 16;
    [[nodiscard]] static QMargins shadowMargins();

    // The column inside the insets; callers add their content here.
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    void setInsets(QMargins insets);
    [[nodiscard]] QMargins insets() const { return m_insets; }

    void setOnTap(std::function<void()> onTap);
    [[nodiscard]] bool isTappable() const { return static_cast<bool>(m_onTap); }
    void setActions(std::vector<ActionMenuItem> actions) { m_actions = std::move(actions); }
    [[nodiscard]] const std::vector<ActionMenuItem>& actions() const { return m_actions; }
    // Opens the context menu as a right click would; nullptr without entries.
    QMenu* openMenuAt(const QPoint& globalPos);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    [[nodiscard]] double hoverProgress() const { return m_hoverProgress; }
    // The box inside the shadow margins, in widget coordinates.
    [[nodiscard]] QRectF boxRect() const;
    [[nodiscard]] QColor borderColor() const;
    // Paints icon at the left of the place a layout item of the body keeps
    // for it, centred down its height: a heading's icon without a label of
    // its own to style, lay out and paint.
    void setPaintedIcon(QPixmap icon, QLayoutItem* place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateMargins();

    QVBoxLayout* m_body;
    QMargins m_insets;
    std::function<void()> m_onTap;
    std::vector<ActionMenuItem> m_actions;
    bool m_hovered = false;
    bool m_pressed = false;
    double m_hoverProgress = 0.0;
    QVariantAnimation* m_hoverAnimation;
    QPixmap m_icon;
    QLayoutItem* m_iconPlace = nullptr;
};

} // namespace velari::screens
