/*
 * Checks the parts a Guru chat message is assembled from, first as plain functions: text is split
 * into headed sections, an instant is turned into clock text, a name into an initial, and a time
 * into a dot's opacity. The date prompt tests then drive a card through its chooser and button and
 * read what its picked signal carries. The last test closes the loop by turning a picked date into
 * a question and feeding it to the intent parser. Expected dates hang on fixed moments in March
 * 2026, so results do not depend on the day the tests run.
 */
#include "assistant/chat_prompts.h"
#include "assistant/intent_parser.h"
#include "screens/guru/chat_kundli_picker.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/date_prompt_card.h"
#include "screens/guru/guru_message_text.h"
#include "screens/kit/controls/pulsing_dot.h"
#include "screens/kit/inputs/date_time_pickers.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using app::DatePromptKind;

    TEST(GuruMessageText, SplitsAtHeadingsChosenByTheTextItself)
    {
        // Text before the first heading becomes the preamble. Three headings go in, but the body
        // under "Meaning:" is only spaces, so two sections come out and Guidance moves up to index
        // 1.
        const QString english = QStringLiteral(
            "Your dasha.\nChart fact:\nJupiter runs.\nMeaning:\n   \nGuidance:\nPray.\n");
        const GuruMessageText split = splitGuruMessage(english);
        EXPECT_TRUE(split.sectioned);
        EXPECT_EQ(split.preamble, "Your dasha.");
        // The blank Meaning section is left out.
        ASSERT_EQ(split.sections.size(), 2u);
        EXPECT_EQ(split.sections[0].heading, "Chart fact:");
        EXPECT_EQ(split.sections[0].body, "Jupiter runs.");
        EXPECT_EQ(split.sections[1].heading, "Guidance:");

        // The call is the same as for English: no locale is passed, so Hindi headings have to be
        // recognised from the text alone.
        const GuruMessageText hindi
            = splitGuruMessage(QStringLiteral("परिचय\nअर्थ:\nशनि\nउपाय:\nजप करें"));
        ASSERT_EQ(hindi.sections.size(), 2u);
        EXPECT_EQ(hindi.sections[0].heading, "अर्थ:");
        EXPECT_EQ(hindi.sections[1].body, "जप करें");

        // A heading whose next non-blank line is its twin in the other language forms one section
        // with it, the two joined by " · ". The blank line between "Saturn." and "शनि।" belongs to
        // the body and must survive the split.
        const GuruMessageText both = splitGuruMessage(QStringLiteral(
            "Intro\nMeaning:\n\nअर्थ:\nSaturn.\n\nशनि।\nGuidance:\n\nमार्गदर्शन:\nGo."));
        ASSERT_EQ(both.sections.size(), 2u);
        EXPECT_EQ(both.sections[0].heading, "Meaning: · अर्थ:");
        EXPECT_EQ(both.sections[0].body, "Saturn.\n\nशनि।");
        EXPECT_EQ(both.sections[1].heading, "Guidance: · मार्गदर्शन:");
    }

    TEST(GuruMessageText, TextWithoutAHeadingAtALineStartStaysWhole)
    {
        // "Meaning:" stands in the middle of the line here, so it does not count as a heading.
        // Unsplit text comes back exactly as given, with its leading spaces and final newline.
        const QString text = QStringLiteral("  The Meaning: of life\n");
        const GuruMessageText split = splitGuruMessage(text);
        EXPECT_FALSE(split.sectioned);
        EXPECT_EQ(split.preamble, text);
        EXPECT_TRUE(split.sections.empty());
        // Only blank sections: only the preamble is left.
        const GuruMessageText blank = splitGuruMessage(QStringLiteral("Hello\nMeaning:\n  "));
        EXPECT_EQ(blank.preamble, "Hello");
        EXPECT_TRUE(blank.sections.empty());
    }

    TEST(ChatMessageTime, ReadsThePlacesClockInTheTwentyFourHourSetting)
    {
        // 03:35 and 11:37 UTC are 9:05 and 17:07 in New Delhi, whatever
        // zone the computer keeps.
        const engine::Instant morning = engine::instantFromCivilUtc({ 2026, 3, 5, 3, 35 });
        const engine::Instant evening = engine::instantFromCivilUtc({ 2026, 3, 5, 11, 37 });
        // The offset is in minutes: 330 is 5 h 30 min, which takes 03:35 UTC to 9:05 and 11:37 UTC
        // to 17:07.
        const app::ZoneClock delhi("Asia/Kolkata", 330);
        EXPECT_EQ(ChatMessageDelegate::timeText(morning, delhi, false), "9:05 AM");
        EXPECT_EQ(ChatMessageDelegate::timeText(evening, delhi, false), "5:07 PM");
        EXPECT_EQ(ChatMessageDelegate::timeText(evening, delhi, true), "17:07");
        // New York on summer time in July: UTC-4.
        const app::ZoneClock newYork("America/New_York", -300);
        // The fixed offset of -300 minutes alone would give 11:00. Getting 12:00 shows that the
        // named zone's rules for that date win over the number passed beside it.
        EXPECT_EQ(ChatMessageDelegate::timeText(
                      engine::instantFromCivilUtc({ 2026, 7, 1, 16, 0 }), newYork, true),
            "12:00");
    }

    TEST(KundliInitial, IsTheFirstGraphemeOfTheTrimmedName)
    {
        // Leading spaces are skipped and the letter is raised to upper case. A name with nothing
        // left after trimming gives "?" and not an empty string.
        EXPECT_EQ(kundliInitial(QStringLiteral("  asha")), "A");
        EXPECT_EQ(kundliInitial(QStringLiteral("   ")), "?");
        EXPECT_EQ(kundliInitial(QString()), "?");
        // A Devanagari letter keeps its vowel sign.
        EXPECT_EQ(kundliInitial(QStringLiteral("की र्ति")), QStringLiteral("की"));
    }

    TEST(PulsingDot, FadesBetweenItsBoundsAfterItsDelay)
    {
        // The first argument is the time and the second the dot's delay. At 100 the delay of 120
        // is not over, so the dot rests at its lower bound.
        EXPECT_DOUBLE_EQ(pulsingDotOpacity(100, 120), 0.35);
        // Counted from the end of the delay, the peak comes at 900 and the lower bound returns at
        // 1800, which makes one full cycle.
        EXPECT_DOUBLE_EQ(pulsingDotOpacity(120 + 900, 120), 1.0);
        EXPECT_DOUBLE_EQ(pulsingDotOpacity(120 + 1800, 120), 0.35);
        // Halfway up and halfway down both give the middle of the bounds, (0.35 + 1.0) / 2 =
        // 0.675.
        EXPECT_NEAR(pulsingDotOpacity(450, 0), 0.675, 1e-9);
        EXPECT_NEAR(pulsingDotOpacity(1350, 0), 0.675, 1e-9);
    }

    // The cards below are built at this moment, and their expected years and months follow from
    // it. The 11:30 matters too: a day prompt has to hand it back.
    const QDateTime BuiltAt(QDate(2026, 3, 10), QTime(11, 30));

    TEST(DatePromptCard, AYearlyPromptOffersLastYearToFiveAhead)
    {
        DatePromptCard card(
            DatePromptKind::varshaphalYear, engine::InterpretationLocale::en, BuiltAt);
        ASSERT_NE(card.chooser(), nullptr);
        QStringList years;
        // The list runs from one year before the build year to five after it, so 2026 gives seven
        // entries, with the build year preselected.
        for (int i = 0; i < card.chooser()->count(); ++i)
            years << card.chooser()->itemText(i);
        EXPECT_EQ(years.join(','), "2025,2026,2027,2028,2029,2030,2031");
        EXPECT_EQ(card.chooser()->currentText(), "2026");
        QSignalSpy picked(&card, &DatePromptCard::picked);
        card.useButton()->click();
        card.useButton()->click(); // usable again
        ASSERT_EQ(picked.size(), 2);
        // A year is handed back as midnight on its 1 January, even though the card was built in
        // March.
        EXPECT_EQ(picked.at(1).at(0).toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    }

    TEST(DatePromptCard, AMonthIsHandedBackAtItsNextOccurrence)
    {
        DatePromptCard card(DatePromptKind::festival, engine::InterpretationLocale::hi, BuiltAt);
        // Month names stay English in the Hindi locale, while the button text checked below is
        // Hindi.
        EXPECT_EQ(card.chooser()->itemText(0), "January");
        EXPECT_EQ(card.chooser()->currentText(), "March");
        QSignalSpy picked(&card, &DatePromptCard::picked);
        // Setting the index from code does not make QComboBox emit activated, which it sends only
        // for a user's choice. The test therefore emits it by hand after each change.
        card.chooser()->setCurrentIndex(2);
        emit card.chooser()->activated(2);
        card.useButton()->click();
        card.chooser()->setCurrentIndex(0);
        emit card.chooser()->activated(0);
        card.useButton()->click();
        ASSERT_EQ(picked.size(), 2);
        // The comparison is by month, not by day: 1 March is already behind 10 March, yet the
        // current month stays in 2026.
        EXPECT_EQ(picked.at(0).at(0).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        // January has passed: next year's.
        EXPECT_EQ(picked.at(1).at(0).toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        EXPECT_EQ(card.useButton()->text(), "यह तिथि लें");

        // The same rule is checked on the state without a widget, across a year's end. Months
        // count from 1 here, whereas the chooser's index counts from 0, so 1 means January and
        // lands in 2027.
        DatePromptState december(
            DatePromptKind::festival, QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        december.chooseMonth(1);
        EXPECT_EQ(december.pickedDate(QDate(2026, 12, 20)).date(), QDate(2027, 1, 1));
    }

    TEST(DatePromptCard, ADayPromptHandsBackTheMomentItWasBuilt)
    {
        DatePromptCard card(DatePromptKind::forecast, engine::InterpretationLocale::en, BuiltAt);
        ASSERT_NE(card.dateButton(), nullptr);
        EXPECT_EQ(card.dateButton()->text(), "Mar 10, 2026");
        QSignalSpy picked(&card, &DatePromptCard::picked);
        card.useButton()->click();
        ASSERT_EQ(picked.size(), 1);
        // The time of day comes back with the date: 11:30, not midnight as for months and years.
        EXPECT_EQ(picked.at(0).at(0).toDateTime(), BuiltAt);
        EXPECT_EQ(PickerFirstDate, QDate(1800, 1, 1));
        EXPECT_EQ(PickerLastDate, QDate(2100, 1, 1));
    }

    // The question a picked date sends reaches its prompt's intent with the
    // day, month and year it names.
    TEST(PickedDateQuestion, ParsesBackToThePromptsIntentAndDate)
    {
        // The parser gets a clock fixed at 06:00 UTC on 10 March 2026, so nothing it reads from
        // the clock can change between runs.
        const assistant::GuruIntentParser parser(app::Clock([] {
            return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
        }));
        struct Case {
            DatePromptKind kind;
            const char* text;
            assistant::ChatIntentType intent;
        };
        using I = assistant::ChatIntentType;
        // Each kind is given the same 5 March 2026 but names only the parts it needs: a festival
        // question drops the day, and a Varshaphal question drops the day and the month.
        for (const Case& c : { Case { DatePromptKind::forecast, "Forecast for 5 Mar 2026 for me",
                                   I::myDateForecast },
                 Case { DatePromptKind::panchang, "Panchang for 5 Mar 2026", I::myPanchang },
                 Case { DatePromptKind::festival, "Festivals in Mar 2026", I::myFestival },
                 Case { DatePromptKind::varshaphalYear, "Varshaphal 2026", I::myVarshaphal } }) {
            const std::string question = assistant::pickedDateQuestion(c.kind, 2026, 3, 5);
            EXPECT_EQ(question, c.text);
            const assistant::IntentParseResult parsed = parser.parse(question);
            EXPECT_EQ(parsed.best.type, c.intent) << question;
            // A missing slot turns into an empty string here, so it fails as a mismatch with the
            // question printed.
            EXPECT_EQ(parsed.best.slot("year").value_or(""), "2026") << question;
            if (c.kind != DatePromptKind::varshaphalYear) {
                EXPECT_TRUE(parsed.best.hasSlot("month")) << question;
            }
            if (c.kind == DatePromptKind::forecast || c.kind == DatePromptKind::panchang) {
                EXPECT_TRUE(parsed.best.hasSlot("day")) << question;
            }
        }
    }

} // namespace
} // namespace velari::screens
