/*
 * Shows a tip of at most three lines above a flow of question chips. The tip is loaded for the
 * first kundli, or without one for the default city, and the load's changed signal redraws the
 * card. Each redraw sets title, chip labels and tip in the current language, so the constructor
 * makes them with empty texts and a change of language needs no new widgets.
 */
#include "screens/home/dashboard/guru_tip_card.h"

#include "app/clock/clock.h"
#include "app/format/qt_text.h"
#include "app/theme/app_colors.h"
#include "screens/home/dashboard/home_card.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/layout/flow_layout.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

// The text the load keeps for an error is English and serves render as a flag alone: it shows the
// invitation in the chosen language instead.
GuruTipCard::GuruTipCard(const ScreenServices& services, HomeSources::Tip source,
    std::function<void(const std::optional<QString>&)> onAsk, QWidget* parent)
    : QWidget(parent)
    , m_clock(services.clock)
    , m_source(std::move(source))
    , m_load(services.engineLane,
          [](const std::exception_ptr&) { return app::toQString(guruInvitationTip().en); })
    , m_card(new WidthLending<AppCard>(QMargins(16, 16, 16, 16), this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    BrandLogo::Look look;
    look.background = app::withOpacity(app::BrandColor::Saffron, 0.15);
    look.padding = QMarginsF(6, 6, 6, 6);
    row->addWidget(new BrandLogo(40, look, m_card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    m_title = makeLabel(QString(), app::bodyTextStyle(std::nullopt, 16, QFont::Medium), m_card);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_tip = new ClampedLabel(QString(), 3, m_card);
    applyTextStyle(m_tip, secondaryTextStyle(13));
    column->addWidget(m_tip);
    row->addLayout(column, 1);
    m_card->body()->addLayout(row);

    auto* chipBox = new QWidget(m_card);
    auto* flow = new FlowLayout(chipBox, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const GuruChip& chip : guruChips()) {
        auto* button = new Chip(QString(), ChipKind::action, chipBox);
        button->setFont(app::fontOf(app::bodyTextStyle(std::nullopt, 11), button->font()));
        // Copied for the handler, which outlives the loop's chip. A chip without a question passes
        // none on to onAsk.
        const std::optional<QString> question = chip.question;
        connect(button, &Chip::clicked, this, [onAsk, question] {
            if (onAsk) onAsk(question);
        });
        flow->addWidget(button);
        // Kept in the order of guruChips(), as render pairs buttons and labels by index.
        m_chips.push_back(button);
    }
    m_card->body()->addSpacing(12);
    m_card->body()->addWidget(chipBox);

    connect(&m_load, &LoadableState::changed, this, &GuruTipCard::render);
    render();
}

QSize GuruTipCard::sizeHint() const
{
    return widthLendingSizeHint(*this).value_or(QWidget::sizeHint());
}

void GuruTipCard::setInputs(const TipCardInputs& inputs)
{
    if (m_inputs == inputs) return;
    m_inputs = inputs;
    m_load.clear();
    start();
    render();
}

// start and render both ask this, so a card that has not started a load for want of a city shows
// the loading text and not an empty tip.
bool GuruTipCard::waitsForCity() const
{
    // The tip of a kundli needs no city; the tithi's tip waits for the list.
    return m_inputs && !m_inputs->firstKundli && !m_inputs->city;
}

QString GuruTipCard::inLocale(const engine::BilingualText& text) const
{
    const engine::InterpretationLocale locale
        = m_inputs ? m_inputs->locale : engine::InterpretationLocale::en;
    return app::toQString(text.resolve(locale));
}

QString GuruTipCard::titleText() const
{
    return m_title->text();
}

// Gives the whole tip, even where the label shows it cut.
QString GuruTipCard::tipText() const
{
    return m_tip->fullText();
}

void GuruTipCard::start()
{
    if (!m_inputs || waitsForCity()) return;
    const HomeSources::Tip source = m_source;
    const TipCardInputs inputs = *m_inputs;
    const engine::Instant now = m_clock.now();
    m_load.run([source, inputs, now] {
        return source(inputs.firstKundli, inputs.city, inputs.preferences, inputs.locale, now);
    });
}

void GuruTipCard::render()
{
    m_title->setText(inLocale({ "Velari Guru", "Velari Guru" }));
    const std::vector<GuruChip> chips = guruChips();
    for (std::size_t i = 0; i < chips.size() && i < m_chips.size(); ++i)
        m_chips[i]->setText(inLocale(chips[i].label));
    QString tip;
    // A failed city list matters when there is no kundli. It is tested before waitsForCity, which
    // is true as well while the city is missing; the other way round the card would go on saying
    // that it loads.
    const bool cityFailed = m_inputs && !m_inputs->cityError.isEmpty() && !m_inputs->firstKundli;
    if (cityFailed || (m_load.error() && !m_load.isLoading()))
        tip = inLocale(guruInvitationTip());
    else if (m_load.isLoading() || !m_inputs || waitsForCity())
        tip = inLocale({ "Loading today's tip…", "आज का सुझाव लोड हो रहा है…" });
    else if (m_load.value())
        tip = inLocale(*m_load.value());
    m_tip->setFullText(tip);
}

} // namespace velari::screens

#include "moc_guru_tip_card.cpp"
