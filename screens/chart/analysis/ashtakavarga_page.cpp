/*
 * Builds the Ashtakavarga page from a single calculation on the cast chart. The same result feeds
 * the total in the header, the heatmap card with its copy action, the BAV table and the bar of
 * each sign, so all of them show matching numbers. The blocks go into one column from top to
 * bottom, and the finished column is wrapped in the common page body at the end.
 */
#include "screens/chart/analysis/analysis_page_body.h"

#include "app/profile/cast_kundli.h"
#include "screens/chart/analysis/analysis_page_rows.h"
#include "screens/chart/analysis/sav_heatmap.h"
#include "screens/chart/analysis/static_analysis_pages.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/theme/brand_colors.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/theme/apply_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace velari::screens {

namespace {
    // The order must match the sign order of the counts, since the table pairs a heading with a
    // count by index alone.
    constexpr std::array<const char*, 12> SignAbbreviations { "Ari", "Tau", "Gem", "Can", "Leo",
        "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis" };

    // The Bhinnashtakavarga table: bordered cells sized to their content,
    // the header and SAV rows on cream in bold.
    QWidget* bavTable(const engine::AshtakavargaResult& result)
    {
        auto* table = new QWidget;
        table->setObjectName("bavTable");
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        // Adds one bordered label. Column 0 holds the planet, columns 1 to 12 the signs and column
        // 13 the total, which is why a sign's column is its index plus one.
        auto cell = [grid](int row, int column, const QString& text, bool emphasised) {
            auto* label = new QLabel(text);
            label->setAlignment(Qt::AlignCenter);
            // Each arg call fills the lowest marker left, so the weight goes to %1 and the
            // background to %2; a plain cell puts an empty text there.
            label->setStyleSheet(
                QStringLiteral("QLabel { border: 1px solid #E8D5C4; padding: 10px 8px; "
                               "font-size: 12px; color: #5C5C6F; font-weight: %1; %2 }")
                    .arg(emphasised ? 700 : 400)
                    .arg(emphasised ? QStringLiteral("background: #FFF3E6;") : QString()));
            grid->addWidget(label, row, column);
        };
        cell(0, 0, "Planet", true);
        for (int sign = 0; sign < 12; ++sign)
            cell(0, sign + 1, SignAbbreviations[sign], true);
        cell(0, 13, "Tot", true);
        const std::vector<BavRow> rows = bavRows(result);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // bavRows puts the sums last, so the last row is the one to emphasise.
            const bool sav = r + 1 == rows.size();
            const int row = static_cast<int>(r) + 1;
            cell(row, 0, QString::fromStdString(rows[r].label), sav);
            for (int sign = 0; sign < 12; ++sign)
                cell(row, sign + 1, QString::number(rows[r].counts[sign]), sav);
            cell(row, 13, QString::number(rows[r].total), sav);
        }
        auto* scroll = new QScrollArea;
        // The table has to be filled before this call: setWidget sizes it to its size hint, and
        // because the area is not widget-resizable it keeps that size and scrolls sideways on a
        // narrow page instead of being squeezed.
        scroll->setWidget(table);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus); // a table to read, no stop of its own
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(false);
        // With the vertical bar off, the area must be tall enough for every row; the extra 14
        // pixels leave room under the table for a horizontal bar.
        scroll->setFixedHeight(table->sizeHint().height() + 14);
        scroll->setStyleSheet("QScrollArea { background: transparent; }");
        scroll->viewport()->setAutoFillBackground(false);
        return scroll;
    }
} // namespace

QWidget* makeAshtakavargaPage(const AnalysisPageContext& context)
{
    // Runs synchronously while the page is being made, so an exception from the calculator reaches
    // the caller of the factory before any widget exists.
    const engine::AshtakavargaResult result
        = context.services.engine.engine().ashtakavargaCalculator().calculateAshtakavarga(
            context.cast.chart);

    QWidget* column = analysisColumn();
    column->setObjectName("ashtakavargaPage");
    // The cast relies on analysisColumn having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    layout->addWidget(new SectionHeader({ .title = "Ashtakvarga",
        .subtitle = QStringLiteral("Click cells for bindu detail · SAV total %1 bindus")
                        .arg(savTotal(result)),
        .icon = Icons::autoAwesome,
        .color = brand::Saffron,
        .helpKey = "ashtakvarga",
        .router = &context.services.router }));
    layout->addSpacing(16);

    // Made now because the result is local to this function and gone by the time the button is
    // clicked; the action keeps its own copy of the text.
    const QString savText = QString::fromStdString(savCopyText(result));
    // Becomes null when the column is destroyed, so a late click does nothing.
    QPointer<QWidget> self(column);
    auto* heat = new SectionCard({ .title = "Bindu heatmap",
        .subtitle = "Click cells for sign-wise strength",
        .icon = Icons::autoAwesome,
        .color = brand::Saffron,
        .actions = { { "Copy SAV row", Icons::copy,
            [self, savText] {
                if (self) copyToClipboard(self, savText);
            } } },
        .helpKey = "bindu",
        .router = &context.services.router });
    heat->setObjectName("heatmapCard");
    heat->addChild(new SavHeatmap(result));
    layout->addWidget(heat);
    layout->addSpacing(8);

    layout->addWidget(analysisHeading("Bhinnashtakvarga (BAV)"));
    layout->addSpacing(8);
    layout->addWidget(bavTable(result));
    layout->addSpacing(20);
    layout->addWidget(analysisHeading("Per-sign SAV"));
    layout->addSpacing(8);
    for (int sign = 0; sign < 12; ++sign) {
        const int sav = result.sav[sign];
        // The bar is measured against 40, the same scale as savBarHeight: a SAV of 30 fills three
        // quarters.
        layout->addWidget(new ValueBar(QString::fromUtf8(engine::SignNames[sign].data()), sav, 40,
            QString::number(sav), QColor::fromRgb(savBandColor(sav))));
    }
    return analysisPageBody(column);
}

} // namespace velari::screens
