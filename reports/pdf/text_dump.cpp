/*
 * Collects what a document shows as a flat list of entries, and reads it back as lines or as one
 * string. startPage sets the page number that later entries are stamped with, so it must come
 * before the page's content.
 */
#include "reports/pdf/text_dump.h"

namespace velari::reports::pdf {

void TextDump::startPage(int page)
{
    // pageCount returns this number as well, so it is right only when pages are started in rising
    // order. Entries added before the first page carry page 0.
    m_page = page;
    m_entries.push_back({ DumpEntry::Kind::pageStart, QString::number(page), {}, page, 0 });
}

void TextDump::addText(const QString& line, const QColor& color, int block)
{
    m_entries.push_back({ DumpEntry::Kind::text, line, color, m_page, block });
}

void TextDump::addFallback(const QString& name)
{
    m_entries.push_back({ DumpEntry::Kind::fallback, name, {}, m_page, 0 });
}

void TextDump::startRow(const QColor& fill)
{
    m_entries.push_back({ DumpEntry::Kind::rowStart, {}, fill, m_page, 0 });
}

QStringList TextDump::lines() const
{
    QStringList out;
    for (const auto& e : m_entries)
        if (e.kind == DumpEntry::Kind::text) out << e.text;
    return out;
}

// A page that has no text, or was not started, gives an empty list.
QStringList TextDump::linesOfPage(int page) const
{
    QStringList out;
    for (const auto& e : m_entries)
        if (e.kind == DumpEntry::Kind::text && e.page == page) out << e.text;
    return out;
}

QString TextDump::toString() const
{
    QStringList out;
    for (const auto& e : m_entries) {
        switch (e.kind) {
        case DumpEntry::Kind::pageStart:
            out << QStringLiteral("--- page ") + e.text;
            break;
        case DumpEntry::Kind::text:
            out << e.text;
            break;
        case DumpEntry::Kind::fallback:
            out << QStringLiteral("[fallback ") + e.text + u']';
            break;
        case DumpEntry::Kind::rowStart:
            out << QStringLiteral("[row]");
            break;
        }
    }
    return out.join(u'\n');
}

} // namespace velari::reports::pdf
