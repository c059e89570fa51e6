#include "app/bundle/kundli_bundle.h"

#include "app/bootlog/boot_log.h"
#include "app/bundle/bundle_text.h"
#include "app/format/formatting.h"
#include "engine/common/number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velari::app {

namespace {

    using Json = nlohmann::ordered_json;

    // The ranges are the profile's own, so that whatever the app stores
    // imports back.
    using Ranges = ProfileFieldRanges;
    constexpr int MinBirthYear = Ranges::birthYear.min;
    constexpr int MaxBirthYear = Ranges::birthYear.max;

    std::string numberText(double value)
    {
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
            return std::to_string(static_cast<long long>(value));
        return engine::formatDouble(value);
    }

    // The 1-based line and column (in characters) of the byte at a 1-based
    // position, as an editor shows them.
    std::pair<int, int> lineAndColumn(std::string_view text, std::size_t position)
    {
        const std::size_t end = std::min(position == 0 ? 0 : position - 1, text.size());
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\n') {
                ++line;
                column = 1;
            } else if ((byte & 0xC0) != 0x80) { // continuation bytes add no character
                ++column;
            }
        }
        return { line, column };
    }

    // The field of an entry whose text was marked broken, and how.
    std::optional<std::string> brokenTextReasonOf(const Json& entry)
    {
        const auto holds = [](const Json& value, std::string_view mark) {
            // Nesting is bounded by the reader, so this walk is too.
            std::vector<const Json*> pending { &value };
            while (!pending.empty()) {
                const Json* v = pending.back();
                pending.pop_back();
                if (v->is_string()
                    && v->get_ref<const std::string&>().find(mark) != std::string::npos)
                    return true;
                if (v->is_object())
                    for (const auto& [key, item] : v->items()) {
                        if (key.find(mark) != std::string::npos) return true;
                        pending.push_back(&item);
                    }
                if (v->is_array())
                    for (const Json& item : *v)
                        pending.push_back(&item);
            }
            return false;
        };
        if (!entry.is_object()) return std::nullopt;
        for (const auto& [key, value] : entry.items()) {
            const bool key8 = key.find(BrokenUtf8Mark) != std::string::npos;
            const bool key16 = key.find(BrokenUtf16Mark) != std::string::npos;
            const std::string field = key8 || key16 ? std::string("a field name") : key;
            if (key8 || holds(value, BrokenUtf8Mark))
                return field + " is not valid text (bytes that are not UTF-8)";
            if (key16 || holds(value, BrokenUtf16Mark))
                return field + " is not valid text (a lone UTF-16 surrogate)";
        }
        return std::nullopt;
    }

    bool looksLikeProfile(const Json& map)
    {
        return map.contains("name") && map.contains("latitude") && map.contains("longitude")
            && (map.contains("birthDateTime") || map.contains("birthYear"));
    }

    // What a JSON value is, as a person reads it: "a number (42)", "text".
    std::string kindOf(const Json& value)
    {
        switch (value.type()) {
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "a group of values";
        case Json::value_t::null:
            return "empty (null)";
        default:
            return "a number (" + value.dump() + ")";
        }
    }

    // A field of the wrong kind or a required one missing, named as the file
    // names it: "id is a number (42), not text", "latitude is missing".
    std::optional<std::string> typeReasonOf(const Json& map)
    {
        struct Field {
            const char* key;
            bool text;
            bool required;
        };
        static constexpr Field Fields[] = {
            { "id", true, true },
            { "name", true, true },
            { "birthDateTime", true, false },
            { "birthYear", false, false },
            { "birthMonth", false, false },
            { "birthDay", false, false },
            { "birthHour", false, false },
            { "birthMinute", false, false },
            { "birthSecond", false, false },
            { "latitude", false, true },
            { "longitude", false, true },
            { "altitude", false, false },
            { "placeLabel", true, true },
            { "utcOffsetMinutes", false, false },
            { "createdAt", true, true },
            { "notes", true, false },
        };
        for (const Field& f : Fields) {
            const auto it = map.find(f.key);
            if (it == map.end() || it->is_null()) {
                if (f.required) return std::string(f.key) + " is missing";
                continue;
            }
            if (f.text ? it->is_string() : it->is_number()) continue;
            return std::string(f.key) + " is " + kindOf(*it) + ", not "
                + (f.text ? "text" : "a number");
        }
        const auto year = map.find("birthYear");
        if (year == map.end() || year->is_null()) {
            if (!map.contains("birthDateTime"))
                return std::string("the birth date is missing (birthYear or birthDateTime)");
            return std::nullopt;
        }
        for (const char* key : { "birthMonth", "birthDay", "birthHour", "birthMinute" }) {
            const auto it = map.find(key);
            if (it == map.end() || it->is_null()) return std::string(key) + " is missing";
        }
        return std::nullopt;
    }

    // The reason a list entry cannot be imported, in the user's words, for
    // the fields a person can get wrong; none when these fields are sound
    // (the profile reader then has the last word).
    std::optional<std::string> plainReasonOf(const Json& map)
    {
        auto number = [&](const char* key) -> std::optional<double> {
            const auto it = map.find(key);
            if (it == map.end() || !it->is_number()) return std::nullopt;
            return it->get<double>();
        };
        struct Field {
            const char* key;
            const char* noun;
            const char* article;
            double min;
            double max;
        };
        static constexpr Field Clock[] = {
            { "birthMonth", "month", "a", 1, 12 },
            { "birthDay", "day", "a", 1, 31 },
            { "birthHour", "hour", "an", 0, 23 },
            { "birthMinute", "minute", "a", 0, 59 },
            { "birthSecond", "second", "a", 0, 59 },
        };
        if (const auto reason = typeReasonOf(map)) return reason;
        // 1e400 reads as infinity: no field of a kundli can hold it.
        for (const auto& [key, value] : map.items())
            if (value.is_number_float() && !std::isfinite(value.get<double>()))
                return key + " is a number too large to hold";
        if (const auto year = number("birthYear"); year
            && (!(*year >= MinBirthYear && *year <= MaxBirthYear) || std::trunc(*year) != *year))
            return "year " + numberText(*year) + " is outside " + std::to_string(MinBirthYear)
                + "\u2013" + std::to_string(MaxBirthYear);
        for (const Field& f : Clock) {
            const auto v = number(f.key);
            if (v && (!(*v >= f.min && *v <= f.max) || std::trunc(*v) != *v))
                return std::string(f.noun) + " " + numberText(*v) + " is not " + f.article + " "
                    + f.noun + " (" + numberText(f.min) + "\u2013" + numberText(f.max) + ")";
        }
        const auto year = number("birthYear");
        const auto month = number("birthMonth");
        const auto day = number("birthDay");
        if (year && month && day
            && !engine::isValidDate(
                static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day))) {
            static constexpr const char* Months[] = { "January", "February", "March", "April",
                "May", "June", "July", "August", "September", "October", "November", "December" };
            return numberText(*day) + " " + Months[static_cast<int>(*month) - 1] + " "
                + numberText(*year) + " is not a date";
        }
        struct Range {
            const char* key;
            const char* label;
            const char* unit;
            double min;
            double max;
        };
        static constexpr Range Ranges[] = {
            { "latitude", "latitude", "", Ranges::latitudeDeg.min, Ranges::latitudeDeg.max },
            { "longitude", "longitude", "", Ranges::longitudeDeg.min, Ranges::longitudeDeg.max },
            { "altitude", "altitude", " m", Ranges::altitudeM.min, Ranges::altitudeM.max },
            { "utcOffsetMinutes", "UTC offset", " minutes",
                static_cast<double>(Ranges::utcOffsetMinutes.min),
                static_cast<double>(Ranges::utcOffsetMinutes.max) },
        };
        for (const Range& r : Ranges) {
            const auto v = number(r.key);
            if (v && !(*v >= r.min && *v <= r.max))
                return std::string(r.label) + " " + numberText(*v) + r.unit + " is outside "
                    + (r.min < 0 ? "\u2212" + numberText(-r.min) : numberText(r.min)) + " to "
                    + numberText(r.max);
        }
        return std::nullopt;
    }

    // How a line about one entry names it: "Entry 12, Ravi: <reason>", or
    // "Entry 12: <reason>" for an entry without a name. A name too long to
    // read in a line follows the reason, shortened.
    struct EntryLabel {
        std::string head;
        std::string tail;
        [[nodiscard]] std::string line(const std::string& reason) const
        {
            return head + reason + tail;
        }
    };

    // nameLength: the name's whole length where the entry holds only its
    // beginning (a name too long to read whole).
    EntryLabel entryLabel(
        int number, const Json& entry, std::optional<std::size_t> nameLength = std::nullopt)
    {
        EntryLabel label { "Entry " + std::to_string(number), {} };
        if (entry.is_object()) {
            const auto name = entry.find("name");
            if (name != entry.end() && name->is_string()
                && !isBlankProfileName(name->get<std::string>())
                && name->get_ref<const std::string&>().find(BrokenUtf8Mark) == std::string::npos
                && name->get_ref<const std::string&>().find(BrokenUtf16Mark) == std::string::npos) {
                // Shown as it would be kept: a name loses its controls.
                const std::string& raw = name->get_ref<const std::string&>();
                const std::string text
                    = controlCount(raw, FreeText::line) == 0 ? raw : cleanProfileName(raw);
                if (!nameLength && characterCount(text) <= MaxQuotedCharacters)
                    label.head += ", " + text;
                else
                    label.tail = "; name " + quotedValue(text, true, nameLength);
            }
        }
        label.head += ": ";
        return label;
    }

    // The most characters a text field may hold, checked while it is read so
    // that a longer one is never held whole; fields without a limit of their
    // own take the longest one.
    std::size_t readLimitOf(std::string_view field)
    {
        if (field == "name") return Ranges::maxNameLength;
        if (field == "placeLabel") return Ranges::maxPlaceLabelLength;
        return Ranges::maxNotesLength;
    }

    // What refuses an entry (or the one profile) that was found while it
    // was read: the first of each kind.
    struct ReadFaults {
        std::optional<std::pair<std::string, std::size_t>> overlong; // field, characters
        std::optional<std::string> nulField;
        std::optional<std::string> keyTwice;

        [[nodiscard]] std::optional<std::string> reason() const
        {
            if (overlong)
                return overlong->first + " is " + groupedCount(overlong->second)
                    + " characters long; a kundli holds at most "
                    + groupedCount(readLimitOf(overlong->first));
            if (nulField)
                return *nulField
                    + " holds a NUL character (\\u0000), which no text of a kundli "
                      "can hold";
            if (keyTwice) return "the key " + quotedValue(*keyTwice) + " is given twice";
            return std::nullopt;
        }
    };

    // "latitude holds NaN, which a file of kundlis cannot hold" when the
    // parser stopped on a NaN or Infinity that some programs write for a
    // number; none for any other fault.
    std::optional<std::string> nonNumberLiteralAt(std::string_view text, std::size_t position)
    {
        std::size_t at = std::min(position == 0 ? 0 : position - 1, text.size());
        const auto wordChar = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
        };
        while (at > 0 && wordChar(text[at - 1]))
            --at;
        std::size_t end = at;
        while (end < text.size() && wordChar(text[end]))
            ++end;
        std::string word(text.substr(at, end - at));
        std::string lower;
        for (const char c : word)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        const std::string_view bare = std::string_view(lower).substr(
            !lower.empty() && (lower[0] == '-' || lower[0] == '+') ? 1 : 0);
        const bool huge = !bare.empty() && std::isdigit(static_cast<unsigned char>(bare[0]))
            && std::isinf(std::strtod(word.c_str(), nullptr));
        if (!huge && !(bare.starts_with("nan") || bare.starts_with("inf"))) return std::nullopt;
        // The key before the colon in front of the word.
        std::size_t k = at;
        while (k > 0 && std::isspace(static_cast<unsigned char>(text[k - 1])))
            --k;
        std::string field = "a value";
        if (k > 0 && text[k - 1] == ':') {
            --k;
            while (k > 0 && std::isspace(static_cast<unsigned char>(text[k - 1])))
                --k;
            if (k > 0 && text[k - 1] == '"') {
                const std::size_t close = k - 1;
                const std::size_t open = text.rfind('"', close == 0 ? 0 : close - 1);
                if (open != std::string_view::npos && close - open - 1 <= 64)
                    field = std::string(text.substr(open + 1, close - open - 1));
            }
        }
        if (huge) return field + " " + word + " is a number too large to hold";
        return field + " holds " + word + ", which is not a number a kundli can hold";
    }

    // Reads a bundle, a bare list or one profile event by event (nlohmann's
    // SAX interface): each entry of the list becomes a small JSON value that
    // is read into a profile and dropped at once, so memory stays a small
    // multiple of the file, whatever its length. Values outside the list
    // (the bundle's own keys, or one profile's) are kept as they are.
    class BundleReader {
    public:
        using number_integer_t = Json::number_integer_t;
        using number_unsigned_t = Json::number_unsigned_t;
        using number_float_t = Json::number_float_t;
        using string_t = Json::string_t;
        using binary_t = Json::binary_t;

        // No kundli nests its values; past this depth they are not built, so
        // a file of nothing but brackets cannot exhaust memory.
        static constexpr std::size_t MaxDepth = 32;

        void setMarked(bool marked) { m_marked = marked; }
        // Where the text begins and ends, where the parser is, and who watches.
        void watch(const BundleReadControl* control, const char* begin, std::size_t size,
            TextCursor* cursor)
        {
            m_control = control;
            m_begin = begin;
            m_size = size;
            m_cursor = cursor;
            m_cursor->limit = Ranges::maxNotesLength;
        }
        bool cancelled() const { return m_cancelled; }
        bool tooDeep() const { return m_rootTooDeep; }
        bool marked() const { return m_marked; }

        bool null() { return value(Json(nullptr)); }
        bool boolean(bool v) { return value(Json(v)); }
        bool number_integer(number_integer_t v) { return value(Json(v)); }
        bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
        bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
        bool string(string_t& v)
        {
            ReadFaults& faults = this->faults();
            if (m_cursor->overlong) {
                if (!faults.overlong) faults.overlong.emplace(field(), *m_cursor->overlong);
                m_cursor->overlong.reset();
            }
            if (!faults.nulField && v.find('\0') != std::string::npos) faults.nulField = field();
            return value(Json(std::move(v)));
        }
        bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }

        bool start_object(std::size_t)
        {
            if (m_cancelled) return false;
            open(Json::object());
            return true;
        }
        bool key(string_t& k)
        {
            if (m_skipped > 0) return true;
            noteKey(k);
            // The list of a bundle is read entry by entry.
            if (m_inList == 0 && m_stack.size() == 1 && m_root.is_object() && k == "profiles") {
                m_listNext = true;
                m_element = nullptr;
                return true;
            }
            auto& s = stack();
            if (!s.empty()) m_element = &(*s.back())[k];
            return true;
        }
        bool end_object()
        {
            close();
            return true;
        }
        bool start_array(std::size_t)
        {
            if (m_listNext || (m_stack.empty() && m_inList == 0 && !m_started)) {
                // The profiles list (or a bare list): its entries are read one by one.
                m_listNext = false;
                m_started = true;
                if (m_stack.empty()) m_bareList = true;
                m_sawList = true;
                m_inList = 1;
                return true;
            }
            open(Json::array());
            return true;
        }
        bool end_array()
        {
            if (m_inList == 1 && m_entryStack.empty()) {
                m_inList = 0;
                return true;
            }
            close();
            return true;
        }
        bool parse_error(
            std::size_t position, const std::string&, const nlohmann::json::exception& e)
        {
            m_errorPosition = position;
            m_error = e.what();
            return false;
        }

        std::optional<std::size_t> errorPosition() const { return m_errorPosition; }
        const std::string& errorText() const { return m_error; }
        bool bareList() const { return m_bareList; }
        bool sawList() const { return m_sawList; }
        const Json& root() const { return m_root; }
        BundleContents& contents() { return m_contents; }
        const ReadFaults& rootFaults() const { return m_rootFaults; }

    private:
        // The stack of the value being built: of one entry inside the list,
        // else of the root value.
        std::vector<Json*>& stack() { return m_inList == 1 ? m_entryStack : m_stack; }

        // The entry's (or the one profile's) field being read, as the file names it.
        std::string field() const
        {
            if (m_inList == 1)
                return m_entryField.empty() ? std::string("the entry") : m_entryField;
            return m_rootField.empty() ? std::string("the file") : m_rootField;
        }
        ReadFaults& faults() { return m_inList == 1 ? m_entryFaults : m_rootFaults; }

        // A key at the top of an entry or of the file: the field its value
        // is read for, under that field's length limit, and given only once.
        void noteKey(const std::string& k)
        {
            ReadFaults& faults = this->faults();
            if (m_cursor->overlong) {
                if (!faults.overlong) faults.overlong.emplace("a field name", *m_cursor->overlong);
                m_cursor->overlong.reset();
            }
            const bool entryTop = m_inList == 1 && m_entryStack.size() == 1;
            const bool rootTop = m_inList == 0 && m_stack.size() == 1 && m_root.is_object();
            if (!entryTop && !rootTop) return;
            const Json& holder = entryTop ? m_entry : m_root;
            if (!faults.keyTwice && holder.contains(k)) faults.keyTwice = k;
            (entryTop ? m_entryField : m_rootField) = k;
            m_cursor->limit = readLimitOf(k);
        }

        bool value(Json v)
        {
            m_cursor->limit = Ranges::maxNotesLength;
            if (m_cancelled) return false;
            if (m_skipped > 0) return true;
            if (m_listNext) {
                // "profiles" that is not a list is kept with the rest.
                m_listNext = false;
                m_root["profiles"] = std::move(v);
                return true;
            }
            Json* placed = place(std::move(v));
            if (m_inList == 1 && m_entryStack.empty() && placed == &m_entry) finishEntry();
            return true;
        }

        void open(Json v)
        {
            if (m_skipped > 0 || stack().size() >= MaxDepth) {
                ++m_skipped;
                (m_inList == 1 ? m_entryTooDeep : m_rootTooDeep) = true;
                m_element = nullptr;
                return;
            }
            if (m_listNext) {
                m_listNext = false;
                m_root["profiles"] = std::move(v);
                m_stack.push_back(&m_root["profiles"]);
                return;
            }
            Json* placed = place(std::move(v));
            stack().push_back(placed);
        }

        void close()
        {
            if (m_skipped > 0) {
                --m_skipped;
                return;
            }
            auto& s = stack();
            if (!s.empty()) s.pop_back();
            if (m_inList == 1 && s.empty()) finishEntry();
        }

        // Puts a value where the parser is: as the root, an entry of the
        // list, an element of an array or the value of the last key.
        Json* place(Json v)
        {
            m_started = true;
            auto& s = stack();
            if (s.empty()) {
                if (m_inList == 1) {
                    m_entry = std::move(v);
                    return &m_entry;
                }
                m_root = std::move(v);
                return &m_root;
            }
            Json* parent = s.back();
            if (parent->is_array()) {
                parent->push_back(std::move(v));
                return &parent->back();
            }
            Json* slot = m_element != nullptr ? m_element : &(*parent)[""];
            *slot = std::move(v);
            m_element = nullptr;
            return slot;
        }

        void finishEntry()
        {
            ++m_number;
            if (m_control != nullptr) {
                if (m_control->stop.stop_requested()) m_cancelled = true;
                const double read = m_size == 0
                    ? 1.0
                    : static_cast<double>(m_cursor->at - m_begin) / static_cast<double>(m_size);
                // About a hundred reports for a whole file, however long.
                if (m_control->progress && read - m_reported >= 0.01) {
                    m_reported = read;
                    m_control->progress(read);
                }
            }
            std::optional<std::size_t> nameLength;
            if (m_entryFaults.overlong && m_entryFaults.overlong->first == "name")
                nameLength = m_entryFaults.overlong->second;
            const EntryLabel label = entryLabel(m_number, m_entry, nameLength);
            std::optional<std::string> broken;
            if (m_marked) broken = brokenTextReasonOf(m_entry);
            if (m_entryTooDeep) {
                m_contents.itemErrors.push_back(label.line(field() + " nests values more than "
                    + std::to_string(MaxDepth) + " levels deep; a kundli has none"));
            } else if (const auto fault = m_entryFaults.reason()) {
                m_contents.itemErrors.push_back(label.line(*fault));
            } else if (broken) {
                m_contents.itemErrors.push_back(label.line(*broken));
            } else if (!m_entry.is_object()) {
                m_contents.itemErrors.push_back(label.line("not an object"));
            } else if (const auto reason = plainReasonOf(m_entry)) {
                m_contents.itemErrors.push_back(label.line(*reason));
            } else {
                try {
                    m_contents.profiles.push_back(readIncomingProfile(m_entry));
                    noteOddities(label, m_contents.profiles.back());
                } catch (const std::exception& e) {
                    m_contents.itemErrors.push_back(label.line(e.what()));
                }
            }
            m_entry = Json();
            m_entryTooDeep = false;
            m_entryField.clear();
            m_entryFaults = {};
        }

        // What an entry holds that the import goes on with but the user
        // should hear of: an id an earlier entry had, and a birthDateTime
        // that tells another birth than the birth fields (which are read).
        void noteOddities(const EntryLabel& label, const KundliProfile& profile)
        {
            const auto [earlier, fresh] = m_idEntries.emplace(profile.id, m_number);
            if (!fresh)
                m_contents.notices.push_back(
                    label.line("has the same id as entry " + std::to_string(earlier->second) + " ("
                        + quotedValue(profile.id, false) + ")"));
            noteControls(label);
            const auto text = m_entry.find("birthDateTime");
            if (text == m_entry.end() || !text->is_string() || !m_entry.contains("birthYear"))
                return;
            try {
                const engine::CivilDateTime written
                    = parseBirthDateTime(text->get_ref<const std::string&>());
                if (written != profile.birthDateTime)
                    m_contents.notices.push_back(label.line("birthDateTime "
                        + quotedValue(text->get_ref<const std::string&>(), false)
                        + " disagrees with the birth fields ("
                        + formatLocalIso(profile.birthDateTime) + "); the birth fields are used"));
            } catch (const ProfileReadError&) {
                m_contents.notices.push_back(
                    label.line("birthDateTime " + quotedValue(text->get_ref<const std::string&>())
                        + " is not " + DateTimeShapeText + "; the birth fields are used"));
            }
        }

        // The control characters taken out of the entry's texts, field by field.
        void noteControls(const EntryLabel& label)
        {
            static constexpr std::pair<const char*, FreeText> Texts[]
                = { { "name", FreeText::line }, { "placeLabel", FreeText::line },
                      { "notes", FreeText::lines } };
            for (const auto& [key, kind] : Texts) {
                const auto it = m_entry.find(key);
                if (it == m_entry.end() || !it->is_string()) continue;
                const std::size_t removed = controlCount(it->get_ref<const std::string&>(), kind);
                if (removed == 0) continue;
                m_contents.notices.push_back(
                    label.line(std::string(key) + ": " + groupedCount(removed)
                        + (removed == 1 ? " control character was" : " control characters were")
                        + " removed"));
            }
        }

        const BundleReadControl* m_control = nullptr;
        const char* m_begin = nullptr;
        std::size_t m_size = 0;
        TextCursor* m_cursor = nullptr;
        double m_reported = 0;
        bool m_cancelled = false;
        std::unordered_map<std::string, int> m_idEntries;
        Json m_root;
        Json m_entry;
        std::vector<Json*> m_stack;
        std::vector<Json*> m_entryStack;
        Json* m_element = nullptr;
        int m_inList = 0;
        bool m_listNext = false;
        bool m_started = false;
        bool m_bareList = false;
        bool m_sawList = false;
        int m_number = 0;
        std::size_t m_skipped = 0; // levels past MaxDepth being read over
        bool m_entryTooDeep = false;
        bool m_rootTooDeep = false;
        bool m_marked = false;
        std::string m_entryField; // the entry's key being read at its top level
        std::string m_rootField; // the same for the file's own keys
        ReadFaults m_entryFaults;
        ReadFaults m_rootFaults;
        BundleContents m_contents;
        std::optional<std::size_t> m_errorPosition;
        std::string m_error;
    };

    void throwIfNoneRead(const BundleContents& contents)
    {
        if (contents.profiles.empty() && !contents.itemErrors.empty())
            throw NoReadableEntriesError(contents.itemErrors);
    }

} // namespace

void checkIncomingProfile(const KundliProfile& profile)
{
    checkProfileFields(profile);
}

KundliProfile readIncomingProfile(const Json& map)
{
    KundliProfile profile = KundliProfile::fromJson(map);
    profile.name = cleanProfileName(profile.name);
    profile.placeLabel = withoutControls(profile.placeLabel, FreeText::line);
    profile.notes = withoutControls(profile.notes, FreeText::lines);
    checkIncomingProfile(profile);
    return profile;
}

void encodeKundliBundleInto(const std::vector<KundliProfile>& profiles, engine::Instant exportedAt,
    const std::function<void(std::string_view piece, std::size_t written)>& out)
{
    // Written as one JSON document indented by two spaces would be, one
    // profile at a time, so a large collection never exists twice in memory.
    std::string piece = "{\n  \"format\": " + Json(BundleFormatName).dump()
        + ",\n  \"version\": 1,\n  \"app\": \"Velari\",\n  \"exportedAt\": "
        + Json(engine::toIso8601Utc(exportedAt)).dump() + ",\n  \"profiles\": [";
    if (profiles.empty()) {
        out(piece + "]\n}", 0);
        return;
    }
    out(piece, 0);
    std::size_t written = 0;
    for (const KundliProfile& profile : profiles) {
        piece.assign(written == 0 ? "\n    " : ",\n    ");
        const std::string map = profile.toJson().dump(2);
        // Each line of the map moves in by the list's own four spaces.
        for (const char c : map) {
            piece.push_back(c);
            if (c == '\n') piece += "    ";
        }
        out(piece, ++written);
    }
    out("\n  ]\n}", written);
}

std::string encodeKundliBundle(
    const std::vector<KundliProfile>& profiles, engine::Instant exportedAt)
{
    std::string text;
    encodeKundliBundleInto(
        profiles, exportedAt, [&text](std::string_view piece, std::size_t) { text += piece; });
    return text;
}

BundleContents parseProfileListContents(const Json& list)
{
    BundleContents contents;
    int number = 0;
    for (const Json& item : list) {
        ++number;
        const EntryLabel label = entryLabel(number, item);
        if (!item.is_object()) {
            contents.itemErrors.push_back(label.line("not an object"));
            continue;
        }
        if (const auto reason = plainReasonOf(item)) {
            contents.itemErrors.push_back(label.line(*reason));
            continue;
        }
        try {
            contents.profiles.push_back(readIncomingProfile(item));
        } catch (const std::exception& e) {
            contents.itemErrors.push_back(label.line(e.what()));
        }
    }
    throwIfNoneRead(contents);
    return contents;
}

std::vector<KundliProfile> parseProfileList(const Json& list)
{
    return parseProfileListContents(list).profiles;
}

BundleReadCancelled::BundleReadCancelled()
    : std::runtime_error("The import was cancelled.")
{
}

BundleContents readKundliBundleContents(std::string_view original, const BundleReadControl* control)
{
    if (std::all_of(original.begin(), original.end(),
            [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        BootLog::write("import: the file is empty");
        throw EmptyBundleFileError();
    }
    BundleReader reader;
    const std::optional<std::string> marked = markBrokenText(original);
    if (marked)
        BootLog::write("import: the file holds text that is not valid UTF-8 or UTF-16, or raw "
                       "control characters; the entries that hold them are refused or cleaned");
    reader.setMarked(marked.has_value());
    const std::string_view text = marked ? std::string_view(*marked) : original;
    bool parsed = false;
    TextCursor cursor { text.data(), text.data() + text.size() };
    reader.watch(control, text.data(), text.size(), &cursor);
    try {
        parsed = Json::sax_parse(TrackedIterator(text.data(), &cursor),
            TrackedIterator(text.data() + text.size(), &cursor), &reader);
    } catch (const nlohmann::json::exception& e) {
        BootLog::write(std::string("import: the file is not valid JSON: ") + e.what());
        throw BundleNotJsonError(1, 1);
    }
    if (reader.cancelled()) throw BundleReadCancelled();
    if (!parsed) {
        const std::size_t position = reader.errorPosition().value_or(1);
        const auto [line, column] = lineAndColumn(text, position);
        BootLog::write("import: the file is not valid JSON: " + reader.errorText());
        if (const auto literal = nonNumberLiteralAt(text, position)) {
            // Valid JSON that no double holds is not a fault of the file's form.
            if (reader.errorText().find("number overflow") != std::string::npos)
                throw BundleFormatError("This file cannot be read (line " + std::to_string(line)
                    + ", column " + std::to_string(column) + "): " + *literal + ".");
            throw BundleNotJsonError(line, column, *literal);
        }
        throw BundleNotJsonError(line, column);
    }
    if (reader.tooDeep()) {
        BootLog::write("import: the file nests values more than 32 levels deep");
        throw NotAKundliExportError();
    }
    if (reader.bareList()) {
        throwIfNoneRead(reader.contents());
        return std::move(reader.contents());
    }
    const Json& value = reader.root();
    if (value.is_object()) {
        const auto format = value.find("format");
        if (format != value.end() && format->is_string() && *format == BundleFormatName
            && reader.sawList()) {
            // Only the version this program writes is read; another is not guessed at.
            const auto version = value.find("version");
            if (version != value.end()
                && !(version->is_number_integer() && version->get<std::int64_t>() == 1)) {
                BootLog::write("import: bundle version " + version->dump() + " is not 1");
                throw BundleFormatError("This file was written by a version of Velari this one "
                                        "cannot read (bundle version "
                    + version->dump() + ").");
            }
            throwIfNoneRead(reader.contents());
            return std::move(reader.contents());
        }
        if (!reader.sawList() && looksLikeProfile(value)) {
            // One kundli: refused with the same plain reasons as a list's entry.
            std::optional<std::string> reason = reader.rootFaults().reason();
            if (!reason && reader.marked()) reason = brokenTextReasonOf(value);
            if (!reason) reason = plainReasonOf(value);
            if (reason) throw ProfileReadError(*reason);
            return { { readIncomingProfile(value) }, {} };
        }
        BootLog::write("import: the JSON object is neither a bundle nor a profile");
        throw NotAKundliExportError();
    }
    BootLog::write("import: the JSON value is neither an object nor a list");
    throw NotAKundliExportError();
}

std::vector<KundliProfile> readKundliBundle(std::string_view text)
{
    return readKundliBundleContents(text).profiles;
}

BundleContents readKundliBundleFile(
    const std::filesystem::path& file, std::size_t maxBytes, const BundleReadControl* control)
{
    auto fail = [&](const std::string& reason) -> BundleFormatError {
        BootLog::write("import: " + reason);
        return BundleFormatError(reason);
    };
    const auto tooLarge = [&] {
        const std::string limit = groupedCount(maxBytes / (1024 * 1024)) + " MiB";
        BootLog::write("import: " + file.string() + " is larger than " + limit);
        return BundleTooLargeError(
            "This file is larger than " + limit + " and cannot be imported.");
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) throw fail("Cannot open the file " + file.string());
    // A file whose size is over the limit is refused without reading a byte.
    // Otherwise exactly what it holds is read, up to one byte past the limit:
    // a file that grows while it is read is still caught, and no buffer is
    // sized for the limit.
    std::error_code sizeError;
    const auto reported = std::filesystem::file_size(file, sizeError);
    if (!sizeError && reported > maxBytes) throw tooLarge();
    const std::size_t expected = sizeError
        ? 0
        : static_cast<std::size_t>(std::min<std::uintmax_t>(reported, maxBytes + 1));
    std::string bytes(expected, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw fail("Cannot read the file " + file.string());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() <= maxBytes && in) {
        char more[4096];
        while (bytes.size() <= maxBytes && in.read(more, sizeof more).gcount() > 0)
            bytes.append(more, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) throw fail("Cannot read the file " + file.string());
    }
    if (bytes.size() > maxBytes) throw tooLarge();
    if (const auto utf8 = fromUtf16(bytes)) return readKundliBundleContents(*utf8, control);
    BundleContents contents = readKundliBundleContents(bytes, control);
    if (control != nullptr && control->progress) control->progress(1.0);
    return contents;
}

} // namespace velari::app
