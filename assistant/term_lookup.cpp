/*
 * Finds what a term question can be answered with, by three routes: a glossary entry reached
 * through an alias, a note held here in English and Hindi, or the glossary entry that scores best
 * against the query. Aliases and notes compare the whole term after it is lower-cased and stripped
 * of article and particle, with one looser test for the Panchang's yoga; scoring looks for
 * substrings in the lower-cased query. The scorer reads lowered copies of the glossary, built on
 * first use and kept in the glossary's order, so that one index serves both. A term counts as
 * explained when at least one route finds something.
 */
#include "assistant/term_lookup.h"

#include "assistant/query_text.h"

#include <QString>

#include <string>
#include <vector>

namespace velari::assistant {

namespace {

    // Goes through QString because its lower-casing covers Unicode letters, not just ASCII;
    // Devanagari has no case and comes back unchanged. The size is passed along, so the view needs
    // no terminating null.
    std::string lowered(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
            .toLower()
            .toStdString();
    }

    // The lengths are measured once with the copies, so scoring a query costs only the substring
    // searches and the query's own length.
    struct LoweredEntry {
        std::string title;
        std::string id;
        int titleLength = 0;
        int idLength = 0;
    };

    const std::vector<LoweredEntry>& loweredEntries()
    {
        // A function-local static: the first call builds it and later calls share it. Rows are
        // appended one per entry without skipping any; bestGlossaryEntry relies on this when it
        // uses a row's index on the glossary itself.
        static const std::vector<LoweredEntry> entries = [] {
            std::vector<LoweredEntry> out;
            for (const auto& entry : engine::glossaryEntries()) {
                LoweredEntry row { lowered(entry.title), lowered(entry.id), 0, 0 };
                row.titleLength = static_cast<int>(utf16Length(row.title));
                row.idLength = static_cast<int>(utf16Length(row.id));
                out.push_back(std::move(row));
            }
            return out;
        }();
        return entries;
    }

    // A plain substring test without word boundaries: "art" is found in "chart". An empty part is
    // found in every text.
    bool contains(std::string_view text, std::string_view part)
    {
        return text.find(part) != std::string_view::npos;
    }

    // Adds up to three parts. An entry with title and id both "lagna" gets 15 + 5 + 10 = 30 for
    // the query "lagna", but 15 + 10 = 25 for "what is lagna", since the title does not contain
    // that longer query. Both sides must already be lower case.
    int score(const LoweredEntry& entry, std::string_view query)
    {
        // Counted in UTF-16 units, not bytes: "दशा" is 3 units but 9 bytes in UTF-8, so byte
        // lengths would weigh Hindi words three times as heavily as Latin ones.
        const int queryLength = static_cast<int>(utf16Length(query));
        int total = 0;
        if (contains(query, entry.title)) total += entry.titleLength + 10;
        // Without the length guard a query of one or two letters would score on each title that
        // happens to contain it, and an empty query on every title.
        if (queryLength > 2 && contains(entry.title, query)) total += queryLength;
        if (contains(query, entry.id)) total += entry.idLength + 5;
        return total;
    }

} // namespace

int glossaryScore(const engine::GlossaryEntry& entry, std::string_view loweredQuery)
{
    // Lowers this one entry afresh instead of using the cached rows, as the caller may pass an
    // entry without its index. The lengths must be filled in as in loweredEntries, or the two
    // paths would score differently.
    LoweredEntry row { lowered(entry.title), lowered(entry.id), 0, 0 };
    row.titleLength = static_cast<int>(utf16Length(row.title));
    row.idLength = static_cast<int>(utf16Length(row.id));
    return score(row, loweredQuery);
}

std::optional<GlossaryMatch> bestGlossaryEntry(std::string_view query)
{
    const std::string q = lowered(query);
    const auto& entries = engine::glossaryEntries();
    const auto& rows = loweredEntries();
    std::optional<GlossaryMatch> best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int s = score(rows[i], q);
        // The strict comparison keeps the earlier entry on a tie, so glossary order decides
        // between equals. The pointer goes to the glossary's entry, not to the lowered row.
        if (s >= 1 && (!best || s > best->score)) best = GlossaryMatch { &entries[i], s };
    }
    return best;
}

namespace {

    // The term as asked, without an article before it.
    std::string bareTerm(std::string_view term)
    {
        // Only trailing spaces are cut, and this comes first because the particle test looks at
        // the very end: "the Panchang ka " becomes "the panchang ka", then "panchang ka", then
        // "panchang".
        std::string out = lowered(term);
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        for (const std::string_view article : { "a ", "an ", "the " })
            if (out.rfind(article, 0) == 0) out.erase(0, article.size());
        // "panchang ka matlab": the particle before the asking word is left.
        for (const std::string_view particle : { " ka", " ki", " ke", " का", " की", " के" })
            if (out.size() > particle.size() && out.ends_with(particle))
                out.erase(out.size() - particle.size());
        return out;
    }

    // The term is compared with bareTerm's result, so it must be lower case, without a leading
    // article or a trailing particle. The id must equal a glossary id exactly, hyphens included.
    struct Alias {
        std::string_view term;
        std::string_view id;
    };

    // clang-format off
    constexpr Alias Aliases[] {
        { "dasha", "vimshottari" }, { "dashas", "vimshottari" }, { "dasa", "vimshottari" },
        { "mahadasha", "vimshottari" }, { "maha dasha", "vimshottari" },
        { "mahadasa", "vimshottari" }, { "दशा", "vimshottari" }, { "महादशा", "vimshottari" },
        { "antar dasha", "antardasha" }, { "अंतरदशा", "antardasha" },
        { "navamsa", "navamsha" }, { "navamsa chart", "navamsha" },
        { "नवांश", "navamsha" },
        { "yoga", "yogas" }, { "योग", "yogas" }, { "dosha", "doshas" }, { "दोष", "doshas" },
        { "नक्षत्र", "nakshatra" }, { "nakshatras", "nakshatra" }, { "तिथि", "tithi" },
        { "tithis", "tithi" }, { "लग्न", "lagna" }, { "ascendant", "lagna" },
        { "rahu kaal", "rahukaal" }, { "rahu kal", "rahukaal" }, { "राहुकाल", "rahukaal" },
        { "राहु काल", "rahukaal" }, { "चौघड़िया", "choghadiya" }, { "gochar", "transits" },
        { "गोचर", "transits" }, { "साढ़े साती", "sade-sati" }, { "sadesati", "sade-sati" },
        { "प्रश्न", "prashna" }, { "मांगलिक", "manglik" },
    };
    // clang-format on

    // The Panchang's five limbs and the words of its use that the glossary
    // has no article for. Facts as the classical almanacs give them: a tithi
    // is 12° of the Moon's gain on the Sun, a karana half of one, a yoga
    // 13°20' of the Sun's and Moon's summed longitudes, a muhurta 1/30 of a
    // day.
    constexpr TermNote Karana { "Karana",
        "Karana is half of a tithi: the time the Moon takes to gain 6° on the Sun. There are "
        "eleven karanas — four fixed and seven movable ones that repeat — so a lunar month has "
        "sixty. Vishti (Bhadra) karana is avoided for new beginnings; the Panchang shows the "
        "karana of each day.",
        "करण तिथि का आधा भाग है: वह समय जिसमें चंद्रमा सूर्य से 6° आगे बढ़ता है। करण ग्यारह हैं — चार "
        "स्थिर और सात चर, जो बार-बार आते हैं — इसलिए एक चंद्र मास में साठ करण होते हैं। विष्टि (भद्रा) करण "
        "में नए कार्य आरंभ नहीं किए जाते; पंचांग में हर दिन का करण दिखता है।" };

    constexpr TermNote Panchang { "Panchang",
        "The Panchang (\"five limbs\") is the Hindu almanac of a day at a place. Its five limbs "
        "are the tithi (lunar day), the vara (weekday), the nakshatra (the Moon's lunar "
        "mansion), the yoga (the Sun's and Moon's longitudes added together) and the karana "
        "(half a tithi). With the sunrise, Rahu Kaal and the choghadiya it is read to choose "
        "good times; the Panchang screen shows it for any date and place.",
        "पंचांग (\"पाँच अंग\") किसी स्थान पर एक दिन का हिंदू कैलेंडर है। इसके पाँच अंग हैं — तिथि "
        "(चंद्र दिवस), वार (सप्ताह का दिन), नक्षत्र (चंद्रमा का नक्षत्र), योग (सूर्य और चंद्र के भोगांशों का "
        "योग) और करण (आधी तिथि)। सूर्योदय, राहुकाल और चौघड़िया के साथ इसे शुभ समय चुनने के लिए देखा "
        "जाता है; पंचांग स्क्रीन किसी भी तिथि और स्थान का पंचांग दिखाती है।" };

    constexpr TermNote Vara { "Vara",
        "Vara is the weekday, one of the Panchang's five limbs. Each is ruled by a planet: "
        "Sunday the Sun, Monday the Moon, Tuesday Mars, Wednesday Mercury, Thursday Jupiter, "
        "Friday Venus and Saturday Saturn. In the Panchang a vara runs from one sunrise to the "
        "next, not from midnight; its lord colours the day and fixes its Rahu Kaal and horas.",
        "वार सप्ताह का दिन है, पंचांग के पाँच अंगों में से एक। हर वार का स्वामी एक ग्रह है: रविवार सूर्य, "
        "सोमवार चंद्र, मंगलवार मंगल, बुधवार बुध, गुरुवार बृहस्पति, शुक्रवार शुक्र और शनिवार शनि। पंचांग "
        "में वार एक सूर्योदय से अगले सूर्योदय तक चलता है, आधी रात से नहीं; उसका स्वामी दिन का स्वभाव "
        "और उसका राहुकाल व होरा तय करता है।" };

    // Bare "yoga" does not lead here: the alias table sends it to the glossary's "yogas". This
    // note needs "nitya yoga" or a term that names the Panchang too. The parts fill the circle: 27
    // × 13°20' = 360°.
    constexpr TermNote PanchangYoga { "Yoga (Panchang)",
        "The yoga of the Panchang (nitya yoga) is the sum of the Sun's and the Moon's sidereal "
        "longitudes, divided into 27 parts of 13°20' each, from Vishkambha to Vaidhriti. It is "
        "a limb of the day, not a combination in a birth chart; Vyatipata and Vaidhriti among "
        "others are avoided for new beginnings.",
        "पंचांग का योग (नित्य योग) सूर्य और चंद्र के निरयन भोगांशों का योग है, जो 13°20' के 27 भागों "
        "में बँटा है — विष्कुंभ से वैधृति तक। यह दिन का एक अंग है, जन्म कुंडली का ग्रह-योग नहीं; "
        "व्यतीपात और वैधृति जैसे योगों में नए कार्य आरंभ नहीं किए जाते।" };

    // The figures agree: 24 hours are 1440 minutes, and 1440 / 30 = 48. The eighth of fifteen has
    // seven on either side, which puts it at the middle of the day.
    constexpr TermNote Muhurta { "Muhurta",
        "A muhurta is an auspicious time chosen for a beginning, such as a wedding, a griha "
        "pravesh or a journey: from the day's Panchang (tithi, nakshatra, yoga, karana, "
        "weekday), outside Rahu Kaal and Vishti, and suited to the charts of the people "
        "concerned. As a measure of time a muhurta is one thirtieth of a day, about 48 "
        "minutes; Abhijit, the eighth of the day's fifteen, around local noon, is held good "
        "for most work.",
        "मुहूर्त किसी शुभ कार्य — विवाह, गृह प्रवेश या यात्रा — के आरंभ के लिए चुना गया शुभ समय है: "
        "दिन के पंचांग (तिथि, नक्षत्र, योग, करण, वार) से, राहुकाल और विष्टि से बाहर, और संबंधित लोगों "
        "की कुंडली के अनुकूल। समय की इकाई के रूप में मुहूर्त दिन का तीसवाँ भाग है, लगभग 48 मिनट; दिन के "
        "पंद्रह मुहूर्तों में आठवाँ, अभिजित, स्थानीय दोपहर के आसपास, अधिकांश कार्यों के लिए शुभ माना "
        "जाता है।" };

    constexpr TermNote Rashi { "Rashi",
        "A rashi is one of the twelve signs of the sidereal zodiac, 30° each, from Mesha "
        "(Aries) to Meena (Pisces); each has a ruling planet. In everyday use \"your rashi\" "
        "is the sign the Moon stood in at birth (the Moon sign), which the rashifal and "
        "matching read; the Lagna is the sign that was rising in the east.",
        "राशि निरयन राशिचक्र के बारह भागों में से एक है, हर राशि 30° की, मेष से मीन तक; हर राशि का एक "
        "स्वामी ग्रह है। बोलचाल में \"आपकी राशि\" वह राशि है जिसमें जन्म के समय चंद्रमा था (चंद्र "
        "राशि), जिसे राशिफल और मिलान देखते हैं; लग्न वह राशि है जो उस समय पूर्व में उदित हो रही थी।" };

    // Several spellings share one note through the pointer, so a new spelling needs only a row in
    // the table and no second copy of the text.
    struct NamedNote {
        std::string_view name; // a bare term, lower case
        const TermNote* note;
    };

    // clang-format off
    constexpr NamedNote NoteNames[] {
        { "karana", &Karana }, { "karan", &Karana }, { "karanas", &Karana }, { "करण", &Karana },
        { "panchang", &Panchang }, { "panchanga", &Panchang }, { "panchangam", &Panchang },
        { "panchaang", &Panchang }, { "panchang ka matlab", &Panchang }, { "पंचांग", &Panchang },
        { "पञ्चांग", &Panchang },
        { "vara", &Vara }, { "vaar", &Vara }, { "vaara", &Vara }, { "var", &Vara },
        { "वार", &Vara },
        { "nitya yoga", &PanchangYoga }, { "nitya yog", &PanchangYoga },
        { "muhurta", &Muhurta }, { "muhurat", &Muhurta }, { "muhurtha", &Muhurta },
        { "mahurat", &Muhurta }, { "muhoortham", &Muhurta }, { "muhurtas", &Muhurta },
        { "मुहूर्त", &Muhurta }, { "मुहुर्त", &Muhurta },
        { "rashi", &Rashi }, { "raashi", &Rashi }, { "rasi", &Rashi }, { "rashis", &Rashi },
        { "राशि", &Rashi },
    };
    // clang-format on

    bool hasWord(std::string_view text, std::string_view word)
    {
        return containsKeyword(text, word);
    }

    // "yoga in panchang", "panchang ka yog", "पंचांग का योग": the limb, not a
    // chart's yogas.
    bool namesThePanchangYoga(std::string_view bare)
    {
        // Both words are required. "yoga" alone must fail here so that it stays a question about a
        // chart's yogas, and "panchang" alone is a question about the almanac itself.
        const bool yoga = hasWord(bare, "yoga") || hasWord(bare, "yog") || hasWord(bare, "योग");
        const bool panchang = hasWord(bare, "panchang") || hasWord(bare, "पंचांग");
        return yoga && panchang;
    }

} // namespace

// "the Mahadasha" is reduced to "mahadasha", which the table maps to the id "vimshottari", and the
// entry with that id is returned. The caller gets a pointer into the glossary and owns nothing.
const engine::GlossaryEntry* aliasedGlossaryEntry(std::string_view term)
{
    const std::string bare = bareTerm(term);
    for (const Alias& alias : Aliases) {
        if (bare != alias.term) continue;
        // When the glossary holds no entry with the alias's id, the search goes on and ends in
        // null, with no error. Renaming a glossary id therefore silently disables its aliases.
        for (const auto& entry : engine::glossaryEntries())
            if (entry.id == alias.id) return &entry;
    }
    return nullptr;
}

// The returned note is a constant with static storage, so the pointer stays valid for the whole
// run. Null means that no note fits.
const TermNote* termNote(std::string_view term)
{
    const std::string bare = bareTerm(term);
    for (const NamedNote& named : NoteNames)
        if (bare == named.name) return named.note;
    // Tried after the exact names, for phrases the table cannot list in full: "yoga in panchang"
    // matches no row but holds both words.
    if (namesThePanchangYoga(bare)) return &PanchangYoga;
    return nullptr;
}

bool explainsTerm(std::string_view term)
{
    // The order affects only the cost: the scan that scores the whole glossary runs last, when
    // both tables have failed. It receives the term as asked, with article and particle.
    return aliasedGlossaryEntry(term) != nullptr || termNote(term) != nullptr
        || bestGlossaryEntry(term).has_value();
}

bool hasDoshaKnowledge(std::string_view dosha)
{
    // Only the presence of a result counts; the English text is discarded, so the answer does not
    // depend on the user's language.
    return engine::doshaKnowledge(dosha, engine::InterpretationLocale::en).has_value();
}

} // namespace velari::assistant
