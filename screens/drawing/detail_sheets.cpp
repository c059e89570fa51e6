/*
 * Builds the house and planet detail sheets and presents them, along with the sign strength sheet.
 * Two functions first turn the chart data into plain texts and chips without any widget; the sheet
 * constructors then lay those out under a title row with help and close buttons. Each show
 * function creates a sheet without a parent and passes it to presentSheet, which puts it in a
 * dialog on a wide window and in a bottom sheet otherwise. The sheets copy what they show, so the
 * caller's layout or request need only live through the call.
 */
#include "screens/drawing/detail_sheets.h"

#include "app/format/qt_text.h"
#include "screens/drawing/sign_strength_sheet.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velari::screens {

namespace {

    using engine::ChartPlanet;

    // Wraps the index, so callers may add a house offset to a lagna index without reducing it: 11
    // + 3 - 1 = 13 becomes 1.
    QString signNameOfIndex(int signIndex)
    {
        return app::toQString(
            engine::SignNames[static_cast<std::size_t>(engine::posMod(signIndex, 12))]);
    }

    // Sign, nakshatra and pada of a sidereal longitude, as the planets table
    // writes them.
    struct Placement {
        QString sign;
        QString nakshatra;
        int pada = 1;
    };

    // The indexes go into the name tables unchecked, so the longitude must be one the index
    // functions map to an entry of those tables.
    Placement placementOf(double longitudeDeg)
    {
        return { app::toQString(engine::SignNames[static_cast<std::size_t>(
                     engine::signIndexOfLongitude(longitudeDeg))]),
            app::toQString(engine::NakshatraNames[static_cast<std::size_t>(
                engine::nakshatraIndexOfLongitude(longitudeDeg))]),
            engine::padaOfLongitude(longitudeDeg) };
    }

    // For example "Leo · H10 · Magha P4".
    QString positionLine(const Placement& p, int house)
    {
        return p.sign + QStringLiteral(" · H") + QString::number(house) + QStringLiteral(" · ")
            + p.nakshatra + QStringLiteral(" P") + QString::number(p.pada);
    }

    // "Sun in Leo, house 10. Nakshatra Magha, pada 4": the facts of a placement.
    QString placementSentence(const QString& body, const Placement& p, int house)
    {
        return body + QStringLiteral(" in ") + p.sign + QStringLiteral(", house ")
            + QString::number(house) + QStringLiteral(". Nakshatra ") + p.nakshatra
            + QStringLiteral(", pada ") + QString::number(p.pada);
    }

    // Word wrap also makes the label's height depend on its width, which ContentScrollArea uses to
    // measure the placement text.
    QLabel* sheetMutedLabel(const QString& text, QWidget* parent)
    {
        QLabel* label = makeLabel(text, secondaryTextStyle(13.0), parent);
        label->setWordWrap(true);
        return label;
    }

    QWidget* titleRow(const QString& title, const QString& helpTopic, QWidget* sheet)
    {
        auto* row = new QWidget(sheet);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        QLabel* text = makeLabel(title, app::headingTextStyle(18.0), row);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("sheetTitle"));
        // The stretch gives the title all the spare width, which keeps the buttons at the right
        // edge and lets a long title wrap.
        layout->addWidget(text, 1);
        // A null help button is left out of the row.
        if (QWidget* help = createHelpButton(routerOf(sheet), helpTopic, row))
            layout->addWidget(help);
        auto* close = closeButton(sheet, row);
        layout->addWidget(close);
        return row;
    }

} // namespace

// The two widgets have different roles: parent owns the button, while sheet supplies the colours
// and is what the click closes. As the connection's context object, sheet also ends the connection
// when it is destroyed.
QToolButton* closeButton(QWidget* sheet, QWidget* parent)
{
    auto* close = new QToolButton(parent);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setIcon(toQIcon(Icons::close, appColorsOf(sheet).textSecondary));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    QObject::connect(close, &QToolButton::clicked, sheet, [sheet] { closeEnclosingSheet(sheet); });
    return close;
}

namespace {

    QWidget* chipWidget(const DetailChip& chip, QWidget* parent)
    {
        QLabel* label = new QLabel(chip.text, parent);
        // Keeps Qt from detecting markup in the chip's text and rendering it as rich text.
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPixelSize(10);
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
        // Derives the fill and the border from the chip's own colour, at 12% and 35% opacity. The
        // colour 7B1E1E at 0.12 becomes "rgba(123,30,30,0.12)".
        const auto rgba = [&chip](double opacity) {
            QColor c = chip.colour;
            c.setAlphaF(static_cast<float>(opacity));
            return QStringLiteral("rgba(%1,%2,%3,%4)")
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue())
                .arg(c.alphaF(), 0, 'f', 2);
        };
        label->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                           " border-radius: 8px; padding: 3px 8px; }")
                .arg(chip.colour.name(), rgba(0.12), rgba(0.35)));
        return label;
    }

    // A scroll area as tall as its content until the sheet runs out of room: the
    // list shrinks to its rows and scrolls only within what is left.
    class ContentScrollArea : public QScrollArea {
    public:
        explicit ContentScrollArea(QWidget* content, QWidget* parent)
            : QScrollArea(parent)
        {
            setFrameShape(QFrame::NoFrame);
            // The content follows the viewport's width, so its text wraps to fit and no horizontal
            // bar is needed.
            setWidgetResizable(true);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setWidget(content);
            // Maximum makes the height of sizeHint() a ceiling: the area may be squeezed below it
            // and scroll, but it does not grow past its rows. The stretch that the sheets add
            // after it takes the spare room.
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        }

        [[nodiscard]] QSize sizeHint() const override
        {
            const QWidget* content = widget();
            // The floor of 200 matters before the first layout, when the viewport can still be
            // very narrow and wrapped text would measure far too tall: a viewport 98 wide is
            // measured at 200.
            const int w = std::max(viewport()->width(), 200);
            const int h = content->hasHeightForWidth() ? content->heightForWidth(w)
                                                       : content->sizeHint().height();
            return { content->sizeHint().width(), h };
        }
        // Lets a sheet short of room press the list down to 40 pixels instead of forcing the sheet
        // to grow.
        [[nodiscard]] QSize minimumSizeHint() const override { return { 0, 40 }; }
    };

    // A dialog on a wide window, else a bottom sheet; both delete themselves.
    QWidget* presentSheet(QWidget* context, QWidget* sheet, double initialFraction)
    {
        // Without a context there is no window to measure, so the bottom sheet branch is taken.
        QWidget* window = context ? context->window() : nullptr;
        if (window != nullptr && isWideWidth(window)) {
            auto* dialog = new QDialog(window);
            // Closing deletes the dialog and with it the sheet, which becomes its child when added
            // to the layout below. A caller must not use the returned pointer after that.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setModal(true);
            auto* layout = new QVBoxLayout(dialog);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(sheet);
            dialog->setMaximumSize(480, 560);
            // The height follows the sheet's hint within 240 to 560: a hint of 180 opens at 240,
            // 400 at 400 and 900 at 560.
            dialog->resize(480, std::min(560, std::max(sheet->sizeHint().height(), 240)));
            // Unlike exec(), this returns at once, so the caller gets the dialog while it is still
            // showing.
            dialog->open();
            return dialog;
        }
        BottomSheetOptions options;
        // Callers pass 0.5 or 0.55, which lies between the two limits set next.
        options.initialFraction = initialFraction;
        options.minFraction = 0.35;
        options.maxFraction = 0.85;
        return showBottomSheet(context, sheet, options);
    }

} // namespace

QMargins sheetPadding(int top, int bottom)
{
    return QMargins(16, top, 16, bottom);
}

// Takes each cusp as the start of its house and the next cusp as the end, the twelfth house ending
// at the first cusp. The longitude must be in the same degree range as the cusps, since it is
// compared without being reduced.
int houseBetweenCusps(const engine::ChartHouses& houses, double longitudeDeg)
{
    for (int i = 0; i < 12; ++i) {
        const double start = houses.cusps[static_cast<std::size_t>(i)];
        const double end = houses.cusps[static_cast<std::size_t>((i + 1) % 12)];
        // An end smaller than the start means the house crosses 0 degrees. For cusps 350 and 20,
        // longitude 355 passes the first test and 5 the second, while 100 passes neither. The
        // start is included and the end is not, so a body exactly on a cusp belongs to the house
        // that begins there.
        const bool inside = end < start ? (longitudeDeg >= start || longitudeDeg < end)
                                        : (longitudeDeg >= start && longitudeDeg < end);
        if (inside) return i + 1;
    }
    // Reached when no interval matches, for instance when all cusps are equal and each interval is
    // empty.
    return 1;
}

HouseDetailContent houseDetailContent(
    const ChartLayout& layout, int house, const std::vector<ChartCell>& occupants)
{
    // Keeps the index into the significations table within 0 to 11: house 1 reads entry 0 and
    // house 12 entry 11.
    const int clamped = std::clamp(house, 1, 12);
    HouseDetailContent content;
    // The sign is counted from the lagna's sign: with lagnaIndex 3, house 10 gives 3 + 10 - 1 =
    // 12, which wraps to index 0.
    content.title = QStringLiteral("House ") + QString::number(house) + QStringLiteral(" · ")
        + signNameOfIndex(layout.lagnaIndex + house - 1);
    content.signification
        = QString::fromUtf8(houseSignifications[static_cast<std::size_t>(clamped - 1)]);
    // Lines keep the order of the given cells, and each takes its sign from the cell, not from the
    // house in the title.
    for (const ChartCell& cell : occupants) {
        QString line = QString::fromStdString(cell.abbreviation) + QStringLiteral(" · ")
            + QString::fromStdString(cell.sign);
        if (cell.isRetrograde) line += QStringLiteral(" ℞");
        content.occupants << line;
    }
    return content;
}

// Picks the first source that applies: the entry given in the request, the chart's entry for the
// requested planet, Rahu, then Ketu. The node flags therefore choose a branch only when no entry
// was found, and Rahu wins if both are set.
PlanetDetailContent planetDetailContent(const PlanetDetailRequest& request)
{
    PlanetDetailContent content;
    content.title = request.title;
    std::optional<ChartPlanet> chartPlanet = request.chartPlanet;
    if (!chartPlanet && request.planet) {
        // The entry may be null, which leaves chartPlanet empty and lets the node branches have
        // their turn.
        if (const ChartPlanet* entry = request.chart.planetEntry(*request.planet))
            chartPlanet = *entry;
    }
    if (chartPlanet) {
        const Placement p = placementOf(chartPlanet->longitude());
        content.positionLine = positionLine(p, chartPlanet->house);
        // The dignity chip comes first whenever there is an entry; the retrograde and combust
        // chips follow only when they apply.
        content.chips.push_back(
            { app::toQString(engine::label(chartPlanet->dignity)), QColor(0x7B, 0x1E, 0x1E) });
        if (chartPlanet->position.isRetrograde)
            content.chips.push_back({ QStringLiteral("Retrograde"), QColor(0xF5, 0x7C, 0x00) });
        if (chartPlanet->isCombust)
            content.chips.push_back({ QStringLiteral("Combust"), QColor(0xC6, 0x28, 0x28) });
        // A row carrying a node reads "Rahu" (or "Ketu") whichever node the
        // chart was computed with.
        content.text = placementSentence(
                           app::toQString(engine::grahaName(chartPlanet->planet(), request.isKetu)),
                           p, chartPlanet->house)
            + QStringLiteral(". Dignity: ") + app::toQString(engine::label(chartPlanet->dignity))
            + QStringLiteral(".");
    } else if (request.isRahu) {
        // The chart holds a full entry for Rahu, so its house is read directly. No chips are added
        // for the nodes in these two branches.
        const ChartPlanet& rahu = request.chart.rahu;
        const Placement p = placementOf(rahu.longitude());
        content.positionLine = positionLine(p, rahu.house);
        content.text
            = placementSentence(QStringLiteral("Rahu"), p, rahu.house) + QStringLiteral(".");
    } else if (request.isKetu) {
        // For Ketu only a longitude is taken from the nodes, so its house has to be worked out
        // from the cusps.
        const double ketu = request.chart.nodes.ketuLongitude();
        const int house = houseBetweenCusps(request.chart.houses, ketu);
        const Placement p = placementOf(ketu);
        content.positionLine = positionLine(p, house);
        content.text = placementSentence(QStringLiteral("Ketu"), p, house) + QStringLiteral(".");
    } else {
        // The position line and the chips stay empty here, and PlanetDetailSheet leaves out the
        // rows for both.
        content.text = QStringLiteral("No detailed reading available for this graha.");
    }
    return content;
}

HouseDetailSheet::HouseDetailSheet(const ChartLayout& layout, int house,
    std::vector<ChartCell> occupants, std::optional<engine::VedicChart>,
    std::optional<engine::CivilDateTime>, QWidget* parent)
    : QWidget(parent)
    , m_content(houseDetailContent(layout, house, occupants))
{
    // The chart and birth time are where the placement readings will come
    // from; until there are readings the sheet lists the facts only.
    setObjectName(QStringLiteral("houseDetailSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding());
    column->setSpacing(0);
    column->addWidget(titleRow(m_content.title, QStringLiteral("lagna"), this));
    column->addSpacing(8);
    column->addWidget(sheetMutedLabel(m_content.signification, this));
    column->addSpacing(12);
    // An empty house gets one sentence instead of a list. This path needs its own stretch before
    // returning, or the labels would spread over the sheet's height.
    if (m_content.occupants.isEmpty()) {
        column->addWidget(sheetMutedLabel(QStringLiteral("No planets in this house."), this));
        column->addStretch(1);
        return;
    }
    auto* list = new QWidget(this);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (const QString& line : m_content.occupants) {
        QLabel* label = makeLabel(
            line, app::bodyTextStyle(appColorsOf(this).textPrimary, 14.0, QFont::Medium), list);
        // Every row carries the same object name, so a lookup by this name has to expect several
        // labels.
        label->setObjectName(QStringLiteral("occupant"));
        rows->addWidget(label);
    }
    column->addWidget(new ContentScrollArea(list, this));
    column->addStretch(1);
}

PlanetDetailSheet::PlanetDetailSheet(const PlanetDetailRequest& request, QWidget* parent)
    : QWidget(parent)
    , m_content(planetDetailContent(request))
{
    setObjectName(QStringLiteral("planetDetailSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding());
    column->setSpacing(0);
    column->addWidget(titleRow(m_content.title, QStringLiteral("graha-phal"), this));
    // The gap is added together with the row, so a missing position line leaves no double space;
    // the chips below do the same.
    if (!m_content.positionLine.isEmpty()) {
        column->addSpacing(4);
        QLabel* line = sheetMutedLabel(m_content.positionLine, this);
        line->setObjectName(QStringLiteral("positionLine"));
        column->addWidget(line);
    }
    if (!m_content.chips.empty()) {
        column->addSpacing(8);
        auto* chips = new QWidget(this);
        // Chips that do not fit the sheet's width go on to a further line.
        auto* flow = new FlowLayout(chips, 8, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const DetailChip& chip : m_content.chips)
            flow->addWidget(chipWidget(chip, chips));
        column->addWidget(chips);
    }
    column->addSpacing(12);
    QLabel* text = sheetMutedLabel(m_content.text, this);
    text->setObjectName(QStringLiteral("placementText"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of the label, so a long text scrolls while the title,
    // position and chips stay in place.
    column->addWidget(new ContentScrollArea(text, this));
    column->addStretch(1);
}

// Takes the occupants from the caller, as ChartView needs for the South Indian style, where the
// tapped cell is a sign and not a house.
QWidget* showHouseDetail(QWidget* context, std::optional<engine::CivilDateTime> birthDateTime,
    const ChartLayout& layout, int house, std::optional<engine::VedicChart> chart,
    std::vector<ChartCell> occupants)
{
    auto* sheet = new HouseDetailSheet(
        layout, house, std::move(occupants), std::move(chart), birthDateTime);
    return presentSheet(context, sheet, 0.5);
}

// Looks the occupants up by house. A view that draws by sign must use the overload above, or the
// sheet could list other bodies than the tapped cell shows.
QWidget* showHouseDetail(QWidget* context, std::optional<engine::CivilDateTime> birthDateTime,
    const ChartLayout& layout, int house, std::optional<engine::VedicChart> chart)
{
    return showHouseDetail(
        context, birthDateTime, layout, house, std::move(chart), layout.cellsInHouse(house));
}

QWidget* showPlanetDetail(QWidget* context, const PlanetDetailRequest& request)
{
    return presentSheet(context, new PlanetDetailSheet(request), 0.55);
}

QWidget* showSignStrength(
    QWidget* context, engine::Planet planet, int signIndex, int bindus, int sav)
{
    QWidget* shown
        = presentSheet(context, new SignStrengthSheet(planet, signIndex, bindus, sav), 0.5);
    // The cast gives null for a bottom sheet, which keeps its width. For a dialog, the limit
    // narrows the 480 set by presentSheet to 420, even though it is already open.
    if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->setMaximumWidth(420);
    return shown;
}

} // namespace velari::screens

#include "moc_detail_sheets.cpp"
