/*
 * Builds the widgets that show a calculator run: one card per kind of result, plus the waiting,
 * idle and error states. calculatorResultCard visits the result variant, and overload resolution
 * picks the card function for the type it holds; that function fills a CardBuilder and hands out
 * its AppCard. CalculatorResultView puts the card in its own column, adds the disclaimer when
 * asked, and fades in when the kind of result has changed. Biorhythm percentages and the birth
 * yogini's name come from the text helpers, so the cards and the plain-text summary print them
 * alike.
 */
#include "screens/tools/calculators/calculator_result_cards.h"

#include "app/format/date_format.h"
#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/info_line.h"
#include "screens/kit/blocks/info_table.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/tinted_box.h"
#include "screens/tools/calculators/biorhythm_graph.h"
#include "screens/tools/calculators/calculator_result_text.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velari::screens {

namespace {

    const QColor Grey(0x5C, 0x5C, 0x6F);
    const QColor Green(0x2E, 0x7D, 0x32);
    const QColor Orange(0xF5, 0x7C, 0x00);
    const QColor Red(0xC6, 0x28, 0x28);
    const QColor DeepOrange(0xE6, 0x51, 0x00);
    const QColor Maroon(0x7B, 0x1E, 0x1E);
    constexpr Icon CheckCircle { 0xE86C };
    constexpr Icon RadioUnchecked { 0xE836 };
    constexpr Icon Label { 0xE892 };
    constexpr Icon Diamond { 0xEAD5 };
    constexpr Icon Spa { 0xEB4C };

    // The result card: a column of blocks in an app card.
    struct CardBuilder {
        // Starts without a parent, and the builder does not delete it, so whoever receives the
        // card must place it in a layout or delete it.
        AppCard* card = new AppCard(QMargins(16, 16, 16, 16));

        void big(const QString& text)
        {
            QLabel* label = makeLabel(text, app::headingTextStyle(26), card);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            card->body()->addWidget(label);
        }
        // Pass centred as false for full sentences, as the Sade Sati card does; short captions
        // keep the centre.
        void caption(const QString& text, bool centred = true)
        {
            QLabel* label = makeLabel(text, secondaryTextStyle(13), card);
            if (centred) label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            card->body()->addWidget(label);
        }
        void rows(std::vector<InfoTableRow> rows)
        {
            card->body()->addWidget(new InfoTable(std::move(rows), card));
        }
        void paragraph(const QString& title, const QString& text, const QColor& colour = Maroon)
        {
            card->body()->addWidget(new InfoLine(title, text, Icons::info, colour, card));
        }
        // The section joins the card empty and is returned so that the caller can fill it with
        // addChild. The card owns it, so callers must not delete it.
        SectionCard* section(const QString& title, const QColor& colour = Maroon)
        {
            auto* made
                = new SectionCard({ title, std::nullopt, Label, colour, {}, {}, nullptr }, card);
            card->body()->addWidget(made);
            return made;
        }
        // For widgets made without a parent: the layout gives them one when they are added. The
        // order of calls is the order on screen.
        void add(QWidget* widget) { card->body()->addWidget(widget); }
    };

    // Drops the time of day and spells the month as a name, unlike shortDate, which the plain-text
    // summary uses for the same periods.
    QString yoginiDate(const engine::CivilDateTime& date)
    {
        return app::toQString(app::formatDatePattern(date.date(), "d MMM yyyy"));
    }

    // First of the overloads that calculatorResultCard chooses among by type. They must stay above
    // it: its lambda looks up the name where it is written, and the later argument-dependent
    // lookup searches the engine namespace of the result types, not this one.
    QWidget* card(const engine::AscendantResult& r)
    {
        CardBuilder b;
        b.big(app::toQString(r.sign));
        b.rows({ { Icons::star, QStringLiteral("Degree"), app::toQString(r.degreeText) },
            { Icons::wbSunny, QStringLiteral("Lagna lord"), app::toQString(r.lord) } });
        b.paragraph(QStringLiteral("About your Lagna"),
            app::toQString(r.sign) + QStringLiteral(" rising at ") + app::toQString(r.degreeText)
                + QStringLiteral(" shapes physique, vitality, and how you meet the world. Lord ")
                + app::toQString(r.lord) + QStringLiteral(" colours the ascendant themes."));
        return b.card;
    }

    QWidget* card(const engine::MoonSignResult& r)
    {
        CardBuilder b;
        b.big(app::toQString(r.moonSign));
        b.rows({ { Icons::star, QStringLiteral("Varna"), app::toQString(r.varna) },
            { Icons::star, QStringLiteral("Vashya"), app::toQString(r.vashya) },
            { Icons::star, QStringLiteral("Gana"), app::toQString(r.gana) },
            { Icons::star, QStringLiteral("Deity"), app::toQString(r.deity) } });
        return b.card;
    }

    QWidget* card(const engine::NakshatraCalculatorResult& r)
    {
        CardBuilder b;
        b.big(app::toQString(r.nakshatra));
        b.caption(QStringLiteral("Pada %1").arg(r.pada));
        b.rows({ { Icons::star, QStringLiteral("Lord"), app::toQString(r.lord) },
            { Icons::star, QStringLiteral("Deity"), app::toQString(r.deity) },
            { Icons::star, QStringLiteral("Yoni"), app::toQString(r.yoni) },
            { Icons::star, QStringLiteral("Nadi"), app::toQString(r.nadi) } });
        return b.card;
    }

    // The banner has three verdicts and the summary two colours, so they can differ: with
    // cancelled true and present false, the banner is grey and the summary green.
    QWidget* card(const engine::DoshaCalculatorResult& r)
    {
        CardBuilder b;
        const QString title = app::toQString(r.title);
        // Tested first because cancellation outranks presence: a dosha flagged both ways reads as
        // cancelled, not as present.
        if (r.cancelled)
            b.add(new CalculatorStatusBanner(
                title + QStringLiteral(": Cancelled / mitigated"), false, true));
        else if (r.present)
            b.add(new CalculatorStatusBanner(title + QStringLiteral(": Present"), false, false));
        else
            b.add(new CalculatorStatusBanner(title + QStringLiteral(": Not present"), true, false));
        b.paragraph(
            QStringLiteral("Summary"), app::toQString(r.summary), r.present ? Orange : Green);
        // Without checks the whole section is left out, so no empty heading appears.
        if (!r.checks.empty()) {
            SectionCard* rules = b.section(QStringLiteral("Rules checked"));
            for (const engine::DoshaCheck& check : r.checks)
                rules->addChild(new CalculatorRuleRow(app::toQString(check.label), check.holds));
        }
        if (r.remedy) b.paragraph(QStringLiteral("Suggested remedy"), app::toQString(*r.remedy));
        return b.card;
    }

    QWidget* card(const engine::SadeSatiResult& r)
    {
        CardBuilder b;
        // Favourable is the reverse of active here: an active period gives the orange banner, an
        // inactive one the green.
        b.add(new CalculatorStatusBanner(r.isActive ? QStringLiteral("Sade Sati: Active")
                                                    : QStringLiteral("Sade Sati: Inactive"),
            !r.isActive, false));
        b.rows({ { Icons::schedule, QStringLiteral("Phase"), app::toQString(r.phase) },
            { Icons::star, QStringLiteral("Moon sign"), app::toQString(r.moonSign) } });
        // The length is one of two fixed figures picked by isActive, 75 or 10 out of 100, not a
        // strength worked out from the transit.
        b.add(new ValueBar(QStringLiteral("Saturn transit intensity"), r.isActive ? 75.0 : 10.0,
            100.0, std::nullopt, r.isActive ? Orange : Green));
        b.caption(r.isActive
                ? QStringLiteral("Saturn is transiting the sign before, over, or after "
                                 "your natal Moon — a consolidation period in tradition.")
                : QStringLiteral("Saturn is not in the Sade Sati zone relative to your "
                                 "Moon sign today."),
            false);
        return b.card;
    }

    // The birth yogini is printed in either case, as a dash when the result has none; the running
    // and upcoming sections appear only when there is something to put in them.
    QWidget* card(const engine::YoginiDashaResult& r)
    {
        CardBuilder b;
        b.big(birthYoginiText(r));
        b.caption(QStringLiteral("Birth Yogini"));
        if (r.current) {
            SectionCard* running = b.section(QStringLiteral("Running Maha"));
            running->addChild(makeLabel(app::toQString(r.current->name) + QChar('\n')
                    + yoginiDate(r.current->start) + QStringLiteral(" – ")
                    + yoginiDate(r.current->end),
                app::bodyTextStyle({}, 14)));
        }
        if (!r.upcoming.empty()) {
            SectionCard* upcoming = b.section(QStringLiteral("Upcoming periods"));
            for (const engine::YoginiPeriodSpan& next : r.upcoming)
                upcoming->addChild(makeLabel(app::toQString(next.name) + QStringLiteral(": ")
                        + yoginiDate(next.start) + QStringLiteral(" – ") + yoginiDate(next.end),
                    app::bodyTextStyle({}, 14)));
        }
        return b.card;
    }

    QWidget* card(const engine::AtmakarakaResult& r)
    {
        CardBuilder b;
        b.big(app::toQString(r.planet));
        b.caption(QStringLiteral("Atmakaraka"));
        b.rows({ { Icons::star, QStringLiteral("Karakamsha"), app::toQString(r.karakamshaSign) },
            { Icons::place, QStringLiteral("House"),
                QStringLiteral("H%1").arg(r.karakamshaHouse) } });
        b.paragraph(QStringLiteral("Soul significator"), app::toQString(r.text));
        return b.card;
    }

    QWidget* card(const engine::IshtaDevtaCalculatorResult& r)
    {
        CardBuilder b;
        b.big(app::toQString(r.deity));
        b.rows({ { Icons::wbSunny, QStringLiteral("Lord"), app::toQString(r.lord) },
            { Icons::star, QStringLiteral("Karakamsha"), app::toQString(r.karakamshaSign) },
            { Icons::star, QStringLiteral("12th from KM"), app::toQString(r.twelfthSign) } });
        b.paragraph(QStringLiteral("Ishta Devta theme"), app::toQString(r.text));
        return b.card;
    }

    // The first entry alone is framed, so the order of the recommendations decides which stone
    // stands out; nothing here sorts them. An empty list gives a card without blocks.
    QWidget* card(const engine::GemstoneResult& r)
    {
        CardBuilder b;
        b.card->body()->setSpacing(10);
        bool first = true;
        for (const engine::GemstoneRecommendation& gem : r.recommendations) {
            QString body = app::toQString(gem.stone) + QChar('\n') + app::toQString(gem.reason);
            // The finger stands for the whole wearing advice: when it is empty, metal and day are
            // left out too, even if they are set.
            if (!gem.finger.empty())
                body += QStringLiteral("\nWear: ") + app::toQString(gem.finger)
                    + QStringLiteral(", ") + app::toQString(gem.metal) + QStringLiteral(", ")
                    + app::toQString(gem.day);
            auto* line = new InfoLine(app::toQString(gem.title), body, Diamond, DeepOrange);
            if (first) {
                // The first stone is the one to begin with: framed in orange.
                auto* frame = new QWidget;
                // Ties the frame to the #firstGem selector below, which keeps the border from
                // spreading to the child widgets. The two names must change together.
                frame->setObjectName(QStringLiteral("firstGem"));
                // Asks Qt to draw the style sheet's box for this plain widget.
                frame->setAttribute(Qt::WA_StyledBackground);
                // The hex colour is the same value as Orange above, written out as text, so a
                // change to one does not reach the other.
                frame->setStyleSheet(QStringLiteral(
                    "#firstGem { border: 1px solid #F57C00; border-radius: 12px; }"));
                auto* inner = new QVBoxLayout(frame);
                // Keeps the content clear of the one-pixel border.
                inner->setContentsMargins(2, 2, 2, 2);
                inner->addWidget(line);
                b.add(frame);
                first = false;
            } else {
                b.add(line);
            }
        }
        return b.card;
    }

    // The primary bead is marked in its title and not by position, so each bead with the flag set
    // gets the mark, wherever it stands in the list.
    QWidget* card(const engine::RudrakshaResult& r)
    {
        CardBuilder b;
        for (const engine::RudrakshaRecommendation& bead : r.recommendations)
            b.add(new InfoLine(QStringLiteral("%1-mukhi").arg(bead.mukhi)
                    + (bead.isPrimary ? QStringLiteral(" (primary)") : QString()),
                app::toQString(bead.planet) + QStringLiteral(": ") + app::toQString(bead.benefit)
                    + QChar('\n') + app::toQString(bead.reason),
                Spa, Maroon));
        return b.card;
    }

    QWidget* card(const engine::BiorhythmResult& r)
    {
        CardBuilder b;
        // The printed value is made from the number before its sign is dropped: -62.4 fills the
        // bar to 62.4 of 100 and prints as -62%.
        const auto bar = [&b](const QString& label, double value, const QColor& colour) {
            // The bar shows how strong the phase is; the sign is in the printed value.
            b.add(new ValueBar(label, std::abs(value), 100.0, biorhythmPercent(value), colour));
        };
        bar(QStringLiteral("Physical (23-day)"), r.reading.physical, Red);
        bar(QStringLiteral("Emotional (28-day)"), r.reading.emotional, Green);
        bar(QStringLiteral("Intellectual (33-day)"), r.reading.intellectual, DeepOrange);
        // The bars take the reading's three single values, while the graph takes its series.
        b.add(new BiorhythmGraph(r.reading.series));
        return b.card;
    }

} // namespace

// Cancelled outranks favourable when the colour is picked, so both flags together still give grey.
// The colour is settled in the initialiser list because the shade of the label text in the body is
// derived from it.
CalculatorStatusBanner::CalculatorStatusBanner(
    const QString& text, bool favourable, bool cancelled, QWidget* parent)
    : QWidget(parent)
    , m_colour(cancelled   ? Grey
              : favourable ? Green
                           : Orange)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    m_text = makeLabel(text, app::bodyTextStyle(smallTextShade(m_colour), 15, QFont::Medium), this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    row->addWidget(m_text);
    // Puts the verdict on the banner itself for assistive technology, not just on the label inside
    // it.
    setAccessibleName(text);
}

QString CalculatorStatusBanner::text() const
{
    return m_text->text();
}

// Qt paints a parent before its children, so the tint lies behind the text.
void CalculatorStatusBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTintedBox(painter, QRectF(rect()), m_colour, 0.12, 0.35, 12);
}

// The icon changes its shape along with its colour, so the outcome can be read without telling
// green from grey.
CalculatorRuleRow::CalculatorRuleRow(const QString& label, bool satisfied, QWidget* parent)
    : QWidget(parent)
    , m_satisfied(satisfied)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        toQIcon(satisfied ? CheckCircle : RadioUnchecked, satisfied ? Green : Grey).pixmap(18, 18));
    // Top alignment keeps the icon beside the first line when a long label wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = makeLabel(label, app::bodyTextStyle({}, 14), this);
    text->setWordWrap(true);
    // A floor of one line of text plus 2 pixels, so that a tight layout cannot squeeze the
    // wrapping label below a full line.
    text->setMinimumHeight(text->fontMetrics().height() + 2);
    row->addWidget(text, 1);
}

// The callback is moved into the click handler and lives as long as that connection, so whatever
// it captures must stay valid for as long as the card can be clicked.
CalculatorErrorCard::CalculatorErrorCard(
    const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 14, 16, 14), this);
    outer->addWidget(card);
    // Made without a parent; addLayout on the card body adopts it further down. The icon and the
    // message have the card as parent from the start.
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(toQIcon(Icons::errorOutline, Red).pixmap(22, 22));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_message = makeLabel(message, secondaryTextStyle(14), card);
    m_message->setWordWrap(true);
    row->addWidget(m_message, 1);
    card->body()->addLayout(row);
    m_retry = new QPushButton(QStringLiteral("Retry"), card);
    m_retry->setProperty("variant", "outlined");
    // With this as context the connection ends with the error card. An empty callback is allowed:
    // the button still shows, and a click does nothing.
    connect(m_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) onRetry();
    });
    card->body()->addWidget(m_retry, 0, Qt::AlignLeft);
}

QString CalculatorErrorCard::message() const
{
    return m_message->text();
}

CalculatingPlaceholder::CalculatingPlaceholder(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    // The inner card brings its own padding, so the outer layout adds none. The idle and error
    // widgets do the same, which keeps their edges in line.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 24, 16, 24), this);
    outer->addWidget(card);
    card->body()->addWidget(new CircularProgress(32, card), 0, Qt::AlignHCenter);
    // The constant ends in an ellipsis character, which takes several bytes in UTF-8; read as
    // Latin-1 it would come out as several wrong characters.
    QLabel* text = makeLabel(QString::fromUtf8(CalculatingText), secondaryTextStyle(13), card);
    text->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(text);
}

CalculatorIdlePlaceholder::CalculatorIdlePlaceholder(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(16, 24, 16, 24), this);
    outer->addWidget(card);
    // Latin-1 suffices while the constant is plain ASCII. A dash or an ellipsis in it would call
    // for fromUtf8, as used for the other two texts.
    QLabel* text
        = makeLabel(QString::fromLatin1(IdlePlaceholderText), secondaryTextStyle(13), card);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    card->body()->addWidget(text);
}

// The visit needs an overload for each alternative, so a new result type that none accepts fails
// to compile here. The returned widget has no parent and belongs to the caller.
QWidget* calculatorResultCard(const engine::CalculatorResult& result)
{
    return std::visit([](const auto& r) { return card(r); }, result);
}

// The type index is the position of the held alternative in the variant, and typeIndex() reports
// it so that it can be passed as previousTypeIndex to the next view. Index 3 after 3 appears at
// once, 3 after 5 fades in. The default of -1 equals no valid index, so a view made without it
// fades in as well.
CalculatorResultView::CalculatorResultView(const engine::CalculatorResult& result,
    bool showDisclaimer, QWidget* parent, int previousTypeIndex)
    : QWidget(parent)
    , m_typeIndex(static_cast<int>(result.index()))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_card = calculatorResultCard(result);
    // Adding the parentless card to this layout makes the view its parent, and so its owner.
    column->addWidget(m_card);
    // Without a disclaimer the pointer stays null, so users of disclaimer() have to check it.
    if (showDisclaimer) {
        m_disclaimer
            = makeLabel(QString::fromUtf8(RemedyDisclaimerText), secondaryTextStyle(11), this);
        m_disclaimer->setAlignment(Qt::AlignCenter);
        m_disclaimer->setWordWrap(true);
        column->addWidget(m_disclaimer);
    }
    if (previousTypeIndex != m_typeIndex) {
        // A result of another kind fades in.
        auto* effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", this);
        fade->setDuration(200);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // Removing the effect also deletes it, and the view goes back to painting directly instead
        // of through an offscreen image.
        connect(fade, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
        // The animation deletes itself when it stops; as a child of the view it also goes when the
        // view is destroyed in mid-fade.
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Searches the whole tree of children, so the disclaimer is included when there is one. Icon
// labels hold a pixmap and no text, and the test skips them; wording that a widget paints itself,
// without a QLabel, is not found.
QStringList CalculatorResultView::texts() const
{
    QStringList out;
    for (const QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty()) out << label->text();
    return out;
}

} // namespace velari::screens

#include "moc_calculator_result_cards.cpp"
