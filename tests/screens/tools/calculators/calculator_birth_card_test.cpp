// The calculator page's birth-details card over a small city list: its
// defaults, prefills that keep the kundli's own birth data, the prefill list
// after a place change, the date-only form and a failed city list.

#include "screens/tools/calculators/calculator_birth_card.h"

#include "screens/kit/blocks/states.h"
#include "tests/support/event_loop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimeEdit>

#include "tests/support/screen_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace velari::screens {
namespace {

    using velari::test::settle;

    // The last number is the offset in minutes: the first test expects 330 back as
    // utcOffsetMinutes and as "UTC+5:30" in the label.
    app::Place delhi()
    {
        return { "New Delhi, Delhi, India", 28.6139, 77.2090, 216, 330 };
    }
    // Differs from Delhi in label, coordinates and offset, so a switch between the two shows in
    // each of them.
    app::Place london()
    {
        return { "London, England, United Kingdom", 51.5074, -0.1278, 11, 0 };
    }

    // Delhi has to stay first, because the card starts on the first city and the default test
    // expects its label and offset.
    app::CityListSource twoCities()
    {
        return [] { return std::vector<app::Place> { delhi(), london() }; };
    }

    // Collects what the card reports, in order, including the empty reports that mean there is
    // nothing to calculate with. Copies share one list, so a sink handed to a card writes where
    // the test reads.
    struct Reports {
        std::shared_ptr<std::vector<std::optional<app::KundliProfile>>> seen
            = std::make_shared<std::vector<std::optional<app::KundliProfile>>>();
        CalculatorInputChanged sink() const
        {
            // Captures the shared pointer and not the struct, so the callback stays valid however
            // the card copies or stores it.
            return
                [seen = seen](const std::optional<app::KundliProfile>& p) { seen->push_back(p); };
        }
        // Needs at least one report, since back() on an empty vector is undefined. Tests call
        // settle() first so that the card has reported.
        [[nodiscard]] const std::optional<app::KundliProfile>& last() const { return seen->back(); }
    };

    // Builds a kundli whose data cannot be mistaken for the card's defaults or for a listed city:
    // 29 February 1988 at 04:45, and an altitude of 42 where the cities have 216 and 11. The
    // caller picks the seconds, as the card's own default time has none.
    app::KundliProfile savedKundli(const std::string& id, const std::string& label, double lat,
        double lon, int offset, int second)
    {
        app::KundliProfile k;
        k.id = id;
        k.name = "Saved " + id;
        k.birthDateTime = { 1988, 2, 29, 4, 45, second, 0 };
        k.latitude = lat;
        k.longitude = lon;
        k.altitude = 42;
        k.placeLabel = label;
        k.utcOffsetMinutes = offset;
        return k;
    }

    // The true asks for a place, which gives the full form with time and place fields. No profile
    // is preset and none is saved, so tests add those they need.
    CalculatorInputOptions birthChart()
    {
        return { QColor(0xE6, 0x51, 0x00), true, std::nullopt, {} };
    }

    TEST(CalculatorBirthCard, StartsOnTheFirstCityWithTheDefaults)
    {
        const velari::test::OwnScreenServices services;
        Reports reports;
        CalculatorBirthCard card(services, birthChart(), reports.sink(), twoCities());
        // The city list arrives only once events run, so the loading state and the lack of reports
        // have to be checked before settle().
        EXPECT_TRUE(card.placesLoading());
        EXPECT_TRUE(reports.seen->empty());
        settle();
        ASSERT_FALSE(reports.seen->empty());
        ASSERT_TRUE(reports.last().has_value());
        const app::KundliProfile& p = *reports.last();
        EXPECT_EQ(p.name, "Guest");
        EXPECT_EQ(p.id, card.cardId());
        EXPECT_EQ(p.birthDateTime, (engine::CivilDateTime { 1995, 6, 15, 10, 30, 0, 0 }));
        EXPECT_EQ(p.placeLabel, "New Delhi, Delhi, India");
        EXPECT_EQ(p.utcOffsetMinutes, 330);
        EXPECT_EQ(card.timezoneLabel()->text(), "Timezone: UTC+5:30");
        EXPECT_EQ(card.prefillField(), nullptr); // no saved kundli
        // A name of spaces counts as no name, so the report falls back to "Guest" as it does for
        // an untouched field.
        card.nameField()->setText("   ");
        EXPECT_EQ(reports.last()->name, "Guest");
        EXPECT_EQ(reports.last()->id, card.cardId()); // one id across reports
    }

    // Opens the card on a saved kundli twice, once at a listed city's coordinates and once in
    // mid-ocean. Both times the report has to carry the kundli's own values, whether or not
    // place() finds a city.
    TEST(CalculatorBirthCard, APrefillKeepsTheKundlisOwnBirthData)
    {
        const velari::test::OwnScreenServices services;
        struct Case {
            const char* label;
            double lat, lon;
            int offset;
            bool found;
        };
        // "New Delhi" is shorter than the list's "New Delhi, Delhi, India", yet a city is expected
        // to be found for it. The report still keeps the short label, so the city's data must not
        // replace the kundli's.
        for (const Case& c : { Case { "New Delhi", 28.6139, 77.2090, 330, true },
                 Case { "Mid-Atlantic Ridge", 0.0, -30.25, -120, false } }) {
            Reports reports;
            CalculatorInputOptions options = birthChart();
            // The 37 seconds are there to be lost: a card that rebuilt the time from hours and
            // minutes would report 0.
            options.initialProfile = savedKundli("k1", c.label, c.lat, c.lon, c.offset, 37);
            options.savedProfiles = { *options.initialProfile };
            CalculatorBirthCard card(services, options, reports.sink(), twoCities());
            settle();
            ASSERT_TRUE(reports.last().has_value()) << c.label;
            const app::KundliProfile& p = *reports.last();
            EXPECT_EQ(p.latitude, c.lat) << c.label;
            EXPECT_EQ(p.longitude, c.lon);
            EXPECT_EQ(p.altitude, 42);
            EXPECT_EQ(p.placeLabel, c.label);
            EXPECT_EQ(p.utcOffsetMinutes, c.offset);
            EXPECT_EQ(p.birthDateTime, (engine::CivilDateTime { 1988, 2, 29, 4, 45, 37, 0 }));
            EXPECT_EQ(p.name, std::string("Saved k1"));
            EXPECT_EQ(card.place().has_value(), c.found) << c.label;
            // Without a matching city the field has nothing to select, so the kundli's label is
            // shown as its placeholder.
            if (!c.found) {
                EXPECT_EQ(card.placeField()->placeholderText(), c.label);
            }
            EXPECT_EQ(card.selectedProfileId(), std::optional<std::string>("k1"));

            // A new time drops the seconds; the offset stays the kundli's.
            card.chooseTime(QTime(6, 15));
            EXPECT_EQ(reports.last()->birthDateTime.second, 0);
            EXPECT_EQ(reports.last()->utcOffsetMinutes, c.offset);
            EXPECT_EQ(reports.last()->latitude, c.lat);
        }
    }

    // Follows one prefill through edits that keep it and one that ends it. Date and name may
    // change under a picked kundli, but a new place replaces the coordinates and offset, so the
    // list returns to manual entry.
    TEST(CalculatorBirthCard, ChoosingAnotherPlaceResetsThePrefillList)
    {
        const velari::test::OwnScreenServices services;
        Reports reports;
        CalculatorInputOptions options = birthChart();
        options.savedProfiles = { savedKundli("k1", "New Delhi", 28.6139, 77.2090, 330, 5),
            savedKundli("k2", "Mid-Atlantic Ridge", 0.0, -30.25, -120, 9) };
        CalculatorBirthCard card(services, options, reports.sink(), twoCities());
        settle();
        ASSERT_NE(card.prefillField(), nullptr);
        EXPECT_EQ(card.prefillField()->itemText(0), "Manual entry");
        // The manual entry comes before the two kundlis, so k1 sits at index 1 and k2 at index 2.
        EXPECT_EQ(card.prefillField()->count(), 3);

        card.choosePrefill("k2");
        EXPECT_EQ(reports.last()->utcOffsetMinutes, -120);
        // The seconds tell the two kundlis apart: 9 belongs to k2, while k1 has 5.
        EXPECT_EQ(reports.last()->birthDateTime.second, 9);
        // A new date or name keeps the prefill.
        card.chooseDate(QDate(1990, 1, 1));
        card.nameField()->setText("Asha");
        EXPECT_EQ(card.selectedProfileId(), std::optional<std::string>("k2"));
        EXPECT_EQ(card.prefillField()->currentIndex(), 2);

        // Takes the offset from k2's -120 to London's 0, so a leftover from the kundli would show
        // in the next report.
        card.choosePlace(london());
        EXPECT_FALSE(card.selectedProfileId().has_value());
        EXPECT_EQ(card.prefillField()->currentIndex(), 0);
        EXPECT_EQ(reports.last()->placeLabel, "London, England, United Kingdom");
        EXPECT_EQ(reports.last()->utcOffsetMinutes, 0);
        EXPECT_EQ(reports.last()->latitude, 51.5074);
        EXPECT_TRUE(card.timezoneLabel()->text().startsWith("Timezone: UTC"));
    }

    // The form without a place leaves out three fields and fills the gaps in its report with fixed
    // values: noon for the time, zero for coordinates and offset, and a dash for the label.
    TEST(CalculatorBirthCard, TheDateOnlyFormHasNoTimeNoPlaceAndNoPrefillList)
    {
        const velari::test::OwnScreenServices services;
        Reports reports;
        // A kundli is saved here on purpose. In the first test the prefill list is absent because
        // nothing is saved, while here it has to be absent because of the form.
        CalculatorInputOptions options { QColor(0xC8, 0x96, 0x0C), false, std::nullopt,
            { savedKundli("k1", "New Delhi", 28.6, 77.2, 330, 0) } };
        CalculatorBirthCard card(services, options, reports.sink(), twoCities());
        EXPECT_EQ(card.timeField(), nullptr);
        EXPECT_EQ(card.placeField(), nullptr);
        EXPECT_EQ(card.prefillField(), nullptr);
        settle();
        ASSERT_TRUE(reports.last().has_value());
        const app::KundliProfile& p = *reports.last();
        EXPECT_EQ(p.birthDateTime, (engine::CivilDateTime { 1995, 6, 15, 12, 0, 0, 0 }));
        EXPECT_EQ(p.latitude, 0);
        EXPECT_EQ(p.longitude, 0);
        EXPECT_EQ(p.placeLabel, "—");
        EXPECT_EQ(p.utcOffsetMinutes, 0);
    }

    // Lets the list fail once and then succeed. The card has to report an empty input after the
    // failure and recover through its retry button without being rebuilt.
    TEST(CalculatorBirthCard, AFailedCityListShowsItsTextAndRetry)
    {
        const velari::test::OwnScreenServices services;
        // Shared with the source lambda, so clearing the flag later changes what the retry's call
        // to the same source returns.
        auto fail = std::make_shared<bool>(true);
        Reports reports;
        CalculatorBirthCard card(services, birthChart(), reports.sink(), [fail] {
            if (*fail) throw app::PlaceDataError("cities.json is missing");
            return std::vector<app::Place> { delhi() };
        });
        settle();
        EXPECT_FALSE(card.placesLoading());
        ASSERT_NE(card.placesError(), nullptr);
        EXPECT_FALSE(card.placesError()->message().isEmpty());
        ASSERT_FALSE(reports.seen->empty());
        EXPECT_FALSE(reports.last().has_value()); // no place: nothing to calculate

        *fail = false;
        // The retry loads again through the event loop, so the error is gone and the place
        // reported only after settle().
        card.placesError()->retryButton()->click();
        settle();
        EXPECT_EQ(card.placesError(), nullptr);
        ASSERT_TRUE(reports.last().has_value());
        EXPECT_EQ(reports.last()->placeLabel, "New Delhi, Delhi, India");
    }

} // namespace
} // namespace velari::screens
