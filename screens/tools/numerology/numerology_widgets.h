#pragma once

#include "engine/numerology/numerology_engine.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace velari::screens {

// One step of the form's progress: number + ". " + label, with a filled check
// on a green tint once done, an empty circle on light beige while open.
class NumerologyStepChip : public QWidget {
    Q_OBJECT
public:
    NumerologyStepChip(int number, const QString& label, bool done, QWidget* parent = nullptr);

    void setDone(bool done);
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] QString text() const;

private:
    void restyle();

    QLabel* m_icon;
    QLabel* m_text;
    bool m_done = false;
};

// A number in its colour on a 10 % tint with a 35 % outline, the label above
// it and "Master" below it for 11, 22 and 33. A missing number reads "—".
class NumerologyNumberTile : public QWidget {
    Q_OBJECT
public:
    NumerologyNumberTile(const QString& label, std::optional<int> number, const QColor& colour,
        bool compact, QWidget* parent = nullptr);

    [[nodiscard]] QString numberText() const;
    [[nodiscard]] bool showsMaster() const { return m_master != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QLabel* m_number;
    QLabel* m_master = nullptr;
};

// How a Lo Shu cell is marked.
enum class LoShuTone { plain, missing, repeated };

// The 3 × 3 Lo Shu square, row by row 4 9 2 / 3 5 7 / 8 1 6: each cell its
// digit and "×" + count, or "—" when the digit is absent. Missing digits are
// tinted red, repeated ones green, the others light beige.
class LoShuGridView : public QWidget {
    Q_OBJECT
public:
    explicit LoShuGridView(const engine::LoShuGrid& grid, QWidget* parent = nullptr);

    // The digits in their cells, row by row.
    static constexpr std::array<int, 9> Arrangement { 4, 9, 2, 3, 5, 7, 8, 1, 6 };

    [[nodiscard]] QString countText(int digit) const;
    [[nodiscard]] LoShuTone tone(int digit) const;
    // The digit in a cell, row and column 0..2.
    [[nodiscard]] int digitAt(int row, int column) const;

private:
    engine::LoShuGrid m_grid;
    std::array<QLabel*, 9> m_counts {}; // by digit - 1
};

} // namespace velari::screens
