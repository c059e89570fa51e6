#pragma once

#include "app/executor/engine_executor.h"
#include "app/places/place_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/timing/muhurta_finder.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/tools/muhurta/muhurta_source.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velari::screens {

class ErrorCard;
class Router;
class SectionCard;
class SegmentedButton;

// "45m" below an hour, else "1h 36m" (minutes not padded).
[[nodiscard]] std::string windowDurationText(engine::Instant start, engine::Instant end);
// "dd MMM yyyy · name (kind)", a line feed, "start – end".
[[nodiscard]] std::string windowCopyText(const engine::CivilDate& day,
    const engine::MuhurtaWindow& window, const app::PlaceClock& clock);
// "1 auspicious window", "40 auspicious windows".
[[nodiscard]] std::string windowCountText(std::size_t count);
// "1 slot", "2 slots".
[[nodiscard]] std::string slotCountText(std::size_t count);

struct MuhurtaDayGroup {
    engine::CivilDate day;
    std::vector<engine::MuhurtaWindow> windows; // by start
};
// The windows by day, days ascending, each day's windows by start.
[[nodiscard]] std::vector<MuhurtaDayGroup> groupWindowsByDay(
    const std::vector<engine::MuhurtaWindow>& windows);

inline constexpr std::size_t MaxFinderWindows = 40;

// The "Muhurta Finder" card: a span of 7, 14 or 30 days and a filter, the
// auspicious windows from today at the place, grouped by day. The results
// belong to one place: another place empties them.
class MuhurtaFinderCard : public QWidget {
    Q_OBJECT
public:
    // Scans start at now on the services' clock, on their engine lane.
    MuhurtaFinderCard(const ScreenServices& services, std::shared_ptr<MuhurtaSource> source,
        QWidget* parent = nullptr);

    void setPlaceClock(const app::PlaceClock& clock);
    // Drops the windows and the error (another place was chosen).
    void clearResults();
    void runMuhurtaFinder();

    [[nodiscard]] int scanRangeDays() const { return m_scanRangeDays; }
    void setScanRangeDays(int days);
    [[nodiscard]] engine::MuhurtaFinderFilter finderFilter() const { return m_filter; }
    void setFinderFilter(engine::MuhurtaFinderFilter filter);
    [[nodiscard]] bool isScanning() const { return m_scan.isLoading(); }
    [[nodiscard]] const std::vector<engine::MuhurtaWindow>& finderWindows() const;
    [[nodiscard]] const std::optional<QString>& finderError() const { return m_scan.error(); }

    [[nodiscard]] QPushButton* findButton() const { return m_find; }
    [[nodiscard]] QPushButton* weddingButton() const { return m_wedding; }
    // Made at the first failed scan; nullptr before.
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] QLabel* countLine() const { return m_count; }
    [[nodiscard]] QLabel* hint() const { return m_hint; }
    [[nodiscard]] QWidget* results() const { return m_results; }

signals:
    void stateChanged();

private:
    void refresh();
    void ensureErrorCard();
    void rebuildResults();
    // After a scan: the focus back on the button, the page at the results.
    void showOutcome();

    ScreenServices m_services;
    Router& m_router;
    std::shared_ptr<MuhurtaSource> m_source;
    Loadable<std::vector<engine::MuhurtaWindow>> m_scan;
    app::PlaceClock m_placeClock;

    int m_scanRangeDays = 7;
    engine::MuhurtaFinderFilter m_filter = engine::MuhurtaFinderFilter::both;

    QPushButton* m_wedding = nullptr;
    QComboBox* m_range = nullptr;
    SegmentedButton* m_filterBar = nullptr;
    QPushButton* m_find = nullptr;
    SectionCard* m_section = nullptr;
    ErrorCard* m_errorCard = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace velari::screens
