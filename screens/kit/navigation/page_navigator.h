#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <vector>

namespace velari::screens {

// Pages pushed on top of the shell (the wizard, the chart result screen, the
// tools). A screen receives the navigator in its constructor and pushes its
// pages through it; a pushed page closes itself with popPage. Results go back
// to the opener through the page's own signals.
class PageNavigator {
public:
    virtual ~PageNavigator() = default;

    // Shows page on top; the navigator owns it from now on.
    virtual void pushPage(QWidget* page) = 0;
    // Closes page and every page pushed after it; the root stays.
    virtual void popPage(QWidget* page) = 0;
    // The page shown on top, or nullptr when only the root is shown.
    [[nodiscard]] virtual QWidget* topPage() const = 0;
    [[nodiscard]] virtual int depth() const = 0;
};

// The first control of page that Tab reaches, shown and enabled, preferring
// the page's own controls to its app bar's buttons; nullptr for none.
[[nodiscard]] QWidget* firstControlOf(QWidget* page);
// Puts the keyboard focus on it (with its ring), unless a control of the page
// already has the focus.
void focusFirstControl(QWidget* page);

// A navigator over a stack widget: index 0 is the root (the shell), pushed
// pages stack above it and are deleted when popped. A pushed page takes the
// keyboard focus; when it closes, the focus goes back to the control that
// had it when the page opened (else to the page shown again).
class StackPageNavigator : public PageNavigator {
public:
    explicit StackPageNavigator(QStackedWidget& stack);

    void pushPage(QWidget* page) override;
    void popPage(QWidget* page) override;
    [[nodiscard]] QWidget* topPage() const override;
    [[nodiscard]] int depth() const override;

private:
    struct Pushed {
        QPointer<QWidget> page;
        QPointer<QWidget> openerFocus; // the focus when the page was pushed
    };

    QStackedWidget& m_stack;
    std::vector<Pushed> m_pages;
};

} // namespace velari::screens
