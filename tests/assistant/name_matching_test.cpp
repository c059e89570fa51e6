// Saved names found from the other script and from the other usual
// spellings of one name.

#include "assistant/guru_engine.h"
#include "assistant/name_matching.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    TEST(NameKey, ReadsDevanagariAsItIsSpokenAndFoldsTheUsualSpellings)
    {
        // Each pair: a name as Hindi writes it and as it is spelt in Latin
        // letters; both give one key.
        const std::pair<const char*, const char*> same[] = {
            { "रीना वर्मा", "Reena Verma" },
            { "रीना", "Rina" },
            { "अमित", "Amit" }, // the last inherent vowel unspoken
            { "मेहता", "Mehta" }, // and the one between two sounded syllables
            { "कमल", "Kamal" },
            { "प्रिया शर्मा", "Priya Sharma" },
            { "पूजा", "Pooja" },
            { "दीपक", "Deepak" },
            { "संजय", "Sanjay" },
            { "आरव", "Aarav" },
            { "कृष्ण", "Krishna" }, // after a cluster the vowel stays
            { "आदित्य", "Aditya" },
            { "सुरेश", "Suresh" },
            { "भावना", "Bhawna" },
            { "ज़ोया", "Zoya" },
        };
        for (const auto& [hindi, latin] : same) {
            SCOPED_TRACE(latin);
            EXPECT_EQ(nameKey(hindi), nameKey(latin));
        }
        EXPECT_EQ(nameKey("Reena"), nameKey("Rina"));
        EXPECT_EQ(nameKey("Shweta"), nameKey("Sweta"));
        EXPECT_EQ(nameKey("Abhishek"), nameKey("Abisek"));
        EXPECT_NE(nameKey("Reena"), nameKey("Rana"));
        EXPECT_NE(nameKey("Amit"), nameKey("Amita"));
        EXPECT_NE(nameKey("रीना"), nameKey("राना"));
    }

    app::KundliProfile profile(const char* id, const char* name)
    {
        app::KundliProfile out;
        out.id = id;
        out.name = name;
        return out;
    }

    TEST(PartnerNamedBy, FindsASavedNameTypedInTheOtherScriptOrSpelling)
    {
        const std::vector<app::KundliProfile> profiles { profile("me", "Asha Gupta"),
            profile("rv", "Reena Verma"), profile("am", "अमित मेहता"),
            profile("ps", "Priya Sharma") };
        const std::optional<std::string> selected = "me";
        const std::pair<const char*, const char*> cases[] = {
            { "रीना वर्मा", "rv" },
            { "रीना", "rv" },
            { "Rina Varma", "rv" },
            { "Reena", "rv" },
            { "Amit Mehta", "am" },
            { "amit", "am" },
            { "प्रिया", "ps" },
        };
        for (const auto& [hint, id] : cases) {
            SCOPED_TRACE(hint);
            const app::KundliProfile* found = partnerNamedBy(hint, profiles, selected);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->id, id);
        }
        EXPECT_EQ(partnerNamedBy("आशा", profiles, selected), nullptr); // the selected kundli
        EXPECT_EQ(partnerNamedBy("Rana", profiles, selected), nullptr);
    }

    TEST(PartnerNamedBy, SeveralByLettersStaySeveralThoughOneSoundsTheSame)
    {
        const std::vector<app::KundliProfile> profiles { profile("a", "Priya Sharma"),
            profile("b", "Priya Singh"), profile("c", "प्रिया") };
        EXPECT_EQ(partnerNamedBy("priya", profiles, std::nullopt), nullptr);
        const app::KundliProfile* hindi = partnerNamedBy("प्रिया", profiles, std::nullopt);
        ASSERT_NE(hindi, nullptr);
        EXPECT_EQ(hindi->id, "c");
    }

} // namespace
} // namespace velari::assistant
