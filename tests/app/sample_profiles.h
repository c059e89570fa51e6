#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

#include <string>
#include <vector>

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

// The sample profile born in New York on summer time (UTC-4) at the birth
// wall clock given.
inline KundliProfile sampleNewYorkProfile(
    const std::string& id, const std::string& name, const engine::CivilDateTime& birth)
{
    KundliProfile p = sampleProfile(id, name);
    p.birthDateTime = birth;
    p.latitude = 40.7128;
    p.longitude = -74.006;
    p.altitude = 10;
    p.placeLabel = "New York";
    p.utcOffsetMinutes = -240;
    return p;
}

// The ids in list order, to compare orders and contents at a glance.
inline std::vector<std::string> idsOf(const std::vector<KundliProfile>& profiles)
{
    std::vector<std::string> ids;
    for (const auto& p : profiles)
        ids.push_back(p.id);
    return ids;
}

} // namespace velari::app::testing
