/*
 * Drives a birth details card through its fields, buttons and place list, and checks the profiles
 * it reports. Each test builds a Host, which puts the card in a window with its own services and
 * records the reports in order. An empty optional among them means that the card has no usable
 * profile at that moment. The city list arrives only after construction, so tests call settle()
 * before they check what depends on it. The options come mostly from personA(), with a loader that
 * returns fixed cities, returns none or throws, and tests replace the place lookup, the initial
 * profile or the prefill list where they need to.
 */
#include "screens/kit/inputs/birth_details_card.h"

#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "engine/common/time.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/inputs/city_search_field.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>
#include <stdexcept>

#include "tests/support/screen_services.h"

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;

namespace {

// After the name come latitude, longitude, altitude and the offset from UTC in minutes: 330 is 5 h
// 30 min and 345 is 5 h 45 min. The offsets differ, so a change of place shows in the reported
// profile.
const app::Place Delhi { "New Delhi, India", 28.6139, 77.209, 216, 330 };
const app::Place Kathmandu { "Kathmandu, Nepal", 27.7172, 85.324, 1400, 345 };

using velari::test::settle;

// Members are built in this order and destroyed in reverse. The services therefore exist before
// the card and outlive the window, which deletes the card as its child.
struct Host {
    velari::test::OwnScreenServices services;
    QWidget window;
    BirthDetailsCard* card = nullptr;
    // Every call of the card's callback is kept, the empty ones too, so a test can check the last
    // report as well as how many there were.
    std::vector<std::optional<app::KundliProfile>> reports;
    bool loadingAtStart = false;
    std::size_t reportsAtStart = 0;

    explicit Host(BirthDetailsCardOptions options)
    {
        auto* column = new QVBoxLayout(&window);
        card = new BirthDetailsCard(services, std::move(options),
            [this](const std::optional<app::KundliProfile>& p) { reports.push_back(p); });
        column->addWidget(card);
        // Both start values are read before the window is shown and before the test calls
        // settle(), so they tell what the card does during construction alone.
        loadingAtStart = card->isLoadingPlaces();
        reportsAtStart = reports.size();
        velari::screens::testing::showAtWidth(&window, 480, 640);
    }
};

// The loader is left to the test. The place lookup finds nothing by default, so a test whose saved
// profile should match a listed city has to replace findPlace.
BirthDetailsCardOptions personA(std::function<std::vector<app::Place>()> cities)
{
    BirthDetailsCardOptions options;
    options.label = "Person A";
    options.role = "Bride";
    options.fallbackName = "Person A";
    options.loadCities = std::move(cities);
    options.findPlace = [](const app::KundliProfile&) { return std::optional<app::Place>(); };
    return options;
}

// The order matters: the card starts at the first city, and several tests expect that to be New
// Delhi.
std::vector<app::Place> twoCities()
{
    return { Delhi, Kathmandu };
}

} // namespace

TEST(BirthDetailsCard, ReportsTheDefaultsAtTheFirstCityOnceTheListIsLoaded)
{
    Host host(personA(twoCities));
    // Without a city there is no place to report, so the card is silent while it loads; the first
    // profile comes once the list is there.
    EXPECT_TRUE(host.loadingAtStart);
    EXPECT_EQ(host.reportsAtStart, 0u);
    settle();
    ASSERT_FALSE(host.reports.empty());
    const auto& p = host.reports.back();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->name, "Person A");
    // With no initial profile the card starts at 10:30 on 15 June 1995.
    EXPECT_EQ(p->birthDateTime, (engine::CivilDateTime { 1995, 6, 15, 10, 30, 0, 0 }));
    EXPECT_EQ(p->placeLabel, "New Delhi, India");
    EXPECT_DOUBLE_EQ(p->latitude, 28.6139);
    EXPECT_DOUBLE_EQ(p->longitude, 77.209);
    EXPECT_DOUBLE_EQ(p->altitude, 216);
    EXPECT_EQ(p->utcOffsetMinutes, 330);
    EXPECT_EQ(p->notes, "");
    EXPECT_EQ(host.card->dateText()->text(), "15 Jun 1995");
    // The label turns minutes into hours and minutes: 330 = 5 × 60 + 30.
    EXPECT_EQ(host.card->offsetLabel()->text(), "Timezone: UTC+5:30");
    ASSERT_NE(host.card->roleLabel(), nullptr);
    EXPECT_EQ(host.card->roleLabel()->text(), "Bride");

    // A name of blanks counts as no name and gives way to fallbackName, while other names are
    // trimmed at both ends. The reports follow within setText(), with no settle() needed.
    host.card->nameEdit()->setText("   ");
    ASSERT_TRUE(host.reports.back().has_value());
    EXPECT_EQ(host.reports.back()->name, "Person A");
    host.card->nameEdit()->setText("  Asha Rao ");
    EXPECT_EQ(host.reports.back()->name, "Asha Rao");
}

// The id belongs to the card and not to what is typed into it, so whoever receives the reports can
// treat them as new versions of one profile.
TEST(BirthDetailsCard, EveryReportCarriesTheCardsOneId)
{
    Host host(personA(twoCities));
    Host other(personA(twoCities));
    settle();
    host.card->nameEdit()->setText("Asha");
    EXPECT_TRUE(host.card->setBirthDate({ 1990, 2, 3 }));
    host.card->setBirthTime({ 6, 45, 30 });
    host.card->choosePlace(Kathmandu);
    // At least one report for the loaded list and one for each of the four changes: name, date,
    // time and place.
    ASSERT_GE(host.reports.size(), 5u);
    for (const auto& report : host.reports) {
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->id, host.card->cardId());
    }
    const auto& last = *host.reports.back();
    // The time was set to 06:45:30, but a time picked in the card counts to the minute, so the
    // seconds are reported as 0.
    EXPECT_EQ(last.birthDateTime, (engine::CivilDateTime { 1990, 2, 3, 6, 45, 0, 0 }));
    EXPECT_EQ(last.placeLabel, "Kathmandu, Nepal");
    EXPECT_EQ(last.utcOffsetMinutes, 345);
    EXPECT_EQ(host.card->offsetLabel()->text(), "Timezone: UTC+5:45");
    EXPECT_NE(host.card->cardId(), other.card->cardId());
    // 36 characters is the length of a UUID in text form: 32 hex digits and four hyphens.
    EXPECT_EQ(host.card->cardId().size(), 36u);
}

TEST(BirthDetailsCard, APlaceWithoutItsOwnOffsetTakesTheEstimate)
{
    // With nullopt as its offset, the place leaves only its coordinates to estimate from, and
    // these lie close to Kathmandu.
    const app::Place noOffset { "Somewhere", 27.7, 85.3, 0, std::nullopt };
    Host host(personA([noOffset] { return std::vector<app::Place> { noOffset }; }));
    settle();
    // Nepal's zone, Asia/Kathmandu, has kept UTC+5:45 since 1986 (tzdata).
    EXPECT_EQ(host.card->utcOffsetMinutes(), 345);
}

TEST(BirthDetailsCard, AFailedCityListShowsTheUsersTextAndRetryReloadsIt)
{
    // Copies of the loader share this counter through the pointer, and being atomic it also holds
    // if the loader is called on another thread. The first call throws and later ones return a
    // city.
    auto calls = std::make_shared<std::atomic<int>>(0);
    Host host(personA([calls]() -> std::vector<app::Place> {
        if (++*calls == 1) throw app::PlaceDataError("cities.json: unreadable");
        return { Kathmandu };
    }));
    settle();
    EXPECT_FALSE(host.card->isLoadingPlaces());
    ASSERT_NE(host.card->placeErrorCard(), nullptr);
    EXPECT_TRUE(host.card->placeErrorCard()->isVisible());
    // The expected text is made from an equal error by the function that words errors for users,
    // so the test does not depend on the exact wording.
    const auto expected = app::userMessageForError(
        std::make_exception_ptr(app::PlaceDataError("cities.json: unreadable")),
        host.services.services().engine);
    EXPECT_EQ(host.card->placeErrorCard()->message().toStdString(), expected);
    // The place field is not created before a list has loaded, so code that uses it must allow for
    // null until then.
    EXPECT_EQ(host.card->placeField(), nullptr);
    // The card may have reported nothing at all or only empty values; the loop accepts both, but
    // no profile.
    for (const auto& r : host.reports)
        EXPECT_FALSE(r.has_value());

    ASSERT_NE(host.card->placeErrorCard()->retryButton(), nullptr);
    EXPECT_EQ(host.card->placeErrorCard()->retryButton()->text(), "Retry");
    host.card->placeErrorCard()->retryButton()->click();
    // Loading starts within the click itself, so this holds before any event has been processed.
    EXPECT_TRUE(host.card->isLoadingPlaces());
    settle();
    // After a good reload the error card is hidden but still exists, which is why it can be asked
    // here.
    EXPECT_FALSE(host.card->placeErrorCard()->isVisible());
    ASSERT_NE(host.card->placeField(), nullptr);
    EXPECT_TRUE(host.card->placeField()->isVisible());
    ASSERT_TRUE(host.reports.back().has_value());
    EXPECT_EQ(host.reports.back()->placeLabel, "Kathmandu, Nepal");
}

// A loader that returns no cities is handled like one that throws: loading ends and the error card
// appears. There is no first city to start from, so there is no profile either.
TEST(BirthDetailsCard, AnEmptyCityListIsAFailureNotAnEndlessLoad)
{
    Host host(personA([] { return std::vector<app::Place> {}; }));
    settle();
    EXPECT_FALSE(host.card->isLoadingPlaces());
    EXPECT_TRUE(host.card->placeErrorCard()->isVisible());
    EXPECT_FALSE(host.card->currentProfile().has_value());
}

TEST(BirthDetailsCard, ClearingThePlaceFieldReportsNothingAndKeepsThePlace)
{
    Host host(personA(twoCities));
    settle();
    const auto before = host.reports.size();
    QAction* clear = nullptr;
    // The clear action is looked up by its tooltip. If that text changes, the check after the loop
    // stops the test before the null pointer is used.
    for (QAction* action : host.card->placeField()->lineEdit()->actions())
        if (action->toolTip() == "Clear") clear = action;
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    EXPECT_TRUE(host.card->placeField()->lineEdit()->text().isEmpty());
    // Clearing empties only the text, as a user does before typing another name. The chosen place
    // stays in force until a new one is picked, so there is nothing new to report.
    EXPECT_EQ(host.reports.size(), before);
    ASSERT_TRUE(host.card->place().has_value());
    EXPECT_EQ(host.card->place()->name, "New Delhi, India");
    EXPECT_EQ(host.card->currentProfile()->placeLabel, "New Delhi, India");
}

// The latest date is today at the place (New Delhi, UTC+5:30), not in UTC
// or the computer's zone: at 20:00 UTC on 10 March it is already the 11th.
TEST(BirthDetailsCard, DatesOutsideTheSpanCannotBeChosen)
{
    // The options are copied into the first host, not moved, because the second one below uses
    // them again with another last date.
    auto options = personA(twoCities);
    Host host(options);
    // 20:00 plus 330 minutes is 01:30 on the next day.
    host.services.setNow(engine::instantFromCivilUtc({ 2026, 3, 10, 20, 0, 0, 0 }));
    settle();
    const QDate delhiToday(2026, 3, 11);
    EXPECT_EQ(host.card->firstDate(), QDate(1800, 1, 1));
    EXPECT_EQ(host.card->lastDate(), delhiToday);
    EXPECT_FALSE(host.card->setBirthDate({ 1799, 12, 31 }));
    EXPECT_FALSE(host.card->setBirthDate(delhiToday.addDays(1)));
    // A refused date leaves the earlier one in place, here the default. The two calls after it
    // show that the first and last dates themselves are allowed.
    EXPECT_EQ(host.card->birthDate(), QDate(1995, 6, 15));
    EXPECT_TRUE(host.card->setBirthDate({ 1800, 1, 1 }));
    EXPECT_TRUE(host.card->setBirthDate(delhiToday));

    // A last date given in the options takes the place of today. It already applies before the
    // list has loaded, as this host is never settled.
    options.lastDate = QDate(2000, 1, 1);
    Host limited(options);
    EXPECT_FALSE(limited.card->setBirthDate({ 2000, 1, 2 }));
    EXPECT_TRUE(limited.card->setBirthDate({ 2000, 1, 1 }));
}

TEST(BirthDetailsCard, HidingAndShowingKeepsEverythingItHolds)
{
    Host host(personA(twoCities));
    settle();
    host.card->nameEdit()->setText("Asha");
    host.card->setBirthDate({ 1992, 11, 30 });
    host.card->setBirthTime({ 23, 5 });
    host.card->choosePlace(Kathmandu);
    const auto id = host.card->cardId();
    const auto before = host.card->currentProfile();
    // The count is taken after all changes, so a report caused merely by hiding or showing the
    // card would make it differ.
    const auto reports = host.reports.size();

    host.card->hide();
    velari::screens::testing::processEvents();
    host.card->show();
    settle();
    EXPECT_EQ(host.card->cardId(), id);
    EXPECT_EQ(host.reports.size(), reports);
    const auto after = host.card->currentProfile();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->id, id);
    EXPECT_EQ(after->name, "Asha");
    EXPECT_EQ(after->birthDateTime, before->birthDateTime);
    EXPECT_EQ(after->placeLabel, "Kathmandu, Nepal");
    EXPECT_EQ(after->utcOffsetMinutes, 345);
    EXPECT_EQ(host.card->placeField()->lineEdit()->text(), "Kathmandu, Nepal");
}

TEST(BirthDetailsCard, WithoutAPlaceItAsksOnlyTheDateAndReportsAGuestAtNoon)
{
    BirthDetailsCardOptions options;
    options.requiresPlace = false;
    // The loader always throws, to show that the result has no influence on a card that does not
    // ask for a place.
    options.loadCities = []() -> std::vector<app::Place> { throw app::PlaceDataError("none"); };
    Host host(options);
    // The widgets for time, place errors and prefill are absent, not just hidden, so their
    // accessors return null in this mode.
    EXPECT_EQ(host.card->timeText(), nullptr);
    EXPECT_EQ(host.card->placeErrorCard(), nullptr);
    EXPECT_EQ(host.card->prefillBox(), nullptr);
    settle();
    // A failed city list does not hold back a card that needs no place.
    ASSERT_FALSE(host.reports.empty());
    const auto& p = *host.reports.back();
    EXPECT_EQ(p.name, "Guest");
    // No time is asked, so noon stands in for it. The name falls back to "Guest" because these
    // options set no fallbackName.
    EXPECT_EQ(p.birthDateTime, (engine::CivilDateTime { 1995, 6, 15, 12, 0, 0, 0 }));
    EXPECT_EQ(p.placeLabel, "—");
    EXPECT_EQ(p.latitude, 0);
    EXPECT_EQ(p.longitude, 0);
    // The offset stays empty instead of 0, since 0 would claim that the birth time was given in
    // UTC.
    EXPECT_EQ(p.utcOffsetMinutes, std::nullopt);
}

TEST(BirthDetailsCard, APrefillFillsTheFieldsAndAnotherPlaceResetsTheList)
{
    app::KundliProfile saved;
    saved.id = "11111111-2222-4333-8444-555555555555";
    saved.name = "Ravi";
    saved.birthDateTime = { 1988, 3, 9, 4, 20, 15, 0 };
    saved.latitude = 27.7172;
    saved.longitude = 85.324;
    saved.placeLabel = "Kathmandu, Nepal";
    saved.utcOffsetMinutes = 345;
    auto options = personA(twoCities);
    options.prefill = { saved };
    // The lookup goes by the stored label, so a saved profile finds its city only when the two
    // names are equal.
    options.findPlace = [](const app::KundliProfile& p) {
        return p.placeLabel == Kathmandu.name ? std::optional(Kathmandu) : std::nullopt;
    };
    Host host(options);
    settle();
    ASSERT_NE(host.card->prefillBox(), nullptr);
    // Entry 0 is the manual one and saved profiles follow it, so the first of them has index 1.
    // The index checks further down rely on this.
    EXPECT_EQ(host.card->prefillBox()->itemText(0), "Manual entry");
    EXPECT_EQ(host.card->prefillBox()->itemText(1), "Ravi");

    host.card->choosePrefill(saved.id);
    settle();
    EXPECT_EQ(host.card->selectedProfileId(), saved.id);
    const auto& p = *host.reports.back();
    EXPECT_EQ(p.id, host.card->cardId()); // a temporary profile, not the saved one
    EXPECT_EQ(p.name, "Ravi");
    // The 15 seconds survive: a saved time is taken over whole, unlike one picked in the card.
    EXPECT_EQ(p.birthDateTime, (engine::CivilDateTime { 1988, 3, 9, 4, 20, 15, 0 }));
    EXPECT_EQ(p.placeLabel, "Kathmandu, Nepal");
    EXPECT_EQ(p.utcOffsetMinutes, 345);

    // A new date or name keeps the prefill.
    host.card->setBirthDate({ 1988, 3, 10 });
    host.card->nameEdit()->setText("Asha");
    EXPECT_EQ(host.card->selectedProfileId(), saved.id);
    EXPECT_EQ(host.card->prefillBox()->currentIndex(), 1);
    // A different place means that the entries no longer describe the saved person's birth, so the
    // selection is dropped and the box returns to entry 0.
    host.card->choosePlace(Delhi);
    EXPECT_FALSE(host.card->selectedProfileId().has_value());
    EXPECT_EQ(host.card->prefillBox()->currentIndex(), 0);
    const auto& moved = *host.reports.back();
    EXPECT_EQ(moved.placeLabel, "New Delhi, India");
    // Coordinates, altitude and offset now all come from the chosen city, with nothing left over
    // from the prefill.
    EXPECT_DOUBLE_EQ(moved.latitude, 28.6139);
    EXPECT_DOUBLE_EQ(moved.altitude, 216);
    EXPECT_EQ(moved.utcOffsetMinutes, 330);
}

// A saved kundli's place, as stored: one that the city list knows (at other
// coordinates than the list's city, to tell them apart) and one it does not.
struct KundliPlaceCase {
    const char* label;
    double latitude;
    double longitude;
    int offsetMinutes;
    // Tells whether the lookup used in the test finds a city for the label, and with it whether
    // the card is expected to hold a place.
    bool inTheList;
};
const KundliPlaceCase KundliPlaceCases[] = {
    { "Kathmandu, Nepal", 27.7000, 85.3333, 345, true },
    { "Mid-Atlantic Ridge", 0.0, -30.25, -120, false },
};

// The saved data has to come through unchanged, even where the city list has other values for the
// same name or does not know the place at all.
TEST(BirthDetailsCard, AKundliIsReportedWithItsOwnSecondsCoordinatesAndOffset)
{
    for (const KundliPlaceCase& c : KundliPlaceCases) {
        SCOPED_TRACE(c.label);
        app::KundliProfile kundli;
        kundli.id = "k1";
        kundli.name = "Saved";
        // A leap day with odd seconds: a card that rebuilt the time from hours and minutes alone
        // would lose the 37.
        kundli.birthDateTime = { 1988, 2, 29, 4, 45, 37, 0 };
        kundli.latitude = c.latitude;
        kundli.longitude = c.longitude;
        kundli.altitude = 42;
        kundli.placeLabel = c.label;
        kundli.utcOffsetMinutes = c.offsetMinutes;
        auto options = personA(twoCities);
        // The same profile is both the starting one and an entry of the list, so the card opens
        // with that entry selected.
        options.initialProfile = kundli;
        options.prefill = { kundli };
        options.findPlace = [](const app::KundliProfile& p) {
            return p.placeLabel == Kathmandu.name ? std::optional(Kathmandu) : std::nullopt;
        };
        Host host(options);
        settle();
        ASSERT_TRUE(host.reports.back().has_value());
        const app::KundliProfile& p = *host.reports.back();
        EXPECT_EQ(p.birthDateTime, kundli.birthDateTime);
        // The comparison is exact on purpose of the case: the list has 27.7172 for Kathmandu and
        // the saved profile 27.7, so taking the city's value would fail here.
        EXPECT_EQ(p.latitude, c.latitude);
        EXPECT_EQ(p.longitude, c.longitude);
        EXPECT_EQ(p.altitude, 42);
        EXPECT_EQ(p.placeLabel, c.label);
        EXPECT_EQ(p.utcOffsetMinutes, c.offsetMinutes);
        // For the unlisted place the card holds no city, yet the field still shows the stored
        // label and the report still carries the stored coordinates.
        EXPECT_EQ(host.card->place().has_value(), c.inTheList);
        EXPECT_EQ(host.card->placeField()->lineEdit()->text(), QString::fromUtf8(c.label));
        // isVisibleTo() asks whether the label would show if the card did, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(host.card->offsetLabel()->isVisibleTo(host.card));
        EXPECT_EQ(host.card->selectedProfileId(), std::optional<std::string>("k1"));

        // A picked time has no seconds; the kundli's place and offset stay.
        host.card->setBirthTime({ 6, 15 });
        EXPECT_EQ(host.reports.back()->birthDateTime,
            (engine::CivilDateTime { 1988, 2, 29, 6, 15, 0, 0 }));
        EXPECT_EQ(host.reports.back()->latitude, c.latitude);
        EXPECT_EQ(host.reports.back()->utcOffsetMinutes, c.offsetMinutes);

        // Picked again from the list, the kundli's data comes back whole.
        host.card->choosePlace(Delhi);
        // Choosing Delhi has just cleared the selection and replaced the place, so this call has
        // to restore the time with its seconds, the coordinates and the offset.
        host.card->choosePrefill(std::string("k1"));
        settle();
        EXPECT_EQ(host.reports.back()->birthDateTime, kundli.birthDateTime);
        EXPECT_EQ(host.reports.back()->longitude, c.longitude);
        EXPECT_EQ(host.reports.back()->utcOffsetMinutes, c.offsetMinutes);
    }
}

// A saved London kundli born in July: one with no offset given is reported
// with none (its charts estimate British Summer Time, UTC+1, which the card
// shows); one given at UTC+00:00 keeps it.
TEST(BirthDetailsCard, AKundlisOffsetStaysGivenOrNotGiven)
{
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    // Both cases have the same birth and differ only in the stored offset. Treating 0 as "not
    // given" would show UTC+1 in the second one.
    const Case cases[] = { { std::nullopt, "Timezone: UTC+1" }, { 0, "Timezone: UTC+0" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        app::KundliProfile kundli;
        kundli.id = "london";
        kundli.name = "Saved";
        kundli.birthDateTime = { 1990, 7, 17, 6, 30, 0, 0 };
        kundli.latitude = 51.5074;
        kundli.longitude = -0.1278;
        kundli.placeLabel = "London";
        kundli.utcOffsetMinutes = c.stored;
        auto options = personA(twoCities);
        options.initialProfile = kundli;
        options.prefill = { kundli };
        options.findPlace = [](const app::KundliProfile&) { return std::optional<app::Place>(); };
        Host host(options);
        settle();
        ASSERT_TRUE(host.reports.back().has_value());
        // Two optionals are compared, so an empty one must stay empty: the estimate appears in the
        // label but must not be written into the profile.
        EXPECT_EQ(host.reports.back()->utcOffsetMinutes, c.stored);
        EXPECT_EQ(host.card->offsetLabel()->text(), c.shown);
    }
}

// The profile brings its own coordinates, label and offset, so a report needs nothing from the
// list. The error card appears all the same, because no other city can be picked.
TEST(BirthDetailsCard, AKundliStillReportsWhenTheCityListFails)
{
    app::KundliProfile kundli;
    kundli.id = "k1";
    kundli.birthDateTime = { 1988, 2, 29, 4, 45, 37, 0 };
    kundli.latitude = 0.0;
    kundli.longitude = -30.25;
    kundli.placeLabel = "Mid-Atlantic Ridge";
    kundli.utcOffsetMinutes = -120;
    auto options = personA(
        []() -> std::vector<app::Place> { throw app::PlaceDataError("cities.json: unreadable"); });
    options.initialProfile = kundli;
    Host host(options);
    settle();
    EXPECT_TRUE(host.card->placeErrorCard()->isVisible());
    ASSERT_FALSE(host.reports.empty());
    ASSERT_TRUE(host.reports.back().has_value());
    EXPECT_EQ(host.reports.back()->longitude, -30.25);
    EXPECT_EQ(host.reports.back()->birthDateTime.second, 37);
}

TEST(BirthDetailsCard, AnInitialProfileStartsAtItsOwnPlace)
{
    app::KundliProfile initial;
    initial.id = "a";
    initial.name = "Mira";
    initial.birthDateTime = { 2001, 8, 1, 14, 0, 0, 0 };
    initial.placeLabel = "Kathmandu, Nepal";
    initial.utcOffsetMinutes = 345;
    auto options = personA(twoCities);
    options.initialProfile = initial;
    options.findPlace = [](const app::KundliProfile&) { return std::optional(Kathmandu); };
    Host host(options);
    // The name is there straight after construction, while the place is checked only after
    // settle(), when the list has loaded.
    EXPECT_EQ(host.card->nameEdit()->text(), "Mira");
    settle();
    const auto& p = *host.reports.back();
    EXPECT_EQ(p.name, "Mira");
    EXPECT_EQ(p.placeLabel, "Kathmandu, Nepal");
    EXPECT_EQ(p.birthDateTime.year, 2001);
}

TEST(BirthDetailsCard, ARepeatedBirthHourIsAskedAndASkippedOneRefused)
{
    // New York's clocks went back from 02:00 EDT to 01:00 EST on 1 November
    // 2026 and forward from 02:00 EST on 8 March 2026 (tzdata).
    const app::Place newYork { "New York, United States", 40.7128, -74.006, 10, -300,
        "America/New_York" };
    BirthDetailsCardOptions options
        = personA([newYork] { return std::vector<app::Place> { newYork }; });
    // Moves the upper limit past the dates used below, so the test does not depend on today's
    // date.
    options.lastDate = QDate(2030, 12, 31);
    Host host(std::move(options));
    settle();
    ASSERT_TRUE(host.reports.back());
    // The default birth in June falls in no clock change, so there is nothing to ask.
    EXPECT_FALSE(host.card->offsetQuestion()->isVisibleTo(host.card));

    ASSERT_TRUE(host.card->setBirthDate(QDate(2026, 11, 1)));
    // 01:30 came once at UTC−4 and an hour later again at UTC−5, so date and time alone do not fix
    // the instant.
    host.card->setBirthTime(QTime(1, 30));
    EXPECT_TRUE(host.card->offsetQuestion()->isVisibleTo(host.card));
    EXPECT_TRUE(host.card->firstOffsetButton()->isVisibleTo(host.card));
    EXPECT_EQ(host.card->offsetQuestionText()->text(),
        "01:30 AM occurred twice in New York on 01 Nov 2026, when the clocks went back. "
        "Which one was meant?");
    EXPECT_EQ(host.card->firstOffsetButton()->text(), "First, UTC−4 (summer time)");
    EXPECT_EQ(host.card->laterOffsetButton()->text(), "Second, UTC−5 (standard time)");
    // Unanswered, neither offset is taken.
    EXPECT_FALSE(host.reports.back());
    EXPECT_FALSE(host.card->currentProfile());

    // A click on either answer reports at once, and the answer can still be changed: −300 minutes
    // is UTC−5 and −240 is UTC−4.
    host.card->laterOffsetButton()->click();
    ASSERT_TRUE(host.reports.back());
    EXPECT_EQ(host.reports.back()->utcOffsetMinutes, -300);
    EXPECT_TRUE(host.card->laterOffsetButton()->isChecked());
    host.card->firstOffsetButton()->click();
    ASSERT_TRUE(host.reports.back());
    EXPECT_EQ(host.reports.back()->utcOffsetMinutes, -240);

    // 03:30 occurs once that day, after the change. The question goes away and the offset is −300
    // again, even though −240 was the last answer.
    host.card->setBirthTime(QTime(3, 30));
    EXPECT_FALSE(host.card->offsetQuestion()->isVisibleTo(host.card));
    ASSERT_TRUE(host.reports.back());
    EXPECT_EQ(host.reports.back()->utcOffsetMinutes, -300);

    ASSERT_TRUE(host.card->setBirthDate(QDate(2026, 3, 8)));
    // 02:30 lies in the hour that was skipped, as the clocks jumped from 02:00 to 03:00. No offset
    // would make it right, so the text remains without a button to answer, and the report is empty
    // until the time or date changes.
    host.card->setBirthTime(QTime(2, 30));
    EXPECT_TRUE(host.card->offsetQuestion()->isVisibleTo(host.card));
    EXPECT_FALSE(host.card->firstOffsetButton()->isVisibleTo(host.card));
    EXPECT_TRUE(host.card->offsetQuestionText()->text().contains("did not occur in New York"));
    EXPECT_FALSE(host.reports.back());
}
