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
#include "screens/tools/panchang/panchang_day_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSpacerItem>
#include <QStyle>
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
    // The tiles' box alone is the style sheet's: its rounded line and fill.
    const char* const FactTileSheet
        = "#factTile { background: #FFF3E6; border: 1px solid #E8D5C4; border-radius: 10px; }";
    constexpr TextLook HeadingLook { 0xFF7B1E1E, 20, QFont::DemiBold };
    constexpr TextLook PhaseLook { 0xFF5C5C6F, 12, std::nullopt };
    constexpr TextLook FactNameLook { 0xFF5C5C6F, 11, std::nullopt };
    constexpr TextLook FactValueLook { 0xFF1A1A2E, std::nullopt, QFont::DemiBold };
    constexpr TextLook PositionValueLook { 0xFFB03E00, std::nullopt, QFont::DemiBold };

    QLabel* plainLabel(const char* objectName, QWidget* parent)
    {
        auto* label = new TextLabel(parent);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    QLabel* plainLabel(const char* objectName, const TextLook& look, QWidget* parent)
    {
        QLabel* label = plainLabel(objectName, parent);
        applyTextLook(label, look);
        return label;
    }

    constexpr int FactIconSize = 18;
    constexpr QMargins FactPadding { 10, 8, 10, 8 };

    // One fact of the essentials: icon, small label over the value, in a
    // cream tile of fixed width so the tiles wrap into even columns. The
    // tile paints its icon in the place the row keeps for it: a label of its
    // own would be one more widget a fact to polish, lay out and paint.
    class FactTile : public QWidget {
    public:
        FactTile(Icon icon, QWidget* parent)
            : QWidget(parent)
            , m_icon(toQIcon(icon, QColor(app::BrandColor::Umber))
                         .pixmap(QSize(FactIconSize, FactIconSize)))
        {
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            // The box is the style sheet's; the icon at the row's top left,
            // as a label of the icon's size would show it.
            QPainter painter(this);
            style()->drawItemPixmap(&painter,
                QRect(FactPadding.left(), FactPadding.top(), FactIconSize, FactIconSize),
                Qt::AlignLeft | Qt::AlignVCenter, m_icon);
        }

    private:
        QPixmap m_icon;
    };

    QWidget* makeFactTile(Icon icon, QLabel*& name, QLabel*& value, QWidget* parent)
    {
        auto* tile = new FactTile(icon, parent);
        tile->setObjectName(QStringLiteral("factTile"));
        tile->setAttribute(Qt::WA_StyledBackground);
        tile->setFixedWidth(196);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(FactPadding);
        // A box layout puts no spacing beside a spacer: the icon's 8 pixels
        // to the texts are the spacer's own.
        row->addSpacerItem(new QSpacerItem(
            FactIconSize + 8, FactIconSize, QSizePolicy::Fixed, QSizePolicy::Fixed));
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        name = plainLabel("factName", FactNameLook, tile);
        value = plainLabel("factValue", FactValueLook, tile);
        value->setWordWrap(true);
        column->addWidget(name);
        column->addWidget(value);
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

void ThinProgressBar::setFraction(double fraction)
{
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
    if (m_fraction <= 0.0) return;
    QRectF filled = track;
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

    m_chipBox = new QWidget(m_card);
    m_chipBox->setObjectName(QStringLiteral("daySummaryChips"));
    auto* flow = new FlowLayout(m_chipBox, 8, 6);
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
    addChips(facts.size());
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        const bool shown = i < facts.size();
        if (shown) m_chips[i]->setText(app::toQString(facts[i].label + ": " + facts[i].value));
        m_chips[i]->setVisible(shown);
    }
}

void DaySummaryCard::prepare()
{
    // The month, ritu, tithi end, yoga, karana, Moon, nakshatra end, Sun
    // and Moon sign.
    constexpr std::size_t MostChips = 9;
    const std::size_t before = m_chips.size();
    addChips(MostChips);
    for (std::size_t i = before; i < m_chips.size(); ++i)
        m_chips[i]->hide();
}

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
    auto* grid = new QWidget(card());
    grid->setObjectName(QStringLiteral("essentialsTable"));
    grid->setStyleSheet(QString::fromLatin1(FactTileSheet));
    auto* flow = new FlowLayout(grid, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Icon icon : EssentialIcons) {
        QLabel* name = nullptr;
        QLabel* value = nullptr;
        flow->addWidget(makeFactTile(icon, name, value, grid));
        m_names.push_back(name);
        m_values.push_back(value);
    }
    addChild(grid);
}

void EssentialsCard::setDay(const engine::Panchang& panchang, const app::PlaceClock& clock,
    std::vector<ActionMenuItem> actions)
{
    const std::vector<DayFact> facts = essentialsRows(panchang, clock);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const bool known = i < facts.size();
        m_names[i]->setText(known ? app::toQString(facts[i].label) : QString());
        m_values[i]->setText(known ? app::toQString(facts[i].value) : QString());
    }
    card()->setActions(std::move(actions));
}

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
    addRows(2);
    for (std::size_t i = before; i < m_rows.size(); ++i)
        m_rows[i].row->hide();
}

void PositionsCard::addRows(std::size_t count)
{
    while (m_rows.size() < count) {
        auto* row = new QWidget(card());
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        QLabel* name = plainLabel("positionName", row);
        QLabel* value = plainLabel("positionValue", PositionValueLook, row);
        line->addWidget(name);
        line->addStretch(1);
        line->addWidget(value);
        addChild(row);
        m_rows.push_back({ row, name, value });
    }
}

} // namespace velari::screens

#include "moc_panchang_day_cards.cpp"
