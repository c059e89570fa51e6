/*
 * Builds the match result cards that go through partner A and then partner B, and with them the
 * cards for running periods and score bands. Each constructor calls begin() first, because that
 * creates the card into which the later addText(), addMarked(), addRows() and addSummary() calls
 * put their labels. The wording of the lines comes from helper functions that turn engine results
 * into text, while the card titles are fixed here. Where the partners are read in turn, one local
 * lambda serves both, so the two halves keep the same layout.
 */
#include "screens/tools/match/match_result_sections.h"

#include "app/format/qt_text.h"

#include <QLabel>

// The sections that read each partner in turn: Manglik, its cancellations,
// the other doshas, the running dashas and the score bands.
namespace velari::screens {

namespace {

    constexpr Icon ShieldIcon { 0xE32A }; // "security"
    constexpr Icon HealingIcon { 0xE3F3 };
    constexpr Icon ScheduleIcon { 0xE8B5 };
    constexpr Icon StarIcon { 0xE838 };

} // namespace

ManglikAnalysisSection::ManglikAnalysisSection(const QString& nameA, const QString& nameB,
    const std::vector<engine::ManglikCheck>& checksA,
    const std::vector<engine::ManglikCheck>& checksB, const std::string& summary, Router* router,
    engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Manglik (Kuja) analysis"), QStringLiteral("From Lagna · Moon · Venus"),
        Icons::warning, MatchColor::Orange, QStringLiteral("manglik"), router);
    // Sets the name as a semi-bold heading and a marked line for each check under it. An empty
    // list of checks leaves the name standing alone.
    const auto partner
        = [this, locale](const QString& name, const std::vector<engine::ManglikCheck>& c) {
              addText(name, 0xFF1A1A2E, 600);
              for (const auto& line : manglikCheckLines(c, locale))
                  addMarked(line);
          };
    partner(nameA, checksA);
    partner(nameB, checksB);
    addSummary(summary);
}

KujaCancellationSection::KujaCancellationSection(const KujaPartner& a, const KujaPartner& b,
    Router* router, engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Kuja (Manglik) cancellation"), QStringLiteral("Classical parihara rules"),
        ShieldIcon, MatchColor::Green, QStringLiteral("manglik"), router);
    const auto partner = [this, locale](const KujaPartner& p) {
        addText(p.name, 0xFF1A1A2E, 600);
        addText(kujaActiveLine(p, locale), 0xFF1A1A2E);
        // There are three outcomes. A cancellation line is shown with a green check, a Manglik
        // partner without one gets the orange text, and a partner who is neither gets nothing
        // beyond the line above.
        if (const auto line = kujaCancellationLine(p, locale)) {
            // A rule that applies is shown even when the partner is not Manglik.
            addMarked({ false, *line }, 16, MatchColor::Green);
        } else if (p.isManglik) {
            addText(kujaNoCancellationText(locale), MatchColor::Orange);
        }
    };
    partner(a);
    partner(b);
    // Speaks of the pair and not of one partner, so it follows both blocks and needs both flags:
    // with one Manglik partner it is left out.
    if (a.isManglik && b.isManglik) addText(mutualManglikText(locale), MatchColor::Grey);
}

OtherDoshasSection::OtherDoshasSection(const QString& nameA, const QString& nameB,
    const std::vector<engine::PartnerDoshaFlag>& flagsA,
    const std::vector<engine::PartnerDoshaFlag>& flagsB, Router* router,
    engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Other doshas"), QStringLiteral("Manglik · Kaal Sarp · Pitra · Grahan"),
        HealingIcon, MatchColor::Red, QStringLiteral("doshas"), router);
    const auto partner
        = [this, locale](const QString& name, const std::vector<engine::PartnerDoshaFlag>& flags) {
              addText(name, 0xFF1A1A2E, 600);
              for (const auto& line : doshaFlagLines(flags, locale))
                  addMarked(line);
          };
    partner(nameA, flagsA);
    partner(nameB, flagsB);
}

DashaCompatibilitySection::DashaCompatibilitySection(const engine::RunningDashaComparison& d,
    const QString& nameA, const QString& nameB, Router* router, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Dasha compatibility"), QStringLiteral("Current Vimshottari periods"),
        ScheduleIcon, MatchColor::DeepOrange, QStringLiteral("vimshottari"), router);
    addRows(dashaCompatibilityRows(d, nameA, nameB));
    addSummary(d.summary);
}

ScoreInterpretationSection::ScoreInterpretationSection(
    double totalScore, Router* router, engine::InterpretationLocale locale, QWidget* parent)
    : MatchResultSection(parent)
{
    begin(QStringLiteral("Score interpretation"), QStringLiteral("Classical Gun Milan thresholds"),
        StarIcon, MatchColor::Gold, QStringLiteral("ashtakoota"), router);
    // Bands that were not reached are listed too, so the reader sees the whole scale and where the
    // score stands on it.
    for (const auto& band : scoreBandLines(totalScore, locale)) {
        // A reached band is marked with a green check in bold; the rest grey.
        const auto [mark, text] = addMarked({ false, band.text });
        // addMarked() knows a warning and a green check but no third state. An unreached band is
        // therefore added as a check and then changed here: the same icon in grey, under another
        // object name so that it can be told from a reached one.
        if (!band.reached) {
            mark->setObjectName(QStringLiteral("markUnreached"));
            mark->setPixmap(
                toQIcon(Icon { 0xE86C }, QColor::fromRgb(MatchColor::Grey)).pixmap(16, 16));
        }
        // font() gives a read-only reference, so the weight is changed in a copy and set back.
        // This keeps the size that addMarked() chose.
        QFont font = text->font();
        font.setWeight(band.reached ? QFont::DemiBold : QFont::Normal);
        text->setFont(font);
        // Keeps the text labels in band order, unreached ones included. The labels belong to the
        // card, and the list just points to them.
        m_bands.push_back(text);
    }
}

} // namespace velari::screens
