/*
 * Turns a calculator result into plain text and holds the small formatters that the result cards
 * use as well. calculatorResultText visits the variant, and the text overload for the held type
 * joins labels and fields into lines. Overloads that build up a list end each entry with a newline
 * and trim the finished string. The formatters at the bottom are declared in the header, which
 * lets the overloads above call them before their definitions.
 */
#include "screens/tools/calculators/calculator_result_text.h"

#include "app/format/formatting.h"

#include "app/format/qt_text.h"

#include <cmath>
#include <type_traits>

namespace velari::screens {

namespace {

    // One period as a single line, ending in a newline so that callers can string several
    // together.
    QString span(const engine::YoginiPeriodSpan& period)
    {
        return app::toQString(period.name) + QStringLiteral(" (") + shortDate(period.start.date())
            + QStringLiteral(" – ") + shortDate(period.end.date()) + QStringLiteral(")\n");
    }

    // First of the overloads that calculatorResultText picks by type. Keep them above it, since
    // its lambda would not find one that is added to this namespace further down.
    QString text(const engine::AscendantResult& r)
    {
        return QStringLiteral("Ascendant: ") + app::toQString(r.sign) + QStringLiteral(" at ")
            + app::toQString(r.degreeText) + QStringLiteral("\nLagna lord: ")
            + app::toQString(r.lord);
    }

    QString text(const engine::MoonSignResult& r)
    {
        return QStringLiteral("Moon sign: ") + app::toQString(r.moonSign)
            + QStringLiteral("\nVarna: ") + app::toQString(r.varna) + QStringLiteral(" · Vashya: ")
            + app::toQString(r.vashya) + QStringLiteral(" · Gana: ") + app::toQString(r.gana)
            + QStringLiteral("\nDeity: ") + app::toQString(r.deity);
    }

    QString text(const engine::NakshatraCalculatorResult& r)
    {
        // The placeholder is filled in its own literal before the pieces are joined, so a percent
        // sign in an engine string cannot be taken for one. Pada 3 gives "(pada 3)".
        return QStringLiteral("Nakshatra: ") + app::toQString(r.nakshatra)
            + QStringLiteral(" (pada %1)").arg(r.pada) + QStringLiteral("\nLord: ")
            + app::toQString(r.lord) + QStringLiteral(" · Deity: ") + app::toQString(r.deity)
            + QStringLiteral("\nYoni: ") + app::toQString(r.yoni) + QStringLiteral(" · Nadi: ")
            + app::toQString(r.nadi);
    }

    QString text(const engine::DoshaCalculatorResult& r)
    {
        // A cancelled dosha is not present: only the card says "Cancelled / mitigated".
        QString out = app::toQString(r.title) + QStringLiteral(": ")
            + (r.present ? QStringLiteral("Present") : QStringLiteral("Not present")) + QChar('\n')
            + app::toQString(r.summary) + QChar('\n');
        // A check mark leads a rule that holds and a middle dot one that does not, the counterpart
        // of the two icons on the card.
        for (const engine::DoshaCheck& check : r.checks)
            out += (check.holds ? QStringLiteral("✓ ") : QStringLiteral("· "))
                + app::toQString(check.label) + QChar('\n');
        if (r.remedy) out += QStringLiteral("Remedy: ") + app::toQString(*r.remedy) + QChar('\n');
        // Cuts the newline left by the last line added; those between the lines stay.
        return out.trimmed();
    }

    QString text(const engine::SadeSatiResult& r)
    {
        return QStringLiteral("Sade Sati: ")
            + (r.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"))
            + QStringLiteral("\nPhase: ") + app::toQString(r.phase)
            + QStringLiteral("\nMoon sign: ") + app::toQString(r.moonSign);
    }

    // The birth line is printed even without a known yogini, then with a dash. With no running and
    // no upcoming period the text is that single line.
    QString text(const engine::YoginiDashaResult& r)
    {
        QString out = QStringLiteral("Birth Yogini: ") + birthYoginiText(r) + QChar('\n');
        if (r.current) out += QStringLiteral("Running: ") + span(*r.current);
        for (const engine::YoginiPeriodSpan& next : r.upcoming)
            out += QStringLiteral("Next: ") + span(next);
        return out.trimmed();
    }

    QString text(const engine::AtmakarakaResult& r)
    {
        return QStringLiteral("Atmakaraka: ") + app::toQString(r.planet)
            + QStringLiteral("\nKarakamsha: ") + app::toQString(r.karakamshaSign)
            + QStringLiteral(" (H%1)\n").arg(r.karakamshaHouse) + app::toQString(r.text);
    }

    QString text(const engine::IshtaDevtaCalculatorResult& r)
    {
        return QStringLiteral("Ishta Devta: ") + app::toQString(r.deity)
            + QStringLiteral("\nLord: ") + app::toQString(r.lord) + QStringLiteral("\nKarakamsha: ")
            + app::toQString(r.karakamshaSign) + QStringLiteral(" · 12th: ")
            + app::toQString(r.twelfthSign) + QChar('\n') + app::toQString(r.text);
    }

    // Unlike the card, this names the planet of each stone. The indented lines belong to the stone
    // above them, and their indents survive the final trim because it cuts only the two ends of
    // the string.
    QString text(const engine::GemstoneResult& r)
    {
        QString out = QStringLiteral("Gemstone suggestions\n");
        for (const engine::GemstoneRecommendation& gem : r.recommendations) {
            out += app::toQString(gem.title) + QStringLiteral(": ") + app::toQString(gem.stone)
                + QStringLiteral(" (") + app::toQString(gem.planet) + QStringLiteral(")\n");
            out += QStringLiteral("  ") + app::toQString(gem.reason) + QChar('\n');
            // The same rule as on the card: an empty finger drops metal and day as well.
            if (!gem.finger.empty())
                out += QStringLiteral("  Wear: ") + app::toQString(gem.finger)
                    + QStringLiteral(", ") + app::toQString(gem.metal) + QStringLiteral(", ")
                    + app::toQString(gem.day) + QChar('\n');
        }
        return out.trimmed();
    }

    // A star marks a primary bead where the card adds "(primary)" to the title. The order of the
    // list is kept.
    QString text(const engine::RudrakshaResult& r)
    {
        QString out = QStringLiteral("Rudraksha suggestions\n");
        for (const engine::RudrakshaRecommendation& bead : r.recommendations) {
            out += (bead.isPrimary ? QStringLiteral("★") : QStringLiteral("·"))
                + QStringLiteral(" %1-mukhi (").arg(bead.mukhi) + app::toQString(bead.planet)
                + QStringLiteral("): ") + app::toQString(bead.benefit) + QChar('\n');
            out += QStringLiteral("  ") + app::toQString(bead.reason) + QChar('\n');
        }
        return out.trimmed();
    }

    // Gives the date and the three values; the series that the card hands to its graph is left
    // out.
    QString text(const engine::BiorhythmResult& r)
    {
        const engine::BiorhythmReading& reading = r.reading;
        return QStringLiteral("Biorhythm on ") + shortDate(reading.date)
            + QStringLiteral("\nPhysical: ") + biorhythmPercent(reading.physical)
            + QStringLiteral("\nEmotional: ") + biorhythmPercent(reading.emotional)
            + QStringLiteral("\nIntellectual: ") + biorhythmPercent(reading.intellectual);
    }

} // namespace

// Halves round away from zero: 62.5 becomes 63% and -62.5 becomes -63%. The value must be finite
// and fit a long, since the result of lround is unspecified otherwise.
QString biorhythmPercent(double value)
{
    // Whole numbers: -0.4 rounds to 0 and is printed without a sign.
    const long rounded = std::lround(value);
    return QString::number(rounded) + QChar('%');
}

QString shortDate(const engine::CivilDate& date)
{
    return app::toQString(app::formatDisplayDate(date));
}

// Keeps the empty case in one place for both the card heading and the text line.
QString birthYoginiText(const engine::YoginiDashaResult& result)
{
    return result.birthYogini ? app::toQString(*result.birthYogini) : QStringLiteral("—");
}

// A result type that no text overload accepts stops the build here, just as in
// calculatorResultCard, so a new type needs a function in both files.
QString calculatorResultText(const engine::CalculatorResult& result)
{
    return std::visit([](const auto& r) { return text(r); }, result);
}

} // namespace velari::screens
