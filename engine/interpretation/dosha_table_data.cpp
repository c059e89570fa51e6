#include "engine/interpretation/interpretation_tables.h"

namespace velari::engine {

// Generated once from the reading tables; edit the rows here, not elsewhere.
// clang-format off

const std::array<DoshaKnowledgeRow, 9> DoshaKnowledgeTable {{
    {"manglik",
        {"Mars placed in Manglik houses from Lagna can affect marriage timing.", "लग्न से मांगलिक भावों में मंगल विवाह समय को प्रभावित कर सकता है।"},
        {"May indicate passionate nature and need for partner compatibility. Delays or adjustments in marriage are commonly noted; strong Jupiter/Venus can mitigate.", "यह उत्कट स्वभाव और जीवनसाथी से अनुकूलता की आवश्यकता दर्शा सकता है। विवाह में विलंब या समायोजन प्रायः देखे जाते हैं; बलवान गुरु या शुक्र इसे कम कर सकते हैं।"},
        {{{"Kumbh Vivah ritual", "कुंभ विवाह की विधि"}, {"Tuesday Hanuman worship", "मंगलवार को हनुमान पूजा"}, {"Donate red lentils on Tuesdays", "मंगलवार को लाल मसूर का दान"}}},
        {"Cancelled if Mars is in own sign, exalted, aspected by Jupiter, or both charts are Manglik.", "मंगल स्वराशि या उच्च राशि में हो, उस पर गुरु की दृष्टि हो, या दोनों कुंडलियां मांगलिक हों, तो दोष भंग हो जाता है।"}},
    {"kaal_sarp",
        {"All planets hemmed between Rahu and Ketu axis.", "सभी ग्रह राहु-केतु अक्ष के बीच घिर जाएं, तो काल सर्प योग बनता है।"},
        {"Life may feel karmically intense with sudden reversals. Spiritual growth and persistence are emphasized themes.", "जीवन में कर्मों की तीव्रता और अचानक उलटफेर अनुभव हो सकते हैं। आध्यात्मिक विकास और धैर्य इसके प्रमुख विषय हैं।"},
        {{{"Rahu-Ketu shanti puja", "राहु-केतु शांति पूजा"}, {"Visit Trimbakeshwar or Kalahasti", "त्र्यंबकेश्वर या कालहस्ती के दर्शन"}, {"Chant Maha Mrityunjaya mantra", "महामृत्युंजय मंत्र का जाप"}}},
        {"Partial cancellation if one planet is outside the axis or strong benefics aspect lagna.", "कोई एक ग्रह अक्ष से बाहर हो या बलवान शुभ ग्रह लग्न पर दृष्टि डालें, तो दोष आंशिक रूप से भंग होता है।"}},
    {"pitra",
        {"Ancestral karmic indicators in the 9th house or Sun-Rahu affliction.", "नवम भाव में पितरों से जुड़े कर्म के संकेत या सूर्य-राहु की पीड़ा इस दोष को दर्शाते हैं।"},
        {"Obstacles in fortune, father-related matters, or progeny until ancestral debts are honoured.", "जब तक पितृ ऋण न चुकाया जाए, भाग्य, पिता से जुड़े विषयों या संतान में बाधाएं आती हैं।"},
        {{{"Pitru tarpan on Amavasya", "अमावस्या पर पितृ तर्पण"}, {"Feed crows and Brahmins", "कौवों और ब्राह्मणों को भोजन"}, {"Donate to elderly on Saturdays", "शनिवार को वृद्धों को दान"}}},
        {"Jupiter aspect on 9th house or strong 9th lord reduces severity.", "नवम भाव पर गुरु की दृष्टि या बलवान नवमेश दोष की तीव्रता घटाता है।"}},
    {"grahan",
        {"Sun or Moon conjoined with Rahu or Ketu in same sign.", "सूर्य या चंद्र एक ही राशि में राहु या केतु के साथ हो, तो ग्रहण दोष बनता है।"},
        {"Eclipsed luminaries may affect vitality, clarity, or parental relationships depending on which graha is afflicted.", "ग्रहण से पीड़ित सूर्य या चंद्र ऊर्जा, मन की स्पष्टता या माता-पिता से संबंधों को प्रभावित कर सकता है।"},
        {{{"Surya or Chandra grahan shanti", "सूर्य या चंद्र ग्रहण शांति"}, {"Donate wheat (Sun) or rice (Moon)", "गेहूं (सूर्य) या चावल (चंद्र) का दान"}, {"Fasting on eclipse days", "ग्रहण के दिन व्रत"}}},
        {"Benefic aspects or exaltation of the afflicted luminary can soften effects.", "पीड़ित सूर्य या चंद्र उच्च हो या उस पर शुभ दृष्टि हो, तो प्रभाव नरम पड़ सकता है।"}},
    {"sade_sati",
        {"Saturn transiting 12th, 1st, or 2nd from natal Moon.", "जन्म के चंद्र से द्वादश, प्रथम और द्वितीय राशि में शनि का गोचर साढ़े साती कहलाता है।"},
        {"Period of discipline, restructuring, and karmic lessons. Career and emotional maturity often develop through challenge.", "यह अनुशासन, पुनर्गठन और कर्म के पाठ का समय है। करियर और भावनात्मक परिपक्वता प्रायः चुनौतियों से होकर विकसित होती है।"},
        {{{"Saturday Shani puja", "शनिवार को शनि पूजा"}, {"Donate black sesame and mustard oil", "काले तिल और सरसों के तेल का दान"}, {"Serve elderly and disabled", "वृद्धों और दिव्यांगों की सेवा"}}},
        {"Not applicable at birth; tracked during Saturn transits. Strong Moon or Sade Sati in 3rd/11th cycle is milder.", "जन्म कुंडली का दोष नहीं; शनि के गोचर से देखा जाता है। बलवान चंद्र हो तो प्रभाव हल्का रहता है।"}},
    {"guru_chandal",
        {"Jupiter and Rahu in the same sign.", "गुरु और राहु एक ही राशि में हों, तो गुरु चांडाल योग बनता है।"},
        {"Tests wisdom, teachers, and ethical judgement. Mixed results in education, children, and dharma until sincerity is proven.", "यह योग बुद्धि, गुरुजनों और नैतिक विवेक की परीक्षा लेता है। जब तक निष्ठा सिद्ध न हो, शिक्षा, संतान और धर्म में मिश्रित फल मिलते हैं।"},
        {{{"Thursday Vishnu/Lakshmi worship", "गुरुवार को विष्णु-लक्ष्मी पूजा"}, {"Respect gurus and elders", "गुरुजनों और बड़ों का सम्मान"}, {"Donate yellow items on Thursdays", "गुरुवार को पीली वस्तुओं का दान"}}},
        {"Mitigated when Jupiter is exalted, in own sign, or in Moola Trikona.", "गुरु उच्च, स्वराशि या मूलत्रिकोण में हो, तो दोष का शमन होता है।"}},
    {"shrapit",
        {"Saturn and Rahu conjoined in the same sign.", "शनि और राहु एक ही राशि में युति करें, तो श्रापित दोष बनता है।"},
        {"Karmic weight from ancestors or past actions; delays until duty and honesty are embraced.", "पूर्वजों या पिछले कर्मों का भार रहता है; कर्तव्य और ईमानदारी अपनाने तक काम में विलंब होते हैं।"},
        {{{"Saturday Shani and Rahu shanti", "शनिवार को शनि और राहु की शांति"}, {"Serve workers and elderly", "श्रमिकों और वृद्धों की सेवा"}, {"Avoid unethical shortcuts", "अनैतिक छोटे रास्तों से बचें"}}},
        {"Reduced when Saturn is exalted or in own sign.", "शनि उच्च या स्वराशि में हो, तो दोष घटता है।"}},
    {"gandmool",
        {"Moon in Ashwini, Ashlesha, Magha, Jyeshtha, Moola, or Revati.", "चंद्र अश्विनी, अश्लेषा, मघा, ज्येष्ठा, मूल या रेवती नक्षत्र में हो, तो गंडमूल दोष माना जाता है।"},
        {"Traditional concern for family welfare at birth; many families perform Gandmool shanti for peace of mind.", "परंपरा में ऐसे जन्म पर परिवार के कल्याण की चिंता मानी जाती है; मन की शांति के लिए अनेक परिवार गंडमूल शांति कराते हैं।"},
        {{{"Gandmool shanti puja", "गंडमूल शांति पूजा"}, {"Donate to parents and teachers", "माता-पिता और शिक्षकों को दान"}, {"Chant Chandra mantra on Mondays", "सोमवार को चंद्र मंत्र का जाप"}}},
        {"Moon exalted or in own sign reduces severity; shanti pacifies tradition.", "चंद्र उच्च या स्वराशि में हो, तो तीव्रता घटती है; शांति पूजा से परंपरा की चिंता का शमन होता है।"}},
    {"vish",
        {"Moon and Saturn in the same sign (Vish Yoga).", "चंद्र और शनि एक ही राशि में हों, तो विष योग बनता है।"},
        {"Emotional reserve, responsibility early in life, or distance from mother figures until maturity.", "भावनात्मक संयम, कम उम्र में जिम्मेदारी, या परिपक्वता आने तक माता या मातृतुल्य लोगों से दूरी संभव है।"},
        {{{"Monday Moon worship", "सोमवार को चंद्र पूजा"}, {"Saturday sesame oil to Shani", "शनिवार को शनि को तिल का तेल"}, {"Milk donation on Mondays", "सोमवार को दूध का दान"}}},
        {"Exalted Moon or Saturn softens the yoga significantly.", "चंद्र या शनि उच्च हो, तो इस योग का प्रभाव काफ़ी नरम पड़ जाता है।"}},
}};

// clang-format on

} // namespace velari::engine
