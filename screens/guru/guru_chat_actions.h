#pragma once

#include "assistant/conversation_types.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/navigation/screen_services.h"

#include <optional>
#include <string>

class QWidget;

namespace velari::assistant {
class GuruChatController;
}

namespace velari::screens {

// What the buttons and chart cards of a reply open. Each acts on the kundli
// the reply was computed for, whichever kundli the chat reads now; one that
// was deleted since opens nothing and says so. Pages that need the chart get
// it computed on the engine lane first; a failure is shown and opens
// nothing, and a screen closed meanwhile opens nothing.
class GuruChatActions {
public:
    // The shell's tabs these actions select.
    static constexpr int PanchangTab = 3;
    static constexpr int MatchTab = 4;

    // screen: where snackbars show; it must outlive the actions.
    GuruChatActions(
        const ScreenServices& services, assistant::GuruChatController& chat, QWidget& screen);

    void openDeepLink(const assistant::ChatMessage& message, app::GuruDeepLink link);
    void openCalculatorLink(const assistant::ChatMessage& message, const std::string& calculatorId);
    void openChartCard(const assistant::ChatMessage& message, const assistant::GuruChartCard& card);

private:
    // The message's kundli as saved now: none when the reply named none; the
    // deleted flag is set when it named one that is gone.
    struct MessageKundli {
        std::optional<app::KundliProfile> profile;
        bool deleted = false;
    };
    [[nodiscard]] MessageKundli kundliOf(const assistant::ChatMessage& message) const;
    [[nodiscard]] std::optional<app::KundliProfile> savedProfile(const std::string& id) const;
    // The question this reply answered: the user message just before it.
    [[nodiscard]] std::optional<std::string> questionBefore(
        const assistant::ChatMessage& message) const;
    void tellDeleted() const;
    void openAfterChart(
        Router::KundliPage page, const app::KundliProfile& profile, std::optional<int> year);
    void openChartTab(const app::KundliProfile& profile, app::DefaultChartTab tab, int page = 0);
    void openPrashna(const std::optional<std::string>& question);

    ScreenServices m_services;
    assistant::GuruChatController& m_chat;
    QWidget& m_screen;
};

} // namespace velari::screens
