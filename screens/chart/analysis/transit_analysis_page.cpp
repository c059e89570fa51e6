/*
 * Shows one day's transits against a natal chart and keeps the view in step with a
 * TransitDayState. The state's changed signal runs update(), which picks the loading, error or
 * content page of the stack; for content, rebuildContent() drops the old widget tree and builds a
 * new one from the selected day's snapshot. The card builders dereference that snapshot unchecked,
 * so they rely on rebuildContent() having found one. Day buttons, date picker, F5 and retry do not
 * touch the widgets: they call the state, whose signal leads back here. Texts and the overlay's
 * cell placement come from the transit_analysis_rows helpers.
 */
#include "screens/chart/analysis/transit_analysis_page.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/theme/text_styles.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/timing/gochar_aspects.h"
#include "screens/chart/analysis/transit_analysis_rows.h"
#include "screens/chart/transit_day_state.h"
#include "screens/drawing/chart_view.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/actions/day_navigator.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/state/view_state_stack.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace velari::screens {

namespace {
    constexpr Icon TransitIcon { 0xE8E1 }; // track_changes

    // Builds a style sheet colour with opacity as a fraction, so red at 0.12 becomes
    // "rgba(255,0,0,0.12)". A plain %4 formats the number with a decimal point whatever the user's
    // locale, which the style sheet syntax needs.
    QString rgba(const QColor& color, double opacity)
    {
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(opacity);
    }

    // The colour comes in by value, so the caller's own copy keeps its alpha.
    QColor withAlpha(QColor color, double opacity)
    {
        color.setAlphaF(static_cast<float>(opacity));
        return color;
    }

    // A rounded label in an aspect's colour: the colour at 12 % as fill and
    // 35 % as edge, the 12-pixel text in its small-text shade.
    QLabel* aspectChip(const QString& text, QRgb rgb, QWidget* parent)
    {
        // fromRgb() ignores any alpha in the number and gives an opaque colour; the two opacities
        // below are then applied to it separately.
        const QColor color = QColor::fromRgb(rgb);
        auto* chip = new QLabel(text, parent);
        // Without this, QLabel guesses the format and could read a label containing markup
        // characters as rich text.
        chip->setTextFormat(Qt::PlainText);
        // The text shade is worked out against the 12 % fill as flattened to an opaque colour, not
        // against the pure aspect colour, because the flattened one is what stands behind the
        // letters. Changing the fill's opacity means changing it in both places.
        chip->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border: 1px solid %2; "
                           "border-radius: 10px; padding: 3px 10px; color: %3; "
                           "font-size: 12px; font-weight: 600; }")
                .arg(rgba(color, 0.12), rgba(color, 0.35),
                    smallTextShade(color, flattenedOver(withAlpha(color, 0.12))).name()));
        // Keeps the unmodified colour readable through property(), since the style sheet holds
        // only derived shades of it.
        chip->setProperty("aspectColor", color);
        return chip;
    }

    // The light rounded panel the overlay chart stands in.
    class ChartPanel : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        // The tint is looked up at each paint rather than stored, so a repaint picks up whatever
        // colours then apply to this widget.
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(appColorsOf(this).cardTint);
            painter.drawRoundedRect(QRectF(rect()), 16, 16);
        }
    };

    // The 36-pixel circle with a body's letters.
    class InitialsCircle : public QWidget {
    public:
        InitialsCircle(QString text, QWidget* parent)
            : QWidget(parent)
            , m_text(std::move(text))
        {
            // The fixed size keeps the row's layout from stretching the widget, which would turn
            // the circle into an ellipse because it is drawn to fill rect().
            setFixedSize(36, 36);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            // A copy is made because only the fill is translucent; the letters use brand::Maroon
            // itself.
            QColor fill = brand::Maroon;
            fill.setAlphaF(0.12);
            painter.setBrush(fill);
            painter.drawEllipse(rect());
            // The pen has to be set again here: text is drawn with the pen, and under the NoPen
            // used for the circle no letters would appear.
            painter.setPen(brand::Maroon);
            QFont font = painter.font();
            font.setPixelSize(13);
            font.setWeight(QFont::DemiBold);
            painter.setFont(font);
            painter.drawText(rect(), Qt::AlignCenter, m_text);
        }

    private:
        QString m_text;
    };
} // namespace

// The cast is copied into shared storage for the state, so the caller's object may go away after
// construction. The controller is held by reference and the router by address, so both must
// outlive the page.
TransitAnalysisPage::TransitAnalysisPage(
    const ScreenServices& services, const app::CastKundli& cast, QWidget* parent)
    : QWidget(parent)
    , m_controller(services.controller)
    , m_router(&services.router)
    , m_state(new TransitDayState(services, std::make_shared<const app::CastKundli>(cast), this))
    , m_stack(new ViewStateStack(this))
    , m_contentHolder(new QWidget)
{
    // Lets the page take keyboard focus by Tab and by click; without focus on it or on a child
    // that passes keys up, F5 would not reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);

    m_stack->setLoadingPage(new EmptyState(
        TransitIcon, "Loading transits", "Comparing current sky with your natal chart…"));
    m_stack->setRetry([this] { m_state->load(); });
    auto* holderLayout = new QVBoxLayout(m_contentHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->setContentPage(m_contentHolder);

    // Connected before load() is called at the end of the constructor, so a change signalled
    // during that first load is not missed. The lambda calls this class's update(), which hides
    // QWidget::update() and does not schedule a repaint.
    connect(m_state, &TransitDayState::changed, this, [this] { update(); });
    // The chart style is drawn as the controller holds it.
    connect(&m_controller, &app::AppController::changed, this, [this] {
        // With no snapshot there is no chart to redraw, so the loading or error page is left as it
        // is. This path rebuilds the content without switching the stack's page.
        if (m_state->snapshotOfSelectedDay() != nullptr) rebuildContent();
    });
    m_state->load();
}

// Chooses the stack's page, with held data taking precedence over loading and errors. With
// transits held, a reload or a failure keeps the content visible, and rebuildContent() adds a
// progress bar or an inline error card to it. With none held, loading comes before an error, so a
// retry replaces the error page by the loading page. If nothing is held, loading or failed, the
// content page is still shown. A snapshot with an empty transit list counts as not held.
void TransitAnalysisPage::update()
{
    const engine::TransitSnapshot* snapshot = m_state->snapshotOfSelectedDay();
    const bool held = snapshot != nullptr && !snapshot->transits.empty();
    if (!held && m_state->isLoading()) {
        m_stack->showLoading();
    } else if (!held && m_state->error()) {
        m_stack->showError(*m_state->error());
    } else {
        rebuildContent();
        m_stack->showContent();
    }
}

void TransitAnalysisPage::keyPressEvent(QKeyEvent* event)
{
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) {
        // Returning without the base call leaves the event accepted, so a parent does not handle
        // F5 as well. Other keys go to QWidget, which ignores those it has no use for and so lets
        // them travel to the parent.
        m_state->load();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces the whole content tree instead of updating it, so no card can keep data of an earlier
// day. The navigator and header are built even without a snapshot, which leaves the user a way to
// another day. The order of the steps matters: old tree out, member pointers cleared, new tree
// filled, then the tree added to the holder.
void TransitAnalysisPage::rebuildContent()
{
    if (m_content != nullptr) {
        // Later: the change may come from a button on the old content.
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the old tree. Clearing them makes the accessors return null for parts this
    // build leaves out, such as the cards when there is no snapshot or the error card when there
    // is no error.
    m_header = nullptr;
    m_navigator = nullptr;
    m_inlineError = nullptr;
    m_overlay = nullptr;
    m_sadeSati = m_aspects = m_transits = m_gochar = nullptr;

    const engine::TransitSnapshot* snapshot = m_state->snapshotOfSelectedDay();
    const QDate& day = m_state->date();
    const double window = windowWidthOf(this);

    m_content = new QWidget(m_contentHolder);
    auto* stackLayout = new QVBoxLayout(m_content);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new SectionHeader({ .title = "Transit Analysis",
        .subtitle = QString::fromStdString(
            transitAnalysisSubtitle({ day.year(), day.month(), day.day() }, m_state->isToday())),
        .icon = TransitIcon,
        .color = brand::Maroon,
        .helpKey = "transits",
        .router = m_router });
    column->addWidget(m_header);
    column->addSpacing(12);
    // The callbacks capture this guarded pointer by value, so they hold no reference to a local
    // variable of this method.
    QPointer<TransitDayState> state(m_state);
    m_navigator = new DayNavigator(day, m_state->today(),
        { .onPrevious = [state] { state->stepDays(-1); },
            .onNext = [state] { state->stepDays(1); },
            .onPick = [this] { pickDate(); },
            .onToday = [state] { state->showToday(); } });
    column->addWidget(m_navigator);

    // Reached with data held as well: a failed reload then shows its error above the cards instead
    // of replacing them.
    if (m_state->error()) {
        column->addSpacing(12);
        m_inlineError = new ErrorCard(*m_state->error(), [state] { state->load(); });
        column->addWidget(m_inlineError);
    }
    // This check is the precondition of the five builders below, which read the snapshot again
    // through m_state.
    if (snapshot != nullptr) {
        column->addSpacing(12);
        column->addWidget(buildOverlayCard(body));
        column->addSpacing(12);
        column->addWidget(buildSadeSatiCard(body));
        column->addSpacing(8);
        column->addWidget(buildAspectsCard(body));
        column->addSpacing(8);
        column->addWidget(buildTransitsCard(body));
        column->addSpacing(8);
        column->addWidget(buildGocharCard(body));
    }
    column->addStretch(1);

    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    // The padding follows the window width measured at the start of this rebuild; MaxWidthBox then
    // sits inside it.
    paddedLayout->setContentsMargins(pagePadding(window));
    paddedLayout->addWidget(new MaxWidthBox(body));
    auto* scroll = new ScrollableBody(padded);
    stackLayout->addWidget(scroll);
    // The former bar was a child of the old content and dies with it, so the pointer must not
    // survive into resizeEvent().
    m_progress = nullptr;
    if (m_state->isLoading()) {
        // The bar is a child of the content but in no layout, so it floats over the scroll area
        // and its appearance does not push the cards down by 2 pixels. The price is that its width
        // has to be set by hand, here and in resizeEvent().
        auto* bar = new LinearProgress(m_content);
        bar->setFixedHeight(2);
        // The width is kept at 1 or more, as a page not yet laid out may still have width 0.
        bar->setGeometry(0, 0, std::max(width(), 1), 2);
        bar->raise();
        m_progress = bar;
    }
    m_contentHolder->layout()->addWidget(m_content);
    // Sized again now that the content is in the holder's layout, and raised so the scroll area
    // does not cover it.
    if (m_progress != nullptr) {
        m_progress->resize(m_content->width(), 2);
        m_progress->raise();
    }
}

void TransitAnalysisPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_progress != nullptr) m_progress->resize(width(), 2);
}

void TransitAnalysisPage::pickDate()
{
    // The page or its state may be destroyed while the picker is open. The guarded local then
    // turns null, and nothing after the picker's return touches a member. An empty result, with no
    // day picked, changes nothing.
    QPointer<TransitDayState> state(m_state);
    const std::optional<QDate> picked = transitDayPicker()(this, m_state->date());
    if (picked && state) state->showDay(*picked);
}

// Puts natal and transit planets in one chart. The layout is built afresh from both charts and
// handed over as shared const data, so the natal chart kept by the state is not altered.
QWidget* TransitAnalysisPage::buildOverlayCard(QWidget* parent)
{
    const engine::TransitSnapshot& snapshot = *m_state->snapshotOfSelectedDay();
    auto* card = new SectionCard(
        { .title = "Natal + transit overlay",
            .subtitle = "Parentheses = gochar planets on your D1",
            .icon = Icons::autoAwesome,
            .color = brand::Maroon,
            .actions = { { "Copy overlay legend", Icons::copy, [this] { copyOverlayLegend(); } },
                { "Copy transits list", Icons::copy, [this] { copyTransitsList(); } } },
            .helpKey = "transit-chart",
            .router = m_router },
        parent);
    const double side = chartWheelSize(windowWidthOf(this));
    auto layout = std::make_shared<const ChartLayout>(
        transitOverlayLayout(m_state->natal(), snapshot.transitChart));
    // Style and label size are read from the controller at build time, which is why its changed
    // signal triggers a rebuild.
    m_overlay = makeChartView(m_controller.chartStyle(), layout, side);
    m_overlay->setLabelSize(m_controller.settings().chartFontSize);
    m_overlay->setOpensHouseDetail(false);
    auto* panel = new ChartPanel(card);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->addWidget(m_overlay, 0, Qt::AlignCenter);
    // Equal stretches on both sides keep the panel centred at its own size instead of letting it
    // fill the card's width.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(panel);
    row->addStretch(1);
    auto* holder = new QWidget(card);
    holder->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    card->addChild(holder);
    auto* legend
        = makeLabel("Solid = natal · (parentheses) = transit", secondaryTextStyle(11), card);
    legend->setAlignment(Qt::AlignHCenter);
    legend->setContentsMargins(0, 6, 0, 0);
    card->addChild(legend);
    return card;
}

QWidget* TransitAnalysisPage::buildSadeSatiCard(QWidget* parent)
{
    // The reference points into the snapshot and is used during this build only; the rows receive
    // strings made from it.
    const engine::SadeSatiStatus& status = m_state->snapshotOfSelectedDay()->sadeSati;
    m_sadeSati = new SectionCard({ .title = "Sade Sati",
                                     .icon = Icons::schedule,
                                     .color = status.isActive ? brand::Orange : brand::Green,
                                     .helpKey = "sade-sati",
                                     .router = m_router },
        parent);
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    m_sadeSati->addChild(new LabelValueRow(
        "Phase", QString::fromStdString(engine::sadeSatiPhaseText(status.phase, locale))));
    // The row exists only while the status is active, matching the orange colour; the sentence it
    // shows begins with "Active" and would be false otherwise.
    if (status.isActive)
        m_sadeSati->addChild(new LabelValueRow(
            "Status", QString::fromStdString(sadeSatiStatusText(status.houseFromMoon, locale))));
    return m_sadeSati;
}

QWidget* TransitAnalysisPage::buildAspectsCard(QWidget* parent)
{
    const auto& transits = m_state->snapshotOfSelectedDay()->transits;
    m_aspects = new SectionCard({ .title = "Highlights for you",
                                    .subtitle = "Drishti and conjunctions on your birth chart",
                                    .icon = Icons::star,
                                    .color = brand::Maroon },
        parent);
    // The engine ranks the aspects across all transits, and the chips keep the order it returns.
    const std::vector<engine::RankedAspect> aspects
        = engine::topNatalAspects(transits, 8, m_controller.interpretationLocale());
    // An empty result still yields a card with an explanation, so m_aspects is set on both paths.
    if (aspects.empty()) {
        m_aspects->addChild(new EmptyState(Icons::info, "No drishti on your chart today",
            "No transiting graha aspects or conjoins your birth grahas or Lagna."));
        return m_aspects;
    }
    auto* wrap = new QWidget(m_aspects);
    auto* flow = new FlowLayout(wrap, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const engine::RankedAspect& aspect : aspects)
        flow->addWidget(
            aspectChip(QString::fromStdString(aspect.label), aspectColor(aspect.planet), wrap));
    m_aspects->addChild(wrap);
    return m_aspects;
}

QWidget* TransitAnalysisPage::buildTransitsCard(QWidget* parent)
{
    const auto& transits = m_state->snapshotOfSelectedDay()->transits;
    m_transits = new SectionCard(
        { .title = "Planet transits",
            .subtitle = "Sign and house from natal lagna",
            .icon = TransitIcon,
            .color = brand::Maroon,
            .actions = { { "Copy transits list", Icons::copy, [this] { copyTransitsList(); } } },
            .helpKey = "transits",
            .router = m_router },
        parent);
    const engine::InterpretationLocale locale = m_controller.interpretationLocale();
    for (const engine::TransitPosition& transit : transits) {
        auto* row = new QWidget;
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 8);
        rowColumn->setSpacing(6);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        // The name takes the stretch of 1, so the initials stay at the left and the sign and house
        // are pushed to the right edge.
        line->addWidget(
            new InitialsCircle(QString::fromStdString(transitInitials(transit.planet)), row));
        line->addWidget(
            makeLabel(QString::fromUtf8(engine::grahaName(transit.planet).data(),
                          static_cast<int>(engine::grahaName(transit.planet).size())),
                app::bodyTextStyle(appColorsOf(this).textPrimary, 14, QFont::Medium), row),
            1);
        // For example, sign "Leo" and house 5 from the lagna read "Leo · H5".
        line->addWidget(makeLabel(
            QString::fromStdString(transit.sign + " · H" + std::to_string(transit.houseFromLagna)),
            secondaryTextStyle(13), row));
        rowColumn->addLayout(line);
        // Without aspects the wrap is left out altogether, so the row gets no empty strip or extra
        // spacing under its first line.
        if (!transit.aspects.empty()) {
            auto* wrap = new QWidget(row);
            auto* flow = new FlowLayout(wrap, 6, 4);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const engine::TransitAspect& aspect : transit.aspects)
                flow->addWidget(aspectChip(
                    QString::fromStdString(engine::aspectLabel(transit.planet, aspect, locale)),
                    aspectColor(transit.planet), wrap));
            rowColumn->addWidget(wrap);
        }
        // The text is made now and captured by value. The action may run much later, so it must
        // not hold a reference to this loop's transit, which belongs to the snapshot.
        const QString copy = QString::fromStdString(transitLine(transit, locale));
        // Guards the clipboard call against the page being gone when the action runs.
        QPointer<QWidget> self(this);
        m_transits->addChild(new ActionCard({ { "Copy transit", Icons::copy,
                                                [self, copy] {
                                                    if (self) copyToClipboard(self, copy);
                                                } } },
            row));
    }
    return m_transits;
}

QWidget* TransitAnalysisPage::buildGocharCard(QWidget* parent)
{
    const engine::TransitSnapshot& snapshot = *m_state->snapshotOfSelectedDay();
    m_gochar = new SectionCard({ .title = "Gochar phal",
                                   .subtitle = "Transit effects from Lagna + SAV overlay",
                                   .icon = Icons::wbSunny,
                                   .color = brand::Maroon,
                                   .helpKey = "gochar-phal",
                                   .router = m_router },
        parent);
    // The natal chart goes in beside the day's transits, so the lines depend on both; each becomes
    // one expandable section in the order returned.
    const auto lines = engine::GocharAnalyzer().transitsFromMoon(
        m_state->natal(), snapshot.transits, m_controller.interpretationLocale());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* section
            = new ExpandableSection({ .title = QString::fromStdString(gocharLineTitle(lines[i])),
                .body = QString::fromStdString(gocharLineBody(lines[i])),
                .accentColor = brand::Maroon,
                .highlighted = true });
        // The gap sits above every section but the first, so the card gets no extra space at its
        // top.
        if (i > 0) section->setContentsMargins(0, 10, 0, 0);
        m_gochar->addChild(section);
    }
    return m_gochar;
}

// Reachable from two cards and from outside the class, so it checks for the snapshot itself. With
// no snapshot or an empty list the clipboard keeps what it had.
void TransitAnalysisPage::copyTransitsList()
{
    const engine::TransitSnapshot* snapshot = m_state->snapshotOfSelectedDay();
    if (snapshot == nullptr) return;
    if (const auto text
        = transitsListCopyText(snapshot->transits, m_controller.interpretationLocale()))
        copyToClipboard(this, QString::fromStdString(*text));
}

void TransitAnalysisPage::copyOverlayLegend()
{
    // The legend is fixed text, so unlike the transits list it needs no snapshot.
    copyToClipboard(this, QString::fromStdString(overlayLegendCopyText()));
}

// The page is returned without a parent; the caller has to place it in a widget tree or delete it.
QWidget* makeTransitAnalysisPage(const AnalysisPageContext& context)
{
    return new TransitAnalysisPage(context.services, context.cast);
}

} // namespace velari::screens

#include "moc_transit_analysis_page.cpp"
