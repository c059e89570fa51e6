/*
 * Shows the grahas of a chart as a column of cards or as a table, chosen once in the constructor.
 * Both views are filled from the same m_rows, and a tap on either passes the row's index to
 * openRow(), which combines that row with the stored chart and birth time into a request for the
 * planet sheet. The rows are worked out once and not changed afterwards, so the indices held by
 * the tap handlers keep pointing at the right graha.
 */
#include "screens/drawing/planets_table.h"

#include "app/theme/text_styles.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velari::screens {

namespace {
    // A small pill with bold text in the given colour over the same colour at 20 % opacity. arg()
    // fills the lowest-numbered marker still open, so the calls must stay in the order red, green,
    // blue, name.
    QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,0.2); color: %4; "
                                            "border-radius: 4px; padding: 2px 6px; "
                                            "font-size: 11px; font-weight: 700; }")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue())
                                 .arg(color.name()));
        return label;
    }
} // namespace

PlanetsTable::PlanetsTable(const engine::VedicChart& chart, bool tableView,
    std::optional<engine::CivilDateTime> birthDateTime, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
    , m_birthDateTime(birthDateTime)
    , m_tableView(tableView)
    , m_rows(planetTableRows(chart))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    // The builders read m_rows, so they run after the member initialisers. In table view m_cards
    // stays empty.
    column->addWidget(m_tableView ? buildTable() : buildCards());
}

QWidget* PlanetsTable::openRow(std::size_t index)
{
    // at() throws std::out_of_range for an index past the last row.
    const PlanetTableRow& row = m_rows.at(index);
    PlanetDetailRequest request;
    request.chart = m_chart;
    request.title = QString::fromStdString(row.name);
    request.planet = row.planet;
    request.birthDateTime = m_birthDateTime;
    // In the cards Rahu has its own reading; in the table its entry's.
    request.chartPlanet = row.isRahu && !m_tableView ? std::nullopt : row.chartPlanet;
    request.isRahu = row.isRahu;
    request.isKetu = row.isKetu;
    return showPlanetDetail(this, request);
}

QWidget* PlanetsTable::buildCards()
{
    // Made without a parent; the constructor's layout takes it over when the widget is added.
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QColor muted = appColorsOf(this).textSecondary;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const PlanetTableRow& row = m_rows[i];
        auto* card = new AppCard(QMargins(12, 10, 12, 10), list);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* name = makeLabel(QString::fromStdString(row.name),
            app::bodyTextStyle(brand::Saffron, 16, QFont::Bold), card);
        // One fixed width for the names lets the texts of all cards start at the same x.
        name->setFixedWidth(44);
        line->addWidget(name);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(makeLabel(QString::fromStdString(row.sign + " · " + row.degree),
            app::bodyTextStyle(std::nullopt, 16, QFont::Medium), card));
        texts->addWidget(
            makeLabel(QString::fromStdString("House " + std::to_string(row.house) + " · "
                          + row.nakshatra + " (Pada " + std::to_string(row.pada) + ")"),
                app::bodyTextStyle(muted, 13), card));
        texts->addWidget(makeLabel(
            QString::fromStdString(row.dignity), app::bodyTextStyle(brand::Maroon, 13), card));
        // The stretch of 1 gives the texts the spare width, which pushes the badges and the
        // chevron to the right edge.
        line->addLayout(texts, 1);
        auto* badges = new QVBoxLayout;
        badges->setSpacing(4);
        if (row.retrograde) badges->addWidget(badge("R", brand::Orange, card));
        if (row.combust) badges->addWidget(badge("C", brand::ErrorRed, card));
        // Holds the badges at the top of the card; a row with neither flag just leaves this column
        // empty.
        badges->addStretch(1);
        line->addLayout(badges);
        line->addWidget(makeIconLabel(Icons::chevronRight, 20, muted, card));
        card->body()->addLayout(line);

        // The handlers live in the card, so they reach the table through a guarded pointer and do
        // nothing once it is gone. The index is captured by value because the loop variable ends
        // with each pass.
        QPointer<PlanetsTable> self(this);
        card->setOnTap([self, i] {
            if (self) self->openRow(i);
        });
        // The line is built now and captured as text, so the copy action needs no access to the
        // row later.
        const QString copy = QString::fromStdString(planetRowCopyLine(row));
        card->setActions({ { "Copy row", Icons::copy,
                               [self, copy] {
                                   if (self) copyToClipboard(self, copy);
                               } },
            { "Read graha phal", Icons::book, [self, i] {
                 if (self) self->openRow(i);
             } } });
        // The list keeps plain pointers for cards(); the widget tree owns the cards, so nothing is
        // deleted through it.
        m_cards.push_back(card);
        column->addWidget(card);
    }
    column->addStretch(1);
    return list;
}

QWidget* PlanetsTable::buildTable()
{
    // The 7 here, the header labels and the inner loop below must agree with the number and order
    // of texts from PlanetTableRow::cells().
    auto* table = new QTableWidget(static_cast<int>(m_rows.size()), 7);
    table->setObjectName("planetsDataTable");
    table->setHorizontalHeaderLabels(
        { "Planet", "Sign", "Deg", "H", "Nakshatra", "Dignity", "Flg" });
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { font-size: 13px; font-weight: 700; color: %1; "
                       "padding: 6px 8px; }")
            .arg(appColorsOf(this).textSecondary.name()));
    QFont cellFont = table->font();
    cellFont.setPixelSize(12);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const auto cells = m_rows[static_cast<std::size_t>(r)].cells();
        for (int c = 0; c < 7; ++c) {
            auto* item
                = new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)]));
            item->setFont(cellFont);
            table->setItem(r, c, item);
        }
    }
    // Measures the cells, so it has to follow the filling and the setting of the fonts. The last
    // column then takes the width that is left.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical scroll bar off, the table must be tall enough for its rows: the header,
    // the summed row heights, the frame above and below, and 16 spare pixels. The hidden vertical
    // header still reports the row heights through length().
    table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length()
        + 2 * table->frameWidth() + 16);
    QPointer<PlanetsTable> self(this);
    // The clicked row is used directly as an index into m_rows. This holds because sorting is not
    // enabled on the table; sorted items would open another graha's sheet.
    connect(table, &QTableWidget::cellClicked, this, [self](int row, int) {
        if (self) self->openRow(static_cast<std::size_t>(row));
    });
    return table;
}

} // namespace velari::screens

#include "moc_planets_table.cpp"
