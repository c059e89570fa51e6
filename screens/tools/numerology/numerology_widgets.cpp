/*
 * Draws the small building blocks of the numerology pages: progress chips, number tiles and the Lo
 * Shu grid. A chip can change after construction, and setDone() restyles it when its state really
 * changes. Tiles and grid are built once from the values passed in, so new values need new
 * widgets. The grid gets its colours from tone() and its figures from the engine's counts, and
 * keeps the count labels ordered by digit rather than by position.
 */
#include "screens/tools/numerology/numerology_widgets.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/brand_colors.h"
#include "screens/kit/theme/icons.h"
#include "screens/kit/theme/tinted_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {

    const QColor Muted(0x5C, 0x5C, 0x6F);
    const QColor Beige(0xFF, 0xF3, 0xE6);
    const QColor BeigeOutline(0xE8, 0xD5, 0xC4);
    constexpr Icon CheckCircle { 0xE86C };
    constexpr Icon RadioUnchecked { 0xE836 };

    // Colour text for a style sheet, with the opacity as a fraction: Beige at 0.10 gives
    // "rgba(255,243,230,0.1)". QString::arg writes the decimal point regardless of the user's
    // locale.
    QString rgba(const QColor& colour, double opacity)
    {
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(opacity);
    }

} // namespace

NumerologyStepChip::NumerologyStepChip(int number, const QString& label, bool done, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("numerologyStepChip"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    m_icon = new QLabel(this);
    row->addWidget(m_icon);
    m_text = makeLabel(QString::number(number) + QStringLiteral(". ") + label,
        app::bodyTextStyle(QColor(0x1A, 0x1A, 0x2E), 11, 600), this);
    row->addWidget(m_text, 1);
    // Starts from the opposite state so that setDone() does not return early and the first styling
    // takes place. With done false, m_done is true for a moment and then differs.
    m_done = !done;
    setDone(done);
}

void NumerologyStepChip::setDone(bool done)
{
    // The form calls this for each change of the name text, so an unchanged state skips rebuilding
    // the icon and the style sheet.
    if (done == m_done) return;
    m_done = done;
    restyle();
}

QString NumerologyStepChip::text() const
{
    return m_text->text();
}

void NumerologyStepChip::restyle()
{
    const QColor tint = m_done ? brand::Green : BeigeOutline;
    m_icon->setPixmap(toQIcon(m_done ? CheckCircle : RadioUnchecked, m_done ? brand::Green : Muted)
                          .pixmap(16, 16));
    // The object name in the selector keeps the border and background on the chip itself; a bare
    // rule would also reach its labels.
    setStyleSheet(QStringLiteral("#numerologyStepChip { background: %1; border: 1px solid %2; "
                                 "border-radius: 10px; }")
                      .arg(m_done ? rgba(brand::Green, 0.10) : Beige.name(),
                          m_done ? rgba(brand::Green, 0.45) : tint.name()));
}

NumerologyNumberTile::NumerologyNumberTile(const QString& label, std::optional<int> number,
    const QColor& colour, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
{
    auto* column = new QVBoxLayout(this);
    // Compact lowers the top and bottom margins from 14 to 8 and, below, the number's size from 36
    // to 22; the side margins stay the same.
    column->setContentsMargins(14, compact ? 8 : 14, 14, compact ? 8 : 14);
    column->setSpacing(2);
    column->addWidget(makeLabel(label, secondaryTextStyle(12), this));
    m_number = makeLabel(number ? QString::number(*number) : QStringLiteral("—"),
        app::bodyTextStyle(colour, compact ? 22 : 36, 700), this);
    column->addWidget(m_number);
    // The number is tested first because an absent one cannot be dereferenced. Otherwise m_master
    // stays null, which is what showsMaster() reports.
    if (number && engine::isMasterNumber(*number)) {
        m_master = makeLabel(
            QStringLiteral("Master"), app::bodyTextStyle(smallTextShade(colour), 10, 700), this);
        column->addWidget(m_master);
    }
    column->addStretch(1);
}

QString NumerologyNumberTile::numberText() const
{
    return m_number->text();
}

// Paints the box alone; the labels are child widgets and are drawn over it afterwards.
void NumerologyNumberTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTintedBox(painter, QRectF(rect()), m_colour, 0.10, 0.35, 14);
}

LoShuGridView::LoShuGridView(const engine::LoShuGrid& grid, QWidget* parent)
    : QWidget(parent)
    , m_grid(grid)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (int i = 0; i < 9; ++i) {
        const int digit = Arrangement[static_cast<std::size_t>(i)];
        // tone() reads m_grid, which the initialiser list has already filled.
        const LoShuTone cellTone = tone(digit);
        auto* cell = new QWidget(this);
        cell->setObjectName(QStringLiteral("loShuCell"));
        cell->setAttribute(Qt::WA_StyledBackground);
        cell->setFixedSize(72, 72);
        const QColor accent = cellTone == LoShuTone::missing ? brand::ErrorRed
            : cellTone == LoShuTone::repeated                ? brand::Green
                                                             : BeigeOutline;
        // A plain cell takes solid beige with a solid outline. A missing or repeated one uses its
        // accent twice, at 10 % for the fill and 60 % for the outline.
        cell->setStyleSheet(
            QStringLiteral("#loShuCell { background: %1; border: 1px solid %2; "
                           "border-radius: 10px; }")
                .arg(cellTone == LoShuTone::plain ? Beige.name() : rgba(accent, 0.10),
                    cellTone == LoShuTone::plain ? accent.name() : rgba(accent, 0.6)));
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(4, 6, 4, 6);
        column->setSpacing(0);
        QLabel* digitLabel = makeLabel(
            QString::number(digit), app::bodyTextStyle(QColor(0x1A, 0x1A, 0x2E), 22, 700), cell);
        digitLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(digitLabel);
        const int count = grid.count(digit);
        QLabel* countLabel = makeLabel(
            count == 0 ? QStringLiteral("—") : QStringLiteral("×") + QString::number(count),
            app::bodyTextStyle(cellTone == LoShuTone::missing ? brand::ErrorRed : Muted, 12, 600),
            cell);
        countLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(countLabel);
        // Stored by digit, not by cell: the first cell holds digit 4, so its label goes to index
        // 3, where countText(4) looks for it.
        m_counts[static_cast<std::size_t>(digit - 1)] = countLabel;
        // Cell 5, for example, lands in row 1, column 2 and holds digit 7.
        layout->addWidget(cell, i / 3, i % 3);
    }
    // An empty fourth column takes the spare width, so the fixed-size cells stay together instead
    // of spreading out.
    layout->setColumnStretch(3, 1);
}

// Accepts digits 1 to 9; for others at() throws std::out_of_range, as digit 0 wraps round to a
// huge index.
QString LoShuGridView::countText(int digit) const
{
    return m_counts.at(static_cast<std::size_t>(digit - 1))->text();
}

// Missing is looked up before repeated and wins if a digit is in both lists. A digit in neither
// list is plain.
LoShuTone LoShuGridView::tone(int digit) const
{
    const auto has = [digit](const std::vector<int>& digits) {
        return std::find(digits.begin(), digits.end(), digit) != digits.end();
    };
    if (has(m_grid.missing)) return LoShuTone::missing;
    if (has(m_grid.repeated)) return LoShuTone::repeated;
    return LoShuTone::plain;
}

int LoShuGridView::digitAt(int row, int column) const
{
    // Row 2, column 1 gives index 7, which holds digit 1.
    return Arrangement.at(static_cast<std::size_t>(row * 3 + column));
}

} // namespace velari::screens

#include "moc_numerology_widgets.cpp"
