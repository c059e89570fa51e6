#include "app/jyotish_transits.h"

#include "app/jyotish_service.h"
#include "app/profile/kundli_profile.h"
#include "engine/jyotish.h"
#include "engine/timing/gochar.h"

namespace velari::app {

engine::TransitSnapshot currentTransits(const JyotishService& service, const KundliProfile& profile,
    const engine::VedicChart& natal, engine::Instant moment, const ChartPreferences& preferences)
{
    service.ensureReady();
    const EngineArguments arguments = engineArguments(preferences);
    return service.engine().currentTransits(
        locationOfProfile(profile), natal, moment, arguments.flags, arguments.nodeType);
}

} // namespace velari::app
