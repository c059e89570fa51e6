/*
 * Builds the cards that show one day's panchang: a summary with a progress bar and chips, a grid
 * of essentials and a list of planetary positions. Each setDay has summaryChips, essentialsRows or
 * positionRows turn the day into label and value pairs, then writes them into widgets that are
 * kept from day to day. Chips and position rows form pools that grow when a day needs more and
 * hide what it does not use. Calling prepare fills a pool ahead of time, but setDay also works
 * without it.
 */
#include "screens/tools/panchang/panchang_day_cards.h"

#include "app/format/panchang_labels.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/text_label.h"
#include "screens/tools/panchang/fact_grid.h"
#include "screens/tools/panchang/panchang_day_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

namespace velari::screens {

namespace {

    // The icons of the essentials rows, in the rows' order.
    constexpr std::array<Icon, 13> EssentialIcons { {
        { 0xE916 }, // event: vara
        { 0xF036 }, // brightness_3: tithi
        { 0xE3A5 }, // filter_vintage: yoga
        { 0xE8B5 }, // schedule: karana
        { 0xE1AC }, // wb_twilight: sunrise
        { 0xE51C }, // nights_stay: sunset
        { 0xE838 }, // star: nakshatra
        { 0xE3A8 }, // flare: paksha
        { 0xE935 }, // calendar_today: month
        { 0xE430 }, // wb_sunny: ritu
        { 0xE430 }, // wb_sunny: sun sign
        { 0xF036 }, // brightness_3: moon sign
        { 0xE8E8 }, // verified: vara lord
    } };

    // The looks of the cards' texts, set as a font and a palette: a widget's
    // own style sheet would have every widget under it matched against its
    // rules, polished by the sheet's engine and styled again when moved.
    constexpr TextLook HeadingLook { 0xFF7B1E1E, 20, QFont::DemiBold };
    constexpr TextLook PhaseLook { 0xFF5C5C6F, 12, std::nullopt };
    constexpr TextLook PositionValueLook { 0xFFB03E00, std::nullopt, QFont::DemiBold };

    QLabel* plainLabel(const char* objectName, QWidget* parent)
    {
        auto* label = new TextLabel(parent);
        label->setObjectName(QString::fromLatin1(objectName));
        // Without this Qt guesses the format, and a text that looks like markup would be shown as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    QLabel* plainLabel(const char* objectName, const TextLook& look, QWidget* parent)
    {
        QLabel* label = plainLabel(objectName, parent);
        applyTextLook(label, look);
        return label;
    }

} // namespace

// The fraction is held within 0 and 1 here and in setFraction, so paintEvent can multiply by it
// without the filled part outrunning a track that is wider than it is high.
ThinProgressBar::ThinProgressBar(double fraction, int height, QWidget* parent)
    : QWidget(parent)
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThinProgressBar::setFraction(double fraction)
{
    // Clamped before the comparison, so going from 1.0 to 1.3 counts as no change and causes no
    // repaint.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction) return;
    m_fraction = fraction;
    update();
}

void ThinProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    const double radius = track.height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(app::withOpacity(app::BrandColor::Sand, 0.8));
    painter.drawRoundedRect(track, radius, radius);
    // Nothing is filled at zero; without this return the minimum width below would still draw a
    // dot.
    if (m_fraction <= 0.0) return;
    QRectF filled = track;
    // At least as wide as the bar is high, so the rounded ends keep their shape. On a track 200
    // wide and 5 high, 0.01 would give 2 and is drawn as 5, while 0.5 gives 100.
    filled.setWidth(std::max(track.height(), track.width() * m_fraction));
    painter.setBrush(QColor(app::BrandColor::Saffron));
    painter.drawRoundedRect(filled, radius, radius);
}

DaySummaryCard::DaySummaryCard(QWidget* parent)
    : QWidget(parent)
    , m_card(new AppCard(QMargins(16, 16, 16, 16), this))
{
    setObjectName(QStringLiteral("daySummaryCard"));
    auto* outer = new QVBoxLayout(this);
    // The card brings its own padding of 16, so the outer layout adds none.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    auto* body = m_card->body();
    body->setSpacing(8);

    m_heading = plainLabel("daySummaryHeading", HeadingLook, m_card);
    m_heading->setWordWrap(true);
    body->addWidget(m_heading);
    m_phase = plainLabel("daySummaryPhase", PhaseLook, m_card);
    body->addWidget(m_phase);
    m_progress = new ThinProgressBar(0.0, 5, m_card);
    m_progress->setObjectName(QStringLiteral("tithiProgress"));
    body->addWidget(m_progress);

    // Starts empty; addChips puts the chips here, and this box owns them as their parent while
    // m_chips only points to them.
    m_chipBox = new QWidget(m_card);
    m_chipBox->setObjectName(QStringLiteral("daySummaryChips"));
    auto* flow = new FlowLayout(m_chipBox, 8, 6);
    // The 4 on top adds to the body's spacing of 8, setting the chips 12 below the bar.
    flow->setContentsMargins(0, 4, 0, 0);
    body->addWidget(m_chipBox);
}

void DaySummaryCard::setDay(const engine::Panchang& panchang, const app::PlaceClock& clock)
{
    m_heading->setText(
        app::toQString(panchang.weekday + " · " + engine::pakshaTithiLabel(panchang.tithi)));
    m_phase->setText(app::toQString(app::tithiPhaseText(panchang)));
    m_progress->setFraction(app::tithiProgress(panchang));
    const std::vector<DayFact> facts = summaryChips(panchang, clock);
    // Must come before the loop, which walks the chips and would otherwise leave out facts that
    // have none yet.
    addChips(facts.size());
    // Runs over all chips rather than all facts, so leftovers of a fuller day get hidden: with 9
    // chips and 7 facts, chips 7 and 8 disappear. They keep their old text until a later day
    // writes over it and shows them.
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        const bool shown = i < facts.size();
        if (shown) m_chips[i]->setText(app::toQString(facts[i].label + ": " + facts[i].value));
        m_chips[i]->setVisible(shown);
    }
}

// Makes the chips in advance, so that a later setDay finds them and has only to fill and show
// them. Nine is not a limit, as setDay adds more if a day has more facts.
void DaySummaryCard::prepare()
{
    // The month, ritu, tithi end, yoga, karana, Moon, nakshatra end, Sun
    // and Moon sign.
    constexpr std::size_t MostChips = 9;
    const std::size_t before = m_chips.size();
    addChips(MostChips);
    // Only the chips made just now are hidden, so a call after setDay leaves the shown ones alone.
    // The explicit hide is needed because Qt shows a child along with its parent unless it was
    // hidden itself.
    for (std::size_t i = before; i < m_chips.size(); ++i)
        m_chips[i]->hide();
}

// Grows the pool to at least count and never shrinks it, so a smaller count does nothing.
void DaySummaryCard::addChips(std::size_t count)
{
    while (m_chips.size() < count) {
        auto* chip = new Chip(QString(), ChipKind::label, m_chipBox);
        chip->setColor(QColor(app::BrandColor::Maroon));
        m_chipBox->layout()->addWidget(chip);
        m_chips.push_back(chip);
    }
}

EssentialsCard::EssentialsCard(Router* router, QWidget* parent)
    : SectionCard({ QStringLiteral("Panchang essentials"), std::nullopt, Icon { 0xE8DF },
                      QColor(app::BrandColor::Maroon), {}, QStringLiteral("tithi"), router },
        parent)
{
    setObjectName(QStringLiteral("essentialsCard"));
    // The icon list fixes the number of tiles at 13. The grid pairs icons with the rows of
    // essentialsRows by position alone, so a row added, removed or moved there needs the same
    // change in EssentialIcons.
    m_grid = new FactGrid({ EssentialIcons.begin(), EssentialIcons.end() }, card());
    m_grid->setObjectName(QStringLiteral("essentialsTable"));
    addChild(m_grid);
}

void EssentialsCard::setDay(const engine::Panchang& panchang, const app::PlaceClock& clock,
    std::vector<ActionMenuItem> actions)
{
    std::vector<std::pair<QString, QString>> facts;
    for (const DayFact& fact : essentialsRows(panchang, clock))
        facts.emplace_back(app::toQString(fact.label), app::toQString(fact.value));
    // Replaces every tile's texts at once; a tile for which there is no row turns blank rather
    // than keeping the previous day's.
    m_grid->setFacts(facts);
    card()->setActions(std::move(actions));
}

// Starts without rows; they come from prepare or from the first setDay.
PositionsCard::PositionsCard(QWidget* parent)
    : SectionCard({ QStringLiteral("Planetary positions"),
                      QStringLiteral("Sidereal longitudes for this date"), Icon { 0xE3A8 },
                      QColor(app::BrandColor::Maroon), {}, QString(), nullptr },
        parent)
{
    setObjectName(QStringLiteral("positionsCard"));
}

void PositionsCard::setDay(const engine::Panchang& panchang)
{
    const std::vector<DayFact> facts = positionRows(panchang);
    addRows(facts.size());
    // As with the chips, the loop covers the whole pool. Hiding the row widget takes both of its
    // labels along, and the layout then gives it no space.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const bool shown = i < facts.size();
        if (shown) {
            m_rows[i].name->setText(app::toQString(facts[i].label));
            m_rows[i].value->setText(app::toQString(facts[i].value));
        }
        m_rows[i].row->setVisible(shown);
    }
}

void PositionsCard::prepare()
{
    const std::size_t before = m_rows.size();
    // Two rows are made ahead; setDay adds the rest when positionRows returns more.
    addRows(2);
    for (std::size_t i = before; i < m_rows.size(); ++i)
        m_rows[i].row->hide();
}

// Rows are added to the card and to m_rows in the same order, so index i in setDay is also the
// row's place on screen.
void PositionsCard::addRows(std::size_t count)
{
    while (m_rows.size() < count) {
        auto* row = new QWidget(card());
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        QLabel* name = plainLabel("positionName", row);
        QLabel* value = plainLabel("positionValue", PositionValueLook, row);
        line->addWidget(name);
        // The stretch takes up the free width, which keeps the name at the left end and the value
        // at the right.
        line->addStretch(1);
        line->addWidget(value);
        addChild(row);
        // Plain pointers: the row belongs to the card's widgets and the two labels to the row, so
        // Qt deletes them with their parents.
        m_rows.push_back({ row, name, value });
    }
}

} // namespace velari::screens
