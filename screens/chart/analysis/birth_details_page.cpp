/*
 * Shows the birth details of a chart as cards of label and value rows. Avakhada and Arudha values
 * are calculated directly whenever the body is built, while the upagrahas are loaded through
 * m_upagrahas, whose changed signal makes the page build itself again. Every update replaces the
 * whole body, so a card is never altered in place. showChart swaps in another chart and loads the
 * upagrahas again only when the chart differs.
 */
#include "screens/chart/analysis/birth_details_page.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/avakhada/avakhada_chakra.h"
#include "engine/jaimini/arudha.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/label_value_row.h"
#include "screens/kit/blocks/scrollable_body.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/layout/max_width_box.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velari::screens {

namespace {
    constexpr Icon DetailsIcon { 0xE88E }; // info

    SectionCard* rowsCard(
        const QString& title, Icon icon, const std::vector<std::pair<QString, QString>>& rows)
    {
        auto* card = new SectionCard({ .title = title, .icon = icon, .color = brand::Maroon });
        for (const auto& [label, value] : rows)
            card->addChild(new LabelValueRow(label, value));
        return card;
    }
} // namespace

// A position in Leo in house 5 reads "Leo · H5 · " followed by its degrees within the sign.
QString upagrahaRowValue(const engine::UpagrahaPosition& position)
{
    return app::toQString(position.sign) + " · H" + QString::number(position.house) + " · "
        + QString::fromStdString(app::formatDegreesInSign(position.longitude));
}

BirthDetailsPage::BirthDetailsPage(const ScreenServices& services,
    const app::KundliProfile& profile, const engine::VedicChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_service(services.engine)
    , m_router(&services.router)
    , m_profile(profile)
    , m_chart(chart)
    , m_upagrahas(services.engineLane, services.engine)
{
    // This layout has to exist before the first rebuild, which adds the body to it through
    // layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Connected before the load starts so that no change is missed. The constructor does not call
    // rebuild itself: the first body comes from this signal.
    connect(&m_upagrahas, &LoadableState::changed, this, [this] { rebuild(); });
    loadUpagrahas();
}

void BirthDetailsPage::showChart(const app::KundliProfile& profile, const engine::VedicChart& chart)
{
    // Has to be worked out before the members are overwritten. Charts count as the same when
    // profile, time, number of planets and ascendant agree; the loaded upagrahas are then kept,
    // and the other cards are still rebuilt from the new chart.
    const bool other = !(profile == m_profile) || !(chart.dateTime == m_chart.dateTime)
        || chart.planets.size() != m_chart.planets.size()
        || chart.houses.ascendant != m_chart.houses.ascendant;
    m_profile = profile;
    m_chart = chart;
    if (other)
        loadUpagrahas();
    else
        rebuild();
}

void BirthDetailsPage::loadUpagrahas()
{
    // A source set on the page takes the place of the engine's calculation.
    Source source = m_source;
    if (!source) {
        // The function holds the service's address and not this, so the job does not read the
        // page's members. The service has to outlive the job.
        const app::JyotishService* service = &m_service;
        source = [service](const engine::VedicChart& chart) {
            return service->engine().upagrahaCalculator().calculateUpagrahas(chart);
        };
    }
    // The job gets its own copy, so showChart can replace m_chart while a load is still pending.
    const engine::VedicChart chart = m_chart;
    // A failure reads as the friendly text with a retry; an empty map stays
    // the engine's answer for a chart without the Sun or the Moon.
    m_upagrahas.run([source, chart] { return source(chart); });
}

void BirthDetailsPage::rebuild()
{
    // A retry button inside the old body can be what called this, so deleting the body at once
    // would destroy the sender during its own click. Hiding it takes it out of the layout right
    // away, and deleteLater frees it once control is back in the event loop.
    if (m_body != nullptr) {
        m_body->hide();
        m_body->deleteLater();
    }
    // The old card goes with the old body, so the pointer is cleared until the new card is built.
    m_upagrahaCard = nullptr;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({ .title = "Birth Details",
        .subtitle = "Avakhada, Arudha pads, and upagrahas",
        .icon = DetailsIcon,
        .color = brand::Maroon,
        .router = m_router }));
    column->addSpacing(16);
    try {
        addChartCards(body);
    } catch (...) {
        // The chart's own readings never escape into the event loop.
        const std::exception_ptr failure = std::current_exception();
        // The retry can be clicked long after this function has returned; the guarded pointer
        // turns null if the page is gone by then.
        QPointer<BirthDetailsPage> self(this);
        column->addWidget(new ErrorCard(
            QString::fromStdString(app::userMessageForError(failure, m_service)), [self] {
                if (self) self->rebuild();
            }));
        column->addSpacing(8);
    }
    // Kept outside the try block, so the upagrahas appear even when the chart's own cards fail.
    m_upagrahaCard = buildUpagrahaCard();
    column->addWidget(m_upagrahaCard);
    column->addStretch(1);

    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(pagePadding(windowWidthOf(this)));
    paddedLayout->addWidget(new MaxWidthBox(body));
    m_body = new ScrollableBody(padded, this);
    layout()->addWidget(m_body);
}

void BirthDetailsPage::addChartCards(QWidget* body)
{
    // The cast relies on rebuild having given the body a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // Both calculations run before the first card is added, so when either throws, the error card
    // stands alone and not below half a set of cards.
    const engine::AvakhadaChakra chakra = engine::AvakhadaCalculator().avakhadaChakra(m_chart);
    const std::vector<engine::ArudhaPada> padas = engine::ArudhaCalculator().arudhaPadas(m_chart);
    column->addWidget(rowsCard("Avakhada Chakra", Icons::star,
        { { "Lagna", app::toQString(engine::signDegreeText(m_chart.houses.ascendant)) },
            { "Varna", app::toQString(chakra.varna) }, { "Vashya", app::toQString(chakra.vashya) },
            { "Yoni", app::toQString(chakra.yoni) }, { "Gana", app::toQString(chakra.gana) },
            { "Nadi", app::toQString(chakra.nadi) }, { "Paya", app::toQString(chakra.paya) },
            { "Moon Sign", app::toQString(chakra.moonSign) },
            { "Moon Nakshatra",
                app::toQString(chakra.moonNakshatra) + " · Pada "
                    + QString::number(chakra.moonPada) } }));
    column->addSpacing(8);
    column->addWidget(rowsCard("Ghatak (Unfavourable)", Icons::errorOutline,
        { { "Ghatak Month", app::toQString(chakra.month) },
            { "Ghatak Day", app::toQString(chakra.weekday) } }));
    column->addSpacing(8);
    column->addWidget(rowsCard("Favourable Points", Icons::autoAwesome,
        { { "Lucky Number", QString::number(chakra.luckyNumber) },
            { "Lucky Color", app::toQString(chakra.colour) },
            { "Lucky Stone", app::toQString(chakra.stone) },
            { "Deity", app::toQString(chakra.deity) } }));
    column->addSpacing(8);
    // One row for each pada, as many as the calculator returns and in its order.
    std::vector<std::pair<QString, QString>> rows;
    for (const engine::ArudhaPada& pada : padas)
        rows.emplace_back(app::toQString(pada.label),
            app::toQString(pada.signName) + " · Arudha H" + QString::number(pada.house));
    column->addWidget(rowsCard("Arudha Padas", Icons::place, rows));
    column->addSpacing(8);
}

SectionCard* BirthDetailsPage::buildUpagrahaCard()
{
    auto* card
        = new SectionCard({ .title = "Upagrahas", .icon = Icons::wbSunny, .color = brand::Maroon });
    // Loading is tested first, so a value or error still held from an earlier run does not show
    // during a new one. The last branch takes what is left, including a load that succeeded with
    // an empty map.
    if (m_upagrahas.isLoading()) {
        auto* spinner = new QWidget(card);
        auto* row = new QHBoxLayout(spinner);
        row->addStretch(1);
        row->addWidget(new CircularProgress(36, spinner));
        row->addStretch(1);
        card->addChild(spinner);
    } else if (m_upagrahas.error()) {
        // The retry starts a new load with the chart held at that moment, which may not be the one
        // that failed; the card is then replaced through the changed signal.
        QPointer<BirthDetailsPage> self(this);
        card->addChild(new ErrorCard(*m_upagrahas.error(), [self] {
            if (self) self->loadUpagrahas();
        }));
    } else if (m_upagrahas.value() && !m_upagrahas.value()->empty()) {
        for (const auto& [name, position] : *m_upagrahas.value())
            card->addChild(new LabelValueRow(app::toQString(name), upagrahaRowValue(position)));
    } else {
        card->addChild(makeLabel("No upagraha data", secondaryTextStyle(13), card));
    }
    return card;
}

QWidget* makeBirthDetailsPage(const AnalysisPageContext& context)
{
    // The page is made without a parent, so the receiver has to place it in a widget tree or
    // delete it.
    return new BirthDetailsPage(context.services, context.cast.profile, context.cast.chart);
}

} // namespace velari::screens

#include "moc_birth_details_page.cpp"
