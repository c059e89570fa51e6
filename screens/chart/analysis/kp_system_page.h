#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/kp/kp_calculator.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QGridLayout;

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class LoadedPageFrame;
class Router;
class SectionCard;
struct AnalysisPageContext;

// A name as a cusp-table cell: cut to its first three letters, "—" when empty.
[[nodiscard]] QString kpTableCell(const std::string& name);
// "KP house cusps" and one line per cusp with the full names.
[[nodiscard]] QString kpCuspTableCopyText(const std::vector<engine::KpLords>& cusps);
// "Sun: Leo · Magha P2" and the chain of four lords on a second line.
[[nodiscard]] QString kpSubLordCopyText(std::string_view grahaName, const engine::KpLords& lords);

// The KP page's loads: the birth recast under the Krishnamurti ayanamsa with
// Placidus cusps and the kundli's node type. Only the newest load stores its
// result or error; an error keeps the earlier tables.
class KpSystemState : public QObject {
    Q_OBJECT
public:
    KpSystemState(const ScreenServices& services, app::KundliProfile profile,
        engine::NodeType nodeType = engine::NodeType::mean, QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_kp.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_kp.error(); }
    [[nodiscard]] const std::optional<engine::KpChart>& kp() const { return m_kp.value(); }
    [[nodiscard]] LoadableState& loadable() { return m_kp; }

    void load();

    // Where the tables come from; by default the facade's KP calculator.
    // Called on the engine worker.
    using Source
        = std::function<engine::KpChart(engine::Instant, const engine::GeographicLocation&)>;
    void setSource(Source source) { m_source = std::move(source); }

signals:
    void changed();

private:
    app::JyotishService& m_service;
    app::KundliProfile m_profile;
    engine::Instant m_birth; // the profile's birth at its effective offset
    engine::NodeType m_nodeType;
    Loadable<engine::KpChart> m_kp;
    Source m_source;
};

// The "KP" page of the Analysis hub: the chart setup, the twelve cusps with
// their chain of lords, and the sub-lords of the seven classical planets,
// Rahu and Ketu.
class KpSystemPage : public QWidget {
    Q_OBJECT
public:
    KpSystemPage(const ScreenServices& services, const app::KundliProfile& profile,
        engine::NodeType nodeType = engine::NodeType::mean, QWidget* parent = nullptr);

    [[nodiscard]] KpSystemState& state() const { return *m_state; }
    [[nodiscard]] LoadedPageFrame* frame() const { return m_frame; }
    [[nodiscard]] QGridLayout* cuspTable() const { return m_table; }
    [[nodiscard]] SectionCard* cuspCard() const { return m_cuspCard; }
    [[nodiscard]] SectionCard* planetCard() const { return m_planetCard; }

private:
    [[nodiscard]] QWidget* buildBody();

    Router* m_router;
    KpSystemState* m_state;
    LoadedPageFrame* m_frame;
    QGridLayout* m_table = nullptr;
    SectionCard* m_cuspCard = nullptr;
    SectionCard* m_planetCard = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeKpSystemPage(const AnalysisPageContext& context);

} // namespace velari::screens
