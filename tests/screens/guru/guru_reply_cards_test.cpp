/*
 * Checks what a Guru reply shows besides its text. A list built from reply cards is searched for
 * its child widgets, and their titles, lines, colours and chart layouts are compared with the card
 * data. The chart tests also change the app's chart style and send clicks and keys, to see that
 * the open card follows and that taps reach the callback. Link and calculator labels are checked
 * as plain functions in three locales, and the last test ties them to the buttons of one reply and
 * the signals those buttons send.
 */
#include "screens/guru/guru_reply_cards.h"

#include "app/controller/app_controller.h"
#include "engine/varga/varga_chart.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_view.h"
#include "screens/guru/date_prompt_card.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/temporary_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using app::GuruDeepLink;
    using assistant::ChatMessage;
    using assistant::GuruChartCard;
    using assistant::GuruDatedItem;
    using assistant::GuruDoshaCard;
    using assistant::GuruFactCard;
    using assistant::GuruGemstoneCard;
    using assistant::GuruLabelValueCard;
    using assistant::GuruMetricCard;
    using assistant::GuruMuhurtaCard;
    using assistant::GuruPeriodCard;
    using assistant::GuruReplyCard;
    using assistant::GuruScoreRow;
    using Locale = engine::InterpretationLocale;

    // Both chart card tests draw this one chart. The Navamsha test needs its birth layout and its
    // D9 layout to differ, so any change to these positions has to keep that true.
    engine::VedicChart sampleChart()
    {
        using engine::Planet;
        return test::chartWith(100.0,
            { { Planet::sun, 10.0 }, { Planet::moon, 45.0 }, { Planet::mars, 200.0 },
                { Planet::mercury, 20.0 }, { Planet::jupiter, 250.0 }, { Planet::venus, 330.0 },
                { Planet::saturn, 300.0 } },
            80.0);
    }

    // Members are destroyed in reverse order, so the controller goes before the temporary folder
    // it was given. Swapping the two lines would remove the folder while the controller still
    // exists.
    struct GuruReplyCardsTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());

        // The one card a list of one shows.
        std::unique_ptr<GuruReplyCardList> listOf(
            GuruReplyCard card, std::function<void(const GuruChartCard&)> onChart = {})
        {
            // Only the tap test passes an onChart. The other tests leave the default, an empty
            // function, so cards must also build without a handler.
            return std::make_unique<GuruReplyCardList>(
                std::vector<GuruReplyCard> { std::move(card) }, *app, std::move(onChart));
        }
    };

    TEST_F(GuruReplyCardsTest, EachTitledKindShowsItsTitleAndItsNonEmptyLines)
    {
        // The kind is only a label for failure messages, since the rows share one loop and a bare
        // mismatch would not say which card failed.
        struct Case {
            const char* kind;
            GuruReplyCard card;
            QString title;
            QStringList lines;
        };
        // Rows come in pairs that differ by an empty or blank field. Such a field takes its
        // separator with it: a fact without a note reads "Cancer", not "Cancer · ", and a gemstone
        // without a title is headed "Pearl" alone. A muhurta range of two spaces counts as blank,
        // which leaves "Tithi" as the only line.
        const std::vector<Case> cases {
            { "dated item", GuruDatedItem { "Mar 5, 2026", "Ekadashi fast" }, "Mar 5, 2026",
                { "Ekadashi fast" } },
            { "label and value", GuruLabelValueCard { "Gana", "Deva" }, "Gana", { "Deva" } },
            { "gemstone with a title",
                GuruGemstoneCard { "Ruby", "Sun", "Ring finger · Sunday", "Life stone" },
                "Life stone · Ruby", { "Sun", "Ring finger · Sunday" } },
            { "gemstone without title or wearing", GuruGemstoneCard { "Pearl", "Moon", "", "" },
                "Pearl", { "Moon" } },
            { "fact with a note", GuruFactCard { "Lagna", "Cancer", "Moon rules it" }, "Lagna",
                { "Cancer · Moon rules it" } },
            { "fact with an empty note", GuruFactCard { "Lagna", "Cancer", "" }, "Lagna",
                { "Cancer" } },
            { "muhurta with an empty note",
                GuruMuhurtaCard { "Mar 6, 2026", "Amrit", "06:10 – 07:40", "" },
                "Mar 6, 2026 · Amrit", { "06:10 – 07:40" } },
            { "muhurta with a blank range",
                GuruMuhurtaCard { "Mar 6, 2026", "Good", "  ", "Tithi" }, "Mar 6, 2026 · Good",
                { "Tithi" } },
            { "period with a note",
                GuruPeriodCard { "Maha", "Saturn", "Jan 1, 2020", "Jan 1, 2039", "Discipline" },
                "Maha · Saturn", { "Jan 1, 2020 → Jan 1, 2039", "Discipline" } },
            { "period without a note",
                GuruPeriodCard { "Upcoming", "Mercury", "Jan 1, 2039", "Jan 1, 2056", "" },
                "Upcoming · Mercury", { "Jan 1, 2039 → Jan 1, 2056" } },
        };
        for (const Case& c : cases) {
            auto list = listOf(c.card);
            const auto cards = list->findChildren<TitledLinesCard*>();
            // This has to stop the test, because the lines after it read the first element and an
            // empty list has none.
            ASSERT_EQ(cards.size(), 1) << c.kind;
            EXPECT_EQ(cards[0]->title(), c.title) << c.kind;
            EXPECT_EQ(cards[0]->lines(), c.lines) << c.kind;
        }
    }

    TEST_F(GuruReplyCardsTest, ATitledCardKeepsALineUntrimmedAndDropsABlankOne)
    {
        // Blankness is judged on the trimmed text, but a line that passes is stored as it was
        // given, so the two leading spaces stay.
        const TitledLinesCard card("Title", { "  indented", "   ", "" });
        EXPECT_EQ(card.lines(), QStringList { "  indented" });
    }

    // The search goes through all levels of child widgets. Labels without text are skipped, such
    // as one that only holds a pixmap, so icons do not appear in the result. Tests that compare
    // the entire list also fix the order in which the labels are found.
    QStringList labelTexts(const QWidget& widget)
    {
        QStringList texts;
        for (const QLabel* label : widget.findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }

    TEST_F(GuruReplyCardsTest, ADoshaRowShowsItsNameAndANoteOnlyWhenThereIsOne)
    {
        // With an empty note the name has to be the only label that carries text; an extra label
        // would show up only if it had some.
        auto bare = listOf(GuruDoshaCard { "Manglik Dosha", true, "" });
        testing::showAtWidth(bare.get(), 400, 200);
        EXPECT_EQ(labelTexts(*bare), QStringList { "Manglik Dosha" });

        // Twelve repeats of 23 characters make 276, too many for two lines at a width of 400, so
        // the row has to cut the note. A shorter note could fit and leave the ellipsis check with
        // nothing to find.
        const QString note = QString("Mars in the 7th house; ").repeated(12);
        auto noted = listOf(GuruDoshaCard { "Manglik Dosha", false, note.toStdString() });
        // The row is shown at a set width before its labels are read, as where the note is cut
        // depends on the room it has.
        testing::showAtWidth(noted.get(), 400, 200);
        const QStringList texts = labelTexts(*noted);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], "Manglik Dosha");
        // At most two lines, cut with an ellipsis; the full note is the tooltip.
        EXPECT_LE(texts[1].count('\n'), 1);
        EXPECT_TRUE(texts[1].endsWith(QChar(0x2026))) << texts[1].toStdString();
        // Any label in the row may carry the tooltip. What counts is that one of them holds the
        // note in full, since the visible text has lost its end.
        bool tooltip = false;
        for (const QLabel* label : noted->findChildren<QLabel*>())
            tooltip = tooltip || label->toolTip() == note;
        EXPECT_TRUE(tooltip);
    }

    TEST_F(GuruReplyCardsTest, AScoreRowShowsItsPointsOutOfTheMaximum)
    {
        // Points keep a fraction only when they have one: 3.5 of 7 reads "3.5/7", while 8.0 of 8
        // reads "8/8" and not "8.0/8".
        auto half = listOf(GuruScoreRow { "Bhakoot", 3.5, 7 });
        EXPECT_EQ(labelTexts(*half), (QStringList { "Bhakoot", "3.5/7" }));
        auto whole = listOf(GuruScoreRow { "Nadi", 8.0, 8 });
        EXPECT_EQ(labelTexts(*whole), (QStringList { "Nadi", "8/8" }));
    }

    TEST_F(GuruReplyCardsTest, AMetricIsMarkedGreenWhenHighlightedAndOrangeOtherwise)
    {
        for (const bool highlighted : { true, false }) {
            auto list = listOf(GuruMetricCard { "Sun", "6.2 rupa", "strong", highlighted });
            // The object name changes with the highlight, so finding the label by name already
            // proves which of the two marks was built.
            const QString mark = highlighted ? "metricHigh" : "metricLow";
            const auto* icon = list->findChild<QLabel*>(mark);
            ASSERT_NE(icon, nullptr) << highlighted;
            EXPECT_EQ(icon->property("markColor").value<QColor>(),
                QColor(highlighted ? "#2E7D32" : "#F57C00"));
            // The property only says which colour was asked for, so the pixmap is searched as
            // well. One fully opaque pixel of the exact colour is enough; softened edge pixels are
            // blended and would not match. Both loops stop at the first hit, and an empty pixmap
            // has no pixels to visit, so it fails the check.
            const QImage pixels = icon->pixmap().toImage();
            bool inked = false;
            for (int y = 0; y < pixels.height() && !inked; ++y)
                for (int x = 0; x < pixels.width() && !inked; ++x) {
                    const QColor seen = pixels.pixelColor(x, y);
                    inked = seen.alpha() == 255
                        && seen.rgb() == QColor(highlighted ? "#2E7D32" : "#F57C00").rgb();
                }
            EXPECT_TRUE(inked) << highlighted;
            const QStringList texts = labelTexts(*list);
            // The metric's name and value share one label, joined by " · ", and the remaining text
            // has a label of its own.
            EXPECT_TRUE(texts.contains("Sun · 6.2 rupa"));
            EXPECT_TRUE(texts.contains("strong"));
        }
    }

    TEST_F(GuruReplyCardsTest, AMiniChartFollowsTheChartStyleAndATapOnItCallsBack)
    {
        // No varga is set, so the card has to draw the birth chart itself, and the expected layout
        // comes straight from that chart.
        GuruChartCard card { "Birth chart", sampleChart(), std::nullopt, "Lagna Cancer" };
        int taps = 0;
        std::optional<GuruChartCard> tapped;
        auto list = listOf(card, [&](const GuruChartCard& c) {
            ++taps;
            tapped = c;
        });
        // The card is laid out on screen first, because the clicks below are aimed at positions
        // inside real widget rectangles.
        testing::showAtWidth(list.get(), 400, 400);
        auto* mini = list->findChild<MiniChartCard*>();
        ASSERT_NE(mini, nullptr);
        EXPECT_TRUE(labelTexts(*mini).contains("Birth chart"));
        EXPECT_TRUE(labelTexts(*mini).contains("Lagna Cancer"));
        ASSERT_NE(mini->chartView(), nullptr);
        // Nothing has set a style yet, so this is the one a fresh controller starts with. The
        // class of the view is checked too, as each style is drawn by its own widget type.
        EXPECT_EQ(mini->chartView()->style(), app::ChartStyle::northIndian);
        EXPECT_NE(qobject_cast<NorthIndianChart*>(mini->chartView()), nullptr);
        EXPECT_EQ(mini->chartView()->side(), 132.0);
        EXPECT_EQ(*mini->chartView()->chartLayout(), chartLayoutFromChart(card.chart));

        // The style changes while the card is open. After events have run, chartView() is asked
        // again, since a different widget class now draws the chart and a pointer kept from before
        // would be the old view. The layout must stay the same: only the drawing changes, not the
        // placements.
        app->setChartStyle(app::ChartStyle::southIndian);
        testing::processEvents();
        EXPECT_NE(qobject_cast<SouthIndianChart*>(mini->chartView()), nullptr);
        EXPECT_EQ(*mini->chartView()->chartLayout(), chartLayoutFromChart(card.chart));

        // The widget around the view takes the tap, so the click and the key press go to the
        // parent. It is looked up after the style change, which shows that tapping still works
        // once the view has been replaced.
        QWidget* chartArea = mini->chartView()->parentWidget();
        QTest::mouseClick(chartArea, Qt::LeftButton, {}, chartArea->rect().center());
        EXPECT_EQ(taps, 1);
        // The optional is filled only inside the callback, so it is tested before it is read.
        ASSERT_TRUE(tapped);
        EXPECT_EQ(tapped->title, "Birth chart");
        // A click on the title is not a tap on the chart.
        QTest::mouseClick(mini, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(taps, 1);
        // The keyboard taps it too.
        QTest::keyClick(chartArea, Qt::Key_Return);
        EXPECT_EQ(taps, 2);
    }

    TEST_F(GuruReplyCardsTest, AVargaCardDrawsItsDivisionalChart)
    {
        // Here the style is set before the list exists, so the card must read the current style
        // when it is built and not just react to later changes.
        app->setChartStyle(app::ChartStyle::southIndian);
        GuruChartCard card { "Navamsha (D9)", sampleChart(), engine::VargaType::d9, "" };
        auto list = listOf(card);
        auto* mini = list->findChild<MiniChartCard*>();
        ASSERT_NE(mini, nullptr);
        // The expected layout comes from the engine's own varga function. The test therefore
        // checks that the card draws the right division, not that the division is computed
        // correctly.
        const ChartLayout expected
            = chartLayoutFromVarga(engine::vargaChart(card.chart, engine::VargaType::d9));
        EXPECT_EQ(*mini->chartView()->chartLayout(), expected);
        // Without this, a card that ignored its varga and drew the birth chart could still pass,
        // should the two layouts happen to agree.
        EXPECT_NE(expected, chartLayoutFromChart(card.chart));
        EXPECT_NE(qobject_cast<SouthIndianChart*>(mini->chartView()), nullptr);
        // No subtitle: the title alone.
        EXPECT_EQ(labelTexts(*mini), QStringList { "Navamsha (D9)" });
    }

    TEST_F(GuruReplyCardsTest, NoCardsShowNothing)
    {
        const GuruReplyCardList list({}, *app, {});
        // QLabel is itself a QFrame, so an empty result rules out stray labels as well as card
        // frames.
        EXPECT_TRUE(list.findChildren<QFrame*>().isEmpty());
        ChatMessage plain;
        plain.text = "Hello";
        EXPECT_FALSE(GuruReplyExtras::hasExtras(plain));
        // The calculator link only announces calculators. With no calculator ids beside it there
        // is no button to show, so the reply still counts as having no extras.
        plain.deepLinks = { GuruDeepLink::calculator };
        EXPECT_FALSE(GuruReplyExtras::hasExtras(plain));
    }

    TEST(GuruReplyLabels, EveryLinkAndCalculatorIsLabelledInEachLocale)
    {
        // A row's position is its enum value: row i is compared with the label of GuruDeepLink
        // number i. A new link needs its row at the same place, because one put elsewhere shifts
        // the rows after it and makes them fail.
        const std::vector<std::pair<const char*, const char*>> links {
            { "Open dasha view", "दशा देखें" },
            { "Open analysis", "विश्लेषण देखें" },
            { "Open planets", "ग्रह देखें" },
            { "Open vargas", "वर्ग देखें" },
            { "Open Jaimini view", "जैमिनी देखें" },
            { "Open birth details", "जन्म विवरण देखें" },
            { "Open yearly forecast", "वार्षिक फल देखें" },
            { "Open daily forecast", "दैनिक फल देखें" },
            { "Open weekly forecast", "साप्ताहिक फल देखें" },
            { "Open Lal Kitab", "लाल किताब देखें" },
            { "Open match screen", "मिलान स्क्रीन" },
            { "Open match with partner", "साथी से मिलान" },
            { "Open marriage muhurta", "विवाह मुहूर्त" },
            { "Open Panchang", "पंचांग खोलें" },
            { "Open today's Panchang", "आज का पंचांग" },
            { "Open transit calendar", "गोचर कैलेंडर" },
            { "Open Prashna chart", "प्रश्न कुंडली" },
            { "Open calculator", "कैलकुलेटर खोलें" },
        };
        // Stops the test when a link has been added without a row, which the loop over the table
        // would otherwise never reach.
        ASSERT_EQ(links.size(), engine::enumCount<GuruDeepLink>());
        for (std::size_t i = 0; i < links.size(); ++i) {
            const auto link = static_cast<GuruDeepLink>(i);
            const QString en = QString::fromUtf8(links[i].first);
            const QString hi = QString::fromUtf8(links[i].second);
            EXPECT_EQ(deepLinkLabel(link, Locale::en), en);
            EXPECT_EQ(deepLinkLabel(link, Locale::hi), hi);
            EXPECT_EQ(deepLinkLabel(link, Locale::bilingual), en + " · " + hi);
        }
        // Ten ids have labels of their own. Ids outside that set fall back to the general label,
        // and case counts: "manglik" is known while "Manglik" is not.
        const std::vector<std::tuple<const char*, const char*, const char*>> calculators {
            { "gemstone", "Open gemstone calculator", "रत्न कैलकुलेटर" },
            { "rudraksha", "Open rudraksha calculator", "रुद्राक्ष कैलकुलेटर" },
            { "yogini_dasha", "Open Yogini calculator", "योगिनी कैलकुलेटर" },
            { "atmakaraka", "Open Atmakaraka calculator", "आत्मकारक कैलकुलेटर" },
            { "ishta_devta", "Open Ishta Devta calculator", "ईष्ट देवता कैलकुलेटर" },
            { "numerology", "Open numerology", "अंक ज्योतिष" },
            { "manglik", "Open Manglik calculator", "मांगलिक कैलकुलेटर" },
            { "kaalsarpa", "Open Kaalsarpa calculator", "कालसर्प कैलकुलेटर" },
            { "pitra", "Open Pitra calculator", "पितृ दोष कैलकुलेटर" },
            { "sadesati", "Open Sadesati calculator", "साढ़े साती कैलकुलेटर" },
            // By exact equality only.
            { "ascendant", "Open calculator", "कैलकुलेटर खोलें" },
            { "Manglik", "Open calculator", "कैलकुलेटर खोलें" },
            { "", "Open calculator", "कैलकुलेटर खोलें" },
        };
        for (const auto& [id, en, hi] : calculators) {
            EXPECT_EQ(calculatorButtonLabel(id, Locale::en), QString::fromUtf8(en)) << id;
            EXPECT_EQ(calculatorButtonLabel(id, Locale::hi), QString::fromUtf8(hi)) << id;
            // The bilingual label is the English and the Hindi one joined, and this holds for the
            // fallback too.
            EXPECT_EQ(calculatorButtonLabel(id, Locale::bilingual),
                QString::fromUtf8(en) + " · " + QString::fromUtf8(hi))
                << id;
        }
    }

    TEST_F(GuruReplyCardsTest, TheButtonsFollowTheReplysLinksAndCalculatorsInOrder)
    {
        // Three links and two calculators go in. The calculator link gives no link button, since
        // the ids get buttons of their own, so two buttons of each sort are expected in the order
        // the reply lists them.
        ChatMessage reply;
        reply.id = "r1";
        reply.text = "Your dasha";
        reply.deepLinks
            = { GuruDeepLink::chartDasha, GuruDeepLink::calculator, GuruDeepLink::prashna };
        reply.calculatorIds = { "manglik", "ascendant" };
        reply.datePrompt = app::DatePromptKind::forecast;
        // The current time is only needed to build the date prompt. The test checks that the
        // prompt exists and nothing that depends on the date.
        const GuruReplyExtras extras(reply, Locale::hi, *app, QDateTime::currentDateTime());
        ASSERT_EQ(extras.linkButtons().size(), 2u);
        EXPECT_EQ(extras.linkButtons()[0]->text(), "दशा देखें");
        EXPECT_EQ(extras.linkButtons()[1]->text(), "प्रश्न कुंडली");
        ASSERT_EQ(extras.calculatorButtons().size(), 2u);
        EXPECT_EQ(extras.calculatorButtons()[0]->text(), "मांगलिक कैलकुलेटर");
        EXPECT_EQ(extras.calculatorButtons()[1]->text(), "कैलकुलेटर खोलें");
        // Each part is made only when the reply has something for it: a date prompt was set, but
        // no cards were, so the card list stays null.
        EXPECT_NE(extras.datePrompt(), nullptr);
        EXPECT_EQ(extras.cardList(), nullptr);
        // Links in the accent colour, calculators in maroon.
        EXPECT_TRUE(extras.linkButtons()[0]->styleSheet().contains("#bf4400"));
        EXPECT_TRUE(extras.calculatorButtons()[0]->styleSheet().contains("#7b1e1e"));

        QSignalSpy links(&extras, &GuruReplyExtras::deepLinkClicked);
        QSignalSpy calculators(&extras, &GuruReplyExtras::calculatorClicked);
        // The second link button stands for the third entry of deepLinks, as the calculator link
        // was left out. Clicking it shows that the signal carries the button's own link and not
        // one looked up by button position, which would be the calculator.
        extras.linkButtons()[1]->click();
        extras.calculatorButtons()[1]->click();
        ASSERT_EQ(links.count(), 1);
        EXPECT_EQ(links[0][0].value<GuruDeepLink>(), GuruDeepLink::prashna);
        ASSERT_EQ(calculators.count(), 1);
        // The signal carries the raw id, although the button shows only the general label. The id
        // is the only thing that tells such a button from another with the same text.
        EXPECT_EQ(calculators[0][0].toString(), "ascendant");
    }

} // namespace
} // namespace velari::screens
