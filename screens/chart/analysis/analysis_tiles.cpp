/*
 * Holds the table that ties each analysis tile to its page factory, and the rules for how a hub
 * starts and how many columns it has. Lookups go through analysisTiles, which gives the built-in
 * table unless a ScopedAnalysisTiles has put another in its place. Two function-local statics
 * carry state across the whole process: the replacing table and the tile last opened.
 */
#include "screens/chart/analysis/analysis_tiles.h"

#include "screens/kit/layout/responsive.h"

#include <algorithm>

// The pages of the tiles below; each adds its header here.
#include "screens/chart/analysis/birth_details_page.h"
#include "screens/chart/analysis/kp_system_page.h"
#include "screens/chart/analysis/static_analysis_pages.h"
#include "screens/chart/analysis/transit_analysis_page.h"
#include "screens/chart/analysis/varshaphal_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "screens/chart/yearly/yearly_forecast_view.h"

namespace velari::screens {

namespace {
    // Null means that the built-in table is in use. The reference lets the scope object swap the
    // pointer itself.
    const std::vector<AnalysisTile>*& tilesInPlace()
    {
        static const std::vector<AnalysisTile>* tiles = nullptr;
        return tiles;
    }
} // namespace

// The pointer set here leads to this object's own member, so the replacement is valid only while
// the object lives; this is why it cannot be copied.
ScopedAnalysisTiles::ScopedAnalysisTiles(std::vector<AnalysisTile> tiles)
    : m_tiles(std::move(tiles))
    , m_previous(tilesInPlace())
{
    tilesInPlace() = &m_tiles;
}

ScopedAnalysisTiles::~ScopedAnalysisTiles()
{
    // Puts back what was in place before, not simply null, so scopes can nest. They must end in
    // the reverse order of their creation, or the pointer would lead to a table already gone.
    tilesInPlace() = m_previous;
}

const std::vector<AnalysisTile>& analysisTiles()
{
    if (const auto* replaced = tilesInPlace()) return *replaced;
    // One row per page, in grid order: index, title, subtitle, icon, colour,
    // page factory.
    static const std::vector<AnalysisTile> tiles {
        { analysis_tile::yogas, "Yogas", "Combinations & doshas", Icon { 0xE65F }, 0xFFC8960C,
            makeYogasDoshasPage, true },
        { analysis_tile::insights, "Insights", "Life areas & dasha narrative", Icons::autoAwesome,
            0xFF7B1E1E, makeInsightsAnalysisPage },
        { analysis_tile::ashtakavarga, "Ashtakvarga", "Bindu strength grid", Icon { 0xE3EC },
            0xFFE65100, makeAshtakavargaPage },
        { analysis_tile::transits, "Transits", "Gochar & Sade Sati", Icon { 0xE8E1 }, 0xFF1565C0,
            makeTransitAnalysisPage },
        { analysis_tile::remedies, "Remedies", "Gems & mantras", Icon { 0xE838 }, 0xFF2E7D32,
            makeRemediesPage },
        { analysis_tile::kp, "KP", "Cusps & sub-lords", Icon { 0xE55B }, 0xFF6A1B9A,
            makeKpSystemPage },
        { analysis_tile::varshaphal, "Varshaphal", "Annual chart", Icon { 0xE430 }, 0xFFE65100,
            makeVarshaphalPage },
        { analysis_tile::jaimini, "Jaimini", "Karakas & karakamsha", Icon { 0xE7FD }, 0xFF7B1E1E,
            makeJaiminiPage },
        { analysis_tile::lalKitab, "Lal Kitab", "Debts & remedies", Icon { 0xE865 }, 0xFFF57C00,
            makeLalKitabAnalysisPage },
        { analysis_tile::yearlyForecast, "Yearly Forecast", "Varshaphal & transits",
            Icon { 0xE916 }, 0xFFF57C00, makeYearlyForecastTile },
        { analysis_tile::details, "Details", "Avakhada & Arudha", Icon { 0xE88E }, 0xFF5D4037,
            makeBirthDetailsPage },
    };
    return tiles;
}

// Searches by the index field, not by position, so a table may leave out indexes. The pointer
// leads into the current table and is good only as long as that table.
const AnalysisTile* analysisTile(int index)
{
    const auto& tiles = analysisTiles();
    const auto found = std::find_if(tiles.begin(), tiles.end(),
        [index](const AnalysisTile& tile) { return tile.index == index; });
    return found == tiles.end() ? nullptr : &*found;
}

namespace {
    // One value for the process, so a hub made for another chart starts from the same tile.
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
    // An initial tile of 0 cannot be told from no request, so with nothing remembered it shows the
    // grid and only names page 0 to be built ahead. With initialTile 3 and nothing remembered the
    // result is tile 3 for both; with 5 remembered it is 5 for both.
    if (!remembered && initial != 0) remembered = initial;
    if (!remembered) return { std::nullopt, initial };
    // The remembered value is clamped too, because setLastAnalysisTile stores whatever it is
    // given.
    const int tile = std::clamp(*remembered, 0, AnalysisTileCount - 1);
    return { tile, tile };
}

int analysisHubColumns(double windowWidth, double gridWidth)
{
    // The window is tested first, so in a wide window even a grid narrower than 720 pixels has 4
    // columns.
    if (isWideWidth(windowWidth)) return 4;
    return gridWidth >= 720.0 ? 3 : 2;
}

} // namespace velari::screens
