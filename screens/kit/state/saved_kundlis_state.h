#pragma once

#include "screens/kit/state/view_state_stack.h"

#include <QString>
#include <QWidget>

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ErrorCard;

// "Loading your kundlis": what a screen that shows or acts on the saved
// kundlis says while the controller has not read them yet.
[[nodiscard]] QString savedKundlisLoadingTitle();
[[nodiscard]] QString savedKundlisLoadingMessage();
// "Loading kundlis…": the same in a few words, for a chip or a bar.
[[nodiscard]] QString savedKundlisLoadingShort();
// A card's subtitle while the saved kundlis are not in: "Loading saved
// charts…", or "Saved charts could not be read" once their read failed.
[[nodiscard]] QString savedChartsPendingText(const app::AppController& controller);

// The kit's loading state of the saved kundlis: a centred EmptyState with
// the circular progress, as the other loading states of the app look.
[[nodiscard]] QWidget* makeSavedKundlisLoadingState(QWidget* parent = nullptr);
// The failed read of the saved kundlis in the user's words, with "Retry",
// which reads them again.
[[nodiscard]] ErrorCard* makeSavedKundlisErrorCard(
    app::AppController& controller, QWidget* parent = nullptr);

// In place, for a part of a page: the loading state of the saved kundlis,
// or their failed read with "Retry", as the controller is now; it follows
// the controller until they arrive (it is then left empty, for its page to
// hide).
class SavedKundlisPending : public QWidget {
    Q_OBJECT
public:
    explicit SavedKundlisPending(app::AppController& controller, QWidget* parent = nullptr);

    // The error card while the read has failed, else nullptr.
    [[nodiscard]] ErrorCard* errorCard() const;
    // The loading state or the error card on view; nullptr once they arrived.
    [[nodiscard]] QWidget* shown() const { return m_shown; }

private:
    void follow();

    app::AppController& m_controller;
    QWidget* m_shown = nullptr;
    bool m_showsError = false;
};

// The same in one line, for a bar: a small spinner with "Loading kundlis…",
// or, once their read has failed, "Kundlis could not be read" with "Retry".
[[nodiscard]] QWidget* makeSavedKundlisCompactState(
    app::AppController& controller, QWidget* parent = nullptr);

// A stack that shows its content only once the controller holds the saved
// kundlis: until then their loading state, or the failed read with "Retry".
// It follows the controller's profilesArrived(), profilesLoadFailed() and
// profilesLoadStarted(); the content itself is left to its screen.
class SavedKundlisGate : public ViewStateStack {
    Q_OBJECT
public:
    SavedKundlisGate(app::AppController& controller, QWidget* content, QWidget* parent = nullptr);

    // Shows the state the controller is in now.
    void follow();

private:
    app::AppController& m_controller;
};

} // namespace velari::screens
