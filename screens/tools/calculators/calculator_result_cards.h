#pragma once

#include "engine/calculators/calculator_results.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velari::screens {

inline constexpr const char* IdlePlaceholderText
    = "Enter birth details and click Calculate to see results.";
inline constexpr const char* CalculatingText = "Calculating…";
inline constexpr const char* RemedyDisclaimerText
    = "For personal guidance only. Gemstones and rituals vary by tradition — consult a qualified "
      "Jyotishi before wearing stones.";

// A full-width verdict box: grey when cancelled, else green when favourable,
// else orange; filled with the colour at 12 %, outlined at 35 %.
class CalculatorStatusBanner : public QWidget {
    Q_OBJECT
public:
    CalculatorStatusBanner(
        const QString& text, bool favourable, bool cancelled, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QLabel* m_text;
};

// One rule of a dosha: a green filled check when it holds, a grey circle when not.
class CalculatorRuleRow : public QWidget {
    Q_OBJECT
public:
    CalculatorRuleRow(const QString& label, bool satisfied, QWidget* parent = nullptr);
    [[nodiscard]] bool isSatisfied() const { return m_satisfied; }

private:
    bool m_satisfied;
};

// A failed run: the red error icon, the message beside it, "Retry" below.
class CalculatorErrorCard : public QWidget {
    Q_OBJECT
public:
    CalculatorErrorCard(
        const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }

private:
    QLabel* m_message;
    QPushButton* m_retry;
};

// A spinner over "Calculating…".
class CalculatingPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit CalculatingPlaceholder(QWidget* parent = nullptr);
};

// "Enter birth details and click Calculate to see results."
class CalculatorIdlePlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorIdlePlaceholder(QWidget* parent = nullptr);
};

// The card of one result, and the remedy disclaimer below it when asked for.
// A result of another type than the one shown before fades in over 200 ms.
class CalculatorResultView : public QWidget {
    Q_OBJECT
public:
    CalculatorResultView(const engine::CalculatorResult& result, bool showDisclaimer,
        QWidget* parent = nullptr, int previousTypeIndex = -1);

    [[nodiscard]] QWidget* card() const { return m_card; }
    [[nodiscard]] QLabel* disclaimer() const { return m_disclaimer; }
    [[nodiscard]] int typeIndex() const { return m_typeIndex; }
    // Every text the card shows, in order (for the tests and the snapshots).
    [[nodiscard]] QStringList texts() const;

private:
    QWidget* m_card;
    QLabel* m_disclaimer = nullptr;
    int m_typeIndex;
};

// The card of a result alone, without the disclaimer.
[[nodiscard]] QWidget* calculatorResultCard(const engine::CalculatorResult& result);

} // namespace velari::screens
