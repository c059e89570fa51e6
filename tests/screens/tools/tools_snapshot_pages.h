/*
 * Draws the calculators hub and several calculator results through a callback the caller supplies,
 * so how a page is sized, waited for and saved stays with the caller.
 */
#pragma once

#include "app/profile/kundli_profile.h"
#include "screens/kit/navigation/screen_services.h"

#include <QDir>
#include <QString>

#include <functional>

class QWidget;

namespace velari::screens {
class Router;
}

namespace velari::screens::snapshot {

using Shoot = std::function<void(QWidget&, const QString&, int, int)>;

// The calculators hub and a few result cards.
void shootCalculatorPages(const ScreenServices& services, const app::KundliProfile& profile,
    const QDir& out, int width, int height, const Shoot& shoot);

} // namespace velari::screens::snapshot
