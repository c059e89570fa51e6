// Renders the match views over a hand-made result to PNG files, for looking at:
//   velari_match_gallery --out DIR [--width 1000] [--rohini]
// writes DIR/verdict.png, DIR/breakdown.png and DIR/sections.png; --rohini
// shows the engine's result for two Rohini Moons in padas 1 and 4 (the Nadi
// dosha cancelled) instead of the hand-made one.
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/matching/match_insights_engine.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/match/kundli_chooser.h"
#include "screens/tools/match/match_result_sections.h"
#include "screens/tools/match/match_verdict_card.h"
#include "tests/engine/strength/chart_fixture.h"
#include "tests/screens/tools/match/match_test_insights.h"
#include "tests/support/screen_services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

using namespace velari;
using namespace velari::screens;

namespace {

// Stacks the children from top to bottom in the order given. Adding them to the layout makes the
// page their parent, so they are deleted with it; the page itself has no parent and belongs to the
// caller. The stretch at the end takes up spare height, which keeps the children from being pulled
// apart.
QWidget* column(int width, const std::vector<QWidget*>& children)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->setFixedWidth(width);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    for (QWidget* child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return page;
}

} // namespace

// Builds four top-level widgets, shows them, and saves a picture of each once the event loop has
// run for a while. Returns 0 when the four files were written and 1 when one of them failed. The
// QApplication comes first because no widget may be created without it.
int matchGallery(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "Folder of the PNG files.", "dir", "." });
    parser.addOption({ "width", "Page width.", "px", "1000" });
    parser.addOption({ "rohini", "Two Rohini Moons, the Nadi dosha cancelled." });
    parser.process(application);
    try {
        // A failure to load the fonts is reported but does not end the run; the pages are then
        // drawn with whatever fonts Qt finds.
        app::registerAppFonts(app::defaultFontsDir());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fonts: %s\n", error.what());
    }
    applyAppTheme(application, app::fullTheme());
    const int width = parser.value("width").toInt();
    const QDir out(parser.value("out"));

    // Runs the real engine on two charts that differ in the Moon's longitude. Rohini spans 40°00'
    // to 53°20' in four padas of 3°20', so 41 falls in pada 1 (up to 43°20') and 51 in pada 4
    // (from 50°00'). The birth times and the moment of analysis are fixed, so the picture does not
    // depend on the day it is made.
    const auto rohini = [] {
        using engine::testing::ChartBuilder;
        const auto chart = [](double moon) {
            return ChartBuilder(15).planet(engine::Planet::moon, moon).build();
        };
        return engine::MatchInsightsEngine().analyse(chart(41), chart(51), { 1995, 3, 10, 8, 30 },
            { 1992, 11, 2, 21, 15 }, engine::instantFromCivilUtc({ 2026, 12, 16, 12 }));
    };
    const auto m = parser.isSet("rohini") ? rohini() : testing::insights(24.5);
    const velari::test::OwnScreenServices services;
    BirthDetailsCardOptions a;
    a.label = "Person A";
    a.role = "Bride";
    a.fallbackName = "Person A";
    a.loadCities = [] {
        return std::vector<app::Place> { { "New Delhi, India", 28.61, 77.2, 0, 330 } };
    };
    // Copied after the city loader is set, so both cards offer the same single city and only the
    // label, role, fallback name and accent differ.
    BirthDetailsCardOptions b = a;
    b.label = "Person B";
    b.role = "Groom";
    b.fallbackName = "Person B";
    b.accentColor = QColor::fromRgb(MatchColor::Maroon);
    auto* cards = new QWidget;
    auto* cardRow = new QHBoxLayout(cards);
    cardRow->addWidget(new BirthDetailsCard(services, a, {}));
    cardRow->addWidget(new BirthDetailsCard(services, b, {}));
    QWidget* verdict = column(width, { cards, new MatchVerdictCard(m) });

    auto* breakdown = new AshtakootaBreakdown(m.kootas, nullptr);
    // Indexes count from zero: the fourth, seventh and eighth rows are toggled, so the picture
    // shows rows in both states. The result must therefore hold at least eight kootas.
    breakdown->rows()[3]->toggle();
    breakdown->rows()[6]->toggle();
    breakdown->rows()[7]->toggle();
    QWidget* breakdownPage = column(width, { breakdown });

    auto* partners = new QWidget;
    auto* partnerRow = new QHBoxLayout(partners);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    partnerRow->setSpacing(12);
    // A copy, so the Manglik flag set for this card does not change the result that the other
    // sections read.
    auto profileB = m.profileB;
    profileB.isManglik = true;
    partnerRow->addWidget(new PartnerProfileCard(
        "Asha", "Bride", m.profileA, QColor::fromRgb(MatchColor::DeepOrange)));
    partnerRow->addWidget(
        new PartnerProfileCard("Ravi", "Groom", profileB, QColor::fromRgb(MatchColor::Maroon)));
    // One partner with an active dosha and no rule, the other without the dosha but with a rule,
    // so the section draws both kinds of line.
    const KujaPartner ka { "Asha", true, "Lagna", 7, std::nullopt };
    const KujaPartner kb { "Ravi", false, "", 0, "Mars in own sign" };
    QWidget* sections = column(width,
        { partners, new MoonMatrixSection(m.moonRows, nullptr),
            new SeventhHouseSection(m.seventhLords, nullptr),
            new KeyInsightsSection(m.insights, nullptr),
            new ManglikAnalysisSection(
                "Asha", "Ravi", m.manglikChecksA, m.manglikChecksB, m.manglikSummary, nullptr),
            new KujaCancellationSection(ka, kb, nullptr),
            new RajjuSection(m.hasRajjuDosha, m.rajjuText, nullptr),
            new NavamshaSection(m.navamsha, nullptr), new KootaDoshasCard(m.kootaDoshaLines),
            new ScoreInterpretationSection(m.totalScore, nullptr),
            new RecommendationsSection(m.advice, nullptr) });

    std::vector<app::KundliProfile> saved(3);
    const char* names[] = { "Asha", "Ravi", "Mira" };
    const char* places[] = { "New Delhi, India", "Mumbai, India", "Pune, India" };
    // The ids become "0", "1" and "2"; the "1" handed to the chooser below is thus the second
    // chart.
    for (int i = 0; i < 3; ++i) {
        saved[i].id = std::to_string(i);
        saved[i].name = names[i];
        saved[i].placeLabel = places[i];
    }
    auto* chooser = new KundliChooser(
        "Groom", QColor::fromRgb(MatchColor::Maroon), saved, std::string("1"), {});
    chooser->resize(420, 360);
    // The cast gives the list one element type; without it the chooser's own pointer type would
    // keep the loop's list from being deduced.
    for (QWidget* page : { verdict, breakdownPage, sections, static_cast<QWidget*>(chooser) }) {
        page->adjustSize();
        page->show();
    }
    // The delay lets the event loop lay out and paint the shown pages before they are grabbed.
    // Capturing by reference works because exec() below runs the timer while this function's
    // locals still exist.
    QTimer::singleShot(500, [&] {
        bool ok = verdict->grab().save(out.filePath("verdict.png"));
        // The save stands before `&& ok`, so it still runs after an earlier failure and one bad
        // file does not keep the rest from being written.
        ok = breakdownPage->grab().save(out.filePath("breakdown.png")) && ok;
        ok = sections->grab().save(out.filePath("sections.png")) && ok;
        ok = chooser->grab().save(out.filePath("chooser.png")) && ok;
        application.exit(ok ? 0 : 1);
    });
    return application.exec();
}
