/*
 * Builds the exit question and reports the answer only as the dialog's result, so leaving the
 * program is up to the caller, on Accepted.
 */
#include "shell/exit_confirmation.h"

#include "app/theme/text_styles.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::shell {

ExitConfirmationDialog::ExitConfirmationDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exit Velari?"));
    // Makes the dialog block the other windows when it is opened with show() as well; exec() would
    // do so anyway.
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(screens::makeLabel(QStringLiteral("Exit Velari?"),
        bodyTextStyle(QColor::fromRgb(BrandColor::Ink), 22.0, QFont::DemiBold), this));
    QLabel* message = screens::makeLabel(
        QStringLiteral(
            "Are you sure you want to leave? You can stay and continue where you left off."),
        bodyTextStyle(QColor::fromRgb(BrandColor::Slate), 14.0), this);
    message->setWordWrap(true);
    // A wrapping label can shrink to a narrow, tall block; the minimum keeps the message to a few
    // lines.
    message->setMinimumWidth(320);
    column->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_stay = new QPushButton(QStringLiteral("Stay"), this);
    m_stay->setProperty("variant", QStringLiteral("text"));
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setProperty("variant", QStringLiteral("destructive"));
    // Return presses Stay, so a stray key does not leave the program. Once Exit has the keyboard
    // focus it takes Return itself, as auto-default buttons in a dialog do.
    m_stay->setDefault(true);
    buttons->addWidget(m_stay);
    buttons->addWidget(m_exit);
    column->addLayout(buttons);
    connect(m_stay, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace velari::shell

#include "moc_exit_confirmation.cpp"
