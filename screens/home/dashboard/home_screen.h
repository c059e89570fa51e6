#pragma once

#include "app/places/place.h"
#include "app/places/place_clock.h"
#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/newest_loader.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velari::screens {

class AppCard;
class SavedKundlisPending;
class EmptyState;
class FestivalCalendarCard;
class GuruTipCard;
class HomeHeader;
class KundliListRow;
class PersonalForecastCard;
class QuickActionGrid;
class TodayPanchangCard;
class TodayTransitsCard;

// The Home tab: the greeting, the create-your-kundli card, today's panchang
// and coming vratas at the default city, the forecasts of the active kundli
// (the first of the recent ones), the Guru's tip, eight quick actions and the
// recent kundlis with a search. One column below 1400 px, two from 1400; the
// greeting shows below 900 and from 1400. Every page it opens goes through
// the router. The cards follow their inputs: another kundli, city, set of
// preferences, language or day loads them again.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(const ScreenServices& services, QWidget* parent = nullptr);
    // With the cards' sources given (tests script them).
    HomeScreen(const ScreenServices& services, HomeSources sources, QWidget* parent = nullptr);

    // The kundli the forecast tiles and the numerology and calculators
    // actions use: the first recent one, none when none matches.
    [[nodiscard]] const std::optional<app::KundliProfile>& activeKundli() const { return m_active; }
    [[nodiscard]] const std::vector<app::KundliProfile>& recentKundlis() const { return m_recent; }
    [[nodiscard]] bool isTwoColumn() const { return m_twoColumns; }

    // Reads today at the default city (the UTC date before the cities are
    // in); a new day rebuilds the header and loads every
    // card again. Runs every minute and when the window is activated.
    void checkDay();
    // The day's forecast (or the year's) of a kundli, after its chart is
    // computed; a failure is shown in a snackbar.
    void openDailyForecast(const app::KundliProfile& profile);
    void openYearlyForecast(const app::KundliProfile& profile);

    // For tests: the parts of the page.
    [[nodiscard]] HomeHeader* header() const { return m_header; }
    [[nodiscard]] QWidget* headerRow() const { return m_headerRow; }
    [[nodiscard]] AppCard* createCard() const { return m_createCard; }
    [[nodiscard]] TodayPanchangCard* panchangCard() const { return m_panchang; }
    [[nodiscard]] FestivalCalendarCard* calendarCard() const { return m_calendar; }
    [[nodiscard]] PersonalForecastCard* forecastCard() const { return m_forecast; }
    [[nodiscard]] TodayTransitsCard* transitsCard() const { return m_transits; }
    [[nodiscard]] GuruTipCard* tipCard() const { return m_tip; }
    [[nodiscard]] QuickActionGrid* quickActions() const { return m_quick; }
    [[nodiscard]] AppCard* teaserTile() const { return m_teaser; }
    [[nodiscard]] const std::vector<AppCard*>& promptTiles() const { return m_prompts; }
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] QLabel* recentHeading() const { return m_recentHeading; }
    [[nodiscard]] QPushButton* manageAllButton() const { return m_manageAll; }
    [[nodiscard]] EmptyState* recentEmptyState() const { return m_empty; }
    // The saved kundlis' loading state (or their failed read with "Retry")
    // in place of the recent rows until they arrive, else nullptr.
    [[nodiscard]] QWidget* recentLoadingState() const;
    [[nodiscard]] const std::vector<KundliListRow*>& recentRows() const { return m_rows; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildUi();
    void buildForecastTiles();
    void buildRecentSection();
    [[nodiscard]] QWidget* sectionColumn() const;
    void relayout();
    void rebuild();
    void rebuildRows();
    void updateForecastTiles();
    void loadCities();
    void openKundliPageAfterChart(
        Router::KundliPage page, const app::KundliProfile& profile, std::optional<int> year);
    void openForActive(const char* toolId);

    ScreenServices m_services;
    HomeSources m_sources;
    NewestLoader m_opener;
    // The default city's clock; without the cities, none (UTC dates).
    [[nodiscard]] app::PlaceClock dayClock() const;
    QTimer m_dayTimer;
    engine::CivilDate m_day;

    QString m_query;
    std::vector<app::KundliProfile> m_recent;
    std::optional<app::KundliProfile> m_active;
    bool m_use24HourTime = false;
    std::optional<std::vector<app::Place>> m_cities;
    QString m_cityError;
    bool m_citiesLoading = false;

    bool m_twoColumns = false;
    bool m_layoutKnown = false;
    bool m_showHeader = true;
    QWidget* m_content = nullptr;
    QHBoxLayout* m_columns = nullptr;
    QVBoxLayout* m_left = nullptr;
    QVBoxLayout* m_right = nullptr;
    QWidget* m_headerRow = nullptr;
    HomeHeader* m_header = nullptr;
    AppCard* m_createCard = nullptr;
    TodayPanchangCard* m_panchang = nullptr;
    FestivalCalendarCard* m_calendar = nullptr;
    QWidget* m_forecastTiles = nullptr;
    QVBoxLayout* m_forecastColumn = nullptr;
    AppCard* m_teaser = nullptr;
    PersonalForecastCard* m_forecast = nullptr;
    TodayTransitsCard* m_transits = nullptr;
    std::vector<AppCard*> m_prompts;
    GuruTipCard* m_tip = nullptr;
    QLabel* m_quickHeading = nullptr;
    QuickActionGrid* m_quick = nullptr;
    QWidget* m_recentSection = nullptr;
    QWidget* m_searchCard = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_recentHeading = nullptr;
    QPushButton* m_manageAll = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    std::vector<KundliListRow*> m_rows;
    EmptyState* m_empty = nullptr;
    SavedKundlisPending* m_pending = nullptr; // the recent kundlis' loading state
    bool m_profilesLoaded = true;
    std::vector<app::KundliProfile> m_shownRows;
    QWidget* m_bottomSpace = nullptr;
};

} // namespace velari::screens
