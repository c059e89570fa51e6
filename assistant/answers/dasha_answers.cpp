#include "assistant/answers/dasha_answers.h"

#include "assistant/answers/answer_text.h"
#include "assistant/reply_composer.h"

#include <algorithm>
#include <array>

namespace velari::assistant {

namespace {

    using answer_text::pair;

    struct LordTheme {
        std::string_view lord;
        std::string_view en;
        std::string_view hi;
    };

    constexpr std::array<LordTheme, 9> LordThemes { {
        { "Sun", "A chapter of visibility and self-definition — lead your life consciously.",
            "दृश्यता और स्व-परिभाषा का अध्याय — सचेत नेतृत्व करें।" },
        { "Moon", "Emotions and home themes dominate — nurture stability within.",
            "भावना और गृह विषय प्रमुख — भीतर स्थिरता पोषें।" },
        { "Mars", "Drive and conflict can rise — channel heat into constructive effort.",
            "उत्साह और संघर्ष बढ़ सकता है — ऊर्जा को निर्माणात्मक कार्य में लगाएं।" },
        { "Mercury", "Commerce, study, and communication flourish with focus.",
            "व्यापार, अध्ययन और संवाद एकाग्रता से फलते हैं।" },
        { "Jupiter", "Expansion through dharma, teachers, and faith in process.",
            "धर्म, गुरु और प्रक्रिया पर विश्वास से विस्तार।" },
        { "Venus", "Love, art, and comfort seek expression — choose quality over excess.",
            "प्रेम, कला और सुख अभिव्यक्ति चाहते हैं — अति के बजाय गुणवत्ता चुनें।" },
        { "Saturn", "Karma matures slowly — discipline now becomes freedom later.",
            "कर्म धीरे परिपक्व होता है — अनुशासन आज स्वतंत्रता कल देता है।" },
        { "Rahu", "Unusual ambitions stir — stay ethical while you innovate.",
            "असामान्य महत्वाकांक्षा जागे — नवाचार में नैतिकता रखें।" },
        { "Ketu", "Detachment and insight deepen — simplify what no longer serves.",
            "वैराग्य और अंतर्दृष्टि गहरी हो — जो काम न आता हो त्यागें।" },
    } };

    std::size_t shown(std::size_t available, int wanted)
    {
        return std::min(available, static_cast<std::size_t>(wanted));
    }

} // namespace

std::string dashaLordTheme(std::string_view lord, engine::InterpretationLocale locale)
{
    for (const auto& row : LordThemes)
        if (row.lord == lord) return pair(row.en, row.hi, locale);
    return {};
}

std::string answerRunningDasha(const GuruChartContext& context, engine::InterpretationLocale locale,
    GuruReplyDetail detail, bool expanded)
{
    const std::string intro = chartIntro(context.profile.name, locale);
    const auto& insights = context.insights;
    if (insights.dashaSummary.empty()) {
        return composeReply(intro,
            { pair("Dasha details could not be computed. Check birth date in the profile.",
                "दशा विवरण नहीं निकाला जा सका। प्रोफ़ाइल में जन्म तिथि जांचें।", locale) });
    }
    const int wanted = expanded ? answer_text::byDetail(detail, 3, 4, 6)
                                : answer_text::byDetail(detail, 2, 3, 4);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < shown(insights.dashaRows.size(), wanted); ++i) {
        const auto& row = insights.dashaRows[i];
        rows.push_back("• " + row.levelLabel + " " + row.lord + ": " + row.theme + "\n  "
            + answer_text::shortDate(row.start) + " → " + answer_text::shortDate(row.end));
    }
    const std::string hint
        = insights.dashaRows.empty() ? "" : dashaLordTheme(insights.dashaRows.front().lord, locale);
    std::vector<std::string> lines { section("Chart fact", insights.dashaSummary, locale) };
    const std::string rowText = answer_text::join(rows);
    if (!rowText.empty()) lines.push_back(section("Meaning", rowText, locale));
    return composeReply(intro, lines, hint, detail);
}

ChartAnswer answerDashaTimeline(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail)
{
    const auto& insights = context.insights;
    if (insights.dashaRows.empty())
        return { {},
            pair(
                "Dasha timeline could not be computed.", "दशा समयरेखा नहीं निकाली जा सकी।", locale) };
    ChartAnswer answer;
    std::vector<std::string> rows;
    const int wanted = answer_text::byDetail(detail, 2, 3, 5);
    for (std::size_t i = 0; i < shown(insights.dashaRows.size(), wanted); ++i) {
        const auto& row = insights.dashaRows[i];
        const std::string start = answer_text::shortDate(row.start);
        const std::string end = answer_text::shortDate(row.end);
        rows.push_back("• " + row.levelLabel + " " + row.lord + ": " + start + " → " + end + "\n  "
            + row.theme);
        answer.cards.push_back(GuruPeriodCard { row.levelLabel, row.lord, start, end, row.theme });
    }
    answer.text = composeReply(chartIntro(context.profile.name, locale),
        { section("Chart fact", insights.dashaSummary, locale),
            section("Meaning", answer_text::join(rows, "\n\n"), locale) },
        std::nullopt, detail);
    return answer;
}

} // namespace velari::assistant
