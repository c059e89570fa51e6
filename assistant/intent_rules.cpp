#include "assistant/intent_rules.h"

#include "assistant/query_text.h"
#include "assistant/slot_extraction.h"

#include <algorithm>
#include <span>

namespace velari::assistant {

namespace {

    // The keywords exactly as stored: lower case; the Devanagari spellings
    // keep their combining signs as written (the nukta of "साढ़े" is a sign of
    // its own after the consonant). The possessive group also holds the
    // Devanagari forms of its Hinglish words, and the Ashtakavarga group the
    // spelling the answer itself uses.
    // clang-format off
    constexpr std::string_view possessiveWords[] {
        "my", "mine", "me", "i have", "do i", "am i", "mere", "mera", "meri", "mujhe", "kya mere",
        "kya meri", "kya mera", "main", "mai", "mujhko", "hamara", "मेरा", "मेरी", "मेरे", "मुझे",
        "मैं", "मुझको",
    };
    constexpr std::string_view followUpWords[] {
        "tell me more", "more details", "explain that", "remedy for that", "remedies for that",
        "what else", "phir batao", "aur batao", "about that", "the first one", "back to",
        "marriage part", "और बताएं", "विस्तार से",
    };
    constexpr std::string_view prashnaWords[] {
        "should i", "will i", "can i", "is it good to", "prashna", "horary", "yes or no",
        "क्या मुझे", "क्या मैं", "प्रश्न", "होरा",
    };
    constexpr std::string_view sadeSatiWhenWords[] {
        "when does sade sati", "when will sade sati", "sade sati end", "sade sati start",
        "sade sati until", "sade sati timeline", "sade sati kab", "साढ़े साती कब",
        "साढ़े साती खत्म",
    };
    constexpr std::string_view whenWords[] {
        "when does", "when will", "when is", "transit timeline", "enter my", "leave my",
        "change house", "ingress", "sign change", "house change", "kab", "कब", "गोचर कब",
        "kab hogi", "kab hoga", "kab milegi", "kab milega", "when do i", "when shall i",
    };
    constexpr std::string_view dashaWords[] {
        "dasha", "dashas", "mahadasha", "maha dasha", "antardasha", "antar dasha", "vimshottari",
        "दशा", "महादशा", "अंतरदशा", "dasa", "mahadasa", "antardasa", "mahadsha",
    };
    constexpr std::string_view festivalWords[] {
        "festival", "festivals", "ekadashi", "vrata", "vratas", "tyohar", "त्योहार", "एकादशी",
        "व्रत", "is it ekadashi", "upcoming festival", "purnima", "poornima", "amavasya",
        "amavas", "sankranti", "पूर्णिमा", "अमावस्या", "अमावस", "संक्रांति", "उपवास",
    };
    constexpr std::string_view panchangWords[] {
        "panchang", "panchangam", "tithi", "nakshatra today", "today nakshatra", "yoga today",
        "karana", "sunrise today", "hindu month", "ritu", "पंचांग", "तिथि", "आज का नक्षत्र",
        "आज नक्षत्र", "aaj ka nakshatra", "panchaang", "करण",
    };
    constexpr std::string_view todayWords[] {
        "today", "this day", "daily", "aaj", "aj", "आज", "दैनिक",
    };
    constexpr std::string_view compatibilityWords[] {
        "compatible", "compatibility", "match with", "ashtakoot", "guna milan", "kundli match",
        "match score", "मिलान", "अष्टकूट",
    };
    constexpr std::string_view marriageMuhurtaWords[] {
        "marriage muhurta", "wedding date", "wedding dates", "auspicious wedding",
        "shaadi muhurat", "vivah muhurta", "विवाह मुहूर्त", "शादी मुहूर्त", "dates for marriage",
        "date for marriage", "marriage dates", "marriage date", "dates for wedding",
        "shaadi ki date", "shaadi ka muhurat", "vivah muhurat", "शादी का मुहूर्त",
        "विवाह की तिथि", "शादी की तारीख",
    };
    constexpr std::string_view numerologyWords[] {
        "numerology", "life path", "personal year", "destiny number", "name number", "lo shu",
        "अंक ज्योतिष", "भाग्यांक",
    };
    constexpr std::string_view dateWords[] {
        "tomorrow", "day after tomorrow", "forecast for", "how is on", "that day", "on the",
        "for that date", "कल", "परसों", "kal", "parso", "parson", "weekend", "next monday",
        "next tuesday", "next wednesday", "next thursday", "next friday", "next saturday",
        "next sunday", "सप्ताहांत",
    };
    constexpr std::string_view sadeSatiWords[] {
        "sade sati", "sadesati", "shani sade sati", "saturn sade", "sade-sati", "साढ़े साती",
        "साढे साती", "शनि साढ़े",
    };
    constexpr std::string_view vargaWords[] {
        "navamsa", "d9", "d 9", "dashamsha", "d10", "d 10", "saptamsha", "d7", "d 7", "dwadasamsa",
        "d12", "d 12", "divisional", "varga chart", "varga", "नवांश",
    };
    constexpr std::string_view gemstoneWords[] {
        "gemstone", "gem stone", "which gem", "which gemstone", "rudraksha", "life stone",
        "fortune stone", "lucky stone", "ratna", "रत्न", "रुद्राक्ष",
    };
    constexpr std::string_view dayTimingWords[] {
        "rahukaal", "rahu kaal", "choghadiya", "chogadiya", "good time today",
        "auspicious time today", "muhurta today", "hora today", "राहुकाल", "चौघड़िया", "चौघडिया", "rahu kal", "rahukal",
        "rahu kalam", "rahukalam", "abhijit", "अभिजीत", "choghadia",
    };
    constexpr std::string_view lalKitabWords[] {
        "lal kitab", "lal-kitab", "lk debt", "lk remedy", "rin", "लाल किताब",
    };
    constexpr std::string_view strengthWords[] {
        "shadbala", "ashtakvarga", "planet strength", "weak planet", "weak planets",
        "strong planet", "strong planets", "bal", "शक्ति", "शद्बल", "weak", "strong", "kamzor",
        "kamjor", "majboot", "mazboot", "balwan", "कमजोर", "कमज़ोर", "मजबूत", "मज़बूत", "बलवान",
    };
    constexpr std::string_view dashaTimelineWords[] {
        "when does my dasha", "when will my dasha", "dasha change", "upcoming dasha", "next dasha",
        "dasha timeline", "dasha end", "दशा कब", "अगली दशा",
    };
    constexpr std::string_view varshaphalWords[] {
        "varshaphal", "solar return", "birthday year", "mudda dasha", "tajika", "muntha",
        "varshesh", "वर्षफल", "सौर वर्ष", "जन्मदिन वर्ष", "मुद्दा दशा",
    };
    constexpr std::string_view yoginiWords[] {
        "yogini dasha", "yogini period", "which yogini", "yogini", "योगिनी दशा", "योगिनी",
    };
    constexpr std::string_view jaiminiWords[] {
        "jaimini", "atmakaraka", "amatyakaraka", "karakamsha", "ishta devta", "chara karaka",
        "upapada", "जैमिनी", "आत्मकारक", "अमात्यकारक", "ईष्ट देवता", "करकांश",
    };
    constexpr std::string_view avakhadaWords[] {
        "avakhada", "avakhada chakra", "my gana", "my yoni", "my nadi", "gana yoni", "अवखंड",
        "अवखंड चक्र", "गण", "योनि", "नाड़ी", "वर्ण", "वश्य",
    };
    constexpr std::string_view muhurtaScanWords[] {
        "best day", "best time", "auspicious day", "good muhurta", "best muhurta",
        "when should i travel", "when to travel", "when to start business", "auspicious time for",
        "शुभ मुहूर्त", "अच्छा समय", "सर्वश्रेष्ठ दिन", "यात्रा का समय",
    };
    constexpr std::string_view ashtakvargaWords[] {
        "ashtakvarga", "ashtak varga", "sarvashtakvarga", "sav score", "sav bindu", "bindu score",
        "strongest house", "weakest house", "अष्टकवर्ग", "साव", "बिंदु", "ashtakavarga",
        "sarvashtakavarga",
    };
    constexpr std::string_view kpWords[] {
        "kp sub", "sub lord", "sub-lord", "sub lord of", "krishnamurti", "star lord", "kp cusp",
        "cusp sub", "केपी", "सब लॉर्ड", "नक्षत्र स्वामी",
    };
    constexpr std::string_view yearWords[] {
        "this year", "next year", "yearly", "year forecast", "varshaphal", "solar return", "वर्ष",
        "वर्षफल", "साल",
    };
    constexpr std::string_view forecastWords[] {
        "forecast", "guidance", "prediction", "outlook", "भविष्य", "मार्गदर्शन", "rashifal",
        "राशिफल", "horoscope",
    };
    constexpr std::string_view monthWords[] {
        "this month", "next month", "monthly", "month forecast", "january", "jan", "february",
        "feb", "march", "mar", "april", "apr", "may", "june", "jun", "july", "jul", "august",
        "aug", "september", "sep", "sept", "october", "oct", "november", "nov", "december", "dec",
        "इस महीने", "मासिक", "महीना",
    };
    constexpr std::string_view remedyWords[] {
        "remedy", "remedies", "upay", "upaya", "solution", "fix", "उपाय", "निवारण", "इलाज", "upaay",
        "totka", "टोटका",
    };
    constexpr std::string_view chartRemedyWords[] {
        "remedies for my chart", "remedies for my", "weak planet", "upay for my",
        "meri kundli ke upay", "chart remedies",
    };
    constexpr std::string_view runningWords[] {
        "current", "running", "abhi", "अभी", "वर्तमान", "chal raha", "chal rahi", "chal rhi",
        "kaunsa", "kaun si", "konsa", "चल रहा", "चल रही", "कौन सा", "कौन सी", "कौनसी", "कौनसा",
    };
    constexpr std::string_view weekWords[] {
        "week", "weekly", "this week", "coming days", "सप्ताह", "इस सप्ताह",
    };
    constexpr std::string_view transitWords[] {
        "transit", "transits", "gochar", "gochara", "गोचर", "चलित",
    };
    constexpr std::string_view summaryWords[] {
        "summarize", "summary", "overview", "birth chart", "my chart", "my kundli", "lagna",
        "ascendant", "rising sign", "सार", "सारांश", "लग्न", "कुंडली", "meri kundli",
        "mera kundli", "meri kundali", "saar", "saransh", "lagan", "कुण्डली",
    };
    constexpr std::string_view placementWords[] {
        "where", "position", "placed", "sign", "house", "कहाँ", "स्थिति", "rashi", "राशि", "kahan",
        "कहां", "bhav", "भाव",
    };
    constexpr std::string_view outlookWords[] {
        "outlook", "prediction", "future", "भविष्य", "फल", "फलादेश", "how is", "how will",
        "how's", "look like", "kaisa", "kaisi", "kaise rahega", "कैसा", "कैसी", "कैसे रहेगा",
    };
    constexpr std::string_view doshaWords[] {
        "dosha", "dosh", "दोष",
    };
    constexpr std::string_view yogaWords[] {
        "yoga", "yogas", "योग", "yog",
    };
    constexpr std::string_view nakshatraWords[] {
        "nakshatra", "birth star", "star at birth", "नक्षत्र", "nakshatr", "janm nakshatra",
    };
    constexpr std::string_view explainWords[] {
        "what is", "what are", "explain", "tell me about", "define", "meaning of", "kya hai",
        "kya hota", "samjhao", "samjhaye", "matlab", "kya hoti", "क्या है", "क्या होता",
        "क्या होती", "मतलब", "अर्थ", "समझाओ", "समझाइए",
    };
    // A day named as good or auspicious for something (griha pravesh, a
    // contract): the muhurta answer of that day.
    constexpr std::string_view auspiciousWords[] {
        "auspicious", "good for", "good day for", "shubh", "griha pravesh", "grah pravesh",
        "griha parvesh", "शुभ", "गृह प्रवेश", "गृहप्रवेश", "अच्छा दिन",
    };
    constexpr std::string_view weekdayWords[] {
        "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
        "somvar", "mangalvar", "budhvar", "guruvar", "shukravar", "shanivar", "ravivar",
        "सोमवार", "मंगलवार", "बुधवार", "गुरुवार", "शुक्रवार", "शनिवार", "रविवार",
    };
    // The life events whose timing a "when will I" question asks about.
    constexpr std::string_view eventWords[] {
        "marry", "married", "marriage", "shaadi", "shadi", "vivah", "शादी", "विवाह", "job",
        "career", "naukri", "promotion", "नौकरी", "करियर", "child", "children", "baby",
        "santan", "संतान", "बच्चा", "बच्चे", "buy a house", "own house", "new house",
        "buy house", "own home", "ghar", "makaan", "मकान", "घर",
    };
    constexpr std::string_view howToWords[] {
        "how to", "how do i", "guide", "tutorial", "learn", "kaise", "कैसे",
    };
    // clang-format on

    bool isLatin(std::string_view text)
    {
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    Keyword keyword(std::string_view text)
    {
        std::string compact;
        if (!isLatin(text)) compact = compactText(text);
        return Keyword { std::string(text), static_cast<int>(utf16Length(text)),
            isShortLatinKeyword(text), std::move(compact) };
    }

    KeywordGroup group(std::span<const std::string_view> words)
    {
        KeywordGroup out;
        out.reserve(words.size());
        for (const auto word : words)
            out.push_back(keyword(word));
        return out;
    }

    KeywordGroup keysOf(std::span<const SlotTableEntry> table)
    {
        KeywordGroup out;
        out.reserve(table.size());
        for (const auto& row : table)
            out.push_back(keyword(row.key));
        return out;
    }

    KeywordGroups buildGroups()
    {
        KeywordGroups groups;
        groups.possessiveWords = group(possessiveWords);
        groups.followUpWords = group(followUpWords);
        groups.prashnaWords = group(prashnaWords);
        groups.sadeSatiWhenWords = group(sadeSatiWhenWords);
        groups.whenWords = group(whenWords);
        groups.dashaWords = group(dashaWords);
        groups.festivalWords = group(festivalWords);
        groups.panchangWords = group(panchangWords);
        groups.todayWords = group(todayWords);
        groups.compatibilityWords = group(compatibilityWords);
        groups.marriageMuhurtaWords = group(marriageMuhurtaWords);
        groups.numerologyWords = group(numerologyWords);
        groups.dateWords = group(dateWords);
        groups.sadeSatiWords = group(sadeSatiWords);
        groups.vargaWords = group(vargaWords);
        groups.gemstoneWords = group(gemstoneWords);
        groups.dayTimingWords = group(dayTimingWords);
        groups.lalKitabWords = group(lalKitabWords);
        groups.strengthWords = group(strengthWords);
        groups.dashaTimelineWords = group(dashaTimelineWords);
        groups.varshaphalWords = group(varshaphalWords);
        groups.yoginiWords = group(yoginiWords);
        groups.jaiminiWords = group(jaiminiWords);
        groups.avakhadaWords = group(avakhadaWords);
        groups.muhurtaScanWords = group(muhurtaScanWords);
        groups.ashtakvargaWords = group(ashtakvargaWords);
        groups.kpWords = group(kpWords);
        groups.yearWords = group(yearWords);
        groups.forecastWords = group(forecastWords);
        groups.monthWords = group(monthWords);
        groups.remedyWords = group(remedyWords);
        groups.chartRemedyWords = group(chartRemedyWords);
        groups.runningWords = group(runningWords);
        groups.weekWords = group(weekWords);
        groups.transitWords = group(transitWords);
        groups.summaryWords = group(summaryWords);
        groups.placementWords = group(placementWords);
        groups.outlookWords = group(outlookWords);
        groups.doshaWords = group(doshaWords);
        groups.yogaWords = group(yogaWords);
        groups.nakshatraWords = group(nakshatraWords);
        groups.explainWords = group(explainWords);
        groups.howToWords = group(howToWords);
        groups.auspiciousWords = group(auspiciousWords);
        groups.weekdayWords = group(weekdayWords);
        groups.eventWords = group(eventWords);
        groups.doshaKeys = keysOf(doshaTable());
        groups.planetKeys = keysOf(planetTable());
        groups.lifeAreaKeys = keysOf(lifeAreaTable());
        groups.yogaKeys = keysOf(yogaTable());
        return groups;
    }

    bool occurs(const Keyword& keyword, std::string_view normalised, std::string_view compact)
    {
        if (keyword.wholeWord) return containsKeyword(normalised, keyword.text);
        if (normalised.find(keyword.text) != std::string_view::npos) return true;
        return !keyword.compact.empty() && compact.find(keyword.compact) != std::string_view::npos;
    }

    std::vector<IntentRule> buildRules()
    {
        using I = ChatIntentType;
        const KeywordGroups& g = keywordGroups();
        // Most intents have a row that also needs a possessive word (the
        // user's own chart) and one at a nearby priority without it.
        // clang-format off
        return {
        { I::followUp, 130, { &g.followUpWords }, std::nullopt }, // 1
        { I::prashnaQuestion, 132, { &g.prashnaWords }, std::nullopt }, // 2
        { I::mySadeSatiTimeline, 131, { &g.sadeSatiWhenWords }, std::nullopt }, // 3
        { I::myTransitTimeline, 129, { &g.possessiveWords, &g.whenWords }, std::nullopt }, // 4
        { I::myDashaTimeline, 128, { &g.whenWords, &g.dashaWords }, std::nullopt }, // 5
        { I::myFestival, 127, { &g.festivalWords }, std::nullopt }, // 6
        { I::myPanchang, 126, { &g.panchangWords }, std::nullopt }, // 7
        { I::myPanchang, 125, { &g.todayWords, &g.panchangWords }, std::nullopt }, // 8
        { I::compatibilityCheck, 128, { &g.compatibilityWords }, std::nullopt }, // 9
        { I::compatibilityCheck, 127, { &g.possessiveWords, &g.compatibilityWords }, std::nullopt }, // 10
        { I::marriageTiming, 126, { &g.marriageMuhurtaWords }, std::nullopt }, // 11
        { I::myNumerology, 125, { &g.numerologyWords }, std::nullopt }, // 12
        { I::myNumerology, 124, { &g.possessiveWords, &g.numerologyWords }, std::nullopt }, // 13
        { I::myDateForecast, 121, { &g.possessiveWords, &g.dateWords }, std::nullopt }, // 14
        { I::mySadeSati, 120, { &g.possessiveWords, &g.sadeSatiWords }, std::nullopt }, // 15
        { I::mySadeSati, 119, { &g.sadeSatiWords }, std::nullopt }, // 16
        { I::myDivisional, 118, { &g.possessiveWords, &g.vargaWords }, std::nullopt }, // 17
        { I::myDivisional, 117, { &g.vargaWords }, std::nullopt }, // 18
        { I::myGemstones, 116, { &g.possessiveWords, &g.gemstoneWords }, std::nullopt }, // 19
        { I::myGemstones, 115, { &g.gemstoneWords }, std::nullopt }, // 20
        { I::todayMuhurta, 123, { &g.dayTimingWords }, std::nullopt }, // 21
        { I::todayMuhurta, 122, { &g.todayWords, &g.dayTimingWords }, std::nullopt }, // 22
        { I::myLalKitab, 108, { &g.possessiveWords, &g.lalKitabWords }, std::nullopt }, // 23
        { I::myLalKitab, 107, { &g.lalKitabWords }, std::nullopt }, // 24
        { I::myPlanetStrength, 106, { &g.possessiveWords, &g.strengthWords }, std::nullopt }, // 25
        { I::myPlanetStrength, 105, { &g.strengthWords }, std::nullopt }, // 26
        { I::myDashaTimeline, 104, { &g.possessiveWords, &g.dashaTimelineWords }, std::nullopt }, // 27
        { I::myDashaTimeline, 103, { &g.dashaTimelineWords }, std::nullopt }, // 28
        { I::myVarshaphal, 114, { &g.possessiveWords, &g.varshaphalWords }, std::nullopt }, // 29
        { I::myVarshaphal, 113, { &g.varshaphalWords }, std::nullopt }, // 30
        { I::myYoginiDasha, 112, { &g.possessiveWords, &g.yoginiWords }, std::nullopt }, // 31
        { I::myYoginiDasha, 111, { &g.yoginiWords, &g.dashaWords }, std::nullopt }, // 32
        { I::myJaimini, 110, { &g.possessiveWords, &g.jaiminiWords }, std::nullopt }, // 33
        { I::myJaimini, 109, { &g.jaiminiWords }, std::nullopt }, // 34
        { I::myAvakhada, 108, { &g.possessiveWords, &g.avakhadaWords }, std::nullopt }, // 35
        { I::myAvakhada, 107, { &g.avakhadaWords }, std::nullopt }, // 36
        { I::myMuhurtaScan, 117, { &g.muhurtaScanWords }, std::nullopt }, // 37
        { I::myMuhurtaScan, 116, { &g.possessiveWords, &g.muhurtaScanWords }, std::nullopt }, // 38
        { I::myAshtakvarga, 109, { &g.possessiveWords, &g.ashtakvargaWords }, std::nullopt }, // 39
        { I::myAshtakvarga, 108, { &g.ashtakvargaWords }, std::nullopt }, // 40
        { I::myKpQuery, 107, { &g.possessiveWords, &g.kpWords }, std::nullopt }, // 41
        { I::myKpQuery, 106, { &g.kpWords }, std::nullopt }, // 42
        { I::myYearlyForecast, 102, { &g.possessiveWords, &g.yearWords }, std::nullopt }, // 43
        { I::myYearlyForecast, 101, { &g.yearWords, &g.forecastWords }, std::nullopt }, // 44
        { I::myMonthlyForecast, 100, { &g.possessiveWords, &g.monthWords }, std::nullopt }, // 45
        { I::myMonthlyForecast, 99, { &g.monthWords, &g.forecastWords }, std::nullopt }, // 46
        { I::doshaRemedy, 120, { &g.remedyWords, &g.doshaKeys }, "dosha" }, // 47
        { I::doshaRemedy, 115, { &g.remedyWords, &g.doshaWords }, "dosha" }, // 48
        { I::myRunningDasha, 110, { &g.possessiveWords, &g.dashaWords }, std::nullopt }, // 49
        { I::myRunningDasha, 105, { &g.runningWords, &g.dashaWords }, std::nullopt }, // 50
        { I::weeklyGuidance, 98, { &g.weekWords, &g.forecastWords }, std::nullopt }, // 51
        { I::weeklyGuidance, 97, { &g.possessiveWords, &g.weekWords }, std::nullopt }, // 52
        { I::myTransits, 99, { &g.possessiveWords, &g.transitWords }, std::nullopt }, // 53
        { I::myTransits, 97, { &g.transitWords, &g.forecastWords }, std::nullopt }, // 54
        { I::myChartSummary, 96, { &g.possessiveWords, &g.summaryWords }, std::nullopt }, // 55
        { I::myChartSummary, 94, { &g.summaryWords }, std::nullopt }, // 56
        { I::myRemedies, 92, { &g.possessiveWords, &g.remedyWords }, std::nullopt }, // 57
        { I::myRemedies, 91, { &g.chartRemedyWords }, std::nullopt }, // 58
        { I::todayGuidance, 100, { &g.todayWords, &g.forecastWords }, std::nullopt }, // 59
        { I::todayGuidance, 98, { &g.possessiveWords, &g.todayWords }, std::nullopt }, // 60
        { I::planetPlacement, 95, { &g.possessiveWords, &g.placementWords, &g.planetKeys }, "planet" }, // 61
        { I::planetPlacement, 93, { &g.possessiveWords, &g.planetKeys }, "planet" }, // 62
        { I::lifeAreaOutlook, 90, { &g.possessiveWords, &g.lifeAreaKeys, &g.outlookWords }, "lifeArea" }, // 63
        { I::lifeAreaOutlook, 88, { &g.lifeAreaKeys, &g.forecastWords }, "lifeArea" }, // 64
        { I::myDoshas, 85, { &g.possessiveWords, &g.doshaWords }, std::nullopt }, // 65
        { I::myDoshas, 84, { &g.possessiveWords, &g.doshaKeys }, "dosha" }, // 66
        { I::myYogas, 83, { &g.possessiveWords, &g.yogaWords }, std::nullopt }, // 67
        { I::myYogas, 82, { &g.possessiveWords, &g.yogaKeys }, "yoga" }, // 68
        { I::myNakshatra, 80, { &g.possessiveWords, &g.nakshatraWords }, std::nullopt }, // 69
        { I::explainTerm, 70, { &g.explainWords }, "term" }, // 70
        { I::explainTerm, 68, { &g.explainWords, &g.doshaKeys }, "dosha" }, // 71
        { I::guideTopic, 65, { &g.howToWords }, "topic" }, // 72
        { I::myRunningDasha, 55, { &g.dashaWords }, std::nullopt }, // 73
        // The phrasings of everyday questions: a life event's time, a
        // day's muhurta, the forecast of a named day, the transits now and
        // a planet's remedies.
        { I::marriageTiming, 134, { &g.whenWords, &g.eventWords }, "event" }, // 74
        { I::todayMuhurta, 124, { &g.todayWords, &g.auspiciousWords }, std::nullopt }, // 75
        { I::todayMuhurta, 121, { &g.weekdayWords, &g.auspiciousWords }, std::nullopt }, // 76
        { I::todayMuhurta, 120, { &g.dateWords, &g.auspiciousWords }, std::nullopt }, // 77
        { I::myDateForecast, 100, { &g.dateWords, &g.forecastWords }, std::nullopt }, // 78
        { I::myDateForecast, 99, { &g.dateWords, &g.outlookWords }, std::nullopt }, // 79
        { I::myTransits, 96, { &g.runningWords, &g.transitWords }, std::nullopt }, // 80
        { I::myTransits, 95, { &g.todayWords, &g.transitWords }, std::nullopt }, // 81
        { I::myRemedies, 93, { &g.remedyWords, &g.planetKeys }, "planet" }, // 82
        };
        // clang-format on
    }

} // namespace

std::string compactText(std::string_view normalised)
{
    std::string out;
    out.reserve(normalised.size());
    for (const char c : normalised)
        if (c != ' ') out.push_back(c);
    return out;
}

const KeywordGroups& keywordGroups()
{
    static const KeywordGroups groups = buildGroups();
    return groups;
}

const std::vector<IntentRule>& intentRules()
{
    static const std::vector<IntentRule> rules = buildRules();
    return rules;
}

bool groupMatches(const KeywordGroup& group, std::string_view normalised)
{
    const std::string compact = compactText(normalised);
    for (const auto& keyword : group)
        if (occurs(keyword, normalised, compact)) return true;
    return false;
}

bool ruleMatches(const IntentRule& rule, std::string_view normalised)
{
    for (const auto* group : rule.keywordGroups)
        if (!groupMatches(*group, normalised)) return false;
    return true;
}

int ruleScore(const IntentRule& rule, std::string_view normalised)
{
    const std::string compact = compactText(normalised);
    int score = rule.priority;
    for (const auto* group : rule.keywordGroups) {
        bool any = false;
        for (const auto& keyword : *group) {
            if (!occurs(keyword, normalised, compact)) continue;
            any = true;
            score += keyword.length;
        }
        if (!any) return 0;
    }
    return score;
}

namespace {

    // The distinct groups of the table, and each rule's groups as indices
    // into them.
    struct GroupIndex {
        std::vector<const KeywordGroup*> groups;
        std::vector<std::vector<int>> ruleGroups;
    };

    const GroupIndex& groupIndex()
    {
        static const GroupIndex index = [] {
            GroupIndex out;
            for (const auto& rule : intentRules()) {
                std::vector<int> indices;
                for (const auto* group : rule.keywordGroups) {
                    auto it = std::find(out.groups.begin(), out.groups.end(), group);
                    if (it == out.groups.end()) it = out.groups.insert(out.groups.end(), group);
                    indices.push_back(static_cast<int>(it - out.groups.begin()));
                }
                out.ruleGroups.push_back(std::move(indices));
            }
            return out;
        }();
        return index;
    }

} // namespace

std::vector<int> ruleScores(std::string_view normalised)
{
    const GroupIndex& index = groupIndex();
    // The summed length of the group's keywords found, or -1 for none.
    std::vector<int> groupLength(index.groups.size(), -1);
    const std::string compact = compactText(normalised);
    for (std::size_t g = 0; g < index.groups.size(); ++g) {
        int total = 0;
        bool any = false;
        for (const auto& keyword : *index.groups[g]) {
            if (!occurs(keyword, normalised, compact)) continue;
            any = true;
            total += keyword.length;
        }
        if (any) groupLength[g] = total;
    }
    const auto& rules = intentRules();
    std::vector<int> scores(rules.size(), 0);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        int score = rules[r].priority;
        for (const int g : index.ruleGroups[r]) {
            if (groupLength[g] < 0) {
                score = 0;
                break;
            }
            score += groupLength[g];
        }
        scores[r] = score;
    }
    return scores;
}

} // namespace velari::assistant
