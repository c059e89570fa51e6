#include "screens/tools/numerology/numerology_reading.h"

#include "app/format/date_format.h"
#include "app/format/qt_text.h"
#include "screens/tools/numerology/numerology_widgets.h"

#include <QStringList>

namespace velari::screens {

QString systemLabel(engine::NumerologySystem system)
{
    return system == engine::NumerologySystem::chaldean ? QStringLiteral("Chaldean")
                                                        : QStringLiteral("Pythagorean");
}

QString numberOrDash(const std::optional<int>& number)
{
    return number ? QString::number(*number) : QStringLiteral("—");
}

QString masterSuffix(bool isMaster)
{
    return isMaster ? QStringLiteral(" (Master)") : QString();
}

QString monthAbbreviation(int month)
{
    const std::string_view name
        = app::EnglishMonthNames.at(static_cast<std::size_t>((month + 11) % 12));
    return QString::fromLatin1(name.data(), 3);
}

QString numerologyCopyLabel(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Numerology reading")
                          : QStringLiteral("Numerology — ") + name;
}

QString numerologyReadingText(const NumerologyReading& reading)
{
    const engine::NumerologyReport& report = reading.report;
    const engine::NumerologyNarrative& n = report.narrative;
    const engine::PersonalCycle& cycle = report.cycle;
    QStringList lines;
    lines << QStringLiteral("NUMEROLOGY READING");
    lines << QStringLiteral("Name: ")
            + (reading.name.isEmpty() ? QStringLiteral("—") : reading.name);
    lines << QStringLiteral("Date of birth: %1/%2/%3")
                 .arg(reading.birthDate.day, 2, 10, QChar('0'))
                 .arg(reading.birthDate.month, 2, 10, QChar('0'))
                 .arg(reading.birthDate.year, 4, 10, QChar('0'));
    lines << QStringLiteral("Name number system: ") + systemLabel(reading.system);
    lines << QString();
    lines << QStringLiteral("Destiny: %1 (%2)")
                 .arg(report.lifePathNumber)
                 .arg(app::toQString(n.lifePathTitle));
    lines << QStringLiteral("Birth day: %1").arg(n.birthDayNumber);
    lines << QStringLiteral("Chaldean: ") + numberOrDash(report.chaldeanNumber);
    lines << QStringLiteral("Pythagorean: ") + numberOrDash(report.pythagoreanNumber);
    lines << QString();
    lines << QStringLiteral("Destiny: ") + app::toQString(n.lifePathText);
    lines << QStringLiteral("Personality: ") + app::toQString(n.personality);
    lines << QStringLiteral("Soul urge: ")
            + app::toQString(n.soulUrge.value_or(engine::NameNeedsLatinLettersText));
    lines << QStringLiteral("Birth day: ") + app::toQString(n.birthDayText);
    lines << QStringLiteral("Chaldean vs Pythagorean: ") + app::toQString(n.nameNumbersText);
    lines << QString();
    lines << QStringLiteral("Strengths: ") + app::toQString(n.strengths);
    lines << QStringLiteral("Challenges: ") + app::toQString(n.challenges);
    lines << QStringLiteral("Career: ") + app::toQString(n.career);
    lines << QStringLiteral("Relationships: ") + app::toQString(n.relationships);
    lines << QStringLiteral("Health: ") + app::toQString(n.health);
    lines << QStringLiteral("Remedies & advice: ") + app::toQString(n.remedy);
    lines << QStringLiteral("Lucky day: ") + app::toQString(n.luckyDay);
    lines << QStringLiteral("Lucky gem: ") + app::toQString(n.luckyGems);
    lines << QStringLiteral("Lucky colours: ") + app::toQString(n.luckyColours);
    lines << QString();
    const engine::PersonalYear& year = cycle.personalYear;
    lines << QStringLiteral("Personal year %1 · %2%3 — %4")
                 .arg(year.year)
                 .arg(year.number)
                 .arg(masterSuffix(year.isMaster), app::toQString(year.title));
    const engine::PersonalMonth& month = cycle.personalMonth;
    lines << QStringLiteral("Personal month %1 · %2%3 — %4")
                 .arg(monthAbbreviation(month.month))
                 .arg(month.number)
                 .arg(masterSuffix(month.isMaster), app::toQString(month.title));
    for (const engine::PersonalYear& next : cycle.nextYears)
        lines << QStringLiteral("%1: %2%3 — %4")
                     .arg(next.year)
                     .arg(next.number)
                     .arg(masterSuffix(next.isMaster), app::toQString(next.title));
    lines << QString();
    lines << QStringLiteral("Lo Shu grid");
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            const int digit
                = LoShuGridView::Arrangement.at(static_cast<std::size_t>(row * 3 + column));
            const int count = report.loShu.count(digit);
            cells << QString::number(digit) + QStringLiteral(" ")
                    + (count == 0 ? QStringLiteral("—")
                                  : QStringLiteral("×") + QString::number(count));
        }
        lines << cells.join(QStringLiteral(" | "));
    }
    if (!n.planesText.empty()) lines << app::toQString(n.planesText);
    lines << QStringLiteral("Missing digits: ") + app::toQString(n.missingText);
    for (const std::string& line : n.missingLines)
        lines << app::toQString(line);
    lines << QStringLiteral("Repeated digits: ") + app::toQString(n.repeatedText);
    for (const std::string& line : n.repeatedLines)
        lines << app::toQString(line);
    return lines.join(QChar('\n'));
}

} // namespace velari::screens
