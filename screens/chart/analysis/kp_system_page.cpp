/*
 * Loads a Krishnamurti chart for one birth and shows it as a cusp table and planet cards.
 * KpSystemState holds the inputs and runs the calculation on the engine lane; the page frame is
 * given its Loadable and calls buildBody for the content. Each build makes new widgets from the
 * held chart, so the page's pointers to its table and cards are good only until the frame drops
 * that content. The clipboard texts come from free functions and keep the full names that the
 * table cuts short.
 */
#include "screens/chart/analysis/kp_system_page.h"

#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/loaded_page_frame.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {
    constexpr Icon KpIcon { 0xE55B }; // map

    QString kpPositionLine(const engine::KpLords& lords)
    {
        return app::toQString(lords.sign) + " · " + app::toQString(lords.nakshatra) + " P"
            + QString::number(lords.pada);
    }

    // The four lords stand in the order of the cusp table's last four columns.
    QString lordsLine(const engine::KpLords& lords)
    {
        return "SL " + app::toQString(lords.signLord) + " · STL " + app::toQString(lords.starLord)
            + " · Sub " + app::toQString(lords.subLord) + " · SSL "
            + app::toQString(lords.subSubLord);
    }

    // The parent also supplies the theme's border colour, which is read once, when the cell is
    // built. Each cell draws its own frame, so the grid lines need no painting by the table.
    QLabel* gridCell(const QString& text, int weight, QWidget* parent)
    {
        auto* label = makeLabel(text, app::bodyTextStyle(std::nullopt, 11, weight), parent);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(4, 4, 4, 4);
        label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; }")
                                 .arg(appColorsOf(parent).border.name()));
        return label;
    }
} // namespace

// Cuts after the conversion to QString, so it counts characters of the text and not UTF-8 bytes:
// "Magha" becomes "Mag". Short forms need not be unique: "Purva Phalguni" and "Purva Ashadha" both
// give "Pur".
QString kpTableCell(const std::string& name)
{
    if (name.empty()) return QStringLiteral("—");
    return app::toQString(name).left(3);
}

// The house number is the position in the vector plus one, so the cusps must arrive in house
// order. An empty vector gives the title line alone.
QString kpCuspTableCopyText(const std::vector<engine::KpLords>& cusps)
{
    QStringList lines;
    for (std::size_t i = 0; i < cusps.size(); ++i) {
        const engine::KpLords& c = cusps[i];
        lines << "H" + QString::number(i + 1) + ": " + app::toQString(c.sign) + " "
                + app::toQString(c.nakshatra) + " P" + QString::number(c.pada) + " SL "
                + app::toQString(c.signLord) + " STL " + app::toQString(c.starLord) + " Sub "
                + app::toQString(c.subLord) + " SSL " + app::toQString(c.subSubLord);
    }
    return "KP house cusps\n" + lines.join('\n');
}

// Uses the same two line builders as the planet cards, so the copied text matches what the card
// shows.
QString kpSubLordCopyText(std::string_view grahaName, const engine::KpLords& lords)
{
    return app::toQString(std::string(grahaName)) + ": " + kpPositionLine(lords) + "\n"
        + lordsLine(lords);
}

// The birth moment is computed from m_profile, not from the parameter, which has been moved from
// by then. This relies on m_profile being declared before m_birth, since members are initialized
// in declaration order.
KpSystemState::KpSystemState(const ScreenServices& services, app::KundliProfile profile,
    engine::NodeType nodeType, QObject* parent)
    : QObject(parent)
    , m_service(services.engine)
    , m_profile(std::move(profile))
    , m_birth(app::birthMomentUtc(services.zones, m_profile))
    , m_nodeType(nodeType)
    , m_kp(services.engineLane, services.engine)
{
    connect(&m_kp, &LoadableState::changed, this, &KpSystemState::changed);
}

void KpSystemState::load()
{
    // The source is copied into the task, so a later setSource changes the next load and not one
    // already started.
    Source source = m_source;
    if (!source) {
        // Captures the service and the node type but not this: the task may still be running when
        // the state is destroyed. The service itself has to outlive the task.
        const app::JyotishService* service = &m_service;
        source = [service, node = m_nodeType](
                     engine::Instant birth, const engine::GeographicLocation& place) {
            return service->engine().kpCalculator().calculateKp(birth, place, node);
        };
    }
    // The task gets its own copies of the profile and the birth moment, so the worker never reads
    // the state's members.
    const app::KundliProfile profile = m_profile;
    // The inputs never change: a failure keeps the earlier tables beside the error.
    m_kp.run([source, profile,
                 birth = m_birth] { return source(birth, app::locationOfProfile(profile)); },
        LoadInputs::same);
}

// The state and the frame are children of the page and go with it. The first load starts inside
// the constructor, so a source set through state() afterwards serves only from the next load on.
KpSystemPage::KpSystemPage(const ScreenServices& services, const app::KundliProfile& profile,
    engine::NodeType nodeType, QWidget* parent)
    : QWidget(parent)
    , m_router(&services.router)
    , m_state(new KpSystemState(services, profile, nodeType, this))
{
    m_frame = new LoadedPageFrame(
        new EmptyState(KpIcon, "Loading KP chart", "Computing Krishnamurti cusps and sub-lords…"),
        new EmptyState(KpIcon, "No KP data", "Click Retry to calculate."), m_state->loadable(),
        [this] { return buildBody(); }, this);
    // Focus given to the page goes to the frame, which then receives the key presses.
    setFocusProxy(m_frame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // The table and both cards live inside the dropped content. Clearing the pointers makes the
    // accessors return null instead of a deleted widget until the next body is built.
    connect(m_frame, &LoadedPageFrame::contentDropped, this, [this] {
        m_table = nullptr;
        m_cuspCard = m_planetCard = nullptr;
    });
    // Comes last, so the frame and the connection above are in place before the load reports its
    // first change.
    m_state->load();
}

// Needs a held chart, since the optional is dereferenced without a test. The chart is used only
// while building: labels and copy actions take finished strings, so a later load can replace it
// without touching this body.
QWidget* KpSystemPage::buildBody()
{
    const engine::KpChart& kp = *m_state->kp();
    QPointer<KpSystemState> state(m_state);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({ .title = "KP System",
        .subtitle = "Krishnamurti cusps & sub-lords",
        .icon = KpIcon,
        .color = brand::Maroon,
        .helpKey = "kp-system",
        .router = m_router }));
    column->addSpacing(12);
    // A chart is held here, so an error belongs to a later load that failed. The card stands above
    // the earlier tables, and its retry tests the QPointer in case the state is gone.
    if (m_state->error()) {
        column->addWidget(new ErrorCard(*m_state->error(), [state] {
            if (state) state->load();
        }));
        column->addSpacing(12);
    }

    auto* setup
        = new SectionCard({ .title = "Chart setup", .icon = KpIcon, .color = brand::Maroon });
    setup->addChild(new LabelValueRow(
        "Lagna", app::toQString(engine::signDegreeText(kp.chart.houses.ascendant))));
    // This value and the next are fixed texts, not read from the chart; a source with other
    // settings would need them changed.
    setup->addChild(new LabelValueRow("Ayanamsa", "Krishnamurti"));
    setup->addChild(new LabelValueRow("House system", "Placidus"));
    column->addWidget(setup);
    column->addSpacing(8);

    // The copy actions hold a guarded pointer, which turns null with the page, and their text by
    // value.
    QPointer<QWidget> self(this);
    const QString cuspText = kpCuspTableCopyText(kp.cusps);
    m_cuspCard = new SectionCard({ .title = "House cusps",
        .subtitle = QString("Sign lord · star lord · sub-lord chain"),
        .icon = Icons::schedule,
        .color = brand::Maroon,
        .actions = { { "Copy cusp table", Icons::copy,
            [self, cuspText] {
                if (self) copyToClipboard(self, cuspText);
            } } },
        .helpKey = "sub-lords",
        .router = m_router });
    auto* grid = new QWidget(m_cuspCard);
    m_table = new QGridLayout(grid);
    m_table->setContentsMargins(0, 0, 0, 0);
    m_table->setSpacing(0);
    // The order must match the cells array below, and both loops count on eight columns.
    const char* headers[] = { "H", "Sign", "Nak", "P", "SL", "STL", "Sub", "SSL" };
    for (int c = 0; c < 8; ++c)
        m_table->addWidget(gridCell(headers[c], 700, grid), 0, c);
    // Row 0 holds the headers, so cusp i goes to row i + 1: the first cusp shows "1" in row 1. The
    // sign is written in full, the other names are cut to three letters.
    for (std::size_t i = 0; i < kp.cusps.size(); ++i) {
        const engine::KpLords& cusp = kp.cusps[i];
        const QString cells[] = { QString::number(i + 1), app::toQString(cusp.sign),
            kpTableCell(cusp.nakshatra), QString::number(cusp.pada), kpTableCell(cusp.signLord),
            kpTableCell(cusp.starLord), kpTableCell(cusp.subLord), kpTableCell(cusp.subSubLord) };
        for (int c = 0; c < 8; ++c)
            m_table->addWidget(gridCell(cells[c], 400, grid), static_cast<int>(i) + 1, c);
    }
    // The table spans its card: the width beyond the cells' own is shared in
    // proportion to each column's widest cell, so "Sign" widens most and the
    // narrow "H" and "P" stay narrow.
    for (int c = 0; c < m_table->columnCount(); ++c) {
        // Starting at 1 keeps a column from getting a stretch of 0, which would stop it growing
        // beside the others. With widest cells of 20 and 60 pixels and 160 to fill, the columns
        // get 40 and 120.
        int widest = 1;
        for (int r = 0; r < m_table->rowCount(); ++r)
            if (QLayoutItem* item = m_table->itemAtPosition(r, c))
                widest = std::max(widest, item->sizeHint().width());
        m_table->setColumnStretch(c, widest);
    }
    // The grid takes its card's width but keeps its own height, so the rows don't spread.
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cuspCard->addChild(grid);
    column->addWidget(m_cuspCard);
    column->addSpacing(8);

    m_planetCard = new SectionCard({ .title = "Planet sub-lords",
        .icon = Icons::star,
        .color = brand::Maroon,
        .helpKey = "sub-lords",
        .router = m_router });
    const app::AppColors colors = appColorsOf(this);
    for (std::size_t i = 0; i < kp.planets.size(); ++i) {
        const engine::KpPlanetLords& entry = kp.planets[i];
        auto* box = new QWidget;
        box->setObjectName("kpPlanetBox");
        box->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name keeps the border and the tint on the box; a rule without it
        // would reach the labels inside as well.
        box->setStyleSheet(QStringLiteral("#kpPlanetBox { background: %1; border: 1px solid %2; "
                                          "border-radius: 12px; }")
                               .arg(colors.cardTint.name(), colors.border.name()));
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->setSpacing(4);
        lines->addWidget(makeLabel(app::toQString(std::string(entry.name())),
            app::bodyTextStyle(colors.textPrimary, 16, QFont::Medium), box));
        lines->addWidget(makeLabel(kpPositionLine(entry.lords), secondaryTextStyle(13), box));
        lines->addWidget(
            makeLabel(lordsLine(entry.lords), app::bodyTextStyle(brand::Saffron, 13), box));
        const QString copy = kpSubLordCopyText(entry.name(), entry.lords);
        auto* card = new ActionCard({ { "Copy sub-lord line", Icons::copy,
                                        [self, copy] {
                                            if (self) copyToClipboard(self, copy);
                                        } } },
            box);
        // Sets the cards 8 pixels apart, with no gap above the first.
        if (i > 0) card->setContentsMargins(0, 8, 0, 0);
        m_planetCard->addChild(card);
    }
    column->addWidget(m_planetCard);
    column->addStretch(1);
    return body;
}

// Takes the node type from the cast's own arguments, so Rahu and Ketu follow the same setting as
// the kundli. The page is returned without a parent.
QWidget* makeKpSystemPage(const AnalysisPageContext& context)
{
    return new KpSystemPage(
        context.services, context.cast.profile, context.cast.arguments().nodeType);
}

} // namespace velari::screens

#include "moc_kp_system_page.cpp"
