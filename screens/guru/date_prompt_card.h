#pragma once

#include "engine/ephemeris/enums.h"
#include "screens/kit/controls/date_prompt_state.h"

#include <QFrame>

class QComboBox;
class QPushButton;

namespace velari::screens {

// The chooser under a reply that asks for a date: a day button, a month or a
// year, then "Use this date", which hands the date back on every press.
class DatePromptCard : public QFrame {
    Q_OBJECT

public:
    DatePromptCard(app::DatePromptKind kind, engine::InterpretationLocale locale,
        const QDateTime& now, QWidget* parent = nullptr);

    [[nodiscard]] const DatePromptState& state() const { return m_state; }
    [[nodiscard]] QComboBox* chooser() const { return m_chooser; }
    [[nodiscard]] DatePromptButton* dateButton() const { return m_dateButton; }
    [[nodiscard]] QPushButton* useButton() const { return m_use; }

signals:
    void picked(const QDateTime& date);

private:
    DatePromptState m_state;
    QDate m_today;
    QComboBox* m_chooser = nullptr;
    DatePromptButton* m_dateButton = nullptr;
    QPushButton* m_use;
};

} // namespace velari::screens
