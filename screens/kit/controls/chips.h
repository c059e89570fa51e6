#pragma once

#include "screens/kit/theme/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace velari::screens {

class KeptShapedText;

enum class ChipKind {
    choice, // checkable; the selected chip is tinted
    action, // a click runs an action
    label, // a rounded coloured label, not interactive
};

// The chips Qt lacks: rounded labels with an optional leading icon, set in a
// FlowLayout where they wrap. Choice chips take the light saffron tint at
// 35 % when selected; label chips are tinted in their own colour.
class Chip : public QAbstractButton {
    Q_OBJECT
public:
    Chip(const QString& text, ChipKind kind = ChipKind::action, QWidget* parent = nullptr);
    ~Chip() override;

    void setLeadingIcon(std::optional<Icon> icon);
    // Label chips: text in the colour on a tint of it; choice chips: the selected fill.
    void setColor(const QColor& color);
    [[nodiscard]] ChipKind kind() const { return m_kind; }
    [[nodiscard]] QColor fillColor() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChipKind m_kind;
    std::optional<Icon> m_icon;
    std::optional<QColor> m_color;
    std::unique_ptr<KeptShapedText> m_shapedText;
};

} // namespace velari::screens
