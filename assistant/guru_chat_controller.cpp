/*
 * Runs a chat that answers typed questions, about the selected kundli where there is one. send
 * appends the user's message and a pending placeholder, gathers what the answer needs into a
 * request, and has the executor parse it, compute the chart and dispatch it; answer or fail then
 * puts the outcome in the placeholder's place. Quick action texts skip the parser and end in
 * finishQuickAction. The busy flag lets one question through at a time, and each of these three
 * endings clears it. Worker and UI thread share the chart cache under its mutex, while the recent
 * intents reach the worker as copies. syncChatWithAppState supplies the settings, storage and
 * profiles the answers draw on.
 */
#include "assistant/guru_chat_controller.h"

#include "app/controller/app_controller.h"
#include "app/errors/storage_error.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/places/city_loader.h"
#include "app/places/place_clock.h"
#include "app/places/places.h"
#include "app/profile/cast_kundli.h"
#include "app/reminders/remedy_log.h"
#include "app/reminders/reminder_actions.h"
#include "app/reminders/reminder_scheduler.h"
#include "assistant/answers/sky_source.h"
#include "assistant/intent_parser.h"
#include "assistant/intent_rules.h"
#include "assistant/intent_table.h"
#include "assistant/query_text.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace velari::assistant {

namespace {

    using I = ChatIntentType;

    // The date a question's "today" and "tomorrow" count from: the selected
    // kundli's, on its birth place's clock; without one, the default city's;
    // the UTC date when the city list cannot be read.
    engine::CivilDate questionToday(const GuruRequest& request)
    {
        // The instant is the one stored in the request when the question was sent, so a question
        // that waits for the worker past midnight still counts from the day it was asked.
        return chatClockOf(
            zonesOf(request.services), request.kundli, request.services.cities, request.defaultCity)
            .today(request.services.now);
    }

    // Strips ASCII blanks only, so other Unicode spaces stay. Text made of blanks alone gives an
    // empty string, which send and sendPendingQuestion take as nothing to ask.
    std::string trimmed(const std::string& text)
    {
        constexpr const char* Blanks = " \t\r\n\f\v";
        const auto first = text.find_first_not_of(Blanks);
        // Without this return substr would be given npos as its start and throw std::out_of_range.
        if (first == std::string::npos) return {};
        const auto last = text.find_last_not_of(Blanks);
        // For "  hi " first is 2 and last is 3, so the length is 3 - 2 + 1 = 2.
        return text.substr(first, last - first + 1);
    }

    std::string newMessageId()
    {
        // QUuid::createUuid draws version 4 (random) ids.
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    }

    // The chart of a question could not be computed: the question gets the
    // error reply, as any failure of its answer.
    class ChartUnavailable : public std::runtime_error {
    public:
        // Thrown inside the worker task in send. Its text does not reach the chat: the error
        // handler calls fail, which writes errorText instead.
        ChartUnavailable()
            : std::runtime_error("the chart could not be computed")
        {
        }
    };

    // The insights count a dasha's end from the birth's wall clock, so it is
    // the instant that wall clock names at the birth offset: the periods are
    // spans of time from the birth, not dates on a clock that changes.
    QDateTime dashaEndInstant(const app::CastKundli& kundli, const engine::CivilDateTime& end)
    {
        // With a birth offset 330 minutes ahead of UTC, an end at 02:00 on 1 January is the
        // instant 20:30 UTC on 31 December.
        const engine::Instant instant
            = engine::instantFromCivilAtOffset(end, kundli.birthOffsetMinutes);
        return QDateTime::fromMSecsSinceEpoch(engine::millisSinceEpoch(instant), QTimeZone::utc());
    }

    app::ReminderChartContext reminderChart(const app::PlaceZones& zones,
        const GuruChartContext& context, const app::ChartPreferences& preferences)
    {
        app::ReminderChartContext chart;
        // Has to come before the loop, because dashaEndInstant reads the birth offset from this
        // kundli.
        chart.kundli = app::castKundliOf(zones, context.profile, context.chart, preferences);
        for (const engine::DashaInsight& row : context.insights.dashaRows)
            chart.dashaRows.push_back(
                { row.levelLabel, row.lord, dashaEndInstant(chart.kundli, row.end) });
        return chart;
    }

    // Tells runQuickAction which actions must wait for a chart from the worker. The other quick
    // actions finish at once on the calling thread.
    bool quickActionNeedsChart(const std::string& action)
    {
        namespace quick = app::reminder_action;
        return action == quick::dashaChange || action == quick::saturnSign
            || action == quick::jupiterSeventh;
    }

    std::string errorText(engine::InterpretationLocale locale)
    {
        return engine::bilingual(
            "Something went wrong. Please try again.", "कुछ गलत हुआ। कृपया पुनः प्रयास करें।", locale);
    }

} // namespace

// The whole text must equal an action, letter case included. A sentence that merely contains one
// goes to the parser like any other question.
bool isQuickActionText(const std::string& text)
{
    namespace quick = app::reminder_action;
    for (const char* action : { quick::ekadashi, quick::dashaChange, quick::remedyDone,
             quick::remedyDaily, quick::saturnSign, quick::jupiterSeventh })
        if (text == action) return true;
    return false;
}

// Tries the birth place first, then the default city. A missing city function, an empty list and a
// failed read all end at the default ZoneClock.
app::ZoneClock chatClockOf(const app::PlaceZones& zones,
    const std::optional<app::KundliProfile>& kundli,
    const std::function<std::vector<app::Place>()>& cities, const std::string& defaultCity)
{
    // Stands outside the try, so an error about the kundli's own zone reaches the caller and is
    // not covered up by another clock.
    if (kundli) return app::zoneClockOfBirth(zones, *kundli);
    try {
        if (cities) {
            const std::vector<app::Place> list = cities();
            if (!list.empty()) return zones.clockOf(app::pickDefaultCity(list, defaultCity));
        }
    } catch (const std::exception&) {
        // The answers say so themselves; the clock falls back to UTC.
    }
    return {};
}

app::ZoneClock GuruChatController::chatClock() const
{
    // Read again only when the kundli or the city changes: the screen asks
    // on every refresh, and the city list is long.
    ClockKey key { m_selectedKundli, m_defaultCity };
    // The key is made from the selected profile itself, not just its id, so an edited birth place
    // under the same id also leads to a new clock.
    if (!m_chatClock || m_chatClock->first != key)
        m_chatClock.emplace(key, chatClockOf(m_zones, m_selectedKundli, m_cities, m_defaultCity));
    return m_chatClock->second;
}

ChartSource engineChartSource(app::JyotishService& engine, const app::PlaceZones& zones)
{
    // The zones are copied into the function but the engine is held by reference, so the engine
    // must outlive each copy of the source, including one a worker task is still using.
    return [&engine, zones](const app::KundliProfile& profile,
               const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
               engine::Instant now) {
        engine.ensureInitialized();
        const app::CastKundli cast = engine.castKundli(zones, profile, preferences);
        GuruChartContext context;
        context.profile = profile;
        context.chart = cast.chart;
        // The birth time is a wall-clock time, so the present instant is put on the kundli's wall
        // clock too before the two are compared.
        context.insights = engine::InsightsEngine {}.analyse(
            profile.birthDateTime, context.chart, locale, cast.wallClock(now));
        return context;
    };
}

// The one cached chart: valid for one profile as stored, one set of chart
// preferences, one locale and the kundli's day it was computed on. The worker
// fills it, the UI thread empties it.
struct GuruChatController::ChartCache {
    // All four parts must match for a hit. The day is there because the insights depend on the
    // present: a chart computed at 23:50 on the kundli's clock is not reused at 00:10.
    struct Key {
        app::KundliProfile profile;
        app::ChartPreferences preferences;
        engine::InterpretationLocale locale = engine::InterpretationLocale::en;
        engine::CivilDate day;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Guards the three fields below. It is held only to read or swap them, not while a chart is
    // computed.
    std::mutex mutex;
    // Set and reset together with context; a hit in cachedContext needs both.
    std::optional<Key> key;
    std::optional<GuruChartContext> context;
    ChartSource source;
};

// What one question is answered from, fixed when it is sent.
struct GuruChatController::Question {
    // The completion handlers carry a copy of this, so a reply finds its own placeholder and
    // kundli however the selection has changed since.
    std::string text;
    std::string placeholderId;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    std::optional<app::KundliProfile> kundli;
};

GuruChatController::GuruChatController(app::JyotishService& engine, app::EngineExecutor& executor,
    const app::Clock& clock, const app::PlaceZones& zones, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_executor(executor)
    , m_clock(clock)
    , m_zones(zones)
    , m_parse([parser = GuruIntentParser(m_clock)](const std::string& question,
                  const engine::CivilDate& today) { return parser.parse(question, today); })
    , m_cache(std::make_shared<ChartCache>())
    , m_sadeSatiMemo(std::make_shared<SadeSatiMemo>())
    , m_cities([] { return app::loadCities(); })
{
    // This function refers to the engine and lives in the shared cache, which a running task may
    // hold beyond the controller, so the engine has to last as long as that task.
    m_cache->source = engineChartSource(engine, m_zones);
}

GuruChatController::~GuruChatController() = default;

engine::InterpretationLocale GuruChatController::locale() const
{
    return app::interpretationLocaleOf(m_settings.interpretationLanguage);
}

void GuruChatController::setChartSource(ChartSource source)
{
    // The cached chart came from the old source, so it goes in the same locked step that installs
    // the new one.
    std::lock_guard lock(m_cache->mutex);
    m_cache->source = std::move(source);
    m_cache->key.reset();
    m_cache->context.reset();
}

void GuruChatController::setParser(QuestionParser parser)
{
    // A question already sent keeps the parser it started with, because send copies m_parse into
    // its task.
    m_parse = std::move(parser);
}

void GuruChatController::setReminderServices(
    app::NotificationService* notifications, std::shared_ptr<app::ReminderScheduler> scheduler)
{
    // The notification service is held by plain pointer, so its owner must keep it alive while
    // quick actions can run. The scheduler is shared.
    m_notifications = notifications;
    m_scheduler = std::move(scheduler);
}

void GuruChatController::setCities(std::function<std::vector<app::Place>()> cities)
{
    m_cities = std::move(cities);
}

// Locks twice, once to look and once to store, and computes in between with the lock released, so
// the UI thread can clear the cache without waiting for a chart. It uses nothing of the controller
// but its arguments, which lets worker tasks call it.
std::optional<GuruChartContext> GuruChatController::cachedContext(ChartCache& cache,
    const app::PlaceZones& zones, const app::KundliProfile& profile,
    const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
    engine::Instant now)
{
    // The day is read on the birth place's clock, so the cache turns over at midnight there, not
    // at midnight on this computer.
    ChartCache::Key key { profile, preferences, locale,
        app::zoneClockOfBirth(zones, profile).today(now) };
    ChartSource source;
    {
        std::lock_guard lock(cache.mutex);
        if (cache.key == key && cache.context) return cache.context;
        // Copied under the lock, since setChartSource may replace the original while this copy is
        // running.
        source = cache.source;
    }
    try {
        GuruChartContext context = source(profile, preferences, locale, now);
        // Whatever profile the source filled in, the context carries the one that was asked for
        // and that the key names.
        context.profile = profile;
        std::lock_guard lock(cache.mutex);
        cache.key = key;
        cache.context = context;
        return context;
    } catch (const std::exception&) {
        // A failure stores nothing, so the next request for the same chart tries again. An earlier
        // chart under another key stays cached.
        return std::nullopt;
    }
}

std::optional<GuruChartContext> GuruChatController::chartContextFor(
    const app::KundliProfile& profile)
{
    // Runs on the calling thread: a miss computes the chart there and leaves it in the same cache
    // the worker reads.
    return cachedContext(*m_cache, m_zones, profile, m_preferences, locale(), m_clock.now());
}

void GuruChatController::clearChartCache()
{
    std::lock_guard lock(m_cache->mutex);
    m_cache->key.reset();
    m_cache->context.reset();
}

void GuruChatController::rememberKundli(const std::string& id)
{
    // Erasing first keeps each id once and moves a known one to the front: with a, b, c in the
    // list, remembering c gives c, a, b.
    std::erase(m_recentKundliIds, id);
    m_recentKundliIds.insert(m_recentKundliIds.begin(), id);
    if (m_recentKundliIds.size() > RecentLimit) m_recentKundliIds.resize(RecentLimit);
}

void GuruChatController::rememberIntent(const IntentMatch& match)
{
    // Neither names a topic. A stored follow-up would let the next follow-up point at a follow-up
    // instead of at the subject under discussion.
    if (match.type == I::followUp || match.type == I::fallback) return;
    // One entry per intent type, so asking again about a topic replaces its old slots with the new
    // ones.
    std::erase_if(m_recentIntents, [&](const IntentMatch& m) { return m.type == match.type; });
    m_recentIntents.insert(m_recentIntents.begin(), match);
    // One entry was added at most, so dropping one is enough to return to the limit.
    if (m_recentIntents.size() > RecentLimit) m_recentIntents.pop_back();
}

// Expects text that has already been through normaliseQuery. Only whole words count, so a topic
// word inside a longer word is no match.
bool GuruChatController::mentionsIntentTopic(
    const std::string& normalisedText, ChatIntentType intent)
{
    for (const char* word : intentRow(intent).followUpWords)
        if (containsWholeWord(normalisedText, word)) return true;
    return false;
}

std::optional<IntentMatch> GuruChatController::resolveFollowUpTarget(const std::string& text) const
{
    const std::string normalised = normaliseQuery(text);
    // The list runs from newest to oldest, so when two topics share a word the one discussed last
    // wins.
    for (const IntentMatch& recent : m_recentIntents)
        if (mentionsIntentTopic(normalised, recent.type)) return recent;
    return m_lastIntent;
}

bool GuruChatController::needsChart(
    const IntentMatch& match, const std::optional<IntentMatch>& prior) const
{
    // A follow-up needs whatever its topic needs: the given prior's first, else the last intent's.
    // With neither there is nothing to follow and no chart is needed.
    if (match.type != I::followUp) return match.requiresChart();
    if (prior) return prior->requiresChart();
    if (m_lastIntent) return m_lastIntent->requiresChart();
    return false;
}

// Turns a partner's name from the question into a profile id. The match comes back unchanged when
// its type takes no partner, a partner is already set, there is no hint, or the hint leads to no
// profile.
IntentMatch GuruChatController::resolvePartnerHint(const IntentMatch& match,
    const std::vector<app::KundliProfile>& profiles, const std::optional<std::string>& selectedId)
{
    if (!intentRow(match.type).takesPartner) return match;
    if (match.hasSlot(slot_name::partner)) return match;
    const auto hint = match.slot(slot_name::partnerHint);
    if (!hint) return match;
    const app::KundliProfile* partner = partnerNamedBy(*hint, profiles, selectedId);
    return partner ? match.withSlot(slot_name::partner, partner->id) : match;
}

AnswerServices GuruChatController::answerServices() const
{
    AnswerServices services;
    services.engine = &m_engine;
    services.zones = m_zones;
    services.preferences = m_preferences;
    // Read once for the whole answer, so the question's date, the cache key and the reply all rest
    // on the same instant.
    services.now = m_clock.now();
    services.use24HourTime = m_settings.use24HourTime;
    services.cities = m_cities;
    // Shared by pointer and not copied, so what one answer leaves in the memo is there for the
    // next.
    services.sadeSatiMemo = m_sadeSatiMemo;
    return services;
}

std::string GuruChatController::appendAssistant(const std::string& text)
{
    ChatMessage message;
    message.id = newMessageId();
    message.isUser = false;
    message.text = text;
    message.timestamp = m_clock.now();
    m_messages.push_back(message);
    return message.id;
}

void GuruChatController::send(const std::string& text)
{
    const std::string question = trimmed(text);
    // A question sent while another is being answered is dropped without a message.
    if (question.empty() || m_busy) return;
    // Taken before anything is appended, and held until answer, fail or finishQuickAction lets it
    // go.
    m_busy = true;

    ChatMessage user;
    user.id = newMessageId();
    user.isUser = true;
    user.text = question;
    user.timestamp = m_clock.now();
    m_messages.push_back(std::move(user));

    // Comes before the placeholder is made, because finishQuickAction appends its reply as a new
    // message and would leave a placeholder pending.
    if (isQuickActionText(question)) {
        runQuickAction(question);
        return;
    }

    // The later handlers know this message by its id, not its position, since clearChat can empty
    // the list while the worker is busy.
    ChatMessage placeholder;
    placeholder.id = newMessageId();
    placeholder.isUser = false;
    placeholder.timestamp = m_clock.now();
    placeholder.pending = true;
    m_messages.push_back(placeholder);
    emit changed();

    // The kundli selected now answers the whole question, even when another
    // is picked while it is being answered.
    Question asked { question, placeholder.id, locale(), m_selectedKundli };
    try {
        if (asked.kundli) rememberKundli(asked.kundli->id);
        std::optional<app::RemedyLog> remedyLog;
        // Read here, before the task starts, so the worker needs no access to storage. Without a
        // kundli, the tracker setting or a storage the request has no log.
        if (asked.kundli && m_settings.remedyTrackerEnabled && m_storage)
            remedyLog = app::readRemedyLog(*m_storage, asked.kundli->id);

        GuruRequest request;
        request.profiles = m_profiles;
        request.defaultCity = m_defaultCity;
        request.locale = asked.locale;
        request.kundli = asked.kundli;
        request.question = question;
        request.remedyLog = remedyLog;
        request.detail = m_settings.guruReplyDetail;
        request.services = answerServices();

        // The members change on the UI thread when an answer arrives, so the worker gets copies of
        // both.
        const std::optional<IntentMatch> lastIntent = m_lastIntent;
        const std::vector<IntentMatch> recentIntents = m_recentIntents;
        // The first function runs on the worker and does not capture this; it works on what it was
        // given. The two after it change members and the message list, and belong on the UI
        // thread.
        m_executor.run(
            this,
            [request = std::move(request), lastIntent, recentIntents, parse = m_parse,
                cache = m_cache,
                preferences = m_preferences]() mutable -> std::pair<GuruReply, IntentMatch> {
                const engine::CivilDate today = questionToday(request);
                const IntentParseResult parsed = parse(request.question, today);
                // The offered questions are read on the same day as the
                // question, so that "tomorrow" means one date in both.
                const GuruEngine guru([parse, today](const std::string& offered) {
                    return parse(offered, today).best;
                });
                const std::optional<std::string> selectedId
                    = request.kundli ? std::optional(request.kundli->id) : std::nullopt;
                // Done before dispatch, so the engine sees the partner's id in the slot. The same
                // resolved match goes back to answer and is remembered for follow-ups.
                const IntentMatch match
                    = resolvePartnerHint(parsed.best, request.profiles, selectedId);
                // Stays empty unless the question is a follow-up. Then the order is a recent topic
                // the text mentions, the running dasha if the text has a dasha word, and last the
                // previous intent.
                std::optional<IntentMatch> target;
                if (match.type == I::followUp) {
                    const std::string normalised = normaliseQuery(request.question);
                    for (const IntentMatch& recent : recentIntents) {
                        if (mentionsIntentTopic(normalised, recent.type)) {
                            target = recent;
                            break;
                        }
                    }
                    // "Tell me more about my dasha" after another topic.
                    if (!target && groupMatches(keywordGroups().dashaWords, normalised))
                        target = IntentMatch { I::myRunningDasha, {}, 0 };
                    if (!target) target = lastIntent;
                }
                // The same rule as needsChart, applied to the copies. A follow-up with no target
                // needs no chart.
                const bool chartNeeded = match.type == I::followUp
                    ? target && target->requiresChart()
                    : match.requiresChart();
                // Some intents can do without a chart but read one when a kundli is selected.
                // Without a kundli no chart is tried, and dispatch gets the request without one.
                if (request.kundli
                    && (chartNeeded || intentRow(match.type).readsChartWhenSelected)) {
                    request.chartContext = cachedContext(*cache, zonesOf(request.services),
                        *request.kundli, preferences, request.locale, request.services.now);
                    // Only a chart the answer depends on stops it. An intent that merely reads one
                    // when it can is still answered.
                    if (!request.chartContext && chartNeeded) throw ChartUnavailable();
                }
                request.match = match;
                request.ambiguous = parsed.ambiguous;
                request.alternatives = parsed.alternatives;
                // For a question that is no follow-up the target is empty, so the prior is simply
                // the intent before it.
                request.prior = target ? target : lastIntent;
                return { guru.dispatch(request), match };
            },
            [this, asked](const std::pair<GuruReply, IntentMatch>& result) {
                answer(asked, result.first, result.second);
            },
            [this, asked](const std::exception_ptr&) { fail(asked.placeholderId); });
    } catch (...) {
        // Called from the chat screen's slot: nothing may escape into Qt's event loop.
        fail(asked.placeholderId);
    }
}

void GuruChatController::answer(
    const Question& question, const GuruReply& reply, const IntentMatch& match)
{
    try {
        // A follow-up leaves the last intent alone, so a second "tell me more" still refers to the
        // original topic. A fallback does become the last intent, though rememberIntent keeps it
        // out of the recent list.
        if (match.type != I::followUp) {
            m_lastIntent = match;
            rememberIntent(match);
        }
        // These members hold the offers of the latest reply, while the message below keeps its own
        // follow-ups for as long as it stays in the chat.
        m_followUps = reply.followUps;
        m_didYouMean = reply.didYouMean;
        m_partnerChoices = reply.partnerChoices;
        m_matchPartnerId = reply.matchPartnerId;
        const auto placeholder = std::find_if(m_messages.begin(), m_messages.end(),
            [&](const ChatMessage& m) { return m.id == question.placeholderId; });
        // The placeholder is gone if the chat was cleared in the meantime, and then no message is
        // added for the reply.
        if (placeholder != m_messages.end()) {
            // Built apart and moved in when complete, so an exception on the way leaves the
            // placeholder in the list for fail to find. Being a new message, it also sheds the
            // pending mark.
            ChatMessage message;
            message.id = question.placeholderId;
            message.isUser = false;
            message.text = reply.text;
            message.timestamp = m_clock.now();
            message.followUps = reply.followUps;
            message.cards = reply.cards;
            message.deepLinks = reply.deepLinks;
            message.calculatorIds = reply.calculatorIds;
            message.datePrompt = reply.datePrompt;
            message.year = reply.year;
            message.analysisTab = reply.analysisTab;
            // The kundli the question was asked about, which may no longer be the selected one.
            if (question.kundli) message.kundliId = question.kundli->id;
            message.matchPartnerId = reply.matchPartnerId;
            *placeholder = std::move(message);
        }
    } catch (const std::exception&) {
        // fail clears the busy flag and emits changed() itself, hence the return.
        fail(question.placeholderId);
        return;
    }
    m_busy = false;
    emit changed();
}

void GuruChatController::fail(const std::string& placeholderId)
{
    try {
        const auto placeholder = std::find_if(m_messages.begin(), m_messages.end(),
            [&](const ChatMessage& m) { return m.id == placeholderId; });
        if (placeholder != m_messages.end()) {
            ChatMessage message;
            message.id = placeholderId;
            message.isUser = false;
            message.text = errorText(locale());
            message.timestamp = m_clock.now();
            *placeholder = std::move(message);
        }
    } catch (...) {
        // Runs inside the other handlers: nothing may leave it.
        // The chat still takes the next question.
    }
    // Outside the try, so the chat is released even when the error message could not be written.
    m_busy = false;
    emit changed();
}

void GuruChatController::runQuickAction(const std::string& action)
{
    // Copied so that the chart and the action concern the kundli selected at this moment, even if
    // another is picked while the chart is computed.
    const std::optional<app::KundliProfile> kundli = m_selectedKundli;
    if (!kundli || !quickActionNeedsChart(action)) {
        finishQuickAction(action, std::nullopt, kundli);
        return;
    }
    // The chart is computed on the worker; the action itself schedules on
    // the UI thread, where the notification service lives.
    m_executor.run(
        this,
        [cache = m_cache, zones = m_zones, kundli, preferences = m_preferences, language = locale(),
            now = m_clock.now()] {
            // A chart that cannot be computed comes back as nullopt, and the action then runs
            // without one, as it does when no kundli is selected.
            return cachedContext(*cache, zones, *kundli, preferences, language, now);
        },
        [this, action, kundli](const std::optional<GuruChartContext>& chart) {
            finishQuickAction(action, chart, kundli);
        },
        [this, action, kundli](
            const std::exception_ptr&) { finishQuickAction(action, std::nullopt, kundli); });
}

void GuruChatController::finishQuickAction(const std::string& action,
    const std::optional<GuruChartContext>& chart, const std::optional<app::KundliProfile>& kundli)
{
    std::string reply;
    try {
        app::ReminderActionContext context;
        context.settings = m_settings;
        context.kundli = kundli;
        // Passed as a function, so the conversion to a reminder chart is made only if the action
        // asks for it. It owns copies of all it uses.
        context.chartContext = [chart, preferences = m_preferences,
                                   zones = m_zones]() -> std::optional<app::ReminderChartContext> {
            if (!chart) return std::nullopt;
            return reminderChart(zones, *chart, preferences);
        };
        context.notifications = m_notifications;
        context.scheduler = m_scheduler.get();
        context.storage = m_storage;
        context.cities = m_cities;
        context.defaultCity = m_defaultCity;
        context.zones = &m_zones;
        namespace quick = app::reminder_action;
        // Actions arrive here only through isQuickActionText, so the last branch gets the two that
        // remain, Saturn's sign and Jupiter's seventh.
        if (action == quick::ekadashi || action == quick::dashaChange)
            reply = app::reminderAction(context, action);
        else if (action == quick::remedyDone || action == quick::remedyDaily)
            reply = app::remedyAction(context, action);
        else
            reply = app::transitAlertAction(context, action);
    } catch (const app::StorageSavingOffError&) {
        // A remedy logged or a reminder kept is a write like any other.
        reply = engine::bilingual(app::SavingOffText,
            "डिस्क भर गई है, इसलिए अभी कुछ भी सहेजा नहीं जा सकता। थोड़ी जगह खाली करें, फिर विंडो के "
            "ऊपर वाली सूचना में Retry दबाएँ।",
            locale());
    } catch (...) {
        // Called from the chat screen's slot: nothing may escape into Qt's event loop.
        reply = errorText(locale());
    }
    // An action that returns an empty reply adds no message, but the chat is still released below.
    if (!reply.empty()) appendAssistant(reply);
    // The offers on screen belong to an earlier answer, and a quick action's reply brings none of
    // its own.
    m_followUps.clear();
    m_didYouMean.clear();
    m_partnerChoices.clear();
    m_busy = false;
    emit changed();
}

void GuruChatController::sendPendingQuestion(app::AppController& controller)
{
    const auto& pending = controller.pendingGuruQuestion();
    if (!pending) return;
    // A copy, because pending refers to the controller's own value, which is cleared before the
    // question is sent.
    const std::string question = trimmed(*pending);
    // While the chat is busy the question stays pending with the controller, so a later call can
    // still send it.
    if (question.empty() || m_busy) return;
    controller.clearPendingGuruQuestion();
    send(question);
}

void GuruChatController::addGreetingIfEmpty()
{
    // The flag allows one greeting until clearChat resets it, and a chat that already has messages
    // gets none.
    if (m_greeted || !m_messages.empty()) return;
    m_greeted = true;
    const engine::InterpretationLocale language = locale();
    const std::string line = m_selectedKundli
        ? engine::bilingual("Reading chart for " + m_selectedKundli->name
                + ". Ask about dasha, panchang, forecasts, match, or remedies.",
            m_selectedKundli->name + " की कुंडली से उत्तर दूँगा। दशा, पंचांग, फल, मिलान या उपाय पूछें।",
            language)
        : engine::bilingual("Select a kundli for personalized answers, or try panchang, Prashna, "
                            "or a general question below.",
            "व्यक्तिगत उत्तर के लिए कुंडली चुनें, या पंचांग/प्रश्न/सामान्य प्रश्न पूछें।", language);
    const std::string greeting = engine::bilingual(std::string("Namaste — I am ") + "Velari Guru"
            + ", your offline Jyotish guide from Velari's classical knowledge base.\n\n" + line,
        std::string("नमस्ते — मैं ") + "Velari Guru"
            + " हूँ, Velari के शास्त्रीय ज्ञान से आपका ऑफ़लाइन ज्योतिष मार्गदर्शक।\n\n" + line,
        language);
    ChatMessage message;
    message.id = newMessageId();
    message.isUser = false;
    message.text = greeting;
    message.timestamp = m_clock.now();
    message.followUps = m_selectedKundli ? std::vector<std::string> { "Summarize my chart",
        "Today's panchang", "How is my day today?" }
                                         : std::vector<std::string> { "What is manglik dosha?",
                                               "Today's panchang", "Should I travel tomorrow?" };
    // Copied before the message is moved into the list on the next line, which would leave its
    // follow-ups empty.
    m_followUps = message.followUps;
    m_messages.push_back(std::move(message));
    emit changed();
}

void GuruChatController::syncChatWithAppState(app::AppController& controller)
{
    // Kept for the comparison below, as the next line overwrites the settings.
    const app::AppSettings previous = m_settings;
    m_settings = controller.settings();
    // Held as a pointer into the controller, whose storage must outlive its use here.
    m_storage = &controller.storage();
    m_preferences = controller.chartPreferences();
    m_defaultCity = controller.defaultCity().value_or(DefaultCity);
    // Of the settings, only the language and the reply detail emit changed() here. The others are
    // simply used from the next question on.
    bool notify = previous.interpretationLanguage != m_settings.interpretationLanguage
        || previous.guruReplyDetail != m_settings.guruReplyDetail;
    if (!controller.profilesLoaded()) {
        // A partial list would let the selected kundli go or choose another.
        m_profilesLoaded = false;
        if (notify) emit changed();
        return;
    }
    m_profilesLoaded = true;
    m_profiles = controller.sortedProfiles();

    // Follows the selected kundli by id through the new list: a deleted one is deselected, an
    // edited one is replaced by its stored form, and an unchanged one keeps its cached chart.
    if (m_selectedKundli) {
        const auto stored = std::find_if(m_profiles.begin(), m_profiles.end(),
            [&](const app::KundliProfile& p) { return p.id == m_selectedKundli->id; });
        if (stored == m_profiles.end()) {
            m_selectedKundli.reset();
            clearChartCache();
            notify = true;
        } else if (!(*stored == *m_selectedKundli)) {
            m_selectedKundli = *stored;
            clearChartCache();
            notify = true;
        }
    }
    // Also catches the case just above: if A was selected and deleted and the sorted list is now
    // B, C, then B is selected in the same call.
    if (!m_selectedKundli && !m_profiles.empty()) {
        m_selectedKundli = m_profiles.front();
        rememberKundli(m_selectedKundli->id);
        notify = true;
    }
    // One signal for the whole update, sent after the selection has settled, so listeners do not
    // see the moment without a kundli in between.
    if (notify) emit changed();
}

void GuruChatController::selectKundli(const app::KundliProfile& profile)
{
    // Compares ids only: picking the same kundli again keeps its chart, and edits to it arrive
    // through syncChatWithAppState.
    if (m_selectedKundli && m_selectedKundli->id == profile.id) return;
    m_selectedKundli = profile;
    rememberKundli(profile.id);
    // The cache key holds the profile, so the old chart would not be served for the new kundli
    // anyway; clearing lets it go at once.
    clearChartCache();
    emit changed();
}

// Forgets the conversation and its topics but keeps the selected kundli, the recent kundlis and
// the cached chart.
void GuruChatController::clearChat()
{
    m_messages.clear();
    m_lastIntent.reset();
    m_followUps.clear();
    m_didYouMean.clear();
    m_partnerChoices.clear();
    m_matchPartnerId.reset();
    m_recentIntents.clear();
    // Lets addGreetingIfEmpty greet again in the emptied chat.
    m_greeted = false;
    emit changed();
}

void GuruChatController::setBusy(bool busy)
{
    // This is the same flag send checks, so setting it from outside holds questions back too.
    // Returning when nothing changes spares listeners a needless refresh.
    if (m_busy == busy) return;
    m_busy = busy;
    emit changed();
}

} // namespace velari::assistant

#include "moc_guru_chat_controller.cpp"
