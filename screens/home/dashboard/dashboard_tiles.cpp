/*
 * Builds the pieces of the home dashboard: a header with a greeting and chips, tappable cards made
 * by free functions, and a grid of action tiles. The factories put labels and icons into an
 * AppCard and hand it the caller's callbacks, so what a tap does is decided outside. Content that
 * changes later is updated in place: the header keeps its greeting label and chip layout for
 * setTexts, the forecast tile's labels are found again by object name, and the grid moves its
 * existing tiles in setColumns.
 */
#include "screens/home/dashboard/dashboard_tiles.h"

#include "app/theme/app_colors.h"
#include "screens/home/dashboard/home_card.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/icon_tile.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/bidi_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // Which of these three a chip gets depends on its position in the list passed to
    // HomeHeader::setTexts.
    constexpr Icon HomeTodayChipIcon { 0xE935 };
    constexpr Icon HomeCityChipIcon { 0xE55F };
    constexpr Icon HomeCountChipIcon { 0xE7EF };

    // A pill of a small icon and a text on a light tint with a thin border.
    QWidget* homeHeaderChip(Icon icon, const QString& text, QWidget* parent)
    {
        auto* chip = new QWidget(parent);
        // The style sheet below selects by this name, so its border and background apply to the
        // pill alone and not to the labels inside it.
        chip->setObjectName(QStringLiteral("homeHeaderChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        // HexArgb writes the colour as #AARRGGBB; the default name() would drop the alpha and turn
        // the light tint into a solid fill.
        chip->setStyleSheet(
            QStringLiteral("#homeHeaderChip { background: %1; border: 1px solid %2;"
                           " border-radius: 12px; }")
                .arg(app::withOpacity(app::BrandColor::LightSaffron, 0.10).name(QColor::HexArgb),
                    app::withOpacity(app::BrandColor::Saffron, 0.25).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        auto* glyph = new QLabel(chip);
        glyph->setPixmap(toQIcon(icon, QColor::fromRgba(app::BrandColor::Saffron)).pixmap(14, 14));
        row->addWidget(glyph);
        row->addWidget(
            makeLabel(text, app::bodyTextStyle(appColorsOf(parent).textPrimary, 11), chip));
        return chip;
    }

    QLabel* tileChevron(QWidget* parent)
    {
        auto* arrow = new QLabel(parent);
        arrow->setPixmap(
            toQIcon(Icons::chevronRight, appColorsOf(parent).textSecondary).pixmap(22, 22));
        return arrow;
    }

    // Returns the label it was given, so wrapping can be switched on inside an addWidget call.
    QLabel* wrappedTileLabel(QLabel* label)
    {
        label->setWordWrap(true);
        return label;
    }

} // namespace

// Lays out the fixed parts once; the greeting and the chip row stay empty until setTexts is
// called.
HomeHeader::HomeHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    BrandLogo::Look look;
    look.background = app::withOpacity(app::BrandColor::LightSaffron, 0.12);
    look.borderColor = app::withOpacity(app::BrandColor::Saffron, 0.20);
    look.borderWidth = 1.0;
    look.padding = QMarginsF(6, 6, 6, 6);
    top->addWidget(new BrandLogo(52, look, this), 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    // The product's name over the greeting, so that the greeting never
    // seems to address the app.
    auto* product = makeLabel(QStringLiteral("Velari"), secondaryTextStyle(15), this);
    product->setObjectName(QStringLiteral("homeProductName"));
    // font() gives read access only, so a copy is changed and set back. The spacing is absolute:
    // 0.4 pixels between letters whatever the font size.
    QFont spaced = product->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    product->setFont(spaced);
    names->addWidget(product);
    app::TextStyle heading = app::headingTextStyle(28);
    heading.lineHeight = 1.15;
    m_greeting = makeLabel(QString(), heading, this);
    m_greeting->setObjectName(QStringLiteral("homeGreeting"));
    m_greeting->setTextFormat(Qt::PlainText); // it may quote a kundli's name
    m_greeting->setWordWrap(true);
    names->addWidget(m_greeting);
    // The stretch gives the names all the width left beside the logo, which is what a long
    // greeting wraps into.
    top->addLayout(names, 1);
    column->addLayout(top);
    column->addWidget(wrappedTileLabel(makeLabel(
        QStringLiteral("Time intelligence for life & decisions"), secondaryTextStyle(14), this)));
    // The chips have a container of their own, so setTexts can empty its layout without touching
    // the rest of the header.
    m_chipBox = new QWidget(this);
    m_chips = new FlowLayout(m_chipBox, 8, 8);
    m_chips->setContentsMargins(0, 4, 0, 0);
    column->addWidget(m_chipBox);
}

// Falls back to the hint of the header's own layout when the helper gives no value.
QSize HomeHeader::sizeHint() const
{
    return widthLendingSizeHint(*this).value_or(QWidget::sizeHint());
}

// The greeting is set on every call, but the chips are rebuilt only when their texts differ from
// the last ones, so repeated refreshes with the same list create no widgets.
void HomeHeader::setTexts(const QString& greeting, const QStringList& chips)
{
    m_greeting->setText(greeting);
    if (chips == m_chipTexts) return;
    m_chipTexts = chips;
    // takeAt passes the item to the caller, and deleting an item does not delete its widget. Both
    // are freed here, the widget first because it is reached through the item; otherwise old chips
    // would stay visible as children of m_chipBox.
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < chips.size(); ++i) {
        const bool last = i == chips.size() - 1;
        // The first chip is the date, the last the count, and one in between the city. Three chips
        // give today, city, count; without a city, two give today, count. A single chip is both
        // first and last and gets the today icon, as i == 0 is tested first.
        const Icon icon = i == 0 ? HomeTodayChipIcon : last ? HomeCountChipIcon : HomeCityChipIcon;
        m_chips->addWidget(homeHeaderChip(icon, chips.at(i), m_chipBox));
    }
}

QString HomeHeader::greeting() const
{
    return m_greeting->text();
}

QStringList HomeHeader::chipTexts() const
{
    return m_chipTexts;
}

// The tap and the first action share onCreate, so it is copied into both; onList has one use and
// is moved.
AppCard* makeCreateKundliCard(
    std::function<void()> onCreate, std::function<void()> onList, QWidget* parent)
{
    auto* card = new WidthLending<AppCard>(QMargins(24, 24, 24, 24), parent);
    card->setObjectName(QStringLiteral("createKundliCard"));
    card->setAccessibleName(QStringLiteral("Create Your Kundli"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* badge = new QLabel(card);
    badge->setFixedSize(56, 56);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(
        toQIcon(Icons::add, QColor::fromRgba(app::BrandColor::Saffron)).pixmap(32, 32));
    // The radius is half the fixed size of 56, which makes the badge a circle.
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 28px;")
            .arg(app::withOpacity(app::BrandColor::LightSaffron, 0.18).name(QColor::HexArgb)));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedTileLabel(
        makeLabel(QStringLiteral("Create Your Kundli"), app::headingTextStyle(20), card)));
    texts->addWidget(wrappedTileLabel(makeLabel(
        QStringLiteral("Generate a detailed Vedic birth chart"), secondaryTextStyle(), card)));
    row->addLayout(texts, 1);
    auto* arrow = new QLabel(card);
    arrow->setPixmap(
        toQIcon(Icons::arrowForward, QColor::fromRgba(app::BrandColor::Saffron)).pixmap(24, 24));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    card->setOnTap(onCreate);
    card->setActions({ { QStringLiteral("Create kundli"), Icons::add, onCreate },
        { QStringLiteral("Go to Kundli list"), Icons::openInNew, std::move(onList) } });
    return card;
}

AppCard* makeCreateKundliPromptTile(Icon icon, const QString& title, const QString& subtitle,
    std::function<void()> onTap, QWidget* parent)
{
    auto* card = new WidthLending<AppCard>(QMargins(16, 16, 16, 16), parent);
    card->setAccessibleName(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconTile(icon, QColor::fromRgba(app::BrandColor::Umber), 24, 10, card), 0,
        Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedTileLabel(
        makeLabel(title, app::bodyTextStyle(std::nullopt, 16, QFont::Medium), card)));
    texts->addWidget(wrappedTileLabel(makeLabel(subtitle, secondaryTextStyle(13), card)));
    // This is a plain label, not a button; the tap is handled by the card as a whole.
    texts->addWidget(makeLabel(QStringLiteral("Create kundli →"),
        app::bodyTextStyle(QColor::fromRgba(AccentText::Saffron), 13, QFont::DemiBold), card));
    row->addLayout(texts, 1);
    row->addWidget(tileChevron(card), 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    card->setOnTap(std::move(onTap));
    return card;
}

AppCard* makeForecastTeaserTile(
    int year, const QString& name, std::function<void()> onTap, QWidget* parent)
{
    auto* card = new WidthLending<AppCard>(QMargins(16, 16, 16, 16), parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(
        new IconTile(Icon { 0xE8E5 }, QColor::fromRgba(app::BrandColor::Orange), 24, 10, card), 0,
        Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = wrappedTileLabel(
        makeLabel(QString(), app::bodyTextStyle(std::nullopt, 16, QFont::Medium), card));
    title->setObjectName(QStringLiteral("teaserTitle"));
    texts->addWidget(title);
    QLabel* line = wrappedTileLabel(makeLabel(QString(), secondaryTextStyle(11), card));
    line->setObjectName(QStringLiteral("teaserLine"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(tileChevron(card), 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    card->setOnTap(std::move(onTap));
    // The labels were created empty so that their wording lives in one function. This call must
    // come after both have their object names and the card as parent, since they are looked up
    // that way.
    setForecastTeaserTexts(card, year, name);
    return card;
}

// Works on a finished tile, so the year or name can change without rebuilding it. A label that is
// not found is skipped. The number is written without digit grouping, as in "Yearly forecast
// 2031".
void setForecastTeaserTexts(AppCard* tile, int year, const QString& name)
{
    const QString title = QStringLiteral("Yearly forecast ") + QString::number(year);
    tile->setAccessibleName(title);
    if (auto* label = tile->findChild<QLabel*>(QStringLiteral("teaserTitle")))
        label->setText(title);
    // The isolation keeps a name in a right-to-left script from reordering the text that follows
    // it.
    if (auto* label = tile->findChild<QLabel*>(QStringLiteral("teaserLine")))
        label->setText(bidiIsolated(name) + QStringLiteral(" · Varshaphal & key transits"));
}

QuickActionGrid::QuickActionGrid(std::vector<QuickAction> actions, QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    for (QuickAction& action : actions) {
        auto* tile = new AppCard(QMargins(12, 12, 12, 12), this);
        tile->setAccessibleName(action.title);
        tile->setMinimumHeight(118);
        QVBoxLayout* body = tile->body();
        body->setSpacing(2);
        body->addWidget(new IconTile(action.icon, action.color, 22, 8, tile), 0, Qt::AlignLeft);
        // The stretch takes up the spare height, keeping the icon at the top and both texts at the
        // bottom of the tile.
        body->addStretch(1);
        body->addWidget(makeLabel(action.title,
            app::bodyTextStyle(appColorsOf(this).textPrimary, 16, QFont::DemiBold), tile));
        body->addWidget(makeLabel(action.subtitle, secondaryTextStyle(10), tile));
        // The callback is copied here because the action below needs it too.
        tile->setOnTap(action.onTap);
        tile->setActions(
            { { QStringLiteral("Open ") + action.title, Icons::openInNew, action.onTap } });
        m_tiles.push_back(tile);
    }
    // Tiles enter the layout only through this call, so it follows the loop. m_columns starts at
    // 0, so the early return in setColumns does not apply.
    setColumns(2);
}

// Expects at least 1, because columns divides the tile index below. Repeating the current value
// does nothing, so it can be called on each resize.
void QuickActionGrid::setColumns(int columns)
{
    if (columns == m_columns) return;
    m_columns = columns;
    // Removing a tile from the layout does not delete it; it remains a child of the grid with its
    // callbacks intact.
    for (AppCard* tile : m_tiles)
        m_grid->removeWidget(tile);
    // Columns no longer used are set back to 0. After going from 4 to 2, columns 2 and 3 would
    // otherwise still claim half the width while empty.
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    // Fills row by row: the tile at index 5 lands in row 1, column 1 with 4 columns, and in row 2,
    // column 1 with 2.
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
}

} // namespace velari::screens

#include "moc_dashboard_tiles.cpp"
