#pragma once

#include "shell/shell_namespace.h"
#include <QDialog>

class QPushButton;

namespace velari::shell {

// "Exit Velari?" with "Stay" (rejects) and "Exit" in the error red (accepts).
// Escape and closing the dialog count as Stay.
class ExitConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExitConfirmationDialog(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* stayButton() const { return m_stay; }
    [[nodiscard]] QPushButton* exitButton() const { return m_exit; }

private:
    QPushButton* m_stay;
    QPushButton* m_exit;
};

} // namespace velari::shell
