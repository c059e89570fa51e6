/*
 * Checks font registration against an empty folder and the shipped font files, then lays out text
 * to see which faces Qt picks. Application fonts live in Qt's font database for the whole process,
 * so what one case registers stays visible to later ones: the missing-file case has to run before
 * anything has registered Inter.
 */
#include "app/theme/app_fonts.h"

#include "app/theme/text_styles.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace velari::app;

namespace {

// QFontDatabase needs a GUI application; the runner has none of its own.
void ensureGuiApplication()
{
    // Qt allows one application object per process, so an existing one is reused.
    if (QCoreApplication::instance() != nullptr) return;
    // QGuiApplication refers to argc and argv for as long as it lives, so they are static; the
    // object itself is never deleted.
    static int argc = 1;
    static char name[] = "velari_app_tests";
    static char* argv[] = { name, nullptr };
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

TEST(AppFonts, NamesMissingFilesThenRegistersTheShippedOnes)
{
    ensureGuiApplication();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    try {
        registerAppFonts(empty.path());
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        // The message must name both files, so registration cannot stop at the first missing one.
        EXPECT_NE(text.find("Inter-Regular.otf"), std::string::npos);
        EXPECT_NE(text.find("Cinzel.ttf"), std::string::npos);
    }
    EXPECT_TRUE(registeredFamilyFor("Inter", QFont::Normal).isEmpty());

    const QString dir = QDir(velari::test::testAssetsDir()).filePath("fonts");
    ASSERT_NO_THROW(registerAppFonts(dir));
    const QStringList families = QFontDatabase::families();
    struct Expected {
        const char* family;
        int weight;
    };
    for (const Expected e : { Expected { "Inter", QFont::Normal },
             Expected { "Inter", QFont::DemiBold }, Expected { "Cinzel", QFont::DemiBold },
             Expected { "Noto Sans Devanagari", QFont::Normal },
             Expected { "Material Icons", QFont::Normal } }) {
        SCOPED_TRACE(e.family);
        const QString registered = registeredFamilyFor(e.family, e.weight);
        // The registered name may be longer than the asked family, so only its start is compared.
        EXPECT_TRUE(registered.startsWith(e.family));
        EXPECT_TRUE(families.contains(registered));
    }
    // Asking again registers nothing twice and succeeds.
    EXPECT_NO_THROW(registerAppFonts(dir));
}

// Cinzel's "1" reads as "I": a heading's digits come from Inter, its letters
// from Cinzel.
TEST(AppFonts, HeadingDigitsAreSetInTheTextFace)
{
    ensureGuiApplication();
    ASSERT_NO_THROW(registerAppFonts(QDir(velari::test::testAssetsDir()).filePath("fonts")));
    const QFont heading = fontOf(headingTextStyle(20));
    QTextLayout layout(QStringLiteral("D1"), heading);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    // Each glyph run has one font; sorting makes the comparison independent of the order of the
    // runs.
    faces.sort();
    EXPECT_EQ(faces, (QStringList { "Cinzel", "Velari Heading Digits" }))
        << faces.join(", ").toStdString();
}
