#include "app/profile/profile_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velari::app;

namespace {

QString lowered(const std::string& text)
{
    return QString::fromStdString(text).toLower();
}

// Plain ASCII, punctuation and digits, an embedded NUL, Latin letters with
// marks, the Turkish capital dotted I (which lowers to two code points),
// German sharp s, Greek, Devanagari, Hebrew and an emoji.
const std::vector<std::string> Texts { "", "Ravi Kumar", "ANITA-42 (Sister)",
    std::string("a\0B", 3), "\xC3\x89LODIE \xC3\x87", "\xC4\xB0STANBUL",
    "Stra\xC3\x9F"
    "E",
    "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF Ravi",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "Mira \xF0\x9F\x98\x8A" };

} // namespace

TEST(ProfileOrderKeys, NameKeyIsTheNameAsQtLowersIt)
{
    for (const std::string& text : Texts) {
        KundliProfile profile;
        profile.name = text;
        EXPECT_EQ(profileNameKey(profile), lowered(text)) << text;
    }
}

TEST(ProfileOrderKeys, JoinedKeyIsEachTextLoweredAndEndedBySeparator)
{
    for (const std::string& a : Texts)
        for (const std::string& b : { std::string(), std::string("New DELHI"), Texts[5] }) {
            const QString expected = lowered(a) + QChar(u'\n') + lowered(b) + QChar(u'\n');
            EXPECT_EQ(lowerCaseJoined({ a, b }, u'\n'), expected) << a << " / " << b;
        }
    EXPECT_EQ(lowerCaseJoined({}, u'\n'), QString());
}
