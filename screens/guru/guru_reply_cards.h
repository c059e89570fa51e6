#pragma once

#include "assistant/conversation_types.h"
#include "engine/ephemeris/enums.h"

#include <QDateTime>
#include <QFrame>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ChartView;
class DatePromptCard;

// The label of a reply's button to another screen, and of a calculator's
// button (ids outside the named ones read "Open calculator"). Bilingual
// labels join both languages on one line, so the buttons stay one row high.
[[nodiscard]] QString deepLinkLabel(app::GuruDeepLink link, engine::InterpretationLocale locale);
[[nodiscard]] QString calculatorButtonLabel(
    const std::string& calculatorId, engine::InterpretationLocale locale);

// A title in the accent colour over its lines; blank lines are left out.
class TitledLinesCard : public QFrame {
    Q_OBJECT

public:
    TitledLinesCard(const QString& title, const QStringList& lines, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList lines() const;

private:
    QLabel* m_title;
    std::vector<QLabel*> m_lines;
};

// A small birth, divisional, Prashna or annual chart with its title. It is
// drawn in the app's chart style and redrawn when the style changes; a tap on
// the chart calls onTap.
class MiniChartCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int ChartSide = 132;

    MiniChartCard(const assistant::GuruChartCard& card, app::AppController& controller,
        std::function<void()> onTap, QWidget* parent = nullptr);

    [[nodiscard]] ChartView* chartView() const { return m_chart; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawChart();

    assistant::GuruChartCard m_card;
    app::AppController& m_controller;
    std::function<void()> m_onTap;
    QWidget* m_chartHolder;
    ChartView* m_chart = nullptr;
};

// The cards of one reply, one under the other across the full width; a chart
// card's tap calls onChartCard with the card.
class GuruReplyCardList : public QWidget {
    Q_OBJECT

public:
    GuruReplyCardList(const std::vector<assistant::GuruReplyCard>& cards,
        app::AppController& controller,
        std::function<void(const assistant::GuruChartCard&)> onChartCard,
        QWidget* parent = nullptr);
};

// Everything a reply shows below its text: its cards, its buttons to other
// screens and to calculators, and its date prompt. Its height follows its
// width (the buttons wrap).
class GuruReplyExtras : public QWidget {
    Q_OBJECT

public:
    GuruReplyExtras(const assistant::ChatMessage& message, engine::InterpretationLocale locale,
        app::AppController& controller, const QDateTime& now, QWidget* parent = nullptr);

    // Whether a message shows anything below its text.
    [[nodiscard]] static bool hasExtras(const assistant::ChatMessage& message);

    [[nodiscard]] const std::vector<QPushButton*>& linkButtons() const { return m_links; }
    [[nodiscard]] const std::vector<QPushButton*>& calculatorButtons() const
    {
        return m_calculators;
    }
    [[nodiscard]] GuruReplyCardList* cardList() const { return m_cards; }
    [[nodiscard]] DatePromptCard* datePrompt() const { return m_datePrompt; }

signals:
    void deepLinkClicked(app::GuruDeepLink link);
    void calculatorClicked(const QString& calculatorId);
    void chartCardTapped(const assistant::GuruChartCard& card);
    void datePicked(const QDateTime& date, app::DatePromptKind kind);

private:
    std::vector<QPushButton*> m_links;
    std::vector<QPushButton*> m_calculators;
    GuruReplyCardList* m_cards = nullptr;
    DatePromptCard* m_datePrompt = nullptr;
};

} // namespace velari::screens
