// The programs that write PNGs of the window, its screens and its drawings,
// for looking at (run under Xvfb or offscreen), as sub-commands of one
// program:
//   velari_snapshots <name> [the program's own arguments]
// e.g. `velari_snapshots tour --out DIR --hindi`; `velari_snapshots` alone
// lists the names. Each is also started by its own name, velari_<name> (or
// velari_<name>_snapshot for the snapshots), a link to this program that the
// build puts beside it, so that velari_tour_snapshot --out DIR still works.

#include <cstdio>
#include <cstring>
#include <string_view>

int shellSnapshot(int argc, char** argv);
int focusSnapshot(int argc, char** argv);
int homeSnapshot(int argc, char** argv);
int tourSnapshot(int argc, char** argv);
int widgetGallery(int argc, char** argv);
int chartGolden(int argc, char** argv);
int chartCrowdedGallery(int argc, char** argv);
int wizardDemo(int argc, char** argv);
int guidesGallery(int argc, char** argv);
int toolsSnapshot(int argc, char** argv);
int muhurtaSnapshot(int argc, char** argv);
int panchangSnapshot(int argc, char** argv);
int matchDemo(int argc, char** argv);
int matchGallery(int argc, char** argv);
int guruSnapshot(int argc, char** argv);
int dashaSnapshot(int argc, char** argv);
int chartScreenSnapshot(int argc, char** argv);
int pagesSnapshot(int argc, char** argv);
int reportExportSnapshot(int argc, char** argv);
int textShareSnapshot(int argc, char** argv);

namespace {

struct Snapshot {
    const char* name;
    const char* program; // the name it is started by on its own
    int (*run)(int argc, char** argv);
};

constexpr Snapshot Snapshots[] = {
    { "shell", "velari_shell_snapshot", shellSnapshot },
    { "focus", "velari_focus_snapshot", focusSnapshot },
    { "home", "velari_home_snapshot", homeSnapshot },
    { "tour", "velari_tour_snapshot", tourSnapshot },
    { "widget_gallery", "velari_widget_gallery", widgetGallery },
    { "chart_golden", "velari_chart_golden", chartGolden },
    { "chart_crowded_gallery", "velari_chart_crowded_gallery", chartCrowdedGallery },
    { "wizard_demo", "velari_wizard_demo", wizardDemo },
    { "guides_gallery", "velari_guides_gallery", guidesGallery },
    { "tools", "velari_tools_snapshot", toolsSnapshot },
    { "muhurta", "velari_muhurta_snapshot", muhurtaSnapshot },
    { "panchang", "velari_panchang_snapshot", panchangSnapshot },
    { "match_demo", "velari_match_demo", matchDemo },
    { "match_gallery", "velari_match_gallery", matchGallery },
    { "guru", "velari_guru_snapshot", guruSnapshot },
    { "dasha", "velari_dasha_snapshot", dashaSnapshot },
    { "chart_screen", "velari_chart_screen_snapshot", chartScreenSnapshot },
    { "pages", "velari_pages_snapshot", pagesSnapshot },
    { "report_export", "velari_report_export_snapshot", reportExportSnapshot },
    { "text_share", "velari_text_share_snapshot", textShareSnapshot },
};

std::string_view baseName(const char* path)
{
    const std::string_view whole(path);
    const auto slash = whole.rfind('/');
    return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

int listNames(std::FILE* to)
{
    std::fprintf(to, "usage: velari_snapshots <name> [arguments]\nnames:");
    for (const Snapshot& snapshot : Snapshots)
        std::fprintf(to, " %s", snapshot.name);
    std::fprintf(to, "\n");
    return to == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view self = argc > 0 ? baseName(argv[0]) : std::string_view();
    for (const Snapshot& snapshot : Snapshots)
        if (self == snapshot.program) return snapshot.run(argc, argv);
    if (argc < 2) return listNames(stderr);
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return listNames(stdout);
    for (const Snapshot& snapshot : Snapshots)
        if (std::string_view(argv[1]) == snapshot.name) return snapshot.run(argc - 1, argv + 1);
    std::fprintf(stderr, "velari_snapshots: no snapshot named \"%s\"\n", argv[1]);
    return listNames(stderr);
}
