#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <vector>

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

// A chip in its card's colour: filled with it at 12 %, bordered with it at
// 25 %, the text in the colour itself; a click follows the card's link.
class TintedChip : public QAbstractButton {
    Q_OBJECT
public:
    TintedChip(const QString& text, const QColor& color, QWidget* parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// The house view chips of the D1 pane: "D1 Whole Sign", "Bhava Chalit", the
// compact chart style toggle and the compact label size picker, wrapping 8
// pixels apart. Choosing a house view calls onHouseView (queued: the choice
// rebuilds the pane with the chip); the style and size go to the controller,
// and a failed write reads as under engine's state.
struct HouseViewChips {
    QWidget* area = nullptr;
    std::vector<QAbstractButton*> choices; // the two house view chips
};
[[nodiscard]] HouseViewChips buildHouseViewChips(app::AppController& controller,
    const app::JyotishService& engine, bool showChalit,
    std::function<void(bool chalit)> onHouseView, QWidget* parent);

} // namespace velari::screens
