/*
 * Supplies the keyword lists from which phrasings are put together. A WordGroup holds a view of a
 * list and no copy, which works because these constants live as long as the program. A phrasing
 * joins up to three lists and needs a keyword from each, so a list may carry just one part of a
 * meaning. Keywords overlap between lists on purpose of meaning: by the scoring rule of Phrasing
 * each keyword found adds its length, so a longer phrase outweighs the bare word inside it. A new
 * or changed keyword therefore shifts the scores of every phrasing that names its list.
 */
#pragma once

#include <string_view>

// The assistant's vocabulary: the keyword lists that the intents' phrasings
// are made of. A list is shared by every phrasing that names it; an intent
// with words of its own may keep them beside its entry instead.
//
// The keywords exactly as stored: lower case; the Devanagari spellings keep
// their combining signs as written (the nukta of "साढ़े" is a sign of its own
// after the consonant). The possessive list also holds the Devanagari forms of
// its Hinglish words, and the Ashtakavarga list the spelling the answer itself
// uses.
namespace velari::assistant::words {

// clang-format off
inline constexpr std::string_view possessiveWords[] {
    "my", "mine", "me", "i have", "do i", "am i", "mere", "mera", "meri", "mujhe", "kya mere",
    "kya meri", "kya mera", "main", "mai", "mujhko", "hamara", "मेरा", "मेरी", "मेरे", "मुझे",
    "मैं", "मुझको",
};
// Named by a single-group phrasing of priority 130. "explain that" scores 130 + 12 = 142 there,
// while its "explain" gives the glossary phrasing 70 + 7 = 77.
inline constexpr std::string_view followUpWords[] {
    "tell me more", "more details", "explain that", "remedy for that", "remedies for that",
    "what else", "phir batao", "aur batao", "about that", "the first one", "back to",
    "marriage part", "और बताएं", "विस्तार से",
};
// "when will i" also contains "will i", so a timing phrasing has to outscore the phrasings that
// name this list.
inline constexpr std::string_view prashnaWords[] {
    "should i", "will i", "can i", "is it good to", "prashna", "horary", "yes or no",
    "क्या मुझे", "क्या मैं", "प्रश्न", "होरा",
};
// Topic and timing are joined in one phrase here. "when does sade sati" adds 19, while the "sade
// sati" inside it adds 9 through sadeSatiWords.
inline constexpr std::string_view sadeSatiWhenWords[] {
    "when does sade sati", "when will sade sati", "sade sati end", "sade sati start",
    "sade sati until", "sade sati timeline", "sade sati kab", "साढ़े साती कब",
    "साढ़े साती खत्म",
};
// Bare "when does" or "kab" tells that a time is asked, not of what, so the subject has to come
// from another group. "when will i marry" finds "when will" here and "marry" in eventWords, which
// adds 9 + 5.
inline constexpr std::string_view whenWords[] {
    "when does", "when will", "when is", "transit timeline", "enter my", "leave my",
    "change house", "ingress", "sign change", "house change", "kab", "कब", "गोचर कब",
    "kab hogi", "kab hoga", "kab milegi", "kab milega", "when do i", "when shall i",
};
inline constexpr std::string_view dashaWords[] {
    "dasha", "dashas", "mahadasha", "maha dasha", "antardasha", "antar dasha", "vimshottari",
    "दशा", "महादशा", "अंतरदशा", "dasa", "mahadasa", "antardasa", "mahadsha",
};
// "is it ekadashi" contains "ekadashi", which would match without it. The longer entry matters for
// the score: 14 + 8 instead of 8.
inline constexpr std::string_view festivalWords[] {
    "festival", "festivals", "ekadashi", "vrata", "vratas", "tyohar", "त्योहार", "एकादशी",
    "व्रत", "is it ekadashi", "upcoming festival", "purnima", "poornima", "amavasya",
    "amavas", "sankranti", "पूर्णिमा", "अमावस्या", "अमावस", "संक्रांति", "उपवास",
};
// Nakshatra and yoga stand here only joined to "today" or "aaj". The bare words are keywords of
// nakshatraWords and yogaWords, and adding them here would let a question about the birth star
// match the day's panchang.
inline constexpr std::string_view panchangWords[] {
    "panchang", "panchangam", "tithi", "nakshatra today", "today nakshatra", "yoga today",
    "karana", "sunrise today", "hindu month", "ritu", "पंचांग", "तिथि", "आज का नक्षत्र",
    "आज नक्षत्र", "aaj ka nakshatra", "panchaang", "करण",
    "limb", "anga",
};
inline constexpr std::string_view todayWords[] {
    "today", "this day", "daily", "aaj", "aj", "आज", "दैनिक",
};
// "match my kundli" also holds "my kundli" from summaryWords. The whole phrase adds 15 here
// against 9 there.
inline constexpr std::string_view compatibilityWords[] {
    "compatible", "compatibility", "match with", "ashtakoot", "guna milan", "kundli match",
    "match score", "मिलान", "अष्टकूट",
    "kundli milao", "kundli milan", "kundali milao", "kundali milan", "kundli milana",
    "gun milan", "gun milao", "guna milao", "match karo", "match my kundli", "match my chart",
    "match kundli", "कुंडली मिलाओ",
    "कुंडली मिलान", "कुंडली मिलाना", "गुण मिलान",
};
// The word for marriage alone is left out, as it is a keyword of eventWords. With it, a question
// about when one will marry would match here too.
inline constexpr std::string_view marriageMuhurtaWords[] {
    "marriage muhurta", "wedding date", "wedding dates", "auspicious wedding",
    "shaadi muhurat", "vivah muhurta", "विवाह मुहूर्त", "शादी मुहूर्त", "dates for marriage",
    "date for marriage", "marriage dates", "marriage date", "dates for wedding",
    "shaadi ki date", "shaadi ka muhurat", "vivah muhurat", "शादी का मुहूर्त",
    "विवाह की तिथि", "शादी की तारीख",
};
inline constexpr std::string_view numerologyWords[] {
    "numerology", "life path", "personal year", "destiny number", "name number", "lo shu",
    "अंक ज्योतिष", "भाग्यांक",
    "ank jyotish", "ankjyotish", "ank shastra", "namank", "naamank", "mulank", "moolank",
    "bhagyank", "lucky number", "अंकशास्त्र", "अंक शास्त्र", "नामांक", "मूलांक",
};
// In Hindi "kal" is yesterday as well as tomorrow, and "parso" is likewise two days off either
// way. A hit here shows that a day is meant, not which one.
inline constexpr std::string_view dateWords[] {
    "tomorrow", "day after tomorrow", "forecast for", "how is on", "that day", "on the",
    "for that date", "कल", "परसों", "kal", "parso", "parson", "weekend", "next monday",
    "next tuesday", "next wednesday", "next thursday", "next friday", "next saturday",
    "next sunday", "सप्ताहांत",
};
// The second Devanagari spelling lacks the nukta, which makes it a different string, so it needs
// an entry of its own.
inline constexpr std::string_view sadeSatiWords[] {
    "sade sati", "sadesati", "shani sade sati", "saturn sade", "sade-sati", "साढ़े साती",
    "साढे साती", "शनि साढ़े",
};
// "ashtak varga" written as two words also holds "varga". It adds 5 here and 12 through
// ashtakvargaWords.
inline constexpr std::string_view vargaWords[] {
    "navamsa", "d9", "d 9", "dashamsha", "d10", "d 10", "saptamsha", "d7", "d 7", "dwadasamsa",
    "d12", "d 12", "divisional", "varga chart", "varga", "नवांश",
};
inline constexpr std::string_view gemstoneWords[] {
    "gemstone", "gem stone", "which gem", "which gemstone", "rudraksha", "life stone",
    "fortune stone", "lucky stone", "ratna", "रत्न", "रुद्राक्ष",
};
// "muhurta" and "hora" need "today" beside them here, so that a search for a good day in general
// is left to muhurtaScanWords.
inline constexpr std::string_view dayTimingWords[] {
    "rahukaal", "rahu kaal", "choghadiya", "chogadiya", "good time today",
    "auspicious time today", "muhurta today", "hora today", "राहुकाल", "चौघड़िया", "चौघडिया", "rahu kal", "rahukal",
    "rahu kalam", "rahukalam", "abhijit", "अभिजीत", "choghadia",
};
inline constexpr std::string_view lalKitabWords[] {
    "lal kitab", "lal-kitab", "lk debt", "lk remedy", "rin", "लाल किताब",
};
// "ashtakvarga" is in ashtakvargaWords as well and adds 11 from either list, so that word cannot
// part the two; priority, rank or another keyword must.
inline constexpr std::string_view strengthWords[] {
    "shadbala", "ashtakvarga", "planet strength", "weak planet", "weak planets",
    "strong planet", "strong planets", "bal", "शक्ति", "शद्बल", "weak", "strong", "kamzor",
    "kamjor", "majboot", "mazboot", "balwan", "कमजोर", "कमज़ोर", "मजबूत", "मज़बूत", "बलवान",
};
// Overlapping phrases add up: "when does my dasha change" finds "when does my dasha" and "dasha
// change", 18 + 12 = 30, while "dasha" in dashaWords adds 5.
inline constexpr std::string_view dashaTimelineWords[] {
    "when does my dasha", "when will my dasha", "dasha change", "upcoming dasha", "next dasha",
    "dasha timeline", "dasha end", "दशा कब", "अगली दशा",
};
inline constexpr std::string_view varshaphalWords[] {
    "varshaphal", "solar return", "birthday year", "mudda dasha", "tajika", "muntha",
    "varshesh", "वर्षफल", "सौर वर्ष", "जन्मदिन वर्ष", "मुद्दा दशा",
    "varshfal", "varshphal", "varsh phal", "varshaphala", "varshafal", "वर्ष फल",
};
// "yogini dasha" also holds the "dasha" of dashaWords. Here it adds 12, and "yogini" 6 more,
// against 5 there.
inline constexpr std::string_view yoginiWords[] {
    "yogini dasha", "yogini period", "which yogini", "yogini", "योगिनी दशा", "योगिनी",
};
inline constexpr std::string_view jaiminiWords[] {
    "jaimini", "atmakaraka", "amatyakaraka", "karakamsha", "ishta devta", "chara karaka",
    "upapada", "जैमिनी", "आत्मकारक", "अमात्यकारक", "ईष्ट देवता", "करकांश",
};
// In Latin letters gana, yoni and nadi are tied to "my" or to each other, so "what is nadi" finds
// nothing here. The Devanagari words stand alone.
inline constexpr std::string_view avakhadaWords[] {
    "avakhada", "avakhada chakra", "my gana", "my yoni", "my nadi", "gana yoni", "अवखंड",
    "अवखंड चक्र", "गण", "योनि", "नाड़ी", "वर्ण", "वश्य",
};
// "when should i travel" contains the "should i" of prashnaWords, but adds 20 here against 8
// there.
inline constexpr std::string_view muhurtaScanWords[] {
    "best day", "best time", "auspicious day", "good muhurta", "best muhurta",
    "when should i travel", "when to travel", "when to start business", "auspicious time for",
    "शुभ मुहूर्त", "अच्छा समय", "सर्वश्रेष्ठ दिन", "यात्रा का समय",
};
inline constexpr std::string_view ashtakvargaWords[] {
    "ashtakvarga", "ashtak varga", "sarvashtakvarga", "sav score", "sav bindu", "bindu score",
    "strongest house", "weakest house", "अष्टकवर्ग", "साव", "बिंदु", "ashtakavarga",
    "sarvashtakavarga",
};
inline constexpr std::string_view kpWords[] {
    "kp sub", "sub lord", "sub-lord", "sub lord of", "krishnamurti", "star lord", "kp cusp",
    "cusp sub", "केपी", "सब लॉर्ड", "नक्षत्र स्वामी",
};
// "varshaphal" and "solar return" stand in varshaphalWords too and add the same 10 or 12 from
// either list, so their length does not decide between a year question and a varshaphal question.
inline constexpr std::string_view yearWords[] {
    "this year", "next year", "yearly", "year forecast", "varshaphal", "solar return", "वर्ष",
    "वर्षफल", "साल",
    "is saal", "iss saal", "agle saal", "इस साल", "अगले साल", "इस वर्ष", "varshfal",
    "varshphal",
};
inline constexpr std::string_view forecastWords[] {
    "forecast", "guidance", "prediction", "outlook", "भविष्य", "मार्गदर्शन", "rashifal",
    "राशिफल", "horoscope",
};
// "may" is also an everyday verb, so a hit here does not prove that a month was named.
inline constexpr std::string_view monthWords[] {
    "this month", "next month", "monthly", "month forecast", "january", "jan", "february",
    "feb", "march", "mar", "april", "apr", "may", "june", "jun", "july", "jul", "august",
    "aug", "september", "sep", "sept", "october", "oct", "november", "nov", "december", "dec",
    "इस महीने", "मासिक", "महीना",
    "is mahine", "iss mahine", "agle mahine", "is mahina", "mahine", "अगले महीने", "महीने",
};
inline constexpr std::string_view remedyWords[] {
    "remedy", "remedies", "upay", "upaya", "solution", "fix", "उपाय", "निवारण", "इलाज", "upaay",
    "totka", "टोटका",
    "upaye", "upae", "उपचार",
};
// "remedies for my chart" contains "remedies for my", so both count: 21 + 15 = 36, against 8 for
// "remedies" in remedyWords.
inline constexpr std::string_view chartRemedyWords[] {
    "remedies for my chart", "remedies for my", "weak planet", "upay for my",
    "meri kundli ke upay", "chart remedies",
};
// Hindi often asks for the running period with "which", so "kaunsa" stands beside the words for
// "current". None of them names a subject; that needs another group.
inline constexpr std::string_view runningWords[] {
    "current", "running", "abhi", "अभी", "वर्तमान", "chal raha", "chal rahi", "chal rhi",
    "kaunsa", "kaun si", "konsa", "चल रहा", "चल रही", "कौन सा", "कौन सी", "कौनसी", "कौनसा",
};
inline constexpr std::string_view weekWords[] {
    "week", "weekly", "this week", "coming days", "सप्ताह", "इस सप्ताह",
    "agle hafte", "is hafte", "iss hafte", "hafte", "hafta", "saptah", "अगले हफ्ते",
    "इस हफ्ते", "हफ्ते", "हफ़्ते", "हफ्ता", "अगले सप्ताह",
};
inline constexpr std::string_view transitWords[] {
    "transit", "transits", "gochar", "gochara", "गोचर", "चलित",
};
// "my chart" ends many narrower questions. "Weak planets in my chart" gets 8 from it here, but 12
// + 4 from "weak planets" and "weak" in strengthWords.
inline constexpr std::string_view summaryWords[] {
    "summarize", "summary", "overview", "birth chart", "my chart", "my kundli", "lagna",
    "ascendant", "rising sign", "सार", "सारांश", "लग्न", "कुंडली", "meri kundli",
    "mera kundli", "meri kundali", "saar", "saransh", "lagan", "कुण्डली",
};
// The Moon's sign, which Hindi calls the rashi of one's birth.
inline constexpr std::string_view moonSignWords[] {
    "moon sign", "chandra rashi", "chandra raashi", "moon rashi", "janam rashi", "janm rashi",
    "janma rashi", "चंद्र राशि", "चन्द्र राशि", "जन्म राशि", "चंद्रराशि",
    // One's own rashi is the Moon's sign.
    "my rashi", "meri rashi", "mera rashi", "मेरी राशि", "मेरा राशि",
};
// These words ask for a place without saying whose. "moon sign" also finds "sign" here for 4,
// against 9 in moonSignWords.
inline constexpr std::string_view placementWords[] {
    "where", "position", "placed", "sign", "house", "कहाँ", "स्थिति", "rashi", "राशि", "kahan",
    "कहां", "bhav", "भाव",
};
// "outlook" and "prediction" are shared with forecastWords, so on their own they do not separate
// the two lists.
inline constexpr std::string_view outlookWords[] {
    "outlook", "prediction", "future", "भविष्य", "फल", "फलादेश", "how is", "how will",
    "how's", "look like", "kaisa", "kaisi", "kaise rahega", "कैसा", "कैसी", "कैसे रहेगा",
};
// Holds the general word alone; a dosha asked for by name is found through DoshaKeys.
inline constexpr std::string_view doshaWords[] {
    "dosha", "dosh", "दोष",
};
inline constexpr std::string_view yogaWords[] {
    "yoga", "yogas", "योग", "yog",
};
inline constexpr std::string_view nakshatraWords[] {
    "nakshatra", "birth star", "star at birth", "नक्षत्र", "nakshatr", "janm nakshatra",
};
// Serves two glossary phrasings. "what is" alone scores 70 + 7 = 77; with a dosha key the second
// gives 68 + 7 plus the key's length, so a key of three letters or more puts it ahead.
inline constexpr std::string_view explainWords[] {
    "what is", "what are", "explain", "tell me about", "define", "meaning of", "kya hai",
    "kya hota", "samjhao", "samjhaye", "matlab", "kya hoti", "क्या है", "क्या होता",
    "क्या होती", "मतलब", "अर्थ", "समझाओ", "समझाइए",
};
// A day named as good or auspicious for something (griha pravesh, a
// contract): the muhurta answer of that day.
inline constexpr std::string_view auspiciousWords[] {
    "auspicious", "good for", "good day for", "shubh", "griha pravesh", "grah pravesh",
    "griha parvesh", "शुभ", "गृह प्रवेश", "गृहप्रवेश", "अच्छा दिन",
};
// Full names only: a short form such as "sun" would also be found in a question about the Sun.
inline constexpr std::string_view weekdayWords[] {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
    "somvar", "mangalvar", "budhvar", "guruvar", "shukravar", "shanivar", "ravivar",
    "सोमवार", "मंगलवार", "बुधवार", "गुरुवार", "शुक्रवार", "शनिवार", "रविवार",
};
// The life events whose timing a "when will I" question asks about.
inline constexpr std::string_view eventWords[] {
    "marry", "married", "marriage", "shaadi", "shadi", "vivah", "शादी", "विवाह", "job",
    "career", "naukri", "promotion", "नौकरी", "करियर", "child", "children", "baby",
    "santan", "संतान", "बच्चा", "बच्चे", "buy a house", "own house", "new house",
    "buy house", "own home", "ghar", "makaan", "मकान", "घर",
};
// Its phrasing has priority 65, below the glossary's. "how to" gives 71, so "explain how to" goes
// to the glossary phrasing with 77 when those two are compared.
inline constexpr std::string_view howToWords[] {
    "how to", "how do i", "guide", "tutorial", "learn", "kaise", "कैसे",
};
// clang-format on

} // namespace velari::assistant::words
