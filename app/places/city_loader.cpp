#include "app/places/city_loader.h"

#include "app/errors/user_message.h"
#include "app/places/places.h"

#include <utility>

namespace velari::app {

CityListSource bundledCities()
{
    return [] { return app::loadCities(); };
}

app::Place pickDefaultCity(
    const std::vector<app::Place>& places, const std::optional<std::string>& defaultCity)
{
    if (places.empty()) throw app::PlaceDataError("The city list is empty");
    if (auto named = app::findPlaceByName(places, defaultCity)) return *named;
    return places.front();
}

CityLoader::CityLoader(QObject& context, EngineExecutor& fileLane, CityListSource source)
    : m_context(context)
    , m_source(std::move(source))
    , m_request(fileLane)
{
}

void CityLoader::load(const std::optional<std::string>& defaultCity,
    std::function<void(const CityChoice&)> onLoaded,
    std::function<void(const QString& userText)> onFailed)
{
    m_loading = true;
    m_request.run(
        &m_context,
        [source = m_source, defaultCity] {
            CityChoice choice;
            choice.places = source();
            choice.place = pickDefaultCity(choice.places, defaultCity);
            return choice;
        },
        [this, onLoaded = std::move(onLoaded)](const CityChoice& choice) {
            m_loading = false;
            if (onLoaded) onLoaded(choice);
        },
        [this, onFailed = std::move(onFailed)](const std::exception_ptr& error) {
            m_loading = false;
            if (onFailed)
                onFailed(
                    QString::fromStdString(app::userMessageForError(error, EngineStartStatus {})));
        });
}

} // namespace velari::app
