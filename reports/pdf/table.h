#pragma once

#include "reports/pdf/element.h"

#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velari::reports::pdf {

struct TableStyle {
    PdfTextStyle header;
    PdfTextStyle body;
    QColor headerFill; // invalid: none
    QColor stripeFill; // every second data row (the second, fourth, ...); invalid: none
    QColor border;
    double borderWidth = 0.5;
    QMarginsF cellPadding { 5, 4, 5, 4 };
};

// A table of texts over the full width. Columns share the width by the given
// flex factors, or else by the widths their contents need. Rows break between
// pages; the header row is drawn again at the top of every page the table
// continues on, and stripes follow the data row's index, not the page.
class Table final : public Element {
public:
    Table(QStringList header, std::vector<QStringList> rows, TableStyle style,
        std::optional<std::vector<double>> flex = std::nullopt);

    [[nodiscard]] double naturalWidth() const override;
    [[nodiscard]] double minWidth() const override;
    [[nodiscard]] double heightFor(double width) const override;
    void paint(QPainter& painter, const QRectF& rect) const override;
    void dump(TextDump& dump, double width) const override;
    [[nodiscard]] std::vector<Fragment> fragments(
        double width, const FlowContext& context) const override;

    // The column widths at a table width.
    [[nodiscard]] std::vector<double> columnWidths(double width) const;

private:
    struct Cell;
    [[nodiscard]] std::vector<double> contentColumnWidths(double width) const;
    [[nodiscard]] double rowHeight(int row, const std::vector<double>& widths) const;
    void paintRow(QPainter& painter, int row, const std::vector<double>& widths, double x, double y,
        double height) const;
    void dumpRow(TextDump& dump, int row, const std::vector<double>& widths) const;
    [[nodiscard]] std::size_t columnCount() const;
    // Row -1 is the header.
    [[nodiscard]] const std::vector<ElementPtr>& cells(int row) const;

    std::vector<ElementPtr> m_header;
    std::vector<std::vector<ElementPtr>> m_rows;
    TableStyle m_style;
    std::optional<std::vector<double>> m_flex;
    // The column widths at the last table width asked for.
    mutable double m_widthsFor = -1;
    mutable std::vector<double> m_widths;
};

} // namespace velari::reports::pdf
