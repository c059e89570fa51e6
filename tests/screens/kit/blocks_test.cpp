/*
 * Tests the kit's building blocks both as live widgets and as painted pixels. The widget tests
 * send mouse, enter and leave events or trigger buttons, then read the result back through
 * accessors; where size or layout matters, the widget is shown first and pending events are
 * processed. The shadow and rounded-box tests draw one box by two routes into images of equal size
 * and compare them. Leaving out hidden shadow must match exactly, while drawing from a blended
 * tile may differ by one level in a colour channel.
 */
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/box_shadow.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/place_dropdown.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/fake_router.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <QApplication>

#include <gtest/gtest.h>

using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Sends press and release straight to the given widget, with no hit testing, so the caller decides
// who receives them and gives the position in that widget's own coordinates. The release lists no
// held buttons because the left one has just gone up.
void click(QWidget* widget, QPoint pos)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, widget->mapToGlobal(pos), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

TEST(AppCard, HoversWithoutTapAndTapsOnlyWithAnAction)
{
    AppCard card(new QLabel("content"), QMargins(14, 14, 14, 14));
    EXPECT_FALSE(card.isHovered()); // false when first shown
    wt::showAtWidth(&card, 300, 120);
    QEvent out(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &out); // wherever the pointer started
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), card.mapToGlobal(QPointF(20, 20)));
    QCoreApplication::sendEvent(&card, &enter);
    EXPECT_TRUE(card.isHovered());
    EXPECT_FALSE(card.isTappable()); // hover works without a tap action
    // The border and shadow change animates in 150 ms, to the full hover look.
    ASSERT_TRUE(QTest::qWaitFor([&card] { return card.hoverProgress() == 1.0; }, 20000));
    // The expected border is saffron at 35 % opacity, an alpha of 89 out of 255. Comparing rgba()
    // includes that alpha, which rgb() would drop.
    QColor hoverBorder(0xE6, 0x51, 0x00);
    hoverBorder.setAlphaF(0.35f);
    EXPECT_EQ(card.borderColor().rgba(), hoverBorder.rgba());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    EXPECT_FALSE(card.isHovered());

    int taps = 0;
    click(&card, card.rect().center());
    EXPECT_EQ(taps, 0);
    // The action arrives after the card has been shown and clicked, so the card has to take it up
    // at run time and not just at construction.
    card.setOnTap([&] { ++taps; });
    click(&card, card.rect().center());
    EXPECT_EQ(taps, 1);
    // A click in the shadow margin is outside the box.
    click(&card, QPoint(card.width() / 2, card.height() - 2));
    EXPECT_EQ(taps, 1);
}

// A null return means no menu was opened, both for a card without actions and for a list of
// nothing but separators. With a real entry the call returns while the menu is still open, which
// lets the test close it.
TEST(AppCard, MenuOpensOnlyWithRealEntries)
{
    AppCard card(new QLabel("content"), QMargins(14, 14, 14, 14));
    wt::showAtWidth(&card, 300, 120);
    EXPECT_EQ(card.openMenuAt(QPoint(10, 10)), nullptr);
    card.setActions({ ActionMenuItem::separator(), ActionMenuItem::separator() });
    EXPECT_EQ(card.openMenuAt(QPoint(10, 10)), nullptr);
    card.setActions({ { "Copy", Icons::copy, [] {} } });
    QMenu* menu = card.openMenuAt(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    menu->close();
}

// A shadow under an opaque box may leave out what the box hides: the box
// with its shadows reads the same as over the whole nine-sliced shadow.
TEST(BoxShadow, UnderAnOpaqueBoxTheHiddenCentreIsLeftOut)
{
    const auto resting = cardShadows();
    // The resting shadows are copied into a vector so that the hover shadow can join them, and one
    // pass covers both looks of the card.
    std::vector<BoxShadow> shadows { resting.begin(), resting.end() };
    shadows.push_back(cardHoverShadow());
    const auto paint = [&shadows](const QRectF& box, bool leaveOut) {
        QImage image(1100, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF, 0xF8, 0xF0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shadows go down before the box, since the box has to cover the centre that leaveOut lets
        // them skip.
        for (const BoxShadow& shadow : shadows)
            paintBoxShadow(painter, box, AppCard::Radius, shadow, 1.0, leaveOut);
        painter.setPen(QPen(QColor(0xE8, 0xD5, 0xC4), 1.0));
        painter.setBrush(Qt::white);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the line inside
        // the box and on whole pixels: with a left edge at 40 the path runs at 40.5 and the line
        // fills 40 to 41.
        painter.drawRoundedRect(
            box.adjusted(0.5, 0.5, -0.5, -0.5), AppCard::Radius, AppCard::Radius);
        return image;
    };
    for (const QRectF& box : { QRectF(40, 40, 900, 420), QRectF(33, 61, 148, 72),
             QRectF(50, 50, 83, 83), QRectF(200, 100, 40, 40), QRectF(20, 30, 1001, 613) }) {
        SCOPED_TRACE(box.width());
        // Exact equality is the point here: if the omitted area reached under a rounded corner,
        // where the box does not cover fully, the missing shadow would change those pixels.
        EXPECT_EQ(paint(box, true), paint(box, false));
    }
}

// The card's shadows blended into one tile leave out, under the opaque card,
// only what the card hides: the card reads the same as over whole shadows.
TEST(BoxShadow, UnderAnOpaqueCardTheBlendedShadowsLeaveOutOnlyWhatItHides)
{
    const auto resting = cardShadows();
    const auto paint = [&resting](const QRectF& box, bool leaveOut) {
        QImage image(1100, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF, 0xF8, 0xF0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBoxShadows(painter, box, AppCard::Radius, resting, leaveOut);
        paintRoundedBox(painter, box, AppCard::Radius, QColor(0xE8, 0xD5, 0xC4), Qt::white);
        return image;
    };
    // The box at x = 0 has its left-hand shadow cut off by the image edge, so clipped painting is
    // compared as well.
    for (const QRectF& box : { QRectF(40, 40, 900, 420), QRectF(33, 61, 148, 72),
             QRectF(50, 50, 83, 83), QRectF(0, 4, 560, 300), QRectF(20, 30, 1001, 613) }) {
        SCOPED_TRACE(box.width());
        EXPECT_EQ(paint(box, true), paint(box, false));
    }
}

// The card's shadows blended into one tile read as the shadows painted in
// turn, to the rounding of one blend, at any box size, under an opaque box
// or not; boxes too small or off the pixel grid are painted in turn.
namespace {

// The largest difference of two pictures in any colour channel.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both images must have the same size, because the loops take their bounds from the first one
    // alone. Alpha is not compared; the callers fill their images with an opaque colour first, so
    // differences show up in the colours.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The result is the worst single channel, not a sum: (255, 248, 240) against (254,
            // 248, 242) gives 2.
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    return largest;
}

} // namespace

TEST(BoxShadow, ShadowsBlendedOnceReadAsShadowsPaintedInTurn)
{
    const auto resting = cardShadows();
    const auto paint = [&resting](const QRectF& box, bool together, bool opaque) {
        QImage image(1100, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF, 0xF8, 0xF0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (together) {
            paintBoxShadows(painter, box, AppCard::Radius, resting, opaque);
        } else {
            for (const BoxShadow& shadow : resting)
                paintBoxShadow(painter, box, AppCard::Radius, shadow, 1.0, opaque);
        }
        // Shadows told that the box is opaque may lack their centre, so the box is painted over
        // them before comparing. In the other case nothing covers them and the whole shadow is
        // compared, centre included.
        if (opaque) {
            painter.setPen(QPen(QColor(0xE8, 0xD5, 0xC4), 1.0));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(
                box.adjusted(0.5, 0.5, -0.5, -0.5), AppCard::Radius, AppCard::Radius);
        }
        return image;
    };
    for (const QRectF& box : { QRectF(40, 40, 900, 420), QRectF(33, 61, 148, 72),
             QRectF(50, 50, 39, 39), QRectF(50, 50, 33, 40), QRectF(200, 100, 40, 20),
             QRectF(20, 30, 1001, 613), QRectF(40.5, 40, 300, 200) })
        for (const bool opaque : { false, true }) {
            SCOPED_TRACE(box.width());
            EXPECT_LE(largestDifference(paint(box, true, opaque), paint(box, false, opaque)), 1);
        }
}

// A box drawn from its tile reads as the box drawn whole: the same pixels
// but for the rounding of one blend where the line meets the fill, on
// whole pixels or not, opaque or see-through, and through a scaled painter.
TEST(RoundedBox, DrawnFromItsTileReadsAsTheBoxDrawnWhole)
{
    const auto paint = [](const QRectF& box, const QColor& border, const QColor& fill, bool whole,
                           double scale) {
        QImage image(700, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF, 0xF8, 0xF0));
        QPainter painter(&image);
        // Scaling applies to both routes alike. At 1.5 a box edge at x = 33 lands on 49.5, so even
        // whole coordinates can fall between device pixels.
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        if (whole) {
            painter.setPen(QPen(border, 1.0));
            painter.setBrush(fill);
            painter.drawRoundedRect(
                box.adjusted(0.5, 0.5, -0.5, -0.5), AppCard::Radius, AppCard::Radius);
        } else {
            paintRoundedBox(painter, box, AppCard::Radius, border, fill);
        }
        return image;
    };
    const QColor sand(0xE8, 0xD5, 0xC4);
    // The value is read as alpha, red, green, blue, so 0x59 gives an alpha of 89, about 35 %.
    // fromRgb() would ignore it and make the border opaque.
    const QColor tinted = QColor::fromRgba(0x59F57C00);
    // The colour pairs cover an opaque line and fill, a see-through line over a white fill, and an
    // opaque line around a see-through fill, where an overlap of line and fill would show.
    for (const QRectF& box : { QRectF(40, 40, 600, 420), QRectF(33, 61, 148, 72),
             QRectF(50, 50, 35, 35), QRectF(50, 50, 20, 60), QRectF(40.5, 40, 300, 200) })
        for (const auto& [border, fill] : { std::pair(sand, QColor(Qt::white)),
                 std::pair(tinted, QColor(Qt::white)), std::pair(sand, QColor(0, 0, 0, 40)) })
            for (const double scale : { 1.0, 1.5 }) {
                SCOPED_TRACE(box.width());
                EXPECT_LE(largestDifference(paint(box, border, fill, true, scale),
                              paint(box, border, fill, false, scale)),
                    1);
            }
}

TEST(SectionCard, OmitsSubtitleAndHelpWhenNotGiven)
{
    SectionCard plain({ .title = "Yogas", .icon = Icons::star, .color = Qt::red });
    EXPECT_EQ(plain.subtitleLabel(), nullptr);
    EXPECT_EQ(plain.helpButton(), nullptr);
    EXPECT_EQ(plain.titleLabel()->text(), QString("Yogas"));

    // Declared ahead of the cards that receive its address, so it is destroyed after them.
    wt::FakeRouter router;
    // The fake knows a single key and returns null for others, which stands for a missing glossary
    // entry.
    router.helpButtonFor = [](const QString& key, QWidget* parent) -> QWidget* {
        return key == "yogas" ? new QPushButton("?", parent) : nullptr;
    };
    // A help key alone is not enough: without a router there is nothing to make the button, and
    // the card must cope with that.
    SectionCard withoutRouter(
        { .title = "Yogas", .icon = Icons::star, .color = Qt::red, .helpKey = "yogas" });
    EXPECT_EQ(withoutRouter.helpButton(), nullptr);
    SectionCard helped({ .title = "Yogas",
        .subtitle = QString("Combinations"),
        .icon = Icons::star,
        .color = Qt::red,
        .helpKey = "yogas",
        .router = &router });
    ASSERT_NE(helped.subtitleLabel(), nullptr);
    EXPECT_EQ(helped.subtitleLabel()->text(), QString("Combinations"));
    EXPECT_NE(helped.helpButton(), nullptr);
    // A key without a glossary entry shows no button.
    SectionHeader unknown({ .title = "T",
        .icon = Icons::star,
        .color = Qt::red,
        .helpKey = "nothing",
        .router = &router });
    EXPECT_EQ(unknown.helpButton(), nullptr);
}

TEST(ErrorCard, RetryOnlyWithAnActionAndTheAccessibleLabel)
{
    ErrorCard silent("Something went wrong. Please try again.");
    EXPECT_EQ(silent.retryButton(), nullptr);
    // The "Error: " prefix belongs to the accessible name alone; message() returns the text as it
    // was given.
    EXPECT_EQ(silent.accessibleName(), QString("Error: Something went wrong. Please try again."));
    EXPECT_EQ(silent.message(), QString("Something went wrong. Please try again."));

    int retries = 0;
    ErrorCard retry("Failed", [&] { ++retries; });
    ASSERT_NE(retry.retryButton(), nullptr);
    EXPECT_EQ(retry.retryButton()->text(), QString("Retry"));
    retry.retryButton()->click();
    EXPECT_EQ(retries, 1);
}

TEST(EmptyState, AccessibleLabelJoinsTitleAndMessage)
{
    EmptyState empty(Icons::inbox, "No kundlis yet", "Create one.");
    EXPECT_EQ(empty.accessibleName(), QString("No kundlis yet. Create one."));
    // A QLabel guesses the format by default, so a title containing tags could be rendered as rich
    // text. Plain text shows it literally.
    EXPECT_EQ(empty.titleLabel()->textFormat(), Qt::PlainText);
}

TEST(LoadingCard, CoversThePageAndAbsorbsClicks)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* button = new QPushButton("Save");
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    wt::showAtWidth(&page, 400, 300);
    auto* loading = new LoadingCard("Calculating your kundli...", &page);
    wt::processEvents();
    EXPECT_EQ(loading->geometry(), page.rect());
    EXPECT_EQ(loading->accessibleName(), QString("Calculating your kundli..."));
    const QPoint onButton = button->geometry().center();
    // childAt() finds the topmost visible child at a point in page coordinates. That may be the
    // overlay or something inside it, so the test asks only that it is not the button, then maps
    // the point into whichever widget was hit.
    QWidget* hit = page.childAt(onButton);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, button);
    click(hit, hit->mapFrom(&page, onButton));
    EXPECT_EQ(clicks, 0);
    // Resizing after the overlay is up checks that it follows the page and does not merely copy
    // its size once.
    page.resize(500, 350);
    wt::processEvents();
    EXPECT_EQ(loading->geometry(), page.rect());
    // Deleting directly removes the overlay from the page at once, whereas deleteLater() would
    // wait for the event loop.
    delete loading;
    click(button, button->rect().center());
    EXPECT_EQ(clicks, 1);
}

TEST(AppPageScaffold, MenuButtonIsOfferedOnlyWithADrawer)
{
    AppPageScaffold scaffold;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* header = new SectionHeader(
        { .title = "Home", .icon = Icons::star, .color = Qt::red, .withMenuButton = true });
    layout->addWidget(header);
    scaffold.setBody(body);
    wt::showAtWidth(&scaffold, 800);
    // The button exists even without a drawer; it takes no space and reports itself as not
    // offered, so it can appear later without rebuilding the header.
    auto* button = header->findChild<DrawerMenuButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isOffered());
    EXPECT_EQ(button->size(), QSize(0, 0));

    // The drawer is added after the scaffold is shown, so a button already laid out has to notice
    // it. Events are processed before its state is read.
    scaffold.setDrawer(new QLabel("Menu"));
    wt::processEvents();
    EXPECT_TRUE(button->isOffered());
    EXPECT_EQ(button->toolTip(), QString("Menu"));
    button->click();
    EXPECT_TRUE(scaffold.isDrawerOpen());
    scaffold.closeDrawer();
    EXPECT_FALSE(scaffold.isDrawerOpen());
}

// A tab with a scaffold of its own inside the shell's offers the shell's
// drawer, and the opened drawer has the focus on its first entry.
TEST(AppPageScaffold, AnInnerScaffoldOffersTheOuterDrawerWithItsFocusShown)
{
    AppPageScaffold outer;
    auto* inner = new AppPageScaffold;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* button = new DrawerMenuButton;
    layout->addWidget(button);
    inner->setBody(body);
    outer.setBody(inner);
    auto* drawer = new QWidget;
    auto* entries = new QVBoxLayout(drawer);
    auto* first = new QPushButton("Home");
    entries->addWidget(first);
    entries->addWidget(new QPushButton("Kundlis"));
    outer.setDrawer(drawer);
    wt::showAtWidth(&outer, 800);
    // focusWidget() reports a widget only while the application has an active window, so the
    // scaffold is activated before the drawer opens.
    QApplication::setActiveWindow(&outer);
    wt::processEvents();
    EXPECT_TRUE(button->isOffered());
    button->click();
    EXPECT_TRUE(outer.isDrawerOpen());
    // No events are processed after the click, so opening the drawer has to move the focus within
    // the same call.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST(PlaceDropdown, ShowsTheValueAndReportsTheChosenItem)
{
    struct City {
        QString name;
        double latitudeDeg;
        // The defaulted comparison checks both name and latitude, and lets the test compare the
        // reported city as a whole.
        bool operator==(const City&) const = default;
    };
    std::vector<City> chosen;
    PlaceDropdown<City> dropdown("City",
        { { City { "New Delhi", 28.61 }, "New Delhi" }, { City { "Mumbai", 19.08 }, "Mumbai" } },
        City { "Mumbai", 19.08 }, [&](const City& city) { chosen.push_back(city); });
    EXPECT_EQ(dropdown.label(), QString("City"));
    EXPECT_EQ(dropdown.combo()->currentText(), QString("Mumbai"));
    // Changing a combo box's index from code does not emit activated(), so the signal is emitted
    // by hand to stand for a user's choice. Index 0 is New Delhi, although Mumbai is the value
    // being shown.
    emit dropdown.combo()->activated(0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (City { "New Delhi", 28.61 }));
    // An empty optional clears the selection; -1 is the combo box's index for no current item.
    dropdown.setValue(std::nullopt);
    EXPECT_EQ(dropdown.combo()->currentIndex(), -1);
}
