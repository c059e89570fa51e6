#pragma once

#include "screens/kit/theme/icons.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The empty, error and busy states of a page.
namespace velari::screens {

// The placeholder of an empty list or of a part with nothing to show: a large
// faded icon, a heading, a message and an optional action, centred.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(Icon icon, const QString& title, const QString& message, QWidget* action = nullptr,
        QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_title;
    QLabel* m_message;
};

// The inline report of a failed load: the friendly message in the error red
// and, with a retry action, a "Retry" text button.
class ErrorCard : public QWidget {
    Q_OBJECT
public:
    explicit ErrorCard(
        const QString& message, std::function<void()> onRetry = {}, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; } // nullptr without retry

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_message;
    QPushButton* m_retry = nullptr;
};

// The busy overlay of a page that computes or saves: covers its parent
// entirely, dims it, takes every pointer event, and shows a spinner with the
// message in a centred card. Delete or hide it to give the page back.
class LoadingCard : public QWidget {
    Q_OBJECT
public:
    LoadingCard(const QString& message, QWidget* overlayParent);

    [[nodiscard]] QString message() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QLabel* m_message;
};

} // namespace velari::screens
