/*
 * Checks the fixed content and the link handling behind the guide screens: category labels and
 * colours, guide icons, the credits text, and which addresses may leave the application. Link
 * opening is tested through a launcher passed in as a callback, so no browser is started.
 */
#include "app/guides/guide_catalogue.h"
#include "screens/home/guides/credits.h"
#include "screens/home/guides/external_link.h"
#include "screens/home/guides/guide_look.h"

#include <QColor>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

using namespace velari;
using namespace velari::screens;

namespace {

TEST(GuideCategoryLook, LabelsAndColoursFollowTheCategory)
{
    EXPECT_EQ(
        app::guideCategoryLabel(app::GuideCategory::usingVelari), QStringLiteral("Using Velari"));
    EXPECT_EQ(app::guideCategoryLabel(app::GuideCategory::vedicBasics),
        QStringLiteral("Vedic Astrology Basics"));
    EXPECT_EQ(guideCategoryColor(app::GuideCategory::usingVelari), QColor(0x5C, 0x6B, 0xC0));
    EXPECT_EQ(guideCategoryColor(app::GuideCategory::vedicBasics), QColor(0xE6, 0x51, 0x00));
}

// The loop walks the catalogue itself, so a guide added there without an icon fails here, with its
// id in the trace. An unknown id yields a null icon.
TEST(GuideLook, EveryCatalogueGuideHasItsOwnIcon)
{
    for (const app::GuideEntry& guide : app::guideCatalogue()) {
        SCOPED_TRACE(guide.id.toStdString());
        EXPECT_FALSE(guideIcon(guide.id).isNull());
    }
    // Material Icons' home and sync_alt, as the two guides were drawn with.
    EXPECT_EQ(guideIcon(QStringLiteral("welcome")).glyph, 0xE88A);
    EXPECT_EQ(guideIcon(QStringLiteral("transits")).glyph, 0xE80B);
    EXPECT_TRUE(guideIcon(QStringLiteral("no-such-guide")).isNull());
}

TEST(Credits, AreTheProjectsNeutralPlaceholders)
{
    const CreditData& credits = creditData();
    EXPECT_EQ(credits.name, QStringLiteral("Velari contributors"));
    EXPECT_EQ(credits.initial, QStringLiteral("V"));
    EXPECT_EQ(credits.guidesCreditLine, QStringLiteral("Guides by Velari contributors"));
    EXPECT_EQ(credits.portfolio.label, QStringLiteral("Website — velari.example"));
    EXPECT_EQ(credits.profile.label, QStringLiteral("Project page — velari.example/about"));
    // The copied text is four lines joined by newlines, with none at the end. It spells out full
    // addresses, where the link labels leave out the scheme.
    EXPECT_EQ(aboutCopyText(credits),
        QStringLiteral("Created and maintained by Velari contributors\n"
                       "Offline Vedic astrology for the desktop\n"
                       "Portfolio: https://velari.example\n"
                       "LinkedIn: https://velari.example/about"));
}

TEST(OpenExternalLink, HandsOnlyHttpsAddressesWithAHostToTheLauncher)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // Both parts are needed: the right scheme with an empty host is refused, and so is a bare host
    // name, since no scheme is added for it.
    const Case cases[] = {
        { "https://velari.example", true },
        { "https://velari.example/about?x=1", true },
        { "http://velari.example", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:someone@velari.example", false },
        { "https:///no-host", false },
        { "velari.example", false },
        { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh list for each case counts the launcher calls. Exactly one is expected for an
        // accepted address, so a launcher that returns false must not be tried again.
        std::vector<QUrl> opened;
        openExternalLink(QString::fromUtf8(c.url), [&opened](const QUrl& url) {
            opened.push_back(url);
            return false; // a failing launcher changes nothing
        });
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
}

} // namespace
