#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "reports/text/full_calculations.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/navigation/screen_services.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace velari::screens {

inline constexpr const char* CopyAllCalculationsLabel = "Copy all calculations";
inline constexpr const char* ShareAsTextFileLabel = "Share as text file";
inline constexpr const char* PreparingCalculationsText = "Preparing calculations…";

// The chart screen's copy and share of the full calculations. One at a time:
// while the text is built on the engine lane the screen shows "Preparing
// calculations…", and a second copy or share does nothing. The text is built
// afresh each time, never kept. Every failure ends in a 4-second message
// ("Copy failed: " or "Share failed: " and the reason); nothing leaves the slot.
class ChartTextShare : public QObject {
    Q_OBJECT
public:
    // Builds the text on the engine lane (a test may stand in for the engine).
    using Builder = std::function<std::string(
        const app::CastKundli&, const reports::FullCalculationsRequest&)>;

    // Messages go to screen; the busy card covers overlayParent.
    ChartTextShare(const ScreenServices& services, QWidget* screen, QWidget* overlayParent);

    void setBuilder(Builder builder) { m_builder = std::move(builder); }

    // The text of the kundli as the screen shows it; nothing happens while a
    // text is being prepared.
    void copyFullCalculations(const app::CastKundli& kundli);
    void shareFullCalculations(const app::CastKundli& kundli);

    [[nodiscard]] bool preparing() const { return m_preparing; }
    [[nodiscard]] LoadingCard* overlay() const { return m_overlay.data(); }

signals:
    void preparingChanged();

private:
    void start(bool share, const app::CastKundli& kundli);
    void setPreparing(bool preparing);

    ScreenServices m_services;
    QWidget* m_screen;
    QWidget* m_overlayParent;
    Builder m_builder;
    bool m_preparing = false;
    QPointer<LoadingCard> m_overlay;
};

// "Copied all calculations (" + the length in UTF-16 units + " characters)".
[[nodiscard]] QString copiedAllCalculationsMessage(const QString& text);

} // namespace velari::screens
