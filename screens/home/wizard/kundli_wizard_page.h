#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velari::app {
class AppController;
class JyotishService;
} // namespace velari::app

namespace velari::screens {

class Router;
class KundliWizardState;

// The three-step page where a user types birth details: name and notes; date
// and time of birth to the second; birth place with its UTC offset. The chart
// is computed before anything is saved: a profile whose chart fails is never
// stored. Pushed by the router; it pops itself when done.
//
// New kundli: saved through the controller, then the router puts the saved
// kundli's chart screen in the wizard's place, so going back returns where
// the wizard was opened from; without a chart screen the page returns there
// with a snackbar. Edit: keeps the profile's id and creation time, emits
// profileEdited with the saved profile, then pops itself.

class KundliWizardPage : public QWidget {
    Q_OBJECT
public:
    KundliWizardPage(const ScreenServices& services,
        std::optional<app::KundliProfile> editing = std::nullopt, QWidget* parent = nullptr);
    ~KundliWizardPage() override;

    [[nodiscard]] bool isEditing() const;
    // The page shown: 0 name, 1 date and time, 2 birth place.
    [[nodiscard]] int step() const;

signals:
    // An edit was saved; the opener recomputes its chart.
    void profileEdited(const velari::app::KundliProfile& profile);
    // The page is closing (saved, or left through "Back"/the app bar).
    void closed();

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<KundliWizardState> m_state;
};

} // namespace velari::screens
