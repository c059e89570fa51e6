#pragma once

// Shared by the chart result screen tests: a published kundli and a way to
// let the engine worker's replies arrive.

#include "app/executor/engine_executor.h"

#include "app/profile/kundli_profile.h"
#include "tests/support/event_loop.h"

#include <QCoreApplication>
#include <QLabel>

namespace velari::screens::testing {

// India's independence: 15 August 1947, 00:00 IST at New Delhi, with the
// Taurus lagna of B. V. Raman's "Notable Horoscopes".
inline app::KundliProfile india()
{
    app::KundliProfile profile;
    profile.id = "india-1947";
    profile.name = "India";
    profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.2090;
    profile.placeLabel = "New Delhi";
    profile.utcOffsetMinutes = 330;
    return profile;
}

using velari::test::settle;
using velari::test::waitUntil;

// Whether a label under root shows exactly text.
inline bool showsLabel(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

} // namespace velari::screens::testing
