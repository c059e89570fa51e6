/*
 * Shows a match result in widgets: a painted round score gauge, a card that puts it above the
 * verdict texts, and a list of koota rows that open and close. The constructors read the engine's
 * structs once and turn them into labels, bars and colours; the structs themselves are not kept.
 * After that the row's expanded flag is the state that changes, through toggle(), which the mouse
 * and the keys both reach. Optional parts are left out when their data is missing, so their
 * pointers stay null.
 */
#include "screens/tools/match/match_verdict_card.h"

#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"
#include "screens/tools/match/match_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr int GaugeSize = 160;
    // The koota captions may be Hindi: below 11 px the matras of Devanagari
    // (the ए-matra above all) blur into the letters.
    constexpr double MinDevanagariPx = 11;

    // The shared look of the secondary texts. Word wrap lets a long sentence grow downwards
    // instead of forcing the card or row to be wider.
    QLabel* greyLabel(const QString& text, double size, QWidget* parent = nullptr)
    {
        auto* label
            = makeLabel(text, app::bodyTextStyle(QColor::fromRgb(MatchColor::Grey), size), parent);
        label->setWordWrap(true);
        return label;
    }

} // namespace

// ---- gauge ----------------------------------------------------------------------

MatchScoreGauge::MatchScoreGauge(double score, int maxScore, QWidget* parent)
    : QWidget(parent)
    , m_score(score)
    , m_maxScore(maxScore)
    , m_fraction(maxScore > 0 ? std::clamp(score / maxScore, 0.0, 1.0) : 0.0)
{
    // m_fraction is already clamped here: 18 of 36 gives 0.5, 40 of 36 gives 1, and a maxScore of
    // 0 gives 0 without a division.
    setFixedSize(GaugeSize, GaugeSize);
    // The digits are painted, not held by a label, so a screen reader learns the score from this
    // name.
    setAccessibleName(scoreText() + QStringLiteral(" / ") + QString::number(maxScore));
}

QString MatchScoreGauge::scoreText() const
{
    return matchPointsText(m_score);
}

QColor MatchScoreGauge::progressColor() const
{
    // The colour follows the clamped fraction, not the raw points, so it agrees with the length of
    // the arc.
    return matchGaugeColor(m_fraction);
}

void MatchScoreGauge::paintGauge(QPainter& painter, int w, int h) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(w / 2.0, h / 2.0);
    // The radius comes from the width alone, so the box is taken to be square. At 160 pixels it is
    // 80 - 8 = 72; half of the 12 pixel pen adds 6, and the stroke ends 2 pixels inside the edge.
    const double r = w / 2.0 - 8;
    const QRectF square(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt measures arc angles counter-clockwise in 1/16 degrees; the gauge
    // starts at 135° clockwise from the x axis, i.e. -135° in Qt's sense.
    const int start = -135 * 16;
    QPen track(QColor::fromRgb(MatchColor::Cream), 12, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(track);
    // A negative span runs clockwise: from the lower left over the top to the lower right, which
    // leaves 90° open at the bottom.
    painter.drawArc(square, start, -270 * 16);
    // The progress is drawn over the track from the same start. With 27 of 36 the fraction is
    // 0.75, the sweep 202.5° and the span -3240 units. At zero nothing is drawn, not even a round
    // cap.
    if (m_fraction > 0) {
        QPen progress(progressColor(), 12, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(progress);
        painter.drawArc(square, start, -static_cast<int>(std::lround(sweepDegrees() * 16)));
    }
    QFont scoreFont = painter.font();
    scoreFont.setPixelSize(28);
    scoreFont.setWeight(QFont::Bold);
    painter.setFont(scoreFont);
    painter.setPen(QColor::fromRgb(MatchColor::DeepOrange));
    // The text boxes are fixed in pixels around the centre and do not scale with w and h. Both are
    // 80 wide, so a larger font needs larger boxes as well.
    painter.drawText(
        QRectF(c.x() - 40, c.y() - 20, 80, 34), Qt::AlignHCenter | Qt::AlignTop, scoreText());
    QFont maxFont = painter.font();
    maxFont.setPixelSize(14);
    maxFont.setWeight(QFont::Normal);
    painter.setFont(maxFont);
    painter.setPen(QColor::fromRgb(MatchColor::Grey));
    painter.drawText(QRectF(c.x() - 40, c.y() + 12, 80, 20), Qt::AlignHCenter | Qt::AlignTop,
        QStringLiteral("/ ") + QString::number(m_maxScore));
}

void MatchScoreGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGauge(painter, width(), height());
}

// ---- verdict card ---------------------------------------------------------------

MatchVerdictCard::MatchVerdictCard(const engine::MatchInsights& insights, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard(QMargins(24, 24, 24, 24));
    outer->addWidget(card);
    // The keys rest here after Calculate, which is disabled while it works.
    setObjectName(QStringLiteral("matchVerdict"));
    // StrongFocus accepts both Tab and a click, and code can set the focus here too.
    setFocusPolicy(Qt::StrongFocus);
    // The layout has no margins, so this widget's bounds are those of the card with its shadow;
    // the shadow margins are passed along for the ring to follow the card itself.
    showFocusRing(this, AppCard::Radius, QMarginsF(AppCard::shadowMargins()));
    QVBoxLayout* column = card->body();
    column->setSpacing(8);
    // The maximum is a constant here and not read from the insights. The gauge gets its parent
    // when the layout takes it in.
    m_gauge = new MatchScoreGauge(insights.totalScore, 36);
    column->addWidget(m_gauge, 0, Qt::AlignHCenter);
    m_label = makeLabel(matchVerdictLabel(insights.totalScore), app::headingTextStyle(24));
    m_label->setObjectName(QStringLiteral("verdictLabel"));
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setWordWrap(true);
    column->addWidget(m_label);
    // Without a count text no label is made, rather than an empty one that would still cost a line
    // and its spacing. Users of doshaCountLabel() must therefore check for null.
    if (auto count = kootaDoshaCountText(insights.kootas)) {
        m_doshaCount = makeLabel(*count,
            app::bodyTextStyle(
                smallTextShade(QColor::fromRgb(MatchColor::Orange)), 13, QFont::DemiBold));
        m_doshaCount->setObjectName(QStringLiteral("kootaDoshaCount"));
        m_doshaCount->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_doshaCount);
    }
    m_verdict = greyLabel(app::toQString(insights.verdict), 13);
    m_verdict->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_verdict);
}

// ---- breakdown ------------------------------------------------------------------

KootaRow::KootaRow(const engine::KootaScore& koota, QWidget* parent)
    : QWidget(parent)
    , m_color(kootaRowColor(koota))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(app::toQString(koota.name));
    setFocusPolicy(Qt::StrongFocus);
    // Keys and mouse end in the same toggle(), so the flag, the hidden part and the arrow cannot
    // drift apart.
    activateOnKeys(this, [this] { toggle(); });
    showFocusRing(this, 8);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    if (koota.isDosha) {
        m_warning = makeIconLabel(Icons::warning, 16, QColor::fromRgb(MatchColor::Red));
        header->addWidget(m_warning);
    }
    m_bar = new ValueBar(
        app::toQString(koota.name), koota.points, koota.maxPoints, kootaValueText(koota), m_color);
    // The stretch of 1 gives the bar the width that the icons leave over.
    header->addWidget(m_bar, 1);
    m_arrow = makeIconLabel(Icons::expandMore, 20, QColor::fromRgb(MatchColor::Grey));
    header->addWidget(m_arrow);
    column->addLayout(header);
    column->addWidget(greyLabel(app::toQString(koota.verdict), 11));
    if (!koota.weightLabel.empty())
        column->addWidget(greyLabel(app::toQString(koota.weightLabel), MinDevanagariPx));

    m_expandedPart = new QWidget;
    auto* more = new QVBoxLayout(m_expandedPart);
    more->setContentsMargins(0, 6, 0, 0);
    more->setSpacing(6);
    // One filled detail is enough for the box; the lines are then checked one by one, so an empty
    // partner leaves no bare "A: " or "B: ".
    if (!koota.detailA.empty() || !koota.detailB.empty()) {
        m_detailBox = new QWidget;
        m_detailBox->setObjectName(QStringLiteral("kootaDetailBox"));
        // Makes this plain widget paint the background its style sheet asks for.
        m_detailBox->setAttribute(Qt::WA_StyledBackground);
        // The selector names the box, so the labels inside do not take on the background and the
        // rounded corners.
        m_detailBox->setStyleSheet(
            QStringLiteral("#kootaDetailBox { background: rgba(255, 243, 230, 128); "
                           "border-radius: 6px; }"));
        auto* details = new QVBoxLayout(m_detailBox);
        details->setContentsMargins(8, 8, 8, 8);
        details->setSpacing(2);
        if (!koota.detailA.empty())
            details->addWidget(makeLabel(QStringLiteral("A: ") + app::toQString(koota.detailA),
                app::bodyTextStyle(QColor::fromRgb(MatchColor::Grey), MinDevanagariPx)));
        if (!koota.detailB.empty())
            details->addWidget(makeLabel(QStringLiteral("B: ") + app::toQString(koota.detailB),
                app::bodyTextStyle(QColor::fromRgb(MatchColor::Grey), MinDevanagariPx)));
        more->addWidget(m_detailBox);
    }
    if (!koota.explanation.empty()) {
        m_explanation = greyLabel(app::toQString(koota.explanation), MinDevanagariPx);
        // Starts from the label's own font, so the size and family set by greyLabel stay and just
        // the slant changes.
        QFont italic = m_explanation->font();
        italic.setItalic(true);
        m_explanation->setFont(italic);
        more->addWidget(m_explanation);
    }
    // Matches m_expanded, which starts as false. An explicitly hidden child also stays hidden when
    // the row itself is shown, and takes no room in the column.
    m_expandedPart->hide();
    column->addWidget(m_expandedPart);
}

void KootaRow::toggle()
{
    m_expanded = !m_expanded;
    m_expandedPart->setVisible(m_expanded);
    // The pixmap keeps the 20 pixel size given to the first arrow, so the header does not shift
    // when the row opens.
    m_arrow->setPixmap(toQIcon(
        m_expanded ? Icons::expandLess : Icons::expandMore, QColor::fromRgb(MatchColor::Grey))
                           .pixmap(QSize(20, 20)));
}

void KootaRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, and just inside the row, so dragging the pointer out before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

AshtakootaBreakdown::AshtakootaBreakdown(
    const std::vector<engine::KootaScore>& kootas, Router* router, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_section = new SectionCard({ QStringLiteral("Ashtakoota breakdown"),
        QStringLiteral("8 kootas · max 36 points · click to expand"), Icons::favorite,
        QColor::fromRgb(MatchColor::Maroon), {}, QStringLiteral("guna-milan"), router });
    outer->addWidget(m_section);
    // One row per entry, in the order given, so rows() has the same indices as the list. m_rows
    // holds plain pointers for lookup and deletes nothing.
    for (const auto& koota : kootas) {
        auto* row = new KootaRow(koota);
        m_rows.push_back(row);
        m_section->addChild(row);
    }
}

} // namespace velari::screens

#include "moc_match_verdict_card.cpp"
