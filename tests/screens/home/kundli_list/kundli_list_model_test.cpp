#include "app/executor/engine_executor.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/kundli_list/kundli_list_view.h"
#include "screens/kit/controls/elided_label.h"
#include "screens/kit/theme/bidi_text.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"

#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

std::vector<std::string> namesOf(const KundliListModel& model)
{
    std::vector<std::string> names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.push_back(model.profileAt(row).name);
    return names;
}

// Counts what a change told the views: a reset makes them lay out every row.
struct ModelSignals {
    explicit ModelSignals(KundliListModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , changed(&model, &QAbstractItemModel::dataChanged)
        , resets(&model, &QAbstractItemModel::modelReset)
    {
    }
    QSignalSpy inserted, removed, changed, resets;
};

std::string numbered(const char* prefix, int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

} // namespace

TEST(KundliListModel, AStoreOrRemoveChangesOneRowAtItsPlaceInTheOrder)
{
    KundliListModel model;
    model.reset({ wt::sampleProfile("a", "anita", "Mumbai", "", 1),
                    wt::sampleProfile("r", "Ravi", "Delhi", "", 2),
                    wt::sampleProfile("s", "Sunil", "Pune", "", 3) },
        app::ProfileSortOrder::nameAsc, false);
    EXPECT_EQ(namesOf(model), (std::vector<std::string> { "anita", "Ravi", "Sunil" }));
    ModelSignals seen(model);

    model.store(wt::sampleProfile("b", "Bela", "Agra", "", 4));
    EXPECT_EQ(namesOf(model), (std::vector<std::string> { "anita", "Bela", "Ravi", "Sunil" }));
    ASSERT_EQ(seen.inserted.count(), 1);
    EXPECT_EQ(seen.inserted.at(0).at(1).toInt(), 1);

    model.store(wt::sampleProfile("b", "Bina", "Agra", "", 4)); // keeps its place
    EXPECT_EQ(seen.changed.count(), 1);
    model.store(wt::sampleProfile("a", "Zara", "Mumbai", "", 1)); // moves to the end
    EXPECT_EQ(namesOf(model), (std::vector<std::string> { "Bina", "Ravi", "Sunil", "Zara" }));
    model.remove("r");
    model.remove("nobody");
    EXPECT_EQ(namesOf(model), (std::vector<std::string> { "Bina", "Sunil", "Zara" }));
    EXPECT_EQ(seen.inserted.count(), 2);
    EXPECT_EQ(seen.removed.count(), 2);
    EXPECT_EQ(seen.resets.count(), 0);

    // Under a search, a profile that does not match is kept but not shown.
    model.setQuery(QStringLiteral("pune"));
    EXPECT_EQ(namesOf(model), std::vector<std::string> { "Sunil" });
    model.store(wt::sampleProfile("c", "Chetan", "Goa", "", 5));
    model.store(wt::sampleProfile("d", "Dev", "Pune", "", 6));
    EXPECT_EQ(namesOf(model), (std::vector<std::string> { "Dev", "Sunil" }));
    EXPECT_EQ(model.totalCount(), 5u);
    model.setQuery(QString());
    EXPECT_EQ(
        namesOf(model), (std::vector<std::string> { "Bina", "Chetan", "Dev", "Sunil", "Zara" }));
}

// The list at ten thousand kundlis: no widget per row, rows as tall as their
// content, a search filters, and a save or delete touches one row.
TEST(KundliListAtScale, TenThousandKundlisShowSearchSaveAndDeleteRowByRow)
{
    wt::ScreenFixture fx;
    std::vector<app::KundliProfile> profiles;
    for (int i = 0; i < 10000; ++i)
        profiles.push_back(wt::sampleProfile(numbered("id", i), numbered("Person ", i),
            i % 2 ? "Delhi, India" : "Pune, India", i % 3 ? "" : "A note", i % 60));
    fx.controller->importProfiles(profiles, app::ImportConflictPolicy::skip);
    ASSERT_EQ(fx.controller->profiles().size(), 10000u);

    auto* screen = new KundliListScreen(*fx.services);
    fx.window->layout()->addWidget(screen);
    wt::showAtWidth(fx.window.get(), 1000, 800);
    wt::processEvents();
    KundliListModel* model = screen->model();
    EXPECT_EQ(model->rowCount(), 10000);
    EXPECT_LT(screen->findChildren<QWidget*>().size(), 200);
    EXPECT_LT(screen->listView()->visualRect(model->index(0)).height(), 130);
    ModelSignals seen(*model);

    screen->searchField()->setText(QStringLiteral("person 00424"));
    EXPECT_EQ(namesOf(*model), std::vector<std::string> { "Person 00424" });
    screen->searchField()->clear();
    EXPECT_EQ(model->rowCount(), 10000);
    const int resetsBySearch = seen.resets.count();

    app::KundliProfile newcomer = wt::sampleProfile("new", "Newcomer", "Agra", "", 59);
    newcomer.createdAt += std::chrono::hours(1); // newer than every other
    fx.controller->saveProfile(newcomer);
    EXPECT_EQ(model->rowCount(), 10001);
    EXPECT_EQ(model->rowOf("new"), 0); // newest first
    fx.controller->deleteProfile(numbered("id", 7));
    EXPECT_EQ(model->rowCount(), 10000);
    EXPECT_EQ(model->rowOf(numbered("id", 7)), -1);
    EXPECT_EQ(seen.inserted.count(), 1);
    EXPECT_EQ(seen.removed.count(), 1);
    EXPECT_EQ(seen.resets.count(), resetsBySearch);
}

// A Hebrew or Arabic name starts at the row's leading (left) edge like a
// Latin one: each name is its own isolated run.
TEST(KundliListBidi, RightToLeftNamesStartFromTheLeadingEdge)
{
    const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"); // shalom
    ElidedLabel label(hebrew);
    label.resize(300, 30);
    EXPECT_FALSE(label.text().isRightToLeft());
    EXPECT_EQ(label.fullText(), hebrew);

    // The painted row: the name's first ink lies where a Latin name's does.
    auto firstInkX = [](const std::string& name) {
        KundliListModel model;
        model.reset(
            { wt::sampleProfile("a", name, "Delhi") }, app::ProfileSortOrder::newest, false);
        KundliListView view;
        view.setModel(&model);
        view.resize(600, 200);
        view.show();
        wt::processEvents();
        const QRect cell = view.visualRect(model.index(0));
        QImage image(cell.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = QRect(QPoint(0, 0), cell.size());
        option.state = QStyle::State_Enabled;
        view.cardDelegate()->paint(&painter, option, model.index(0));
        painter.end();
        // The name's line: the band above the date, right of the avatar.
        const int top = 24, bottom = 42;
        for (int x = 80; x < image.width() - 40; ++x)
            for (int y = top; y < bottom; ++y)
                if (qGray(image.pixel(x, y)) < 128) return x;
        return -1;
    };
    const int latin = firstInkX("Lamed");
    const int rtl = firstInkX("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    ASSERT_GT(latin, 0);
    ASSERT_GT(rtl, 0);
    EXPECT_LT(std::abs(rtl - latin), 12) << "latin " << latin << ", right-to-left " << rtl;
}

namespace {

std::vector<app::KundliProfile> mixedProfiles()
{
    return { wt::sampleProfile("a", "Ravi Kumar", "New Delhi, India", "Born during Diwali", 1),
        wt::sampleProfile("b", "\xC4\xB0pek Y\xC4\xB1lmaz", "\xC4\xB0stanbul", "", 2),
        wt::sampleProfile("c",
            "J\xC3\xBCrgen Stra\xC3\x9F"
            "er",
            "M\xC3\xBCnchen", " Onkel ", 3),
        wt::sampleProfile("d", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "Athens", "", 4),
        wt::sampleProfile(
            "e", "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF", "Pune", "\xE0\xA4\xA6\xE0\xA5\x80", 5),
        wt::sampleProfile("f", "", "Agra", "KUMAR family", 6),
        wt::sampleProfile("g", "Delhi", "Ravi", "", 7) };
}

std::set<std::string> idsOf(const KundliListModel& model)
{
    std::set<std::string> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.insert(model.profileAt(row).id);
    return ids;
}

// Every query of the table finds in the model the rows profileMatchesQuery
// finds among the profiles.
void expectSearchesAsTheFilter(
    KundliListModel& model, const std::vector<app::KundliProfile>& profiles)
{
    const std::vector<std::string> queries { "", "RAVI", "kumar", "delhi", "diwali", "kumarnew",
        "kumar\nnew delhi", "delhi\nravi", "\n", "\xC4\xB0", "i\xCC\x87pek", "stra\xC3\x9F",
        "STRASS", "onkel", "\xCF\x83\xCE\xBF\xCF\x86", "\xE0\xA4\xB0\xE0\xA4\xB5",
        "\xE0\xA4\xA6\xE0\xA5\x80", "family", "pune", "x" };
    for (const std::string& typed : queries) {
        const QString query = searchQueryOf(QString::fromStdString(typed));
        model.setQuery(query);
        std::set<std::string> expected;
        for (const app::KundliProfile& p : profiles)
            if (profileMatchesQuery(p, query)) expected.insert(p.id);
        EXPECT_EQ(idsOf(model), expected) << typed;
    }
}

} // namespace

// The search keys are made when a search first looks at a row, not when it
// is painted: rows never painted are found exactly as profileMatchesQuery
// finds them, in every script, and no match reaches from one text into the
// next.
TEST(KundliListModel, SearchFindsUnpaintedRowsExactlyAsTheFilterDoes)
{
    const std::vector<app::KundliProfile> profiles = mixedProfiles();
    KundliListModel model;
    model.reset(profiles, app::ProfileSortOrder::newest, false);
    expectSearchesAsTheFilter(model, profiles);
    // Cases the table relies on, by hand.
    model.setQuery(searchQueryOf("kumar\nnew delhi"));
    EXPECT_EQ(model.rowCount(), 0);
    model.setQuery(searchQueryOf("i\xCC\x87pek")); // the dotted capital I lowered
    EXPECT_EQ(idsOf(model), std::set<std::string> { "b" });
    model.setQuery(searchQueryOf("kumar"));
    EXPECT_EQ(idsOf(model), (std::set<std::string> { "a", "f" }));

    // A profile stored under a search is keyed and filtered at once.
    model.store(wt::sampleProfile("h", "Kum\xC3\xA1r", "Goa", "", 8));
    model.store(wt::sampleProfile("i", "Asha", "Kumarakom", "", 9));
    EXPECT_EQ(idsOf(model), (std::set<std::string> { "a", "f", "i" }));
}

// The keys made on a lane before the first search find what the filter
// finds, also after a replace and a remove made while the lane read the
// entries, and after a reset that came before the keys did.
TEST(KundliListModel, KeysMadeOffTheUiThreadFindWhatTheFilterFinds)
{
    std::vector<app::KundliProfile> profiles = mixedProfiles();
    app::EngineExecutor lane;
    KundliListModel model;
    model.reset(profiles, app::ProfileSortOrder::newest, false);
    model.prepareSearchKeys(lane);
    model.reset(profiles, app::ProfileSortOrder::newest, false);
    model.prepareSearchKeys(lane);
    EXPECT_FALSE(model.searchKeysReady());
    const app::KundliProfile replaced = wt::sampleProfile("a", "Ravi Verma", "Kanpur", "", 1);
    model.store(replaced);
    model.remove("g");
    profiles.front() = replaced;
    profiles.pop_back();
    ASSERT_TRUE(velari::test::waitUntil([&] { return model.searchKeysReady(); }));
    expectSearchesAsTheFilter(model, profiles);
    model.setQuery(searchQueryOf("kumar"));
    EXPECT_EQ(idsOf(model), std::set<std::string> { "f" });
}

TEST(KundliListModel, NameOrdersCompareNamesAsQtLowersThem)
{
    std::vector<app::KundliProfile> profiles = mixedProfiles();
    profiles.push_back(wt::sampleProfile("h", "anita", "Goa", "", 8));
    profiles.push_back(wt::sampleProfile("i", "ANITA B", "Goa", "", 9));
    std::vector<std::pair<QString, std::string>> keyed;
    for (const app::KundliProfile& p : profiles)
        keyed.emplace_back(QString::fromStdString(p.name).toLower(), p.name);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> ascending;
    for (const auto& [key, name] : keyed)
        ascending.push_back(name);

    KundliListModel model;
    model.reset(profiles, app::ProfileSortOrder::nameAsc, false);
    EXPECT_EQ(namesOf(model), ascending);
    model.reset(profiles, app::ProfileSortOrder::nameDesc, false);
    std::reverse(ascending.begin(), ascending.end());
    EXPECT_EQ(namesOf(model), ascending);
}

// Whether a row has a notes line is known before its texts are made; notes
// of nothing but blanks, in any script, give none.
TEST(KundliListModel, NotesLineOnlyForNotesWithMoreThanBlanks)
{
    struct Case {
        const char* notes;
        const char* shown;
    };
    const Case cases[]
        = { { "", "" }, { "   ", "" }, { "\t\r\n", "" }, { "\xC2\xA0", "" }, // no-break space
              { " \xE2\x80\x83 ", "" }, // em space
              { " x ", "x" }, { "\xC3\xA9", "\xC3\xA9" },
              { "\xE2\x80\x83"
                "a",
                  "a" } };
    for (const Case& c : cases) {
        KundliListModel model;
        model.reset({ wt::sampleProfile("a", "Ravi", "Delhi", c.notes) },
            app::ProfileSortOrder::newest, false);
        EXPECT_EQ(model.entryAt(0).hasNotes(), *c.shown != '\0') << c.notes;
        EXPECT_EQ(
            model.index(0).data(KundliListModel::NotesRole).toString(), QString::fromUtf8(c.shown))
            << c.notes;
    }
}

namespace {

// One row painted as the view paints it, in an image of its cell.
QImage paintedRow(KundliListView& view, int row, bool hovered)
{
    const QRect cell = view.visualRect(view.model()->index(row, 0));
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-cell.topLeft());
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = cell;
    option.state = QStyle::State_Enabled;
    if (hovered) option.state |= QStyle::State_MouseOver;
    view.cardDelegate()->paint(&painter, option, view.model()->index(row, 0));
    painter.end();
    return image;
}

// The first column of the row's middle line where the card's frame is inked.
int frameLeft(const QImage& image)
{
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 245) return x;
    return -1;
}

} // namespace

// The card behind a row's texts is painted once per size, column and state
// and then copied: a copy looks like the first painting, each column keeps
// its own edges, and a hovered card is not mistaken for a plain one.
TEST(KundliListDelegate, CopiedCardsKeepTheirColumnAndState)
{
    KundliListModel model;
    model.reset({ wt::sampleProfile("a", "Ravi", "Delhi", "", 2),
                    wt::sampleProfile("b", "Anita", "Pune", "", 1) },
        app::ProfileSortOrder::newest, false);
    KundliListView view;
    view.setModel(&model);
    view.setColumns(2);
    view.resize(900, 300);
    view.show();
    wt::processEvents();
    ASSERT_GT(view.visualRect(model.index(1)).x(), 0) << "the rows sit in two columns";

    const QImage first = paintedRow(view, 0, false);
    const QImage second = paintedRow(view, 1, false);
    EXPECT_EQ(paintedRow(view, 0, false), first);
    EXPECT_EQ(paintedRow(view, 1, false), second);
    EXPECT_EQ(frameLeft(first), 0);
    EXPECT_EQ(frameLeft(second), KundliListDelegate::Gap / 2);
    EXPECT_NE(paintedRow(view, 0, true), first);
    EXPECT_EQ(paintedRow(view, 0, false), first);
}

namespace {

// The line as the card once drew each text: measured, elided when wider than
// its rect, and drawn by QPainter::drawText as one isolated run from the
// leading edge.
void drawTextLine(QPainter& painter, const QRect& rect, const QFont& font, const QString& text,
    const QColor& color, Qt::LayoutDirection direction)
{
    const QFontMetrics metrics(font);
    QString shown = bidiIsolated(text);
    int advance = metrics.horizontalAdvance(shown);
    if (advance > rect.width()) {
        shown = bidiIsolated(metrics.elidedText(text, Qt::ElideRight, rect.width()));
        advance = metrics.horizontalAdvance(shown);
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    const int x = direction == Qt::RightToLeft ? rect.right() + 1 - advance : rect.left();
    const int baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(x, baseline), shown);
}

template <typename Draw> QImage lineImage(qreal pixelRatio, Draw draw)
{
    QImage image(QSize(420, 40) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(QColor(0xFA, 0xF7, 0xF0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

} // namespace

// A kept line is drawn pixel for pixel as QPainter::drawText draws its text,
// the first time and from what was kept, in every script and direction,
// whole or elided; a text with a tab is drawn by drawText itself.
TEST(CardTextLines, DrawALineAsDrawTextDrawsIt)
{
    QFont name;
    name.setPixelSize(15);
    name.setWeight(QFont::DemiBold);
    QFont notes;
    notes.setPixelSize(12);
    notes.setItalic(true);
    // Measured in one family, drawn in the device's, as the painter
    // completes a family left unset; and a font sized in points.
    QFont unsetFamily(QStringLiteral("DejaVu Serif"));
    unsetFamily.setPixelSize(14);
    unsetFamily.setResolveMask(
        unsetFamily.resolveMask() & ~(QFont::FamilyResolved | QFont::FamiliesResolved));
    QFont points;
    points.setPointSize(11);
    const char* texts[] = { "Ravi Kumar", "17 May 1990, 6:03 AM", "New Delhi, India",
        "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF \xE0\xA4\x95\xE0\xA5\x81\xE0\xA4\xAE\xE0\xA4\xBE"
        "\xE0\xA4\xB0", // Hindi
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", // Hebrew
        "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x84\xD9\x8A (12)", // Arabic, digits
        "Asha \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 42", " spaced  ",
        "A name far too long to fit in "
        "the narrow width that this line is given, so it is elided",
        "tab\there",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 family" };
    const QColor ink(0x33, 0x33, 0x3D);
    CardTextLines lines;
    int drawn = 0;
    for (const qreal pixelRatio : { 1.0, 2.0 })
        for (const QFont& font : { name, notes, unsetFamily, points })
            for (const char* utf8 : texts)
                for (const int width : { 380, 90 })
                    for (const Qt::LayoutDirection direction :
                        { Qt::LeftToRight, Qt::RightToLeft }) {
                        const QString text = QString::fromUtf8(utf8);
                        const QRect rect(20, 8, width, QFontMetrics(font).height());
                        const QImage expected = lineImage(pixelRatio, [&](QPainter& painter) {
                            drawTextLine(painter, rect, font, text, ink, direction);
                        });
                        for (int time = 0; time < 2; ++time) {
                            const QImage painted = lineImage(pixelRatio, [&](QPainter& painter) {
                                lines.draw(painter, rect, font, text, ink, direction);
                            });
                            EXPECT_EQ(painted, expected)
                                << utf8 << " width " << width << " direction " << direction
                                << " ratio " << pixelRatio << " time " << time;
                        }
                        ++drawn;
                    }
    EXPECT_GT(drawn, static_cast<int>(CardTextLines::LinesPerTurn)) << "the lines turned over";
    EXPECT_LE(lines.size(), 2 * CardTextLines::LinesPerTurn);
}

namespace {

// The row as a view made for the model now paints it: no line kept from
// before.
QImage freshlyPaintedRow(KundliListModel& model, const KundliListView& like, int row)
{
    KundliListView view;
    view.setModel(&model);
    view.setColumns(like.columns());
    view.resize(like.size());
    view.show();
    wt::processEvents();
    return paintedRow(view, row, false);
}

} // namespace

// The lines a card keeps are those of its texts as they are now: a rename,
// a delete, the clock setting and a new width each paint the row as a view
// made for the change paints it.
TEST(KundliListDelegate, KeptLinesFollowEveryChangeOfTheTexts)
{
    KundliListModel model;
    std::vector<app::KundliProfile> profiles { wt::sampleProfile("a", "Ravi", "Delhi", "", 3),
        wt::sampleProfile("b", "Anita", "Pune", "A note", 2),
        wt::sampleProfile("c", "Sunil", "Goa", "", 1) };
    model.reset(profiles, app::ProfileSortOrder::newest, false);
    KundliListView view;
    view.setModel(&model);
    view.resize(700, 400);
    view.show();
    wt::processEvents();
    const QImage before = paintedRow(view, 0, false);
    EXPECT_EQ(paintedRow(view, 0, false), before);
    EXPECT_GT(view.cardDelegate()->textLines().size(), 0u);

    app::KundliProfile renamed = profiles[0];
    renamed.name = "Ravindra";
    model.store(renamed);
    const QImage afterRename = paintedRow(view, 0, false);
    EXPECT_NE(afterRename, before);
    EXPECT_EQ(afterRename, freshlyPaintedRow(model, view, 0));

    model.remove("a");
    EXPECT_EQ(paintedRow(view, 0, false), freshlyPaintedRow(model, view, 0));

    profiles.erase(profiles.begin());
    const QImage twelveHours = paintedRow(view, 0, false);
    model.reset(profiles, app::ProfileSortOrder::newest, true);
    const QImage twentyFourHours = paintedRow(view, 0, false);
    EXPECT_NE(twentyFourHours, twelveHours);
    EXPECT_EQ(twentyFourHours, freshlyPaintedRow(model, view, 0));

    app::KundliProfile longer = profiles[0];
    longer.placeLabel = "Pune, Maharashtra, India, a place named at a length no narrow card holds";
    model.store(longer);
    view.resize(420, 400);
    wt::processEvents();
    EXPECT_EQ(paintedRow(view, 0, false), freshlyPaintedRow(model, view, 0));
    view.resize(700, 400);
    wt::processEvents();
    EXPECT_EQ(paintedRow(view, 0, false), freshlyPaintedRow(model, view, 0));
}

// A list placed in a window already on screen lays its rows out once for
// the show and paints them once: a width set while it was hidden does not
// start the rows over after the show.
TEST(KundliListView, APlacedListPaintsItsRowsOnce)
{
    KundliListModel model;
    std::vector<app::KundliProfile> profiles;
    for (int i = 0; i < 2000; ++i)
        profiles.push_back(wt::sampleProfile(
            numbered("id", i), numbered("Person ", i), "Pune", i % 3 ? "" : "A note", i % 60));
    model.reset(profiles, app::ProfileSortOrder::newest, false);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    wt::showAtWidth(&window, 1000, 800);

    auto* view = new KundliListView;
    view->setModel(&model);
    view->setColumns(2);
    struct Paints : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int count = 0;
    } paints;
    view->viewport()->installEventFilter(&paints);
    column->addWidget(view);
    view->show();
    wt::processEvents();
    EXPECT_EQ(paints.count, 1);
    EXPECT_GT(view->visualRect(model.index(1)).x(), 0) << "two columns";
    EXPECT_EQ(view->visualRect(model.index(0)).width(), view->cardDelegate()->cellWidth());

    // Shown, the rows follow a new number of columns.
    view->setColumns(1);
    wt::processEvents();
    EXPECT_EQ(view->visualRect(model.index(1)).x(), 0);
    EXPECT_EQ(view->visualRect(model.index(0)).width(), view->cardDelegate()->cellWidth());
}
