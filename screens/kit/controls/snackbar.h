#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace velari::screens {

inline constexpr int SnackbarDurationMs = 4000;

struct SnackbarAction {
    QString label;
    std::function<void()> onPressed;
};

// The transient message strip at the bottom of a window. One host per
// window, one message at a time: a new message replaces the one shown.
class SnackbarHost : public QWidget {
    Q_OBJECT
public:
    // The host of the widget's window, created on first use.
    [[nodiscard]] static SnackbarHost* of(QWidget* widget);

    void show(const QString& message, int durationMs = SnackbarDurationMs,
        std::optional<SnackbarAction> action = std::nullopt);
    void dismiss();

    [[nodiscard]] bool isShowing() const { return m_showing; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString actionLabel() const { return m_action ? m_action->label : QString(); }
    // Presses the action as a click on it would.
    void pressAction();
    // Space kept free at the bottom; a page scaffold's bottom bar is always kept free.
    void setBottomInset(int inset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SnackbarHost(QWidget* window);
    void relayout();
    [[nodiscard]] QRectF actionRect() const;

    QString m_message;
    std::optional<SnackbarAction> m_action;
    QTimer* m_timer;
    QVariantAnimation* m_fade;
    double m_opacity = 0.0;
    bool m_showing = false;
    int m_bottomInset = 0;
};

// Shows a message in the snackbar of the widget's window.
void showSnackbar(QWidget* context, const QString& message, int durationMs = SnackbarDurationMs,
    std::optional<SnackbarAction> action = std::nullopt);

} // namespace velari::screens
