#include "engine/interpretation/interpretation_tables.h"

namespace velari::engine {

// Generated once from the reading tables; edit the rows here, not elsewhere.
// clang-format off

const std::array<DoshaKnowledgeRow, 9> DoshaKnowledgeTable {{
    {"manglik",
        {"Mars placed in Manglik houses from Lagna can affect marriage timing.", "लग्न से मांगलिक भावों में मंगल विवाह समय को प्रभावित कर सकता है।"},
        {"May indicate passionate nature and need for partner compatibility. Delays or adjustments in marriage are commonly noted; strong Jupiter/Venus can mitigate.", "जुनूनी स्वभाव; साझेदार अनुकूलता महत्वपूर्ण। गुरु/शुक्र शमन करते हैं।"},
        {{{"Kumbh Vivah ritual", "कुंभ विवाह"}, {"Tuesday Hanuman worship", "मंगलवार हनुमान पूजा"}, {"Donate red lentils on Tuesdays", "मंगलवार मसूर दान"}}},
        {"Cancelled if Mars is in own sign, exalted, aspected by Jupiter, or both charts are Manglik.", "स्वक्षेत्र, उच्च, गुरु दृष्टि या दोनों मांगलिक होने पर रद्द।"}},
    {"kaal_sarp",
        {"All planets hemmed between Rahu and Ketu axis.", "राहु-केतु अक्ष के बीच सभी ग्रह।"},
        {"Life may feel karmically intense with sudden reversals. Spiritual growth and persistence are emphasized themes.", "कर्मगत तीव्रता और अचानक उलटफेर। आध्यात्म और धैर्य महत्वपूर्ण।"},
        {{{"Rahu-Ketu shanti puja", "राहु-केतु शांति"}, {"Visit Trimbakeshwar or Kalahasti", "त्र्यंबकेश्वर/कालहस्ती"}, {"Chant Maha Mrityunjaya mantra", "महामृत्युंजय जाप"}}},
        {"Partial cancellation if one planet is outside the axis or strong benefics aspect lagna.", "एक ग्रह बाहर या लग्न पर शुभ दृष्टि से आंशिक रद्द।"}},
    {"pitra",
        {"Ancestral karmic indicators in the 9th house or Sun-Rahu affliction.", "नवम भाव या सूर्य-राहु दोष पितृ कर्म संकेत।"},
        {"Obstacles in fortune, father-related matters, or progeny until ancestral debts are honoured.", "भाग्य, पिता या संतान में बाधा जब तक पितृ ऋण पूरा न हो।"},
        {{{"Pitru tarpan on Amavasya", "अमावस्या पर तर्पण"}, {"Feed crows and Brahmins", "कौवे और ब्राह्मण को भोजन"}, {"Donate to elderly on Saturdays", "शनिवार वृद्ध सेवा"}}},
        {"Jupiter aspect on 9th house or strong 9th lord reduces severity.", "नवम पर गुरु दृष्टि या मजबूत नवमेश से कमी।"}},
    {"grahan",
        {"Sun or Moon conjoined with Rahu or Ketu in same sign.", "सूर्य या चंद्र राहु/केतु के साथ एक राशि में।"},
        {"Eclipsed luminaries may affect vitality, clarity, or parental relationships depending on which graha is afflicted.", "ग्रहण से पीड़ित सूर्य या चंद्र ऊर्जा, मन की स्पष्टता या माता-पिता से संबंधों को प्रभावित कर सकता है।"},
        {{{"Surya or Chandra grahan shanti", "सूर्य/चंद्र ग्रहण शांति"}, {"Donate wheat (Sun) or rice (Moon)", "गेहूं/चावल दान"}, {"Fasting on eclipse days", "ग्रहण व्रत"}}},
        {"Benefic aspects or exaltation of the afflicted luminary can soften effects.", "उच्च या शुभ दृष्टि से नरम।"}},
    {"sade_sati",
        {"Saturn transiting 12th, 1st, or 2nd from natal Moon.", "शनि चंद्र से 12, 1 या 2 में गोचर।"},
        {"Period of discipline, restructuring, and karmic lessons. Career and emotional maturity often develop through challenge.", "अनुशासन, पुनर्गठन और कर्म पाठ। चुनौती से परिपक्वता।"},
        {{{"Saturday Shani puja", "शनिवार शनि पूजा"}, {"Donate black sesame and mustard oil", "तिल और सरसों तेल दान"}, {"Serve elderly and disabled", "वृद्ध सेवा"}}},
        {"Not applicable at birth; tracked during Saturn transits. Strong Moon or Sade Sati in 3rd/11th cycle is milder.", "जन्म कुंडली का दोष नहीं; शनि के गोचर से देखा जाता है। बलवान चंद्र हो तो प्रभाव हल्का रहता है।"}},
    {"guru_chandal",
        {"Jupiter and Rahu in the same sign.", "गुरु और राहु एक राशि में।"},
        {"Tests wisdom, teachers, and ethical judgement. Mixed results in education, children, and dharma until sincerity is proven.", "बुद्धि, गुरु और नैतिकता की परीक्षा।"},
        {{{"Thursday Vishnu/Lakshmi worship", "गुरुवार विष्णु/लक्ष्मी पूजा"}, {"Respect gurus and elders", "गुरु का सम्मान"}, {"Donate yellow items on Thursdays", "पीला दान"}}},
        {"Mitigated when Jupiter is exalted, in own sign, or in Moola Trikona.", "उच्च, स्वक्षेत्र या मूलत्रिकोण में शमन।"}},
    {"shrapit",
        {"Saturn and Rahu conjoined in the same sign.", "शनि-राहु युति।"},
        {"Karmic weight from ancestors or past actions; delays until duty and honesty are embraced.", "पूर्वजन्म कर्म का भार; ईमानदारी से राह।"},
        {{{"Saturday Shani and Rahu shanti", "शनि-राहु शांति"}, {"Serve workers and elderly", "श्रमिक और वृद्ध सेवा"}, {"Avoid unethical shortcuts", "अनैतिक शॉर्टकट से बचें"}}},
        {"Reduced when Saturn is exalted or in own sign.", "उच्च या स्वक्षेत्र शनि से कमी।"}},
    {"gandmool",
        {"Moon in Ashwini, Ashlesha, Magha, Jyeshtha, Moola, or Revati.", "चंद्र अश्विनी, अश्लेषा, मघा, ज्येष्ठा, मूल या रेवती में।"},
        {"Traditional concern for family welfare at birth; many families perform Gandmool shanti for peace of mind.", "पारिवारिक कल्याण की पारंपरिक चिंता; गंडमूल शांति सामान्य।"},
        {{{"Gandmool shanti puja", "गंडमूल शांति"}, {"Donate to parents and teachers", "माता-पिता को दान"}, {"Chant Chandra mantra on Mondays", "सोमवार चंद्र मंत्र"}}},
        {"Moon exalted or in own sign reduces severity; shanti pacifies tradition.", "उच्च चंद्र या शांति से शमन।"}},
    {"vish",
        {"Moon and Saturn in the same sign (Vish Yoga).", "चंद्र-शनि एक राशि में (विष योग)।"},
        {"Emotional reserve, responsibility early in life, or distance from mother figures until maturity.", "भावनात्मक संयम, जिम्मेदारी या माता से दूरी संभव।"},
        {{{"Monday Moon worship", "सोमवार चंद्र पूजा"}, {"Saturday sesame oil to Shani", "शनिवार तेल दान"}, {"Milk donation on Mondays", "सोमवार दूध दान"}}},
        {"Exalted Moon or Saturn softens the yoga significantly.", "उच्च चंद्र या शनि से नरम।"}},
}};

// clang-format on

} // namespace velari::engine
