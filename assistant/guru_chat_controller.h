#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_settings.h"
#include "assistant/conversation_types.h"
#include "engine/common/time.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace velari::app {
class AppController;
class JyotishService;
class StorageRepository;
} // namespace velari::app

namespace velari::assistant {

// The assistant's app-wide state: the conversation, the kundli it reads, the
// chips under the conversation and its copy of the app's settings. Created
// once at start-up and kept until exit; screens observe changed(). Lives on
// the UI thread.
class GuruChatController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* DefaultCity = "New Delhi";

    explicit GuruChatController(app::JyotishService& engine, QObject* parent = nullptr);

    [[nodiscard]] app::JyotishService& engine() const { return m_engine; }
    [[nodiscard]] const std::vector<ChatMessage>& messages() const { return m_messages; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const app::AppSettings& settings() const { return m_settings; }
    [[nodiscard]] const std::vector<app::KundliProfile>& profiles() const { return m_profiles; }
    [[nodiscard]] const std::optional<app::KundliProfile>& selectedKundli() const
    {
        return m_selectedKundli;
    }
    [[nodiscard]] app::StorageRepository* storage() const { return m_storage; }
    [[nodiscard]] const std::string& defaultCity() const { return m_defaultCity; }
    [[nodiscard]] const std::vector<std::string>& followUps() const { return m_followUps; }
    [[nodiscard]] const std::vector<std::string>& didYouMean() const { return m_didYouMean; }
    [[nodiscard]] const std::vector<std::string>& partnerChoices() const
    {
        return m_partnerChoices;
    }
    [[nodiscard]] const std::vector<std::string>& recentKundliIds() const
    {
        return m_recentKundliIds;
    }

    // Takes a typed question: nothing when it is empty after trimming or a
    // reply is being composed; else appends it as the user's message and
    // notifies. Answering it is the intent handlers' work.
    void send(const std::string& text);

    // Sends the question another screen left on the app controller: when it is
    // set, not empty after trimming and no reply is being composed, clears it
    // there (without a notification) and sends the trimmed text. Otherwise it
    // stays pending for the next call.
    void sendPendingQuestion(app::AppController& controller);

signals:
    void changed();

protected:
    // The reply under way; send and the hand-off wait while it is set.
    void setBusy(bool busy);

private:
    app::JyotishService& m_engine;
    std::vector<ChatMessage> m_messages;
    std::optional<app::KundliProfile> m_selectedKundli;
    std::vector<std::string> m_recentKundliIds;
    app::StorageRepository* m_storage = nullptr;
    bool m_busy = false;
    bool m_greeted = false;
    app::AppSettings m_settings = app::DefaultAppSettings;
    std::vector<app::KundliProfile> m_profiles;
    std::string m_defaultCity = DefaultCity;
    std::vector<std::string> m_followUps;
    std::vector<std::string> m_didYouMean;
    std::vector<std::string> m_partnerChoices;
};

} // namespace velari::assistant
