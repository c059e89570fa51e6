#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

#include <string>

namespace velari::app::testing {

// A complete profile; createdAt is the given UTC clock on 2024-01-01.
inline KundliProfile sampleProfile(
    const std::string& id, const std::string& name, int createdHour = 10, int createdMinute = 0)
{
    KundliProfile p;
    p.id = id;
    p.name = name;
    p.birthDateTime = { 1990, 5, 17, 6, 30, 15, 0 };
    p.latitude = 28.6139;
    p.longitude = 77.209;
    p.altitude = 216.0;
    p.placeLabel = "New Delhi";
    p.utcOffsetMinutes = 330;
    p.createdAt = engine::instantFromCivilUtc({ 2024, 1, 1, createdHour, createdMinute, 0, 0 });
    p.notes = "";
    return p;
}

} // namespace velari::app::testing
