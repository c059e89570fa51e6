// Each typical question about the selected kundli, from send to its reply in
// the chat's model, timed in turn with the same chat answering "Hello": A B A
// B, so that a change in the machine's load falls on both. Prints each
// question's median beside Hello's and their ratio, the first Sade Sati
// question about kundlis never asked about before, and the load average.
// Goals: every reply within ten times "Hello"; the first Sade Sati question
// within 300 ms.

#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "bench/guru_reply_kundli.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace velari;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 18> Questions { "What is my current dasha?", "Am I in Sade Sati?",
    "Is my Sade Sati over?", "How is my career?", "Current transits", "Where is Saturn now?",
    "Which planets are exalted in my chart?", "Today's panchang", "When is the next Ekadashi?",
    "Do I have any doshas?", "When will I get married?", "Remedies for Saturn",
    "मेरी कुंडली में राजयोग है?", "kya aaj griha pravesh ke liye shubh hai", "How do I read my kundli?",
    "panchang kya hota hai", "मेरी विवहा कब होगी", "मुहूर्त क्या है" };

constexpr int Pairs = 15;

class Chat {
public:
    explicit Chat(const app::KundliProfile& selected) { m_controller.selectKundli(selected); }

    // Sends and waits for the reply to reach the chat's messages; the time.
    double ask(const char* question)
    {
        const auto start = Clock::now();
        m_controller.send(question);
        while (m_controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        m_last = m_controller.messages().back().text;
        m_controller.clearChat();
        return ms;
    }
    void select(const app::KundliProfile& profile) { m_controller.selectKundli(profile); }
    [[nodiscard]] const std::string& lastReply() const { return m_last; }

private:
    app::EngineExecutor m_worker;
    assistant::GuruChatController m_controller { test::sharedTestAssetsService(), m_worker,
        app::Clock(bench::replyBenchNow), test::testPlaceZones() };
    std::string m_last;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printLoad(const char* when)
{
    double load[3] {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    printLoad("before");
    Chat chat(bench::replyBenchKundli("asha", 6));
    chat.ask("What is my current dasha?"); // the chart cast, as for every question after

    std::printf(
        "%-46s %10s %10s %8s\n", "question (median of 15 pairs)", "reply ms", "Hello ms", "ratio");
    double worst = 0;
    for (const char* question : Questions) {
        chat.ask(question); // its calendars read once
        const std::string& first = chat.lastReply();
        const bool answered = first.find("create or select a kundli") == std::string::npos
            && first.find("Could not") == std::string::npos;
        std::vector<double> hello;
        std::vector<double> asked;
        for (int i = 0; i < Pairs; ++i) {
            hello.push_back(chat.ask("Hello"));
            asked.push_back(chat.ask(question));
        }
        const double ratio = median(asked) / median(hello);
        worst = std::max(worst, ratio);
        std::printf("%-46s %10.3f %10.3f %8.2f%s\n", question, median(asked), median(hello), ratio,
            answered ? "" : "  (no answer)");
    }
    std::printf("worst ratio %.2f (goal: at most 10)\n", worst);

    // A kundli never asked about: its chart and its Sade Sati scan computed
    // by the question itself.
    std::vector<double> firsts;
    for (int hour = 1; hour <= 5; ++hour) {
        chat.select(bench::replyBenchKundli("first-" + std::to_string(hour), hour));
        firsts.push_back(chat.ask("Am I in Sade Sati?"));
    }
    std::printf("first Sade Sati question: median %.1f ms, worst %.1f ms (goal: within 300 ms)\n",
        median(firsts), *std::max_element(firsts.begin(), firsts.end()));
    printLoad("after");
    return 0;
}
