#pragma once

#include "app/executor/engine_executor.h"
#include "app/places/place.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velari::app {

// Where the tool screens get their city list; runs on the file lane.
using CityListSource = std::function<std::vector<app::Place>()>;

// The bundled city list (assets/cities.json).
[[nodiscard]] CityListSource bundledCities();

// The place named exactly like the default city, else the first of the list.
// Throws app::PlaceDataError for an empty list.
[[nodiscard]] app::Place pickDefaultCity(
    const std::vector<app::Place>& places, const std::optional<std::string>& defaultCity);

struct CityChoice {
    std::vector<app::Place> places;
    app::Place place; // the default city
};

// Loads the city list off the UI thread and picks the default city. Only
// the newest load answers, and only while its context lives; a failure gives
// the user's text, for an error card whose "Retry" loads again.
class CityLoader {
public:
    // Loads on the file lane; a failure reads as userMessageForError gives it.
    CityLoader(QObject& context, EngineExecutor& fileLane, CityListSource source = bundledCities());

    void load(const std::optional<std::string>& defaultCity,
        std::function<void(const CityChoice&)> onLoaded,
        std::function<void(const QString& userText)> onFailed);
    [[nodiscard]] bool isLoading() const { return m_loading; }

private:
    QObject& m_context;
    CityListSource m_source;
    app::LatestRequest m_request;
    bool m_loading = false;
};

} // namespace velari::app
