#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/screen_services.h"

#include <optional>

namespace velari::screens {

class NumerologyScreen;
class PageAppBar;
class Router;

// The numerology page pushed from the tools, the home screen and a chart:
// the app bar "Numerology" over the numerology screen, given the kundli's
// name and birth date when there is a kundli.
class NumerologyPage : public AppPageScaffold {
    Q_OBJECT
public:
    NumerologyPage(const ScreenServices& services, std::optional<app::KundliProfile> profile,
        QWidget* parent = nullptr);

    [[nodiscard]] NumerologyScreen* screen() const { return m_screen; }
    [[nodiscard]] PageAppBar* pageAppBar() const { return m_appBar; }

private:
    NumerologyScreen* m_screen;
    PageAppBar* m_appBar;
};

} // namespace velari::screens
