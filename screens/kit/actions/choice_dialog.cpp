/*
 * Shows a modal question with a row of buttons and hands the chosen answer to a callback. A
 * clicked button stores its answer in the dialog and closes it; the finished signal then makes
 * askChoice read that answer, return the keyboard focus and call back. askConfirmation is the
 * yes-or-no form, built on askChoice. Both return while the dialog is still open.
 */
#include "screens/kit/actions/choice_dialog.h"

#include "screens/kit/navigation/focus_return.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velari::screens {

ChoiceDialog::ChoiceDialog(
    const QString& title, const QString& body, std::vector<ChoiceButton> buttons, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setMinimumWidth(360);
    setMaximumWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(12);
    const app::AppColors colors = appColorsOf(this);
    m_title = makeLabel(title, app::bodyTextStyle(colors.textPrimary, 18, QFont::Medium), this);
    m_title->setWordWrap(true);
    m_body = makeLabel(body, app::bodyTextStyle(colors.textSecondary, 14), this);
    m_body->setWordWrap(true);
    column->addWidget(m_title);
    column->addWidget(m_body);
    column->addSpacing(4);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    for (const ChoiceButton& choice : buttons) {
        auto* button = new QPushButton(choice.label, this);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one that was not marked; this leaves only isDefault to decide.
        button->setAutoDefault(false);
        button->setDefault(choice.isDefault);
        switch (choice.look) {
        case ChoiceLook::text:
            button->setProperty("variant", "text");
            break;
        case ChoiceLook::destructive:
            button->setProperty("variant", "destructive");
            break;
        case ChoiceLook::filled:
            break;
        }
        const std::optional<int> answer = choice.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            // Stored before closing, because accept() and reject() emit finished at once and its
            // handler reads answer().
            m_answer = answer;
            if (answer)
                accept();
            else
                reject();
        });
        m_buttons.push_back(button);
        row->addWidget(button);
    }
    column->addLayout(row);
}

// Matches the exact label; with duplicates the first button added wins, and no match gives
// nullptr.
QPushButton* ChoiceDialog::button(const QString& label) const
{
    for (QPushButton* button : m_buttons)
        if (button->text() == label) return button;
    return nullptr;
}

ChoiceDialog* askChoice(QWidget* context, const QString& title, const QString& body,
    std::vector<ChoiceButton> buttons, std::function<void(std::optional<int>)> onAnswer)
{
    auto* dialog = new ChoiceDialog(
        title, body, std::move(buttons), context != nullptr ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(context);
    // The keys go back to the control that had them when the dialog opened
    // (a button, a field), so that nothing types unseen into another one.
    auto keys = std::make_shared<FocusReturn>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, alive, keys, onAnswer](int) {
        // A dismissal (Escape, the close button) leaves the answer empty.
        const std::optional<int> answer = dialog->answer();
        // The focus goes back before the callback runs, so a callback that moves the focus or
        // opens another dialog has the last word. The dialog can still be read here, as
        // WA_DeleteOnClose defers the deletion to the event loop.
        keys->giveBack();
        if (alive && onAnswer) onAnswer(answer);
    });
    dialog->open();
    return dialog;
}

ChoiceDialog* askConfirmation(QWidget* context, const QString& title, const QString& body,
    const QString& confirmLabel, bool destructive, std::function<void(bool)> onAnswer)
{
    // Only the presence of an answer counts: Cancel and a dismissal carry none and give false, the
    // confirming button's 1 gives true. Neither button is the default.
    return askChoice(context, title, body,
        { { QStringLiteral("Cancel"), ChoiceLook::text, std::nullopt },
            { confirmLabel, destructive ? ChoiceLook::destructive : ChoiceLook::text, 1 } },
        [onAnswer](std::optional<int> answer) {
            if (onAnswer) onAnswer(answer.has_value());
        });
}

} // namespace velari::screens

#include "moc_choice_dialog.cpp"
