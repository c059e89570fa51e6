/*
 * Checks the cards that present a match result, at two levels: the functions that turn the
 * engine's values into rows and lines of text, and the widgets that show those lines. Most
 * expected texts come from the shared insights() and partner() fixtures, so a change there shows
 * up here as changed wording. Widgets are read back through texts(), their labels and their named
 * child marks, without being shown on screen. The tests keep no state between them, and calls that
 * pass no locale expect English.
 */
#include "screens/tools/match/match_result_sections.h"

#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/tools/match/match_texts.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/screens/tools/match/match_test_insights.h"

#include <QLabel>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
using velari::screens::testing::insights;
using velari::screens::testing::partner;

namespace {

// Holds a factory instead of a finished widget, so a section exists only during its own pass of
// the loop. A missing subtitle means that the section must have no subtitle label at all, which is
// not the same as an empty one.
struct TitleCase {
    std::function<std::unique_ptr<MatchResultSection>()> make;
    const char* title;
    std::optional<const char*> subtitle;
};

} // namespace

TEST(MatchResultSections, EachSectionCarriesItsTitleAndSubtitle)
{
    const auto m = insights();
    // Stands in for both partners below, since the title and subtitle do not depend on who is
    // Manglik.
    const KujaPartner a { "Asha", false, "", 0, std::nullopt };
    // The factories capture the locals by reference, so they may only be called inside this test.
    // Most subtitles are fixed text; that of the koota doshas is a count, so "1 flagged" depends
    // on the lines in the fixture.
    const TitleCase cases[] = {
        { [&] { return std::make_unique<MoonMatrixSection>(m.moonRows, nullptr); }, "Moon matrix",
            "Chandra kundli comparison basis" },
        { [&] { return std::make_unique<SeventhHouseSection>(m.seventhLords, nullptr); },
            "7th house analysis", "Partnership house · D1" },
        { [&] { return std::make_unique<MarriageKarakasSection>(m.karakas, nullptr); },
            "Marriage karakas", "Venus · Jupiter · 7th lord" },
        { [&] { return std::make_unique<KeyInsightsSection>(m.insights, nullptr); }, "Key insights",
            "Click to expand each note" },
        { [&] {
             return std::make_unique<ManglikAnalysisSection>(
                 "A", "B", m.manglikChecksA, m.manglikChecksB, m.manglikSummary, nullptr);
         },
            "Manglik (Kuja) analysis", "From Lagna · Moon · Venus" },
        { [&] { return std::make_unique<KujaCancellationSection>(a, a, nullptr); },
            "Kuja (Manglik) cancellation", "Classical parihara rules" },
        { [&] {
             return std::make_unique<OtherDoshasSection>(
                 "A", "B", m.doshaFlagsA, m.doshaFlagsB, nullptr);
         },
            "Other doshas", "Manglik · Kaal Sarp · Pitra · Grahan" },
        { [&] { return std::make_unique<RajjuSection>(true, m.rajjuText, nullptr); }, "Rajju dosha",
            "Nakshatra limb compatibility" },
        { [&] { return std::make_unique<SaptamshaSection>(m.saptamsha, nullptr); },
            "Saptamsha (D7) analysis", "Progeny & children chart" },
        { [&] { return std::make_unique<NavamshaSection>(m.navamsha, nullptr); },
            "Navamsha (D9) analysis", "Marriage chart comparison" },
        { [&] {
             return std::make_unique<DashaCompatibilitySection>(
                 *m.runningDashas, "A", "B", nullptr);
         },
            "Dasha compatibility", "Current Vimshottari periods" },
        { [&] { return std::make_unique<KootaDoshasCard>(m.kootaDoshaLines); }, "Koota doshas",
            "1 flagged" },
        { [&] { return std::make_unique<ScoreInterpretationSection>(25, nullptr); },
            "Score interpretation", "Classical Gun Milan thresholds" },
        { [&] { return std::make_unique<RecommendationsSection>(m.advice, nullptr); },
            "Recommendations", std::nullopt },
    };
    for (const auto& c : cases) {
        // Names the section in a failure message, as the checks below are the same for each case.
        SCOPED_TRACE(c.title);
        const auto view = c.make();
        // A section without content may have no card, as with empty insights or advice, so the
        // fixture must supply content before the title can be read.
        ASSERT_NE(view->section(), nullptr);
        EXPECT_EQ(view->section()->titleLabel()->text(), c.title);
        if (c.subtitle) {
            ASSERT_NE(view->section()->subtitleLabel(), nullptr);
            EXPECT_EQ(view->section()->subtitleLabel()->text(), *c.subtitle);
        } else {
            EXPECT_EQ(view->section()->subtitleLabel(), nullptr);
        }
    }
}

// Pins how two partners' values become one cell. Different values are joined as "A / B", such as
// "Aries / Virgo"; in the D7 and D9 rows equal values collapse to one with a mark, such as "Leo ✓
// match". A partner with nothing to show gets a dash, as in "Mars / —".
TEST(MatchResultSections, RowsJoinTheEnginesTextsAsShown)
{
    const auto m = insights();
    using Rows = std::vector<MatchRow>;
    EXPECT_EQ(seventhHouseRows(m.seventhLords),
        (Rows { { "7th sign", "Aquarius / Leo" }, { "7th lord", "Saturn / Sun" },
            { "Lord placed", "H5 / H11" }, { "Lord relation", "Enemies" },
            { "Occupants", "Mars / —" } }));
    EXPECT_EQ(marriageKarakaRows(m.karakas),
        (Rows { { "Venus lords", "Venus / Mars" }, { "Venus relation", "Friends" },
            { "Jupiter lords", "Moon / Saturn" }, { "Jupiter relation", "Neutral" },
            { "7th lord relation", "Enemies" } }));
    EXPECT_EQ(saptamshaRows(m.saptamsha),
        (Rows { { "D7 Jupiter", "Leo ✓ match" }, { "D7 5th house", "Aries / Virgo" },
            { "D7 5th lord", "Mars ✓ match" }, { "D7 Lagna", "Gemini / Cancer" } }));
    EXPECT_EQ(navamshaRows(m.navamsha),
        (Rows { { "D9 Moon", "Pisces ✓ match" }, { "D9 Lagna", "Aries / Libra" },
            { "D9 Venus", "Virgo / Leo" }, { "D9 Jupiter", "Cancer / Taurus" },
            { "D9 7th house", "Libra / Scorpio" }, { "D9 7th lord", "Venus / Mars" } }));
    // The running dashas are optional and are dereferenced here, so the fixture must carry them.
    // The second partner has no antar lord, and the row stays with a dash.
    EXPECT_EQ(dashaCompatibilityRows(*m.runningDashas, "Asha", "Ravi"),
        (Rows { { "Asha Maha", "Venus" }, { "Asha Antar", "Moon" }, { "Ravi Maha", "Saturn" },
            { "Ravi Antar", "—" } }));
    // A present check names Mars and its house before the note, while an absent one says "Clear"
    // in that place. The flag in front of the text tells the two apart without reading the
    // wording.
    EXPECT_EQ(manglikCheckLines(m.manglikChecksA),
        (std::vector<MarkedLine> { { true, "From Lagna: Mars H7 — Mars in 7th." },
            { false, "From Moon: Clear — Mars in 3rd from Moon." } }));
    EXPECT_EQ(doshaFlagLines(m.doshaFlagsA),
        (std::vector<MarkedLine> { { true, "Kaal Sarp: All planets hemmed." } }));
}

// Missing values are treated in two ways. A row that still says something keeps its place with a
// dash, while a row with nothing to say is dropped, so the number of rows and their indexes depend
// on the data.
TEST(PartnerProfileCard, ShowsTheKeyLinesAndLeavesOutTheMissingOnes)
{
    const auto full = partner();
    using Rows = std::vector<MatchRow>;
    EXPECT_EQ(partnerProfileRows(full),
        (Rows { { "Lagna", "Leo (Sun) · Fire" }, { "Moon", "Taurus (Earth) · Rohini P2" },
            { "Venus", "Libra H3 · Own sign" }, { "Jupiter", "Cancer H12 · Exalted" },
            { "Mars", "House 7" }, { "7th house", "Aquarius (Saturn)" },
            { "7th lord in", "House 5" }, { "In 7th", "Mars, Rahu" },
            { "Maha dasha", "Venus · Moon" } }));

    // House 0 stands for an unknown house and gives a dash. Having no occupants removes the "In
    // 7th" row, so nine rows become eight and the maha dasha moves from index 8 to 7. Without an
    // antar lord that row still shows the maha lord.
    auto sparse = full;
    sparse.seventhLordHouse = 0;
    sparse.seventhOccupants.clear();
    sparse.antarLord.reset();
    const Rows rows = partnerProfileRows(sparse);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6], (MatchRow { "7th lord in", "—" }));
    EXPECT_EQ(rows[7], (MatchRow { "Maha dasha", "Venus · —" }));
    // Without a maha lord the whole dasha row goes, which leaves seven.
    sparse.mahaLord.reset();
    EXPECT_EQ(partnerProfileRows(sparse).size(), 7u);
}

// The chip exists only for a Manglik partner: its pointer is null otherwise, so callers must test
// it. The name and the role come first in texts(), in that order.
TEST(PartnerProfileCard, ShowsTheRoleAfterTheNameAndTheManglikChip)
{
    auto p = partner();
    PartnerProfileCard plain("Asha", "Bride", p, QColor::fromRgb(0xFFE65100));
    EXPECT_EQ(plain.manglikChip(), nullptr);
    const QStringList texts = plain.texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], "Asha");
    EXPECT_EQ(texts[1], "Bride");
    // Changed after the first card was built, and a second card is made for the new value, so this
    // says nothing about updating an existing card.
    p.isManglik = true;
    PartnerProfileCard manglik("Ravi", "Groom", p, QColor::fromRgb(0xFF7B1E1E));
    ASSERT_NE(manglik.manglikChip(), nullptr);
    EXPECT_TRUE(manglik.texts().contains("Manglik"));
    EXPECT_TRUE(manglik.texts().contains("Groom"));
}

TEST(KujaCancellationSection, TheActiveLineNamesTheReferenceThatTriggered)
{
    // The house is counted from the reference named beside it. From Lagna the line says "Mars H7";
    // from the Moon it adds "from Moon", because H8 there is not the house in the birth chart.
    // With the flag false, the reference and the house are not used.
    const KujaPartner lagna { "Asha", true, "Lagna", 7, std::nullopt };
    const KujaPartner moon { "Ravi", true, "Moon", 8, std::nullopt };
    const KujaPartner neither { "Mira", false, "", 0, "Jupiter in a kendra" };
    EXPECT_EQ(kujaActiveLine(lagna), "Manglik active from Lagna (Mars H7)");
    EXPECT_EQ(kujaActiveLine(moon), "Manglik active from Moon (Mars H8 from Moon)");
    EXPECT_EQ(kujaActiveLine(neither), "No active Manglik from Lagna");

    const QString noRule = "No classical cancellation detected — consider remedies and mutual "
                           "Manglik check.";
    const QString mutual = "Mutual Manglik: both charts show Kuja dosha — many traditions treat "
                           "this as self-cancelling for match purposes.";
    // Fixes the order of the texts: title, subtitle, then name, active line and rule line for each
    // partner, and last the mutual line. That last line follows from both flags being true, even
    // though neither partner has a cancellation rule.
    KujaCancellationSection both(lagna, moon, nullptr);
    EXPECT_EQ(both.texts(),
        (QStringList { "Kuja (Manglik) cancellation", "Classical parihara rules", "Asha",
            "Manglik active from Lagna (Mars H7)", noRule, "Ravi",
            "Manglik active from Moon (Mars H8 from Moon)", noRule, mutual }));

    // A rule is shown for a partner who is not Manglik too; one Manglik
    // partner gets no mutual line.
    KujaCancellationSection one(lagna, neither, nullptr);
    const QStringList texts = one.texts();
    EXPECT_TRUE(texts.contains("No active Manglik from Lagna"));
    EXPECT_TRUE(texts.contains("Cancellation: Jupiter in a kendra"));
    EXPECT_FALSE(texts.contains(mutual));
    // The one line comes from the first partner; the second has a rule, which takes its place.
    EXPECT_EQ(texts.count(noRule), 1);
}

// The lines the sections compose, in the reader's language: Hindi alone, or
// the English line, a blank line and the Hindi one.
TEST(MatchResultSections, TheManglikAndDoshaLinesAreComposedInTheReadersLanguage)
{
    using engine::InterpretationLocale;
    // Carries the English and the Hindi pieces side by side, while the house is a plain number
    // shared by both. The line functions put it into words: 7 becomes "Mars H7" in English and a
    // written ordinal in Hindi.
    const std::vector<engine::ManglikCheck> checks { { "From Lagna", true, 7,
        "Mars in house 7 — classical Manglik from ascendant", "लग्न से",
        "शास्त्रीय मत से मांगलिक दोष" } };
    const std::vector<engine::PartnerDoshaFlag> flags { { "Pitra Dosha", true, "Sun conjunct Rahu.",
        "पितृ दोष", "सूर्य राहु के साथ है।" } };
    const KujaPartner manglik { "Asha", true, "Lagna", 7,
        "Jupiter in Kendra (H1) — Mars dosha cancelled.", "गुरु केंद्र (पहले भाव) में — मंगल दोष निरस्त।" };
    // What each function must return for one locale. The same engine values are used for the three
    // cases, so any difference comes from the locale alone.
    struct LineCase {
        InterpretationLocale locale;
        QString check;
        QString flag;
        QString active;
        QString cancellation;
        QString band;
    };
    // Composed from the label, the house and the note: "From Lagna", then "Mars H7", then the
    // engine's own sentence, which names the house once more.
    const QString enCheck = "From Lagna: Mars H7 — Mars in house 7 — classical Manglik from "
                            "ascendant";
    const QString hiCheck = "लग्न से: मंगल सातवें भाव में — शास्त्रीय मत से मांगलिक दोष";
    const QString enBand = "Very good (24+): Strong match — minor gaps are manageable.";
    const QString hiBand = "बहुत अच्छा (24+): प्रबल मिलान — छोटी कमियाँ सँभाली जा सकती हैं।";
    const LineCase cases[] = {
        { InterpretationLocale::en, enCheck, "Pitra Dosha: Sun conjunct Rahu.",
            "Manglik active from Lagna (Mars H7)",
            "Cancellation: Jupiter in Kendra (H1) — Mars dosha cancelled.", enBand },
        { InterpretationLocale::hi, hiCheck, "पितृ दोष: सूर्य राहु के साथ है।",
            "लग्न से मांगलिक दोष सक्रिय (मंगल सातवें भाव में)",
            "परिहार: गुरु केंद्र (पहले भाव) में — मंगल दोष निरस्त।", hiBand },
        { InterpretationLocale::bilingual, enCheck + "\n\n" + hiCheck,
            "Pitra Dosha: Sun conjunct Rahu.\n\nपितृ दोष: सूर्य राहु के साथ है।",
            "Manglik active from Lagna (Mars H7)\n\nलग्न से मांगलिक दोष सक्रिय (मंगल सातवें भाव "
            "में)",
            "Cancellation: Jupiter in Kendra (H1) — Mars dosha cancelled.\n\nपरिहार: गुरु केंद्र "
            "(पहले भाव) में — मंगल दोष निरस्त।",
            enBand + "\n\n" + hiBand },
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.locale));
        EXPECT_EQ(manglikCheckLines(checks, c.locale).front().text, c.check);
        EXPECT_EQ(doshaFlagLines(flags, c.locale).front().text, c.flag);
        EXPECT_EQ(kujaActiveLine(manglik, c.locale), c.active);
        EXPECT_EQ(kujaCancellationLine(manglik, c.locale), c.cancellation);
        // Index 1 is the "Very good" band, which begins at 24. A total of 25 is used here, though
        // the expected text names the band's minimum and not the total.
        EXPECT_EQ(scoreBandLines(25, c.locale)[1].text, c.band);

        // The sections show those lines under their English titles.
        ManglikAnalysisSection analysis("Asha", "Ravi", checks, {}, "", nullptr, c.locale);
        EXPECT_TRUE(analysis.texts().contains(c.check));
        // Only the composed lines follow the locale; the title stays the same in the three cases.
        EXPECT_EQ(analysis.section()->titleLabel()->text(), "Manglik (Kuja) analysis");
        // The same partner is passed twice, which is enough here because the checks ask whether a
        // line is contained, not how often.
        KujaCancellationSection kuja(manglik, manglik, nullptr, c.locale);
        EXPECT_TRUE(kuja.texts().contains(c.active));
        EXPECT_TRUE(kuja.texts().contains(c.cancellation));
        OtherDoshasSection doshas("Asha", "Ravi", flags, {}, nullptr, c.locale);
        EXPECT_TRUE(doshas.texts().contains(c.flag));
        ScoreInterpretationSection bands(25, nullptr, c.locale);
        EXPECT_EQ(bands.bandLabels()[1]->text(), c.band);
    }
    // The lords' relations are values of one line.
    engine::KarakaComparison karakas;
    // Just the English phrases are set, so the Hindi values below must be found from the phrase
    // itself. The wording therefore acts as a key: rewording a relation on one side alone would
    // break the match.
    karakas.venusRelation = "same lord";
    karakas.jupiterRelation = "friendly lords";
    karakas.seventhLordRelation = "neutral or opposing lords";
    // Keeps the rows whose label ends in "relation" and skips those that list lords. This works
    // for Hindi too because the labels stay English in that locale.
    const auto relations = [&](InterpretationLocale locale) {
        QStringList values;
        for (const MatchRow& row : marriageKarakaRows(karakas, locale))
            if (row.label.endsWith("relation")) values << row.value;
        return values;
    };
    EXPECT_EQ(relations(InterpretationLocale::en),
        (QStringList { "same lord", "friendly lords", "neutral or opposing lords" }));
    EXPECT_EQ(relations(InterpretationLocale::hi),
        (QStringList { "एक ही स्वामी", "मित्र स्वामी", "सम या शत्रु स्वामी" }));
    // In a table cell the two languages are joined on one line with a dot, unlike the composed
    // sentences above, which are set apart by a blank line.
    EXPECT_EQ(relations(InterpretationLocale::bilingual).front(), "same lord · एक ही स्वामी");
    engine::SeventhLordComparison seventh;
    seventh.relation = "friendly lords";
    // The same translation seen through a widget: the relation of the seventh lords must reach the
    // section's texts in Hindi.
    SeventhHouseSection seventhView(seventh, nullptr, InterpretationLocale::hi);
    EXPECT_TRUE(seventhView.texts().contains("मित्र स्वामी"));

    // A partner without a rule has no cancellation line in any language.
    const KujaPartner none { "Ravi", true, "Moon", 8, std::nullopt };
    // No value, not an empty string, so a caller can tell that there is no rule and put its own
    // text there, as the English section does with its "No classical cancellation detected" line.
    EXPECT_EQ(kujaCancellationLine(none, InterpretationLocale::hi), std::nullopt);
    // The Moon is named twice, once as the source of the dosha and once as the point the eighth
    // house is counted from, just as in the English line.
    EXPECT_EQ(kujaActiveLine(none, InterpretationLocale::hi),
        "चंद्र से मांगलिक दोष सक्रिय (मंगल चंद्र से आठवें भाव में)");
}

// Bands add up instead of excluding each other: a total reaches its own band and those below it,
// so 25 marks four of the five. A total equal to a minimum counts as reached.
TEST(ScoreInterpretationSection, BandsAreReachedAtLeastAtTheirMinimum)
{
    struct BandCase {
        double total;
        std::vector<bool> reached; // Excellent, Very good, Good, Average, Needs care
    };
    // 23.5 stays below "Very good", which starts at 24, so the total is compared as it is and not
    // rounded up first. 28 and 0 sit exactly on a minimum: the first reaches the top band, the
    // second just the lowest.
    const BandCase cases[] = {
        { 25, { false, true, true, true, true } },
        { 24.5, { false, true, true, true, true } },
        { 23.5, { false, false, true, true, true } },
        { 28, { true, true, true, true, true } },
        { 0, { false, false, false, false, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const auto lines = scoreBandLines(c.total);
        // Stops before the loop indexes five lines that might not be there.
        ASSERT_EQ(lines.size(), 5u);
        ScoreInterpretationSection view(c.total, nullptr);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(lines[i].reached, c.reached[i]);
            // The weight of the label is how the widget shows a reached band, so it must agree
            // with the flag from scoreBandLines() at the same index.
            EXPECT_EQ(view.bandLabels()[i]->font().weight(),
                c.reached[i] ? QFont::DemiBold : QFont::Normal);
        }
    }
    const auto lines = scoreBandLines(25);
    EXPECT_EQ(lines[0].text, "Excellent (28+): Traditionally ideal — most kootas align well.");
    EXPECT_EQ(lines[4].text, "Needs care (0+): Low Gun Milan — do not decide on points alone.");
}

// With nothing to list, the widget still exists but builds no card: section() is null and even the
// title is missing from texts(). Code that reaches for the card must check the pointer first.
TEST(MatchResultSections, EmptyInsightsAndAdviceLeaveNoCardAtAll)
{
    KeyInsightsSection insightsView({}, nullptr);
    RecommendationsSection adviceView({}, nullptr);
    EXPECT_EQ(insightsView.section(), nullptr);
    EXPECT_EQ(adviceView.section(), nullptr);
    EXPECT_TRUE(insightsView.texts().isEmpty());
    EXPECT_TRUE(adviceView.texts().isEmpty());
}

TEST(KeyInsightsSection, DotsAreColouredByTheInsightsType)
{
    const auto m = insights();
    KeyInsightsSection view(m.insights, nullptr);
    // Finds the tiles by their class among the children. The colours below are compared by
    // position, so they rely on the tiles being created in the order of the insights.
    const auto tiles = view.findChildren<ExpandableSection*>();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0]->dotColor(), QColor::fromRgb(0xFF2E7D32));
    EXPECT_EQ(tiles[1]->dotColor(), QColor::fromRgb(0xFFE65100));
    EXPECT_EQ(tiles[2]->dotColor(), QColor::fromRgb(0xFFF57C00));
    RecommendationsSection advice(m.advice, nullptr);
    EXPECT_TRUE(advice.texts().contains("Review the D9."));
}

// The marks are found by object name, "markPresent" or "markClear", so renaming them in the
// widgets breaks these counts even if the picture stays the same.
TEST(MatchResultSections, StatusMarksFollowPresence)
{
    const auto m = insights();
    OtherDoshasSection doshas("Asha", "Ravi", m.doshaFlagsA, m.doshaFlagsB, nullptr);
    // The fixture gives the first partner one dosha that is present and the second one that is
    // clear, hence one mark of each kind.
    EXPECT_EQ(doshas.findChildren<QLabel*>("markPresent").size(), 1);
    EXPECT_EQ(doshas.findChildren<QLabel*>("markClear").size(), 1);
    EXPECT_EQ(doshas.texts(),
        (QStringList { "Other doshas", "Manglik · Kaal Sarp · Pitra · Grahan", "Asha",
            "Kaal Sarp: All planets hemmed.", "Ravi", "Pitra: Clear." }));
    // Section titles are small text: the green's small-text shade.
    RajjuSection clear(false, "Different rajju.", nullptr);
    EXPECT_EQ(clear.section()->titleLabel()->palette().color(QPalette::WindowText),
        QColor::fromRgb(AccentText::Green));
    // The flag passed in decides the title colour and the mark; the text beside it is shown as
    // given and is not examined for the outcome.
    RajjuSection flagged(true, "Same rajju.", nullptr);
    EXPECT_EQ(flagged.section()->titleLabel()->palette().color(QPalette::WindowText),
        QColor::fromRgb(0xFFC62828));
    EXPECT_EQ(flagged.findChildren<QLabel*>("markPresent").size(), 1);
}

// Reads the table row by row after the header: factor, first value, second value, then the note if
// there is one. "Moon sign" is followed by its note "Opposite signs", while "Element" has none and
// adds no empty text in its place.
TEST(MoonMatrixSection, ShowsTheHeaderRowAndEachRowWithItsNote)
{
    const auto m = insights();
    MoonMatrixSection view(m.moonRows, nullptr);
    EXPECT_EQ(view.texts(),
        (QStringList { "Moon matrix", "Chandra kundli comparison basis", "Factor", "A", "B",
            "Moon sign", "Taurus", "Scorpio", "Opposite signs", "Element", "Earth", "Water" }));
}

// Trailing zeros are dropped, so 25 gives "25" and not "25.0", while 24.5 keeps its half. Zero
// must still print as "0", and a value below one keeps its leading zero, as in "0.5".
TEST(MatchTexts, HalfPointsKeepOneDecimalAndWholeValuesNone)
{
    EXPECT_EQ(matchPointsText(24.5), "24.5");
    EXPECT_EQ(matchPointsText(25), "25");
    EXPECT_EQ(matchPointsText(0), "0");
    EXPECT_EQ(matchPointsText(0.5), "0.5");
    EXPECT_EQ(matchPointsText(36), "36");
}
