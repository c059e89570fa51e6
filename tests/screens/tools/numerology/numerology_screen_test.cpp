// The numerology page over the engine's numerology (pure tables, no
// ephemeris): the form, the refusal of a blank name, the inputs a reading
// keeps, names without Latin letters, the Lo Shu grid and the Master marks.

#include "screens/tools/numerology/numerology_page.h"

#include "screens/tools/numerology/numerology_reading_view.h"
#include "screens/tools/numerology/numerology_screen.h"
#include "screens/tools/numerology/numerology_widgets.h"
#include "tests/support/event_loop.h"

#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using velari::test::settle;

    // Only the name varies. The birth is fixed at 17 May 1990, 10:30 at +5:30, which the form
    // shows as "17 May 1990".
    app::KundliProfile kundli(const std::string& name)
    {
        app::KundliProfile profile;
        profile.id = "k1";
        profile.name = name;
        profile.birthDateTime = { 1990, 5, 17, 10, 30, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.utcOffsetMinutes = 330;
        return profile;
    }

    // With no snackbar showing, the result is an empty string, so one comparison with the expected
    // text fails both for a missing message and for a wrong one.
    QString snackbarMessage(QWidget* widget)
    {
        SnackbarHost* host = SnackbarHost::of(widget);
        return host->isShowing() ? host->message() : QString();
    }

    // The form starts on 2 February 2000 and the Chaldean system. The three step chips follow what
    // the user has done, not whether a field has a value.
    TEST(NumerologyScreen, OpensWithoutAKundliOnAnEmptyFormAndNoReading)
    {
        const velari::test::OwnScreenServices services;
        NumerologyPage page(services, std::nullopt);
        page.resize(1000, 800);
        page.show();
        settle();
        NumerologyScreen* screen = page.screen();
        EXPECT_EQ(page.pageAppBar()->title(), "Numerology");
        EXPECT_TRUE(screen->nameField()->text().isEmpty());
        EXPECT_EQ(screen->dateText(), "02 Feb 2000");
        EXPECT_EQ(screen->systemSelector()->selectedIndex(), 0);
        EXPECT_EQ(screen->system(), engine::NumerologySystem::chaldean);
        EXPECT_FALSE(screen->reading().has_value());
        EXPECT_EQ(screen->readingView(), nullptr);
        EXPECT_FALSE(screen->stepChip(0)->isDone());
        EXPECT_FALSE(screen->stepChip(1)->isDone()); // a default date is no step done
        EXPECT_FALSE(screen->stepChip(2)->isDone());
        EXPECT_EQ(screen->stepChip(0)->text(), "1. Name");
        // Setting a date by hand is what completes the second step; the default left it open.
        screen->setBirthDate(QDate(1996, 7, 12));
        EXPECT_TRUE(screen->stepChip(1)->isDone());
        EXPECT_EQ(screen->dateText(), "12 Jul 1996");
        EXPECT_EQ(screen->calculateButton()->text(), "Calculate numerology");
        // The name step follows the field as it is typed.
        screen->nameField()->setText("Asha");
        EXPECT_TRUE(screen->stepChip(0)->isDone());
    }

    // The page calculates by itself when it is opened with a kundli, but only after it has been
    // shown. The count of 1 also proves that resizing and showing do not set off a second
    // calculation.
    TEST(NumerologyScreen, OpenedFromAKundliCalculatesOnceAfterItIsShown)
    {
        const velari::test::OwnScreenServices services;
        NumerologyPage page(services, kundli("Raj Kumar Sharma"));
        EXPECT_FALSE(page.screen()->reading().has_value()); // not before the first frame
        page.resize(1000, 800);
        page.show();
        settle();
        NumerologyScreen* screen = page.screen();
        ASSERT_TRUE(screen->reading().has_value());
        EXPECT_EQ(screen->calculationCount(), 1);
        EXPECT_EQ(screen->dateText(), "17 May 1990");
        EXPECT_EQ(screen->reading()->name, "Raj Kumar Sharma");
        EXPECT_TRUE(screen->stepChip(2)->isDone());
        EXPECT_EQ(screen->calculateButton()->text(), "Recalculate");
    }

    // The calculation started by the page meets the same refusal as one started by hand: no
    // reading, and the message asking for the name.
    TEST(NumerologyScreen, AKundliWithAnEmptyNameAsksForTheName)
    {
        const velari::test::OwnScreenServices services;
        NumerologyPage page(services, kundli(""));
        page.resize(1000, 800);
        page.show();
        settle();
        EXPECT_FALSE(page.screen()->reading().has_value());
        EXPECT_EQ(snackbarMessage(&page), EnterFullNameText);
    }

    TEST(NumerologyScreen, ABlankNameIsRefusedAndTheFieldTakesTheFocus)
    {
        const velari::test::OwnScreenServices services;
        NumerologyScreen screen(services, std::nullopt, std::nullopt);
        screen.resize(1000, 800);
        screen.show();
        // A widget reports focus only while its window is the active one, so the focus check below
        // would fail without this wait.
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        // The focus is put elsewhere first. Otherwise the name field might hold it from the start,
        // and the check would not show that the refusal moved it.
        screen.systemSelector()->segmentButton(0)->setFocus();
        // Spaces and a tab count as blank, so the name is judged after trimming and not by its
        // length.
        screen.nameField()->setText("   \t ");
        screen.calculate();
        EXPECT_FALSE(screen.reading().has_value());
        EXPECT_EQ(snackbarMessage(&screen), EnterFullNameText);
        EXPECT_TRUE(screen.nameField()->hasFocus());
        // A refused attempt is not counted, so the count stands for readings really made.
        EXPECT_EQ(screen.calculationCount(), 0);

        // A reading already shown stays when the name is blanked.
        screen.nameField()->setText("Asha Rao");
        screen.calculate();
        ASSERT_TRUE(screen.reading().has_value());
        // The refusal must leave the old reading alone instead of clearing it first, so the name
        // in it is still "Asha Rao".
        screen.nameField()->setText(" ");
        screen.calculate();
        ASSERT_TRUE(screen.reading().has_value());
        EXPECT_EQ(screen.reading()->name, "Asha Rao");
    }

    // The system is part of how a reading is shown, so a switch renews an existing reading at
    // once. The date is only form input and waits for the next calculation.
    TEST(NumerologyScreen, SwitchingTheSystemRecalculatesButPickingADateDoesNot)
    {
        // Today is the services' clock's: noon UTC of 20 May 2030.
        velari::test::OwnScreenServices services;
        // The clock sets the last date the picker offers, checked below as 20 May 2030.
        services.setNow(engine::instantFromCivilUtc({ 2030, 5, 20, 12, 0, 0, 0 }));
        NumerologyScreen screen(services, std::nullopt, std::nullopt);
        // Switching before any reading only chooses the system.
        screen.systemSelector()->setSelectedIndex(1);
        // The signal is sent by hand, so the test does not depend on whether setSelectedIndex
        // sends it.
        emit screen.systemSelector()->selectionChanged(1);
        EXPECT_EQ(screen.calculationCount(), 0);
        // Back to Chaldean, so that the click below is a real change of system.
        screen.setSystem(engine::NumerologySystem::chaldean);

        screen.nameField()->setText("Raj Kumar Sharma");
        screen.calculate();
        ASSERT_EQ(screen.calculationCount(), 1);
        // Both numbers are taken as copies here, because the switch replaces the reading. The
        // report holds the two side by side whichever system is chosen.
        const auto chaldean = screen.reading()->report.chaldeanNumber;
        const auto pythagorean = screen.reading()->report.pythagoreanNumber;
        // Both are optional and the Pythagorean one is dereferenced below, so the test stops here
        // if either is absent.
        ASSERT_TRUE(chaldean && pythagorean);

        // A real click takes the whole path from button through selector to screen, and the count
        // goes from 1 to 2.
        screen.systemSelector()->segmentButton(1)->click();
        EXPECT_EQ(screen.calculationCount(), 2);
        ASSERT_EQ(screen.reading()->system, engine::NumerologySystem::pythagorean);
        // The dots on both sides in the expected text pin the whole number, so a 1 cannot pass for
        // an 11.
        const QString subtitle = screen.readingView()->header()->subtitleLabel()->text();
        EXPECT_TRUE(
            subtitle.contains(QStringLiteral("· Name %1 (Pythagorean) ·").arg(*pythagorean)))
            << subtitle.toStdString();
        EXPECT_NE(screen.readingView()->section(QStringLiteral("Soul urge · %1").arg(*pythagorean)),
            nullptr);

        // This function replaces the dialog and checks the range it is given: from 1900 to the
        // clock's today, opening on the form's current date.
        screen.setDatePicker([](QWidget*, const QDate& first, const QDate& initial,
                                 const QDate& last) -> std::optional<QDate> {
            EXPECT_EQ(first, QDate(1900, 1, 1));
            EXPECT_EQ(initial, QDate(2000, 2, 2));
            EXPECT_EQ(last, QDate(2030, 5, 20));
            return QDate(1985, 11, 3);
        });
        screen.pickBirthDate();
        EXPECT_EQ(screen.dateText(), "03 Nov 1985");
        // The form now says 3 November 1985 while the count stays at 2 and the reading keeps 2
        // February 2000. Form and reading may differ until the next calculation.
        EXPECT_EQ(screen.calculationCount(), 2);
        EXPECT_EQ(screen.reading()->birthDate, (engine::CivilDate { 2000, 2, 2 }));
    }

    // A reading is a snapshot of its inputs. The label and the copied text must come from the
    // reading and not from the fields, or a copy made after an edit would pair a new name with old
    // numbers.
    TEST(NumerologyScreen, EditingTheNameAfterACalculationChangesNothingInTheReading)
    {
        const velari::test::OwnScreenServices services;
        NumerologyScreen screen(services, std::nullopt, std::nullopt);
        // The outer spaces are trimmed before the name is stored, which the label "Numerology —
        // Asha Rao" shows.
        screen.nameField()->setText("  Asha Rao ");
        screen.calculate();
        ASSERT_NE(screen.readingView(), nullptr);
        const QString label = screen.readingView()->copyLabel();
        const QString text = screen.readingView()->copyText();
        EXPECT_EQ(label, "Numerology — Asha Rao");
        EXPECT_TRUE(text.contains("Name: Asha Rao"));

        screen.nameField()->setText("Someone Else");
        screen.setBirthDate(QDate(1970, 1, 1));
        EXPECT_EQ(screen.readingView()->copyLabel(), label);
        EXPECT_EQ(screen.readingView()->copyText(), text);
        EXPECT_EQ(screen.reading()->name, "Asha Rao");
        // With an empty name the label has no dash left hanging at its end.
        EXPECT_EQ(numerologyCopyLabel(QString()), "Numerology reading");
    }

    // A name in Devanagari is not blank, so it is accepted and a reading is made. Only the numbers
    // drawn from Latin letters are absent, and each shows as a dash.
    TEST(NumerologyScreen, ANameWithoutLatinLettersHasNoNameNumber)
    {
        const velari::test::OwnScreenServices services;
        NumerologyScreen screen(services, std::nullopt, std::nullopt);
        screen.nameField()->setText(QString::fromUtf8("राम कुमार"));
        screen.calculate();
        ASSERT_TRUE(screen.reading().has_value());
        NumerologyReadingView* view = screen.readingView();
        ASSERT_EQ(view->tiles().size(), 4u);
        EXPECT_EQ(view->tiles()[2]->numberText(), "—"); // Chaldean
        EXPECT_EQ(view->tiles()[3]->numberText(), "—"); // Pythagorean
        const QString subtitle = view->header()->subtitleLabel()->text();
        EXPECT_TRUE(subtitle.contains("· Name — (Chaldean) ·")) << subtitle.toStdString();
        // The section is looked up by "Soul urge" alone, although its full title is "Soul urge ·
        // —".
        ExpandableSection* soul = view->section("Soul urge");
        ASSERT_NE(soul, nullptr);
        EXPECT_EQ(view->sectionTitles().at(2), "Soul urge · —");
        EXPECT_EQ(soul->bodyLabel()->text(), engine::NameNeedsLatinLettersText);
        // A letter sum of zero could surface as 0, or as 9 where the arithmetic turns multiples of
        // nine into 9. Neither may reach the copied text in place of the dash.
        EXPECT_FALSE(view->copyText().contains("Chaldean: 9"));
        EXPECT_FALSE(view->copyText().contains("Chaldean: 0"));
        // The line breaks are part of the match, so the three lines must stand together in this
        // order.
        EXPECT_TRUE(view->copyText().contains(
            "\nName number (Chaldean): —\nChaldean name: —\nPythagorean name: —\n"));
        EXPECT_TRUE(view->copyText().startsWith("VELARI — NUMEROLOGY\n"));
    }

    TEST(NumerologyScreen, TheLoShuGridOfTheSecondOfFebruary2000)
    {
        // 2, 2 and 2000: the digit 2 three times, zeros not counted, so
        // every other digit is missing, the centre 5 among them.
        const velari::test::OwnScreenServices services;
        // No date is set, so the grid is that of the form's default, 2 February 2000.
        NumerologyScreen screen(services, std::nullopt, std::nullopt);
        screen.nameField()->setText("Asha");
        screen.calculate();
        LoShuGridView* grid = screen.readingView()->loShuGrid();
        // The cells follow the Lo Shu square, in which each row, column and diagonal adds up to
        // 15: the top row is 4 + 9 + 2 and this diagonal 4 + 5 + 6. digitAt takes row and column,
        // while countText and tone take the digit itself.
        EXPECT_EQ(grid->digitAt(0, 0), 4);
        EXPECT_EQ(grid->digitAt(0, 1), 9);
        EXPECT_EQ(grid->digitAt(0, 2), 2);
        EXPECT_EQ(grid->digitAt(1, 1), 5);
        EXPECT_EQ(grid->digitAt(2, 2), 6);
        EXPECT_EQ(grid->countText(5), "—");
        EXPECT_EQ(grid->tone(5), LoShuTone::missing);
        EXPECT_EQ(grid->countText(2), "×3");
        EXPECT_EQ(grid->tone(2), LoShuTone::repeated);
        // The seven digits not yet checked for tone: 2 is repeated, and 5 was checked above.
        for (int digit : { 1, 3, 4, 6, 7, 8, 9 })
            EXPECT_EQ(grid->tone(digit), LoShuTone::missing) << digit;
    }

    TEST(NumerologyScreen, MasterNumbersAreMarkedOnTilesAndCycles)
    {
        const QColor colour(0xE6, 0x51, 0x00);
        for (int number : { 11, 22, 33 })
            EXPECT_TRUE(NumerologyNumberTile("Destiny", number, colour, false).showsMaster())
                << number;
        for (int number : { 1, 9 })
            EXPECT_FALSE(NumerologyNumberTile("Destiny", number, colour, false).showsMaster());
        // A tile without a number must not be marked either.
        EXPECT_FALSE(NumerologyNumberTile("Chaldean", std::nullopt, colour, true).showsMaster());

        // The reading is filled by hand, so Master numbers stand exactly where the test wants them
        // and only the view is under test.
        NumerologyReading reading;
        reading.name = "Asha";
        reading.birthDate = { 2000, 2, 2 };
        reading.report.lifePathNumber = 22;
        reading.report.narrative.lifePathNumber = 22;
        reading.report.narrative.birthDayNumber = 2;
        // The closing flag goes with the mark: true for 11 and 22 here, false for the 3 of 2027,
        // which must show none.
        reading.report.cycle.personalYear = { 2026, 11, "The Illuminator", "Year text", true };
        reading.report.cycle.personalMonth = { 3, 22, "The Builder", "Month text", true };
        reading.report.cycle.nextYears
            = { { 2027, 3, "The Communicator", "", false }, { 2028, 22, "The Builder", "", true } };
        const velari::test::OwnScreenServices services;
        NumerologyReadingView view(reading, services);
        EXPECT_TRUE(view.tiles()[0]->showsMaster());
        EXPECT_NE(view.section("Personal year 2026 · 11 (Master) — The Illuminator"), nullptr);
        // Month 3 is written as "Mar".
        EXPECT_NE(view.section("Personal month Mar · 22 (Master) — The Builder"), nullptr);
        ASSERT_EQ(view.upcomingLines().size(), 2);
        EXPECT_EQ(view.upcomingLines()[0], "2027: 3 — The Communicator");
        EXPECT_EQ(view.upcomingLines()[1], "2028: 22 (Master) — The Builder");
    }

} // namespace
} // namespace velari::screens
