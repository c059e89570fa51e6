// Renders the Guru tab to PNG files, for looking at:
//   velari_guru_snapshot prefix width [en|hi|bi] [cards|typed|asked]
// writes prefix-empty.png and prefix-chat.png; with "cards", the replies of
// the real engine with every kind of card and button instead, one
// prefix-cards-N.png per question, and prints the card kinds each shows.
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/theme/app_theme.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"
#include "tests/support/window_keys.h"

#include <QScrollBar>
#include <iostream>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace velari;

namespace {

// The table follows the order of the card variant's alternatives, since index() counts them from
// 0: a card holding the first prints "chart", the fourth "score". A new or moved alternative needs
// the same change here, or the printed kinds no longer match the cards.
const char* cardKind(const assistant::GuruReplyCard& card)
{
    static const char* names[] = { "chart", "fact", "metric", "score", "gemstone", "dosha",
        "labelValue", "datedItem", "period", "muhurta" };
    return names[card.index()];
}

// Each question's reply alone, scrolled to its top, over the real engine.
int renderCards(app::AppController& app, const QString& prefix, int width)
{
    // A second kundli is saved so that the compatibility question below has a Ravi Kumar to find.
    // He gets his own birth time and place, which sets his chart apart from the sample one.
    app::KundliProfile ravi = app::testing::sampleProfile("b", "Ravi Kumar", 9);
    ravi.birthDateTime = { 1985, 11, 2, 22, 15, 0, 0 };
    ravi.latitude = 19.076;
    ravi.longitude = 72.8777;
    ravi.placeLabel = "Mumbai";
    app.saveProfile(ravi);
    // The two chart styles are split by width: 999 draws the south Indian chart, 1000 the north
    // Indian one, so one narrow and one wide run show both.
    app.setChartStyle(width < 1000 ? app::ChartStyle::southIndian : app::ChartStyle::northIndian);
    screens::testing::FakeRouter router;
    app::JyotishService& engine = test::sharedTestAssetsService();
    test::TestScreenServices services(app, engine, router);
    app::EngineExecutor worker;
    // The clock stands still at 10 March 2026, 06:00 UTC, so questions about tomorrow, this week
    // or this month get the same answers whenever the pictures are made.
    assistant::GuruChatController chat(engine, worker, app::Clock([] {
        return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
    }),
        velari::test::testPlaceZones());
    chat.syncChatWithAppState(app);
    // Ravi was saved last, so the kundli the chat speaks about is picked by its id. "a" is the
    // profile that guruSnapshot saves before it calls this.
    for (const auto& profile : app.profiles())
        if (profile.id == "a") chat.selectKundli(profile);
    screens::GuruChatScreen screen(services, chat);
    screen.resize(width, 1000);
    screen.show();
    test::settle(worker);
    int index = 0;
    for (const char* question : { "Summarize my chart", "My navamsa lagna", "My varshaphal 2026",
             "Match compatibility with Ravi Kumar", "Which gemstone for me?",
             "Do I have any doshas?", "My gana and yoni", "Festivals this month",
             "When does my dasha change?", "Best muhurta this week", "Weak planets in my chart",
             "Should I travel tomorrow?", "How is this year for me?" }) {
        // Without the clear, earlier replies would stay in the list and the picture from the top
        // would show the first of them.
        chat.clearChat();
        screen.sendFromInput(QString::fromUtf8(question));
        test::waitUntil([&] { return !chat.busy(); });
        test::settle(worker);
        // Handling one round of events can post more, such as layout requests from newly added
        // cards. Several rounds run so that the scroll range read below has settled.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        // Once the chat is no longer busy the last message is the reply. The reference is used up
        // before the next turn clears the chat.
        const assistant::ChatMessage& reply = chat.messages().back();
        std::cout << ++index << " \"" << question << "\":";
        for (const auto& card : reply.cards)
            std::cout << ' ' << cardKind(card);
        std::cout << " | links " << reply.deepLinks.size() << " calculators "
                  << reply.calculatorIds.size() << '\n';
        QScrollBar* bar = screen.messageView()->verticalScrollBar();
        // The list follows a new reply to its end, so it is taken back to the top by hand before
        // the picture.
        bar->setValue(0);
        QApplication::processEvents();
        const QString name = prefix + "-cards-" + QString::number(index);
        screen.grab().save(name + ".png");
        // A maximum above 0 means the reply is taller than the view. It then gets a second picture
        // from its end: question 3 gives prefix-cards-3.png and prefix-cards-3-end.png. A reply
        // taller than two views still has a part that neither shows.
        if (bar->maximum() > 0) {
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            screen.grab().save(name + "-end.png");
        }
    }
    return 0;
}

// The chat screen over the real engine at a fixed morning, sized, for the
// questions typed into it.
struct TypingWindow {
    // Members are built in the order they are declared, not in the order of this list. The sync
    // has to fall after the chat exists and before the screen is built on it, so it runs inside
    // the expression that gives the screen its services.
    TypingWindow(app::AppController& app, int width, int height)
        : services(app, test::sharedTestAssetsService(), router)
        , chat(test::sharedTestAssetsService(), worker, app::Clock([] {
            return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
        }),
              velari::test::testPlaceZones())
        , screen(servicesAfterSync(app), chat)
    {
        screen.resize(width, height);
    }
    // The screen opens on the chat of the app's selected kundli.
    test::TestScreenServices& servicesAfterSync(app::AppController& app)
    {
        chat.syncChatWithAppState(app);
        return services;
    }
    // The order of these fields matters twice. Each is built from those above it, and they are
    // destroyed from the bottom up, so the screen goes before the chat, and the chat before the
    // worker and services it was given. The callers also unpack them by position.
    screens::testing::FakeRouter router;
    test::TestScreenServices services;
    app::EngineExecutor worker;
    assistant::GuruChatController chat;
    screens::GuruChatScreen screen;
};

} // namespace

// Ten questions typed into the window, Enter after each, no mouse, over the
// real engine: prefix-typed-N.png after each reply.
int renderTyped(app::AppController& app, const QString& prefix, int width, bool hindi)
{
    TypingWindow window(app, width, 900);
    // The names bind to the fields by position, not by name, so a field added to TypingWindow or
    // moved in it must be followed here and in renderAsked.
    auto& [router, services, worker, chat, screen] = window;
    // Key presses reach the input only in an active window. Where the platform does not activate
    // it, the run ends with exit code 3 and writes no picture.
    if (!test::activateWindow(screen)) return 3;
    // Typing starts once the field has the focus and the first message has arrived, so that
    // message cannot be counted as part of an answer.
    test::waitUntil([&] { return screen.input()->hasFocus() && !chat.messages().empty(); });
    const std::vector<const char*> english { "How is my career?", "Current transits",
        "What is dasha?", "Tell me more about my dasha", "When will I get married?",
        "Remedies for Saturn", "Forecast for 5/3/2026", "Do I have guru chandal dosha?",
        "is next Friday good for signing a contract", "What is karana?" };
    // This list mixes Devanagari with Hindi in Latin letters, so both ways of writing reach the
    // engine. A "bi" run takes the English list, as the flag is set for "hi" alone.
    const std::vector<const char*> hindiQuestions { "मेरी कुंडली में राजयोग है?", "आज चौघड़िया",
        "मेरा चंद्र राशि", "mera dasha kaunsa chal raha hai", "agli purnima kab hai",
        "kya aaj griha pravesh ke liye shubh hai", "meri kundli ka saar", "शुक्र कमजोर है क्या",
        "मेरी शादी कब होगी", "दशा क्या है" };
    int n = 0;
    for (const char* question : hindi ? hindiQuestions : english) {
        const std::size_t before = chat.messages().size();
        test::typeIntoWindow(screen, QString::fromUtf8(question));
        test::keyIntoWindow(screen, Qt::Key_Return);
        // A turn adds two messages, the question and its reply: from 1 message the wait ends at 3.
        // The count is needed beside busy(), because a chat that has not yet taken the question is
        // not busy either.
        test::waitUntil([&] { return chat.messages().size() >= before + 2 && !chat.busy(); });
        test::settle(worker);
        QScrollBar* bar = screen.messageView()->verticalScrollBar();
        // The picture is taken once the list has reached its end, where the newest reply stands.
        test::waitUntil([bar] { return bar->value() == bar->maximum(); });
        // Prints 1 while the input still has the focus after the reply, which is what lets the
        // next question be typed without the mouse, and 0 otherwise.
        std::cout << question << " -> focus in field: " << screen.input()->hasFocus() << "\n";
        screen.grab().save(prefix + "-typed-" + QString::number(++n) + ".png");
    }
    return 0;
}

// Questions that each ask for one fact, typed into the window with the
// chat cleared before each, over the real engine: prefix-asked-N.png with
// the reply from its top. Questions given after "asked" replace the list.
int renderAsked(app::AppController& app, const QString& prefix, int width, bool hindi,
    const std::vector<std::string>& given)
{
    TypingWindow window(app, width, 1000);
    auto& [router, services, worker, chat, screen] = window;
    if (!test::activateWindow(screen)) return 3;
    test::waitUntil([&] { return screen.input()->hasFocus() && !chat.messages().empty(); });
    const std::vector<const char*> english { "Which planets are exalted in my chart?",
        "Where is Saturn now?", "Is my Sade Sati over?", "When is the next Ekadashi?",
        "When's the next full moon?", "Is Friday good for buying a car?",
        "What is my dasha balance at birth?", "Show my birth panchang",
        "How is my career this year?", "When will I get a job?" };
    const std::vector<const char*> hindiQuestions { "मेरी कुंडली में कौन से ग्रह वक्री हैं?",
        "शनि अभी कहाँ है?", "क्या मेरी साढ़े साती चल रही है?", "अगली एकादशी कब है?",
        "pradosh vrat kab padega", "kya shukravar gadi khareedne ke liye shubh hai",
        "janm ke samay dasha shesh kitna tha", "मेरा जन्म पंचांग",
        "meri kundli mein neech grah kaun se hain", "diwali kab hai" };
    // Questions from the command line win over both lists, whatever the language. With none given,
    // the list for the language is copied in.
    std::vector<std::string> questions = given;
    if (questions.empty())
        for (const char* question : hindi ? hindiQuestions : english)
            questions.emplace_back(question);
    int n = 0;
    for (const std::string& question : questions) {
        chat.clearChat();
        // Counted after the clear, so the wait for two more messages holds whatever the cleared
        // chat still contains.
        const std::size_t before = chat.messages().size();
        test::typeIntoWindow(screen, QString::fromUtf8(question));
        test::keyIntoWindow(screen, Qt::Key_Return);
        test::waitUntil([&] { return chat.messages().size() >= before + 2 && !chat.busy(); });
        test::settle(worker);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        // The scroll to the top comes after the event rounds, because a scroll to the end that was
        // still waiting would otherwise undo it.
        screen.messageView()->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        // The reply's text goes to the output as well, closed by a line of dashes, so answers can
        // be read and compared without opening the pictures.
        std::cout << question << "\n" << chat.messages().back().text << "\n----\n";
        screen.grab().save(prefix + "-asked-" + QString::number(++n) + ".png");
    }
    return 0;
}

// Sets up one sample kundli and the language, then hands over to the mode named by the fourth
// argument. With no mode, or an unknown one, it goes on to the empty and chat pictures. It returns
// 0 when done, 2 when prefix or width is missing, and 3 when a typing window cannot be activated.
int guruSnapshot(int argc, char** argv)
{
    // QApplication takes the options it knows, such as -platform, out of argc and argv. The
    // arguments are therefore counted and read after it is built.
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    screens::applyAppTheme(application, app::fullTheme());
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    // Text that is not a number gives a width of 0.
    const int width = QString::fromLocal8Bit(argv[2]).toInt();
    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool hindi = language == "hi";
    const bool cards = argc > 4 && QString::fromLocal8Bit(argv[4]) == "cards";
    // The controller keeps its data in a folder that is removed at the end, so a run neither reads
    // nor changes a user's kundlis. The folder is declared first and so outlives the controller.
    QTemporaryDir folder;
    auto app = test::temporaryController(folder.path());
    app->saveProfile(app::testing::sampleProfile("a", "Asha Verma"));
    app::AppSettings settings = app->settings();
    // Anything but "hi" and "bi", a missing argument included, means English.
    settings.interpretationLanguage = hindi ? app::InterpretationLanguage::hi
        : language == "bi"                  ? app::InterpretationLanguage::bilingual
                                            : app::InterpretationLanguage::en;
    app->setDisplaySettings(settings);
    if (cards) return renderCards(*app, prefix, width);
    if (argc > 4 && QString::fromLocal8Bit(argv[4]) == "typed")
        return renderTyped(*app, prefix, width, hindi);
    // A fourth argument means argc is at least 5, so argv + 5 is never past the end. With exactly
    // 5 the range is empty and renderAsked uses its own list.
    if (argc > 4 && QString::fromLocal8Bit(argv[4]) == "asked")
        return renderAsked(
            *app, prefix, width, hindi, std::vector<std::string>(argv + 5, argv + argc));
    screens::testing::FakeRouter router;
    test::TestScreenServices services(*app, app::JyotishService::instance(), router);
    app::EngineExecutor worker;
    assistant::GuruChatController chat(app::JyotishService::instance(), worker, app::Clock([] {
        return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
    }),
        velari::test::testPlaceZones());
    // The chat gets a context that holds the profile and nothing else, so these pictures need no
    // cast chart. The cards, typed and asked modes keep the chat's own source.
    chat.setChartSource([](const app::KundliProfile& profile, const app::ChartPreferences&,
                            engine::InterpretationLocale, engine::Instant) {
        assistant::GuruChartContext context;
        context.profile = profile;
        return context;
    });
    chat.syncChatWithAppState(*app);
    screens::GuruChatScreen screen(services, chat);
    screen.resize(width, 800);
    screen.show();
    // Laid out but before the greeting, which waits for the event loop: the
    // empty state with its starter groups.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // This has to come before settle, which runs the event loop and lets the greeting replace the
    // empty state.
    screen.grab().save(prefix + "-empty.png");
    test::settle(worker);
    for (const char* question :
        { "What is manglik dosha?", "My varshaphal year", "Explain lagna" }) {
        screen.sendFromInput(QString::fromUtf8(question));
        test::waitUntil([&] { return !chat.busy(); });
        test::settle(worker);
    }
    // Until the list has scrolled to the last reply.
    QScrollBar* bar = screen.messageView()->verticalScrollBar();
    test::waitUntil([bar] { return bar->value() == bar->maximum(); });
    screen.grab().save(prefix + "-chat.png");
    return 0;
}
