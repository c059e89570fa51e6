#pragma once

#include <QWidget>

#include "shell/shell_namespace.h"

class QLabel;
class QPushButton;

namespace velari::shell {

// The notice of a store open for reading only because the disk was full: the
// kundlis are shown, nothing is saved until space is freed. It stands above
// every page until "Retry" has opened the store for writing.
class SavingOffNotice : public QWidget {
    Q_OBJECT
public:
    explicit SavingOffNotice(QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    // While a retry runs its button waits; a failed one says why beside the
    // notice's own words (an empty reason: none).
    void setRetrying(bool retrying);
    void setRetryFailure(const QString& reason);

signals:
    void retryRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_retry;
};

} // namespace velari::shell
