/*
 * Holds the help guides to a fixed table and to a few rules about their texts. Each guide is
 * reduced to its plain fields and one line that describes its sections, and both are compared with
 * the row at the same position, so content and order are checked together. Other tests cover the
 * length of the texts, lookup by id, the links from the engine's glossary and the search filter.
 * Paragraphs and bullets are not compared word for word.
 */
#include "app/guides/guide_catalogue.h"

#include "engine/interpretation/dosha_knowledge.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace velari::app;

namespace {

// The catalogue as published for the help screens: id, group (u: Using
// Velari, b: Vedic Astrology Basics), title, subtitle, minutes and the
// sections as "heading:kind" joined by "|", with "-" for an untitled section
// and kind p (paragraphs), b (bullets) or pb (both).
struct GuideRow {
    const char* id;
    char group;
    const char* title;
    const char* subtitle;
    int minutes;
    const char* sections;
};

// Rows stand in catalogue order because they are compared by position, so a guide that is added,
// removed or moved needs the same change here. Where the sections are split over two lines, the
// neighbouring literals join into one string, and the "|" between two sections must still stand at
// the seam.
const GuideRow GuideRows[] = {
    { "welcome", 'u', "Welcome to Velari", "Your Vedic timing workstation", 3,
        "What Velari is:p|Main navigation:b|Velari Guru on Home:p|Prashna (horary):p" },
    { "velari-guru", 'u', "Ask Velari Guru", "Offline Jyotish chat for your chart", 7,
        "What it is:p|Active profile:b|What you can ask:b|Replies, chips, and deep links:b|"
        "Reminders from Guru:p|Tips:b" },
    { "create-kundli", 'u', "Create your first kundli", "Birth date, time, and place", 4,
        "Start the wizard:p|Birth place:b|After saving:p" },
    { "manage-kundlis", 'u', "Open and manage kundlis", "Search, edit, delete", 3,
        "-:p|Actions:b" },
    { "chart-wheels", 'u', "Read the chart wheels", "D1, D9, Moon, and transits", 5,
        "Chart styles:p|Wheels on the Charts tab:b|Tips:b" },
    { "planets-strength", 'u', "Planets and strength", "Positions, Shadbala, Vimsopaka", 4,
        "Planets tab:b|-:p" },
    { "dasha", 'u', "Dasha timelines", "Vimshottari and other systems", 5, "-:p|Drilling down:b" },
    { "vargas", 'u', "Divisional charts (Vargas)", "Shodashvarga at a glance", 3, "-:pb" },
    { "analysis", 'u', "Analysis deep-dive", "Yogas, transits, KP, and more", 6, "-:pb" },
    { "summary-exports", 'u', "Summary and exports", "Copy, PDF, PNG, context menus", 4,
        "Summary tab:p|Export options:b|Context menus:p" },
    { "panchang-guide", 'u', "Panchang and muhurta", "Daily timing and auspicious windows", 5,
        "-:b|-:p" },
    { "match", 'u', "Horoscope match", "Quick compare or saved kundlis", 5,
        "Two ways to compare:b|Results:b" },
    { "marriage-muhurta", 'u', "Marriage Muhurta", "Auspicious wedding date finder", 4,
        "-:pb|-:p" },
    { "prashna", 'u', "Prashna (horary)", "Chart for the question moment", 3, "-:pb" },
    { "settings-guide", 'u', "Settings explained", "Preferences that affect every chart", 4,
        "-:b|-:p" },
    { "what-is-jyotish", 'b', "What is Jyotish?", "Vedic astrology in plain language", 10,
        "Light as a metaphor:p|What a kundli actually is:p|Core branches you will see in Velari:b|"
        "Limits and ethics:p" },
    { "lagna-houses", 'b', "Lagna and the 12 houses", "Ascendant and life areas", 12,
        "Lagna — the anchor:p|Whole sign vs Bhava Chalit:p|The 12 bhavas in depth:b|"
        "Kendras, trikonas, and dusthanas:p" },
    { "nine-grahas", 'b', "The nine grahas", "Sun through Ketu", 11,
        "Grahas as forces, not just symbols:p|The seven classical planets:b|Rahu and Ketu:p|"
        "Benefics, malefics, and strength:p" },
    { "signs-nakshatras", 'b', "Signs and nakshatras", "Rashis and lunar mansions", 10,
        "The twelve rashis:p|Twenty-seven nakshatras:p|"
        "How signs and nakshatras work together:b|Practical reading tip:p" },
    { "panchang-elements", 'b', "Panchang elements", "Five limbs of the calendar", 9,
        "Why panchang matters:p|The five limbs explained:b|"
        "Choghadiya, Hora, and inauspicious slots:p|Using Velari's muhurta finder:p" },
    { "vimshottari", 'b', "Vimshottari dasha", "120-year planetary periods", 11,
        "The 120-year cycle:p|Levels of dasha:b|How to interpret a period:p|"
        "Other systems in Velari:p" },
    { "yogas-doshas", 'b', "Yogas and doshas", "Combinations and afflictions", 10,
        "What yogas are:p|Common yoga families:b|Doshas — affliction patterns:p|"
        "Remedies in context:p" },
    { "ashtakvarga", 'b', "Ashtakvarga primer", "Bindu strength by sign", 9,
        "The bindu system:p|Reading SAV by house:b|Transits and Ashtakvarga:p" },
    { "transits", 'b', "Transits (gochar)", "Sky today vs your natal chart", 10,
        "Gochar fundamentals:p|Planet speed and weight:b|Sade Sati and Saturn transits:p|"
        "Double transit rule:p|Gochar phal in Velari:p" },
    { "ashtakoota", 'b', "Matching (Ashtakoota)", "Eight kootas, 36 points", 10,
        "Purpose of matching:p|The eight kootas explained:b|Score interpretation:p|"
        "Beyond points:p" },
    { "numerology-guide", 'u', "Numerology", "Name & date of birth numbers", 4,
        "-:p|Numbers shown:b" },
    { "lal-kitab-guide", 'u', "Lal Kitab", "Debts, houses, and remedies", 4, "-:p" },
    { "yearly-forecast-guide", 'u', "Yearly forecast", "Varshaphal + transits", 6,
        "What you get:pb|How to open:p" },
    { "kp-guide", 'b', "KP System", "Cusps and sub-lords", 5, "-:p|Quick KP in Guru:p" },
    { "jaimini-guide", 'b', "Jaimini karakas", "Chara karakas & Char dasha", 5, "-:p" },
    { "varshaphal-guide", 'b', "Varshaphal", "Annual solar return chart", 5, "-:p" },
    { "shadbala-bphs", 'b', "Shadbala (BPHS depth)", "Sub-balas and Ishta/Kashta", 6,
        "-:p|How to use it:b" },
    { "kalachakra-dasha", 'b', "Kalachakra dasha", "Deva and Nigraha wheels", 5, "-:p" },
    { "calendar-reminders", 'u', "Notifications & reminders",
        "Panchang, remedies, Guru, and transits", 4,
        "Panchang reminders:p|Guru-related alerts:b|-:p" },
    { "calculators-hub", 'u', "Calculators hub", "14 quick tools without saving", 4,
        "-:p|Popular tools:b" },
    { "pdf-export", 'u', "PDF kundli report", "Chart wheel and analysis text", 3, "-:p" },
};

// Describes one section in the notation of the table: a section titled "Tips" with bullets alone
// gives "Tips:b", and an untitled one with paragraphs and bullets gives "-:pb".
QString sectionShape(const GuideSection& section)
{
    QString kind;
    // The letters come in a fixed order, p before b. A section with neither would end in a bare
    // colon, which no row has, so an empty section fails the comparison.
    if (!section.paragraphs.isEmpty()) kind += QLatin1Char('p');
    if (!section.bullets.isEmpty()) kind += QLatin1Char('b');
    // The dash replaces a missing title only. A title that is present but empty stays empty and
    // does not match a "-" row.
    return section.title.value_or(QStringLiteral("-")) + QLatin1Char(':') + kind;
}

// Counts the words of the paragraphs and bullets; titles, the subtitle and section headings are
// left out. Words are split at blanks, so a dash standing alone counts as one, and empty pieces
// are skipped so that a double blank adds nothing.
int wordCount(const GuideEntry& guide)
{
    int words = 0;
    for (const GuideSection& section : guide.sections)
        for (const QStringList* texts : { &section.paragraphs, &section.bullets })
            for (const QString& text : *texts)
                words += static_cast<int>(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    return words;
}

TEST(GuideCatalogue, HoldsThePublishedThirtySixGuidesInOrder)
{
    const auto& catalogue = guideCatalogue();
    // Must stop the test on a mismatch, because the loop below uses the catalogue's index to read
    // the table and a longer catalogue would run past its end.
    ASSERT_EQ(catalogue.size(), std::size(GuideRows));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const GuideRow& row = GuideRows[i];
        const GuideEntry& guide = catalogue[i];
        SCOPED_TRACE(row.id);
        // The rows hold UTF-8, with dashes such as the one in "Lagna — the anchor", so they are
        // decoded explicitly before the comparison.
        EXPECT_EQ(guide.id, QString::fromUtf8(row.id));
        // Any letter other than 'b' is taken as the Using Velari group.
        EXPECT_EQ(guide.category,
            row.group == 'b' ? GuideCategory::vedicBasics : GuideCategory::usingVelari);
        EXPECT_EQ(guide.title, QString::fromUtf8(row.title));
        EXPECT_EQ(guide.subtitle, QString::fromUtf8(row.subtitle));
        EXPECT_EQ(guide.minutes, row.minutes);
        // Joining all sections into one line checks their number, order, headings and kinds in a
        // single comparison, and a failure prints both lines whole.
        QStringList shapes;
        for (const GuideSection& section : guide.sections)
            shapes << sectionShape(section);
        EXPECT_EQ(shapes.join(QLatin1Char('|')), QString::fromUtf8(row.sections));
    }
}

TEST(GuideCatalogue, EveryGuideIsARealReadWithoutBlankTexts)
{
    for (const GuideEntry& guide : guideCatalogue()) {
        SCOPED_TRACE(guide.id.toStdString());
        // The range applies to a guide as a whole, not to a section, so moving text between
        // sections of one guide does not affect it. Both ends are allowed: 200 and 600 words pass.
        EXPECT_GE(wordCount(guide), 200);
        EXPECT_LE(wordCount(guide), 600);
        // The word count cannot reveal a blank paragraph or bullet, since such a text merely adds
        // 0. Each one is therefore checked on its own, and one made of spaces counts as blank too.
        for (const GuideSection& section : guide.sections)
            for (const QStringList* texts : { &section.paragraphs, &section.bullets })
                for (const QString& text : *texts)
                    EXPECT_FALSE(text.trimmed().isEmpty());
    }
}

TEST(GuideCatalogue, FindsAGuideOnlyByItsExactId)
{
    ASSERT_NE(guideById(QStringLiteral("transits")), nullptr);
    EXPECT_EQ(guideById(QStringLiteral("transits"))->title, QStringLiteral("Transits (gochar)"));
    // Case matters: the same word with a capital letter finds nothing.
    EXPECT_EQ(guideById(QStringLiteral("Transits")), nullptr);
    EXPECT_EQ(guideById(QStringLiteral("lagna-moon-sun")), nullptr);
    // A null string is an ordinary miss and gives nullptr like any unknown id.
    EXPECT_EQ(guideById(QString()), nullptr);
}

TEST(GuideCatalogue, GlossaryLinksNameCatalogueGuidesExceptThePersonalityEntry)
{
    // The glossary lives in the engine and names guides by id alone, so nothing but this check
    // ties the two together. Renaming a guide's id means changing the entries that point to it.
    for (const auto& entry : velari::engine::glossaryEntries()) {
        if (!entry.relatedGuide) continue;
        SCOPED_TRACE(entry.id);
        const bool found = guideById(QString::fromStdString(*entry.relatedGuide)) != nullptr;
        // The comparison works both ways: every other linked entry must find its guide, and
        // "personality" must not. Adding a guide under the id it names would make this fail.
        EXPECT_EQ(found, entry.id != "personality");
    }
}

TEST(GuideMatchesFilter, SearchesTitleAndSubtitleInLowerCaseWithinTheCategory)
{
    // The three ids have to be in the catalogue, since the results are dereferenced at once. Each
    // was picked for where "guru" appears: in the title, in the subtitle, or just in a section
    // heading.
    const GuideEntry& guru = *guideById(QStringLiteral("velari-guru"));
    const GuideEntry& reminders = *guideById(QStringLiteral("calendar-reminders"));
    const GuideEntry& kp = *guideById(QStringLiteral("kp-guide"));
    // The filter expects a query that has already been trimmed and lowered, which is the work of
    // normalizedGuideQuery; the guide's own "Guru" is matched without regard to its capital.
    const QString query = normalizedGuideQuery(QStringLiteral("  Guru "));
    EXPECT_EQ(query, QStringLiteral("guru"));
    EXPECT_TRUE(guideMatchesFilter(guru, query, std::nullopt)); // title
    EXPECT_TRUE(guideMatchesFilter(reminders, query, std::nullopt)); // subtitle
    // "Quick KP in Guru" is a section heading: headings are not searched.
    EXPECT_FALSE(guideMatchesFilter(kp, query, std::nullopt));
    // Ids are not searched either.
    EXPECT_FALSE(guideMatchesFilter(kp, QStringLiteral("kp-guide"), std::nullopt));
    // Three blanks are trimmed to an empty query, which matches any text, so with no category
    // chosen the guide is shown.
    EXPECT_TRUE(guideMatchesFilter(kp, normalizedGuideQuery(QStringLiteral("   ")), std::nullopt));
    EXPECT_TRUE(guideMatchesFilter(guru, query, GuideCategory::usingVelari));
    // Text and category must both agree: the title matches "guru", but the guide belongs to the
    // other group.
    EXPECT_FALSE(guideMatchesFilter(guru, query, GuideCategory::vedicBasics));
    // An empty query lifts the text condition but not the category.
    EXPECT_FALSE(guideMatchesFilter(kp, QString(), GuideCategory::usingVelari));
}

} // namespace
