#pragma once

#include "app/theme/app_theme.h"

#include <QString>
#include <QWidget>

#include "shell/shell_namespace.h"
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velari::screens {
class ErrorCard;
}

namespace velari::shell {

// "v" and the program's version, as the start-up screen shows it.
[[nodiscard]] QString versionText();

// The start-up screen: the logo, "Velari", the tagline, then either a
// spinner over the progress text or the failure in an error card with
// "Retry", and the version at the bottom.
class BootScreen : public QWidget {
    Q_OBJECT
public:
    explicit BootScreen(const AppTheme& theme, QWidget* parent = nullptr);

    void setStatus(const QString& status);
    // Shows the failure (loading ends) or, with none, the spinner again.
    void setError(const std::optional<QString>& error);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString errorText() const;
    // Null until a failure has been shown.
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    void buildFailedPart();

    QVBoxLayout* m_column = nullptr;
    int m_failedAt = 0; // the failure part's place in the column
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QLabel* m_status = nullptr;
    screens::ErrorCard* m_error = nullptr;
    QPushButton* m_retry = nullptr;
};

} // namespace velari::shell
