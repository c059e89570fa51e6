#include "screens/chart/analysis/analysis_tiles.h"

#include "screens/kit/layout/responsive.h"

#include <algorithm>

// The pages of the tiles below; each adds its header here.
#include "screens/chart/analysis/transit_analysis_page.h"
#include "screens/chart/yearly/yearly_forecast_view.h"

namespace velari::screens {

namespace {
    const std::vector<AnalysisTile>*& tilesInPlace()
    {
        static const std::vector<AnalysisTile>* tiles = nullptr;
        return tiles;
    }
} // namespace

ScopedAnalysisTiles::ScopedAnalysisTiles(std::vector<AnalysisTile> tiles)
    : m_tiles(std::move(tiles))
    , m_previous(tilesInPlace())
{
    tilesInPlace() = &m_tiles;
}

ScopedAnalysisTiles::~ScopedAnalysisTiles()
{
    tilesInPlace() = m_previous;
}

const std::vector<AnalysisTile>& analysisTiles()
{
    if (const auto* replaced = tilesInPlace()) return *replaced;
    // One row per page, in grid order: index, title, subtitle, icon, colour,
    // page factory.
    static const std::vector<AnalysisTile> tiles {
        { analysis_tile::transits, "Transits", "Gochar & Sade Sati", Icon { 0xE8E1 }, 0xFF1565C0,
            makeTransitAnalysisPage },
        { analysis_tile::yearlyForecast, "Yearly Forecast", "Varshaphal & transits",
            Icon { 0xE916 }, 0xFFF57C00, makeYearlyForecastTile },
    };
    return tiles;
}

const AnalysisTile* analysisTile(int index)
{
    const auto& tiles = analysisTiles();
    const auto found = std::find_if(tiles.begin(), tiles.end(),
        [index](const AnalysisTile& tile) { return tile.index == index; });
    return found == tiles.end() ? nullptr : &*found;
}

namespace {
    std::optional<int>& rememberedTile()
    {
        static std::optional<int> tile;
        return tile;
    }
} // namespace

std::optional<int> lastAnalysisTile()
{
    return rememberedTile();
}

void setLastAnalysisTile(std::optional<int> tile)
{
    rememberedTile() = tile;
}

AnalysisHubStart analysisHubStart(int initialTile, std::optional<int> remembered)
{
    const int initial = std::clamp(initialTile, 0, AnalysisTileCount - 1);
    if (!remembered && initial != 0) remembered = initial;
    if (!remembered) return { std::nullopt, initial };
    const int tile = std::clamp(*remembered, 0, AnalysisTileCount - 1);
    return { tile, tile };
}

int analysisHubColumns(double windowWidth, double gridWidth)
{
    if (isWideWidth(windowWidth)) return 4;
    return gridWidth >= 720.0 ? 3 : 2;
}

double analysisTileAspect(int columns)
{
    return columns == 2 ? 1.15 : 1.05;
}

} // namespace velari::screens
