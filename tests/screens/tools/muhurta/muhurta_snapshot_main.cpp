// Renders the timeline cards on the panchang tab and the three steps of the
// wedding-date wizard over hand-made data to PNG files, for looking at.

#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/muhurta/day_timeline_slot.h"
#include "screens/tools/muhurta/marriage_muhurta_screen.h"
#include "screens/tools/muhurta/muhurta_finder_card.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "tests/screens/tools/muhurta/muhurta_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/snapshot_frame.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;

namespace {

// A source whose days carry the full sixteen choghadiyas and twelve horas.
class FullDaySource final : public PanchangSource {
public:
    // The place and preferences are ignored, so each city shows the same day: sunrise at 00:52
    // UTC, sunset at 12:50 and the next sunrise at 00:51. In India, at +5:30, that is 06:22, 18:20
    // and 06:21.
    PanchangDay day(
        const engine::CivilDate& date, const app::Place&, const app::ChartPreferences&) override
    {
        // The next sunrise is this date's 00:51 plus 24 hours, so the last day of a month needs no
        // rollover of its own.
        auto timings
            = engine::dayTimingsFromEvents(date, utc(date.year, date.month, date.day, 0, 52),
                utc(date.year, date.month, date.day, 12, 50),
                utc(date.year, date.month, date.day, 0, 51) + std::chrono::hours(24));
        // The night of the day before, to this day's sunrise.
        const engine::CivilDate before = engine::addDays(date, -1);
        // This night opens at the sunset of the day before, so it takes that day's weekday. A
        // moment before 00:52 UTC falls in this stretch and not in the night that follows the day.
        timings.nightBefore
            = engine::nightChoghadiya(utc(before.year, before.month, before.day, 12, 50),
                utc(date.year, date.month, date.day, 0, 52), engine::weekdayIndex(before) + 1);
        return { panchangOf(date), timings };
    }
    // The images show the day's cards, so the calendars come back empty at once, without a scan or
    // any progress.
    PanchangCalendars calendars(
        const CalendarRequest&, std::stop_token, const engine::ScanProgress&) override
    {
        return {};
    }
};

} // namespace

int muhurtaSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    velari::test::applySnapshotLook(application);
    // The argument is a path prefix, not a folder: "/tmp/a" gives "/tmp/a-timeline-1000.png",
    // "/tmp/a-wizard-1.png" and so on.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/muhurta");

    ControllerFixture fixture;
    FakeRouter router;
    const auto now = utc(2026, 3, 10, 9, 50); // inside Rahukaal
    auto muhurta = std::make_shared<FakeMuhurtaSource>();
    // Nine windows of 96 minutes, three on each of 10, 11 and 12 March. The first runs from 01:10
    // to 02:46 UTC, and the middle one of each day is the Labh.
    for (int d = 10; d <= 12; ++d)
        for (int h : { 1, 4, 7 })
            muhurta->windows.push_back(window({ 2026, 3, d }, h == 4 ? "Labh" : "Amrit",
                utc(2026, 3, d, h, 10), utc(2026, 3, d, h + 1, 46)));
    PanchangScreenDeps deps;
    deps.source = std::make_shared<FullDaySource>();
    deps.cities = [] { return std::vector<app::Place> { pune(), delhi() }; };
    const auto& services = fixture.servicesFor(router, [now] { return now; });
    PanchangScreen screen(services, deps);
    auto* slot = new DayTimelineSlot(services, muhurta);
    screen.setDaySlot(slot);
    // The order matters: the finder runs only at the second width, so the 1000 image shows its
    // card before a search and the 1500 image shows it with results.
    for (int width : { 1000, 1500 }) {
        screen.resize(width, 2600);
        screen.show();
        settle();
        if (width == 1500) {
            slot->finder()->runMuhurtaFinder();
            settle();
        }
        screen.grab().save(out + QStringLiteral("-timeline-%1.png").arg(width));
    }
    {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto* rail = new QWidget;
        rail->setFixedWidth(230);
        row->addWidget(rail);
        // The screen borrows a parent to be drawn beside a 230 pixel rail, which leaves it at most
        // 1170 of the 1400 pixels.
        screen.setParent(&window);
        row->addWidget(&screen, 1);
        window.resize(1400, 900);
        window.show();
        settle();
        window.grab().save(out + QStringLiteral("-in-shell-1400.png"));
        // With VELARI_DIAG set, this lists the visible widgets whose minimum hint is over 500
        // pixels, the ones that can keep the page from narrowing.
        if (qEnvironmentVariableIsSet("VELARI_DIAG")) {
            for (auto* w : screen.findChildren<QWidget*>())
                if (w->isVisible() && w->minimumSizeHint().width() > 500)
                    qInfo() << w->metaObject()->className() << w->objectName()
                            << w->minimumSizeHint() << w->sizeHint();
        }
        // The screen lives on the stack, and a QWidget deletes its children when it is destroyed.
        // It must leave the window before the window goes out of scope at the end of this block.
        screen.setParent(nullptr);
    }
    screen.hide();
    {
        // 01:00 at Pune, before sunrise: "Right now" reads the night before.
        const auto small = utc(2026, 3, 9, 19, 30);
        // 19:30 UTC on 9 March is 01:00 on the 10th in India. The date is already the 10th while
        // its sunrise is still ahead, so the running choghadiya comes from nightBefore.
        const auto& nightServices = fixture.servicesFor(router, [small] { return small; });
        PanchangScreen night(nightServices, deps);
        night.setDaySlot(new DayTimelineSlot(nightServices, muhurta));
        night.resize(1000, 2600);
        night.show();
        settle();
        night.grab().save(out + QStringLiteral("-timeline-0100.png"));
    }

    muhurta->ranked.clear();
    for (int d : { 14, 20, 26 }) {
        engine::MarriageMuhurtaDay day;
        day.date = { 2026, 3, d };
        // The 20th is strong and carries a note, the 14th and 26th are good without one, so both
        // kinds of row appear in the last image.
        day.rating
            = d == 20 ? engine::MarriageMuhurtaRating::strong : engine::MarriageMuhurtaRating::good;
        day.bestWindows
            = { window(day.date, "Amrit", utc(2026, 3, d, 3, 30), utc(2026, 3, d, 5, 0)) };
        if (d == 20) day.note = "Favourable Tara for both partners.";
        muhurta->ranked.push_back(day);
    }
    MarriageMuhurtaDeps wizardDeps;
    wizardDeps.source = muhurta;
    wizardDeps.cities = deps.cities;
    wizardDeps.clock = [now] { return now; };
    MarriageMuhurtaScreen wizard(services, {}, {}, wizardDeps);
    wizard.resize(1000, 800);
    wizard.show();
    settle();
    wizard.grab().save(out + QStringLiteral("-wizard-1.png"));
    // Steps count from 0, so this is the second of the three.
    wizard.setStep(1);
    settle();
    wizard.grab().save(out + QStringLiteral("-wizard-2.png"));
    wizard.scanMarriageDays();
    settle();
    // Day 0 exists only once the ranking has come in, hence the settle between the scan and the
    // toggle.
    wizard.toggleDay(0);
    settle();
    wizard.grab().save(out + QStringLiteral("-wizard-3.png"));
    return 0;
}
