/*
 * Turns the finished results of a match into words: verdict sentences, advice, dosha lines and a
 * list of strengths and cautions, in English and Hindi. The functions share no state; each reads
 * the koota scores, Manglik flags and comparisons passed to it and returns new strings. Single
 * kootas are found by their English name, so those names act as keys and must stay untranslated.
 * Advice is built as English and Hindi pairs and split afterwards, which keeps both languages line
 * for line. The verdict has one function per language, and their branches have to be changed
 * together.
 */
#include "engine/matching/match_advice.h"
#include "engine/common/text_util.h"

#include "engine/common/number_format.h"
#include "engine/matching/match_tables.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

namespace velari::engine {

namespace {

    // Linear search by exact name. The pointer refers into the caller's vector, so it is valid
    // only while that vector lives and is not resized. Callers must handle null, which means the
    // list has no koota of that name.
    const KootaScore* kootaNamed(const std::vector<KootaScore>& kootas, std::string_view name)
    {
        for (const KootaScore& k : kootas)
            if (k.name == name) return &k;
        return nullptr;
    }

    // A koota that is absent from the list counts as not flagged, so advice about it is skipped
    // rather than failing.
    bool flagged(const std::vector<KootaScore>& kootas, std::string_view name)
    {
        const KootaScore* k = kootaNamed(kootas, name);
        return k && k->isDosha;
    }

    // Looks at isDosha alone; a koota that is merely marked as cancelled does not count here.
    bool anyFlagged(const std::vector<KootaScore>& kootas)
    {
        for (const KootaScore& k : kootas)
            if (k.isDosha) return true;
        return false;
    }

    std::string hindiPlanet(const std::string& englishName)
    {
        return hindiName(englishName);
    }

    // "वधू" for partner A, "वर" for partner B.
    const char* partnerHi(bool bride)
    {
        return bride ? "वधू" : "वर";
    }

    // The Manglik note of the one partner who is Manglik: where Mars stands
    // and from which point it was counted.
    std::string oneSidedManglikHi(bool brideIsManglik, const PartnerProfile& manglik)
    {
        // The flag says which partner is Manglik and the profile must belong to that same partner.
        // The other partner is named at the end by negating the flag, so the sentence is true only
        // when exactly one of the two is Manglik. A house of 0 or less leaves out the clause about
        // where Mars stands.
        std::string text = std::string(partnerHi(brideIsManglik)) + " की कुंडली मांगलिक है";
        if (manglik.manglikHouse > 0)
            text += ": मंगल " + hindiName(manglik.manglikReference) + " से "
                + hindiHouseOrdinal(manglik.manglikHouse) + " भाव में है";
        return text + "; " + partnerHi(!brideIsManglik)
            + " मांगलिक नहीं है। विवाह से पहले मांगलिक दोष के परिहार देख लें।";
    }

    // Builds the text from the lords' names alone and does not translate the stored English
    // summary. Two notes may follow the list of lords, and they are independent: with Venus as the
    // maha lord of both partners, both notes are added.
    std::string runningDashasHi(const RunningDashaComparison& c)
    {
        // Compares the English planet names, so the lords have to be tested before translation.
        // The Moon counts here, while the dasha check at the end of matchInsightList admits only
        // Venus and Jupiter.
        const auto marriagePlanet = [](const std::string& lord) {
            return lord == "Venus" || lord == "Jupiter" || lord == "Moon";
        };
        std::string text = "चल रही महादशा: " + hindiPlanet(c.mahaA) + " (वधू) · "
            + hindiPlanet(c.mahaB) + " (वर)। अंतर्दशा: " + hindiPlanet(c.antarA) + " / "
            + hindiPlanet(c.antarB) + "।";
        // One partner's maha lord is enough for this note; the antar lords are shown above but not
        // tested.
        if (marriagePlanet(c.mahaA) || marriagePlanet(c.mahaB))
            text += " विवाह के कारक ग्रह की महादशा चल रही है — संबंध के समय के लिए अनुकूल।";
        if (c.mahaA == c.mahaB)
            text += " दोनों की " + hindiPlanet(c.mahaA)
                + " महादशा चल रही है — जीवन के विषय साथ-साथ चलते हैं।";
        return text;
    }

} // namespace

// Yields one line per flagged koota and skips the others, so an index here is not an index into
// the kootas. MatchInsightsEngine walks the flagged kootas in the same order to put the Hindi in
// place, and a change of filter or order here must be made there too.
std::vector<std::string> kootaDoshaLines(const std::vector<KootaScore>& kootas)
{
    std::vector<std::string> lines;
    for (const KootaScore& k : kootas)
        if (k.isDosha) lines.push_back(k.name + " dosha — " + k.explanation);
    return lines;
}

std::vector<std::string> kootaCancellationLines(const std::vector<KootaScore>& kootas)
{
    std::vector<std::string> lines;
    // The line has no closing full stop, because matchVerdictText adds one when it appends the
    // line to the verdict.
    for (const KootaScore& k : kootas)
        if (k.isCancelled) lines.push_back(k.name + " dosha cancelled: " + k.cancellation);
    return lines;
}

// The cancelled kootas reach this text only through cancellationLines, not through the kootas
// themselves. With the default empty list the verdict says nothing of them, unlike the Hindi
// version, which reads them from the kootas.
std::string matchVerdictText(double totalScore, bool manglikA, bool manglikB,
    const std::vector<KootaScore>& kootas, bool hasRajjuDosha,
    const std::vector<std::string>& cancellationLines)
{
    std::string text;
    // The thresholds are tested from the highest down and each is inclusive. Totals may contain
    // halves: 27.5 misses 28 and takes the sentence for 24. The limits repeat those of
    // MatchVerdictBands in the header, though the sentences differ, so a moved limit has to be
    // changed in both places and in the Hindi version below.
    if (totalScore >= 28)
        text = "Highly compatible pairing with strong long-term potential across Gun Milan.";
    else if (totalScore >= 24)
        text = "Very good compatibility — minor kootas may need conscious nurturing.";
    else if (totalScore >= 18)
        text = "Good compatibility; mutual understanding strengthens over time with effort.";
    else if (totalScore >= 12)
        text = "Average match; classical score suggests deliberate work on weak kootas.";
    else
        text = "Challenging Gun Milan score — consult an experienced astrologer for full chart "
               "review.";

    // Names and count are gathered in one pass, because the count comes first in the sentence and
    // picks the singular or plural noun. The local count hides the helper function of the same
    // name within this body.
    std::string names;
    long long flagged = 0;
    for (const KootaScore& k : kootas) {
        if (!k.isDosha) continue;
        if (!names.empty()) names += ", ";
        names += k.name + " dosha";
        ++flagged;
    }
    if (flagged > 0)
        text += " " + countedNoun(flagged, "koota dosha", "koota doshas") + " flagged: " + names
            + ".";
    // Each part starts with a space and ends its own sentence, so any of them can be missing
    // without leaving a gap or a double stop.
    for (const std::string& line : cancellationLines)
        text += " " + line + ".";
    if (manglikA || manglikB)
        text += " Review Manglik status alongside Navamsha (D9) and 7th house.";
    if (hasRajjuDosha) text += " Rajju dosha present — check nakshatra remedies.";
    return text;
}

// Follows matchVerdictText branch by branch with the same limits and the same order of notes. It
// needs no list of cancellation lines, since it takes cancellationHi straight from each cancelled
// koota.
std::string matchVerdictTextHi(double totalScore, bool manglikA, bool manglikB,
    const std::vector<KootaScore>& kootas, bool hasRajjuDosha)
{
    std::string text;
    if (totalScore >= 28)
        text = "गुण मिलान के अनुसार अत्यंत अनुकूल जोड़ी — दीर्घकालीन संबंध की प्रबल संभावना।";
    else if (totalScore >= 24)
        text = "बहुत अच्छी अनुकूलता — कुछ छोटे कूटों पर सजग ध्यान देना होगा।";
    else if (totalScore >= 18)
        text = "अच्छी अनुकूलता; प्रयास से समय के साथ परस्पर समझ बढ़ती है।";
    else if (totalScore >= 12)
        text = "औसत मिलान; शास्त्रीय गुणों के अनुसार कमजोर कूटों पर सोच-समझकर काम करना होगा।";
    else
        text = "गुण मिलान कठिन है — पूरी कुंडली किसी अनुभवी ज्योतिषी को दिखाएँ।";

    std::string names;
    int flaggedCount = 0;
    for (const KootaScore& k : kootas)
        if (k.isDosha) {
            if (!names.empty()) names += ", ";
            // The lookup goes from the English koota name to the Hindi one, so the name must still
            // be English at this point.
            names += str(hindiKootaName(k.name));
            ++flaggedCount;
        }
    if (flaggedCount > 0) text += " " + std::to_string(flaggedCount) + " कूट दोष: " + names + "।";
    for (const KootaScore& k : kootas)
        if (k.isCancelled)
            text += " " + str(hindiKootaName(k.name)) + " दोष भंग: " + k.cancellationHi + "।";
    if (manglikA || manglikB) text += " मांगलिक स्थिति को नवांश (D9) और सप्तम भाव के साथ देखें।";
    if (hasRajjuDosha) text += " रज्जु दोष है — नक्षत्र के उपाय देखें।";
    return text;
}

namespace {

    // The advice lines, each in English and in Hindi.
    std::vector<BilingualText> advicePairs(const NavamshaComparison& navamsha,
        const std::optional<RunningDashaComparison>& runningDashas,
        const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
        double totalScore)
    {
        // The checks are independent and their order is the order the reader sees. Several may
        // apply at once: a total of 16 with a Nadi dosha and differing D9 Moon signs gives at
        // least three lines.
        std::vector<BilingualText> advice;
        if (totalScore < 18)
            advice.push_back({ "Gun Milan alone is not decisive — review full charts, dasha "
                               "timing, and 7th house strength.",
                "केवल गुण मिलान से निर्णय न करें — पूरी कुंडलियाँ, दशा का समय और सप्तम भाव का बल "
                "भी देखें।" });
        if (flagged(kootas, "Nadi"))
            advice.push_back({ "Nadi dosha: consider Nadi Nivarana puja or consult a pandit for "
                               "classical remedies.",
                "नाड़ी दोष: नाड़ी दोष निवारण पूजा करवाएँ या शास्त्रीय उपायों के लिए किसी पंडित से "
                "परामर्श लें।" });
        // A cancelled dosha still gets a line, because the exception rests on padas and these
        // depend on the birth time. The reason is quoted in each language from its own field.
        if (const KootaScore* nadi = kootaNamed(kootas, "Nadi"); nadi && nadi->isCancelled)
            advice.push_back({ "Nadi dosha cancelled (" + nadi->cancellation
                    + "): the padas rest on the birth times — confirm both before relying on "
                      "the exception.",
                "नाड़ी दोष भंग (" + nadi->cancellationHi
                    + "): चरण जन्म समय पर टिके हैं — इस अपवाद पर भरोसा करने से पहले दोनों के "
                      "जन्म समय की पुष्टि कर लें।" });
        if (flagged(kootas, "Bhakoot"))
            advice.push_back({ "Bhakoot dosha: check Moon sign lords' friendship and D9 "
                               "Moon/Lagna before finalizing.",
                "भकूट दोष: अंतिम निर्णय से पहले चंद्र राशियों के स्वामियों की मित्रता और नवांश "
                "(D9) के चंद्र व लग्न देखें।" });
        // Same pattern as for Nadi: the flag above warns of the dosha, while this line tells which
        // condition the exception hangs on.
        if (const KootaScore* bhakoot = kootaNamed(kootas, "Bhakoot");
            bhakoot && bhakoot->isCancelled)
            advice.push_back({ "Bhakoot dosha cancelled (" + bhakoot->cancellation
                    + "): the exception rests on one sign lord — check D9 Moon/Lagna before "
                      "finalizing.",
                "भकूट दोष भंग (" + bhakoot->cancellationHi
                    + "): यह अपवाद एक ही राशि-स्वामी पर टिका है — अंतिम निर्णय से पहले नवांश "
                      "(D9) के चंद्र व लग्न देखें।" });
        // True when exactly one partner is Manglik. If both are or neither is, there is no
        // mismatch and no line.
        if (manglikA != manglikB)
            advice.push_back({ "Manglik mismatch: verify Mars house from Moon and Venus; mutual "
                               "Manglik or specific exceptions may apply.",
                "मांगलिक स्थिति में अंतर: चंद्र और शुक्र से भी मंगल का भाव जाँचें; दोनों के "
                "मांगलिक होने या विशेष परिहारों से दोष कट सकता है।" });
        if (!navamsha.moonMatch)
            advice.push_back(
                { "Compare D9 Moon signs with running dasha lords for marriage timing.",
                    "विवाह के समय के लिए नवांश (D9) की चंद्र राशियों को चल रही दशाओं के स्वामियों "
                    "से मिलाकर देखें।" });
        if (hasRajjuDosha)
            advice.push_back({ "Rajju dosha: review Moon nakshatra remedies and consider "
                               "matching muhurta with an astrologer.",
                "रज्जु दोष: चंद्र नक्षत्र के उपाय देखें और किसी ज्योतिषी से मिलान के अनुसार "
                "मुहूर्त निकलवाएँ।" });
        // Running periods are optional; without them the line is dropped. Only the maha lords are
        // named, bride first.
        if (runningDashas)
            advice.push_back({ "Current dasha lords " + runningDashas->mahaA + "/"
                    + runningDashas->mahaB + " — plan marriage during supportive antar periods.",
                "चल रही महादशाओं के स्वामी " + hindiPlanet(runningDashas->mahaA) + "/"
                    + hindiPlanet(runningDashas->mahaB)
                    + " — विवाह की योजना अनुकूल अंतर्दशा में बनाएँ।" });
        // Needs both a total of 24 or more and no flagged koota. A total of 28 with one flagged
        // koota does not get this line, so the encouragement never stands beside a dosha warning
        // for a koota. The Manglik and Rajju flags are not tested and their lines can appear
        // together with it.
        if (totalScore >= 24 && !anyFlagged(kootas))
            advice.push_back({ "Favorable overall match — proceed with muhurta selection and "
                               "family consultation.",
                "कुल मिलाकर अनुकूल मिलान — परिवार से परामर्श करके मुहूर्त चुनें और आगे बढ़ें।" });
        // Guarantees at least one line. It is reached, for example, with a total of 20, no flagged
        // or cancelled koota, equal Manglik status, matching D9 Moons, no Rajju dosha and no
        // running periods.
        if (advice.empty())
            advice.push_back({ "Review individual charts for 7th house, Venus, and Jupiter "
                               "before marriage decisions.",
                "विवाह का निर्णय लेने से पहले दोनों की कुंडलियों में सप्तम भाव, शुक्र और गुरु "
                "देखें।" });
        return advice;
    }

    // One language's half of each pair, in order.
    std::vector<std::string> halvesOf(
        std::vector<BilingualText> pairs, std::string BilingualText::*half)
    {
        // The pairs are taken by value so that the chosen strings can be moved out instead of
        // copied; the other half is discarded with the pairs. The member pointer selects the
        // language, which lets one loop serve both.
        std::vector<std::string> texts;
        texts.reserve(pairs.size());
        for (BilingualText& pair : pairs)
            texts.push_back(std::move(pair.*half));
        return texts;
    }

} // namespace

// Both languages run the same advicePairs, so equal arguments give lists of equal length in which
// line i of one translates line i of the other. MatchInsightsEngine relies on this when it pairs
// them by index.
std::vector<std::string> matchAdvice(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
    double totalScore)
{
    return halvesOf(
        advicePairs(navamsha, runningDashas, kootas, manglikA, manglikB, hasRajjuDosha, totalScore),
        &BilingualText::en);
}

std::vector<std::string> matchAdviceHi(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
    double totalScore)
{
    return halvesOf(
        advicePairs(navamsha, runningDashas, kootas, manglikA, manglikB, hasRajjuDosha, totalScore),
        &BilingualText::hi);
}

std::string runningDashaSummaryHi(const RunningDashaComparison& c)
{
    return runningDashasHi(c);
}

// Runs a fixed series of checks and appends an entry for each that holds; the list is not sorted
// by type and may be empty. Each entry is filled by position as type, title, text, Hindi title,
// Hindi text. The four strings share one type, so a swapped pair would still compile.
std::vector<MatchInsight> matchInsightList(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas, const KarakaComparison& karakas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB,
    const PartnerProfile& profileA, const PartnerProfile& profileB, bool hasRajjuDosha,
    const SeventhLordComparison& seventhLords, double totalScore)
{
    using enum MatchInsightType;
    std::vector<MatchInsight> list;
    // Formatted once so that the English and Hindi texts show the same number. Totals from 18 up
    // to but not including 28 add no entry about the score.
    const std::string total = formatDouble(totalScore);
    if (totalScore >= 28)
        list.push_back({ strength, "Strong Gun Milan",
            "Score of " + total
                + "/36 indicates excellent traditional compatibility across most kootas.",
            "प्रबल गुण मिलान", "36 में से " + total + " गुण — अधिकांश कूटों में उत्तम पारंपरिक अनुकूलता।" });
    else if (totalScore < 18)
        list.push_back({ caution, "Below-average Gun Milan",
            "Score of " + total
                + "/36 suggests gaps in classical compatibility — other chart factors matter "
                  "more.",
            "औसत से कम गुण मिलान",
            "36 में से " + total
                + " गुण — शास्त्रीय अनुकूलता में कमियाँ हैं; कुंडली के दूसरे योग अधिक महत्व "
                  "रखते हैं।" });

    // The order of the branches matters. A cancelled koota keeps its full points, so testing the
    // points before isCancelled would report it as a healthy match of different nadis.
    if (const KootaScore* nadi = kootaNamed(kootas, "Nadi")) {
        if (nadi->isDosha)
            list.push_back(
                { caution, "Nadi Dosha", nadi->explanation, "नाड़ी दोष", nadi->explanationHi });
        else if (nadi->isCancelled)
            list.push_back({ neutral, "Nadi dosha cancelled", nadi->explanation, "नाड़ी दोष भंग",
                nadi->explanationHi });
        else if (nadi->points == nadi->maxPoints)
            list.push_back({ strength, "Healthy Nadi match",
                "Different nadis support vitality and progeny — a key positive in Gun Milan.",
                "नाड़ी का शुभ मेल",
                "भिन्न नाड़ियाँ स्वास्थ्य और संतान की सहायक हैं — गुण मिलान का एक प्रमुख शुभ "
                "पक्ष।" });
    }
    // Unlike Nadi, a full Bhakoot score without a cancellation adds nothing to the list.
    if (const KootaScore* bhakoot = kootaNamed(kootas, "Bhakoot")) {
        if (bhakoot->isDosha)
            list.push_back({ caution, "Bhakoot Dosha", bhakoot->explanation, "भकूट दोष",
                bhakoot->explanationHi });
        else if (bhakoot->isCancelled)
            list.push_back({ neutral, "Bhakoot dosha cancelled", bhakoot->explanation, "भकूट दोष भंग",
                bhakoot->explanationHi });
    }
    if (const KootaScore* gana = kootaNamed(kootas, "Gana")) {
        // A groom of Deva gana scores the full six with a Manushya bride too;
        // the strength below speaks of one shared gana, so it needs that.
        const bool sameGana = ganaOf(profileA.moonNakshatra) == ganaOf(profileB.moonNakshatra);
        // Tests the points, not the dosha flag. A score between zero and the maximum adds no
        // entry, and neither does a full score between two different ganas.
        if (gana->points == 0)
            list.push_back(
                { caution, "Gana mismatch", gana->explanation, "गण दोष", gana->explanationHi });
        else if (gana->points == gana->maxPoints && sameGana)
            list.push_back({ strength, "Matching temperament (Gana)",
                "Same gana supports day-to-day harmony and shared values.", "स्वभाव का मेल (गण)",
                "एक ही गण रोज़मर्रा के सामंजस्य और साझा मूल्यों को बल देता है।" });
    }
    // Both flags give a neutral note and one alone a caution. In the second branch exactly one
    // flag is set, so a false manglikA means that B's profile holds the text.
    if (manglikA && manglikB)
        list.push_back({ neutral, "Mutual Manglik",
            "Both partners carry Kuja dosha — traditionally this can cancel mutual affliction.",
            "दोनों मांगलिक", "दोनों की कुंडली में कुज दोष है — परंपरा में इससे यह दोष परस्पर कट जाता है।" });
    else if (manglikA || manglikB)
        list.push_back(
            { caution, "One-sided Manglik", manglikA ? profileA.manglikText : profileB.manglikText,
                "एक पक्ष मांगलिक", oneSidedManglikHi(manglikA, manglikA ? profileA : profileB) });
    // Needs both matches; a D9 Moon or Lagna that matches alone is not listed here.
    if (navamsha.moonMatch && navamsha.lagnaMatch)
        list.push_back({ strength, "Strong Navamsha support",
            "Both D9 Moon and Lagna align — marriage significators reinforce Gun Milan.",
            "नवांश का प्रबल समर्थन",
            "नवांश (D9) में दोनों के चंद्र और लग्न मेल खाते हैं — विवाह के कारक गुण मिलान को "
            "पुष्ट करते हैं।" });
    if (profileA.venusSign == profileB.venusSign)
        list.push_back({ strength, "Venus resonance (D1)",
            "Both have Venus in " + profileA.venusSign
                + " — shared approach to love and aesthetics.",
            "शुक्र का सामंजस्य (D1)",
            "दोनों का शुक्र " + hindiName(profileA.venusSign)
                + " राशि में — प्रेम और सौंदर्य के प्रति एक-सा दृष्टिकोण।" });
    // Separate from the harmony check that follows, not an alternative to it. Equal lords get this
    // neutral note, and also the strength below if lordsInHarmony accepts them.
    if (seventhLords.lordA == seventhLords.lordB)
        list.push_back({ neutral, "7th lord connection",
            "Both 7th lords are " + seventhLords.lordA + " — marriage karaka themes may echo.",
            "सप्तमेश का संबंध",
            "दोनों के सप्तमेश " + hindiPlanet(seventhLords.lordA)
                + " हैं — विवाह से जुड़े विषय दोनों के जीवन में एक-से रह सकते हैं।" });
    // The English summary is copied at this moment, so this function has to run before the
    // summaries are replaced by the reader's language.
    if (lordsInHarmony(seventhLords.lordA, seventhLords.lordB))
        list.push_back({ strength, "7th lord harmony", seventhLords.summary, "सप्तमेशों में मैत्री",
            seventhLordSummaryHi(seventhLords) });
    if (lordsInHarmony(karakas.venusLordA, karakas.venusLordB))
        list.push_back({ strength, "Venus karaka support",
            "Venus sign lords are compatible — love and partnership significators align.",
            "शुक्र कारक का समर्थन",
            "दोनों के शुक्र की राशियों के स्वामी अनुकूल हैं — प्रेम और साझेदारी के कारक मेल "
            "खाते हैं।" });
    if (hasRajjuDosha)
        list.push_back({ caution, "Rajju dosha",
            "Moon nakshatras share the same Rajju limb — classical concern for longevity and "
            "separation.",
            "रज्जु दोष",
            "दोनों के चंद्र नक्षत्र एक ही रज्जु में हैं — परंपरा में इसे दीर्घायु और वियोग की "
            "चिंता माना जाता है।" });
    // The optional is tested first, which guards the accesses after it. One partner in a Venus or
    // Jupiter mahadasha is enough.
    if (runningDashas
        && (runningDashas->mahaA == "Venus" || runningDashas->mahaA == "Jupiter"
            || runningDashas->mahaB == "Venus" || runningDashas->mahaB == "Jupiter"))
        list.push_back({ neutral, "Marriage dasha period", runningDashas->summary, "विवाह की दशा",
            runningDashasHi(*runningDashas) });
    return list;
}

} // namespace velari::engine
