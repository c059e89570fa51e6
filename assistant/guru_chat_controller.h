#pragma once

#include "app/clock/clock.h"
#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "app/places/zone_clock.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/app_settings.h"
#include "app/settings/chart_preferences.h"
#include "assistant/conversation_types.h"
#include "assistant/guru_engine.h"
#include "engine/common/time.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velari::app {
class AppController;
class EngineExecutor;
class JyotishService;
class NotificationService;
class ReminderScheduler;
class StorageRepository;
} // namespace velari::app

namespace velari::assistant {

// A kundli's chart and insights as the chat reads them: computed on the
// engine worker under the chart preferences, the insights in the locale.
using ChartSource = std::function<GuruChartContext(const app::KundliProfile& profile,
    const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
    engine::Instant now)>;

// How the chat reads a question; the intent parser's by default.
// Reads a question; relative dates count from `today`, the date on the
// clock the question is asked on.
using QuestionParser
    = std::function<IntentParseResult(const std::string& question, const engine::CivilDate& today)>;

// The clock the chat reads "today" and its message times on: the selected
// kundli's birth place's, else the default city's; UTC when the city list
// cannot be read.
[[nodiscard]] app::ZoneClock chatClockOf(const app::PlaceZones& zones,
    const std::optional<app::KundliProfile>& kundli,
    const std::function<std::vector<app::Place>()>& cities, const std::string& defaultCity);

// The engine's own chart and insights of a kundli.
[[nodiscard]] ChartSource engineChartSource(
    app::JyotishService& engine, const app::PlaceZones& zones);

// The six quick-action texts, answered by the reminder actions.
[[nodiscard]] bool isQuickActionText(const std::string& text);

// The assistant's app-wide state: the conversation, the kundli it reads, the
// chips under the conversation, the recent questions and kundlis, and one
// cached chart. Created once at start-up and kept until exit; screens
// observe changed(). Lives on the UI thread; each question is parsed and
// answered on the engine worker.
class GuruChatController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* DefaultCity = "New Delhi";
    static constexpr std::size_t RecentLimit = 3;

    // Over the shell's engine lane and clock: every "now" of the chat is read
    // from the clock (it is copied; a test's settable clock reads its source).
    GuruChatController(app::JyotishService& engine, app::EngineExecutor& executor,
        const app::Clock& clock, const app::PlaceZones& zones, QObject* parent = nullptr);
    ~GuruChatController() override;

    [[nodiscard]] app::JyotishService& engine() const { return m_engine; }
    [[nodiscard]] const std::vector<ChatMessage>& messages() const { return m_messages; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool greeted() const { return m_greeted; }
    [[nodiscard]] const app::AppSettings& settings() const { return m_settings; }
    [[nodiscard]] const app::ChartPreferences& chartPreferences() const { return m_preferences; }
    [[nodiscard]] const std::vector<app::KundliProfile>& profiles() const { return m_profiles; }
    // Whether the app controller had read the saved kundlis at the last
    // sync: until then profiles() is empty and no kundli is selected.
    [[nodiscard]] bool profilesLoaded() const { return m_profilesLoaded; }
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
    [[nodiscard]] const std::optional<std::string>& matchPartnerId() const
    {
        return m_matchPartnerId;
    }
    [[nodiscard]] const std::vector<std::string>& recentKundliIds() const
    {
        return m_recentKundliIds;
    }
    [[nodiscard]] const std::vector<IntentMatch>& recentIntents() const { return m_recentIntents; }
    [[nodiscard]] const std::optional<IntentMatch>& lastIntent() const { return m_lastIntent; }
    [[nodiscard]] engine::InterpretationLocale locale() const;
    // The clock of the chat now (see chatClockOf).
    [[nodiscard]] app::ZoneClock chatClock() const;

    // Tests give a fake chart; the program keeps the engine's.
    void setChartSource(ChartSource source);
    void setParser(QuestionParser parser);
    // The shell's reminder services, for the quick actions; without them the
    // actions that schedule report their failure.
    void setReminderServices(
        app::NotificationService* notifications, std::shared_ptr<app::ReminderScheduler> scheduler);
    // The offline city list the quick actions and the time answers read.
    void setCities(std::function<std::vector<app::Place>()> cities);

    // Takes a typed question: nothing when it is blank after trimming or a
    // question is being answered. A quick-action text runs its reminder
    // action; any other question shows at once with a placeholder that the
    // answer, computed on the engine worker, replaces.
    void send(const std::string& text);

    // Sends the question another screen left on the app controller: when it is
    // set, not empty after trimming and no reply is being composed, clears it
    // there (without a notification) and sends the trimmed text. Otherwise it
    // stays pending for the next call.
    void sendPendingQuestion(app::AppController& controller);

    // Adds the greeting to an empty chat that was not greeted since it was
    // last cleared.
    void addGreetingIfEmpty();
    // Copies the settings, the sorted profiles, the storage, the chart
    // preferences and the default city. A selected kundli that was edited is
    // taken as stored now, one that was deleted is let go; with none
    // selected, the first profile is. Until the saved kundlis have arrived
    // the profiles and the selection are left as they are, so that nothing
    // is chosen from a partial list.
    void syncChatWithAppState(app::AppController& controller);
    void selectKundli(const app::KundliProfile& profile);
    void clearChartCache();
    // Starts the conversation afresh; the kundli, the recent kundlis, the
    // chart cache and a question under way are kept (its answer is dropped).
    void clearChat();

    // The kundli's chart context from the cache, computed when the cache
    // holds another kundli, another stored version of it, other preferences,
    // another locale or an earlier day; none when it cannot be computed.
    // Thread-safe: the engine worker calls it.
    [[nodiscard]] std::optional<GuruChartContext> chartContextFor(
        const app::KundliProfile& profile);

    // The partner a hint names among the saved kundlis other than the
    // selected one: the one whose name equals the hint, else the only one
    // whose name contains it; the match unchanged otherwise.
    [[nodiscard]] static IntentMatch resolvePartnerHint(const IntentMatch& match,
        const std::vector<app::KundliProfile>& profiles,
        const std::optional<std::string>& selectedId);
    [[nodiscard]] static bool mentionsIntentTopic(
        const std::string& normalisedText, ChatIntentType intent);
    [[nodiscard]] std::optional<IntentMatch> resolveFollowUpTarget(const std::string& text) const;
    [[nodiscard]] bool needsChart(
        const IntentMatch& match, const std::optional<IntentMatch>& prior) const;
    void rememberKundli(const std::string& id);
    void rememberIntent(const IntentMatch& match);

signals:
    void changed();

protected:
    // The reply under way; send and the hand-off wait while it is set.
    void setBusy(bool busy);

private:
    struct ChartCache;
    struct Question;

    void runQuickAction(const std::string& action);
    void finishQuickAction(const std::string& action, const std::optional<GuruChartContext>& chart,
        const std::optional<app::KundliProfile>& kundli);
    void answer(const Question& question, const GuruReply& reply, const IntentMatch& match);
    void fail(const std::string& placeholderId);
    [[nodiscard]] AnswerServices answerServices() const;
    std::string appendAssistant(const std::string& text);
    [[nodiscard]] static std::optional<GuruChartContext> cachedContext(ChartCache& cache,
        const app::PlaceZones& zones, const app::KundliProfile& profile,
        const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
        engine::Instant now);

    app::JyotishService& m_engine;
    app::EngineExecutor& m_executor;
    app::Clock m_clock;
    app::PlaceZones m_zones;
    using ClockKey = std::pair<std::optional<app::KundliProfile>, std::string>;
    mutable std::optional<std::pair<ClockKey, app::ZoneClock>> m_chatClock;
    QuestionParser m_parse;
    std::shared_ptr<ChartCache> m_cache;
    std::vector<ChatMessage> m_messages;
    std::optional<app::KundliProfile> m_selectedKundli;
    std::vector<std::string> m_recentKundliIds;
    app::StorageRepository* m_storage = nullptr;
    bool m_busy = false;
    bool m_greeted = false;
    app::AppSettings m_settings = app::DefaultAppSettings;
    app::ChartPreferences m_preferences = app::DefaultChartPreferences;
    std::vector<app::KundliProfile> m_profiles;
    bool m_profilesLoaded = false;
    std::string m_defaultCity = DefaultCity;
    std::optional<IntentMatch> m_lastIntent;
    std::vector<std::string> m_followUps;
    std::vector<std::string> m_didYouMean;
    std::vector<std::string> m_partnerChoices;
    std::optional<std::string> m_matchPartnerId;
    std::vector<IntentMatch> m_recentIntents;
    app::NotificationService* m_notifications = nullptr;
    std::shared_ptr<app::ReminderScheduler> m_scheduler;
    std::function<std::vector<app::Place>()> m_cities;
};

} // namespace velari::assistant
