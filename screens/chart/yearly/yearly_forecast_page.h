#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/chart/yearly/yearly_forecast_view.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/navigation/screen_services.h"

#include <optional>

namespace velari::screens {

class PageAppBar;
class Router;

// The yearly forecast pushed as a page: the app bar "Yearly Forecast " and
// the year shown (it follows the year row) over the yearly forecast view.
class YearlyForecastPage : public AppPageScaffold {
    Q_OBJECT
public:
    YearlyForecastPage(const ScreenServices& services, const app::CastKundli& cast,
        std::optional<int> year, YearlyForecastSource source, QWidget* parent = nullptr);

    [[nodiscard]] YearlyForecastView* view() const { return m_view; }
    [[nodiscard]] PageAppBar* pageAppBar() const { return m_appBar; }

private:
    YearlyForecastView* m_view;
    PageAppBar* m_appBar;
};

} // namespace velari::screens
