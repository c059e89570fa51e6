#pragma once

#include "reports/pdf/element.h"
#include "reports/pdf/text_dump.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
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

    // The PDF, serialised in memory (cairo_pdf_device.h). Throws
    // std::runtime_error when the document cannot be painted or written.
    [[nodiscard]] QByteArray write() const;
    [[nodiscard]] TextDump dump() const;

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

    PdfMetadata m_metadata;
    std::vector<Part> m_parts;
};

// The XMP packet of the metadata, with title, author, subject and creator tool.
[[nodiscard]] QByteArray xmpMetadata(const PdfMetadata& metadata);

} // namespace velari::reports::pdf
