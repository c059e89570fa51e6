#include "screens/tools/calculators/calculator_result_text.h"

#include <cmath>
#include <type_traits>

namespace velari::screens {

namespace {

    QString q(const std::string& text)
    {
        return QString::fromStdString(text);
    }

    QString span(const engine::YoginiPeriodSpan& period)
    {
        return q(period.name) + QStringLiteral(" (") + shortDate(period.start.date())
            + QStringLiteral(" – ") + shortDate(period.end.date()) + QStringLiteral(")\n");
    }

    QString text(const engine::AscendantResult& r)
    {
        return QStringLiteral("Ascendant: ") + q(r.sign) + QStringLiteral(" at ") + q(r.degreeText)
            + QStringLiteral("\nLagna lord: ") + q(r.lord);
    }

    QString text(const engine::MoonSignResult& r)
    {
        return QStringLiteral("Moon sign: ") + q(r.moonSign) + QStringLiteral("\nVarna: ")
            + q(r.varna) + QStringLiteral(" · Vashya: ") + q(r.vashya) + QStringLiteral(" · Gana: ")
            + q(r.gana) + QStringLiteral("\nDeity: ") + q(r.deity);
    }

    QString text(const engine::NakshatraCalculatorResult& r)
    {
        return QStringLiteral("Nakshatra: ") + q(r.nakshatra)
            + QStringLiteral(" (pada %1)").arg(r.pada) + QStringLiteral("\nLord: ") + q(r.lord)
            + QStringLiteral(" · Deity: ") + q(r.deity) + QStringLiteral("\nYoni: ") + q(r.yoni)
            + QStringLiteral(" · Nadi: ") + q(r.nadi);
    }

    QString text(const engine::DoshaCalculatorResult& r)
    {
        // A cancelled dosha is not present: only the card says "Cancelled / mitigated".
        QString out = q(r.title) + QStringLiteral(": ")
            + (r.present ? QStringLiteral("Present") : QStringLiteral("Not present")) + QChar('\n')
            + q(r.summary) + QChar('\n');
        for (const engine::DoshaCheck& check : r.checks)
            out += (check.holds ? QStringLiteral("✓ ") : QStringLiteral("· ")) + q(check.label)
                + QChar('\n');
        if (r.remedy) out += QStringLiteral("Remedy: ") + q(*r.remedy) + QChar('\n');
        return out.trimmed();
    }

    QString text(const engine::SadeSatiResult& r)
    {
        return QStringLiteral("Sade Sati: ")
            + (r.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"))
            + QStringLiteral("\nPhase: ") + q(r.phase) + QStringLiteral("\nMoon sign: ")
            + q(r.moonSign);
    }

    QString text(const engine::YoginiDashaResult& r)
    {
        QString out = QStringLiteral("Birth Yogini: ") + q(r.birthYogini) + QChar('\n');
        if (r.current) out += QStringLiteral("Running: ") + span(*r.current);
        for (const engine::YoginiPeriodSpan& next : r.upcoming)
            out += QStringLiteral("Next: ") + span(next);
        return out.trimmed();
    }

    QString text(const engine::AtmakarakaResult& r)
    {
        return QStringLiteral("Atmakaraka: ") + q(r.planet) + QStringLiteral("\nKarakamsha: ")
            + q(r.karakamshaSign) + QStringLiteral(" (H%1)\n").arg(r.karakamshaHouse) + q(r.text);
    }

    QString text(const engine::IshtaDevtaCalculatorResult& r)
    {
        return QStringLiteral("Ishta Devta: ") + q(r.deity) + QStringLiteral("\nLord: ") + q(r.lord)
            + QStringLiteral("\nKarakamsha: ") + q(r.karakamshaSign) + QStringLiteral(" · 12th: ")
            + q(r.twelfthSign) + QChar('\n') + q(r.text);
    }

    QString text(const engine::GemstoneResult& r)
    {
        QString out = QStringLiteral("Gemstone suggestions\n");
        for (const engine::GemstoneRecommendation& gem : r.recommendations) {
            out += q(gem.title) + QStringLiteral(": ") + q(gem.stone) + QStringLiteral(" (")
                + q(gem.planet) + QStringLiteral(")\n");
            out += QStringLiteral("  ") + q(gem.reason) + QChar('\n');
            if (!gem.finger.empty())
                out += QStringLiteral("  Wear: ") + q(gem.finger) + QStringLiteral(", ")
                    + q(gem.metal) + QStringLiteral(", ") + q(gem.day) + QChar('\n');
        }
        return out.trimmed();
    }

    QString text(const engine::RudrakshaResult& r)
    {
        QString out = QStringLiteral("Rudraksha suggestions\n");
        for (const engine::RudrakshaRecommendation& bead : r.recommendations) {
            out += (bead.isPrimary ? QStringLiteral("★") : QStringLiteral("·"))
                + QStringLiteral(" %1-mukhi (").arg(bead.mukhi) + q(bead.planet)
                + QStringLiteral("): ") + q(bead.benefit) + QChar('\n');
            out += QStringLiteral("  ") + q(bead.reason) + QChar('\n');
        }
        return out.trimmed();
    }

    QString text(const engine::BiorhythmResult& r)
    {
        const engine::BiorhythmReading& reading = r.reading;
        return QStringLiteral("Biorhythm on ") + shortDate(reading.date)
            + QStringLiteral("\nPhysical: ") + biorhythmPercent(reading.physical)
            + QStringLiteral("\nEmotional: ") + biorhythmPercent(reading.emotional)
            + QStringLiteral("\nIntellectual: ") + biorhythmPercent(reading.intellectual);
    }

} // namespace

QString biorhythmPercent(double value)
{
    // Whole numbers: -0.4 rounds to 0 and is printed without a sign.
    const long rounded = std::lround(value);
    return QString::number(rounded) + QChar('%');
}

QString shortDate(const engine::CivilDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.day).arg(date.month).arg(date.year);
}

QString calculatorResultText(const engine::CalculatorResult& result)
{
    return std::visit([](const auto& r) { return text(r); }, result);
}

} // namespace velari::screens
