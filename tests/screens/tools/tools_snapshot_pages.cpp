#include "tests/screens/tools/tools_snapshot_pages.h"

#include "app/executor/engine_executor.h"
#include "screens/tools/calculators/calculator_tool_screen.h"
#include "screens/tools/calculators/calculators_hub_screen.h"

#include <QCoreApplication>
#include <QThread>

namespace velari::screens::snapshot {

void shootCalculatorPages(const ScreenServices& services, const app::KundliProfile& profile,
    const QDir& out, int width, int height, const Shoot& shoot)
{
    {
        CalculatorsHubScreen hub(services.router, profile);
        shoot(hub, out.filePath("calculators-hub"), width, height);
    }
    // Four result cards over the real engine, the card reporting the kundli.
    for (const char* id : { "ascendant", "manglik", "gemstone", "biorhythm" }) {
        const engine::CalculatorEntry* entry = engine::calculatorById(id);
        CalculatorToolScreen page(services, *entry, profile);
        page.resize(width, height);
        page.show();
        // The card loads the city list on the file lane, then reports the kundli.
        for (int i = 0; i < 100 && !page.canCalculate(); ++i) {
            app::EngineExecutor::files().waitForIdle();
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        page.runCalculator();
        for (int i = 0; i < 20; ++i) {
            app::EngineExecutor::instance().waitForIdle();
            QCoreApplication::processEvents();
        }
        shoot(page, out.filePath(QStringLiteral("calculator-%1").arg(id)), width, height);
    }
}

} // namespace velari::screens::snapshot
