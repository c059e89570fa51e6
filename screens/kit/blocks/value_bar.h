#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace velari::screens {

// value / max clamped to [0, 1]; 0 when max is not above 0.
[[nodiscard]] double valueBarRatio(double value, double max);
// The given colour, else by ratio: green from 0.75, saffron from 0.5, orange
// from 0.35, error red below.
[[nodiscard]] QColor valueBarColor(double ratio, const std::optional<QColor>& color = std::nullopt);
// valueText when given, else the value with exactly one decimal.
[[nodiscard]] QString valueBarText(double value, const std::optional<QString>& valueText);

// A labelled value over a 7-pixel bar filled to the ratio.
class ValueBar : public QWidget {
    Q_OBJECT
public:
    ValueBar(const QString& label, double value, double max,
        std::optional<QString> valueText = std::nullopt, std::optional<QColor> color = std::nullopt,
        QWidget* parent = nullptr);

    [[nodiscard]] double ratio() const { return m_ratio; }
    [[nodiscard]] QColor barColor() const { return m_color; }
    [[nodiscard]] QString valueText() const;

private:
    double m_ratio;
    QColor m_color;
    QLabel* m_value;
};

} // namespace velari::screens
