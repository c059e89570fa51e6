#pragma once

#include "reports/pdf/element.h"
#include "reports/pdf/text_dump.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velari::reports::pdf {

// A4 portrait in points.
inline constexpr double A4WidthPt = 595.28;
inline constexpr double A4HeightPt = 841.89;

// The document information dictionary's entries.
struct PdfMetadata {
    QString title; // /Title
    QString creator; // /Creator
    QString author; // /Author
    QString subject; // /Subject
};

// The element a flow draws at the top or bottom of a page, by page number
// (1-based, counting every page of the document).
using PageElement = std::function<ElementPtr(int pageNumber)>;

// One piece as the paginator placed it on a page.
struct PlacedPiece {
    double top = 0; // from the top of the page's body
    double height = 0;
    bool heading = false;
    bool cut = false; // a piece taller than its room, cut across pages
    bool repeatedHeader = false; // a table's header drawn again on a new page
    bool keepWithNext = false; // a table's header or a heading: goes with what follows
    bool groupRow = false; // one of a table's data rows
    const void* group = nullptr; // the table it belongs to
    QString anchor;
};

// What the paginator put on one page.
struct PageLayout {
    int number = 0; // 1-based, counting every page of the document
    bool flow = false; // a page of a flow, with the flow's header and footer
    double bodyHeight = 0; // the room between header and footer; a single page's area
    double used = 0; // the height its pieces take, from the body's top
    // A single page, a flow's first page, or one that a page break opened:
    // the page does not hold the tail of what the page before it began.
    bool opensSection = false;
    std::vector<PlacedPiece> pieces;
};

// A document of single pages and flows of elements over as many A4 pages as
// they need, each flow page with its header and footer. Writing lays it out
// and paints it into PDF bytes; the text dump lays it out the same way.
class PdfDocument {
public:
    explicit PdfDocument(PdfMetadata metadata);

    // One page: content laid into the page less the margins, at its full height.
    void addPage(ElementPtr content, QMarginsF margins);
    // Content flowed over pages, breaking between fragments; the header and
    // footer sit inside the margins of every page of the flow.
    void addFlow(
        std::vector<ElementPtr> content, QMarginsF margins, PageElement header, PageElement footer);

    // The PDF, serialised in memory by the writer's module (pdf_writer.h).
    // Throws PdfWriterUnavailableError when that cannot be opened, and
    // std::runtime_error when the document cannot be painted or written.
    [[nodiscard]] QByteArray write() const;
    [[nodiscard]] TextDump dump() const;
    // The pages as the paginator lays them out for write() and dump().
    [[nodiscard]] std::vector<PageLayout> layout() const;

    // The index the document fills with the pages of its anchors before it
    // lays out the pages that are written (a contents page reads it).
    void setPageIndex(std::shared_ptr<PageIndex> index) { m_pageIndex = std::move(index); }

    [[nodiscard]] const PdfMetadata& metadata() const { return m_metadata; }

private:
    struct Part {
        std::vector<ElementPtr> content;
        QMarginsF margins;
        PageElement header;
        PageElement footer;
        bool flow = false;
    };
    class Run;
    // Lays the document out until the page index no longer changes.
    void resolvePageIndex() const;
    void runParts(Run& run) const;

    PdfMetadata m_metadata;
    std::vector<Part> m_parts;
    std::shared_ptr<PageIndex> m_pageIndex;
};

// The XMP packet of the metadata, with title, author, subject and creator tool.
[[nodiscard]] QByteArray xmpMetadata(const PdfMetadata& metadata);

} // namespace velari::reports::pdf
