#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

// What a laid-out document shows, in reading order: every text line as it is
// drawn (elided where it was cut), each page's start, and each picture that
// was replaced by its drawn fallback. Tests read a document through it.
namespace velari::reports::pdf {

struct DumpEntry {
    enum class Kind { pageStart, text, fallback, rowStart };
    Kind kind = Kind::text;
    QString text; // the line; the fallback's name; for pageStart the number
    QColor color; // the text's colour; for rowStart the row's fill (invalid: none)
    int page = 0; // 1-based, counting every page of the document
    int block = 0; // the lines of one text element share a block number

    friend bool operator==(const DumpEntry&, const DumpEntry&) = default;
};

class TextDump {
public:
    void startPage(int page);
    void addText(const QString& line, const QColor& color, int block);
    void addFallback(const QString& name);
    void startRow(const QColor& fill);
    [[nodiscard]] int newBlock() { return ++m_lastBlock; }

    [[nodiscard]] const std::vector<DumpEntry>& entries() const { return m_entries; }
    // The text lines alone, in order.
    [[nodiscard]] QStringList lines() const;
    // The lines of one page.
    [[nodiscard]] QStringList linesOfPage(int page) const;
    // One line per entry: "--- page N", the text, "[fallback NAME]", "[row]".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] int pageCount() const { return m_page; }

private:
    std::vector<DumpEntry> m_entries;
    int m_page = 0;
    int m_lastBlock = 0;
};

} // namespace velari::reports::pdf
