#include "screens/tools/numerology/numerology_reading_view.h"

#include "screens/drawing/small_caption.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/numerology/numerology_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace velari::screens {

namespace {

    const QColor DeepOrange(0xE6, 0x51, 0x00);
    const QColor Amber(0xF5, 0x7C, 0x00);
    const QColor Gold(0xC8, 0x96, 0x0C);
    const QColor Maroon(0x7B, 0x1E, 0x1E);
    const QColor Green(0x2E, 0x7D, 0x32);
    const QColor Red(0xC6, 0x28, 0x28);
    constexpr Icon Tag { 0xE54E }; // local_offer
    constexpr Icon Explore { 0xE87A };
    constexpr Icon Event { 0xE878 };
    constexpr Icon GridOn { 0xE3EC };
    constexpr Icon Numbers { 0xE400 }; // filter_9_plus

    constexpr std::array<const char*, 12> MonthAbbreviations { "Jan", "Feb", "Mar", "Apr", "May",
        "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    QString q(const std::string& text)
    {
        return QString::fromStdString(text);
    }

    QWidget* row(QWidget* first, QWidget* second)
    {
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(first, 1);
        layout->addWidget(second, 1);
        return box;
    }

} // namespace

NumerologyReadingView::NumerologyReadingView(
    const NumerologyReading& reading, const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , m_reading(reading)
    , m_clock(services.clock)
    , m_router(&services.router)
{
    const engine::NumerologyReport& report = m_reading.report;
    const engine::NumerologyNarrative& n = report.narrative;
    const QString nameNumber = numberOrDash(m_reading.nameNumber());
    const QString system = systemLabel(m_reading.system);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_copyLabel = numerologyCopyLabel(m_reading.name);
    m_copyText = numerologyReadingText(m_reading);
    m_copyBar = new CopyShareBar(m_clock, m_copyText, m_copyLabel, QStringLiteral("numerology"));
    SectionHeaderFields header;
    header.title = q(n.lifePathTitle);
    header.subtitle = QStringLiteral("Destiny %1 · Name %2 (%3) · Birthday %4")
                          .arg(n.lifePathNumber)
                          .arg(nameNumber, system)
                          .arg(n.birthDayNumber);
    header.icon = Numbers;
    header.color = DeepOrange;
    header.helpKey = QStringLiteral("numerology");
    header.router = m_router;
    header.trailing = m_copyBar;
    m_header = new SectionHeader(header, this);
    column->addWidget(m_header);

    auto tile = [this](const QString& label, std::optional<int> number, const QColor& colour,
                    bool compact) {
        auto* made = new NumerologyNumberTile(label, number, colour, compact);
        m_tiles.push_back(made);
        return made;
    };
    // In reading order: Destiny, Birth day, Chaldean, Pythagorean.
    QWidget* destiny = tile(QStringLiteral("Destiny"), report.lifePathNumber, DeepOrange, false);
    QWidget* birthDay = tile(QStringLiteral("Birth day"), n.birthDayNumber, Amber, false);
    column->addWidget(row(destiny, birthDay));
    QWidget* chaldean = tile(QStringLiteral("Chaldean"), report.chaldeanNumber, Gold, true);
    QWidget* pythagorean
        = tile(QStringLiteral("Pythagorean"), report.pythagoreanNumber, Maroon, true);
    column->addWidget(row(chaldean, pythagorean));

    auto* core = new SectionCard(
        { QStringLiteral("Core numbers"), std::nullopt, Tag, DeepOrange, {}, {}, m_router }, this);
    const QString nameTitle
        = n.nameNumberTitle ? QStringLiteral(" (") + q(*n.nameNumberTitle) + ")" : QString();
    addSection(core,
        QStringLiteral("Destiny · %1 (%2)").arg(report.lifePathNumber).arg(q(n.lifePathTitle)),
        q(n.lifePathText), DeepOrange);
    addSection(core, QStringLiteral("Personality · %1").arg(report.lifePathNumber),
        q(n.personality), DeepOrange);
    addSection(core, QStringLiteral("Soul urge · ") + nameNumber + nameTitle,
        q(n.soulUrge.value_or(engine::NameNeedsLatinLettersText)), DeepOrange);
    addSection(core, QStringLiteral("Birth day · %1").arg(n.birthDayNumber), q(n.birthDayText),
        DeepOrange);
    addSection(core, QStringLiteral("Chaldean vs Pythagorean"), q(n.nameNumbersText), DeepOrange);
    column->addWidget(core);

    auto* guidance = new SectionCard(
        { QStringLiteral("Life guidance"), std::nullopt, Explore, Maroon, {}, {}, m_router }, this);
    addSection(guidance, QStringLiteral("Strengths"), q(n.strengths), Green);
    addSection(guidance, QStringLiteral("Challenges"), q(n.challenges), Red);
    addSection(guidance, QStringLiteral("Career"), q(n.career), Maroon);
    addSection(guidance, QStringLiteral("Relationships"), q(n.relationships), Maroon);
    addSection(guidance, QStringLiteral("Health"), q(n.health), Maroon);
    addSection(guidance, QStringLiteral("Remedies & advice"),
        q(n.remedy) + QStringLiteral("\n\nLucky day: ") + q(n.luckyDay)
            + QStringLiteral("\nLucky gem: ") + q(n.luckyGems) + QStringLiteral("\nLucky colours: ")
            + q(n.luckyColours),
        Maroon);
    column->addWidget(guidance);

    const engine::PersonalCycle& cycle = report.cycle;
    auto* personal = new SectionCard(
        { QStringLiteral("Personal year & month"), std::nullopt, Event, Amber, {}, {}, m_router },
        this);
    const engine::PersonalYear& year = cycle.personalYear;
    addSection(personal,
        QStringLiteral("Personal year %1 · %2").arg(year.year).arg(year.number)
            + masterSuffix(year.isMaster) + QStringLiteral(" — ") + q(year.title),
        q(year.text), Amber);
    const engine::PersonalMonth& month = cycle.personalMonth;
    addSection(personal,
        QStringLiteral("Personal month %1 · %2")
                .arg(QString::fromLatin1(
                    MonthAbbreviations.at(static_cast<std::size_t>((month.month + 11) % 12))))
                .arg(month.number)
            + masterSuffix(month.isMaster) + QStringLiteral(" — ") + q(month.title),
        q(month.text), Amber);
    personal->addChild(
        makeLabel(QStringLiteral("Upcoming personal years"), app::bodyTextStyle({}, 13, 600)));
    for (const engine::PersonalYear& next : cycle.nextYears) {
        const QString line = QStringLiteral("%1: %2").arg(next.year).arg(next.number)
            + masterSuffix(next.isMaster) + QStringLiteral(" — ") + q(next.title);
        m_upcoming << line;
        personal->addChild(smallCaption(line));
    }
    column->addWidget(personal);

    auto* loShu = new SectionCard(
        { QStringLiteral("Lo Shu grid"), std::nullopt, GridOn, Gold, {}, {}, m_router }, this);
    if (!n.planesText.empty()) loShu->addChild(smallCaption(q(n.planesText)));
    m_loShu = new LoShuGridView(report.loShu);
    loShu->addChild(m_loShu);
    addSection(
        loShu, QStringLiteral("Missing digits"), q(n.missingText), Red, !n.missingLines.empty());
    for (const std::string& line : n.missingLines)
        loShu->addChild(smallCaption(q(line)));
    addSection(loShu, QStringLiteral("Repeated digits"), q(n.repeatedText), Green,
        !n.repeatedLines.empty());
    for (const std::string& line : n.repeatedLines)
        loShu->addChild(smallCaption(q(line)));
    column->addWidget(loShu);
}

ExpandableSection* NumerologyReadingView::addSection(QWidget* parent, const QString& title,
    const QString& body, const QColor& colour, bool highlighted)
{
    ExpandableSectionFields fields;
    fields.title = title;
    fields.body = body;
    fields.accentColor = colour;
    fields.highlighted = highlighted;
    fields.router = m_router;
    auto* section = new ExpandableSection(fields);
    static_cast<SectionCard*>(parent)->addChild(section);
    m_sections.push_back(section);
    m_sectionTitles << title;
    return section;
}

ExpandableSection* NumerologyReadingView::section(const QString& titlePrefix) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sectionTitles.at(static_cast<qsizetype>(i)).startsWith(titlePrefix))
            return m_sections[i];
    return nullptr;
}

} // namespace velari::screens
