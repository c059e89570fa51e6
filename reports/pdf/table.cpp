/*
 * Lays out, draws and dumps a grid of text cells. The constructor turns the strings into Text
 * elements, and from then on the content does not change. Measuring, painting, dumping and
 * fragmenting first get the column widths from columnWidths, then go row by row through rowHeight,
 * paintRow or dumpRow, with -1 standing for the header. The last widths are kept in mutable
 * members without a lock, so one table must not be laid out from two threads at once. The
 * fragments point back to the table, which must outlive them.
 */
#include "reports/pdf/table.h"

#include "reports/pdf/elements.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace velari::reports::pdf {

Table::Table(QStringList header, std::vector<QStringList> rows, TableStyle style,
    std::optional<std::vector<double>> flex)
    : m_style(style)
    , m_flex(std::move(flex))
{
    for (const QString& h : header)
        m_header.push_back(std::make_shared<Text>(h, m_style.header));
    for (const QStringList& r : rows) {
        std::vector<ElementPtr> cellsOfRow;
        for (const QString& c : r)
            cellsOfRow.push_back(std::make_shared<Text>(c, m_style.body));
        m_rows.push_back(std::move(cellsOfRow));
    }
    // contentColumnWidths reads one factor per column, so a list of another length is dropped and
    // the contents decide instead: three factors for four columns count as none.
    if (m_flex && m_flex->size() != columnCount()) m_flex.reset();
}

// The longest row counts, header included: a header of three cells over a row of four gives four
// columns. Shorter rows are allowed, so code that walks the columns must check the row's own size.
std::size_t Table::columnCount() const
{
    std::size_t n = m_header.size();
    for (const auto& r : m_rows)
        n = std::max(n, r.size());
    return n;
}

// A negative row gives the header; other numbers are not checked against the row count.
const std::vector<ElementPtr>& Table::cells(int row) const
{
    return row < 0 ? m_header : m_rows[static_cast<std::size_t>(row)];
}

// Sums each column's widest unwrapped cell plus its side padding. With 5 points of padding on
// either side, cells of 30 and 50 in one column make it 60 wide.
double Table::naturalWidth() const
{
    const double padding = m_style.cellPadding.left() + m_style.cellPadding.right();
    std::vector<double> widths(columnCount(), 0);
    for (int r = -1; r < static_cast<int>(m_rows.size()); ++r) {
        const auto& row = cells(r);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c]->naturalWidth() + padding);
    }
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

// The same sum as the natural width, not that of the longest words. columnWidths still accepts a
// narrower table and then lets the cells wrap.
double Table::minWidth() const
{
    return naturalWidth();
}

std::vector<double> Table::columnWidths(double width) const
{
    // The contents are fixed after construction, so the width alone decides whether the kept
    // result still holds.
    if (width == m_widthsFor) return m_widths;
    m_widths = contentColumnWidths(width);
    m_widthsFor = width;
    return m_widths;
}

std::vector<double> Table::contentColumnWidths(double width) const
{
    const std::size_t n = columnCount();
    std::vector<double> widths(n, 0);
    if (n == 0) return widths;
    if (m_flex) {
        const double total = std::accumulate(m_flex->begin(), m_flex->end(), 0.0);
        // Factors 1 and 3 at a width of 400 give 100 and 300. Factors that add up to nothing share
        // the width equally, which also avoids dividing by zero.
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = total > 0 ? width * (*m_flex)[c] / total : width / static_cast<double>(n);
        return widths;
    }
    // Content widths: each column's widest cell, and its longest word.
    const double padding = m_style.cellPadding.left() + m_style.cellPadding.right();
    // Starting from the padding gives a column of empty cells some width too.
    std::vector<double> natural(n, padding);
    std::vector<double> least(n, padding);
    for (int r = -1; r < static_cast<int>(m_rows.size()); ++r) {
        const auto& row = cells(r);
        for (std::size_t c = 0; c < row.size(); ++c) {
            natural[c] = std::max(natural[c], row[c]->naturalWidth() + padding);
            least[c] = std::max(least[c], row[c]->minWidth() + padding);
        }
    }
    const double sumNatural = std::accumulate(natural.begin(), natural.end(), 0.0);
    const double sumLeast = std::accumulate(least.begin(), least.end(), 0.0);
    if (sumNatural <= width) {
        // Room to spare is shared in proportion: natural widths 60 and 140 at a width of 400
        // become 120 and 280, so the table still fills the full width.
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = natural[c] * width / sumNatural;
    } else if (sumLeast < width && sumNatural > sumLeast) {
        // Every column keeps its longest word; the rest is shared by how much
        // more each one would need.
        const double share = (width - sumLeast) / (sumNatural - sumLeast);
        // Natural widths 100 and 300, least widths 50 and 100, at 300: the share is (300 - 150) /
        // (400 - 150) = 0.6, giving 80 and 220, which add up to 300 again.
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = least[c] + (natural[c] - least[c]) * share;
    } else {
        // Not even the longest words fit, so the columns shrink in proportion and words may break
        // inside: least widths 100 and 200 at 150 become 50 and 100.
        for (std::size_t c = 0; c < n; ++c)
            widths[c] = least[c] * width / sumLeast;
    }
    return widths;
}

double Table::rowHeight(int row, const std::vector<double>& widths) const
{
    const double padding = m_style.cellPadding.top() + m_style.cellPadding.bottom();
    const double horizontal = m_style.cellPadding.left() + m_style.cellPadding.right();
    double h = 0;
    const auto& r = cells(row);
    // The inner width must be worked out as in paintRow and dumpRow, or the text would wrap
    // differently from what was measured. The floor of 1 covers columns narrower than their
    // padding.
    for (std::size_t c = 0; c < r.size(); ++c)
        h = std::max(h, r[c]->heightFor(std::max(1.0, widths[c] - horizontal)));
    return h + padding;
}

void Table::paintRow(QPainter& painter, int row, const std::vector<double>& widths, double x,
    double y, double height) const
{
    QColor fill;
    if (row < 0)
        fill = m_style.headerFill;
    else if (row % 2 == 1)
        fill = m_style.stripeFill;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // The fill goes first and the border last, so that neither the fill nor the cells cover the
    // lines.
    painter.save();
    if (fill.isValid()) painter.fillRect(QRectF(x, y, total, height), fill);
    const auto& r = cells(row);
    double cx = x;
    const double horizontal = m_style.cellPadding.left() + m_style.cellPadding.right();
    // Goes by columns rather than cells: a short row leaves its last columns blank, yet they are
    // filled and bordered like the others.
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (c < r.size()) {
            const double w = std::max(1.0, widths[c] - horizontal);
            // The centring uses the whole row height: a cell of 12 in a row of 28 starts 8 below
            // the top. Unequal top and bottom padding therefore changes the row's height but does
            // not shift the text.
            const double h = r[c]->heightFor(w);
            // Content left-aligned and centred vertically in the cell.
            r[c]->paint(
                painter, QRectF(cx + m_style.cellPadding.left(), y + (height - h) / 2, w, h));
        }
        cx += widths[c];
    }
    // Every row draws its own top, bottom and vertical lines, so each page's
    // piece of the table is closed.
    painter.setPen(QPen(m_style.border, m_style.borderWidth));
    // Without this, drawRect would fill the row with whatever brush the caller had set, over the
    // cells.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(x, y, total, height));
    cx = x;
    // The last column's right edge belongs to the rectangle. Adding to c, rather than subtracting
    // from the unsigned size, keeps this right for no columns.
    for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
        cx += widths[c];
        painter.drawLine(QPointF(cx, y), QPointF(cx, y + height));
    }
    painter.restore();
}

void Table::dumpRow(TextDump& dump, int row, const std::vector<double>& widths) const
{
    // The same choice of fill as in paintRow; the two must change together, or the dump would
    // report other stripes than the page shows.
    QColor fill;
    if (row < 0)
        fill = m_style.headerFill;
    else if (row % 2 == 1)
        fill = m_style.stripeFill;
    dump.startRow(fill);
    const double horizontal = m_style.cellPadding.left() + m_style.cellPadding.right();
    const auto& r = cells(row);
    for (std::size_t c = 0; c < r.size() && c < widths.size(); ++c)
        r[c]->dump(dump, std::max(1.0, widths[c] - horizontal));
}

double Table::heightFor(double width) const
{
    const auto widths = columnWidths(width);
    double h = m_header.empty() ? 0 : rowHeight(-1, widths);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        h += rowHeight(r, widths);
    return h;
}

void Table::paint(QPainter& painter, const QRectF& rect) const
{
    const auto widths = columnWidths(rect.width());
    double y = rect.y();
    // Steps down by the same rowHeight that heightFor adds up, so the drawn table is as tall as
    // the measured one. The rectangle's height is not used.
    for (int r = m_header.empty() ? 0 : -1; r < static_cast<int>(m_rows.size()); ++r) {
        const double h = rowHeight(r, widths);
        paintRow(painter, r, widths, rect.x(), y, h);
        y += h;
    }
}

void Table::dump(TextDump& dump, double width) const
{
    const auto widths = columnWidths(width);
    for (int r = m_header.empty() ? 0 : -1; r < static_cast<int>(m_rows.size()); ++r)
        dumpRow(dump, r, widths);
}

std::vector<Fragment> Table::fragments(double width, const FlowContext&) const
{
    const auto widths = columnWidths(width);
    // The widths are copied into each closure, because the table's own kept widths may be replaced
    // by a call for another width before the fragment is painted.
    auto rowFragment = [this, widths](int r) {
        Fragment f;
        f.height = rowHeight(r, widths);
        f.paint = [this, widths, r](QPainter& painter, const QRectF& rect) {
            paintRow(painter, r, widths, rect.x(), rect.y(), rect.height());
        };
        f.dump = [this, widths, r](TextDump& dump) { dumpRow(dump, r, widths); };
        return f;
    };
    std::vector<Fragment> out;
    std::shared_ptr<const Fragment> header;
    if (!m_header.empty()) {
        Fragment h = rowFragment(-1);
        h.keepWithNext = true;
        h.group = this;
        // Copied once its flags are set, so that the header repeated on later pages carries them
        // too. The data rows share this one copy; without a header their pointer stays null.
        header = std::make_shared<Fragment>(h);
        out.push_back(h);
    }
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        Fragment f = rowFragment(r);
        f.repeatHeader = header;
        f.group = this;
        f.groupRow = true;
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace velari::reports::pdf
