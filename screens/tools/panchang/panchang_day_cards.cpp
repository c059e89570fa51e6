#include "screens/tools/panchang/panchang_day_cards.h"

#include "app/format/panchang_labels.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/panchang/panchang_day_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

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

    // One fact of the essentials: icon, small label over the value, in a
    // cream tile of fixed width so the tiles wrap into even columns.
    QWidget* makeFactTile(Icon icon, const QString& label, const QString& value)
    {
        auto* tile = new QWidget;
        tile->setObjectName(QStringLiteral("factTile"));
        tile->setAttribute(Qt::WA_StyledBackground);
        tile->setStyleSheet(QStringLiteral(
            "#factTile { background: #FFF3E6; border: 1px solid #E8D5C4; border-radius: 10px; }"));
        tile->setFixedWidth(196);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(8);
        row->addWidget(makeIconLabel(icon, 18, QColor(app::BrandColor::Umber)), 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        auto* name = new QLabel(label);
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("color: #5C5C6F; font-size: 11px;"));
        auto* shown = new QLabel(value);
        shown->setObjectName(QStringLiteral("factValue"));
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        shown->setStyleSheet(QStringLiteral("color: #1A1A2E; font-weight: 600;"));
        column->addWidget(name);
        column->addWidget(shown);
        row->addLayout(column, 1);
        return tile;
    }

} // namespace

ThinProgressBar::ThinProgressBar(double fraction, int height, QWidget* parent)
    : QWidget(parent)
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
    if (m_fraction <= 0.0) return;
    QRectF filled = track;
    filled.setWidth(std::max(track.height(), track.width() * m_fraction));
    painter.setBrush(QColor(app::BrandColor::Saffron));
    painter.drawRoundedRect(filled, radius, radius);
}

QWidget* makeDaySummaryCard(
    const engine::Panchang& panchang, const app::PlaceClock& clock, QWidget* parent)
{
    auto* card = new AppCard(QMargins(16, 16, 16, 16), parent);
    card->setObjectName(QStringLiteral("daySummaryCard"));
    auto* body = card->body();
    body->setSpacing(8);

    auto* heading = new QLabel(
        app::toQString(panchang.weekday + " · " + engine::pakshaTithiLabel(panchang.tithi)), card);
    heading->setObjectName(QStringLiteral("daySummaryHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("color: #7B1E1E; font-size: 20px; font-weight: 600;"));
    body->addWidget(heading);

    auto* phase = new QLabel(app::toQString(app::tithiPhaseText(panchang)), card);
    phase->setObjectName(QStringLiteral("daySummaryPhase"));
    phase->setTextFormat(Qt::PlainText);
    phase->setStyleSheet(QStringLiteral("color: #5C5C6F; font-size: 12px;"));
    body->addWidget(phase);

    auto* progress = new ThinProgressBar(app::tithiProgress(panchang), 5, card);
    progress->setObjectName(QStringLiteral("tithiProgress"));
    body->addWidget(progress);

    auto* chips = new QWidget(card);
    chips->setObjectName(QStringLiteral("daySummaryChips"));
    auto* flow = new FlowLayout(chips, 8, 6);
    flow->setContentsMargins(0, 4, 0, 0);
    for (const auto& fact : summaryChips(panchang, clock)) {
        auto* chip
            = new Chip(app::toQString(fact.label + ": " + fact.value), ChipKind::label, chips);
        chip->setColor(QColor(app::BrandColor::Maroon));
        flow->addWidget(chip);
    }
    body->addWidget(chips);
    return card;
}

SectionCard* makeEssentialsCard(const engine::Panchang& panchang, const app::PlaceClock& clock,
    std::vector<ActionMenuItem> actions, Router* router, QWidget* parent)
{
    auto* card = new SectionCard(
        { QStringLiteral("Panchang essentials"), std::nullopt, Icon { 0xE8DF },
            QColor(app::BrandColor::Maroon), std::move(actions), QStringLiteral("tithi"), router },
        parent);
    card->setObjectName(QStringLiteral("essentialsCard"));
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("essentialsTable"));
    auto* flow = new FlowLayout(grid, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const auto facts = essentialsRows(panchang, clock);
    for (std::size_t i = 0; i < facts.size(); ++i)
        flow->addWidget(makeFactTile(EssentialIcons[i % EssentialIcons.size()],
            app::toQString(facts[i].label), app::toQString(facts[i].value)));
    card->addChild(grid);
    return card;
}

SectionCard* makePositionsCard(const engine::Panchang& panchang, QWidget* parent)
{
    auto* card
        = new SectionCard({ QStringLiteral("Planetary positions"),
                              QStringLiteral("Sidereal longitudes for this date"), Icon { 0xE3A8 },
                              QColor(app::BrandColor::Maroon), {}, QString(), nullptr },
            parent);
    card->setObjectName(QStringLiteral("positionsCard"));
    for (const auto& fact : positionRows(panchang)) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        auto* name = new QLabel(app::toQString(fact.label));
        name->setTextFormat(Qt::PlainText);
        auto* value = new QLabel(app::toQString(fact.value));
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QStringLiteral("positionValue"));
        value->setStyleSheet(QStringLiteral("color: #B03E00; font-weight: 600;"));
        line->addWidget(name);
        line->addStretch(1);
        line->addWidget(value);
        card->addChild(row);
    }
    return card;
}

} // namespace velari::screens
