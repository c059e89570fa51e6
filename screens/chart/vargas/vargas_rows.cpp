/*
 * Works out the grid measures and the texts of the divisional charts from a width or a chart,
 * keeping no state.
 */
#include "screens/chart/vargas/vargas_rows.h"

#include "engine/varga/varga_chart.h"

#include <algorithm>

namespace velari::screens {

int vargaGridColumns(double width)
{
    if (width >= 1200.0) return 4;
    return width >= 900.0 ? 3 : 2;
}

double vargaTileChartSide(double width)
{
    // There is one gap more than there are columns, which counts both outer edges. A width of 500
    // gives 2 columns and (500 - 30) / 2 = 235; a width of 300 gives 135, raised to 150.
    const int columns = vargaGridColumns(width);
    return std::clamp((width - (columns + 1) * 10.0) / columns, 150.0, 240.0);
}

std::string vargaDetailTitle(const engine::VedicChart& chart, engine::VargaType type)
{
    return std::string(engine::vargaInfo(type).name) + " · Lagna "
        + engine::vargaChart(chart, type).lagnaSign;
}

std::string shodashvargaLagnaCopyText(const engine::VedicChart& chart)
{
    std::string text = "Shodashvarga Lagna";
    for (engine::VargaType type : engine::enumValues<engine::VargaType>()) {
        const engine::VargaInfo& info = engine::vargaInfo(type);
        text += "\n" + std::string(info.name) + " (" + std::string(info.code)
            + "): " + engine::vargaChart(chart, type).lagnaSign;
    }
    return text;
}

} // namespace velari::screens
