#include "tests/screens/tools/tools_snapshot_pages.h"

#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "screens/tools/calculators/calculator_tool_screen.h"
#include "screens/tools/calculators/calculators_hub_screen.h"

#include <QCoreApplication>
#include <QTimer>

namespace velari::screens::snapshot {

void shootCalculatorPages(Router& router, const app::KundliProfile& profile, const QDir& out,
    int width, int height, const Shoot& shoot)
{
    {
        CalculatorsHubScreen hub(router, profile);
        shoot(hub, out.filePath("calculators-hub"), width, height);
    }
    // Four result cards over the real engine, the card reporting the kundli.
    for (const char* id : { "ascendant", "manglik", "gemstone", "biorhythm" }) {
        const engine::CalculatorEntry* entry = engine::calculatorById(id);
        CalculatorToolScreen page(router, *entry, profile, nullptr,
            engineCalculatorRunner(app::JyotishService::instance()),
            [profile](const CalculatorInputOptions& options, CalculatorInputChanged onChanged) {
                QWidget* card = defaultCalculatorInputCard()(options, onChanged);
                QTimer::singleShot(0, card, [onChanged, profile] { onChanged(profile); });
                return card;
            });
        page.resize(width, height);
        page.show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        page.runCalculator();
        for (int i = 0; i < 20; ++i) {
            app::EngineExecutor::instance().waitForIdle();
            QCoreApplication::processEvents();
        }
        shoot(page, out.filePath(QStringLiteral("calculator-%1").arg(id)), width, height);
    }
}

} // namespace velari::screens::snapshot
