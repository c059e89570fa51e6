/*
 * Lays out the result cards of a match, from the box of each partner to the closing
 * recommendations. In the MatchResultSection family, begin() creates the titled card and stores it
 * in m_section, and the add functions all end in addWidget(), which puts the widget into that
 * card; a subclass must therefore call begin() before it adds something. Sections whose input list
 * can be empty may return before begin() and then show no card. PartnerProfileCard stands outside
 * the family and draws its own frame, but shares the row and text helpers.
 */
#include "screens/tools/match/match_result_sections.h"

#include "app/format/qt_text.h"
#include "app/theme/text_styles.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr Icon MoonIcon { 0xE3A8 }; // "brightness_3"
    constexpr Icon HomeIcon { 0xE88A };
    constexpr Icon LightbulbIcon { 0xE90F };
    constexpr Icon ChildIcon { 0xEB41 }; // "child_care"
    // The same icon code is written out in ScoreInterpretationSection, because a constant in an
    // unnamed namespace cannot be used from another source file.
    constexpr Icon CheckIcon { 0xE86C }; // "check_circle"
    constexpr Icon ThumbIcon { 0xE8DC }; // "thumb_up"

    // Returns the label it was given, so that it can wrap a makeLabel() call inside a larger
    // expression.
    QLabel* wrapped(QLabel* label)
    {
        label->setWordWrap(true);
        return label;
    }

    // Small text in an accent colour takes its darker shade (4.5:1 on white).
    app::TextStyle textStyleOf(QRgb color, double size, int weight = 400)
    {
        // Size and weight go into the choice of shade as well as into the style, so the colour
        // suits the text as it is shown. QColor::fromRgb() ignores alpha, so a translucent value
        // would come out opaque.
        return app::bodyTextStyle(
            accentTextColor(QColor::fromRgb(color), size, weight), size, weight);
    }

    // A grey label column and its value, as the detail lines are set.
    QWidget* rowsWidget(const std::vector<MatchRow>& rows, int labelWidth)
    {
        auto* box = new QWidget;
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 2, 0, 2);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        int r = 0;
        for (const auto& row : rows) {
            auto* label = wrapped(makeLabel(row.label, textStyleOf(MatchColor::Grey, 12)));
            label->setMinimumWidth(labelWidth);
            // The label column may grow to 150 px before its text wraps: a labelWidth of 110 gives
            // 110 to 150, and 72 gives 72 to 150. The max() keeps the upper limit from falling
            // below the lower one if a width over 150 is passed.
            label->setMaximumWidth(std::max(labelWidth, 150));
            // Keeps the label beside the first line of a value that wraps over several.
            grid->addWidget(label, r, 0, Qt::AlignTop);
            grid->addWidget(
                wrapped(makeLabel(row.value, textStyleOf(0xFF1A1A2E, 13, QFont::Medium))), r, 1);
            ++r;
        }
        grid->setColumnStretch(1, 1);
        return box;
    }

    // Collects the text of the labels at every depth below root. Labels without text, such as
    // those that hold a pixmap, are passed over.
    QStringList labelTexts(const QWidget* root)
    {
        QStringList texts;
        // isVisibleTo() asks whether the label would show if root were shown, so the result is
        // right even before root is on screen. A plain isVisible() would then give an empty list.
        for (const QLabel* label : root->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->isVisibleTo(root)) texts << label->text();
        return texts;
    }

} // namespace

// ---- the family -----------------------------------------------------------------

MatchResultSection::MatchResultSection(QWidget* parent)
    : QWidget(parent)
{
    // The layout is made here and not in begin(), which fetches it through layout(). A section
    // that never calls begin() keeps it empty and without margins.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
}

// To be called once, before the add functions, which use m_section unchecked. A second call would
// put another card below the first and send later widgets there.
void MatchResultSection::begin(const QString& title, const std::optional<QString>& subtitle,
    Icon icon, QRgb color, const QString& topic, Router* router)
{
    m_section = new SectionCard(
        { title, subtitle, icon, QColor::fromRgb(color), {}, topic, router }, this);
    // children() is the card's own accessor here, giving something whose spacing can be set, and
    // not the object list of QObject::children().
    m_section->children()->setSpacing(6);
    layout()->addWidget(m_section);
}

QStringList MatchResultSection::texts() const
{
    return labelTexts(this);
}

void MatchResultSection::addWidget(QWidget* widget)
{
    m_section->addChild(widget);
}

void MatchResultSection::addRows(const std::vector<MatchRow>& rows)
{
    addWidget(rowsWidget(rows, 110));
}

// line.present picks the icon, its colour and its object name together: true gives an orange
// warning named markPresent, false a green check named markClear. The text colour is left to the
// caller. Both labels are returned so that a caller can restyle them, as
// ScoreInterpretationSection does.
MatchResultSection::MarkedLabels MatchResultSection::addMarked(
    const MarkedLine& line, double iconSize, QRgb textColor)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 1, 0, 1);
    h->setSpacing(8);
    // The cast cuts off a fraction, so a size of 16.5 would give a 16 px icon. The text stays at
    // size 13 whatever the icon size.
    auto* mark
        = makeIconLabel(line.present ? Icons::warning : CheckIcon, static_cast<int>(iconSize),
            QColor::fromRgb(line.present ? MatchColor::Orange : MatchColor::Green));
    mark->setObjectName(line.present ? QStringLiteral("markPresent") : QStringLiteral("markClear"));
    h->addWidget(mark, 0, Qt::AlignTop);
    auto* text = wrapped(makeLabel(line.text, textStyleOf(textColor, 13)));
    h->addWidget(text, 1);
    addWidget(row);
    return { mark, text };
}

QLabel* MatchResultSection::addText(const QString& text, QRgb color, int weight, double size)
{
    auto* label = wrapped(makeLabel(text, textStyleOf(color, size, weight)));
    addWidget(label);
    return label;
}

void MatchResultSection::addSummary(const std::string& summary)
{
    // An empty summary adds no label, which would otherwise leave a gap at the end of the card.
    // Callers can therefore pass the engine's text unchecked.
    if (!summary.empty()) addText(app::toQString(summary), MatchColor::Grey, 400, 12);
}

// ---- partner card ---------------------------------------------------------------

PartnerProfileCard::PartnerProfileCard(const QString& name, const QString& role,
    const engine::PartnerProfile& profile, const QColor& accent, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("partnerBox"));
    QColor fill = accent;
    fill.setAlphaF(0.06);
    QColor border = accent;
    border.setAlphaF(0.25);
    // HexArgb is needed to carry the alpha into the style sheet, as the default form of name()
    // drops it and the fill would turn solid. An accent of #800000 at 0.06 becomes #0f800000, and
    // at 0.25 #40800000.
    box->setStyleSheet(QStringLiteral("#partnerBox { background: %1; border: 1px solid %2; "
                                      "border-radius: 14px; }")
                           .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(makeIconLabel(Icons::person, 18, accent));
    auto* nameLabel
        = makeLabel(name, app::bodyTextStyle(smallTextShade(accent), 15, QFont::DemiBold));
    nameLabel->setObjectName(QStringLiteral("partnerName"));
    // Holds the full name, since the label's text is cut at the end of this constructor.
    nameLabel->setToolTip(name);
    header->addWidget(nameLabel);
    if (!role.isEmpty()) {
        auto* roleLabel = makeLabel(role, textStyleOf(MatchColor::Grey, 12));
        roleLabel->setObjectName(QStringLiteral("partnerRole"));
        header->addWidget(roleLabel);
    }
    // m_chip is assigned in this branch and nowhere else in the constructor, so it points to a
    // chip just for a Manglik partner.
    if (profile.isManglik) {
        auto* chip = makeLabel(QStringLiteral("Manglik"), textStyleOf(MatchColor::Orange, 11, 600));
        chip->setObjectName(QStringLiteral("manglikChip"));
        // The fourth rgba value runs to 255 here, so 38 is an opacity of about 15 %.
        chip->setStyleSheet(QStringLiteral("QLabel#manglikChip { background: rgba(245, 124, 0, "
                                           "38); border-radius: 8px; padding: 2px 8px; }"));
        m_chip = chip;
        header->addWidget(chip);
    }
    // Takes up the spare width, so that name, role and chip stay together on the left.
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(rowsWidget(partnerProfileRows(profile), 72));
    // The name is cut with an ellipsis to fit one line.
    const QFontMetrics metrics(nameLabel->font());
    // Measured with the label's own font, so this has to follow its styling. A name up to 200 px
    // wide stays as it is; a longer one is shortened, and texts() then returns the shortened form.
    nameLabel->setText(metrics.elidedText(name, Qt::ElideRight, 200));
}

QStringList PartnerProfileCard::texts() const
{
    return labelTexts(this);
}

// ---- Moon, 7th house, karakas, insights -----------------------------------------

MoonMatrixSection::MoonMatrixSection(
    const std::vector<engine::MoonComparisonRow>& rows, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Moon matrix"), QStringLiteral("Chandra kundli comparison basis"),
        MoonIcon, MatchColor::Maroon, QStringLiteral("nakshatra"), router);
    auto* table = new QFrame;
    table->setObjectName(QStringLiteral("moonTable"));
    // The header's top corners repeat the frame's radius of 8 px, so that its fill does not stick
    // out of the rounded border. The fill's alpha of 128 out of 255 is about half.
    table->setStyleSheet(QStringLiteral("#moonTable { border: 1px solid #E8D5C4; border-radius: "
                                        "8px; } #moonHeader { background: rgba(255, 243, 230, "
                                        "128); border-top-left-radius: 8px; "
                                        "border-top-right-radius: 8px; }"));
    auto* column = new QVBoxLayout(table);
    // A margin of 1 px keeps the lines off the frame's border, which the header's fill would
    // otherwise cover.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    // Builds one table line as a widget with a grid of its own. The heading goes through it as
    // well, so its columns follow the same rules as the data below.
    auto addLine = [&](const QString& a, const QString& b, const QString& c, bool header,
                       const QString& note) {
        auto* line = new QWidget;
        if (header) {
            line->setObjectName(QStringLiteral("moonHeader"));
            // Has the header widget paint the background that the #moonHeader rule gives it.
            line->setAttribute(Qt::WA_StyledBackground);
        }
        auto* grid = new QGridLayout(line);
        grid->setContentsMargins(10, 6, 10, 6);
        grid->setHorizontalSpacing(8);
        const auto cell = [&](const QString& text, int weight) {
            return wrapped(makeLabel(text,
                textStyleOf(header ? MatchColor::Grey : 0xFF1A1A2E, header ? 12 : 13, weight)));
        };
        // The first column is semi-bold in every line; the two values are semi-bold in the heading
        // and of normal weight below it.
        grid->addWidget(cell(a, header ? 600 : 600), 0, 0);
        grid->addWidget(cell(b, header ? 600 : 400), 0, 1);
        grid->addWidget(cell(c, header ? 600 : 400), 0, 2);
        grid->setColumnStretch(0, 2);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        // The note takes a second grid row across all three columns, so a long one does not widen
        // a value column. Without a note that row does not exist and takes no height.
        if (!note.isEmpty()) {
            auto* noteLabel = wrapped(makeLabel(note, textStyleOf(MatchColor::Grey, 11)));
            QFont italic = noteLabel->font();
            italic.setItalic(true);
            noteLabel->setFont(italic);
            grid->addWidget(noteLabel, 1, 0, 1, 3);
        }
        column->addWidget(line);
    };
    addLine(QStringLiteral("Factor"), QStringLiteral("A"), QStringLiteral("B"), true, {});
    for (const auto& row : rows)
        addLine(app::toQString(row.label), app::toQString(row.valueA), app::toQString(row.valueB),
            false, app::toQString(row.note));
    addWidget(table);
}

SeventhHouseSection::SeventhHouseSection(const engine::SeventhLordComparison& s, Router* router,
    engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("7th house analysis"), QStringLiteral("Partnership house · D1"), HomeIcon,
        MatchColor::DeepOrange, QStringLiteral("guna-milan"), router);
    // The rows come before the summary, an order that the karaka, D7 and D9 sections keep as well.
    addRows(seventhHouseRows(s, locale));
    addSummary(s.summary);
}

MarriageKarakasSection::MarriageKarakasSection(const engine::KarakaComparison& k, Router* router,
    engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Marriage karakas"), QStringLiteral("Venus · Jupiter · 7th lord"),
        Icons::favorite, MatchColor::Gold, QStringLiteral("guna-milan"), router);
    addRows(marriageKarakaRows(k, locale));
    addSummary(k.summary);
}

QColor matchInsightColor(engine::MatchInsightType type)
{
    // There is no default case, so a compiler that checks switches over enums can report a type
    // added later. Neutral leaves the switch and takes the orange below, as would a value outside
    // the enum.
    switch (type) {
    case engine::MatchInsightType::caution:
        return QColor::fromRgb(MatchColor::DeepOrange);
    case engine::MatchInsightType::strength:
        return QColor::fromRgb(MatchColor::Green);
    case engine::MatchInsightType::neutral:
        break;
    }
    return QColor::fromRgb(MatchColor::Orange);
}

KeyInsightsSection::KeyInsightsSection(
    const std::vector<engine::MatchInsight>& insights, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    // Returning before begin() leaves m_section uncreated, so nothing may be added to this section
    // afterwards.
    if (insights.empty()) return; // no card at all, not an empty one
    begin(QStringLiteral("Key insights"), QStringLiteral("Click to expand each note"),
        LightbulbIcon, MatchColor::Gold, QStringLiteral("guna-milan"), router);
    for (const auto& insight : insights) {
        ExpandableSectionFields fields;
        fields.title = app::toQString(insight.title);
        fields.body = app::toQString(insight.text);
        // The colour comes from the type of the single insight, so cautions and strengths can be
        // told apart within one card, whose own colour stays gold.
        fields.accentColor = matchInsightColor(insight.type);
        fields.highlighted = true;
        fields.helpTopic = QStringLiteral("guna-milan");
        fields.router = router;
        addWidget(new ExpandableSection(fields));
    }
}

// ---- Rajju, D7, D9, koota doshas ------------------------------------------------

RajjuSection::RajjuSection(
    bool hasRajjuDosha, const std::string& rajjuText, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    // The flag drives both the card and its mark: true gives a red card with an orange warning,
    // false a green card with a green check.
    begin(QStringLiteral("Rajju dosha"), QStringLiteral("Nakshatra limb compatibility"),
        Icons::gridOn, hasRajjuDosha ? MatchColor::Red : MatchColor::Green,
        QStringLiteral("nakshatra"), router);
    addMarked({ hasRajjuDosha, app::toQString(rajjuText) }, 22);
}

SaptamshaSection::SaptamshaSection(
    const engine::SaptamshaComparison& s, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Saptamsha (D7) analysis"), QStringLiteral("Progeny & children chart"),
        ChildIcon, MatchColor::DeepOrange, QStringLiteral("divisional-charts"), router);
    addRows(saptamshaRows(s));
    addSummary(s.summary);
}

NavamshaSection::NavamshaSection(
    const engine::NavamshaComparison& n, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Navamsha (D9) analysis"), QStringLiteral("Marriage chart comparison"),
        Icons::gridOn, MatchColor::Maroon, QStringLiteral("navamsha"), router);
    addRows(navamshaRows(n));
    addSummary(n.summary);
}

KootaDoshasCard::KootaDoshasCard(const std::vector<std::string>& lines, QWidget* parent)
    : MatchResultSection(parent)
{
    // Counts the lines passed in, so two lines read "2 flagged". An empty list still makes a card,
    // with "0 flagged", so a caller that wants none has to test for that first. The topic is empty
    // and the router null, as this card is given no help page to open.
    begin(QStringLiteral("Koota doshas"),
        QString::number(lines.size()) + QStringLiteral(" flagged"), Icons::warning, MatchColor::Red,
        QString(), nullptr);
    for (const auto& line : lines)
        addText(app::toQString(line), MatchColor::Grey);
}

// ---- recommendations --------------------------------------------------------------

RecommendationsSection::RecommendationsSection(
    const std::vector<std::string>& advice, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    // As with the key insights, an empty list leaves the section without a card, and m_section
    // must not be used then.
    if (advice.empty()) return;
    begin(QStringLiteral("Recommendations"), std::nullopt, ThumbIcon, MatchColor::DeepOrange,
        QStringLiteral("guna-milan"), router);
    for (const auto& entry : advice) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 1, 0, 1);
        h->setSpacing(2);
        // The bullet has a label of its own, so the wrapped lines of an entry line up under its
        // text and not under the bullet. The top alignment holds it at the first line.
        h->addWidget(makeLabel(QStringLiteral("• "), textStyleOf(MatchColor::DeepOrange, 13, 600)),
            0, Qt::AlignTop);
        h->addWidget(
            wrapped(makeLabel(app::toQString(entry), textStyleOf(MatchColor::Grey, 13))), 1);
        addWidget(row);
    }
}

} // namespace velari::screens

#include "moc_match_result_sections.cpp"
