#include "reports/pdf/pdf_document.h"

#include "reports/pdf/pdf_writer.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <set>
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
// writes the dump, records the pages, or only lays out.
class PdfDocument::Run {
public:
    Run(PdfWriterDevice* writer, QPainter* painter, TextDump* dump,
        std::vector<PageLayout>* pages = nullptr, std::map<QString, int>* anchors = nullptr)
        : m_writer(writer)
        , m_painter(painter)
        , m_dump(dump)
        , m_pages(pages)
        , m_anchors(anchors)
    {
    }

    void page(const Part& part)
    {
        startPage();
        const QRectF area(part.margins.left(), part.margins.top(),
            A4WidthPt - part.margins.left() - part.margins.right(),
            A4HeightPt - part.margins.top() - part.margins.bottom());
        PageLayout layout;
        layout.number = m_page;
        layout.bodyHeight = area.height();
        layout.opensSection = true;
        for (const auto& e : part.content) {
            if (m_painter) e->paint(*m_painter, area);
            if (m_dump) e->dump(*m_dump, area.width());
            if (m_pages) {
                const double h = std::min(area.height(), e->heightFor(area.width()));
                layout.pieces.push_back({ 0, h });
                layout.used = std::max(layout.used, h);
            }
        }
        if (m_pages) m_pages->push_back(std::move(layout));
    }

    // The last page of the document may be short; lastPart says whether the
    // flow's last page is it.
    void flow(const Part& part, bool lastPart)
    {
        setUpFlow(part);
        std::vector<Fragment> fragments;
        const FlowContext context { m_bodyHeight };
        for (const auto& e : part.content)
            for (auto& f : e->fragments(m_width, context))
                fragments.push_back(std::move(f));
        const std::set<std::size_t> breaks = balancedBreaks(part, fragments, lastPart);
        placeAll(fragments, breaks);
        if (m_pages)
            for (auto& p : m_plan)
                m_pages->push_back(std::move(p.layout));
        m_plan.clear();
        m_part = nullptr;
    }

private:
    static constexpr std::size_t MinRowsAtBreak = 3;
    static constexpr int MaxBalanceRounds = 24;
    static constexpr std::size_t NoFragment = static_cast<std::size_t>(-1);

    // A page of the flow with the fragments placed on it, by index.
    struct PlanPage {
        PageLayout layout;
        std::vector<std::size_t> fragments; // NoFragment for a repeated header
    };

    void setUpFlow(const Part& part)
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
    }

    // Page breaks before the fragments of the returned indices, chosen so that
    // no page holds less than a quarter of its body as the tail of what the
    // page before it began: such a tail takes the end of that page along.
    std::set<std::size_t> balancedBreaks(
        const Part& part, const std::vector<Fragment>& fragments, bool lastPart)
    {
        std::set<std::size_t> breaks;
        const double quarter = m_bodyHeight / 4;
        for (int round = 0; round < MaxBalanceRounds; ++round) {
            Run dry(nullptr, nullptr, nullptr);
            dry.m_page = m_page;
            dry.setUpFlow(part);
            dry.placeAll(fragments, breaks);
            bool changed = false;
            const std::size_t pages = dry.m_plan.size() - (lastPart ? 1 : 0);
            for (std::size_t q = 1; q < pages && !changed; ++q) {
                const PageLayout& tail = dry.m_plan[q].layout;
                if (tail.opensSection || tail.used >= quarter - Epsilon) continue;
                const std::size_t at
                    = dry.pullPoint(fragments, dry.m_plan[q - 1], dry.m_plan[q], quarter);
                if (at != NoFragment) changed = breaks.insert(at).second;
            }
            if (!changed) break;
        }
        return breaks;
    }

    // Where to break the page before a short tail so that the tail reaches a
    // quarter of the body: the latest allowed break that does it; NoFragment
    // when none does (moving content that still leaves a short tail only
    // spreads the gap over two pages). A break never follows a piece that
    // keeps with the next one, never leaves or carries fewer than three rows
    // of a table, and leaves the page itself at least a quarter full.
    std::size_t pullPoint(const std::vector<Fragment>& fragments, const PlanPage& page,
        const PlanPage& tailPage, double quarter) const
    {
        const double tailUsed = tailPage.layout.used;
        const bool tailRepeatsHeader
            = !tailPage.layout.pieces.empty() && tailPage.layout.pieces.front().repeatedHeader;
        const auto& placed = page.fragments;
        const auto& pieces = page.layout.pieces;
        for (std::size_t p = placed.size(); p-- > 1;) {
            const std::size_t k = placed[p];
            if (k == NoFragment || pieces[p].cut) continue;
            const Fragment& f = fragments[k];
            if (f.dropAtPageTop) continue;
            std::size_t before = p;
            while (before-- > 0 && placed[before] != NoFragment
                && fragments[placed[before]].dropAtPageTop) { }
            if (before == NoFragment || placed[before] == NoFragment) continue;
            if (fragments[placed[before]].keepWithNext) continue;
            double extra = 0;
            if (f.groupRow) {
                std::size_t left = 0;
                for (std::size_t b = 0; b < p; ++b)
                    if (placed[b] != NoFragment && fragments[placed[b]].groupRow
                        && fragments[placed[b]].group == f.group)
                        ++left;
                std::size_t carried = 0;
                for (std::size_t j = k;
                     j < fragments.size() && fragments[j].groupRow && fragments[j].group == f.group;
                     ++j)
                    ++carried;
                if (left < MinRowsAtBreak || carried < MinRowsAtBreak) continue;
                if (f.repeatHeader && !tailRepeatsHeader) extra = f.repeatHeader->height;
            }
            const double kept = pieces[p].top;
            if (kept < quarter - Epsilon) break; // moving more would empty this page instead
            const double tail = page.layout.used - kept + extra + tailUsed;
            if (tail > m_bodyHeight + Epsilon) break;
            if (tail >= quarter - Epsilon) return k;
        }
        return NoFragment;
    }

    void placeAll(const std::vector<Fragment>& fragments, const std::set<std::size_t>& breaks)
    {
        startFlowPage(true);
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
                nextFlowPage(true);
                m_lastGroup = nullptr;
                breakPending = false;
            } else if (m_pageHasContent && breaks.contains(i)) {
                nextFlowPage(false);
            }
            double need = f.height;
            if (f.keepWithNext) need = keptTogetherHeight(fragments, i);
            if (f.groupRow) {
                if (m_rowBudget < 0 || m_budgetGroup != f.group) {
                    // The first row of a table, or of its part on a new page.
                    m_budgetGroup = f.group;
                    m_rowBudget = rowBudget(fragments, i);
                }
                if (m_rowBudget == 0) {
                    // Only the table's own budget moves it on: a budget that
                    // ran out for the table before it says nothing of this one.
                    nextFlowPage(false);
                    m_rowBudget = rowBudget(fragments, i);
                }
                --m_rowBudget;
            } else if (m_pageHasContent && m_y + need > m_bodyHeight + Epsilon) {
                nextFlowPage(false);
                if (f.dropAtPageTop) continue;
            }
            if (!m_pageHasContent && f.repeatHeader && f.group && f.group == m_lastGroup
                && f.repeatHeader->height + f.height <= m_bodyHeight) {
                place(*f.repeatHeader, NoFragment);
            }
            place(f, i);
        }
        finishFlowPage();
    }

    // The room a piece that keeps with the next one needs on this page: the
    // gaps and the pieces that keep with the next one up to the next piece of
    // content, and that piece; when it is a table's row, the room the rows
    // that could go with it take. More than the page when the rows would all
    // have to move on (the header then moves with them); the piece alone when
    // the run could not fit on any page.
    double keptTogetherHeight(const std::vector<Fragment>& fragments, std::size_t i) const
    {
        double together = 0;
        for (std::size_t j = i; j < fragments.size() && !fragments[j].pageBreak; ++j) {
            const Fragment& g = fragments[j];
            if (g.dropAtPageTop || g.keepWithNext) {
                together += g.height;
                continue;
            }
            if (together + g.height > m_bodyHeight) break;
            if (!g.groupRow) return together + g.height;
            const double room = m_bodyHeight - m_y - together;
            const std::size_t rows = rowsFitting(fragments, j, room, true);
            if (rows == 0) return m_bodyHeight - m_y + together + g.height;
            double taken = together;
            for (std::size_t k = j; k < j + rows; ++k)
                taken += fragments[k].height;
            return taken;
        }
        return fragments[i].height;
    }

    // How many rows of the run that starts at fragments[i] go on this page.
    int rowBudget(const std::vector<Fragment>& fragments, std::size_t i) const
    {
        const Fragment& first = fragments[i];
        double room = m_bodyHeight - m_y;
        if (!m_pageHasContent && first.repeatHeader && first.group == m_lastGroup)
            room -= first.repeatHeader->height;
        return static_cast<int>(rowsFitting(fragments, i, room, m_pageHasContent));
    }

    // How many rows of the run that starts at fragments[i] go into room: all
    // that fit, but never fewer than three with more to follow (0: the run
    // should open the next page) and never so many that fewer than three are
    // carried over. A page with nothing on it takes at least one row.
    static std::size_t rowsFitting(
        const std::vector<Fragment>& fragments, std::size_t i, double room, bool pageHasContent)
    {
        const Fragment& first = fragments[i];
        std::size_t rows = 0;
        for (std::size_t j = i;
             j < fragments.size() && fragments[j].groupRow && fragments[j].group == first.group;
             ++j)
            ++rows;
        std::size_t fit = 0;
        double used = 0;
        while (fit < rows && used + fragments[i + fit].height <= room + Epsilon)
            used += fragments[i + fit++].height;
        if (fit >= rows) return rows;
        std::size_t budget = fit;
        if (rows - budget < MinRowsAtBreak)
            budget = rows >= MinRowsAtBreak ? rows - MinRowsAtBreak : 0;
        if (budget < std::min(MinRowsAtBreak, rows)) budget = 0;
        if (budget == 0 && !pageHasContent) budget = std::max<std::size_t>(fit, 1);
        return budget;
    }

    void startPage()
    {
        ++m_page;
        if (m_painter && m_page > 1) m_writer->newPage();
        if (m_dump) m_dump->startPage(m_page);
    }

    void startFlowPage(bool opensSection)
    {
        startPage();
        m_y = 0;
        m_pageHasContent = false;
        m_lastGroup = nullptr;
        m_rowBudget = -1;
        PlanPage plan;
        plan.layout.number = m_page;
        plan.layout.flow = true;
        plan.layout.bodyHeight = m_bodyHeight;
        plan.layout.opensSection = opensSection;
        m_plan.push_back(std::move(plan));
        // Only painted and dumped pages need their header made.
        if (m_part->header && (m_painter || m_dump)) {
            const ElementPtr header = m_part->header(m_page);
            const QRectF rect(
                m_part->margins.left(), m_part->margins.top(), m_width, m_headerHeight);
            if (m_painter) header->paint(*m_painter, rect);
            if (m_dump) header->dump(*m_dump, m_width);
        }
    }

    void finishFlowPage()
    {
        m_plan.back().layout.used = m_y;
        if (!m_part->footer) return;
        // Only painted and dumped pages need their footer made.
        if (!m_painter && !m_dump) return;
        const ElementPtr footer = m_part->footer(m_page);
        const QRectF rect(m_part->margins.left(),
            A4HeightPt - m_part->margins.bottom() - m_footerHeight, m_width, m_footerHeight);
        if (m_painter) footer->paint(*m_painter, rect);
        if (m_dump) footer->dump(*m_dump, m_width);
    }

    void nextFlowPage(bool opensSection)
    {
        const void* group = m_lastGroup;
        finishFlowPage();
        startFlowPage(opensSection);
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

    void record(const Fragment& f, std::size_t index, double top, double height, bool cut)
    {
        PlanPage& page = m_plan.back();
        PlacedPiece piece;
        piece.top = top;
        piece.height = height;
        piece.heading = f.heading;
        piece.cut = cut;
        piece.repeatedHeader = index == NoFragment;
        piece.keepWithNext = f.keepWithNext && index != NoFragment;
        piece.groupRow = f.groupRow;
        piece.group = f.group;
        piece.anchor = f.anchor;
        page.layout.pieces.push_back(std::move(piece));
        page.fragments.push_back(index);
    }

    void place(const Fragment& f, std::size_t index)
    {
        // The clip reaches into the margins a little, so that lines on the
        // body's edge keep their full width.
        const QRectF body(m_part->margins.left() - 2, m_bodyTop - 1, m_width + 4, m_bodyHeight + 2);
        if (f.dump && m_dump) f.dump(*m_dump);
        if (m_anchors && !f.anchor.isEmpty()) m_anchors->emplace(f.anchor, m_page);
        if (f.height <= m_bodyHeight - m_y + Epsilon) {
            paintAt(f, m_bodyTop + m_y, body);
            record(f, index, m_y, f.height, false);
            m_y += f.height;
        } else {
            // Taller than what is left of an empty page: cut across pages.
            double offset = 0;
            for (;;) {
                paintAt(f, m_bodyTop + m_y - offset, body);
                const double shown = m_bodyHeight - m_y;
                if (f.height - offset <= shown + Epsilon) {
                    record(f, index, m_y, f.height - offset, true);
                    m_y += f.height - offset;
                    break;
                }
                record(f, index, m_y, shown, true);
                m_y = m_bodyHeight;
                offset += shown;
                finishFlowPage();
                startFlowPage(false);
            }
        }
        m_pageHasContent = true;
        m_lastGroup = f.group;
    }

    PdfWriterDevice* m_writer;
    QPainter* m_painter;
    TextDump* m_dump;
    std::vector<PageLayout>* m_pages;
    std::map<QString, int>* m_anchors;
    std::vector<PlanPage> m_plan; // the pages of the flow being laid out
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

void PdfDocument::runParts(Run& run) const
{
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].flow)
            run.flow(m_parts[i], i + 1 == m_parts.size());
        else
            run.page(m_parts[i]);
    }
}

void PdfDocument::resolvePageIndex() const
{
    if (!m_pageIndex) return;
    // What the index shows can change what a page holds (a contents page
    // leaves out what is not there), so lay out until it stays the same.
    for (int pass = 0; pass < 4; ++pass) {
        std::map<QString, int> anchors;
        Run run(nullptr, nullptr, nullptr, nullptr, &anchors);
        runParts(run);
        if (anchors == m_pageIndex->pages) break;
        m_pageIndex->pages = std::move(anchors);
    }
}

std::vector<PageLayout> PdfDocument::layout() const
{
    resolvePageIndex();
    std::vector<PageLayout> pages;
    Run run(nullptr, nullptr, nullptr, &pages);
    runParts(run);
    return pages;
}

QByteArray PdfDocument::write() const
{
    // One unit is one point; fonts are sized in those units.
    const std::unique_ptr<PdfWriterDevice> writer = openPdfWriter(A4WidthPt, A4HeightPt,
        { m_metadata.title, m_metadata.author, m_metadata.subject, m_metadata.creator });
    QPainter painter;
    if (!painter.begin(writer.get())) throw std::runtime_error("Could not start the PDF writer");
    painter.setRenderHint(QPainter::TextAntialiasing);
    resolvePageIndex();
    Run run(writer.get(), &painter, nullptr);
    runParts(run);
    painter.end();
    return writer->finish();
}

TextDump PdfDocument::dump() const
{
    resolvePageIndex();
    TextDump dump;
    Run run(nullptr, nullptr, &dump);
    runParts(run);
    return dump;
}

} // namespace velari::reports::pdf
