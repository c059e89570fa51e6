#include "reports/kundli/report_snapshot.h"

#include "reports/kundli/report_pdf_style.h"
#include "reports/pdf/elements.h"

namespace velari::reports {

using namespace pdf;

namespace {

    constexpr const char* FallbackSummary = "Your birth chart reflects unique planetary patterns. "
                                            "See the sections below for detailed Rashi and Bhava "
                                            "analysis.";

    ElementPtr highlightCard(const QString& line)
    {
        BoxStyle card;
        card.fill = QColor::fromRgb(ReportPdfStyle::white);
        card.border = QColor::fromRgb(ReportPdfStyle::accent);
        card.borderWidth = 0.8;
        card.radius = 6;
        card.padding = QMarginsF(10, 10, 10, 10);
        return box(pdfText(line, bodyStyle().withSize(9)), card);
    }

} // namespace

ElementPtr highlightsGrid(const QStringList& lines)
{
    std::vector<ElementPtr> rows;
    BoxStyle below;
    below.margin = QMarginsF(0, 0, 0, 8);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ElementPtr content;
        if (i + 1 < lines.size()) {
            content = row({ { highlightCard(lines[i]), 1 }, { highlightCard(lines[i + 1]), 1 } },
                MainAlign::start, CrossAlign::stretch, 8);
        } else {
            content = highlightCard(lines[i]);
        }
        rows.push_back(box(content, below));
    }
    return column(std::move(rows));
}

ElementPtr snapshotSection(const std::optional<QByteArray>& currentPeriodIcon,
    const QStringList& highlights, const QString& summaryText,
    const std::optional<QString>& currentPeriod, const std::optional<QByteArray>& snapshotIcon)
{
    std::vector<ElementPtr> children;
    children.push_back(headingBlock(QStringLiteral("Your Astrological Snapshot"),
        QStringLiteral("Aapke Jyotish Parichay"), snapshotIcon));
    BoxStyle summaryBox;
    summaryBox.fill = QColor::fromRgb(ReportPdfStyle::tint);
    summaryBox.border = QColor::fromRgb(ReportPdfStyle::border);
    summaryBox.borderWidth = 1;
    summaryBox.radius = 6;
    summaryBox.padding = QMarginsF(14, 14, 14, 14);
    const QString summary
        = summaryText.trimmed().isEmpty() ? QString::fromUtf8(FallbackSummary) : summaryText;
    children.push_back(box(pdfText(summary, bodyStyle()), summaryBox));
    if (!highlights.isEmpty()) {
        children.push_back(spacer(12));
        children.push_back(
            keepWithNext(pdfText(QStringLiteral("Key highlights"), cardTitleStyle())));
        children.push_back(spacer(6));
        children.push_back(highlightsGrid(highlights));
    }
    if (currentPeriod && !currentPeriod->isEmpty()) {
        children.push_back(spacer(16));
        children.push_back(headingBlock(
            QStringLiteral("Current Period"), QStringLiteral("Is Samay"), currentPeriodIcon));
        children.push_back(pdfText(*currentPeriod, bodyStyle()));
    }
    return column(std::move(children), CrossAlign::stretch);
}

QStringList contentsTitles()
{
    return { QStringLiteral("Executive Summary"), QStringLiteral("Birth Details and Panchang"),
        QStringLiteral("Lagna, Moon and Avakhada"),
        QStringLiteral("D1 Chart and Bhava-Rashi Matrix"), QStringLiteral("Navamsha (D9)"),
        QStringLiteral("Graha Positions and Graha Phal"), QStringLiteral("Vimshottari Dasha"),
        QStringLiteral("Life Area Predictions"), QStringLiteral("Yogas and Doshas"),
        QStringLiteral("Ashtakvarga and Shadbala"), QStringLiteral("Gochar (Transits)"),
        QStringLiteral("KP System and Varshaphal"), QStringLiteral("Other Dasha Systems"),
        QStringLiteral("Numerology and Lal Kitab"), QStringLiteral("Jaimini and Divisional Lagnas"),
        QStringLiteral("Gemstones, Rudraksha and Remedies"), QStringLiteral("Glossary") };
}

ElementPtr contentsPage(const QStringList& titles)
{
    std::vector<ElementPtr> children;
    children.push_back(headingBlock(QStringLiteral("Contents"), QStringLiteral("Vishay Suchi")));
    BoxStyle around;
    around.margin = QMarginsF(0, 3, 0, 3);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        children.push_back(
            box(row({ { fixedWidth(pdfText(QString::number(i + 1) + u'.', smallMutedStyle()), 20) },
                        { pdfText(titles[i], bodyStyle()), 1 } },
                    MainAlign::start, CrossAlign::center),
                around));
    }
    return column(std::move(children), CrossAlign::stretch);
}

} // namespace velari::reports
