/*
 * Builds the report's snapshot page and its table of contents. The snapshot stacks a heading, a
 * summary box and, where there is something to show, the highlights and the current period. For
 * the contents, contentsEntries() ties each title to the headings it stands for,
 * contentsPageNumber() finds them in the document's page index, and IndexedContents turns the
 * result into rows. Page numbers are known only after a layout, so IndexedContents shares the
 * index with its owner and rebuilds its rows when the index has changed.
 */
#include "reports/kundli/report_snapshot.h"

#include "reports/kundli/report_pdf_style.h"
#include "reports/pdf/elements.h"

#include <algorithm>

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
            // Stretch gives both cards of a pair the same height when one text wraps onto more
            // lines than the other.
            content = row({ { highlightCard(lines[i]), 1 }, { highlightCard(lines[i + 1]), 1 } },
                MainAlign::start, CrossAlign::stretch, 8);
        } else {
            content = highlightCard(lines[i]);
        }
        // The gap of 8 sits on a box around the row, outside the cards' borders, so pairs and a
        // lone card are spaced alike.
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
    // A summary of nothing but spaces counts as empty too, so the tinted box is not left blank.
    const QString summary
        = summaryText.trimmed().isEmpty() ? QString::fromUtf8(FallbackSummary) : summaryText;
    children.push_back(box(pdfText(summary, bodyStyle()), summaryBox));
    // The spacers are added inside the test, so a report without highlights has no stray gap here.
    if (!highlights.isEmpty()) {
        children.push_back(spacer(12));
        children.push_back(
            headingPiece(pdfText(QStringLiteral("Key highlights"), cardTitleStyle())));
        children.push_back(spacer(6));
        children.push_back(highlightsGrid(highlights));
    }
    // A period that is set but empty is treated like a missing one: neither heading nor gap.
    if (currentPeriod && !currentPeriod->isEmpty()) {
        children.push_back(spacer(16));
        children.push_back(headingBlock(
            QStringLiteral("Current Period"), QStringLiteral("Is Samay"), currentPeriodIcon));
        children.push_back(pdfText(*currentPeriod, bodyStyle()));
    }
    return column(std::move(children), CrossAlign::stretch);
}

// The titles are what the reader sees; the headings are compared exactly with the index's anchors.
// A section heading that is reworded without its entry here loses its place in the indexed
// contents.
std::vector<ContentsEntry> contentsEntries()
{
    const auto entry = [](const char* title, std::initializer_list<const char*> headings) {
        ContentsEntry e { QString::fromUtf8(title), {} };
        for (const char* h : headings)
            e.headings << QString::fromUtf8(h);
        return e;
    };
    // An entry with several headings is listed as long as one of them is in the report. "Shadbala"
    // and "Shadbala (Top 3)" are two forms of one heading, so either will do.
    return {
        entry("Executive Summary", { "Your Astrological Snapshot" }),
        entry("Birth Details and Panchang", { "Birth Details", "Birth Panchang" }),
        entry("Lagna, Moon and Avakhada", { "Lagna and Moon", "Avakhada Chakra" }),
        entry("D1 Chart and Bhava-Rashi Matrix", { "Birth Chart (D1)", "Bhava-Rashi Matrix" }),
        entry("Navamsha (D9)", { "Navamsha (D9)" }),
        entry(
            "Graha Positions and Graha Phal", { "Graha Positions", "Graha Phal (Planet Effects)" }),
        entry("Vimshottari Dasha", { "Vimshottari Dasha" }),
        entry("Life Area Predictions", { "Life Area Predictions" }),
        entry("Yogas and Doshas", { "Yogas", "Doshas" }),
        entry("Ashtakvarga and Shadbala", { "Ashtakvarga (SAV)", "Shadbala", "Shadbala (Top 3)" }),
        entry("Gochar (Transits)", { "Gochar (Transits Today)" }),
        entry("KP System and Varshaphal", { "KP System", "Varshaphal" }),
        entry("Other Dasha Systems", { "Other Dasha Systems" }),
        entry("Numerology and Lal Kitab", { "Numerology", "Lal Kitab" }),
        entry("Jaimini and Divisional Lagnas", { "Jaimini", "Divisional Lagnas (Rashi)" }),
        entry("Gemstones, Rudraksha and Remedies",
            { "Gemstone Suggestions", "Rudraksha", "Remedies" }),
        entry("Glossary", { "Glossary" }),
    };
}

QStringList contentsTitles()
{
    QStringList titles;
    for (const auto& e : contentsEntries())
        titles << e.title;
    return titles;
}

std::optional<int> contentsPageNumber(const ContentsEntry& entry, const pdf::PageIndex& index)
{
    std::optional<int> page;
    // The index is ordered by anchor and not by page, so all of it is searched for the lowest
    // number. With "Yogas" on page 9 and "Doshas" on page 7, the entry gets 7.
    for (const auto& [anchor, number] : index.pages) {
        if (entry.headings.contains(anchor) && (!page || number < *page)) page = number;
    }
    return page;
}

namespace {

    // The two lists run side by side: pages needs one element per entry, empty where there is no
    // number to print.
    ElementPtr contentsColumn(
        const std::vector<ContentsEntry>& entries, const std::vector<std::optional<int>>& pages)
    {
        std::vector<ElementPtr> children;
        children.push_back(
            headingBlock(QStringLiteral("Contents"), QStringLiteral("Vishay Suchi")));
        BoxStyle around;
        around.margin = QMarginsF(0, 3, 0, 3);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The number's cell is fixed at 20 and the page's at 40, and the title takes the rest,
            // so the columns line up from row to row.
            std::vector<RowItem> items {
                { fixedWidth(pdfText(QString::number(i + 1) + u'.', smallMutedStyle()), 20) },
                { pdfText(entries[i].title, bodyStyle()), 1 },
            };
            // Without a page the cell is left out altogether and the title may use its width.
            if (pages[i])
                items.push_back({ fixedWidth(
                    pdfText(QString::number(*pages[i]), bodyStyle(), Qt::AlignRight), 40) });
            children.push_back(
                box(row(std::move(items), MainAlign::start, CrossAlign::center), around));
        }
        return column(std::move(children), CrossAlign::stretch);
    }

    // The contents as the page index has them: once the document has laid
    // itself out, each entry with the page its first section starts on, and
    // without the entries whose sections the report leaves out.
    class IndexedContents final : public Element {
    public:
        // The index is shared and read later, so its owner can fill it after this element has been
        // placed. A null index is allowed.
        IndexedContents(std::vector<ContentsEntry> entries, std::shared_ptr<const PageIndex> index)
            : m_entries(std::move(entries))
            , m_index(std::move(index))
        {
        }

        // Like the other overrides, asks current() first, so whichever call comes first after a
        // change of the index does the rebuilding.
        [[nodiscard]] double naturalWidth() const override { return current()->naturalWidth(); }
        [[nodiscard]] double minWidth() const override { return current()->minWidth(); }
        [[nodiscard]] double heightFor(double width) const override
        {
            return current()->heightFor(width);
        }
        void paint(QPainter& painter, const QRectF& rect) const override
        {
            current()->paint(painter, rect);
        }
        void dump(TextDump& dump, double width) const override { current()->dump(dump, width); }
        [[nodiscard]] std::vector<Fragment> fragments(
            double width, const FlowContext& context) const override
        {
            return current()->fragments(width, context);
        }

    private:
        // Returns the column for the index as it stands, building it at the first call and after a
        // change. It writes to the cache from const methods, so one element must not be used from
        // two threads at once.
        const ElementPtr& current() const
        {
            const std::map<QString, int> pages
                = m_index ? m_index->pages : std::map<QString, int> {};
            // Compares the contents of the map, since the index changes in place behind the same
            // pointer.
            if (!m_current || pages != m_seen) {
                std::vector<std::pair<ContentsEntry, std::optional<int>>> listed;
                for (const auto& e : m_entries) {
                    // An empty index means that no layout has been done yet: all entries are then
                    // listed without numbers, which gives the first layout a contents page to
                    // measure.
                    const auto page
                        = pages.empty() ? std::nullopt : contentsPageNumber(e, PageIndex { pages });
                    if (!pages.empty() && !page) continue;
                    listed.emplace_back(e, page);
                }
                // In the order of the pages; entries on one page keep theirs.
                std::stable_sort(listed.begin(), listed.end(),
                    [](const auto& a, const auto& b) { return a.second < b.second; });
                std::vector<ContentsEntry> shown;
                std::vector<std::optional<int>> numbers;
                // The entries moved from here are copies made above; m_entries stays whole for the
                // next rebuild.
                for (auto& [e, page] : listed) {
                    shown.push_back(std::move(e));
                    numbers.push_back(page);
                }
                m_current = contentsColumn(shown, numbers);
                m_seen = pages;
            }
            return m_current;
        }

        std::vector<ContentsEntry> m_entries;
        std::shared_ptr<const PageIndex> m_index;
        // Built again when the index changes, which it does only between two
        // layouts of the document, never while one uses its pieces.
        mutable ElementPtr m_current;
        // The pages m_current was built from.
        mutable std::map<QString, int> m_seen;
    };

} // namespace

ElementPtr contentsPage(const QStringList& titles)
{
    std::vector<ContentsEntry> entries;
    for (const QString& t : titles)
        entries.push_back({ t, {} });
    // As many empty page numbers as there are titles, which is what contentsColumn() needs to
    // print titles alone.
    return contentsColumn(entries, std::vector<std::optional<int>>(entries.size()));
}

ElementPtr contentsPage(
    std::vector<ContentsEntry> entries, std::shared_ptr<const pdf::PageIndex> index)
{
    return std::make_shared<IndexedContents>(std::move(entries), std::move(index));
}

} // namespace velari::reports
