// A long conversation on the Guru tab: with 1,000 messages a reply is
// appended (the placeholder replaced, laid out and painted) in under 16 ms,
// a screenful paints in under 8 ms as the list scrolls (60 frames a second)
// and the conversation adds under 30 MB. Each is run beside the same step on
// an empty conversation; the whole road of one question, from the field to
// its painted reply, runs beside it on the chat screen.
//
// The replies are the assistant's own, asked in English and in both
// languages, so the list paints Devanagari as well as Latin text.
#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_parser.h"
#include "bench/resident_memory.h"
#include "bench/widget_frame.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/guru_chat_screen.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <future>
#include <memory>
#include <mutex>

using namespace velari;

namespace {

constexpr int Width = 1000;
constexpr int Height = 800;
// A flick at 60 frames a second moves the list about this far a frame.
constexpr int ScrollStepPx = 40;

constexpr std::array Questions { "What is manglik dosha?", "Explain lagna", "What is nakshatra?",
    "How to read a kundli?", "What is Vimshottari dasha?", "What is Shadbala?", "What is ayanamsa?",
    "Remedy for kaal sarp dosha" };

engine::Instant benchNow()
{
    return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
}

void settleChat()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The chat of the program over a store without kundlis: general questions,
// answered on its own worker.
struct Chat {
    QTemporaryDir folder;
    std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
    app::EngineExecutor worker;
    assistant::GuruChatController controller { app::JyotishService::instance(), worker,
        app::Clock(benchNow), velari::test::testPlaceZones() };

    Chat() { controller.syncChatWithAppState(*app); }

    void setLanguage(app::InterpretationLanguage language)
    {
        app::AppSettings settings = app->settings();
        settings.interpretationLanguage = language;
        app->setDisplaySettings(settings);
        controller.syncChatWithAppState(*app);
    }

    // Sends and waits for the reply to reach the UI thread.
    void ask(const char* question)
    {
        controller.send(question);
        while (controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// count messages of the assistant's replies: questions and answers in
// turn, every third pair in both languages.
const std::vector<assistant::ChatMessage>& conversationOf(std::size_t count)
{
    static std::vector<assistant::ChatMessage> messages;
    if (messages.size() >= count) return messages;
    Chat chat;
    for (std::size_t i = 0; chat.controller.messages().size() < count; ++i) {
        chat.setLanguage(
            i % 3 == 2 ? app::InterpretationLanguage::bilingual : app::InterpretationLanguage::en);
        chat.ask(Questions[i % Questions.size()]);
    }
    messages = chat.controller.messages();
    return messages;
}

std::vector<assistant::ChatMessage> firstMessages(std::size_t count)
{
    const auto& all = conversationOf(count);
    return { all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count) };
}

// The message list as the chat shows it: a page of a window on screen.
struct ShownList {
    explicit ShownList(const std::vector<assistant::ChatMessage>& messages)
    {
        window.resize(Width, Height);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        view = new screens::ChatMessageView;
        column->addWidget(view);
        view->setMessages(messages);
        window.show();
        settleChat();
        window.repaint();
    }
    void repaint()
    {
        settleChat();
        view->viewport()->repaint();
    }
    QWidget window;
    screens::ChatMessageView* view;
};

// A reply arrives: the placeholder under the last question is replaced by
// the answer, laid out and painted. range(0): the messages before it.
void BM_ReplyAppended(benchmark::State& state)
{
    const auto before = static_cast<std::size_t>(state.range(0));
    const auto& all = conversationOf(before + 2);
    std::vector<assistant::ChatMessage> asked(all.begin(), all.begin() + before + 2);
    std::vector<assistant::ChatMessage> answered = asked;
    asked.back().pending = true;
    asked.back().text.clear();
    ShownList list(firstMessages(before));
    for (auto _ : state) {
        state.PauseTiming();
        list.view->setMessages(firstMessages(before));
        list.view->setMessages(asked);
        list.view->scrollToBottom();
        list.repaint();
        state.ResumeTiming();
        list.view->setMessages(answered);
        list.view->scrollToBottom();
        list.repaint();
    }
}
BENCHMARK(BM_ReplyAppended)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame of a scroll: the list moves a step and paints the screenful.
void BM_ScrollFrame(benchmark::State& state)
{
    ShownList list(firstMessages(static_cast<std::size_t>(state.range(0))));
    QScrollBar* bar = list.view->verticalScrollBar();
    QImage image(list.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const int next = bar->value() + ScrollStepPx;
        bar->setValue(next > bar->maximum() ? 0 : next);
        bench::renderWidgetFrame(*list.view, image);
    }
    state.counters["scrollRangePx"] = bar->maximum();
}
BENCHMARK(BM_ScrollFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the conversation adds to the process: its messages, the list and
// the layouts of every row, shown and scrolled through once.
void BM_ConversationMemory(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    conversationOf(count);
    for (auto _ : state) {
        state.PauseTiming();
        const double before = bench::residentMiB();
        state.ResumeTiming();
        auto list = std::make_unique<ShownList>(firstMessages(count));
        QScrollBar* bar = list->view->verticalScrollBar();
        for (int y = 0; y <= bar->maximum(); y += Height) {
            bar->setValue(y);
            list->view->viewport()->repaint();
        }
        state.PauseTiming();
        state.counters["addedMiB"] = bench::residentMiB() - before;
        list.reset();
        settleChat();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConversationMemory)->Arg(0)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The chat screen over a chat of count messages, shown.
struct ShownScreen {
    explicit ShownScreen(std::size_t count)
    {
        for (std::size_t i = 0; chat.controller.messages().size() < count; ++i)
            chat.ask(Questions[i % Questions.size()]);
        screen.resize(Width, Height);
        screen.show();
        settleChat();
    }
    Chat chat;
    screens::testing::FakeRouter router;
    test::TestScreenServices services { *chat.app, app::JyotishService::instance(), router };
    screens::GuruChatScreen screen { services, chat.controller };
};

// The whole road on the chat screen: a question sent from the field, parsed
// and answered on the worker, and its reply painted. range(0): the messages
// the chat holds before the first question.
void BM_QuestionToPaintedReply(benchmark::State& state)
{
    ShownScreen shown(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        shown.screen.sendFromInput(QString::fromUtf8(Questions[i++ % Questions.size()]));
        while (shown.chat.controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settleChat();
        shown.screen.repaint();
    }
    state.counters["messages"] = static_cast<double>(shown.chat.controller.messages().size());
}
BENCHMARK(BM_QuestionToPaintedReply)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The screen's part of a reply: the question and its typing dots are shown
// (untimed, the answer held on the worker), then the answer arrives and
// replaces the dots, with its cards and buttons, until the screen has
// painted. The CPU column is the UI thread's.
void BM_ScreenShowsTheReply(benchmark::State& state)
{
    ShownScreen shown(static_cast<std::size_t>(state.range(0)));
    std::mutex lock;
    std::shared_future<void> held;
    shown.chat.controller.setParser(
        [&lock, &held](const std::string& question, const engine::CivilDate&) {
            std::shared_future<void> wait;
            {
                const std::lock_guard guard(lock);
                wait = held;
            }
            wait.wait();
            return assistant::GuruIntentParser(app::Clock::fixedAt(benchNow())).parse(question);
        });
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::promise<void> answer;
        {
            const std::lock_guard guard(lock);
            held = answer.get_future().share();
        }
        shown.screen.sendFromInput(QString::fromUtf8(Questions[i++ % Questions.size()]));
        settleChat();
        shown.screen.repaint();
        state.ResumeTiming();
        answer.set_value();
        while (shown.chat.controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settleChat();
        shown.screen.repaint();
    }
    state.counters["messages"] = static_cast<double>(shown.chat.controller.messages().size());
}
BENCHMARK(BM_ScreenShowsTheReply)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
