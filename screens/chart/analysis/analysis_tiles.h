#pragma once

#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/icons.h"

#include <QRgb>

#include <optional>
#include <vector>

class QWidget;

namespace velari::screens {

// Builds the page of one tile; a factory copies what it keeps of the context.
using AnalysisPageFactory = QWidget* (*)(const AnalysisPageContext&);

// One tile of the hub: its grid index, texts, decoration and page.
struct AnalysisTile {
    int index;
    const char* title;
    const char* subtitle;
    Icon icon;
    QRgb color;
    AnalysisPageFactory makePage;
    // The page's texts follow the interpretation language: it is built again
    // when the language changes.
    bool followsLanguage = false;
};

// The tiles whose pages this build has, in grid order. A page is added by one
// row in analysis_tiles.cpp.
[[nodiscard]] const std::vector<AnalysisTile>& analysisTiles();
// Puts other tiles in place of the build's own while it lives (for tests of
// the hub itself).
class ScopedAnalysisTiles {
public:
    explicit ScopedAnalysisTiles(std::vector<AnalysisTile> tiles);
    ~ScopedAnalysisTiles();
    ScopedAnalysisTiles(const ScopedAnalysisTiles&) = delete;
    ScopedAnalysisTiles& operator=(const ScopedAnalysisTiles&) = delete;

private:
    std::vector<AnalysisTile> m_tiles;
    const std::vector<AnalysisTile>* m_previous;
};
// The tile of that index, or nullptr when its page is not built.
[[nodiscard]] const AnalysisTile* analysisTile(int index);

// The tile last opened in any hub during this run (none: the grid). Not kept
// on disk.
[[nodiscard]] std::optional<int> lastAnalysisTile();
void setLastAnalysisTile(std::optional<int> tile);

// How a new hub starts: the tile shown at once (none: the grid) and the page
// built ahead without being shown.
struct AnalysisHubStart {
    std::optional<int> selected;
    int prebuilt = 0;
};
// initialTile is clamped to 0..10; a remembered tile wins over it, and an
// initialTile other than 0 counts as remembered when nothing is.
[[nodiscard]] AnalysisHubStart analysisHubStart(int initialTile, std::optional<int> remembered);

// The columns of the Analysis and dasha system tiles: 4 on a wide window
// whatever the grid's own width, else 3 from 720 pixels of grid width, else 2.
[[nodiscard]] int analysisHubColumns(double windowWidth, double gridWidth);

} // namespace velari::screens
