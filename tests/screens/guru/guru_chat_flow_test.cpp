// The Guru tab as a user goes through it: the empty state of every starter
// set, questions from the field and from the chips, the placeholder that the
// answer replaces, the bars above the field, the kundli picker without a
// selection, a date prompt under a reply and replies kept in sections across
// a language switch. Over the chat controller with a fake chart.
#include "screens/guru/guru_chat_screen.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/chat_prompts.h"
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_parser.h"
#include "screens/guru/chat_kundli_picker.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/date_prompt_card.h"
#include "screens/guru/guru_message_text.h"
#include "screens/kit/controls/chips.h"
#include "tests/app/sample_profiles.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace velari::screens {
namespace {

    using app::testing::sampleProfile;
    using Language = app::InterpretationLanguage;

    const engine::Instant Now = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });

    struct GuruChatFlowTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        test::TestScreenServices services { *app, app::JyotishService::instance(), router };
        app::EngineExecutor worker;
        assistant::GuruChatController chat { app::JyotishService::instance(), worker,
            app::Clock([] { return Now; }), velari::test::testPlaceZones() };
        std::unique_ptr<GuruChatScreen> screen;

        GuruChatFlowTest()
        {
            services.setNow(Now);
            chat.setChartSource([](const app::KundliProfile& profile, const app::ChartPreferences&,
                                    engine::InterpretationLocale, engine::Instant) {
                assistant::GuruChartContext context;
                context.profile = profile;
                return context;
            });
        }

        // The screen before its first frame: not greeted, so the empty state.
        GuruChatScreen& build()
        {
            chat.syncChatWithAppState(*app);
            screen = std::make_unique<GuruChatScreen>(services, chat);
            return *screen;
        }

        GuruChatScreen& open(int width = 1000)
        {
            build();
            testing::showAtWidth(screen.get(), width, 760);
            test::settle(worker);
            return *screen;
        }

        void waitForReply()
        {
            ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
            test::settle(worker);
        }

        void ask(const QString& question)
        {
            screen->sendFromInput(question);
            waitForReply();
        }

        // Holds every answer on the worker until the promise is kept (or,
        // should the test end first, broken).
        std::promise<void> holdAnswers()
        {
            std::promise<void> gate;
            std::shared_future<void> opened = gate.get_future().share();
            chat.setParser([opened](const std::string& question, const engine::CivilDate&) {
                opened.wait();
                return assistant::GuruIntentParser(app::Clock::fixedAt(Now)).parse(question);
            });
            return gate;
        }

        void setLanguage(Language language)
        {
            app::AppSettings settings = app->settings();
            settings.interpretationLanguage = language;
            app->setDisplaySettings(settings);
            chat.syncChatWithAppState(*app);
            testing::processEvents();
        }

        static QStringList chipTexts(const QWidget* within)
        {
            QStringList texts;
            // The shown chips: the bars keep spare ones hidden.
            for (const Chip* chip : within->findChildren<Chip*>())
                if (chip->isVisibleTo(within)) texts << chip->text();
            return texts;
        }

        static QStringList labelTexts(const QWidget* within)
        {
            QStringList texts;
            for (const QLabel* label : within->findChildren<QLabel*>())
                if (label->isVisibleTo(within)) texts << label->text();
            return texts;
        }

        static Chip* chipNamed(const QWidget* within, const QString& text)
        {
            for (Chip* chip : within->findChildren<Chip*>())
                if (chip->isVisibleTo(within) && chip->text() == text) return chip;
            return nullptr;
        }
    };

    struct StarterCase {
        Language language;
        bool hindiSet;
    };
    constexpr StarterCase StarterCases[] = {
        { Language::en, false },
        { Language::hi, true },
        { Language::bilingual, true },
    };

    void expectStarterSet(const QWidget* empty, bool kundli, bool hindi)
    {
        QStringList questions;
        QStringList titles;
        for (const auto& group : assistant::starterPromptSet(kundli, hindi)) {
            titles << QString::fromStdString(group.title);
            for (const auto& question : group.questions)
                questions << QString::fromStdString(question);
        }
        EXPECT_EQ(GuruChatFlowTest::chipTexts(empty), questions);
        const QStringList labels = GuruChatFlowTest::labelTexts(empty);
        for (const QString& title : titles)
            EXPECT_TRUE(labels.contains(title)) << title.toStdString();
    }

    TEST_F(GuruChatFlowTest, TheEmptyStateWithoutAKundliInEveryLanguage)
    {
        for (const StarterCase& c : StarterCases) {
            SCOPED_TRACE(static_cast<int>(c.language));
            setLanguage(c.language);
            GuruChatScreen& s = build();
            ASSERT_NE(s.emptyState(), nullptr);
            EXPECT_EQ(s.picker(), nullptr);
            expectStarterSet(s.emptyState(), false, c.hindiSet);
            const QStringList labels = labelTexts(s.emptyState());
            EXPECT_TRUE(labels.contains("Ask Velari Guru"));
            EXPECT_TRUE(labels.contains("Offline rule-based Jyotish guide. Create a kundli for "
                                        "personalized chart answers, or ask general questions "
                                        "below."));
        }
        // The Hindi sets differ in their titles and their questions.
        setLanguage(Language::hi);
        EXPECT_TRUE(labelTexts(build().emptyState()).contains(QStringLiteral("प्रश्न")));
        EXPECT_TRUE(chipTexts(screen->emptyState()).contains("Should I accept this offer?"));
    }

    TEST_F(GuruChatFlowTest, TheEmptyStateWithAKundliNamesItOrYourChart)
    {
        app->saveProfile(sampleProfile("a", "Asha"));
        for (const StarterCase& c : StarterCases) {
            SCOPED_TRACE(static_cast<int>(c.language));
            setLanguage(c.language);
            GuruChatScreen& s = build();
            ASSERT_NE(s.picker(), nullptr);
            expectStarterSet(s.emptyState(), true, c.hindiSet);
            EXPECT_TRUE(labelTexts(s.emptyState())
                            .contains("Offline rule-based Jyotish for Asha — dasha, doshas, yogas, "
                                      "transits, remedies, and daily guidance."));
        }
        setLanguage(Language::en);
        chat.selectKundli(sampleProfile("b", ""));
        screen = std::make_unique<GuruChatScreen>(services, chat);
        EXPECT_TRUE(labelTexts(screen->emptyState())
                        .contains("Offline rule-based Jyotish for your chart — dasha, doshas, "
                                  "yogas, transits, remedies, and daily guidance."));
    }

    // A tapped chip sends its question and leaves the half-typed one; the
    // field's own text is cleared once sent; a blank field sends nothing.
    TEST_F(GuruChatFlowTest, ChipsAndTheSendButtonKeepWhatTheyShould)
    {
        GuruChatScreen& s = open();
        s.input()->setPlainText("  \n ");
        s.sendButton()->click();
        EXPECT_EQ(chat.messages().size(), 1u);
        EXPECT_EQ(s.input()->toPlainText(), "  \n ");

        s.input()->setPlainText("Half typ");
        // The greeting's chips.
        Chip* chip = chipNamed(s.suggestionBars(), "What is manglik dosha?");
        ASSERT_NE(chip, nullptr);
        chip->click();
        waitForReply();
        ASSERT_GE(chat.messages().size(), 3u);
        EXPECT_EQ(chat.messages()[1].text, "What is manglik dosha?");
        EXPECT_EQ(s.input()->toPlainText(), "Half typ");

        s.input()->setPlainText("  What is nakshatra?  ");
        s.sendButton()->click();
        waitForReply();
        EXPECT_EQ(chat.messages()[chat.messages().size() - 2].text, "What is nakshatra?");
        EXPECT_TRUE(s.input()->toPlainText().isEmpty());
    }

    // While the worker holds the answer the list shows the placeholder; the
    // answer then takes its row, not a new one.
    TEST_F(GuruChatFlowTest, TheTypingPlaceholderIsReplacedByTheAnswerInItsRow)
    {
        GuruChatScreen& s = open();
        std::promise<void> gate = holdAnswers();
        s.sendFromInput(QStringLiteral("What is lagna?"));
        testing::processEvents();
        ChatMessageModel* model = s.messageView()->messageModel();
        ASSERT_EQ(model->rowCount(), 3);
        const assistant::ChatMessage placeholder = model->message(2);
        EXPECT_TRUE(placeholder.pending);
        EXPECT_TRUE(placeholder.text.empty());
        // The field keeps the keyboard while the answer is composed; sending waits.
        EXPECT_TRUE(s.input()->isEnabled());
        EXPECT_FALSE(s.sendButton()->isEnabled());
        const int pendingHeight = s.messageView()->visualRect(model->index(2)).height();

        gate.set_value();
        waitForReply();
        ASSERT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->message(2).id, placeholder.id);
        EXPECT_FALSE(model->message(2).pending);
        EXPECT_FALSE(model->message(2).text.empty());
        EXPECT_GT(s.messageView()->visualRect(model->index(2)).height(), pendingHeight);
        EXPECT_TRUE(s.input()->isEnabled());
    }

    // The answer is taller than the dots it replaces: the list follows it to
    // its end once it is in.
    TEST_F(GuruChatFlowTest, TheListScrollsToTheEndOfTheAnswerOnceItIsIn)
    {
        GuruChatScreen& s = open(800);
        s.resize(800, 420);
        ask(QStringLiteral("What is manglik dosha?"));
        QScrollBar* bar = s.messageView()->verticalScrollBar();
        // The answer waits until the list has scrolled to the dots.
        std::promise<void> gate = holdAnswers();
        s.sendFromInput(QStringLiteral("Explain lagna"));
        ASSERT_TRUE(test::waitUntil([bar] { return bar->value() == bar->maximum(); }));
        const int atTheDots = bar->maximum();
        gate.set_value();
        waitForReply();
        EXPECT_GT(bar->maximum(), atTheDots);
        EXPECT_TRUE(test::waitUntil([bar] { return bar->value() == bar->maximum(); }))
            << bar->value() << " of " << bar->maximum();
    }

    // The list alone, without the screen around it: an answer that takes the
    // placeholder's row gets the row's new height.
    TEST(ChatMessageView, AReplyInThePlaceholdersRowGetsItsHeight)
    {
        assistant::ChatMessage question;
        question.id = "q";
        question.isUser = true;
        question.text = "What is lagna?";
        assistant::ChatMessage reply;
        reply.id = "r";
        reply.pending = true;
        ChatMessageView view;
        view.resize(700, 500);
        view.setMessages({ question, reply });
        view.show();
        testing::processEvents();
        const int pending = view.visualRect(view.messageModel()->index(1)).height();
        reply.pending = false;
        reply.text = "Here is what classical Jyotish texts say:\nMeaning:\nThe rising sign.\n"
                     "Guidance:\nStudy its lord.\nHow to read:\nThe first house.";
        view.setMessages({ question, reply });
        testing::processEvents();
        EXPECT_GT(view.visualRect(view.messageModel()->index(1)).height(), pending + 60);
    }

    // A reply being composed turns the chips off and on again; it does not
    // rebuild them, nor the kundli switch whose menu may be open.
    TEST_F(GuruChatFlowTest, BusyTurnsTheChipsOffAndOnWithoutRebuildingThem)
    {
        app->saveProfile(sampleProfile("a", "Asha"));
        GuruChatScreen& s = open();
        const QPointer<ChatKundliPicker> picker = s.picker();
        ASSERT_FALSE(picker.isNull());
        std::vector<QPointer<Chip>> chips;
        for (Chip* chip : s.suggestionBars()->findChildren<Chip*>())
            chips.emplace_back(chip);
        ASSERT_FALSE(chips.empty());
        std::promise<void> gate = holdAnswers();
        s.sendFromInput(QStringLiteral("What is lagna?"));
        testing::processEvents();
        ASSERT_TRUE(chat.busy());
        for (const QPointer<Chip>& chip : chips) {
            ASSERT_FALSE(chip.isNull());
            EXPECT_FALSE(chip->isEnabled());
        }
        gate.set_value();
        waitForReply();
        EXPECT_EQ(s.picker(), picker.data());
        for (Chip* chip : s.suggestionBars()->findChildren<Chip*>())
            EXPECT_TRUE(chip->isEnabled()) << chip->text().toStdString();
    }

    TEST_F(GuruChatFlowTest, FiveFollowUpsGiveThreeChipsUnderTheirLabel)
    {
        app->saveProfile(sampleProfile("a", "Asha"));
        GuruChatScreen& s = open();
        ask(QStringLiteral("Which gemstone for me?"));
        const std::vector<std::string> followUps = chat.followUps();
        ASSERT_EQ(followUps.size(), 5u);
        // The follow-ups' bar is the last one, under any did-you-mean bar.
        const QStringList shown = chipTexts(s.suggestionBars());
        ASSERT_GE(shown.size(), 3);
        EXPECT_EQ(shown.mid(shown.size() - 3),
            (QStringList { QString::fromStdString(followUps[0]),
                QString::fromStdString(followUps[1]), QString::fromStdString(followUps[2]) }));
        EXPECT_FALSE(shown.contains(QString::fromStdString(followUps[3])));
        EXPECT_FALSE(shown.contains(QString::fromStdString(followUps[4])));
        EXPECT_TRUE(labelTexts(s.suggestionBars()).contains("Suggested follow-ups"));

        // In both languages the label carries both, a blank line between.
        setLanguage(Language::bilingual);
        EXPECT_TRUE(labelTexts(s.suggestionBars())
                        .contains(QStringLiteral("Suggested follow-ups\n\nअगले प्रश्न")));
    }

    // The bars keep their chips from reply to reply: after each reply they
    // show exactly its suggestions, and a chip sends the text it shows now.
    TEST_F(GuruChatFlowTest, EachReplyShowsItsOwnSuggestionsAndAChipSendsItsShownText)
    {
        GuruChatScreen& s = open();
        const QString questions[]
            = { QStringLiteral("What is manglik dosha?"), QStringLiteral("qwzx plover"),
                  QStringLiteral("Explain lagna"), QStringLiteral("What is nakshatra?") };
        for (const QString& question : questions) {
            SCOPED_TRACE(question.toStdString());
            ask(question);
            QStringList expected;
            for (const auto& item : chat.didYouMean())
                expected << QString::fromStdString(item);
            const auto& followUps = chat.followUps();
            for (std::size_t i = 0; i < std::min<std::size_t>(followUps.size(), 3); ++i)
                expected << QString::fromStdString(followUps[i]);
            if (followUps.empty()) continue; // the starter strip
            EXPECT_EQ(chipTexts(s.suggestionBars()), expected);
            EXPECT_EQ(labelTexts(s.suggestionBars()).contains("Did you mean?"),
                !chat.didYouMean().empty());
            // Each shown chip is whole: its bar grew to the chips it was given.
            for (const Chip* chip : s.suggestionBars()->findChildren<Chip*>()) {
                if (!chip->isVisible()) continue;
                EXPECT_EQ(chip->visibleRegion().boundingRect().height(), chip->height())
                    << chip->text().toStdString();
            }
        }
        const QStringList shown = chipTexts(s.suggestionBars());
        ASSERT_FALSE(shown.isEmpty());
        Chip* last = chipNamed(s.suggestionBars(), shown.back());
        ASSERT_NE(last, nullptr);
        last->click();
        waitForReply();
        ASSERT_GE(chat.messages().size(), 2u);
        EXPECT_EQ(
            QString::fromStdString(chat.messages()[chat.messages().size() - 2].text), shown.back());
    }

    TEST_F(GuruChatFlowTest, PartnerChoicesAndDidYouMeanStandAboveTheFollowUps)
    {
        app->saveProfile(sampleProfile("a", "Asha", 9));
        app->saveProfile(sampleProfile("p", "Priya", 10));
        app->saveProfile(sampleProfile("d", "Dr. Amit", 11));
        GuruChatScreen& s = open();
        chat.selectKundli(sampleProfile("a", "Asha", 9));
        ask(QStringLiteral("Marriage muhurta dates"));
        ASSERT_FALSE(chat.partnerChoices().empty());
        EXPECT_TRUE(labelTexts(s.suggestionBars()).contains("Choose partner"));
        const QStringList chips = chipTexts(s.suggestionBars());
        EXPECT_TRUE(chips.contains("Marriage muhurta with Priya"));
        EXPECT_TRUE(chips.contains("Marriage muhurta with Dr. Amit"));
        EXPECT_FALSE(chips.contains("Marriage muhurta with Asha"));
        // The bars stand in order: partners before the follow-ups.
        EXPECT_LT(chips.indexOf("Marriage muhurta with Priya"),
            chips.indexOf(QString::fromStdString(chat.followUps().front())));

        ask(QStringLiteral("qwzx plover"));
        ASSERT_FALSE(chat.didYouMean().empty());
        EXPECT_TRUE(labelTexts(s.suggestionBars()).contains("Did you mean?"));
        EXPECT_TRUE(chipTexts(s.suggestionBars())
                        .contains(QString::fromStdString(chat.didYouMean().front())));
        EXPECT_FALSE(labelTexts(s.suggestionBars()).contains("Choose partner"));
    }

    TEST(ChatKundliPickerFace, WithoutASelectionItAsksForOneAndChecksNoRow)
    {
        const std::vector<app::KundliProfile> profiles { sampleProfile("a", "Asha"),
            sampleProfile("b", "Bela") };
        ChatKundliPicker picker(profiles, std::nullopt, {}, engine::InterpretationLocale::en);
        EXPECT_EQ(picker.label(), "Select kundli");
        EXPECT_EQ(picker.initial(), "?");
        EXPECT_EQ(picker.toolTip(), "Switch kundli");
        std::unique_ptr<QMenu> menu(picker.buildMenu());
        QStringList rows;
        for (const QAction* action : menu->actions())
            rows << action->text();
        // No recent kundlis: no "Recent" header and no divider.
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0], "All kundlis");
        for (const QString& row : rows)
            EXPECT_FALSE(row.endsWith(QStringLiteral("✓"))) << row.toStdString();

        ChatKundliPicker hindi(profiles, std::nullopt, {}, engine::InterpretationLocale::hi);
        EXPECT_EQ(hindi.label(), QStringLiteral("कुंडली चुनें"));
        EXPECT_EQ(hindi.toolTip(), QStringLiteral("कुंडली बदलें"));
    }

    // A question that names no month gets the month card under its reply;
    // "Use this date" sends the month back as a question of the same intent.
    TEST_F(GuruChatFlowTest, AFestivalPromptUnderAReplySendsTheChosenMonth)
    {
        GuruChatScreen& s = open();
        ask(QStringLiteral("Upcoming festivals"));
        ASSERT_TRUE(chat.messages().back().datePrompt.has_value());
        ASSERT_EQ(*chat.messages().back().datePrompt, app::DatePromptKind::festival);
        testing::processEvents();
        auto* card = s.messageView()->findChild<DatePromptCard*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->chooser()->currentText(), "March");
        card->chooser()->setCurrentIndex(0);
        emit card->chooser()->activated(0);
        card->useButton()->click();
        waitForReply();
        const std::size_t asked = chat.messages().size() - 2;
        // January has passed in March: next year's.
        EXPECT_EQ(chat.messages()[asked].text, "Festivals in Jan 2027");
        const assistant::IntentParseResult parsed
            = assistant::GuruIntentParser(app::Clock::fixedAt(Now)).parse("Festivals in Jan 2027");
        EXPECT_EQ(parsed.best.type, assistant::ChatIntentType::myFestival);
        EXPECT_EQ(parsed.best.slot("month").value_or(""), "1");
        EXPECT_EQ(parsed.best.slot("year").value_or(""), "2027");
    }

    TEST(DatePromptButton, OpensItsPickerFrom1900To2100OnTheDayShown)
    {
        const DatePromptButton button(QDate(2026, 3, 5));
        const AppDatePickerOptions options = button.pickerOptions();
        EXPECT_EQ(options.first, QDate(1900, 1, 1));
        EXPECT_EQ(options.last, QDate(2100, 1, 1));
        EXPECT_EQ(options.initial, QDate(2026, 3, 5));
    }

    // A reply split into sections keeps them after the language changes: the
    // pattern follows the text, so its row keeps its height.
    TEST_F(GuruChatFlowTest, RepliesKeepTheirSectionsAcrossALanguageSwitch)
    {
        GuruChatScreen& s = open();
        ask(QStringLiteral("What is manglik dosha?"));
        const int row = static_cast<int>(chat.messages().size()) - 1;
        ASSERT_TRUE(
            splitGuruMessage(QString::fromStdString(chat.messages().back().text)).sectioned);
        ChatMessageView* view = s.messageView();
        const int before = view->visualRect(view->messageModel()->index(row)).height();
        setLanguage(Language::hi);
        ask(QStringLiteral("What is manglik dosha?"));
        ASSERT_TRUE(
            splitGuruMessage(QString::fromStdString(chat.messages().back().text)).sectioned);
        setLanguage(Language::bilingual);
        testing::processEvents();
        EXPECT_EQ(view->visualRect(view->messageModel()->index(row)).height(), before);
    }

    // The application's fonts are sized in pixels: the message header's
    // smaller fonts are scaled from that size, not from an unset point size.
    TEST_F(GuruChatFlowTest, TheHeaderFontsFollowAPixelSizedFont)
    {
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                         const QString& message) { warnings << message; });
        GuruChatScreen& s = open();
        QFont font = s.messageView()->font();
        font.setPixelSize(14);
        s.messageView()->setFont(font);
        static_cast<void>(s.messageView()->grab());
        qInstallMessageHandler(previous);
        for (const QString& warning : warnings)
            EXPECT_FALSE(warning.contains("Point size")) << warning.toStdString();
    }

} // namespace
} // namespace velari::screens
