// Every reading the app composes for a Hindi reader, rendered for three real
// kundlis, holds no English word: the chart story, the Insights and forecast
// pages, the home cards, the Varshaphal summary, the report's readings (Lal
// Kitab and its year among them), the dosha page's lines, the Transit tab's
// readings and the match screen's readings of each pair of the three.
// Only the short reviewed list below may stand in Latin letters, and a Hindi
// sentence ends with the danda, never with a Latin full stop. The bilingual
// reading tables are checked pair by pair: no Hindi half is clipped to a
// note of its English.
#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/profile/cast_kundli.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/interpretation_tables.h"
#include "engine/interpretation/narrative.h"
#include "engine/jyotish.h"
#include "engine/lal_kitab/lal_kitab_tables.h"
#include "engine/matching/match_insights_engine.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/gochar_aspects.h"
#include "engine/timing/gochar_texts.h"
#include "engine/yoga/dosha_detector.h"
#include "reports/kundli/report_data_lines.h"
#include "reports/kundli/report_data_service.h"
#include "screens/chart/analysis/transit_analysis_rows.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/home/dashboard/home_card_texts.h"
#include "screens/tools/match/match_texts.h"

#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace velari;
using engine::InterpretationLocale;

namespace {

// The words a Hindi text may carry in Latin letters: the abbreviations of
// the divisional charts and of the Sarvashtakavarga, the app's name, and the
// English month names of the dates the one date format writes.
const std::set<std::string>& reviewedWords()
{
    static const std::set<std::string> words { "D1", "D7", "D9", "D10", "KP", "SAV", "Velari",
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    return words;
}

struct Birth {
    const char* id;
    const char* name;
    engine::CivilDateTime local;
    double latitude;
    double longitude;
    int utcOffsetMinutes;
    const char* place;
};

// Three kundlis far apart in sky and place: Delhi 1990, Mumbai 1985 and
// Chennai at night in 2001.
const Birth Births[] = {
    { "0d1e2f30-4a5b-4c6d-8e7f-901a2b3c4d5e", "Asha", { 1990, 5, 17, 6, 30, 15, 0 }, 28.6139,
        77.209, 330, "New Delhi" },
    { "1e2f3a4b-5c6d-4e7f-8a9b-0c1d2e3f4a5b", "Ravi", { 1985, 11, 2, 6, 15, 0, 0 }, 19.076, 72.8777,
        330, "Mumbai" },
    { "2f3a4b5c-6d7e-4f8a-9b0c-1d2e3f4a5b6c", "Meera", { 2001, 1, 15, 22, 40, 0, 0 }, 13.0827,
        80.2707, 330, "Chennai" },
};

// 14 March 2025, 04:00 UTC.
const engine::Instant Now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });

app::CastKundli castOf(const Birth& birth)
{
    app::KundliProfile p = app::testing::sampleProfile(birth.id, birth.name);
    p.birthDateTime = birth.local;
    p.latitude = birth.latitude;
    p.longitude = birth.longitude;
    p.utcOffsetMinutes = birth.utcOffsetMinutes;
    p.placeLabel = birth.place;
    return test::sharedTestAssetsService().castKundli(
        velari::test::testPlaceZones(), p, app::DefaultChartPreferences);
}

// One text and where it came from.
struct Rendered {
    std::string where;
    std::string text;
};

// The Latin-letter words of a text that are not on the reviewed list.
std::vector<std::string> englishWords(const std::string& text)
{
    static const std::regex word("[A-Za-z][A-Za-z0-9]*");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it)
        if (!reviewedWords().contains(it->str())) out.push_back(it->str());
    return out;
}

// Everything the app writes in Hindi for one kundli.
std::vector<Rendered> hindiTexts(const app::CastKundli& cast)
{
    constexpr InterpretationLocale Hi = InterpretationLocale::hi;
    app::JyotishService& service = test::sharedTestAssetsService();
    const engine::Jyotish& engine = service.engine();
    const app::KundliProfile& profile = cast.profile;
    const engine::VedicChart& chart = cast.chart;
    const engine::CivilDateTime now = cast.wallClock(Now);
    const auto arguments = cast.arguments();
    const engine::OffsetClock clock = cast.offsetClock();
    std::vector<Rendered> out;
    const auto add = [&out](std::string where, std::string text) {
        out.push_back({ std::move(where), std::move(text) });
    };

    const engine::TransitSnapshot snapshot
        = app::currentTransits(service, profile, chart, Now, cast.preferences);
    const engine::ChartInsights insights = engine.insights(
        profile.birthDateTime, chart, Hi, now, engine::insightTransitsOf(snapshot));

    // The Summary's chart story.
    add("chart story", engine::chartOpeningLines(chart, insights, Hi));

    // The Insights page: every card's text (the card titles are the page's
    // labels and names).
    for (const screens::ForecastBlock& block : screens::insightsBlocks(insights,
             engine::vargaSummaries(chart, Hi), screens::InsightsTransitState::loaded, {}, Hi))
        if (!block.header) add("insights card " + block.title, block.body);

    // The Daily Forecast page: the day, the week and the month.
    const auto daily = engine.dailyForecast(profile.birthDateTime, cast.location(), chart, Hi, now,
        clock, arguments.flags, arguments.nodeType);
    const auto weekly = engine.weeklyForecast(profile.birthDateTime, cast.location(), chart,
        now.date(), Hi, clock, arguments.flags, arguments.nodeType);
    const auto monthly = engine.monthlyForecast(profile.birthDateTime, cast.location(), now.month,
        chart, now.year, Hi, clock, arguments.flags, arguments.nodeType);
    for (const auto& block : screens::dayColumnBlocks(daily, now))
        if (!block.header) add("daily " + block.title, block.body);
    for (const auto& block : screens::outlookColumnBlocks(daily, weekly, monthly)) {
        if (block.header) continue;
        // The personal month is the numerology engine's, English in every
        // locale; it also closes the monthly outlook.
        if (block.title == "Personal month") continue;
        std::string body = block.body;
        if (block.title == "Monthly outlook") {
            if (const auto at = body.find(monthly.numerologyLine); at != std::string::npos)
                body.erase(at);
        }
        add("forecast " + block.title, body);
    }

    // The yearly forecast and the Varshaphal summary.
    const auto yearly = engine.yearlyForecast(profile.birthDateTime, cast.location(), chart,
        now.year, Hi, clock, arguments.flags, arguments.nodeType);
    add("varshaphal summary", yearly.munthaSummary);
    for (const auto& quarter : yearly.quarters) {
        add("yearly quarter", quarter.muddaText);
        for (const auto& line : quarter.eventLines)
            add("yearly quarter event", line);
    }
    for (const auto& line : yearly.keyEvents)
        add("yearly key date", line);
    for (const auto& line : yearly.sahamLines)
        add("yearly saham", line);
    for (const auto& area : yearly.lifeAreas)
        add("yearly life area", area.title + " " + area.text);

    // The home cards: today's forecast and today's transits.
    add("home forecast", daily.headline + " " + daily.focusLine);
    if (const auto highlight = screens::transitHighlight(snapshot.transits, Hi))
        add("home transit highlight", *highlight);
    add("home sade sati", screens::sadeSatiLineOf(snapshot.sadeSati, Hi));
    for (const auto& line : screens::transitLinesOf(snapshot.transits, Hi))
        add("home transit", line);
    for (const auto& line : engine::GocharAnalyzer().transitsFromMoon(chart, snapshot.transits, Hi))
        add("home gochar", screens::gocharCardLine(line, Hi));

    // The Transit tab: its drishti chips, the aspects under each transit, the
    // Sade Sati rows and the gochar phal (the card titles are labels).
    for (const engine::RankedAspect& aspect : engine::topNatalAspects(snapshot.transits, 8, Hi))
        add("transit tab highlight", aspect.label);
    for (const engine::TransitPosition& transit : snapshot.transits)
        for (const engine::TransitAspect& aspect : transit.aspects)
            add("transit tab aspect", engine::aspectLabel(transit.planet, aspect, Hi));
    add("transit tab sade sati phase", engine::sadeSatiPhaseText(snapshot.sadeSati.phase, Hi));
    if (snapshot.sadeSati.isActive)
        add("transit tab sade sati status",
            screens::sadeSatiStatusText(snapshot.sadeSati.houseFromMoon, Hi));
    for (const auto& line : engine::GocharAnalyzer().transitsFromMoon(chart, snapshot.transits, Hi))
        add("transit tab gochar phal", screens::gocharLineBody(line));

    // The report's readings: the full report, for its Lal Kitab year line.
    reports::ReportDataRequest request;
    request.preset = engine::KundliReportPreset::full;
    request.locale = Hi;
    request.now = Now;
    request.assetsDir = QStringLiteral("/nonexistent");
    const reports::KundliReportData data = reports::buildReportData(service, cast, request);
    const auto addAll = [&](const std::string& where, const QStringList& lines) {
        for (const QString& line : lines)
            add(where, line.toStdString());
    };
    addAll("report highlight", reports::resolvedLines(data.highlights, Hi));
    if (data.summaryText) add("report summary", data.summaryText->resolve(Hi));
    if (data.currentPeriod) add("report current period", data.currentPeriod->resolve(Hi));
    addAll("report planet effect", reports::resolvedLines(data.planetEffects, Hi));
    for (const auto& area : data.lifeAreas)
        add("report life area", area.title.resolve(Hi) + ' ' + area.text.resolve(Hi));
    if (data.gocharPhal) addAll("report gochar", reports::gocharPhalLines(*data.gocharPhal, Hi));
    if (data.yearlyForecast)
        addAll("report yearly forecast", reports::yearlyForecastLines(*data.yearlyForecast, false));
    if (data.vargaHighlights)
        addAll("report divisional highlights", reports::vargaHighlightLines(*data.vargaHighlights));
    const QStringList lalKitab
        = data.lalKitab ? reports::lalKitabLines(*data.lalKitab, Hi) : QStringList();
    addAll("report lal kitab", lalKitab);
    // The full report closes its Lal Kitab lines with the year's reading.
    EXPECT_TRUE(!lalKitab.isEmpty() && lalKitab.last().startsWith(QString::fromUtf8("वर्ष ")));
    // The dosha page's line of each dosha the insights do not explain.
    for (const engine::DoshaResult& dosha : engine::DoshaDetector().detectDoshas(chart))
        add("dosha page " + dosha.name, dosha.descriptionHi);
    return out;
}

// The match of a bride and a groom in Hindi: the verdict, each koota's
// verdict and explanation, and the insights.
std::vector<Rendered> hindiMatchTexts(const app::CastKundli& bride, const app::CastKundli& groom)
{
    const engine::MatchInsights m = engine::MatchInsightsEngine().analyse(bride.chart, groom.chart,
        bride.profile.birthDateTime, groom.profile.birthDateTime, Now, InterpretationLocale::hi);
    std::vector<Rendered> out { { "match verdict", m.verdict } };
    for (const engine::KootaScore& k : m.kootas) {
        out.push_back({ "match " + k.name + " verdict", k.verdict });
        out.push_back({ "match " + k.name + " explanation", k.explanation });
    }
    for (const engine::MatchInsight& insight : m.insights)
        out.push_back({ "match insight", insight.title + " " + insight.text });
    for (const std::string& line : m.kootaDoshaLines)
        out.push_back({ "match koota dosha", line });

    // The match screen: each koota's details and weight, the comparisons'
    // summaries, the Manglik, cancellation, dosha, Rajju and Navamsha lines,
    // the score bands and the advice.
    for (const engine::KootaScore& k : m.kootas) {
        out.push_back({ "match " + k.name + " detail", k.detailA + " " + k.detailB });
        out.push_back({ "match " + k.name + " weight", k.weightLabel });
    }
    for (const engine::MoonComparisonRow& row : m.moonRows)
        out.push_back({ "match moon matrix " + row.label, row.note });
    out.push_back({ "match 7th house", m.seventhLords.summary });
    out.push_back({ "match karakas", m.karakas.summary });
    out.push_back({ "match saptamsha", m.saptamsha.summary });
    out.push_back({ "match navamsha", m.navamsha.summary });
    out.push_back({ "match navamsha moon", m.navamshaMoonLine });
    out.push_back({ "match navamsha lagna", m.navamshaLagnaLine });
    if (m.runningDashas) out.push_back({ "match dashas", m.runningDashas->summary });
    out.push_back({ "match manglik summary", m.manglikSummary });
    out.push_back({ "match rajju", m.rajjuText });
    constexpr InterpretationLocale Hi = InterpretationLocale::hi;
    for (const auto* checks : { &m.manglikChecksA, &m.manglikChecksB })
        for (const screens::MarkedLine& line : screens::manglikCheckLines(*checks, Hi))
            out.push_back({ "match manglik check", line.text.toStdString() });
    for (const auto* flags : { &m.doshaFlagsA, &m.doshaFlagsB })
        for (const screens::MarkedLine& line : screens::doshaFlagLines(*flags, Hi))
            out.push_back({ "match other dosha", line.text.toStdString() });
    for (const auto& [cast, profile] :
        { std::pair { &bride, &m.profileA }, std::pair { &groom, &m.profileB } }) {
        const screens::KujaPartner partner = screens::kujaPartnerOf(
            QString::fromStdString(cast->profile.name), *profile, cast->chart);
        out.push_back({ "match kuja active", screens::kujaActiveLine(partner, Hi).toStdString() });
        if (const auto line = screens::kujaCancellationLine(partner, Hi))
            out.push_back({ "match kuja cancellation", line->toStdString() });
    }
    // The lords' relations among the rows' values (the other values are names).
    std::vector<screens::MatchRow> rows = screens::seventhHouseRows(m.seventhLords, Hi);
    for (const screens::MatchRow& row : screens::marriageKarakaRows(m.karakas, Hi))
        rows.push_back(row);
    for (const screens::MatchRow& row : rows)
        if (row.label.endsWith(QStringLiteral("relation")))
            out.push_back({ "match " + row.label.toStdString(), row.value.toStdString() });
    out.push_back({ "match kuja none", screens::kujaNoCancellationText(Hi).toStdString() });
    out.push_back({ "match mutual manglik", screens::mutualManglikText(Hi).toStdString() });
    for (const screens::ScoreBandLine& band : screens::scoreBandLines(m.totalScore, Hi))
        out.push_back({ "match score band", band.text.toStdString() });
    for (const std::string& line : m.advice)
        out.push_back({ "match advice", line });
    return out;
}

// The code points of a UTF-8 text (the tables and the readings are valid UTF-8).
std::u32string codePoints(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

bool isDevanagari(char32_t c)
{
    return c >= 0x0900 && c <= 0x097F;
}

// Where a Latin full stop closes a Hindi sentence: a "." right after a
// Devanagari letter, or after a bracket or quote that closes one. A decimal
// point stands between digits and is not matched.
std::optional<std::size_t> latinFullStopAt(std::string_view text)
{
    const std::u32string s = codePoints(text);
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != U'.') continue;
        std::size_t j = i - 1;
        while (j > 0
            && std::u32string_view(U")\"'\u201D\u2019").find(s[j]) != std::u32string_view::npos)
            --j;
        if (isDevanagari(s[j])) return i;
    }
    return std::nullopt;
}

// Letters, for comparing the two halves of a pair: the ASCII letters of the
// English; in the Hindi the Devanagari letters with every vowel sign, virama
// and nasal mark counted, since Hindi writes each as a character of its own
// (the danda and the Devanagari digits are not letters), and the Latin
// letters it keeps ("D9", a quoted English question). By this measure an
// honest Hindi sentence runs between 0.6 and 1.3 times its English.
int englishLetters(std::string_view text)
{
    int n = 0;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ++n;
    return n;
}

int hindiLetters(std::string_view text)
{
    int n = englishLetters(text);
    for (const char32_t c : codePoints(text))
        if (isDevanagari(c) && c != 0x0964 && c != 0x0965 && !(c >= 0x0966 && c <= 0x096F)) ++n;
    return n;
}

// A Hindi half shorter than half its English has dropped part of the reading.
// Texts of fewer than 40 English letters (titles, names, short labels) are
// not measured: one Hindi word may honestly stand for a long English phrase.
bool clipped(std::string_view en, std::string_view hi)
{
    const int english = englishLetters(en);
    return !hi.empty() && english >= 40 && 2 * hindiLetters(hi) < english;
}

void expectHindi(const Rendered& rendered)
{
    EXPECT_TRUE(englishWords(rendered.text).empty()) << rendered.where << ": " << rendered.text;
    EXPECT_FALSE(latinFullStopAt(rendered.text)) << rendered.where << ": " << rendered.text;
    // Written in Devanagari, not left empty or in figures alone.
    EXPECT_TRUE(rendered.text.find("\xE0\xA4") != std::string::npos
        || rendered.text.find("\xE0\xA5") != std::string::npos)
        << rendered.where << ": " << rendered.text;
}

} // namespace

TEST(HindiTexts, EveryReadingOfThreeKundlisIsHindi)
{
    for (const Birth& birth : Births) {
        SCOPED_TRACE(birth.place);
        const std::vector<Rendered> texts = hindiTexts(castOf(birth));
        ASSERT_GT(texts.size(), 40U);
        for (const Rendered& rendered : texts) {
            expectHindi(rendered);
            std::printf("%s: %s\n", rendered.where.c_str(), rendered.text.c_str());
        }
    }
}

TEST(HindiTexts, TheMatchOfEachPairIsHindi)
{
    const app::CastKundli casts[] = { castOf(Births[0]), castOf(Births[1]), castOf(Births[2]) };
    // Each kundli as the bride with each other one as the groom.
    for (std::size_t a = 0; a < std::size(casts); ++a)
        for (std::size_t b = 0; b < std::size(casts); ++b) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(Births[a].name) + " and " + Births[b].name);
            const std::vector<Rendered> texts = hindiMatchTexts(casts[a], casts[b]);
            ASSERT_GE(texts.size(), 50U);
            for (const Rendered& rendered : texts) {
                expectHindi(rendered);
                std::printf("%s: %s\n", rendered.where.c_str(), rendered.text.c_str());
            }
        }
}

TEST(HindiTexts, BilingualGivesEachHalfInItsOwnLanguage)
{
    const app::CastKundli cast = castOf(Births[0]);
    const engine::Jyotish& engine = test::sharedTestAssetsService().engine();
    const engine::CivilDateTime now = cast.wallClock(Now);
    const auto insights = engine.insights(
        cast.profile.birthDateTime, cast.chart, InterpretationLocale::bilingual, now);
    const std::string story
        = engine::chartOpeningLines(cast.chart, insights, InterpretationLocale::bilingual);
    // The English story, one blank line, the Hindi story: the English half
    // holds no Devanagari, the Hindi half no English word.
    const auto at = story.find("\n\n");
    ASSERT_NE(at, std::string::npos) << story;
    const std::string english = story.substr(0, at);
    const std::string hindi = story.substr(at + 2);
    EXPECT_EQ(english.rfind("Your Lagna is ", 0), 0U) << english;
    EXPECT_EQ(english.find("\xE0\xA4"), std::string::npos) << english;
    EXPECT_EQ(hindi.rfind("आपका लग्न ", 0), 0U) << hindi;
    EXPECT_TRUE(englishWords(hindi).empty()) << hindi;
    EXPECT_EQ(english,
        engine::chartOpeningLines(cast.chart,
            engine.insights(cast.profile.birthDateTime, cast.chart, InterpretationLocale::en, now),
            InterpretationLocale::en));
}

TEST(HindiTexts, ABilingualMatchGivesTheEnglishThenTheHindiOfEachReading)
{
    const app::CastKundli bride = castOf(Births[0]);
    const app::CastKundli groom = castOf(Births[2]);
    const auto match = [&](InterpretationLocale locale) {
        return engine::MatchInsightsEngine().analyse(bride.chart, groom.chart,
            bride.profile.birthDateTime, groom.profile.birthDateTime, Now, locale);
    };
    const engine::MatchInsights en = match(InterpretationLocale::en);
    const engine::MatchInsights hi = match(InterpretationLocale::hi);
    const engine::MatchInsights both = match(InterpretationLocale::bilingual);
    const auto joined = [](const std::string& e, const std::string& h) { return e + "\n\n" + h; };
    ASSERT_EQ(both.advice.size(), en.advice.size());
    ASSERT_EQ(hi.advice.size(), en.advice.size());
    for (std::size_t i = 0; i < en.advice.size(); ++i)
        EXPECT_EQ(both.advice[i], joined(en.advice[i], hi.advice[i]));
    EXPECT_EQ(both.rajjuText, joined(en.rajjuText, hi.rajjuText));
    EXPECT_EQ(both.manglikSummary, joined(en.manglikSummary, hi.manglikSummary));
    EXPECT_EQ(both.navamsha.summary, joined(en.navamsha.summary, hi.navamsha.summary));
    for (std::size_t i = 0; i < en.kootas.size(); ++i) {
        EXPECT_EQ(both.kootas[i].detailA, joined(en.kootas[i].detailA, hi.kootas[i].detailA));
        EXPECT_EQ(
            both.kootas[i].weightLabel, joined(en.kootas[i].weightLabel, hi.kootas[i].weightLabel));
    }
    // The lines the screen composes: the English line, a blank line, the Hindi line.
    const auto enLines = screens::manglikCheckLines(en.manglikChecksA, InterpretationLocale::en);
    const auto hiLines = screens::manglikCheckLines(en.manglikChecksA, InterpretationLocale::hi);
    const auto bothLines
        = screens::manglikCheckLines(en.manglikChecksA, InterpretationLocale::bilingual);
    ASSERT_EQ(bothLines.size(), enLines.size());
    for (std::size_t i = 0; i < enLines.size(); ++i) {
        EXPECT_EQ(bothLines[i].text, enLines[i].text + "\n\n" + hiLines[i].text);
        EXPECT_EQ(enLines[i].text.toStdString().find("\xE0"), std::string::npos);
    }
}

TEST(HindiTexts, TheDandaEndsAHindiSentenceAndALatinFullStopIsFound)
{
    EXPECT_FALSE(latinFullStopAt("शनि महादशा में बुध अंतर्दशा। विषय: बुद्धि।"));
    EXPECT_FALSE(latinFullStopAt("लग्न 12.5° पर (D9)।"));
    EXPECT_FALSE(latinFullStopAt("Running dasha: Saturn Maha."));
    EXPECT_TRUE(latinFullStopAt("गुरु महादशा / शुक्र अंतर्दशा. विषय: धन।"));
    EXPECT_TRUE(latinFullStopAt("फल शुभ है (गुरु). आगे बढ़ें।"));
}

TEST(HindiTexts, AClippedHindiHalfIsMeasuredInLetters)
{
    // The issue's own clipped reading against its written-out Hindi.
    const char* english = "Tests wisdom, teachers, and ethical judgement. Mixed results in "
                          "education, children, and dharma until sincerity is proven.";
    EXPECT_TRUE(clipped(english, "बुद्धि, गुरु और नैतिकता की परीक्षा।"));
    EXPECT_FALSE(clipped(english,
        "यह योग बुद्धि, गुरुजनों और नैतिक विवेक की परीक्षा लेता है। जब तक निष्ठा सिद्ध न हो, "
        "शिक्षा, संतान और धर्म में मिश्रित फल मिलते हैं।"));
    // A short label is not measured; an empty Hindi half falls back to English.
    EXPECT_FALSE(clipped("Marriage & Relationships", "विवाह"));
    EXPECT_FALSE(clipped(english, ""));
}

namespace {

struct TablePair {
    std::string where;
    std::string_view en;
    std::string_view hi;
};

// Every pair of the bilingual reading tables: placements, dashas, yogas,
// life areas, doshas, the glossary, transits and the Lal Kitab.
std::vector<TablePair> readingTablePairs()
{
    using namespace velari::engine;
    std::vector<TablePair> out;
    const auto add = [&out](std::string where, const TextPair& pair) {
        out.push_back({ std::move(where), pair.en, pair.hi });
    };
    for (const auto& row : HouseThemes)
        add("house theme", row.theme);
    for (const auto& row : NakshatraThemes)
        add("nakshatra theme", row.theme);
    for (const auto& row : PlanetTexts)
        for (const TextPair* pair : { &row.signTemplate, &row.nature, &row.lifeAdvice })
            add("planet text", *pair);
    for (const auto& row : SignPhrases)
        add("sign phrase", row.phrase);
    for (const auto& row : DashaLordThemes)
        add("dasha lord theme", row.theme);
    for (const auto& row : DashaLordEffects)
        add("dasha lord effect", row.effect);
    for (const auto& row : YogaTable)
        for (const TextPair* pair : { &row.condition, &row.effects })
            add("yoga " + std::string(row.key), *pair);
    for (const auto& row : LifeAreaTexts)
        for (const TextPair* pair :
            { &row.title, &row.basis, &row.strong, &row.moderate, &row.weak, &row.guidance })
            add("life area", *pair);
    for (const auto& row : DoshaKnowledgeTable) {
        for (const TextPair* pair : { &row.meaning, &row.effects, &row.cancellation })
            add("dosha " + std::string(row.key), *pair);
        for (const TextPair& remedy : row.remedies)
            add("dosha remedy " + std::string(row.key), remedy);
    }
    for (const auto& row : GlossaryTable)
        for (const TextPair* pair :
            { &row.definition, &row.whyItMatters, &row.howToRead, &row.inPractice })
            add("glossary " + std::string(row.id), *pair);
    for (const auto& row : GocharSpecialLines)
        out.push_back({ "gochar line", row.text.en, row.text.hi });
    for (const auto& row : GocharPlanetThemes)
        out.push_back({ "gochar planet", row.text.en, row.text.hi });
    for (const auto& row : GocharHouseThemes)
        out.push_back({ "gochar house", row.en, row.hi });
    for (const auto& row : LalKitabDebtTexts)
        for (const TextPair* pair : { &row.shortDescription, &row.explanation, &row.remedy })
            add("lal kitab debt", *pair);
    for (const auto& row : LalKitabPlanetSeva)
        add("lal kitab seva", row.seva);
    for (const auto& row : LalKitabHouseSuffixes)
        add("lal kitab suffix", row.suffix);
    for (const auto& row : LalKitabPlacementNotes)
        add("lal kitab note", row.note);
    for (const auto& row : LalKitabHouseThemes)
        add("lal kitab house " + std::string(row.planet), row.theme);
    for (const auto& row : LalKitabHouseAreas)
        add("lal kitab area", row.area);
    for (const auto& row : LalKitabYearThemes)
        add("lal kitab year", row.theme);
    return out;
}

} // namespace

TEST(HindiTexts, EveryHindiHalfOfTheReadingTablesIsWrittenOut)
{
    const std::vector<TablePair> pairs = readingTablePairs();
    ASSERT_GT(pairs.size(), 600U);
    for (const TablePair& pair : pairs) {
        if (pair.hi.empty()) continue;
        EXPECT_FALSE(clipped(pair.en, pair.hi))
            << pair.where << ": " << pair.en << " | " << pair.hi;
        EXPECT_FALSE(latinFullStopAt(pair.hi)) << pair.where << ": " << pair.hi;
    }
}
