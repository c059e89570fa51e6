#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "screens/chart/chart_result_rows.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/summary/summary_rows.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class ChartViewsPanel;
class ErrorCard;
class Router;
class SectionCard;

// What the Summary tab is built from: the cast kundli and the house view's state.
struct SummaryTabData {
    std::shared_ptr<const app::CastKundli> cast;
    std::optional<std::vector<engine::ChalitHouse>> chalitHouses;
    bool showChalit = false;
};

// The facts the engine reads for the summary of one chart.
struct SummaryFacts {
    std::vector<engine::DashaPeriod> running; // maha downward; empty when none runs
    std::string openingLines;
    std::vector<std::string> yogaNames;
    std::vector<std::string> doshaNames; // the active ones
    std::optional<MoonHighlights> moon; // none without a Moon
};

// Reads the facts of a chart at `now` (the birth's wall clock); throws what
// the engine throws.
using SummaryFactsSource = std::function<SummaryFacts(
    const app::KundliProfile&, const engine::VedicChart&, const engine::CivilDateTime& now)>;

// The "Summary" tab of the chart result screen: the running Vimshottari
// periods, the opening narrative, the active doshas, the notes, the key
// highlights and the planet groups, each leading to the tab or Analysis page
// that explains it. From a window width of 1400 the D1 chart stands in a pane
// at its left. The facts are read when the tab is first seen, and again for
// another chart, another reading language, a retry, or when the deepest
// running period has ended; a failure to read them shows its friendly text
// with a retry instead of the cards. Opening a chart on another tab reads
// nothing.
class SummaryTab : public QWidget {
    Q_OBJECT
public:
    // Now is the services' clock; the running periods are read on the
    // kundli's wall clock at it, as the Dasha tab reads them.
    explicit SummaryTab(const ScreenServices& services, QWidget* parent = nullptr);

    void setData(const SummaryTabData& data);
    // Replaces the engine reading (for tests); takes effect on the next read.
    void setSource(SummaryFactsSource source) { m_source = std::move(source); }
    // Reads the facts again and rebuilds (at once while on view, else when
    // the tab is next shown).
    void reload();

    [[nodiscard]] bool isSplit() const { return m_split; }
    [[nodiscard]] const std::vector<HighlightRow>& highlights() const { return m_highlights; }
    [[nodiscard]] const std::string& runningText() const { return m_runningText; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] SectionCard* notesCard() const { return m_notesCard; }
    [[nodiscard]] SectionCard* runningCard() const { return m_runningCard; }
    [[nodiscard]] SectionCard* doshasCard() const { return m_doshasCard; }
    [[nodiscard]] QPushButton* dashaButton() const { return m_dashaButton; }
    [[nodiscard]] QPushButton* transitsButton() const { return m_transitsButton; }
    // "Copy all calculations" under the running periods; off while the
    // screen prepares the text.
    [[nodiscard]] QPushButton* copyAllButton() const { return m_copyAllButton; }
    void setCopyAllEnabled(bool enabled);
    // The group cards shown, in order, and the chips of one by its title.
    [[nodiscard]] const std::vector<SectionCard*>& groupCards() const { return m_groupCards; }
    [[nodiscard]] std::vector<QAbstractButton*> groupChips(const QString& title) const;
    // The D1 panel of the wide layout (none below 1400) and its chips.
    [[nodiscard]] ChartViewsPanel* lagnaPanel() const { return m_lagnaPanel; }
    [[nodiscard]] QAbstractButton* houseViewChip(const QString& text) const;

signals:
    // A link to another tab of the screen (Planets, Dasha).
    void tabRequested(ChartResultTab tab);
    // A link to an Analysis tile (0 Yogas, 3 Transits).
    void analysisTileRequested(int tile);
    // The user chose "D1 Whole Sign" (false) or "Bhava Chalit" (true).
    void houseViewChosen(bool chalit);
    // The user chose "Copy all calculations".
    void copyAllRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the tab must do before it is next seen.
    enum class Pending { none, rebuild, read };
    void need(Pending pending);
    void flush();
    [[nodiscard]] bool onView() const;
    [[nodiscard]] int currentLook() const;
    void readFacts();
    void rebuild();
    [[nodiscard]] QWidget* buildContent();
    [[nodiscard]] QWidget* buildChartPane(double windowWidth);
    void addFactCards(QWidget* parent, QVBoxLayout* column);
    void addGroupCards(QWidget* parent, QVBoxLayout* column);
    [[nodiscard]] engine::CivilDateTime now() const;
    void follow(SummaryLink link);

    app::AppController& m_controller;
    app::JyotishService& m_service;
    Router* m_router;
    const app::Clock& m_clock;
    SummaryFactsSource m_source;
    std::optional<SummaryTabData> m_data;
    std::optional<SummaryFacts> m_facts;
    std::optional<QString> m_failure;
    int m_locale = -1; // the reading language of the facts
    int m_builtLook = -1; // the chart style and label size drawn
    Pending m_pending = Pending::none;

    QWidget* m_content = nullptr;
    bool m_split = false;
    double m_builtWidth = -1;
    std::vector<HighlightRow> m_highlights;
    std::string m_runningText;
    ErrorCard* m_errorCard = nullptr;
    SectionCard* m_notesCard = nullptr;
    SectionCard* m_runningCard = nullptr;
    SectionCard* m_doshasCard = nullptr;
    QPushButton* m_dashaButton = nullptr;
    QPushButton* m_transitsButton = nullptr;
    QPushButton* m_copyAllButton = nullptr;
    bool m_copyAllEnabled = true;
    std::vector<SectionCard*> m_groupCards;
    ChartViewsPanel* m_lagnaPanel = nullptr;
    std::vector<QAbstractButton*> m_houseChips;
};

} // namespace velari::screens
