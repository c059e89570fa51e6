/*
 * Stores places compactly and searches their names by substring. append copies each name into one
 * shared buffer and puts rare data (altitudes, zone ids, separate lower-case copies) in side
 * tables keyed by the place's index. forEachHolding scans the name buffer and then the lower-case
 * copies, turning match positions back into indexes through the ascending name starts. Places must
 * be appended in order and are never removed, which keeps those starts and the side tables sorted
 * for binary search.
 */
#include "app/places/place_list.h"

#include <QString>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELARI_PLACES_SSE2 1
#endif

#include <algorithm>
#include <bit>
#include <limits>

namespace velari::app {

namespace {

    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61). Bytes of multi-byte UTF-8 characters lie
    // outside A to Z and stay as they are.
    constexpr char fold(char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    }

    constexpr bool isLowerAsciiLetter(char c)
    {
        return c >= 'a' && c <= 'z';
    }

    std::string asciiFolded(std::string_view text)
    {
        std::string out(text);
        for (char& c : out)
            c = fold(c);
        return out;
    }

    // Folds the hay only, so the needle must be lower case already, and needle.size() bytes must
    // be readable at hay.
    bool matchesFolded(const char* hay, std::string_view needle)
    {
        for (std::size_t i = 0; i < needle.size(); ++i)
            if (fold(hay[i]) != needle[i]) return false;
        return true;
    }

    // The first position from `from` on where hay, with its ASCII letters
    // folded to lower case, holds the needle (already lower case); npos if
    // none. With SSE2, sixteen positions are tested at once on the needle's
    // first and last bytes (an upper-case letter passes by setting its 0x20
    // bit, which maps no other byte onto a lower-case letter), and only those
    // that pass are compared in full.
    std::size_t findFolded(std::string_view hay, std::size_t from, std::string_view needle)
    {
        const std::size_t m = needle.size();
        const std::size_t n = hay.size();
        const char* h = hay.data();
        std::size_t i = from;
#ifdef VELARI_PLACES_SSE2
        // A one-byte needle has no separate first and last byte and goes to the plain loop.
        if (m >= 2) {
            const __m128i first = _mm_set1_epi8(needle[0]);
            const __m128i last = _mm_set1_epi8(needle[m - 1]);
            // The full comparison below skips the first and last bytes, so this test must be exact
            // for them. Folding for a digit would let byte 0x10 pass as '0' (0x30).
            const __m128i firstFold = _mm_set1_epi8(isLowerAsciiLetter(needle[0]) ? 0x20 : 0);
            const __m128i lastFold = _mm_set1_epi8(isLowerAsciiLetter(needle[m - 1]) ? 0x20 : 0);
            // The second load ends at i + m - 1 + 15, which must stay inside the hay. With m = 5
            // and n = 40 the blocks start at 0 and 16; the plain loop takes positions 32 to 35.
            for (; i + m - 1 + 16 <= n; i += 16) {
                const __m128i a = _mm_or_si128(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i)), firstFold);
                const __m128i b = _mm_or_si128(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + m - 1)), lastFold);
                auto mask = static_cast<unsigned>(_mm_movemask_epi8(
                    _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
                while (mask != 0) {
                    // The lowest set bit is the earliest position, so the first full match is the
                    // one to return.
                    const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
                    if (matchesFolded(h + i + bit + 1, needle.substr(1, m - 2))) return i + bit;
                    // Clears the lowest set bit to move on to the next candidate.
                    mask &= mask - 1;
                }
            }
        }
#endif
        // Finishes the positions too near the end for a block, or does the whole search without
        // SSE2.
        for (; i + m <= n; ++i)
            if (matchesFolded(h + i, needle)) return i;
        return std::string_view::npos;
    }

    // Calls visit(k) for each name k of a buffer of '\n'-ended names (starts
    // ascending) that holds the needle; find(pos) gives the next match.
    template <typename Find, typename Visit>
    void scanNames(std::size_t total, const Find& find, std::size_t needleSize, std::size_t count,
        const auto& startOf, const Visit& visit)
    {
        std::size_t pos = 0;
        std::size_t k = 0;
        while (pos < total) {
            const std::size_t offset = find(pos);
            if (offset == std::string_view::npos) return;
            // The name holding the offset: the last whose start is not after it.
            std::size_t lo = k;
            // Keeps startOf(lo) <= offset, with hi past the name sought. Starting lo at k is
            // enough because matches only move forward. With starts 0, 5, 12 and offset 7, lo goes
            // to 1, hi to 2, and k is 1.
            std::size_t hi = count;
            while (hi - lo > 1) {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (startOf(mid) <= offset)
                    lo = mid;
                else
                    hi = mid;
            }
            k = lo;
            const std::size_t end = k + 1 < count ? startOf(k + 1) - 1 : total - 1; // its '\n'
            // A match running over the '\n' belongs to no single name. In the example above the
            // name ends at 11, so a needle of 4 bytes at 7 fits and one of 5 does not.
            if (offset + needleSize <= end) visit(k);
            // Jumps to the next name, so "Baden-Baden" is visited once for "baden".
            pos = end + 1;
        }
    }

} // namespace

PlaceList::PlaceList(const std::vector<Place>& places)
{
    m_records.reserve(places.size());
    for (const Place& p : places)
        append(p);
    shrinkToFit();
}

// Until the record is pushed at the end, m_records.size() is the new place's own index; the side
// tables rely on that, so the push must stay last.
void PlaceList::append(const Place& place)
{
    const std::string_view name = place.name;
    Record record {};
    record.latitude = place.latitude;
    record.longitude = place.longitude;
    record.nameOffset = static_cast<std::uint32_t>(m_names.size());
    // A name is cut at 65,535 bytes, the most the field can count; the rest is neither kept nor
    // searched.
    record.nameBytes = static_cast<std::uint16_t>(
        std::min<std::size_t>(name.size(), std::numeric_limits<std::uint16_t>::max()));
    const std::string_view kept = name.substr(0, record.nameBytes);
    const bool ascii = std::all_of(
        kept.begin(), kept.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // In ASCII one byte is one UTF-16 unit, so no QString is needed.
        record.displayLength = record.nameBytes;
    } else {
        const QString text = QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
        record.displayLength = static_cast<std::uint16_t>(
            std::min<qsizetype>(text.size(), std::numeric_limits<std::uint16_t>::max()));
        const QByteArray lower = text.toLower().toUtf8();
        const std::string_view lowerView(lower.constData(), static_cast<std::size_t>(lower.size()));
        // "São Paulo" needs no copy, as its ã is already lower case; "ÖREBRO" does, since the
        // ASCII fold leaves the Ö.
        if (lowerView != asciiFolded(kept)) {
            record.flags |= FoldedApart;
            // Both vectors grow together: entry k of one gives the copy's start, entry k of the
            // other its place.
            m_foldedStarts.push_back(static_cast<std::uint32_t>(m_folded.size()));
            m_foldedPlaces.push_back(static_cast<std::uint32_t>(m_records.size()));
            m_folded.append(lowerView);
            m_folded.push_back('\n');
        }
    }
    if (place.utcOffsetMinutes) {
        record.flags |= HasOffset;
        record.utcOffsetMinutes = static_cast<std::int16_t>(*place.utcOffsetMinutes);
    }
    if (!place.timeZone.empty()) {
        // Neighbours in a list often share a zone; a repeat of the last one skips the hash lookup.
        const bool sameAsLast = !m_records.empty() && m_records.back().zone != 0
            && m_zones[m_records.back().zone - 1] == place.timeZone;
        if (sameAsLast) {
            record.zone = m_records.back().zone;
        } else if (m_zones.size() < std::numeric_limits<std::uint16_t>::max()) {
            // A known id returns its number; a new one gets the size plus one, which is its index
            // in m_zones plus one after the push.
            const auto [it, added] = m_zoneIndex.try_emplace(
                place.timeZone, static_cast<std::uint16_t>(m_zones.size() + 1));
            if (added) m_zones.push_back(place.timeZone);
            record.zone = it->second;
        }
    }
    // Zero is Place's default altitude, so it needs no entry.
    if (place.altitude != 0) {
        record.flags |= HasAltitude;
        m_altitudes.emplace_back(static_cast<std::uint32_t>(m_records.size()), place.altitude);
    }
    m_names.append(kept);
    m_names.push_back('\n');
    m_records.push_back(record);
}

void PlaceList::shrinkToFit()
{
    m_names.shrink_to_fit();
    m_records.shrink_to_fit();
    m_folded.shrink_to_fit();
    m_foldedStarts.shrink_to_fit();
    m_foldedPlaces.shrink_to_fit();
    m_altitudes.shrink_to_fit();
    m_zones.shrink_to_fit();
    // The index serves append only. A place appended later may add its zone id to m_zones a second
    // time, which still reads correctly.
    m_zoneIndex = {};
}

// The view points into m_names, so a later append or shrinkToFit can invalidate it. The index is
// not checked.
std::string_view PlaceList::name(std::size_t index) const
{
    const Record& r = m_records[index];
    return std::string_view(m_names).substr(r.nameOffset, r.nameBytes);
}

std::string_view PlaceList::timeZone(std::size_t index) const
{
    const std::uint16_t zone = m_records[index].zone;
    return zone == 0 ? std::string_view() : std::string_view(m_zones[zone - 1]);
}

Place PlaceList::operator[](std::size_t index) const
{
    const Record& r = m_records[index];
    Place place;
    place.name = std::string(name(index));
    place.latitude = r.latitude;
    place.longitude = r.longitude;
    if (r.flags & HasAltitude) {
        // Minus infinity sorts before any altitude stored for the same index, so the search lands
        // on that place's entry.
        const auto it = std::lower_bound(m_altitudes.begin(), m_altitudes.end(),
            std::pair<std::uint32_t, double>(
                static_cast<std::uint32_t>(index), -std::numeric_limits<double>::infinity()));
        if (it != m_altitudes.end() && it->first == index) place.altitude = it->second;
    }
    if (r.flags & HasOffset) place.utcOffsetMinutes = r.utcOffsetMinutes;
    place.timeZone = std::string(timeZone(index));
    return place;
}

std::string PlaceList::lowerName(std::size_t index) const
{
    if (m_records[index].flags & FoldedApart) {
        const auto it = std::lower_bound(m_foldedPlaces.begin(), m_foldedPlaces.end(), index);
        const auto k = static_cast<std::size_t>(it - m_foldedPlaces.begin());
        const std::size_t start = m_foldedStarts[k];
        // Leaves out the closing '\n'. "örebro" takes 7 bytes, so a copy at 0 is followed by one
        // at 8 and ends at 7.
        const std::size_t end
            = k + 1 < m_foldedStarts.size() ? m_foldedStarts[k + 1] - 1 : m_folded.size() - 1;
        return m_folded.substr(start, end - start);
    }
    return asciiFolded(name(index));
}

// Visits run in index order within each of the two passes, not across them: places with a copy of
// their own come last.
void PlaceList::forEachHolding(
    std::string_view needle, const std::function<void(std::size_t)>& visit) const
{
    if (needle.empty() || m_records.empty()) return;
    // The names as given, folded while compared, except those kept apart.
    scanNames(
        m_names.size(), [&](std::size_t from) { return findFolded(m_names, from, needle); },
        needle.size(), m_records.size(), [&](std::size_t k) { return m_records[k].nameOffset; },
        [&](std::size_t k) {
            // "rebro" would match "ÖREBRO" here and its copy again below; skipping flagged places
            // keeps it to one visit.
            if (!(m_records[k].flags & FoldedApart)) visit(k);
        });
    if (m_folded.empty()) return;
    // The copies are lower case already, so a plain find is enough.
    scanNames(
        m_folded.size(), [&](std::size_t from) { return m_folded.find(needle, from); },
        needle.size(), m_foldedStarts.size(), [&](std::size_t k) { return m_foldedStarts[k]; },
        [&](std::size_t k) { visit(m_foldedPlaces[k]); });
}

// Counts capacities, so spare room shows until shrinkToFit has run.
std::size_t PlaceList::bytesUsed() const
{
    return m_names.capacity() + m_records.capacity() * sizeof(Record) + m_folded.capacity()
        + (m_foldedStarts.capacity() + m_foldedPlaces.capacity()) * sizeof(std::uint32_t)
        + m_altitudes.capacity() * sizeof(m_altitudes[0]);
}

PlaceList parsePlaceList(std::string_view jsonText)
{
    PlaceList list;
    // Each Place lives only for this call; append copies what it needs.
    readPlaces(jsonText, [&](Place&& place) { list.append(place); });
    list.shrinkToFit();
    return list;
}

} // namespace velari::app
