#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace velari::screens {

enum class ChoiceLook { text, destructive, filled };

struct ChoiceButton {
    QString label;
    ChoiceLook look = ChoiceLook::text;
    std::optional<int> answer; // none: the button answers nothing (a cancel)
    bool isDefault = false; // Enter presses it and it has the first focus
};

// A small modal question over a window: a title, a plain-text body (it may
// quote a kundli's name) and a row of buttons that each close it with an
// answer. Escape or the window's close button answer nothing.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& title, const QString& body, std::vector<ChoiceButton> buttons,
        QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* bodyLabel() const { return m_body; }
    [[nodiscard]] QPushButton* button(const QString& label) const;
    [[nodiscard]] std::optional<int> answer() const { return m_answer; }

private:
    QLabel* m_title;
    QLabel* m_body;
    std::vector<QPushButton*> m_buttons;
    std::optional<int> m_answer;
};

// Opens the dialog window-modal over context's window and returns at once;
// onAnswer runs when it closes, but only while context still exists.
ChoiceDialog* askChoice(QWidget* context, const QString& title, const QString& body,
    std::vector<ChoiceButton> buttons, std::function<void(std::optional<int>)> onAnswer);

// "Cancel" and one confirming button; onAnswer gets true only for the latter.
ChoiceDialog* askConfirmation(QWidget* context, const QString& title, const QString& body,
    const QString& confirmLabel, bool destructive, std::function<void(bool)> onAnswer);

} // namespace velari::screens
