#pragma once

#include "app/theme/app_theme.h"

#include <QString>
#include <QWidget>

#include "shell/shell_namespace.h"
#include <optional>

class QLabel;
class QPushButton;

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
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    QWidget* m_loading;
    QWidget* m_failed;
    QLabel* m_status;
    screens::ErrorCard* m_error;
    QPushButton* m_retry;
};

} // namespace velari::shell
