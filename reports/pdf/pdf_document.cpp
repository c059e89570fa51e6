#include "reports/pdf/pdf_document.h"

#include "reports/pdf/cairo_pdf_device.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace velari::reports::pdf {

namespace {

    constexpr double Epsilon = 0.01;

    QString xmlEscaped(const QString& text)
    {
        return text.toHtmlEscaped();
    }

} // namespace

QByteArray xmpMetadata(const PdfMetadata& m)
{
    QString xmp = QStringLiteral(
        "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
        "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt>"
        "</dc:description>\n"
        "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
        "   <pdf:Keywords></pdf:Keywords>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end='w'?>");
    xmp = xmp.arg(
        xmlEscaped(m.title), xmlEscaped(m.author), xmlEscaped(m.subject), xmlEscaped(m.creator));
    return xmp.toUtf8();
}

PdfDocument::PdfDocument(PdfMetadata metadata)
    : m_metadata(std::move(metadata))
{
    ensureReportFonts();
}

void PdfDocument::addPage(ElementPtr content, QMarginsF margins)
{
    m_parts.push_back({ { std::move(content) }, margins, nullptr, nullptr, false });
}

void PdfDocument::addFlow(
    std::vector<ElementPtr> content, QMarginsF margins, PageElement header, PageElement footer)
{
    std::erase(content, nullptr);
    m_parts.push_back({ std::move(content), margins, std::move(header), std::move(footer), true });
}

// One pass over the document: lays out every part and paints it on a writer,
// or only writes the dump.
class PdfDocument::Run {
public:
    Run(CairoPdfDevice* writer, QPainter* painter, TextDump* dump)
        : m_writer(writer)
        , m_painter(painter)
        , m_dump(dump)
    {
    }

    void page(const Part& part)
    {
        startPage();
        const QRectF area(part.margins.left(), part.margins.top(),
            A4WidthPt - part.margins.left() - part.margins.right(),
            A4HeightPt - part.margins.top() - part.margins.bottom());
        for (const auto& e : part.content) {
            if (m_painter) e->paint(*m_painter, area);
            if (m_dump) e->dump(*m_dump, area.width());
        }
    }

    void flow(const Part& part)
    {
        const double width = A4WidthPt - part.margins.left() - part.margins.right();
        // The header and footer of the flow's first page set the body's height.
        const int firstPage = m_page + 1;
        const ElementPtr header0 = part.header ? part.header(firstPage) : nullptr;
        const ElementPtr footer0 = part.footer ? part.footer(firstPage) : nullptr;
        m_headerHeight = header0 ? header0->heightFor(width) : 0;
        m_footerHeight = footer0 ? footer0->heightFor(width) : 0;
        m_part = &part;
        m_width = width;
        m_bodyTop = part.margins.top() + m_headerHeight;
        m_bodyHeight = A4HeightPt - part.margins.top() - part.margins.bottom() - m_headerHeight
            - m_footerHeight;
        if (m_bodyHeight < 1) throw std::runtime_error("The page header and footer leave no room");

        std::vector<Fragment> fragments;
        const FlowContext context { m_bodyHeight };
        for (const auto& e : part.content)
            for (auto& f : e->fragments(width, context))
                fragments.push_back(std::move(f));

        startFlowPage();
        bool breakPending = false;
        for (std::size_t i = 0; i < fragments.size(); ++i) {
            const Fragment& f = fragments[i];
            // A break takes effect only when content follows it, so that the
            // flow never ends on, or repeats, a blank page.
            if (f.pageBreak) {
                if (m_pageHasContent) breakPending = true;
                continue;
            }
            if ((breakPending || !m_pageHasContent) && f.dropAtPageTop) continue;
            if (breakPending) {
                nextFlowPage();
                m_lastGroup = nullptr;
                breakPending = false;
            }
            double need = f.height;
            if (f.keepWithNext) {
                // The gaps up to the next piece of content count with it; a
                // run of rows counts with its first three.
                double together = f.height;
                std::size_t j = i + 1;
                for (; j < fragments.size() && fragments[j].dropAtPageTop; ++j)
                    together += fragments[j].height;
                if (j < fragments.size() && !fragments[j].pageBreak) {
                    together += fragments[j].height;
                    if (fragments[j].groupRow)
                        for (std::size_t k = j + 1, taken = 1;
                             taken < MinRowsAtBreak && k < fragments.size() && fragments[k].groupRow
                             && fragments[k].group == fragments[j].group;
                             ++k, ++taken)
                            together += fragments[k].height;
                    if (together <= m_bodyHeight) need = together;
                }
            }
            if (f.groupRow) {
                if (m_rowBudget == 0 || m_budgetGroup != f.group) {
                    if (m_rowBudget == 0) nextFlowPage();
                    m_rowBudget = rowBudget(fragments, i);
                    if (m_rowBudget == 0) {
                        nextFlowPage();
                        m_rowBudget = rowBudget(fragments, i);
                    }
                    m_budgetGroup = f.group;
                }
                --m_rowBudget;
            } else if (m_pageHasContent && m_y + need > m_bodyHeight + Epsilon) {
                nextFlowPage();
                if (f.dropAtPageTop) continue;
            }
            if (!m_pageHasContent && f.repeatHeader && f.group && f.group == m_lastGroup
                && f.repeatHeader->height + f.height <= m_bodyHeight) {
                place(*f.repeatHeader);
            }
            place(f);
        }
        finishFlowPage();
        m_part = nullptr;
    }

private:
    static constexpr std::size_t MinRowsAtBreak = 3;

    // How many rows of the run that starts at fragments[i] go on this page:
    // all that fit, but never fewer than three with more to follow (0: the
    // run should open the next page) and never so many that fewer than three
    // are carried over. An empty page takes at least one row.
    int rowBudget(const std::vector<Fragment>& fragments, std::size_t i) const
    {
        const Fragment& first = fragments[i];
        std::size_t rows = 0;
        for (std::size_t j = i;
             j < fragments.size() && fragments[j].groupRow && fragments[j].group == first.group;
             ++j)
            ++rows;
        double room = m_bodyHeight - m_y;
        if (!m_pageHasContent && first.repeatHeader && first.group == m_lastGroup)
            room -= first.repeatHeader->height;
        std::size_t fit = 0;
        double used = 0;
        while (fit < rows && used + fragments[i + fit].height <= room + Epsilon)
            used += fragments[i + fit++].height;
        if (fit >= rows) return static_cast<int>(rows);
        std::size_t budget = fit;
        if (rows - budget < MinRowsAtBreak)
            budget = rows >= MinRowsAtBreak ? rows - MinRowsAtBreak : 0;
        if (budget < std::min(MinRowsAtBreak, rows)) budget = 0;
        if (budget == 0 && !m_pageHasContent) budget = std::max<std::size_t>(fit, 1);
        return static_cast<int>(budget);
    }

    void startPage()
    {
        ++m_page;
        if (m_painter && m_page > 1) m_writer->newPage();
        if (m_dump) m_dump->startPage(m_page);
    }

    void startFlowPage()
    {
        startPage();
        m_y = 0;
        m_pageHasContent = false;
        m_lastGroup = nullptr;
        m_rowBudget = -1;
        if (m_part->header) {
            const ElementPtr header = m_part->header(m_page);
            const QRectF rect(
                m_part->margins.left(), m_part->margins.top(), m_width, m_headerHeight);
            if (m_painter) header->paint(*m_painter, rect);
            if (m_dump) header->dump(*m_dump, m_width);
        }
    }

    void finishFlowPage()
    {
        if (!m_part->footer) return;
        const ElementPtr footer = m_part->footer(m_page);
        const QRectF rect(m_part->margins.left(),
            A4HeightPt - m_part->margins.bottom() - m_footerHeight, m_width, m_footerHeight);
        if (m_painter) footer->paint(*m_painter, rect);
        if (m_dump) footer->dump(*m_dump, m_width);
    }

    void nextFlowPage()
    {
        const void* group = m_lastGroup;
        finishFlowPage();
        startFlowPage();
        m_lastGroup = group;
    }

    void paintAt(const Fragment& f, double top, const QRectF& clip)
    {
        if (!m_painter || !f.paint) return;
        m_painter->save();
        m_painter->setClipRect(clip);
        f.paint(*m_painter, QRectF(m_part->margins.left(), top, m_width, f.height));
        m_painter->restore();
    }

    void place(const Fragment& f)
    {
        // The clip reaches into the margins a little, so that lines on the
        // body's edge keep their full width.
        const QRectF body(m_part->margins.left() - 2, m_bodyTop - 1, m_width + 4, m_bodyHeight + 2);
        if (f.dump && m_dump) f.dump(*m_dump);
        if (f.height <= m_bodyHeight - m_y + Epsilon) {
            paintAt(f, m_bodyTop + m_y, body);
            m_y += f.height;
        } else {
            // Taller than what is left of an empty page: cut across pages.
            double offset = 0;
            for (;;) {
                paintAt(f, m_bodyTop + m_y - offset, body);
                const double shown = m_bodyHeight - m_y;
                if (f.height - offset <= shown + Epsilon) {
                    m_y += f.height - offset;
                    break;
                }
                offset += shown;
                finishFlowPage();
                startFlowPage();
            }
        }
        m_pageHasContent = true;
        m_lastGroup = f.group;
    }

    CairoPdfDevice* m_writer;
    QPainter* m_painter;
    TextDump* m_dump;
    int m_page = 0;
    const Part* m_part = nullptr;
    double m_width = 0;
    double m_bodyTop = 0;
    double m_bodyHeight = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_y = 0;
    bool m_pageHasContent = false;
    const void* m_lastGroup = nullptr;
    int m_rowBudget = -1; // rows of m_budgetGroup still to go on this page; -1: none counted
    const void* m_budgetGroup = nullptr;

    friend class PdfDocument;
};

QByteArray PdfDocument::write() const
{
    // One unit is one point; fonts are sized in those units.
    CairoPdfDevice writer(A4WidthPt, A4HeightPt,
        { m_metadata.title, m_metadata.author, m_metadata.subject, m_metadata.creator });
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("Could not start the PDF writer");
    painter.setRenderHint(QPainter::TextAntialiasing);
    Run run(&writer, &painter, nullptr);
    for (const Part& part : m_parts) {
        if (part.flow)
            run.flow(part);
        else
            run.page(part);
    }
    painter.end();
    return writer.finish();
}

TextDump PdfDocument::dump() const
{
    TextDump dump;
    Run run(nullptr, nullptr, &dump);
    for (const Part& part : m_parts) {
        if (part.flow)
            run.flow(part);
        else
            run.page(part);
    }
    return dump;
}

} // namespace velari::reports::pdf
