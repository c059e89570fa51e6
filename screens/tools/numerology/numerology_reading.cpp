#include "screens/tools/numerology/numerology_reading.h"

#include "screens/tools/numerology/numerology_widgets.h"

#include <QStringList>

#include <array>

namespace velari::screens {

namespace {

    constexpr std::array<const char*, 12> MonthAbbreviations { "Jan", "Feb", "Mar", "Apr", "May",
        "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    QString q(const std::string& text)
    {
        return QString::fromStdString(text);
    }

} // namespace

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
    lines << QStringLiteral("Destiny: %1 (%2)").arg(report.lifePathNumber).arg(q(n.lifePathTitle));
    lines << QStringLiteral("Birth day: %1").arg(n.birthDayNumber);
    lines << QStringLiteral("Chaldean: ") + numberOrDash(report.chaldeanNumber);
    lines << QStringLiteral("Pythagorean: ") + numberOrDash(report.pythagoreanNumber);
    lines << QString();
    lines << QStringLiteral("Destiny: ") + q(n.lifePathText);
    lines << QStringLiteral("Personality: ") + q(n.personality);
    lines << QStringLiteral("Soul urge: ")
            + q(n.soulUrge.value_or(engine::NameNeedsLatinLettersText));
    lines << QStringLiteral("Birth day: ") + q(n.birthDayText);
    lines << QStringLiteral("Chaldean vs Pythagorean: ") + q(n.nameNumbersText);
    lines << QString();
    lines << QStringLiteral("Strengths: ") + q(n.strengths);
    lines << QStringLiteral("Challenges: ") + q(n.challenges);
    lines << QStringLiteral("Career: ") + q(n.career);
    lines << QStringLiteral("Relationships: ") + q(n.relationships);
    lines << QStringLiteral("Health: ") + q(n.health);
    lines << QStringLiteral("Remedies & advice: ") + q(n.remedy);
    lines << QStringLiteral("Lucky day: ") + q(n.luckyDay);
    lines << QStringLiteral("Lucky gem: ") + q(n.luckyGems);
    lines << QStringLiteral("Lucky colours: ") + q(n.luckyColours);
    lines << QString();
    const engine::PersonalYear& year = cycle.personalYear;
    lines << QStringLiteral("Personal year %1 · %2%3 — %4")
                 .arg(year.year)
                 .arg(year.number)
                 .arg(masterSuffix(year.isMaster), q(year.title));
    const engine::PersonalMonth& month = cycle.personalMonth;
    lines << QStringLiteral("Personal month %1 · %2%3 — %4")
                 .arg(QString::fromLatin1(
                     MonthAbbreviations.at(static_cast<std::size_t>((month.month + 11) % 12))))
                 .arg(month.number)
                 .arg(masterSuffix(month.isMaster), q(month.title));
    for (const engine::PersonalYear& next : cycle.nextYears)
        lines << QStringLiteral("%1: %2%3 — %4")
                     .arg(next.year)
                     .arg(next.number)
                     .arg(masterSuffix(next.isMaster), q(next.title));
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
    if (!n.planesText.empty()) lines << q(n.planesText);
    lines << QStringLiteral("Missing digits: ") + q(n.missingText);
    for (const std::string& line : n.missingLines)
        lines << q(line);
    lines << QStringLiteral("Repeated digits: ") + q(n.repeatedText);
    for (const std::string& line : n.repeatedLines)
        lines << q(line);
    return lines.join(QChar('\n'));
}

} // namespace velari::screens
