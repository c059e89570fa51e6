#pragma once

#include "app/places/place.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace velari::screens {

class AppCard;
class Chip;
class ClampedLabel;

// What the tip is loaded for: the first kundli of the sorted list (not the
// dashboard's search result), the default city, the preferences, the
// interpretation language and the day.
struct TipCardInputs {
    std::optional<app::KundliProfile> firstKundli;
    std::optional<app::Place> city; // none while the city list loads
    QString cityError; // the city list could not be read
    app::ChartPreferences preferences;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    engine::CivilDate day;
    friend bool operator==(const TipCardInputs&, const TipCardInputs&) = default;
};

// "Velari Guru" with today's tip and three quick questions, in the
// interpretation language. A failure shows the invitation to ask.
class GuruTipCard : public QWidget {
    Q_OBJECT
public:
    // onAsk: a chip's question, none for the Guru tab without one.
    GuruTipCard(const ScreenServices& services, HomeSources::Tip source,
        std::function<void(const std::optional<QString>&)> onAsk, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

    void setInputs(const TipCardInputs& inputs);
    [[nodiscard]] const LoadableState& load() const { return m_load; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString tipText() const;
    [[nodiscard]] const std::vector<Chip*>& chips() const { return m_chips; }

private:
    void start();
    void render();
    [[nodiscard]] bool waitsForCity() const;
    [[nodiscard]] QString inLocale(const engine::BilingualText& text) const;

    const app::Clock& m_clock;
    HomeSources::Tip m_source;
    Loadable<engine::BilingualText> m_load;
    std::optional<TipCardInputs> m_inputs;
    AppCard* m_card;
    QLabel* m_title;
    ClampedLabel* m_tip;
    std::vector<Chip*> m_chips;
};

} // namespace velari::screens
