/*
 * Compares a painted grid of fact tiles with a reference built from real widgets. WidgetGrid gives
 * each fact a WidgetTile laid out by Qt's own layouts, and the first test sets both grids side by
 * side: size hints, then height, rectangles and pixels at several widths. Both have to hold the
 * same icons, facts and size before their pictures can be compared. The second test needs no
 * reference, as it replaces the facts of one grid and watches how the tile heights change.
 */
#include "screens/tools/panchang/fact_grid.h"

#include "app/theme/app_colors.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/text_label.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace velari;
using namespace velari::screens;

namespace {

using Facts = std::vector<std::pair<QString, QString>>;

constexpr Icon TithiIcon { 0xF036 };
constexpr Icon EventIcon { 0xE916 };

// A tile as a widget of its own, with Qt's layouts and two labels: what the
// painted grid must measure and paint as.
class WidgetTile : public QWidget {
public:
    // The icon is rendered once to an 18 by 18 pixmap and painted by paintEvent, so it is not a
    // child widget and the layout does not know of it.
    WidgetTile(Icon icon, const QString& name, const QString& value, QWidget* parent)
        : QWidget(parent)
        , m_icon(toQIcon(icon, QColor(app::BrandColor::Umber)).pixmap(QSize(18, 18)))
    {
        // The name ties the tile to the #factTile rule that WidgetGrid sets on the parent. Without
        // it the tile would have no background or border, and the pictures would differ.
        setObjectName(QStringLiteral("factTile"));
        // A QWidget subclass draws its style sheet background only with this attribute or by
        // painting it itself.
        setAttribute(Qt::WA_StyledBackground);
        setFixedWidth(196);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        // Holds the icon's place: 18 pixels for the icon and 8 for the gap. Of the fixed 196
        // pixels, 196 - 20 - 26 = 150 are left for the texts, and that width decides where a value
        // wraps.
        row->addSpacerItem(new QSpacerItem(26, 18, QSizePolicy::Fixed, QSizePolicy::Fixed));
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        nameLabel = new TextLabel(name, this);
        nameLabel->setTextFormat(Qt::PlainText);
        applyTextLook(nameLabel, { 0xFF5C5C6F, 11, std::nullopt });
        valueLabel = new TextLabel(value, this);
        valueLabel->setTextFormat(Qt::PlainText);
        applyTextLook(valueLabel, { 0xFF1A1A2E, std::nullopt, QFont::DemiBold });
        valueLabel->setWordWrap(true);
        column->addWidget(nameLabel);
        column->addWidget(valueLabel);
        row->addLayout(column, 1);
    }
    QLabel* nameLabel;
    QLabel* valueLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The rectangle starts at the row's left and top margins, 10 and 8, so the icon fills the
        // room the spacer keeps free.
        style()->drawItemPixmap(
            &painter, QRect(10, 8, 18, 18), Qt::AlignLeft | Qt::AlignVCenter, m_icon);
    }

private:
    QPixmap m_icon;
};

struct WidgetGrid {
    QWidget grid;
    // Plain pointers for looking at the tiles. The grid is their parent and deletes them, so they
    // are valid as long as this struct lives.
    std::vector<WidgetTile*> tiles;

    WidgetGrid(const std::vector<Icon>& icons, const Facts& facts)
    {
        grid.setStyleSheet(QStringLiteral(
            "#factTile { background: #FFF3E6; border: 1px solid #E8D5C4; border-radius: 10px; }"));
        auto* flow = new FlowLayout(&grid, 8, 8);
        // The icons set the number of tiles, so facts needs at least as many entries as icons.
        for (std::size_t i = 0; i < icons.size(); ++i) {
            auto* tile = new WidgetTile(icons[i], facts[i].first, facts[i].second, &grid);
            flow->addWidget(tile);
            tiles.push_back(tile);
        }
    }
};

// A label's geometry is relative to its tile, and the tile's position is relative to the grid, so
// adding the two gives grid coordinates. This works only for a label whose direct parent is the
// tile.
QRect inGrid(const QWidget* label)
{
    return label->geometry().translated(label->parentWidget()->pos());
}

} // namespace

// The grid lays its tiles out, measures their texts and paints them as
// tiles of widgets and labels would, at widths of one to four columns, for
// short, wrapping, empty and Devanagari texts.
TEST(FactGrid, MeasuresAndPaintsAsTilesOfLabelsWould)
{
    const std::vector<Facts> cases {
        { { "Vara", "Thursday" }, { "Tithi", "Shukla Ashtami" }, { "Yoga", "Siddhi" },
            { "Moon Nakshatra", "Purva Bhadrapada P3" }, { "Ritu", "Hemanta (Pre-winter)" } },
        { { "Tithi", "Krishna Chaturdashi until the small hours of the next morning" },
            { "Vara", "" }, { "", "Siddhi" }, { "Karana", "Vishti" },
            { "Hindu month", "Margashirsha" } },
        { { "तिथि", "शुक्ल अष्टमी" }, { "वार", "गुरुवार" }, { "Yoga", "Siddhi" }, { "Paksha", "Shukla" },
            { "Sunset", "05:25 PM" } },
    };
    const std::vector<Icon> icons { EventIcon, TithiIcon, EventIcon, TithiIcon, EventIcon };
    for (const Facts& facts : cases) {
        SCOPED_TRACE(facts[0].second.toStdString());
        WidgetGrid widgets(icons, facts);
        FactGrid painted(icons);
        painted.setFacts(facts);
        EXPECT_EQ(painted.sizeHint(), widgets.grid.sizeHint());
        EXPECT_EQ(painted.minimumSizeHint(), widgets.grid.minimumSizeHint());
        // With tiles of 196 and gaps of 8, 200 holds one column, 400 is exactly two (392 + 8) and
        // 604 exactly three (588 + 16). 900 holds four (784 + 24 = 808), as five would need 1012.
        for (const int width : { 200, 400, 604, 900 }) {
            SCOPED_TRACE(width);
            const int height = widgets.grid.heightForWidth(width);
            // An assertion that stops the test, because both grids are resized to this height
            // next.
            ASSERT_EQ(painted.heightForWidth(width), height);
            widgets.grid.resize(width, height);
            painted.resize(width, height);
            widgets.grid.show();
            // The grid's layout goes first, since it gives the tiles the sizes in which their own
            // layouts then place the labels. Without this the geometries read below could be
            // stale.
            widgets.grid.layout()->activate();
            for (WidgetTile* tile : widgets.tiles)
                tile->layout()->activate();
            for (int i = 0; i < painted.count(); ++i) {
                const WidgetTile* tile = widgets.tiles[static_cast<std::size_t>(i)];
                EXPECT_EQ(painted.tileRect(i), tile->geometry()) << i;
                EXPECT_EQ(painted.nameRect(i), inGrid(tile->nameLabel)) << i;
                EXPECT_EQ(painted.valueRect(i), inGrid(tile->valueLabel)) << i;
            }
            EXPECT_EQ(painted.grab().toImage(), widgets.grid.grab().toImage());
        }
    }
}

// A new day's facts take the tiles' places anew: a value that wraps makes
// its tile and its run taller, and the grid asks for the room.
TEST(FactGrid, NewFactsReflowTheTiles)
{
    const std::vector<Icon> icons { EventIcon, TithiIcon };
    FactGrid grid(icons);
    grid.setFacts({ { "Vara", "Thursday" }, { "Tithi", "Shukla Ashtami" } });
    // 420 has room for two tiles (400) but not three, so both facts share one run.
    grid.resize(420, grid.heightForWidth(420));
    const int oneLine = grid.tileRect(0).height();
    grid.setFacts({ { "Vara", "Thursday" },
        { "Tithi", "Krishna Chaturdashi until the small hours of the next morning" } });
    EXPECT_EQ(grid.name(1), "Tithi");
    EXPECT_GT(grid.tileRect(1).height(), oneLine);
    // The short tile keeps its own height and is not stretched to that of its taller neighbour.
    EXPECT_EQ(grid.tileRect(0).height(), oneLine);
    EXPECT_EQ(grid.heightForWidth(420), grid.tileRect(1).height());
    EXPECT_GT(grid.valueRect(1).height(), grid.nameRect(1).height());
}
