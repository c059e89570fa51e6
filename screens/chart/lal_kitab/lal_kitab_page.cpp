/*
 * Turns a natal chart into a Lal Kitab reading and lays it out in two columns, with an annual part
 * when a full kundli is at hand. The tab computes the natal analysis directly while it builds its
 * widgets, then starts the annual reading from a zero timer. Each change of that load comes back
 * as a signal that makes refreshAnnual rebuild the annual card's body from the load's state and
 * the current year. The page wraps the tab: it takes a ready kundli or casts the profile first,
 * showing a loading, error or content view meanwhile. The house grid paints itself from labels
 * fixed at construction.
 */
#include "screens/chart/lal_kitab/lal_kitab_page.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "engine/jyotish.h"
#include "reports/text/result_texts.h"
#include "screens/chart/forecast/page_title_bar.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/info_line.h"
#include "screens/kit/blocks/responsive_columns.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/view_state_stack.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    // Cell geometry shared by heightForWidth and paintEvent. The gap is in pixels and the ratio is
    // width divided by height, so a cell's height is its width divided by 1.1.
    constexpr int GridGap = 6;
    constexpr double CellRatio = 1.1;

    // The colour is ARGB, alpha included, so a literal needs its leading FF to be opaque. Wrapping
    // is on by default; a caller that wants one line turns it off again.
    QLabel* wrappedTextLabel(
        const QString& text, double size, QRgb color, QWidget* parent, int weight = QFont::Normal)
    {
        auto* label
            = makeLabel(text, app::bodyTextStyle(QColor::fromRgba(color), size, weight), parent);
        label->setWordWrap(true);
        return label;
    }

    // Creates the section without a parent, so each caller has to put it into a card or layout at
    // once. An absent subtitle leaves the field unset instead of passing an empty string.
    ExpandableSection* readingSection(const std::string& title,
        const std::optional<std::string>& subtitle, const std::string& body, QRgb color,
        bool highlighted = false)
    {
        ExpandableSectionFields fields;
        fields.title = QString::fromStdString(title);
        if (subtitle) fields.subtitle = QString::fromStdString(*subtitle);
        fields.body = QString::fromStdString(body);
        fields.accentColor = QColor::fromRgba(color);
        fields.highlighted = highlighted;
        return new ExpandableSection(fields);
    }

    // An empty title is allowed: the annual card starts that way and refreshAnnual writes its
    // title later through titleLabel().
    SectionCard* sectionCard(const QString& title, QRgb color, Icon icon)
    {
        return new SectionCard(
            { title, std::nullopt, icon, QColor::fromRgba(color), {}, {}, nullptr });
    }

} // namespace

// Collects names under index house - 1, so planets sharing a house are joined in input order. Sun
// and then Mercury in house 11 make labels[10] "Sun, Mercury", while houses nobody occupies keep
// an empty string, which paintEvent uses to choose the plain cell.
std::array<std::string, 12> lalKitabHouseLabels(
    const std::vector<engine::LalKitabPlacement>& placements)
{
    std::array<std::string, 12> labels;
    for (const engine::LalKitabPlacement& placement : placements) {
        // A house outside 1 to 12 is dropped here; without this test the index below would run
        // past the array.
        if (placement.house < 1 || placement.house > 12) continue;
        std::string& label = labels[static_cast<std::size_t>(placement.house - 1)];
        if (!label.empty()) label += ", ";
        label += placement.planet;
    }
    return labels;
}

// The closing part with the planet's own sign is left out when chartSign is empty, so the title
// never ends in a bare "in".
std::string lalKitabPlacementTitle(const engine::LalKitabPlacement& placement)
{
    std::string title = placement.planet + " · House " + std::to_string(placement.house) + " ("
        + placement.sign + " in Lal Kitab)";
    if (!placement.chartSign.empty()) title += " · in " + placement.chartSign;
    return title;
}

// Explains the three facts that lalKitabPlacementTitle puts in every heading, in the same order,
// so the two texts should be changed together.
std::string lalKitabExplanation()
{
    return "Houses are counted from your Lagna: the sign rising at birth is house 1. The Lal "
           "Kitab chart then gives house 1 the sign Aries, house 2 Taurus, and so on to Pisces "
           "in house 12. Each placement names its house, that house's Lal Kitab sign and the "
           "planet's own sign in your birth chart.";
}

// The labels are worked out once here; a changed chart needs a new grid. The vertical policy is
// Fixed with height-for-width set, so a layout that honours it asks heightForWidth for the height.
LalKitabHouseGrid::LalKitabHouseGrid(
    const std::vector<engine::LalKitabPlacement>& placements, QWidget* parent)
    : QWidget(parent)
    , m_labels(lalKitabHouseLabels(placements))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes three gaps off the width for four columns, then adds two gaps for three rows. At width 320
// a cell is (320 - 18) / 4 = 75.5 wide and about 68.6 high, so the result is 3 * 68.6 + 12 =
// 217.9, cut to 217.
int LalKitabHouseGrid::heightForWidth(int width) const
{
    const double cell = (width - 3 * GridGap) / 4.0 / CellRatio;
    return static_cast<int>(3 * cell + 2 * GridGap);
}

// Hints at least 320 pixels of width, which also covers a widget that has not been laid out yet,
// and derives the height from that same width so that the pair keeps the cells' shape.
QSize LalKitabHouseGrid::sizeHint() const
{
    const int width = std::max(320, this->width());
    return { width, heightForWidth(width) };
}

void LalKitabHouseGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid is as tall as its cells: its height follows every width.
    const int wanted = heightForWidth(width());
    // Setting the height causes another resize event. The wanted height depends on the width
    // alone, so the second pass finds it already reached and the recursion ends.
    if (height() != wanted) setFixedHeight(wanted);
}

void LalKitabHouseGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same cell formula as in heightForWidth. If one changes without the other, the rows no
    // longer fill the widget or run over its lower edge.
    const double cellWidth = (width() - 3 * GridGap) / 4.0;
    const double cellHeight = cellWidth / CellRatio;
    const QFont houseFont = app::fontOf(app::bodyTextStyle(std::nullopt, 10), font());
    const QFont labelFont
        = app::fontOf(app::bodyTextStyle(std::nullopt, 11, QFont::Medium), font());
    for (int i = 0; i < 12; ++i) {
        // Houses run row by row from the top left: index 5, house 6, has 5 % 4 = 1 and 5 / 4 = 1,
        // so it is the second cell of the second row.
        const QRectF cell((i % 4) * (cellWidth + GridGap), (i / 4) * (cellHeight + GridGap),
            cellWidth, cellHeight);
        const std::string& label = m_labels[static_cast<std::size_t>(i)];
        QColor fill(0xFFFFF3E6);
        QColor border(0xFFE8D5C4);
        // An occupied house is told apart by a faint saffron fill and border instead of the plain
        // cream ones.
        if (!label.empty()) {
            fill = QColor::fromRgba(app::BrandColor::Saffron);
            fill.setAlphaF(0.08F);
            border = QColor::fromRgba(app::BrandColor::Saffron);
            border.setAlphaF(0.30F);
        }
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // The half-pixel inset keeps the one-pixel border inside the cell, since a pen is centred
        // on the outline it draws.
        painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QRectF inner = cell.adjusted(6, 6, -6, -6);
        painter.setFont(houseFont);
        painter.setPen(QColor::fromRgba(app::BrandColor::Slate));
        const QString house = "H" + QString::number(i + 1);
        // An empty house has its number in the middle of the cell and nothing else. The font and
        // pen set just above serve both this case and the number line of an occupied house.
        if (label.empty()) {
            painter.drawText(inner, Qt::AlignCenter, house);
            continue;
        }
        const double lineHeight = QFontMetricsF(labelFont).lineSpacing();
        const double houseHeight = QFontMetricsF(houseFont).lineSpacing();
        // Room for two label lines is counted even when only one is drawn, so the house number
        // stands at the same height in every occupied cell.
        const double block = houseHeight + 2 + 2 * lineHeight;
        const double top = inner.center().y() - block / 2;
        painter.drawText(
            QRectF(inner.left(), top, inner.width(), houseHeight), Qt::AlignCenter, house);
        painter.setFont(labelFont);
        painter.setPen(QColor::fromRgb(AccentText::Saffron)); // 11-pixel planet names
        // At most two lines, cut with an ellipsis.
        const QString text = QString::fromStdString(label);
        const QFontMetricsF metrics(labelFont);
        QString first = text;
        QString second;
        if (metrics.horizontalAdvance(text) > inner.width()) {
            // Looks backwards for a space from just past the middle. "Sun, Mercury, Venus" has 19
            // characters, so the search starts at index 10 and finds the space at 4, giving "Sun,"
            // and "Mercury, Venus". With no space found, the whole text stays on the first line
            // and is elided there.
            const int cut = text.lastIndexOf(' ', static_cast<int>(text.size() / 2) + 1);
            first = cut > 0 ? text.left(cut) : text;
            second = cut > 0 ? text.mid(cut + 1) : QString();
        }
        first = metrics.elidedText(first, Qt::ElideRight, inner.width());
        second = metrics.elidedText(second, Qt::ElideRight, inner.width());
        const double labelTop = top + houseHeight + 2;
        painter.drawText(
            QRectF(inner.left(), labelTop, inner.width(), lineHeight), Qt::AlignCenter, first);
        if (!second.isEmpty())
            painter.drawText(QRectF(inner.left(), labelTop + lineHeight, inner.width(), lineHeight),
                Qt::AlignCenter, second);
    }
}

// The kundli is held by shared pointer so that a running load can keep it alive by itself. The
// first year is read through m_cast, which relies on m_cast being declared before m_year in the
// class, as members are initialised in declaration order.
LalKitabTab::LalKitabTab(const ScreenServices& services, app::CastKundli cast, QWidget* parent)
    : QWidget(parent)
    , m_service(services.engine)
    , m_controller(services.controller)
    , m_clock(services.clock)
    , m_router(&services.router)
    , m_cast(std::make_shared<const app::CastKundli>(std::move(cast)))
    , m_reading(services.engineLane, services.engine)
    , m_year(m_cast->today(services.clock.now()).year)
{
    build();
}

// Leaves m_cast null, and that null is what marks a chart alone: chart() then returns
// m_chartAlone, the annual card is not created, and loading or stepping a year does nothing.
LalKitabTab::LalKitabTab(
    const ScreenServices& services, engine::VedicChart chart, app::ZoneClock clock, QWidget* parent)
    : QWidget(parent)
    , m_service(services.engine)
    , m_controller(services.controller)
    , m_clock(services.clock)
    , m_router(&services.router)
    , m_chartAlone(std::move(chart))
    , m_chartAloneClock(std::move(clock))
    , m_reading(services.engineLane, services.engine)
    , m_year(0) // no annual part without a kundli
{
    build();
}

// Runs once, from either constructor. The column layout must exist before buildUi, which adds the
// body to layout(); buildUi alone is repeated on a retry, so the signal is connected here and not
// there, where each retry would connect it once more.
void LalKitabTab::build()
{
    // The annual reading loads after the first frame.
    m_reading.cancel();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    buildUi();
    connect(&m_reading, &LoadableState::changed, this, [this] { refreshAnnual(); });
    if (m_cast) {
        // After the first frame, as the page is shown.
        QTimer::singleShot(0, this, [this] { loadLalKitab(); });
    }
}

// Replaces the whole body, for the first build and for every retry. Deleting the old body destroys
// its child widgets, so the pointers into it are cleared before anything new is built. m_annual
// matters most, because refreshAnnual takes a null there as "no annual card".
void LalKitabTab::buildUi()
{
    delete m_body;
    m_body = nullptr;
    m_grid = nullptr;
    m_annual = nullptr;
    m_debts = nullptr;
    m_sevaRemedies = nullptr;
    m_previous = m_next = nullptr;
    m_errorCard = nullptr;
    m_copyShare = nullptr;
    QWidget* content = nullptr;
    try {
        // The natal reading is plain rules over the chart: it needs no
        // ephemeris, so it shows while the engine still starts.
        const engine::LalKitabAnalysis analysis = engine::LalKitabEngine {}.analyse(
            chart(), app::interpretationLocaleOf(m_controller.settings().interpretationLanguage));
        content
            = new ResponsiveColumns(buildMainColumn(analysis), buildSideColumn(analysis), 3, 2, 24);
    } catch (...) {
        // Built from the tab's slots: nothing may escape into Qt's event loop.
        content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // The retry waits for a zero timer because buildUi deletes this very card. Called
        // directly, it would destroy the card while the card's own callback was still running.
        m_errorCard = new ErrorCard(
            QString::fromStdString(app::userMessageForError(std::current_exception(), m_service)),
            [this] { QTimer::singleShot(0, this, [this] { buildUi(); }); }, content);
        column->addWidget(m_errorCard);
        column->addStretch(1);
    }
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(pageBodyPadding(this));
    column->addWidget(new MaxWidthBox(content));
    column->addStretch(1);
    m_body = new ScrollableBody(padded);
    // The cast holds because build() gave the tab a QVBoxLayout before calling here. Adding the
    // body also makes the tab its parent.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body);
    // Brings a new annual card up to date with whatever the load has reached, so a rebuild shows
    // an annual reading already fetched without loading it again.
    refreshAnnual();
}

// Besides returning the column it sets the members for the grid, the copy bar and the annual
// controls. The annual card gets only its frame here; refreshAnnual supplies the title, the year
// and the contents.
QWidget* LalKitabTab::buildMainColumn(const engine::LalKitabAnalysis& analysis)
{
    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({ "Lal Kitab",
        "Fixed Aries = house 1 wheel (classic Lal Kitab) — debts, annual themes, remedies",
        Icon { 0xE865 }, QColor::fromRgba(app::BrandColor::Orange), nullptr, "lal-kitab", false,
        m_router }));
    column->addSpacing(8);
    column->addWidget(wrappedTextLabel(
        QString::fromStdString(lalKitabExplanation()), 13, app::BrandColor::Slate, main));
    // The text is written afresh with every build, at the clock's time.
    const app::AppSettings& settings = m_controller.settings();
    // On the kundli's clock, or the one a chart alone was given: the offset
    // a chart records is its birth's, not today's.
    const engine::CivilDateTime now
        = m_cast ? m_cast->wallClock(m_clock.now()) : m_chartAloneClock.wallClock(m_clock.now());
    // The time is read once and used for both the text and the file's day, so the two agree even
    // when the build runs across midnight.
    const reports::TextFrame frame { now, settings.use24HourTime, settings.includeExportFooter };
    m_copyShare = new CopyShareBar(m_clock,
        QString::fromStdString(reports::lalKitabText(analysis, chart(), frame)),
        QStringLiteral("Lal Kitab analysis"), QStringLiteral("lal_kitab"), main);
    // The file takes the date its text says it was generated on.
    m_copyShare->setFileDay(QDate(now.year, now.month, now.day));
    column->addSpacing(4);
    column->addWidget(m_copyShare);
    column->addSpacing(8);
    m_grid = new LalKitabHouseGrid(analysis.placements, main);
    column->addWidget(m_grid);
    // The year label, both buttons and the annual body are created only in this branch, together
    // with m_annual, which is why a test of m_annual is enough before using them.
    if (m_cast) {
        column->addSpacing(16);
        m_annual = sectionCard(QString(), app::BrandColor::Saffron, Icons::calendarToday);
        auto* row = new QWidget;
        auto* buttons = new QHBoxLayout(row);
        buttons->setContentsMargins(0, 0, 0, 0);
        m_previous = new QToolButton(row);
        m_previous->setIcon(
            toQIcon(Icons::chevronLeft, QColor::fromRgba(app::BrandColor::Saffron)));
        m_previous->setToolTip("Previous year");
        m_previous->setAutoRaise(true);
        connect(m_previous, &QToolButton::clicked, this, [this] { previousYear(); });
        m_yearLabel = wrappedTextLabel(QString(), 16, 0xFF1A1A2E, row, QFont::Medium);
        // Undoes the helper's wrapping so that the year stays on one line between the two buttons.
        m_yearLabel->setWordWrap(false);
        m_next = new QToolButton(row);
        m_next->setIcon(toQIcon(Icons::chevronRight, QColor::fromRgba(app::BrandColor::Saffron)));
        m_next->setToolTip("Next year");
        m_next->setAutoRaise(true);
        connect(m_next, &QToolButton::clicked, this, [this] { nextYear(); });
        buttons->addWidget(m_previous);
        buttons->addWidget(m_yearLabel);
        buttons->addWidget(m_next);
        buttons->addStretch(1);
        m_annual->addChild(row);
        // A container of its own lets refreshAnnual throw away and refill the reading while the
        // row with the year buttons stays in place.
        m_annualBody = new QWidget;
        auto* annualColumn = new QVBoxLayout(m_annualBody);
        annualColumn->setContentsMargins(0, 0, 0, 0);
        m_annual->addChild(m_annualBody);
        column->addWidget(m_annual);
    }
    column->addStretch(1);
    return main;
}

// The placements and debts cards are shown for every chart. Each remedies card is added only when
// its list has entries, so sevaRemediesCard() can be null.
QWidget* LalKitabTab::buildSideColumn(const engine::LalKitabAnalysis& analysis)
{
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* placements
        = sectionCard(QString("Planet placements (%1)").arg(analysis.placements.size()),
            app::BrandColor::Saffron, Icons::place);
    for (const engine::LalKitabPlacement& p : analysis.placements) {
        placements->addChild(readingSection(
            lalKitabPlacementTitle(p), std::nullopt, p.theme, app::BrandColor::Maroon));
        placements->children()->addSpacing(10);
    }
    column->addWidget(placements);

    // This count feeds the card's title and decides whether the reassuring text appears. The loop
    // further down still lists every debt, active or not.
    const auto active = std::count_if(analysis.debts.begin(), analysis.debts.end(),
        [](const engine::LalKitabDebt& debt) { return debt.isActive; });
    m_debts = sectionCard(
        QString("Debts (Rin) · %1 active").arg(active), app::BrandColor::Orange, Icons::info);
    if (active == 0) {
        m_debts->addChild(
            wrappedTextLabel("No major Lal Kitab debts detected in this chart. Continue "
                             "ethical conduct toward parents, teachers, women, and "
                             "ancestors as preventive dharma.",
                13, app::BrandColor::Slate, m_debts));
    }
    for (const engine::LalKitabDebt& debt : analysis.debts) {
        // The reason is shown only for an active debt, in the subtitle and again at the end of the
        // body. An inactive one reads "Not prominent", with its detail alone, in umber and without
        // the highlight.
        const std::string subtitle = debt.isActive ? "Active · " + debt.reason : "Not prominent";
        const std::string body
            = debt.isActive ? debt.detail + "\n\nCause: " + debt.reason : debt.detail;
        m_debts->addChild(readingSection(debt.name, subtitle, body,
            debt.isActive ? app::BrandColor::Orange : app::BrandColor::Umber, debt.isActive));
        m_debts->children()->addSpacing(10);
    }
    column->addWidget(m_debts);

    if (!analysis.sevaRemedies.empty()) {
        const engine::InterpretationLocale locale
            = app::interpretationLocaleOf(m_controller.settings().interpretationLanguage);
        m_sevaRemedies = sectionCard("Planet remedies", app::BrandColor::Green, Icons::star);
        // Here the note, resolved for the interpretation language, is the subtitle and the remedy
        // is the body. The debt remedies below have a fixed subtitle and put both note and remedy
        // in the body.
        for (const engine::LalKitabRemedy& r : analysis.sevaRemedies)
            m_sevaRemedies->addChild(readingSection(
                r.title, r.notePair.resolve(locale), r.remedy, app::BrandColor::Green));
        column->addWidget(m_sevaRemedies);
    }
    if (!analysis.debtRemedies.empty()) {
        auto* remedies = sectionCard("Debt remedies", app::BrandColor::Gold, Icons::star);
        for (const engine::LalKitabRemedy& r : analysis.debtRemedies)
            remedies->addChild(readingSection(r.title, std::string("Why this remedy"),
                r.note + "\n\nRemedy: " + r.remedy, app::BrandColor::Gold));
        column->addWidget(remedies);
    }
    column->addStretch(1);
    return side;
}

// Starts a load for the current m_year. The task captures the service pointer, a share of the
// kundli and the year by value, so it does not touch the tab's members from the worker. The
// service itself is only pointed to and has to outlive the task.
void LalKitabTab::loadLalKitab()
{
    if (!m_cast) return;
    app::JyotishService* service = &m_service;
    std::shared_ptr<const app::CastKundli> cast = m_cast;
    const int year = m_year;
    m_reading.run([service, cast, year] {
        // The engine has to be initialised before lalKitabYear is called. Doing it inside the task
        // keeps any wait for it off the interface thread.
        service->ensureInitialized();
        return service->engine().lalKitabYear(cast->location(), cast->chart, year);
    });
}

// Ignored while a load runs, so m_year remains the year being loaded and the heading matches the
// result that arrives. The year changes before the load, so a failure is shown under the new year,
// and both buttons can then be used again.
void LalKitabTab::previousYear()
{
    if (isLoading() || !m_cast) return;
    --m_year;
    loadLalKitab();
}

// Mirrors previousYear with the same guard: a second click during a load does not skip a year.
void LalKitabTab::nextYear()
{
    if (isLoading() || !m_cast) return;
    ++m_year;
    loadLalKitab();
}

// Redraws the annual card from the load's state, testing loading first, then the error, then the
// reading, so an earlier result is not shown while a new one is on its way. Before the first load
// none of these applies and the body stays empty.
void LalKitabTab::refreshAnnual()
{
    if (m_annual == nullptr) return;
    m_annual->titleLabel()->setText("Annual prediction (LK) · " + QString::number(m_year));
    m_yearLabel->setText("Year " + QString::number(m_year));
    // Matches the guard in previousYear and nextYear, so a button that would do nothing is also
    // shown disabled.
    m_previous->setEnabled(!isLoading());
    m_next->setEnabled(!isLoading());
    auto* column = static_cast<QVBoxLayout*>(m_annualBody->layout());
    // A layout item does not own its widget, so both are deleted. For a spacing item widget() is
    // null, and deleting null has no effect.
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The label it pointed to was deleted by the loop above, so it stays null unless the error
    // branch creates a new one.
    m_annualError = nullptr;
    if (isLoading()) {
        column->addSpacing(12);
        column->addWidget(new LinearProgress);
        column->addSpacing(12);
    } else if (error()) {
        m_annualError = wrappedTextLabel(*error(), 13, app::BrandColor::ErrorRed, m_annualBody);
        column->addWidget(m_annualError);
    } else if (reading()) {
        const engine::LalKitabYearReading& r = *reading();
        column->addWidget(new InfoLine("Year summary", QString::fromStdString(r.summary),
            Icons::autoAwesome, QColor::fromRgba(app::BrandColor::Saffron)));
        column->addSpacing(8);
        column->addWidget(readingSection("Muntha · house " + std::to_string(r.munthaHouse),
            std::nullopt, r.yearTheme, app::BrandColor::Orange));
        column->addSpacing(8);
        column->addWidget(readingSection(
            "Varshesh · " + r.varshesh, std::nullopt, r.varsheshLine, app::BrandColor::Maroon));
        for (const engine::LalKitabTransit& t : r.transits) {
            column->addSpacing(8);
            column->addWidget(readingSection(
                t.planet + " · House " + std::to_string(t.house) + " (" + t.sign + " in Lal Kitab)",
                std::nullopt, t.line, app::BrandColor::Gold));
        }
    }
}

// The page's m_cast is the loadable that produces a kundli, unlike the tab's member of that name,
// which holds a finished one. When a kundli is passed in, nothing is loaded and the content is
// shown at once.
LalKitabPage::LalKitabPage(const ScreenServices& services, app::KundliProfile profile,
    const app::ChartPreferences& preferences, std::optional<app::CastKundli> cast, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
    , m_services(services)
    , m_service(services.engine)
    , m_router(services.router)
    , m_profile(std::move(profile))
    , m_preferences(preferences)
    , m_cast(services.engineLane, services.engine)
    , m_stack(new ViewStateStack)
{
    setAppBar(makePageTitleBar("Lal Kitab", [this] { m_router.popPage(this); }));
    addBackShortcutsFromAppBar(this, appBar());
    m_stack->setLoadingPage(new EmptyState(
        Icon { 0xE865 }, "Lal Kitab", "Calculating chart…", new CircularProgress(24)));
    m_stack->setRetry([this] { loadChart(); });
    setBody(m_stack);
    // Connected before loadChart can run, so the end of the first load is not missed. The error is
    // tested first; if there is neither an error nor a value, the view stays as it is.
    connect(&m_cast, &LoadableState::finished, this, [this] {
        if (m_cast.error())
            m_stack->showError(*m_cast.error());
        else if (m_cast.value())
            showKundli(*m_cast.value());
    });
    if (cast)
        showKundli(*cast);
    else
        loadChart();
}

// Serves the first load and the retry of the error view. The profile, the preferences and the
// zones member are captured by value, so the task does not read the page's members while it runs.
void LalKitabPage::loadChart()
{
    m_stack->showLoading();
    app::JyotishService* service = &m_service;
    const app::KundliProfile profile = m_profile;
    m_cast.run([service, zones = m_services.zones, profile, preferences = m_preferences] {
        return service->castKundli(zones, profile, preferences);
    });
}

// The tab takes its own copy of the kundli, so it does not depend on the loadable's value or the
// caller's argument afterwards.
void LalKitabPage::showKundli(const app::CastKundli& cast)
{
    m_tab = new LalKitabTab(m_services, cast);
    m_stack->setContentPage(m_tab);
    m_stack->showContent();
}

// Passes a kundli, so this tab has the annual part. It is returned without a parent, and the
// caller has to place it in a widget tree or delete it.
QWidget* makeLalKitabAnalysisPage(const AnalysisPageContext& context)
{
    return new LalKitabTab(context.services, context.cast);
}

} // namespace velari::screens

#include "moc_lal_kitab_page.cpp"
