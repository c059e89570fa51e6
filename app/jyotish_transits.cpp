#include "app/jyotish_transits.h"

namespace velari::app {

engine::TransitSnapshot currentTransits(const JyotishService& service, const KundliProfile& profile,
    const engine::VedicChart& natal, engine::Instant moment, const ChartPreferences& preferences)
{
    service.ensureReady();
    return service.engine().currentTransits(locationOfProfile(profile), natal, moment,
        flagsFromPreferences(preferences), preferences.nodeType);
}

} // namespace velari::app
