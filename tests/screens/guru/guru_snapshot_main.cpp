// Renders the Guru tab to PNG files, for looking at:
//   velari_guru_snapshot prefix width [en|hi]
// writes prefix-empty.png and prefix-chat.png.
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

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace velari;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    screens::applyAppTheme(application, app::fullTheme());
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const int width = QString::fromLocal8Bit(argv[2]).toInt();
    const bool hindi = argc > 3 && QString::fromLocal8Bit(argv[3]) == "hi";
    QTemporaryDir folder;
    auto app = test::temporaryController(folder.path());
    app->saveProfile(app::testing::sampleProfile("a", "Asha Verma"));
    app::AppSettings settings = app->settings();
    settings.interpretationLanguage
        = hindi ? app::InterpretationLanguage::hi : app::InterpretationLanguage::en;
    app->setDisplaySettings(settings);
    screens::testing::FakeRouter router;
    test::TestScreenServices services(*app, app::JyotishService::instance(), router);
    app::EngineExecutor worker;
    assistant::GuruChatController chat(app::JyotishService::instance(), worker, [] {
        return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
    });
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
