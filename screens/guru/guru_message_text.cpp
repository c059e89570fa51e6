/*
 * Cuts the plain text of a reply into a preamble and titled sections by searching for known labels
 * at line starts. splitGuruMessage tries the patterns from headingPatterns in turn and lets the
 * first one that matches anywhere decide the whole cut. It collects the heading positions first,
 * because each body ends where the next heading begins.
 */
#include "screens/guru/guru_message_text.h"

#include <QRegularExpression>

#include <array>

namespace velari::screens {

namespace {

    const std::array<QRegularExpression, 3>& headingPatterns()
    {
        // Built once, on the first call. The bilingual pattern must stay first:
        // "Meaning:\n\nअर्थ:" also matches the English one, which would leave the Hindi label in
        // the body. MultilineOption lets ^ match after every line break.
        static const std::array<QRegularExpression, 3> patterns {
            QRegularExpression(
                QStringLiteral("^(?:Chart fact:\\n\\nकुंडली तथ्य:|Meaning:\\n\\nअर्थ:|"
                               "Guidance:\\n\\nमार्गदर्शन:|Remedies:\\n\\nउपाय:|"
                               "Cancellation:\\n\\nनिवृत्ति:|How to read:\\n\\nकैसे पढ़ें:|"
                               "Transits:\\n\\nगोचर:|Outlook:\\n\\nफल:|Avakhada:\\n\\nअवखंड:|"
                               "Varshaphal:\\n\\nवर्षफल:|Jaimini:\\n\\nजैमिनी:|"
                               "Yogini:\\n\\nयोगिनी:|Timing:\\n\\nसमय:)"),
                QRegularExpression::MultilineOption),
            QRegularExpression(
                QStringLiteral("^(Chart fact|Meaning|Guidance|Remedies|Cancellation|How to "
                               "read|Transits|Outlook|Avakhada|Varshaphal|Jaimini|Yogini|Timing):"),
                QRegularExpression::MultilineOption),
            QRegularExpression(QStringLiteral("^(कुंडली तथ्य|अर्थ|मार्गदर्शन|उपाय|निवृत्ति|"
                                              "कैसे पढ़ें|गोचर|फल|अवखंड|वर्षफल|जैमिनी|योगिनी|समय):"),
                QRegularExpression::MultilineOption),
        };
        return patterns;
    }

} // namespace

GuruMessageText splitGuruMessage(const QString& text)
{
    GuruMessageText result;
    for (const QRegularExpression& pattern : headingPatterns()) {
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        if (!matches.hasNext()) continue;
        struct Heading {
            QString label;
            qsizetype start;
            qsizetype end;
        };
        std::vector<Heading> headings;
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            headings.push_back({ match.captured(0), match.capturedStart(0), match.capturedEnd(0) });
        }
        result.sectioned = true;
        result.preamble = text.left(headings.front().start).trimmed();
        for (std::size_t i = 0; i < headings.size(); ++i) {
            // For "Hi\nMeaning: A\nRemedies: B" the headings span 3 to 11 and 14 to 23, so the
            // first body is the 3 characters from 11, trimmed to "A". The last body runs to the
            // end of the text.
            const qsizetype end = i + 1 < headings.size() ? headings[i + 1].start : text.size();
            const QString body = text.mid(headings[i].end, end - headings[i].end).trimmed();
            if (body.isEmpty()) continue;
            QString label = headings[i].label;
            label.replace(QStringLiteral("\n\n"), QStringLiteral(" · "));
            result.sections.push_back({ label, body });
        }
        return result;
    }
    result.preamble = text;
    return result;
}

} // namespace velari::screens
