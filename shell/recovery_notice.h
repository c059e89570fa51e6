#pragma once

#include "app/storage/storage_repository.h"

#include <QWidget>

#include "shell/shell_namespace.h"

class QLabel;
class QPushButton;

namespace velari::shell {

// The notice of a damaged store that was recovered: how many kundlis came
// back, how many could not be read and where the damaged file was kept. It
// stands above every page until the user dismisses it.
class RecoveryNotice : public QWidget {
    Q_OBJECT
public:
    explicit RecoveryNotice(const app::StoreRecoveryReport& report, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QPushButton* dismissButton() const { return m_dismiss; }

signals:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_dismiss;
};

} // namespace velari::shell
