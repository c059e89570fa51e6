/*
 * Lays out a finished numerology reading as one column: a header with the copy bar, two rows of
 * number tiles, then cards of expandable sections. The constructor does all of this from the
 * report it is given and computes no numbers itself. Tiles, sections, section titles and the
 * upcoming-year lines are also recorded as they are made, in display order, so they can be found
 * again later.
 */
#include "screens/tools/numerology/numerology_reading_view.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/format/qt_text.h"
#include "app/places/place_clock.h"
#include "reports/text/result_texts.h"
#include "screens/drawing/small_caption.h"
#include "screens/kit/actions/copy_share_bar.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"
#include "screens/tools/numerology/numerology_reading.h"
#include "screens/tools/numerology/numerology_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace velari::screens {

namespace {

    constexpr Icon Tag { 0xE54E }; // local_offer
    constexpr Icon Explore { 0xE87A };
    constexpr Icon Event { 0xE878 };
    constexpr Icon Numbers { 0xE400 }; // filter_9_plus

    // Both widgets get the same stretch, so they share the width evenly whatever their content.
    // The layout makes them children of the box, which has no parent until it is added to a
    // column.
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
    // This is the number of the reading's own system, or a dash when the name has none. The header
    // and the soul urge title use it, while the tiles below show both systems.
    const QString nameNumber = numberOrDash(m_reading.nameNumber());
    const QString system = systemLabel(m_reading.system);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_copyLabel = numerologyCopyLabel(m_reading.name);
    const app::AppSettings& settings = services.controller.settings();
    // A reading has no place: its text is stamped on UTC, as its "today" is.
    m_copyText = QString::fromStdString(
        reports::numerologyText(report, m_reading.name.toStdString(), m_reading.system,
            { app::PlaceClock().toPlaceTime(m_clock.now()), settings.use24HourTime,
                settings.includeExportFooter }));
    m_copyBar = new CopyShareBar(m_clock, m_copyText, m_copyLabel, QStringLiteral("numerology"));
    SectionHeaderFields header;
    header.title = app::toQString(n.lifePathTitle);
    // Each arg() fills the lowest markers left, and the two-argument call fills %2 and %3
    // together, so the order of the calls matters. A result reads "Destiny 5 · Name 3 (Chaldean) ·
    // Birthday 5".
    header.subtitle = QStringLiteral("Destiny %1 · Name %2 (%3) · Birthday %4")
                          .arg(n.lifePathNumber)
                          .arg(nameNumber, system)
                          .arg(n.birthDayNumber);
    header.icon = Numbers;
    header.color = brand::Saffron;
    header.helpKey = QStringLiteral("numerology");
    header.router = m_router;
    header.trailing = m_copyBar;
    m_header = new SectionHeader(header, this);
    column->addWidget(m_header);

    // Makes a tile and records it in m_tiles, so the order of the calls is the order of the list.
    auto tile = [this](const QString& label, std::optional<int> number, const QColor& colour,
                    bool compact) {
        auto* made = new NumerologyNumberTile(label, number, colour, compact);
        m_tiles.push_back(made);
        return made;
    };
    // In reading order: Destiny, Birth day, Chaldean, Pythagorean.
    QWidget* destiny
        = tile(QStringLiteral("Destiny"), report.lifePathNumber, brand::Saffron, false);
    // Tiles are made in statements of their own and not inside the row() call: C++ leaves the
    // order of evaluating arguments open, and m_tiles would follow it.
    QWidget* birthDay = tile(QStringLiteral("Birth day"), n.birthDayNumber, brand::Orange, false);
    column->addWidget(row(destiny, birthDay));
    // Either name number may be missing; the tile is then given an empty optional, not a zero.
    QWidget* chaldean = tile(QStringLiteral("Chaldean"), report.chaldeanNumber, brand::Gold, true);
    QWidget* pythagorean
        = tile(QStringLiteral("Pythagorean"), report.pythagoreanNumber, brand::Maroon, true);
    column->addWidget(row(chaldean, pythagorean));

    auto* core = new SectionCard(
        { QStringLiteral("Core numbers"), std::nullopt, Tag, brand::Saffron, {}, {}, m_router },
        this);
    // Stays empty without a name number title, so the soul urge heading then ends after the number
    // or dash.
    const QString nameTitle = n.nameNumberTitle
        ? QStringLiteral(" (") + app::toQString(*n.nameNumberTitle) + ")"
        : QString();
    // The engine's title is inserted last, so a percent sign in it cannot be taken for a marker by
    // a later arg().
    addSection(core,
        QStringLiteral("Destiny · %1 (%2)")
            .arg(report.lifePathNumber)
            .arg(app::toQString(n.lifePathTitle)),
        app::toQString(n.lifePathText), brand::Saffron);
    addSection(core, QStringLiteral("Personality · %1").arg(report.lifePathNumber),
        app::toQString(n.personality), brand::Saffron);
    // Without a soul urge text, the body tells the reader that the name needs Latin letters.
    addSection(core, QStringLiteral("Soul urge · ") + nameNumber + nameTitle,
        app::toQString(n.soulUrge.value_or(engine::NameNeedsLatinLettersText)), brand::Saffron);
    addSection(core, QStringLiteral("Birth day · %1").arg(n.birthDayNumber),
        app::toQString(n.birthDayText), brand::Saffron);
    addSection(core, QStringLiteral("Chaldean vs Pythagorean"), app::toQString(n.nameNumbersText),
        brand::Saffron);
    column->addWidget(core);

    auto* guidance = new SectionCard(
        { QStringLiteral("Life guidance"), std::nullopt, Explore, brand::Maroon, {}, {}, m_router },
        this);
    addSection(guidance, QStringLiteral("Strengths"), app::toQString(n.strengths), brand::Green);
    addSection(
        guidance, QStringLiteral("Challenges"), app::toQString(n.challenges), brand::ErrorRed);
    addSection(guidance, QStringLiteral("Career"), app::toQString(n.career), brand::Maroon);
    addSection(
        guidance, QStringLiteral("Relationships"), app::toQString(n.relationships), brand::Maroon);
    addSection(guidance, QStringLiteral("Health"), app::toQString(n.health), brand::Maroon);
    // The lucky day, gem and colours have no section of their own; they follow the remedy after a
    // blank line in the same body.
    addSection(guidance, QStringLiteral("Remedies & advice"),
        app::toQString(n.remedy) + QStringLiteral("\n\nLucky day: ") + app::toQString(n.luckyDay)
            + QStringLiteral("\nLucky gem: ") + app::toQString(n.luckyGems)
            + QStringLiteral("\nLucky colours: ") + app::toQString(n.luckyColours),
        brand::Maroon);
    column->addWidget(guidance);

    const engine::PersonalCycle& cycle = report.cycle;
    auto* personal = new SectionCard({ QStringLiteral("Personal year & month"), std::nullopt, Event,
                                         brand::Orange, {}, {}, m_router },
        this);
    const engine::PersonalYear& year = cycle.personalYear;
    // The suffix and title are appended after both arg() calls, so their text is never searched
    // for markers. Year 2031 with master number 11 gives "Personal year 2031 · 11 (Master) — " and
    // the title.
    addSection(personal,
        QStringLiteral("Personal year %1 · %2").arg(year.year).arg(year.number)
            + masterSuffix(year.isMaster) + QStringLiteral(" — ") + app::toQString(year.title),
        app::toQString(year.text), brand::Orange);
    const engine::PersonalMonth& month = cycle.personalMonth;
    addSection(personal,
        QStringLiteral("Personal month %1 · %2")
                .arg(monthAbbreviation(month.month))
                .arg(month.number)
            + masterSuffix(month.isMaster) + QStringLiteral(" — ") + app::toQString(month.title),
        app::toQString(month.text), brand::Orange);
    personal->addChild(
        makeLabel(QStringLiteral("Upcoming personal years"), app::bodyTextStyle({}, 13, 600)));
    // Each line is kept in m_upcoming exactly as shown. With no years to come, the label above
    // stands alone.
    for (const engine::PersonalYear& next : cycle.nextYears) {
        const QString line = QStringLiteral("%1: %2").arg(next.year).arg(next.number)
            + masterSuffix(next.isMaster) + QStringLiteral(" — ") + app::toQString(next.title);
        m_upcoming << line;
        personal->addChild(smallCaption(line));
    }
    column->addWidget(personal);

    auto* loShu = new SectionCard({ QStringLiteral("Lo Shu grid"), std::nullopt, Icons::gridOn,
                                      brand::Gold, {}, {}, m_router },
        this);
    if (!n.planesText.empty()) loShu->addChild(smallCaption(app::toQString(n.planesText)));
    m_loShu = new LoShuGridView(report.loShu);
    loShu->addChild(m_loShu);
    // The section is highlighted only when there are lines on missing digits. Those lines are
    // added to the card after the section, as captions of their own and not as part of its body.
    addSection(loShu, QStringLiteral("Missing digits"), app::toQString(n.missingText),
        brand::ErrorRed, !n.missingLines.empty());
    for (const std::string& line : n.missingLines)
        loShu->addChild(smallCaption(app::toQString(line)));
    // Works like the missing digits above: highlighted when lines exist, with the lines following
    // as captions.
    addSection(loShu, QStringLiteral("Repeated digits"), app::toQString(n.repeatedText),
        brand::Green, !n.repeatedLines.empty());
    for (const std::string& line : n.repeatedLines)
        loShu->addChild(smallCaption(app::toQString(line)));
    column->addWidget(loShu);
}

// Makes a section, adds it to a card and records it for section() to find.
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
    // The parent must be a SectionCard: the cast is unchecked, and any other widget would be
    // undefined behaviour.
    static_cast<SectionCard*>(parent)->addChild(section);
    // The section and its title are appended together, so one index serves both lists; section()
    // depends on that.
    m_sections.push_back(section);
    m_sectionTitles << title;
    return section;
}

// Returns the first section, in display order, whose title starts with the prefix, or null. The
// match is case-sensitive and a short prefix may stop early: "Personal" finds "Personality · 5"
// before "Personal year", so the latter needs its longer prefix. An empty prefix matches the first
// section.
ExpandableSection* NumerologyReadingView::section(const QString& titlePrefix) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sectionTitles.at(static_cast<qsizetype>(i)).startsWith(titlePrefix))
            return m_sections[i];
    return nullptr;
}

} // namespace velari::screens

#include "moc_numerology_reading_view.cpp"
