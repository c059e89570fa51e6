/*
 * Turns the comparison on show into clipboard text or a CSV export, and builds the verdict row
 * that offers both. The row's two tool buttons and its action menu call the same two methods, so
 * either route gives the same output. Both methods read the pair stored when the comparison
 * started, not the input cards, and do nothing until there is a result.
 */
#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/places/place_clock.h"
#include "app/profile/cast_kundli.h"
#include "app/theme/app_colors.h"
#include "reports/text/result_texts.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/match/match_csv_exporter.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/match/match_verdict_card.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// The actions over the shown results of a match: its copy and its CSV export,
// from the verdict card's menu and its buttons.
namespace velari::screens {

void MatchScreen::copyMatchResults()
{
    // The dereferences below rely on this check: insights exist only once a comparison has
    // finished.
    if (!matchInsights() || !m_comparedA || !m_comparedB) return;
    // The report takes the charts as optionals, so a null pointer becomes an empty one instead of
    // being dereferenced.
    const auto chartOf = [](const engine::VedicChart* chart) {
        return chart ? std::optional<engine::VedicChart>(*chart) : std::nullopt;
    };
    const app::AppSettings& settings = m_controller.settings();
    // Stamped on the first kundli's clock, as its chart reads the birth.
    const engine::Instant now = m_services.clock.now();
    const engine::CivilDateTime stamp
        = app::zoneClockOfBirth(m_services.zones, *m_comparedA).wallClock(now);
    const reports::TextFrame frame { stamp, settings.use24HourTime, settings.includeExportFooter };
    copyToClipboard(this,
        QString::fromStdString(reports::matchReportText(chartOf(chartA()), chartOf(chartB()),
            *m_comparedA, *m_comparedB, *matchInsights(), frame)),
        QStringLiteral("Match results copied to clipboard"));
}

void MatchScreen::exportMatchResults()
{
    if (!matchInsights() || !m_comparedA || !m_comparedB) return;
    runExportStep(this, &m_services.engine, QStringLiteral("Export failed: "), [this] {
        // The pair and the insights are dereferenced here without another check, so the guard
        // above must come first.
        MatchCsvExporter(m_services.clock)
            .exportMatchCsv(*m_comparedA, *m_comparedB, *matchInsights(), this);
    });
}

QWidget* MatchScreen::buildVerdictRow(const engine::MatchInsights& insights)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The stretch of 1 gives the spare width to the verdict, while the buttons keep their own.
    layout->addWidget(new MatchVerdictCard(insights), 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    // The tip serves as tooltip, accessible name and first object name. The button is returned so
    // that a caller can rename it: the copy button ends as "copyMatchResults", the export button
    // stays "Export match CSV".
    const auto addButton = [&](const QString& tip, Icon icon, auto action) {
        auto* button = new QToolButton(row);
        button->setObjectName(tip);
        button->setIcon(toQIcon(icon, QColor(app::BrandColor::Maroon)));
        button->setIconSize(QSize(22, 22));
        button->setAutoRaise(true);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        connect(button, &QToolButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("Copy match results"), Icons::copy, [this] {
        copyMatchResults();
    })->setObjectName(QStringLiteral("copyMatchResults"));
    addButton(
        QStringLiteral("Export match CSV"), Icons::fileDownload, [this] { exportMatchResults(); });
    // Pushes the buttons to the top when the verdict is taller than they are.
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* card = new ActionCard(
        { { QStringLiteral("Copy match results"), Icons::copy, [this] { copyMatchResults(); } },
            { QStringLiteral("Export CSV"), Icons::fileDownload,
                [this] { exportMatchResults(); } } },
        row);
    card->setObjectName(QStringLiteral("matchVerdictActions"));
    return card;
}

} // namespace velari::screens
