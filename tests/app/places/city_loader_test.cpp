/*
 * Checks how a default city is chosen from a list and how a loader run on an executor lane reports
 * back through the Qt event loop. The loader tests share one order: make sure an application
 * object exists, start the loads, drain the lane and then the event queue, and only then look at
 * what the callbacks recorded.
 */
#include "app/places/city_loader.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace velari;
using app::Place;

namespace {

const Place Delhi { "New Delhi, Delhi, India", 28.6139, 77.2090, 216, 330 };
const Place Pune { "Pune, Maharashtra, India", 18.5204, 73.8567, 560, 330 };

void ensureCityLoaderApplication()
{
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // call. The application is created once and stays for later tests.
    static int argc = 1;
    static char name[] = "velari_app_tests";
    static char* argv[] = { name, nullptr };
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

// Every job sent so far has run and its reply has been delivered.
void deliverReplies(app::EngineExecutor& lane)
{
    // The order matters: once the lane is idle its replies are queued, and processEvents can
    // deliver them.
    lane.waitForIdle();
    QCoreApplication::processEvents();
}

} // namespace

TEST(PickDefaultCity, TakesTheExactNameElseTheFirstAndRefusesAnEmptyList)
{
    const std::vector<Place> places { Delhi, Pune };
    EXPECT_EQ(app::pickDefaultCity(places, Pune.name).name, Pune.name);
    // The match is case-sensitive, so "pune" finds nothing and the first entry, Delhi, is taken.
    EXPECT_EQ(app::pickDefaultCity(places, std::string("pune")).name, Delhi.name);
    EXPECT_EQ(app::pickDefaultCity(places, std::nullopt).name, Delhi.name);
    EXPECT_THROW((void)app::pickDefaultCity({}, Pune.name), app::PlaceDataError);
}

TEST(CityLoader, OnlyTheNewestLoadAnswersWithItsDefaultCity)
{
    ensureCityLoaderApplication();
    app::EngineExecutor lane;
    QObject context;
    const app::CityListSource twoCities = [] { return std::vector<Place> { Delhi, Pune }; };
    app::CityLoader loader(context, lane, twoCities);
    std::vector<std::string> chosen;
    const auto onLoaded = [&](const app::CityChoice& choice) {
        EXPECT_EQ(choice.places.size(), 2U);
        chosen.push_back(choice.place.name);
    };
    loader.load(Delhi.name, onLoaded, [](const QString&) { FAIL(); });
    // This load starts before the first one's reply is delivered, so the first is superseded and
    // calls neither callback.
    loader.load(Pune.name, onLoaded, [](const QString&) { FAIL(); });
    EXPECT_TRUE(loader.isLoading());
    deliverReplies(lane);
    EXPECT_EQ(chosen, std::vector<std::string> { Pune.name });
    EXPECT_FALSE(loader.isLoading());
}

TEST(CityLoader, AnEmptyListFailsWithAUserTextAndALaterLoadSucceeds)
{
    ensureCityLoaderApplication();
    app::EngineExecutor lane;
    QObject context;
    std::vector<Place> list;
    // Captured by reference, so the later load sees the list assigned below, once the lane is
    // idle.
    const app::CityListSource currentList = [&list] { return list; };
    app::CityLoader loader(context, lane, currentList);
    std::optional<QString> failure;
    std::optional<std::string> chosen;
    const auto onLoaded = [&](const app::CityChoice& choice) { chosen = choice.place.name; };
    const auto onFailed = [&](const QString& text) { failure = text; };
    loader.load(std::nullopt, onLoaded, onFailed);
    deliverReplies(lane);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(failure->contains("city list is empty")); // the log text stays in the log
    EXPECT_FALSE(chosen.has_value());
    EXPECT_FALSE(loader.isLoading());

    list = { Pune };
    loader.load(std::nullopt, onLoaded, onFailed);
    deliverReplies(lane);
    EXPECT_EQ(chosen, Pune.name);
}
